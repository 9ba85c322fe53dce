// The save of a forecast line: checks, the end over the shifts, the line and
// the later lines of its rail, in one transaction under the rail's lock.
#include "DbError.h"
#include "Messages.h"
#include "PrevisaoProducao.h"
#include "Store.h"
#include "TableDef.h"
#include "TransacaoSeNecessaria.h"
#include "Transaction.h"

#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The whole transaction is tried at most three times on a database conflict; the third conflict is
// passed on to the outer DbError handler in gravaPrevisao.
constexpr int kTentativasConflito = 3;
// Step of the lock wait: trava tries again every 100 ms, so with esperaMs 2000 it tries at 0, 100,
// …, 2000 ms (21 tries) before refusing, and with esperaMs 0 it tries once.
constexpr int kIntervaloTravaMs = 100;

// Used only to convert instants and dates to and from their stored form, so values bound into the
// comparisons below match what the columns hold.
const FieldDef kCampoDataHora{u"Ini_Prev"_s, FieldType::DateTime, 0, {}, false};
const FieldDef kCampoData{u"Data_Fim"_s, FieldType::Date, 0, {}, false};

QVariant gravavel(const QDateTime& v) { return toStorage(kCampoDataHora, v); }
QDateTime lido(const QVariant& v) { return dataHoraGravada(v); }

// The six columns that identify one forecast line; chaveLinha yields its values in this same
// order.
const QString kChaveLinha =
    u"Filial = ? AND Sistema = ? AND Cod_CliFor = ? AND Num_PdCp = ? AND Sequencia = ? AND Seq_Prev = ?"_s;

// The first five values are the order item's key; grava reuses them through mid(0, 5) for its two
// Pdcpi lookups.
QVariantList chaveLinha(const LinhaPrevisao& l)
{
    return {l.item.filial, l.item.sistema, l.item.codCliFor, l.item.numPdcp, l.item.numItem, l.seqPrev};
}

// A refusal: its messages and the field to correct.
struct RecusaPrevisao {
    QStringList mensagens;
    // The field the caller should send the planner back to; Nenhum when the refusal concerns no
    // single field.
    CampoPrevisao campo = CampoPrevisao::Nenhum;
};

// Takes a lock, waiting a few seconds for another workstation's save.
RecordLock trava(Store& store, const QString& nome, const QVariantList& chave, int esperaMs)
{
    for (int esperou = 0;; esperou += kIntervaloTravaMs) {
        RecordLock l = store.locks().tryLock(nome, chave);
        if (l.held())
            return l;
        // The refusal goes out as a RecusaPrevisao, which gravaPrevisao shows as a message instead
        // of a database error.
        if (esperou >= esperaMs)
            throw RecusaPrevisao{{u"Outra estação está gravando previsões neste trilho ou item. Tente novamente."_s}};
        QThread::msleep(kIntervaloTravaMs);
    }
}

// The checks that need no table, in their order.
void confereValores(const LinhaPrevisao& l)
{
    // Checked in this order, so only the first failing check decides the message and the field;
    // zero and negative quantities get different messages.
    if (l.codTrilho <= 0)
        throw RecusaPrevisao{{u"Trilho inválido"_s}, CampoPrevisao::Trilho};
    if (!l.iniPrev.isValid())
        throw RecusaPrevisao{{u"Data Início inválida"_s}, CampoPrevisao::DataInicio};
    if (l.quantidade == 0)
        throw RecusaPrevisao{{u"Quantidade inválida"_s}, CampoPrevisao::Quantidade};
    if (l.quantidade < 0)
        throw RecusaPrevisao{{u"Quantidade deve ser maior que zero"_s}, CampoPrevisao::Quantidade};
}

void confereProducaoPorHora(const LinhaPrevisao& l)
{
    // what the field shows as 0,000 is no production, whatever was typed
    const Decimal4 porHora = qtdHoraMostrada(l.qtdHora);
    // A rate typed as 0,00004 shows as 0,000 and is refused here as zero.
    if (porHora == Decimal4())
        throw RecusaPrevisao{{u"Qtd.por Hora inválida"_s}, CampoPrevisao::QtdHora};
    if (porHora < Decimal4())
        throw RecusaPrevisao{{u"Produção por hora deve ser maior que zero"_s}, CampoPrevisao::QtdHora};
}

class Gravacao {
public:
    // A working copy of the line: numeraLinhaNova writes its seqPrev into the copy, and id_ stays
    // 0 for a new line, which makes grava insert and makes the row filters in sobreposta and
    // posteriores skip nothing.
    Gravacao(Database& db, const LinhaPrevisao& l) : db_(db), l_(l) {}

    // The stored line when altering; refuses a line that is gone or has postings.
    void confereLinhaAlterada()
    {
        // The row id is kept so that the overlap and chain queries leave the line's stored row out
        // and grava updates that row.
        Statement st = db_.prepare(u"SELECT _rowid_, Quantidade, Qtd_Saldo FROM PrevProd WHERE "_s + kChaveLinha);
        st.bindList(chaveLinha(l_));
        if (!st.next())
            throw RecusaPrevisao{{u"Esta previsão não existe mais; foi excluída por outra estação."_s}};
        id_ = st.intValue(0);
        const Decimal4 qtd = Decimal4::fromDouble(st.doubleValue(1)), saldo = Decimal4::fromDouble(st.doubleValue(2));
        st.reset();
        // A balance different from the quantity means postings exist: a zero balance reads as
        // fully produced, any other as in production, and both refuse the change.
        if (qtd != saldo)
            throw RecusaPrevisao{{saldo.isZero() ? u"Item já produzido!"_s : u"Item em produção!"_s}};
    }

    void numeraLinhaNova() { l_.seqPrev = proximaSeqPrev(db_, l_.item); }

    // The rail's lines that start before the new start and end after it.
    bool sobreposta()
    {
        // Only lines that start before the new start and end after it qualify: for a new start at
        // 10:00, a line from 08:00 to 12:00 is found, one ending exactly at 10:00 is not.
        Statement st = db_.prepare(u"SELECT _rowid_, Ini_Prev, Fim_Prev FROM PrevProd WHERE Filial = ? "
                                   "AND Cod_Trilho = ? AND Ini_Prev < ? AND Fim_Prev > ?"_s);
        st.bindList({l_.item.filial, l_.codTrilho, gravavel(l_.iniPrev), gravavel(l_.iniPrev)});
        QList<LinhaTrilho> linhas;
        while (st.next())
            if (st.intValue(0) != id_)
                linhas.push_back({st.intValue(0), lido(st.value(1)), lido(st.value(2)), {}});
        return sobrepoe(linhas, l_.iniPrev);
    }

    // The rail's lines from the new start on, but the line itself, in ascending start.
    QList<LinhaTrilho> posteriores()
    {
        // The full key in ORDER BY gives one fixed order even for equal starts, because move pairs
        // this list with the chained one index by index.
        Statement st = db_.prepare(
            u"SELECT _rowid_, Ini_Prev, Fim_Prev, Quantidade, Qtd_Hora FROM PrevProd WHERE Filial = ? "
            "AND Cod_Trilho = ? AND Ini_Prev >= ? "
            "ORDER BY Ini_Prev, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev"_s);
        st.bindList({l_.item.filial, l_.codTrilho, gravavel(l_.iniPrev)});
        QList<LinhaTrilho> linhas;
        while (st.next()) {
            if (st.intValue(0) == id_)
                continue;
            // A line whose hours cannot be computed counts as needing zero hours in the chain.
            linhas.push_back({st.intValue(0), lido(st.value(1)), lido(st.value(2)),
                              horasNecessarias(st.doubleValue(3), st.doubleValue(4)).value_or(Decimal4())});
        }
        return linhas;
    }

    // Stores the line: a new one with the item's warehouse and size, an
    // altered one in the fields the planner edits.
    void grava()
    {
        // These seven values fill the last seven placeholders of both the INSERT and the UPDATE;
        // the UPDATE appends id_ for its WHERE.
        QVariantList valores{l_.codTrilho, l_.quantidade, l_.qtdHora, l_.qtdSaldo, gravavel(l_.iniPrev),
                                   gravavel(l_.fimPrev), toStorage(kCampoData, l_.dataFim)};
        if (id_ == 0) {
            // Twenty-three placeholders: the six key values, the item key twice (one per Pdcpi
            // subquery for warehouse and size), then the seven values.
            db_.prepare(u"INSERT INTO PrevProd (Filial, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev, "
                        "Cod_Deposi, Tamanho, Cod_Trilho, Quantidade, Qtd_Hora, Qtd_Saldo, Ini_Prev, Fim_Prev, "
                        "Data_Fim) SELECT ?, ?, ?, ?, ?, ?, "
                        "(SELECT Cod_Deposi FROM Pdcpi WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ? "
                        "AND Num_Pdcp = ? AND Num_Item = ?), "
                        "(SELECT TAMANHO FROM Pdcpi WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ? "
                        "AND Num_Pdcp = ? AND Num_Item = ?), ?, ?, ?, ?, ?, ?, ?"_s)
                .bindList(chaveLinha(l_) + chaveLinha(l_).mid(0, 5) + chaveLinha(l_).mid(0, 5) + valores)
                .run();
            return;
        }
        db_.prepare(u"UPDATE PrevProd SET Cod_Trilho = ?, Quantidade = ?, Qtd_Hora = ?, Qtd_Saldo = ?, "
                    "Ini_Prev = ?, Fim_Prev = ?, Data_Fim = ? WHERE _rowid_ = ?"_s)
            .bindList(valores << id_)
            .run();
    }

    // Writes only the lines whose start or end changed, queued on a cached statement that
    // gravaPrevisao flushes before the commit; returns how many were written, e.g. 1 when only the
    // first of three later lines moves.
    int move(const QList<LinhaTrilho>& antes, const QList<LinhaTrilho>& depois)
    {
        int movidas = 0;
        for (qsizetype i = 0; i < depois.size(); ++i) {
            if (antes[i].ini == depois[i].ini && antes[i].fim == depois[i].fim)
                continue;
            db_.cached(u"UPDATE PrevProd SET Ini_Prev = ?, Fim_Prev = ? WHERE _rowid_ = ?"_s)
                .bindList({gravavel(depois[i].ini), gravavel(depois[i].fim), depois[i].id})
                .queue();
            ++movidas;
        }
        return movidas;
    }

    LinhaPrevisao& linha() { return l_; }
    qint64 id() const { return id_; }

private:
    Database& db_;
    LinhaPrevisao l_;
    qint64 id_ = 0;
};

// One attempt, inside the caller's transaction and locks.
GravacaoPrevisao tenta(Database& db, const ContextoPrevisao& contexto, ModoPrevisao modo, const LinhaPrevisao& dada)
{
    // The order matters: existence and postings (or numbering) first, then value checks, balance,
    // rate, overlap, shifts, the end, the chain, and only then any write.
    Gravacao g(db, dada);
    LinhaPrevisao& l = g.linha();
    if (modo == ModoPrevisao::Alteracao)
        g.confereLinhaAlterada();
    else
        g.numeraLinhaNova();
    // An alteration in a branch for which filialQuorvela holds stores the line as given, with no
    // checks, no computed end and no chain, and reports no moved lines.
    if (modo == ModoPrevisao::Alteracao && filialQuorvela(contexto.nomeFilial)) {
        g.grava();
        return {true, CampoPrevisao::Nenhum, l, 0};
    }

    confereValores(l);
    const Decimal4 saldo = saldoDoItem(db, l.item, modo == ModoPrevisao::Alteracao ? l.seqPrev : 0);
    // A quantity above the balance is refused; 600 against a balance of 500 fails, 500 against 500
    // passes.
    if (saldo < Decimal4::fromDouble(l.quantidade))
        throw RecusaPrevisao{{u"Quantidade maior que o saldo!"_s}, CampoPrevisao::Quantidade};
    confereProducaoPorHora(l);
    if (g.sobreposta())
        throw RecusaPrevisao{{u"Já existe uma previsão dentro deste período!"_s}, CampoPrevisao::DataInicio};

    const QList<Turno> turnos = leTurnos(db, l.item.filial, l.iniPrev.date());
    switch (confereInicio(turnos, l.iniPrev)) {
    case InicioNoTurno::Aceito: break;
    case InicioNoTurno::SemTurnoNaData:
        // Two messages, shown one after the other by gravaPrevisao.
        throw RecusaPrevisao{{u"Não há turno cadastrado nesta data"_s, u"A Data Início está fora dos turnos cadastrados!"_s},
                     CampoPrevisao::DataInicio};
    case InicioNoTurno::ForaDosTurnos:
        throw RecusaPrevisao{{u"A Data Início está fora dos turnos cadastrados!"_s}, CampoPrevisao::DataInicio};
    }

    const std::optional<Decimal4> horas = horasNecessarias(l.quantidade, l.qtdHora);
    if (!horas)
        throw RecusaPrevisao{{u"A quantidade passa do limite que o sistema aceita para a produção por hora informada"_s},
                             CampoPrevisao::Quantidade};
    const Caminhada c = caminhaTurnos(turnos, l.iniPrev, *horas);
    // When the shifts run out before the hours are done, the message is built from what was still
    // missing.
    if (!c.fim)
        throw RecusaPrevisao{{mensagemFaltaDeTurnos(c.faltam)}, CampoPrevisao::DataInicio};
    // The balance starts equal to the quantity: a line saved here has no postings, as
    // confereLinhaAlterada checked for an alteration.
    l.fimPrev = arredondaMinuto(*c.fim);
    l.qtdSaldo = l.quantidade;

    // The later lines are read only now, when the new end is known; encadeia places them after
    // that end, and a later line that cannot fit in the shifts refuses the whole save before
    // anything is written.
    const QList<LinhaTrilho> antes = g.posteriores();
    const Encadeamento e = encadeia(turnos, antes, l.fimPrev);
    if (e.faltam)
        throw RecusaPrevisao{{mensagemFaltaDeTurnos(*e.faltam)}, CampoPrevisao::DataInicio};
    // The line is written before the later lines are moved, all inside the caller's transaction.
    g.grava();
    const int movidas = g.move(antes, e.linhas);
    return {true, CampoPrevisao::Nenhum, l, movidas};
}

}  // namespace

GravacaoPrevisao gravaPrevisao(Store& store, const ContextoPrevisao& contexto, ModoPrevisao modo,
                               const LinhaPrevisao& linha)
{
    // The branch is always taken from the context and the start normalised by comoDataHora before
    // any lock or check.
    LinhaPrevisao dada = linha;
    dada.item.filial = contexto.filial;
    dada.iniPrev = comoDataHora(linha.iniPrev);
    GravacaoPrevisao r;
    r.linha = dada;
    QStringList mensagens;
    try {
        // The rail lock is taken before the item lock on every save through here; both are held
        // across all attempts and released at the end of the try block, after the commit.
        const RecordLock travaTrilho = trava(store, u"Trilho"_s, {dada.item.filial, dada.codTrilho}, contexto.esperaTravaMs);
        const RecordLock travaItem =
            trava(store, u"PrevProd"_s,
                  {dada.item.filial, dada.item.sistema, dada.item.codCliFor, dada.item.numPdcp, dada.item.numItem},
                  contexto.esperaTravaMs);
        // Each attempt builds its Gravacao from dada again in a new Transaction, so a retry starts
        // from the given line and not from the previous attempt's numbering.
        for (int tentativa = 1;; ++tentativa) {
            try {
                Transaction tx(store.db());
                r = tenta(store.db(), contexto, modo, dada);
                store.db().flush();
                tx.commit();
                break;
            } catch (const DbError& e) {
                // Only conflicts are retried, and only until the third attempt; every other
                // database error goes straight to the outer handler.
                if (e.kind() != DbErrorKind::Conflict || tentativa == kTentativasConflito)
                    throw;
            }
        }
    } catch (const RecusaPrevisao& recusa) {
        // r can already hold an attempt's result when flush or commit fails, so gravada is reset
        // in both handlers; on a refusal r.linha keeps the line as given.
        r.gravada = false;
        r.campo = recusa.campo;
        mensagens = recusa.mensagens;
    } catch (const DbError& e) {
        r.gravada = false;
        mensagens << e.message();
    }
    // The messages are shown after the try block, when both locks have already been released.
    for (const QString& m : mensagens)
        mostraMensagem(m);
    return r;
}

// Unlike gravaPrevisao, deletion tries the lock once without waiting and reports every problem as
// a DbError thrown to the caller, nothing shown here.
void excluiPrevisao(Store& store, const ChaveItem& item, int seqPrev)
{
    const QVariantList chave{item.filial, item.sistema, item.codCliFor, item.numPdcp, item.numItem, seqPrev};
    // the line's own record lock, as the register's edit takes it
    const RecordLock trava = store.locks().tryLock(u"PrevProd"_s, chave);
    if (!trava.held())
        throw DbError(u"Registro bloqueado por outro usuário"_s, DbErrorKind::RecordLocked);
    TransacaoSeNecessaria tx(store.db());
    // No row deleted means the line was already gone, which is reported as RecordGone.
    if (store.db().prepare(u"DELETE FROM PrevProd WHERE "_s + kChaveLinha).bindList(chave).run() == 0)
        throw DbError(u"Registro excluído por outro usuário"_s, DbErrorKind::RecordGone);
    tx.commit();
}

}  // namespace pcp

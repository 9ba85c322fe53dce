// Production postings: the proposal of "Incluir", the load of "Alterar", the
// checks and writes of "Gravar", "Cancelar" and "Excluir", each save in one
// transaction under the order item's lock.
#include "BaixaProducao.h"

#include "DbError.h"
#include "Messages.h"
#include "PadraoLike.h"
#include "SituacaoPedido.h"
#include "Store.h"
#include "TableDef.h"
#include "TransacaoSeNecessaria.h"
#include "Transaction.h"

#include <QRegularExpression>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Number of attempts emTransacao makes when the server gives a transaction up for a conflict; the
// third conflict is passed on to the caller.
constexpr int kTentativasConflito = 3;
// Pause between two tries of the item's lock in travaItem; esperaMs is counted in steps of this
// size.
constexpr int kIntervaloTravaMs = 100;

// Used only to pick the storage conversion of a date-time value for toStorage; the field name
// plays no part in the SQL.
const FieldDef kCampoDataHora{u"Ini_Prod"_s, FieldType::DateTime, 0, {}, false};
// Same role as kCampoDataHora, for values that hold a date only.
const FieldDef kCampoData{u"Data_Prod"_s, FieldType::Date, 0, {}, false};

// An invalid date-time is written as SQL null rather than converted.
QVariant gravavel(const QDateTime& v) { return v.isValid() ? toStorage(kCampoDataHora, v) : QVariant(); }
QVariant dataGravavel(const QDate& d) { return d.isValid() ? toStorage(kCampoData, d) : QVariant(); }
// A null column reads back as an invalid QDate, so callers test isValid() instead of getting a
// default date.
QDate dataLida(const QVariant& v) { return v.isNull() ? QDate() : fromStorage(kCampoData, v).toDate(); }
// Null quantities read as zero, so sums and balances never see a missing value.
Decimal4 d4(const QVariant& v) { return Decimal4::fromDouble(v.isNull() ? 0.0 : v.toDouble()); }

// The six placeholders follow parametrosDaLinha's order exactly (Cod_CliFor before Num_PdCp); a
// change to either must be made in both.
const QString kChaveLinha =
    u"Filial = ? AND Sistema = ? AND Cod_CliFor = ? AND Num_PdCp = ? AND Sequencia = ? AND Seq_Prev = ?"_s;
// The order differs from kChaveLinha (Num_Pdcp before Cod_Clifor); chaveItem binds in this order,
// so the two must stay paired.
const QString kChaveItem = u"Filial = ? AND SISTEMA = ? AND Num_Pdcp = ? AND Cod_Clifor = ? AND Num_Item = ?"_s;

QVariantList chaveItem(const ChaveItem& i) { return {i.filial, i.sistema, i.numPdcp, i.codCliFor, i.numItem}; }
// The line's six values plus Seq_Baixa, matching kChaveLinha followed by " AND Seq_Baixa = ?".
QVariantList chaveBaixa(const ChaveBaixa& b) { return parametrosDaLinha(b.linha) << b.seqBaixa; }

// A refusal: its message (none when already shown) and the field to correct.
struct Recusa {
    // Empty means nothing is shown: gravaBaixa only shows a non-empty message.
    QString mensagem;
    // Tells the screen which field to focus; Nenhum when the refusal is not about a field.
    CampoBaixa campo = CampoBaixa::Nenhum;
};

// The item's lock: the one the forecast save takes for the item's lines
// (`PrevProd` + the item's key), so a posting and a forecast alteration of
// the same item never interleave. Waits a few seconds for another save.
RecordLock travaItem(Store& store, const ChaveItem& item, int esperaMs)
{
    // The lock key puts codCliFor before numPdcp, unlike chaveItem; every caller goes through this
    // function, so they all build the same key.
    const QVariantList chave{item.filial, item.sistema, item.codCliFor, item.numPdcp, item.numItem};
    // Tries once at once and again every kIntervaloTravaMs. With esperaMs 1000 it tries at 0, 100
    // … 1000 ms, eleven tries with ten pauses, then refuses; with esperaMs 0 it tries once.
    for (int esperou = 0;; esperou += kIntervaloTravaMs) {
        RecordLock l = store.locks().tryLock(u"PrevProd"_s, chave);
        if (l.held())
            return l;
        // The refusal carries no field, so gravaBaixa shows the message without moving the focus.
        if (esperou >= esperaMs)
            throw Recusa{u"Outra estação está gravando baixas ou previsões deste item. Tente novamente."_s};
        QThread::msleep(kIntervaloTravaMs);
    }
}

// The posting's record lock: the table layer's own lock of the row, the one
// an alteration holds.
RecordLock travaBaixa(Store& store, const ChaveBaixa& chave)
{
    // A single try with no waiting: a posting held by an alteration elsewhere fails at once with
    // RecordLocked, which excluiBaixa and iniciaAlteracao let through to their caller.
    RecordLock l = store.locks().tryLock(u"BxPrvPrd"_s, chaveBaixa(chave));
    if (!l.held())
        throw DbError(u"Registro bloqueado por outro usuário"_s, DbErrorKind::RecordLocked);
    return l;
}

// Runs `corpo` in one transaction, again when the server gave it up for
// another's (a deadlock, a serialization failure).
template <typename F>
void emTransacao(Database& db, F&& corpo)
{
    // Each attempt opens a fresh transaction and runs corpo again from the start, so corpo must
    // not depend on what an earlier attempt left in captured variables. A Recusa or any other
    // exception leaves the current transaction uncommitted and ends the loop.
    for (int tentativa = 1;; ++tentativa) {
        try {
            Transaction tx(db);
            corpo();
            // Pending writes are flushed before commit, so a conflict raised while flushing is
            // still caught and retried.
            db.flush();
            tx.commit();
            return;
        } catch (const DbError& e) {
            // Only Conflict is retried; any other kind, or the last allowed conflict, is rethrown
            // unchanged.
            if (e.kind() != DbErrorKind::Conflict || tentativa == kTentativasConflito)
                throw;
        }
    }
}

// A forecast line as the postings see it, with its postings summed (the one
// being altered left out).
struct LinhaLida {
    Decimal4 quantidade;
    qint64 codTrilho = 0;
    QDateTime iniPrev, fimPrev;
    // Sum over every posting of the line except the one named by excetoSeqBaixa.
    Decimal4 baixado;     // the other postings' Qtd_Produz
    // Counts every posting, the excluded one too, so maiorSeqBaixa + 1 never repeats an existing
    // Seq_Baixa.
    int maiorSeqBaixa = 0;

    Decimal4 saldo() const { return quantidade - baixado; }
};

// excetoSeqBaixa 0 leaves no posting out, since new postings are numbered from maiorSeqBaixa + 1
// and so start at 1. Returns no value when the forecast line no longer exists; its postings are
// then not read.
std::optional<LinhaLida> leLinha(Database& db, const ChaveLinhaPrevisao& linha, int excetoSeqBaixa = 0)
{
    Statement st = db.prepare(u"SELECT Quantidade, Cod_Trilho, Ini_Prev, Fim_Prev FROM PrevProd WHERE "_s + kChaveLinha);
    st.bindList(parametrosDaLinha(linha));
    if (!st.next())
        return std::nullopt;
    LinhaLida l;
    l.quantidade = d4(st.value(0));
    l.codTrilho = st.intValue(1);
    l.iniPrev = dataHoraGravada(st.value(2));
    l.fimPrev = dataHoraGravada(st.value(3));
    // Ends the first statement before the postings query is prepared on the same connection.
    st.reset();
    Statement b = db.prepare(u"SELECT Seq_Baixa, Qtd_Produz FROM BxPrvPrd WHERE "_s + kChaveLinha);
    b.bindList(parametrosDaLinha(linha));
    while (b.next()) {
        const int seq = int(b.intValue(0));
        l.maiorSeqBaixa = std::max(l.maiorSeqBaixa, seq);
        if (seq != excetoSeqBaixa)
            l.baixado += d4(b.value(1));
    }
    return l;
}

struct ItemLido {
    Decimal4 produzido;
    QDate fimProducao;
    QString produto, formula;
};

std::optional<ItemLido> leItem(Database& db, const ChaveItem& item)
{
    Statement st = db.prepare(u"SELECT QT_PRODUCAO, DataFimProd, DESCR_PROD, Formula FROM Pdcpi WHERE "_s + kChaveItem);
    st.bindList(chaveItem(item));
    if (!st.next())
        return std::nullopt;
    // Fields in SELECT order: produced quantity, production end, product description, formula.
    ItemLido i{d4(st.value(0)), dataLida(st.value(1)), st.textValue(2), st.textValue(3)};
    st.reset();
    return i;
}

std::optional<Baixa> leBaixa(Database& db, const ChaveBaixa& chave)
{
    // Reads one posting by its full key; the key passed in is copied into the result unchanged.
    Statement st = db.prepare(u"SELECT Ini_Prod, Fim_Prod, Qtd_Produz, Cod_Trilho FROM BxPrvPrd WHERE "_s + kChaveLinha
                              + u" AND Seq_Baixa = ?"_s);
    st.bindList(chaveBaixa(chave));
    if (!st.next())
        return std::nullopt;
    Baixa b;
    b.chave = chave;
    b.iniProd = dataHoraGravada(st.value(0));
    b.fimProd = dataHoraGravada(st.value(1));
    b.qtdProduz = d4(st.value(2));
    b.codTrilho = st.intValue(3);
    st.reset();
    return b;
}

// Writes only the stored Qtd_Saldo column; the value comes from the caller (recalculaSaldoLinha),
// not from the table.
void gravaSaldo(Database& db, const ChaveLinhaPrevisao& linha, Decimal4 saldo)
{
    db.prepare(u"UPDATE PrevProd SET Qtd_Saldo = ? WHERE "_s + kChaveLinha)
        .bindList(QVariantList{saldo.toDouble()} + parametrosDaLinha(linha))
        .run();
}

// Shared by inclusion, alteration and save whenever the forecast line is not found.
const QString kLinhaExcluida = u"Esta previsão não existe mais; foi excluída por outra estação."_s;
const QString kBaixaExcluida = u"Registro excluído por outro usuário"_s;

// One attempt of the save, inside its transaction and under its locks.
Baixa grava(Database& db, const ContextoBaixaProducao& contexto, const EdicaoBaixa& edicao, Baixa b)
{
    // Steps run in a fixed order inside one transaction: re-read the posting and the line, check
    // the balance, then update the item, the order status, the rail, the posting and last the
    // line's balance, so a refusal thrown early writes nothing.
    const ChaveLinhaPrevisao& linha = b.chave.linha;
    const bool alteracao = edicao.modo == ModoBaixa::Alteracao;
    // Stays zero for an inclusion, so the item's produced quantity simply gains the new quantity.
    Decimal4 anterior;  // the stored quantity of the posting altered
    if (alteracao) {
        const std::optional<Baixa> gravada = leBaixa(db, b.chave);
        if (!gravada)
            throw Recusa{kBaixaExcluida};
        anterior = gravada->qtdProduz;
    }
    // For an alteration the posting being edited is left out of the sum, so its own old quantity
    // does not count against it.
    const std::optional<LinhaLida> l = leLinha(db, linha, alteracao ? b.chave.seqBaixa : 0);
    if (!l)
        throw Recusa{kLinhaExcluida};
    // Checked against fresh data under the item's lock. Example: line quantity 100 and other
    // postings 60 give a balance of 40; 40 is accepted, 41 refused.
    if (const auto r = confereSaldo(l->saldo(), b.qtdProduz))
        throw Recusa{r->mensagem, r->campo};
    // The sequence is taken again here rather than from iniciaInclusao, so a posting saved
    // elsewhere meanwhile does not collide with this one.
    if (!alteracao)
        b.chave.seqBaixa = l->maiorSeqBaixa + 1;
    if (b.codTrilho == 0)
        b.codTrilho = l->codTrilho;  // no rail chosen: the line's stays

    // 1. the order item: its produced quantity (as stored now, the posting's
    //    former quantity taken out) and its latest production end
    const std::optional<ItemLido> item = leItem(db, linha.item);
    if (item) {
        // Example: item produced 100 with this posting stored at 30 and altered to 40 gives 100 −
        // 30 + 40 = 110; an inclusion of 40 gives 140.
        const Decimal4 produzido = item->produzido - anterior + b.qtdProduz;
        // Keeps the later of the stored production end and this posting's end date; an invalid
        // stored end is replaced.
        const QDate fim = item->fimProducao.isValid() && item->fimProducao >= b.fimProd.date() ? item->fimProducao
                                                                                               : b.fimProd.date();
        db.prepare(u"UPDATE Pdcpi SET QT_PRODUCAO = ?, DataFimProd = ? WHERE "_s + kChaveItem)
            .bindList(QVariantList{produzido.toDouble(), dataGravavel(fim)} + chaveItem(linha.item))
            .run();
    }
    // 2. the order's production status
    atualizaSituacaoPedido(db, contexto.filial, linha.item.numPdcp, linha.item.codCliFor);
    // 3. the line's rail: where it was produced
    if (b.codTrilho != 0)
        db.prepare(u"UPDATE PrevProd SET Cod_Trilho = ? WHERE "_s + kChaveLinha)
            .bindList(QVariantList{b.codTrilho} + parametrosDaLinha(linha))
            .run();
    // 4. the posting
    if (alteracao) {
        // The key columns are not changed; a rail of 0 is stored as null, which only happens when
        // the line had no rail either.
        db.prepare(u"UPDATE BxPrvPrd SET Qtd_Produz = ?, Ini_Prod = ?, Fim_Prod = ?, Data_Prod = ?, Cod_Trilho = ? "
                   "WHERE "_s + kChaveLinha + u" AND Seq_Baixa = ?"_s)
            .bindList(QVariantList{b.qtdProduz.toDouble(), gravavel(b.iniProd), gravavel(b.fimProd),
                                   dataGravavel(b.fimProd.date()), b.codTrilho ? QVariant(b.codTrilho) : QVariant()}
                      + chaveBaixa(b.chave))
            .run();
    } else {
        // the line's carried fields go with the posting
        db.prepare(u"INSERT INTO BxPrvPrd (Filial, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev, Seq_Baixa, "
                   "Tamanho, Num_Talao, Cod_CCusto, Num_Lote, Cod_Deposi, Qtd_Produz, Ini_Prod, Fim_Prod, Data_Prod, "
                   "Cod_Trilho) SELECT Filial, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev, ?, Tamanho, "
                   "Num_Talao, Cod_CCusto, Num_Lote, Cod_Deposi, ?, ?, ?, ?, ? FROM PrevProd WHERE "_s
                   + kChaveLinha)
            .bindList(QVariantList{b.chave.seqBaixa, b.qtdProduz.toDouble(), gravavel(b.iniProd),
                                   gravavel(b.fimProd), dataGravavel(b.fimProd.date()),
                                   b.codTrilho ? QVariant(b.codTrilho) : QVariant()}
                      + parametrosDaLinha(linha))
            .run();
    }
    // 5. the line's balance
    recalculaSaldoLinha(db, linha);
    // Returned with the sequence assigned, so gravaBaixa can report the key actually written.
    return b;
}

}  // namespace

// ---- checks ------------------------------------------------------------------------------

std::optional<RecusaBaixa> confereBaixa(const Baixa& b)
{
    // Checks run in this order and the first failure is returned, so only one field is reported at
    // a time.
    if (!b.iniProd.isValid())
        return RecusaBaixa{u"Data Início inválida!"_s, CampoBaixa::DataInicio};
    if (!b.fimProd.isValid())
        return RecusaBaixa{u"Data Fim inválida!"_s, CampoBaixa::DataFim};
    if (b.qtdProduz.isZero())
        return RecusaBaixa{u"Qtd.Produzida inválida!"_s, CampoBaixa::QtdProduzida};
    // A negative quantity would lower the produced quantity and raise the
    // line's balance beyond what was planned: refused.
    if (b.qtdProduz < Decimal4())
        return RecusaBaixa{u"Qtd.Produzida deve ser maior que zero!"_s, CampoBaixa::QtdProduzida};
    // Equal start and end are refused too: a posting must last some time.
    if (b.fimProd <= b.iniProd)
        return RecusaBaixa{u"Data Início e Fim incompatíveis!"_s, CampoBaixa::DataFim};
    return std::nullopt;
}

std::optional<RecusaBaixa> confereSaldo(Decimal4 saldo, Decimal4 qtdProduz)
{
    // A quantity equal to the balance is allowed, which posts the whole remainder.
    if (saldo < qtdProduz)
        return RecusaBaixa{u"Qtd.Produzida maior que Saldo!"_s, CampoBaixa::QtdProduzida};
    return std::nullopt;
}

// ---- the line's balance --------------------------------------------------------------------

Decimal4 recalculaSaldoLinha(Database& db, const ChaveLinhaPrevisao& linha)
{
    // Re-reads the line and sums all its postings, then stores quantity minus that sum.
    TransacaoSeNecessaria tx(db);
    const std::optional<LinhaLida> l = leLinha(db, linha);
    // A line that is gone yields a zero balance and nothing is written or committed.
    if (!l)
        return {};
    gravaSaldo(db, linha, l->saldo());
    tx.commit();
    return l->saldo();
}

// ---- Incluir, Alterar ----------------------------------------------------------------------

std::optional<EdicaoBaixa> iniciaInclusao(Store& store, const ContextoBaixaProducao& contexto,
                                          const ChaveLinhaPrevisao& linha, const QDateTime& agora)
{
    // The branch always comes from the context, whatever branch the caller passed.
    Database& db = store.db();
    ChaveLinhaPrevisao chave = linha;
    chave.item.filial = contexto.filial;
    const std::optional<LinhaLida> l = leLinha(db, chave);
    if (!l) {
        mostraMensagem(kLinhaExcluida);
        return std::nullopt;
    }
    // A balance of zero or less means nothing remains to post; the message is shown and no edit
    // starts.
    if (l->saldo() <= Decimal4()) {
        mostraMensagem(u"Toda quantidade já está baixada!"_s);
        return std::nullopt;
    }
    EdicaoBaixa e;
    e.modo = ModoBaixa::Inclusao;
    // Only a proposal: grava assigns the sequence again from fresh data when saving.
    e.baixa.chave = {chave, l->maiorSeqBaixa + 1};
    // The start is proposed as midnight of the order's issue date; when the order or its date is
    // missing, iniProd stays invalid and confereBaixa refuses it until a date is typed.
    Statement pedido = db.prepare(u"SELECT DT_EMISSAO FROM Pdcps WHERE Filial = ? AND SISTEMA = ? AND Num_PdCp = ? "
                                  "AND Cod_Clifor = ?"_s);
    pedido.bindList({chave.item.filial, chave.item.sistema, chave.item.numPdcp, chave.item.codCliFor});
    if (pedido.next()) {
        const QDate emissao = dataLida(pedido.value(0));
        if (emissao.isValid())
            e.baixa.iniProd = dataHora(emissao, QTime(0, 0));
    }
    pedido.reset();
    const QDateTime v = comoDataHora(agora);
    // Seconds are dropped from the end: 14:37:52 becomes 14:37.
    e.baixa.fimProd = dataHora(v.date(), QTime(v.time().hour(), v.time().minute()));
    // The whole remaining balance is proposed as the quantity.
    e.baixa.qtdProduz = l->saldo();
    e.baixa.codTrilho = l->codTrilho;
    e.saldoOferecido = l->saldo();
    e.iniPrev = l->iniPrev;
    e.fimPrev = l->fimPrev;
    e.trilhoDaLinha = l->codTrilho;
    if (const std::optional<ItemLido> item = leItem(db, chave.item)) {
        e.produzidoSemBaixa = item->produzido;
        e.produto = item->produto;
        e.formula = item->formula;
    }
    return e;
}

// The posting's lock is taken first and kept in the edit until cancelaBaixa; the item's lock is
// held only while the posting and the line are read.
EdicaoBaixa iniciaAlteracao(Store& store, const ContextoBaixaProducao& contexto, const ChaveBaixa& chaveDada)
{
    ChaveBaixa chave = chaveDada;
    chave.linha.item.filial = contexto.filial;
    EdicaoBaixa e;
    e.modo = ModoBaixa::Alteracao;
    e.trava = travaBaixa(store, chave);
    Database& db = store.db();
    std::optional<Baixa> b;
    std::optional<LinhaLida> l;
    try {
        // A Recusa from the item's lock is turned into a RecordLocked DbError, so callers of this
        // function see lock trouble as one error kind.
        const RecordLock item = travaItem(store, chave.linha.item, contexto.esperaTravaMs);
        emTransacao(db, [&] {
            b = leBaixa(db, chave);
            if (!b)
                return;
            // The stored balance is corrected before the line is read for the screen.
            recalculaSaldoLinha(db, chave.linha);
            l = leLinha(db, chave.linha, chave.seqBaixa);
        });
    } catch (const Recusa& r) {
        throw DbError(r.mensagem, DbErrorKind::RecordLocked);
    }
    if (!b)
        throw DbError(kBaixaExcluida, DbErrorKind::RecordGone);
    if (!l)
        throw DbError(kLinhaExcluida, DbErrorKind::RecordGone);
    e.baixa = *b;
    // Balance without this posting: the screen may offer the posting's own quantity plus what is
    // still unposted.
    e.saldoOferecido = l->saldo();
    e.iniPrev = l->iniPrev;
    e.fimPrev = l->fimPrev;
    e.trilhoDaLinha = l->codTrilho;
    if (const std::optional<ItemLido> item = leItem(db, chave.linha.item)) {
        // The item's production without this posting, so the screen can show the total that the
        // edited quantity would give.
        e.produzidoSemBaixa = item->produzido - b->qtdProduz;
        e.produto = item->produto;
        e.formula = item->formula;
    }
    return e;
}

// ---- Gravar, Cancelar, Excluir -------------------------------------------------------------

GravacaoBaixa gravaBaixa(Store& store, const ContextoBaixaProducao& contexto, const EdicaoBaixa& edicao,
                         const Baixa& valores)
{
    Baixa b = valores;
    // The key comes from the edit, not from the typed values, and the branch from the context.
    b.chave = edicao.baixa.chave;  // the posting edited, whatever the values say
    b.chave.linha.item.filial = contexto.filial;
    // Typed dates are normalised with comoDataHora before the checks, and the same values are
    // checked and written.
    b.iniProd = comoDataHora(b.iniProd);
    b.fimProd = comoDataHora(b.fimProd);
    GravacaoBaixa r;
    r.baixa = b;
    QString mensagem, erro;
    try {
        if (const auto recusa = confereBaixa(b))
            throw Recusa{recusa->mensagem, recusa->campo};
        // An alteration needs the posting lock taken by iniciaAlteracao; once cancelaBaixa has
        // released it, the save is refused.
        if (edicao.modo == ModoBaixa::Alteracao && !edicao.trava.held())
            throw Recusa{u"A alteração desta baixa não está mais em andamento."_s};
        const RecordLock item = travaItem(store, b.chave.linha.item, contexto.esperaTravaMs);
        Database& db = store.db();
        // grava takes b by value, so a retried attempt starts again from the same typed values.
        emTransacao(db, [&] { r.baixa = grava(db, contexto, edicao, b); });
        r.gravada = true;
    } catch (const Recusa& recusa) {
        r.gravada = false;
        r.campo = recusa.campo;
        mensagem = recusa.mensagem;
    } catch (const DbError& e) {
        r.gravada = false;
        erro = e.message();
    }
    if (!mensagem.isEmpty())
        mostraMensagem(mensagem);
    if (!erro.isEmpty())
        mostraErro(erro);
    return r;
}

void cancelaBaixa(Store& store, const ContextoBaixaProducao& contexto, EdicaoBaixa& edicao)
{
    // Only an alteration touches the store: the line's balance is recomputed under the item's lock
    // before the posting lock is released.
    if (edicao.modo == ModoBaixa::Alteracao) {
        ChaveLinhaPrevisao linha = edicao.baixa.chave.linha;
        linha.item.filial = contexto.filial;
        try {
            const RecordLock item = travaItem(store, linha.item, contexto.esperaTravaMs);
            emTransacao(store.db(), [&] { recalculaSaldoLinha(store.db(), linha); });
        } catch (const Recusa&) {
            // another workstation is saving this item: its save stores the
            // balance recomputed, and nothing was changed here
        }
    }
    // Ends the edit; a later gravaBaixa in alteration mode is then refused.
    edicao.trava.release();
}

bool excluiBaixa(Store& store, const ContextoBaixaProducao& contexto, const ChaveBaixa& chaveDada)
{
    ChaveBaixa chave = chaveDada;
    chave.linha.item.filial = contexto.filial;
    // Taken outside the try, so a posting locked elsewhere reaches the caller as a RecordLocked
    // DbError with no message shown here.
    const RecordLock baixa = travaBaixa(store, chave);
    try {
        const RecordLock item = travaItem(store, chave.linha.item, contexto.esperaTravaMs);
        Database& db = store.db();
        emTransacao(db, [&] {
            const std::optional<Baixa> b = leBaixa(db, chave);
            if (!b)
                throw Recusa{kBaixaExcluida};
            // Lowers the item's produced quantity by the deleted posting's quantity; the item's
            // DataFimProd is left as it was.
            if (const std::optional<ItemLido> i = leItem(db, chave.linha.item))
                db.prepare(u"UPDATE Pdcpi SET QT_PRODUCAO = ? WHERE "_s + kChaveItem)
                    .bindList(QVariantList{(i->produzido - b->qtdProduz).toDouble()} + chaveItem(chave.linha.item))
                    .run();
            db.prepare(u"DELETE FROM BxPrvPrd WHERE "_s + kChaveLinha + u" AND Seq_Baixa = ?"_s)
                .bindList(chaveBaixa(chave))
                .run();
            // Runs after the delete, so the line regains the posting's quantity in its balance.
            recalculaSaldoLinha(db, chave.linha);
        });
        return true;
    } catch (const Recusa& recusa) {
        mostraMensagem(recusa.mensagem);
    } catch (const DbError& e) {
        // A lock error is passed on to the caller like the one from the posting's lock; any other
        // store error is shown and false returned.
        if (e.kind() == DbErrorKind::RecordLocked)
            throw;
        mostraErro(e.message());
    }
    return false;
}

// ---- the list ------------------------------------------------------------------------------

namespace {

// Every order ends with Sistema, Sequencia, Seq_Prev, so ties are broken the same way in the list
// and in the row-number queries.
QString ordemDaLista(OrdemBaixas ordem)
{
    const QString resto = u"A.Sistema, A.Sequencia, A.Seq_Prev"_s;
    switch (ordem) {
    case OrdemBaixas::Trilho: return u"A.Cod_Trilho, A.Num_PdCp, A.Cod_CliFor, "_s + resto;
    case OrdemBaixas::Pedido: return u"A.Num_PdCp, A.Cod_CliFor, "_s + resto;
    case OrdemBaixas::Nome: return u"B.NOME, A.Num_PdCp, A.Cod_CliFor, "_s + resto;
    }
    return {};
}

// Every line, also one whose client is missing from Clifor (its name blank).
const QString kLinhasDaFilial = u"FROM PrevProd A LEFT JOIN Clifor B ON B.Filial = A.Filial "
                                "AND B.Cod_Clifor = A.Cod_CliFor WHERE A.Filial = ?"_s;

}  // namespace

QString consultaLinhasBaixa(OrdemBaixas ordem)
{
    // The list, the search and linhaDaChave share kLinhasDaFilial and ordemDaLista, so row
    // positions agree; the caller binds the branch to the one placeholder.
    return u"SELECT A.*, B.NOME "_s + kLinhasDaFilial + u" ORDER BY "_s + ordemDaLista(ordem);
}

QString consultaBaixasDaLinha()
{
    // Bound with parametrosDaLinha; postings come in sequence order.
    return u"SELECT * FROM BxPrvPrd WHERE "_s + kChaveLinha + u" ORDER BY Seq_Baixa"_s;
}

// Order matches kChaveLinha's placeholders.
QVariantList parametrosDaLinha(const ChaveLinhaPrevisao& l)
{
    return {l.item.filial, l.item.sistema, l.item.codCliFor, l.item.numPdcp, l.item.numItem, l.seqPrev};
}

int linhaDaPesquisa(Database& db, int filial, OrdemBaixas ordem, const QString& texto)
{
    // An empty search text finds nothing and runs no query.
    if (texto.isEmpty())
        return -1;
    // Prefix match with the typed text taken literally: "12" finds pedido 12, 120 or 1234.
    const QString padrao = textoLiteralLike(texto) + u'%';
    QString campo;
    switch (ordem) {
    case OrdemBaixas::Trilho: campo = u"CAST(v.Cod_Trilho AS TEXT) LIKE ?"_s; break;
    case OrdemBaixas::Pedido: campo = u"CAST(v.Num_PdCp AS TEXT) LIKE ?"_s; break;
    // Names are compared with accents removed on both sides.
    case OrdemBaixas::Nome: campo = db.semAcento(u"v.NOME"_s) + u" LIKE "_s + db.semAcento(u"?"_s); break;
    }
    // Adds the escape clause that the escaping done by textoLiteralLike needs.
    campo += QString::fromUtf16(kEscapeLike);
    const QString sql = u"SELECT MIN(v.n) FROM (SELECT ROW_NUMBER() OVER (ORDER BY "_s + ordemDaLista(ordem)
                        + u") AS n, A.Cod_Trilho, A.Num_PdCp, B.NOME "_s + kLinhasDaFilial + u") v WHERE "_s + campo;
    const QVariant n = db.prepare(sql).bindList({filial, padrao}).scalar();
    // ROW_NUMBER counts from 1 and the result from 0; MIN picks the first matching row in list
    // order, and no match gives -1.
    return n.isNull() ? -1 : int(n.toLongLong()) - 1;
}

// Finds where a given line sits in the list ordered by `ordem`, as a 0-based row, or -1 when the
// branch has no such line.
int linhaDaChave(Database& db, int filial, OrdemBaixas ordem, const ChaveLinhaPrevisao& linha)
{
    const QString sql = u"SELECT v.n FROM (SELECT ROW_NUMBER() OVER (ORDER BY "_s + ordemDaLista(ordem)
                        + u") AS n, A.Sistema, A.Cod_CliFor, A.Num_PdCp, A.Sequencia, A.Seq_Prev "_s
                        + kLinhasDaFilial
                        + u") v WHERE v.Sistema = ? AND v.Cod_CliFor = ? AND v.Num_PdCp = ? AND v.Sequencia = ? "
                          "AND v.Seq_Prev = ?"_s;
    const QVariant n = db.prepare(sql)
                           .bindList({filial, linha.item.sistema, linha.item.codCliFor, linha.item.numPdcp,
                                      linha.item.numItem, linha.seqPrev})
                           .scalar();
    return n.isNull() ? -1 : int(n.toLongLong()) - 1;
}

std::optional<QDateTime> leDataHoraDigitada(const QString& texto)
{
    // Day/month/year of one or two digits for day and month and two or four for the year,
    // optionally followed by hours:minutes with either part allowed to be left out.
    static const QRegularExpression re(
        u"^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})(?:\\s+(\\d{1,2})?\\s*:\\s*(\\d{1,2})?)?$"_s);
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return QDateTime();
    int ano = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        ano += ano < 50 ? 2000 : 1900;
    const QDate d(ano, m.captured(2).toInt(), m.captured(1).toInt());
    const QTime h(m.captured(4).toInt(), m.captured(5).toInt());  // a part not typed is 0
    // Impossible values such as day 31 of month 2 or hour 25 also give an invalid QDateTime.
    return d.isValid() && h.isValid() ? dataHora(d, h) : QDateTime();
}

}  // namespace pcp

/*
 * Edits the steps of a time-programming item: PrgTempC holds the item's quantity and balance,
 * PrgTempI its steps. An edit starts with iniciaInclusaoProgramacao or iniciaAlteracaoProgramacao,
 * which fill an EdicaoProgramacao with the step number, values and balance. It ends with
 * gravaPassoProgramacao or cancelaPassoProgramacao. An alteration holds the step's record lock
 * from its start until that end. Every save, cancel and delete recomputes PrgTempC's Qtd_Saldo
 * inside its transaction.
 */
#include "ProgramacaoTempos.h"

#include "Database.h"
#include "DbError.h"
#include "Store.h"
#include "TableDef.h"
#include "Transaction.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The placeholders bind in the order chave() gives: branch, client, order, sequence.
const QString kChave = u"Filial = ? AND Cod_CliFor = ? AND Num_PdCp = ? AND Sequencia = ?"_s;
QVariantList chave(const ItemProgramacao& i) { return {i.filial, i.cliente, i.pedido, i.sequencia}; }
QVariantList chavePasso(const ItemProgramacao& i, int seq) { return chave(i) << seq; }

// Field definitions used only to convert dates and times to and from their stored form.
const FieldDef kCampoData{u"Dt_IniProd"_s, FieldType::Date, 0, {}, false};
const FieldDef kCampoHora{u"Hr_IniProd"_s, FieldType::Time, 0, {}, false};
// An invalid date or time is stored as null.
QVariant data(const QDate& d) { return d.isValid() ? toStorage(kCampoData, d) : QVariant(); }
QVariant hora(const QTime& t) { return t.isValid() ? toStorage(kCampoHora, t) : QVariant(); }
// A null quantity counts as 0.
Decimal4 d4(const QVariant& v) { return Decimal4::fromDouble(v.isNull() ? 0.0 : v.toDouble()); }

// A step locked by another workstation refuses the edit with a RecordLocked error instead of
// letting both alter it.
RecordLock travaPasso(Store& store, const ItemProgramacao& item, int seq)
{
    RecordLock l = store.locks().tryLock(u"PrgTempI"_s, chavePasso(item, seq));
    if (!l.held())
        throw DbError(u"Registro bloqueado por outro usuário"_s, DbErrorKind::RecordLocked);
    return l;
}

std::optional<PassoProgramacao> lePasso(Database& db, const ItemProgramacao& item, int seq)
{
    Statement st = db.prepare(u"SELECT Cod_Trilho, Quantidade, Dt_IniProd, Dt_FimProd, Hr_IniProd, Hr_FimProd "
                              "FROM PrgTempI WHERE "_s + kChave + u" AND Seq_Prog = ?"_s);
    st.bindList(chavePasso(item, seq));
    if (!st.next())
        return std::nullopt;
    PassoProgramacao p;
    p.seqProg = seq;
    p.trilho = st.intValue(0);
    p.quantidade = d4(st.value(1));
    // A null field is read back as an invalid QDate or QTime, which data() and hora() store again
    // as null.
    p.dataIni = st.isNull(2) ? QDate() : fromStorage(kCampoData, st.value(2)).toDate();
    p.dataFim = st.isNull(3) ? QDate() : fromStorage(kCampoData, st.value(3)).toDate();
    p.horaIni = st.isNull(4) ? QTime() : fromStorage(kCampoHora, st.value(4)).toTime();
    p.horaFim = st.isNull(5) ? QTime() : fromStorage(kCampoHora, st.value(5)).toTime();
    st.reset();
    return p;
}

}  // namespace

// The item's Quantidade less the steps' Quantidade, step `exceto` left out; e.g. 100 with steps 1
// = 40 and 2 = 25, excepting 2, gives 60.
Decimal4 saldoProgramacao(Database& db, const ItemProgramacao& item, int exceto)
{
    const Decimal4 quantidade =
        d4(db.prepare(u"SELECT Quantidade FROM PrgTempC WHERE "_s + kChave).bindList(chave(item)).scalar());
    Statement st = db.prepare(u"SELECT Seq_Prog, Quantidade FROM PrgTempI WHERE "_s + kChave);
    st.bindList(chave(item));
    Decimal4 passos;
    while (st.next())
        if (st.intValue(0) != exceto)
            passos += d4(st.value(1));
    return quantidade - passos;
}

Decimal4 recalculaSaldoProgramacao(Database& db, const ItemProgramacao& item)
{
    const Decimal4 saldo = saldoProgramacao(db, item);
    db.prepare(u"UPDATE PrgTempC SET Qtd_Saldo = ? WHERE "_s + kChave)
        .bindList(QVariantList{saldo.toDouble()} + chave(item))
        .run();
    return saldo;
}

EdicaoProgramacao iniciaInclusaoProgramacao(Store& store, const ItemProgramacao& item)
{
    EdicaoProgramacao e;
    e.item = item;
    // With no steps, max is NULL, which is read as 0, so the first step is 1.
    e.passo.seqProg = int(store.db()
                              .prepare(u"SELECT max(Seq_Prog) FROM PrgTempI WHERE "_s + kChave)
                              .bindList(chave(item))
                              .scalar()
                              .toLongLong()) + 1;
    e.saldo = saldoProgramacao(store.db(), item);
    return e;
}

EdicaoProgramacao iniciaAlteracaoProgramacao(Store& store, const ItemProgramacao& item, int seqProg)
{
    EdicaoProgramacao e;
    e.item = item;
    e.alteracao = true;
    e.trava = travaPasso(store, item, seqProg);
    const std::optional<PassoProgramacao> p = lePasso(store.db(), item, seqProg);
    if (!p)
        throw DbError(u"Registro excluído por outro usuário"_s, DbErrorKind::RecordGone);
    e.passo = *p;
    e.saldo = saldoProgramacao(store.db(), item, seqProg);
    return e;
}

std::optional<QString> gravaPassoProgramacao(Store& store, EdicaoProgramacao& e, const PassoProgramacao& v)
{
    Database& db = store.db();
    // An inclusion locks its new number only for this save; an alteration already holds e.trava.
    RecordLock trava = e.alteracao ? RecordLock() : travaPasso(store, e.item, e.passo.seqProg);
    Transaction tx(db);
    int seq = e.passo.seqProg;
    if (!e.alteracao) {
        // another workstation may have taken the number meanwhile
        seq = std::max(seq, int(db.prepare(u"SELECT max(Seq_Prog) FROM PrgTempI WHERE "_s + kChave)
                                    .bindList(chave(e.item))
                                    .scalar()
                                    .toLongLong()) + 1);
    }
    // An alteration leaves its own step's old quantity out of the balance, so the step may be
    // replaced by up to that balance.
    const Decimal4 saldo = saldoProgramacao(db, e.item, e.alteracao ? seq : 0);
    e.saldo = saldo;
    // The refusal returns before any write, and e.saldo already holds the fresh balance for the
    // screen.
    if (saldo < v.quantidade)
        return u"Quantidade maior que o saldo!"_s;
    const QVariantList valores{v.trilho, v.quantidade.toDouble(), data(v.dataIni), data(v.dataFim),
                               hora(v.horaIni), hora(v.horaFim)};
    if (e.alteracao)
        db.prepare(u"UPDATE PrgTempI SET Cod_Trilho = ?, Quantidade = ?, Dt_IniProd = ?, Dt_FimProd = ?, "
                   "Hr_IniProd = ?, Hr_FimProd = ? WHERE "_s + kChave + u" AND Seq_Prog = ?"_s)
            .bindList(valores + chavePasso(e.item, seq))
            .run();
    else
        db.prepare(u"INSERT INTO PrgTempI (Cod_Trilho, Quantidade, Dt_IniProd, Dt_FimProd, Hr_IniProd, Hr_FimProd, "
                   "Filial, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prog) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s)
            .bindList(valores + chavePasso(e.item, seq))
            .run();
    // The stored Qtd_Saldo and e.saldo are refreshed before the commit, in the same transaction as
    // the step.
    e.saldo = recalculaSaldoProgramacao(db, e.item);
    tx.commit();
    // The edit takes the saved values and the number actually used only after the commit.
    e.passo = v;
    e.passo.seqProg = seq;
    e.trava.release();
    return std::nullopt;
}

// Recomputes the stored balance and releases the alteration's lock; no step is written.
void cancelaPassoProgramacao(Store& store, EdicaoProgramacao& e)
{
    Transaction tx(store.db());
    e.saldo = recalculaSaldoProgramacao(store.db(), e.item);
    tx.commit();
    e.trava.release();
}

void excluiPassoProgramacao(Store& store, const ItemProgramacao& item, int seqProg)
{
    // The lock is held from before the delete until this function returns, after the commit.
    RecordLock trava = travaPasso(store, item, seqProg);
    Transaction tx(store.db());
    store.db()
        .prepare(u"DELETE FROM PrgTempI WHERE "_s + kChave + u" AND Seq_Prog = ?"_s)
        .bindList(chavePasso(item, seqProg))
        .run();
    recalculaSaldoProgramacao(store.db(), item);
    tx.commit();
}

std::optional<QDate> leDataProgramacao(const QString& texto)
{
    // "/  /" and ":" are the masked fields' texts when nothing was typed. A typed but malformed
    // text gives an invalid QDate or QTime, not nullopt.
    if (texto.trimmed().isEmpty() || texto.trimmed() == u"/  /"_s)
        return std::nullopt;
    return QDate::fromString(texto.trimmed(), u"dd/MM/yyyy"_s);
}

std::optional<QTime> leHoraProgramacao(const QString& texto)
{
    if (texto.trimmed().isEmpty() || texto.trimmed() == u":"_s)
        return std::nullopt;
    // Padding makes "8:30" read as "08:30".
    return QTime::fromString(texto.trimmed().rightJustified(5, u'0'), u"HH:mm"_s);
}

}  // namespace pcp

namespace pcp {

// A new item has no steps yet, so its Qtd_Saldo starts equal to its Quantidade.
void criaItemProgramacao(Database& db, const ItemProgramacao& item, Decimal4 quantidade)
{
    db.prepare(u"INSERT INTO PrgTempC (Filial, Cod_CliFor, Num_PdCp, Sequencia, Quantidade, Qtd_Saldo) "
               "VALUES (?, ?, ?, ?, ?, ?)"_s)
        .bindList(chave(item) << quantidade.toDouble() << quantidade.toDouble())
        .run();
}

}  // namespace pcp

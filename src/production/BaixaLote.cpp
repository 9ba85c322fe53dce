// The write-off of service-order components from raw-material lots, one
// transaction per step.
#include "BaixaLote.h"

#include "DbError.h"
#include "DocumentoEstoque.h"
#include "ProducaoTables.h"
#include "SituacaoPedido.h"
#include "Store.h"
#include "TableDef.h"
#include "Transaction.h"
#include "Turnos.h"

#include <QThread>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Number of attempts passoBaixaLote makes at a step that the store gave up with Conflict or
// KeyViolation. The failure on the third attempt is rethrown to the caller.
constexpr int kTentativas = 3;
// trava retries tryLock every kIntervaloTravaMs until it has waited kEsperaTravaMs. With 5000 and
// 50 that is 101 tries with 100 sleeps between them, and then RecordLocked is thrown.
constexpr int kEsperaTravaMs = 5000;
constexpr int kIntervaloTravaMs = 50;

// These field definitions serve only as the format that toStorage and fromStorage convert by, so
// dates here are bound and read in the store's date form.
const FieldDef kCampoData{u"Data"_s, FieldType::Date, 0, {}, false};
const FieldDef kCampoDataHora{u"DataHora"_s, FieldType::DateTime, 0, {}, false};

QVariant data(const QDate& d) { return toStorage(kCampoData, d); }
QVariant dataHora(const QDateTime& d) { return toStorage(kCampoDataHora, d); }
// A null column reads as an invalid QDate, and a null number reads as zero. Callers therefore test
// isValid or compare with Decimal4() rather than checking for null.
QDate dataLida(const QVariant& v) { return v.isNull() ? QDate() : fromStorage(kCampoData, v).toDate(); }
Decimal4 d4(const QVariant& v) { return Decimal4::fromDouble(v.isNull() ? 0.0 : v.toDouble()); }

// The internal stock document of a service order: Tipo_Nota 3.
constexpr int kTipoNotaInterna = 3;

// The placeholders follow the order of chaveOsi's values, so every Osi statement here pairs the
// two.
const QString kChaveOsi = u"Filial = ? AND NumOrdServ = ? AND OrdComp = ?"_s;
QVariantList chaveOsi(const ComponenteOs& c) { return {c.filial, c.numOrdServ, c.ordComp}; }

struct ComponenteLido {
    qint64 produto = 0;
    Decimal4 restante;  // R
    Decimal4 baixado;
};

std::optional<ComponenteLido> leComponente(Database& db, const ComponenteOs& c)
{
    Statement st = db.prepare(u"SELECT Componente, QUANTIDADE, Baixado FROM Osi WHERE "_s + kChaveOsi);
    st.bindList(chaveOsi(c));
    // A missing Osi row gives nullopt. restanteDoComponente turns that into zero, and passo into
    // NadaABaixar.
    if (!st.next())
        return std::nullopt;
    ComponenteLido l;
    l.produto = st.intValue(0);
    l.baixado = d4(st.value(2));
    // Example: QUANTIDADE 2500 with Baixado 1.2 leaves 2500/1000 - 1.2 = 1.3. The result goes
    // below zero when Baixado exceeds the quantity, and callers treat anything not positive as
    // nothing to write off.
    l.restante = Decimal4::fromDouble(st.doubleValue(1) / 1000.0) - l.baixado;
    st.reset();
    return l;
}

struct OsLida {
    qint64 cliente = 0, pedido = 0;
    int item = 0;
};

OsLida leOs(Database& db, const ComponenteOs& c)
{
    // When the order has several items, ORDER BY Item makes this take the lowest one. An order
    // with no row leaves client, order and item at zero.
    Statement st = db.prepare(
        u"SELECT Cod_Clifor, Pedido, Item FROM Os WHERE Filial = ? AND NumOrdServ = ? ORDER BY Item"_s);
    st.bindList({c.filial, c.numOrdServ});
    OsLida os;
    if (st.next())
        os = {st.intValue(0), st.intValue(1), int(st.intValue(2))};
    st.reset();
    return os;
}

// The first lot offered with a balance worth taking (a balance that rounds
// to nothing at four decimals is passed over, or the run would never end).
struct Lote {
    qint64 chave = 0;
    QVariantList origem;  // OCodClifor, ONum_Nota, OTipo_Nota, OData_Ent, ONum_Item
    Decimal4 saldo;
    QString nome;
};

// Walks the rows in consultaLotesOferecidos order. Columns 6, 7 and 5 are Saldo, Chave and Nome1.
// The query already asks for Saldo > 0, but a balance such as 0.00001 passes that test and becomes
// zero here, so it is skipped.
std::optional<Lote> primeiroLote(Database& db, int filial, qint64 produto)
{
    Statement st = db.prepare(consultaLotesOferecidos());
    st.bindList({filial, produto});
    while (st.next()) {
        const Decimal4 saldo = d4(st.value(6));
        if (saldo > Decimal4())
            return Lote{st.intValue(7), {st.value(0), st.value(1), st.value(2), st.value(3), st.value(4)}, saldo,
                        st.textValue(5)};
    }
    return std::nullopt;
}

// The lot's balance as stored now (read again under its lock).
Decimal4 saldoDoLote(Database& db, int filial, qint64 chave)
{
    return d4(db.prepare(u"SELECT Saldo FROM Benef WHERE Filial = ? AND Chave = ?"_s)
                  .bindList({filial, chave})
                  .scalar());
}

RecordLock trava(Store& store, const QString& tabela, const QVariantList& chave)
{
    for (int esperou = 0;; esperou += kIntervaloTravaMs) {
        RecordLock l = store.locks().tryLock(tabela, chave);
        if (l.held())
            return l;
        // The test comes after a failed try, so the last try happens exactly when esperou equals
        // kEsperaTravaMs.
        if (esperou >= kEsperaTravaMs)
            throw DbError(u"Registro bloqueado por outro usuário"_s, DbErrorKind::RecordLocked);
        QThread::msleep(kIntervaloTravaMs);
    }
}

// The lot the step takes from: the first offered, locked, its balance read
// again; a lot emptied by another workstation meanwhile gives way to the next.
std::optional<Lote> loteTravado(Store& store, int filial, qint64 produto, RecordLock& travaLote)
{
    // The loop ends in one of two ways: a lot that is locked and still positive, or no lot
    // offered. A lot found empty is unlocked first. Its Saldo is then no longer above zero, so the
    // next primeiroLote passes it over.
    for (;;) {
        std::optional<Lote> lote = primeiroLote(store.db(), filial, produto);
        if (!lote)
            return std::nullopt;
        travaLote = trava(store, u"Benef"_s, {filial, lote->chave});
        // The balance from primeiroLote was read before the lock was taken. Using it could take a
        // quantity that another workstation's step has already taken, so it is read again under
        // the lock.
        lote->saldo = saldoDoLote(store.db(), filial, lote->chave);
        if (lote->saldo > Decimal4())
            return lote;
        travaLote.release();
    }
}

QString nomeDoProduto(Database& db, int filial, qint64 produto)
{
    return db.prepare(u"SELECT Nome1 FROM Estproma WHERE Filial = ? AND Cod_Reduz = ?"_s)
        .bindList({filial, produto})
        .scalar()
        .toString();
}

// The service order's document of the day, its header written when missing;
// returns the next Num_Item.
qint64 preparaDocumento(Database& db, GravadorDocumentos& gravador, const ChaveDocumento& chave, const QDate& hoje)
{
    const QString onde = u" FROM Notai WHERE Filial = ? AND Num_Nota = ? AND Tipo_Nota = ? AND Cod_Clifor = ? "
                         "AND DT_ENTRADA = ?"_s;
    // The header lives in Notas and is keyed by the service order as Num_Nota, type 3, the order's
    // client and today's date. A service order therefore gets at most one document per day, and
    // later steps of the day add items to it.
    const bool existe = db.prepare(u"SELECT count(*) FROM Notas WHERE Filial = ? AND Num_Nota = ? AND Tipo_Nota = ? "
                                   "AND Cod_Clifor = ? AND DT_ENTRADA = ?"_s)
                            .bindList(chave.valores())
                            .scalar()
                            .toLongLong() > 0;
    if (!existe) {
        DocumentoEstoque cabecalho;
        cabecalho.chave = chave;
        cabecalho.cabecalho = {5902, u"D"_s, 73, u"E"_s, data(hoje), data(hoje), u"BA PCP"_s};
        gravador.grava(cabecalho);
        // A new header has no items, so it starts at 1. Otherwise the next item is max+1, so items
        // 1..4 give 5. A header with no items gives null, which becomes 0 and then 1.
        return 1;
    }
    return db.prepare(u"SELECT max(Num_Item)"_s + onde).bindList(chave.valores()).scalar().toLongLong() + 1;
}

// Step 6: the order item's production, posted whole at the first step.
void postaProducao(Store& store, int filial, const OsLida& os, const QDateTime& agora, RecordLock& travaItem)
{
    Database& db = store.db();
    const QVariantList chaveLinha{filial, kSistemaProducao, os.cliente, os.pedido, os.item, 1};
    const QString ondeLinha =
        u"Filial = ? AND Sistema = ? AND Cod_CliFor = ? AND Num_PdCp = ? AND Sequencia = ? AND Seq_Prev = ?"_s;
    // The forecast line's whole remaining balance is posted in one go. The posting zeroes that
    // balance, so only the first step of an item posts anything and later steps return here.
    const Decimal4 saldo =
        d4(db.prepare(u"SELECT Qtd_Saldo FROM PrevProd WHERE "_s + ondeLinha).bindList(chaveLinha).scalar());
    if (saldo <= Decimal4())
        return;
    // the lock postings and forecast saves of the item take
    travaItem = trava(store, u"PrevProd"_s, {filial, kSistemaProducao, os.cliente, os.pedido, os.item});
    const QVariantList chaveItem{filial, kSistemaProducao, os.pedido, os.cliente, os.item};
    const QString ondeItem = u"Filial = ? AND SISTEMA = ? AND Num_Pdcp = ? AND Cod_Clifor = ? AND Num_Item = ?"_s;
    Statement it = db.prepare(u"SELECT DT_ENTPREV, QT_PRODUCAO, DataFimProd FROM Pdcpi WHERE "_s + ondeItem);
    it.bindList(chaveItem);
    // A missing Pdcpi row leaves the dates invalid and the production at zero, and the Pdcpi
    // update below is then skipped.
    const bool temItem = it.next();
    const QDate entPrev = temItem ? dataLida(it.value(0)) : QDate();
    const Decimal4 produzido = temItem ? d4(it.value(1)) : Decimal4();
    const QDate fimProd = temItem ? dataLida(it.value(2)) : QDate();
    it.reset();

    // The next Seq_Baixa is max+1, or 1 when the line has none yet, because null converts to 0.
    const qint64 seqBaixa =
        db.prepare(u"SELECT max(Seq_Baixa) FROM BxPrvPrd WHERE "_s + ondeLinha).bindList(chaveLinha).scalar().toLongLong()
        + 1;
    db.prepare(u"INSERT INTO BxPrvPrd (Filial, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev, Seq_Baixa, "
               "Ini_Prod, Fim_Prod, Qtd_Produz, Cod_Trilho) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"_s)
        .bindList(QVariantList(chaveLinha)
                  << seqBaixa << (entPrev.isValid() ? dataHora(QDateTime(entPrev, QTime(0, 0))) : QVariant())
                  << dataHora(agora) << saldo.toDouble())
        .run();
    db.prepare(u"UPDATE PrevProd SET Qtd_Saldo = 0, Cod_Trilho = 1 WHERE "_s + ondeLinha).bindList(chaveLinha).run();
    if (temItem) {
        // The end date never moves earlier. A DataFimProd on or after today is kept; an older or
        // missing one becomes today.
        const QDate fim = fimProd.isValid() && fimProd >= agora.date() ? fimProd : agora.date();
        db.prepare(u"UPDATE Pdcpi SET QT_PRODUCAO = ?, DataFimProd = ? WHERE "_s + ondeItem)
            .bindList(QVariantList{(produzido + saldo).toDouble(), data(fim)} + chaveItem)
            .run();
    }
    // The order's situation is worked out again only after its item's production has changed.
    atualizaSituacaoPedido(db, filial, os.pedido, os.cliente);
}

void marcaMisturado(Database& db, const ComponenteOs& c, const QDate& hoje)
{
    // Called both by the step that brings R to 0 and by concluiMistura. Either way the order's
    // DT_PRODUCA becomes that day.
    db.prepare(u"UPDATE Osi SET Misturado = 1 WHERE "_s + kChaveOsi).bindList(chaveOsi(c)).run();
    db.prepare(u"UPDATE Os SET DT_PRODUCA = ? WHERE Filial = ? AND NumOrdServ = ?"_s)
        .bindList({data(hoje), c.filial, c.numOrdServ})
        .run();
}

// The consumption row of a written-off item: the lot's origin and the item as destination.
void gravaConsumo(Database& db, int filial, const Lote& lote, const ChaveDocumento& doc, qint64 numItem)
{
    const QVariantList destino{doc.codClifor, doc.numNota, doc.tipoNota, doc.data, numItem};
    const bool existe = db.prepare(u"SELECT count(*) FROM Benef WHERE Filial = ? AND DCodClifor = ? AND DNum_Nota = ? "
                                   "AND DTipo_Nota = ? AND DData_Ent = ? AND DNum_Item = ?"_s)
                            .bindList(QVariantList{filial} + destino)
                            .scalar()
                            .toLongLong() > 0;
    // If a consumption row already names this destination item, it is left as it is, so writing
    // the same item twice keeps one row.
    if (existe)
        return;
    // The next Chave is max+1 within the branch. When two workstations pick the same key, the
    // KeyViolation rolls the step back and passoBaixaLote runs it again.
    const qint64 chave =
        db.prepare(u"SELECT max(Chave) FROM Benef WHERE Filial = ?"_s).bindList({filial}).scalar().toLongLong() + 1;
    db.prepare(u"INSERT INTO Benef (Filial, Chave, OCodClifor, ONum_Nota, OTipo_Nota, OData_Ent, ONum_Item, "
               "DCodClifor, DNum_Nota, DTipo_Nota, DData_Ent, DNum_Item) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s)
        .bindList(QVariantList{filial, chave} + lote.origem + destino)
        .run();
}

// One attempt of the step, inside its transaction; the locks outlive it.
PassoLote passo(Store& store, const ComponenteOs& c, const QDateTime& agora, RecordLock& travaLote,
                RecordLock& travaItem)
{
    Database& db = store.db();
    PassoLote r;
    const std::optional<ComponenteLido> comp = leComponente(db, c);
    // When R is not positive, nothing is written and the default result, NadaABaixar with zero
    // taken, is returned.
    if (!comp || comp->restante <= Decimal4())
        return r;
    const QDate hoje = agora.date();
    const OsLida os = leOs(db, c);
    const ChaveDocumento doc{c.filial, c.numOrdServ, kTipoNotaInterna, os.cliente, data(hoje).toString()};
    GravadorDocumentos gravador(db, {u"Nat_Oper"_s, u"COMPLNATOP"_s, u"Est_Hist"_s, u"SISTEMA"_s, u"DT_LANCAM"_s,
                                     u"DT_EMISSAO"_s, u"OBSERVACAO"_s},
                                {u"Cod_Reduz"_s, u"DESCR_PROD"_s, u"QUANTIDADE"_s, u"Parametro"_s, u"Cod_Deposi"_s,
                                 u"DT_LANCAM"_s});
    // The document and its item number are settled before any lot is sought, so a step that finds
    // no lot still writes an item.
    const qint64 numItem = preparaDocumento(db, gravador, doc, hoje);

    const std::optional<Lote> lote = loteTravado(store, c.filial, comp->produto, travaLote);
    r.semLote = !lote;
    // The quantity taken is the smaller of the lot's balance and R, or the whole of R when there
    // is no lot. With R at 1.3, a lot of 0.5 gives tomado 0.5 and restante 0.8 (Parcial). A lot of
    // 2.0 gives tomado 1.3 and restante 0 (Concluido).
    r.tomado = lote && lote->saldo < comp->restante ? lote->saldo : comp->restante;
    r.restante = comp->restante - r.tomado;

    db.prepare(u"UPDATE Osi SET Baixado = ? WHERE "_s + kChaveOsi)
        .bindList(QVariantList{(comp->baixado + r.tomado).toDouble()} + chaveOsi(c))
        .run();
    DocumentoEstoque item;
    item.chave = doc;
    item.itens.push_back({{comp->produto, nomeDoProduto(db, c.filial, comp->produto), r.tomado.toDouble(), 51, 1,
                           data(hoje)},
                          {},
                          numItem});
    gravador.acrescentaItens(item);
    // Runs in every step but posts only at the first, since the posting zeroes the line's balance.
    postaProducao(store, c.filial, os, agora, travaItem);
    if (lote) {
        // The lot's balance drops by the quantity taken. An emptied lot then leaves the offered
        // list, and the next step moves on to the following lot.
        db.prepare(u"UPDATE Benef SET Saldo = ? WHERE Filial = ? AND Chave = ?"_s)
            .bindList({(lote->saldo - r.tomado).toDouble(), c.filial, lote->chave})
            .run();
        gravaConsumo(db, c.filial, *lote, doc, numItem);
    }
    // With no lot, tomado is all of R, so restante is zero and the component is finished as well.
    const bool fim = r.semLote || r.restante <= Decimal4();
    if (fim)
        marcaMisturado(db, c, hoje);
    r.resultado = fim ? ResultadoPassoLote::Concluido : ResultadoPassoLote::Parcial;
    return r;
}

}  // namespace

Decimal4 restanteDoComponente(Database& db, const ComponenteOs& componente)
{
    const std::optional<ComponenteLido> c = leComponente(db, componente);
    // R is returned as computed. A component that is gone gives zero.
    return c ? c->restante : Decimal4();
}

QString consultaLotesOferecidos()
{
    // Read from the product's entry items to their lots: the join order is
    // written out (CROSS JOIN, an inner join to any engine), or the lots of the
    // whole branch would be walked to find the product's few.
    return u"SELECT B.OCodClifor, B.ONum_Nota, B.OTipo_Nota, B.OData_Ent, B.ONum_Item, E.Nome1, B.Saldo, B.Chave "
           "FROM Notai I CROSS JOIN Benef B CROSS JOIN Estproma E "
           "WHERE B.Filial = ? AND B.DNum_Nota IS NULL AND B.Saldo > 0 "
           "AND I.Filial = B.Filial AND I.Num_Nota = B.ONum_Nota AND I.Tipo_Nota = B.OTipo_Nota "
           "AND I.Cod_Clifor = B.OCodClifor AND I.DT_ENTRADA = B.OData_Ent AND I.Num_Item = B.ONum_Item "
           "AND I.Cod_Reduz = ? AND E.Filial = I.Filial AND E.Cod_Reduz = I.Cod_Reduz "
           "ORDER BY B.ONum_Nota, B.OData_Ent, B.OCodClifor, B.ONum_Item, B.Chave"_s;
}

QVariantList parametrosLotesOferecidos(Database& db, const ComponenteOs& componente)
{
    const std::optional<ComponenteLido> c = leComponente(db, componente);
    // A missing component binds product 0, and the offer query then matches only rows whose item
    // carries that code.
    return {componente.filial, c ? c->produto : 0};
}

PassoLote passoBaixaLote(Store& store, const ComponenteOs& componente, const QDateTime& agora)
{
    for (int tentativa = 1;; ++tentativa) {
        // The component's lock is taken before the transaction and again on every attempt. Two
        // workstations therefore never run a step on the same component at once.
        RecordLock travaComponente = trava(store, u"Osi"_s, chaveOsi(componente));
        // These are declared outside the try, so they are destroyed after tx. The commit, or the
        // rollback when an exception is thrown, happens while all three locks are still held.
        RecordLock travaLote, travaItem;  // released after the commit
        try {
            Transaction tx(store.db());
            PassoLote r = passo(store, componente, agora, travaLote, travaItem);
            store.db().flush();
            tx.commit();
            return r;
        } catch (const DbError& e) {
            // another workstation's step won the race for a new number or the server gave ours up
            const bool deNovo = e.kind() == DbErrorKind::Conflict || e.kind() == DbErrorKind::KeyViolation;
            // Any other error kind, including RecordLocked, is rethrown at once. The two retried
            // kinds are rethrown on the last attempt.
            if (!deNovo || tentativa == kTentativas)
                throw;
        }
    }
}

void concluiMistura(Store& store, const ComponenteOs& componente, const QDate& hoje)
{
    Transaction tx(store.db());
    marcaMisturado(store.db(), componente, hoje);
    tx.commit();
}

int baixaComponente(Store& store, const ComponenteOs& componente, const QDateTime& agora)
{
    int passos = 0;
    for (;;) {
        const PassoLote p = passoBaixaLote(store, componente, agora);
        // A Parcial step loops for the next lot, and Concluido returns at once. With R at 1.3 and
        // lots of 0.5 and 2.0, this runs two steps and returns 2.
        if (p.resultado == ResultadoPassoLote::NadaABaixar)
            break;
        ++passos;
        if (p.resultado == ResultadoPassoLote::Concluido)
            return passos;
    }
    // Only a write-off that found nothing to take on its first step is closed here. A run that
    // stopped with NadaABaixar after some steps is not marked again.
    if (passos == 0)
        concluiMistura(store, componente, agora.date());
    return passos;
}

}  // namespace pcp

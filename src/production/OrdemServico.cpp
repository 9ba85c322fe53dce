/*
 * Creates, edits and deletes service orders: a header row in Os for an order item and its
 * component rows in Osi, and builds the query the register lists them with. Creating reads the
 * item from Pdcpi, writes the header, turns each formula component into an Osi row and stamps the
 * item with the new number, all committed together. A component edit either inserts a row with
 * values copied from the header or updates its editable columns. Deleting an order removes its
 * components before its header.
 */
#include "OrdemServico.h"

#include "Database.h"
#include "DbError.h"
#include "Transaction.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

void criaOrdemServicoDoItem(Database& db, const ChaveItem& item, qint64 numOrdServ)
{
    // Each write below counts only together with the others: commit runs last, after the item has
    // been stamped.
    Transaction tx(db);
    // The key values follow the placeholders of `onde`, which both the read and the final update
    // use.
    const QVariantList chave{item.filial, item.sistema, item.numPdcp, item.codCliFor, item.numItem};
    const QString onde = u" FROM Pdcpi WHERE Filial = ? AND SISTEMA = ? AND Num_Pdcp = ? AND Cod_Clifor = ? "
                         "AND Num_Item = ?"_s;
    Statement it = db.prepare(u"SELECT Cod_Reduz, QUANTIDADE, Formula"_s + onde);
    it.bindList(chave);
    // A missing item raises DbError of kind RecordGone before anything is written.
    if (!it.next())
        throw DbError(u"O item %1 do pedido %2 não existe"_s.arg(item.numItem).arg(item.numPdcp),
                      DbErrorKind::RecordGone);
    const qint64 produto = it.intValue(0);
    const double quantidade = it.doubleValue(1);
    const QString formula = it.textValue(2);
    // The read of the item is ended before the writes, one of which updates this same row.
    it.reset();

    db.prepare(u"INSERT INTO Os (Filial, NumOrdServ, Pedido, Item, Cod_Clifor, Cod_Reduz) VALUES (?, ?, ?, ?, ?, ?)"_s)
        .bindList({item.filial, numOrdServ, item.numPdcp, item.numItem, item.codCliFor, produto})
        .run();
    Statement comp = db.prepare(
        u"SELECT Componente, Percentual FROM Formulai WHERE Filial = ? AND Formula = ? ORDER BY OrdComp"_s);
    comp.bindList({item.filial, formula});
    Statement grava = db.prepare(
        u"INSERT INTO Osi (Filial, NumOrdServ, OrdComp, Cod_Clifor, Pedido, Item, Cod_Reduz, Componente, "
        "QUANTIDADE, PERCNOPROD, Baixado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"_s);
    // Positions are numbered 1, 2, 3 in the formula's OrdComp order rather than copied from it. A
    // formula with no components leaves the loop at once, so the header stands alone.
    for (int ordComp = 1; comp.next(); ++ordComp) {
        const double percentual = comp.doubleValue(1);
        // QUANTIDADE is the component's share of the item's quantity, times 1000: 50 at 12.5%
        // gives 50 × 12.5 / 100 × 1000 = 6250. The percentage itself goes to PERCNOPROD.
        grava.bindList({item.filial, numOrdServ, ordComp, item.codCliFor, item.numPdcp, item.numItem, produto,
                        comp.intValue(0), quantidade * percentual / 100.0 * 1000.0, percentual})
            .run();
    }
    // mid(11) drops the 11 characters of " FROM Pdcpi" and leaves the WHERE clause, so the new
    // number binds first and the key after it.
    db.prepare(u"UPDATE Pdcpi SET NumOrdServ = ?"_s + onde.mid(11)).bindList(QVariantList{numOrdServ} + chave).run();
    tx.commit();
}

bool excluiOrdemServico(Database& db, int filial, qint64 numOrdServ, int item)
{
    Transaction tx(db);
    // The header is looked up by branch, number and item. Without it nothing is deleted and false
    // is returned.
    const bool existe = db.prepare(u"SELECT count(*) FROM Os WHERE Filial = ? AND NumOrdServ = ? AND Item = ?"_s)
                            .bindList({filial, numOrdServ, item})
                            .scalar()
                            .toLongLong() > 0;
    if (!existe)
        return false;
    // Components are matched by branch and number only, so every component under that number goes,
    // before the header row of the given item.
    db.prepare(u"DELETE FROM Osi WHERE Filial = ? AND NumOrdServ = ?"_s).bindList({filial, numOrdServ}).run();
    db.prepare(u"DELETE FROM Os WHERE Filial = ? AND NumOrdServ = ? AND Item = ?"_s)
        .bindList({filial, numOrdServ, item})
        .run();
    tx.commit();
    return true;
}

PosicaoComponente confereNovaPosicao(Database& db, int filial, qint64 numOrdServ, const QString& texto)
{
    bool ok = false;
    // Blank or non-numeric text fails toInt and is refused as an error. The bound 0..32767 is the
    // range of Osi's 16-bit OrdComp.
    const int ordComp = texto.trimmed().toInt(&ok);
    if (!ok || ordComp < 0 || ordComp > 32767)
        return {0, u"Codigo do Componente invalido"_s, true};
    const bool usada = db.prepare(u"SELECT count(*) FROM Osi WHERE Filial = ? AND NumOrdServ = ? AND OrdComp = ?"_s)
                           .bindList({filial, numOrdServ, ordComp})
                           .scalar()
                           .toLongLong() > 0;
    // A position already in use is returned with its number and a message not flagged as an error,
    // so the caller can show it as information.
    if (usada)
        return {ordComp, u"Componente ja existe"_s, false};
    return {ordComp, {}, false};
}

void gravaProgramaOs(Database& db, int filial, qint64 numOrdServ, int item, qint64 programa)
{
    // Only the given item's header receives the program. If no row matches, nothing changes and
    // nothing is reported.
    db.prepare(u"UPDATE Os SET Num_Progr = ? WHERE Filial = ? AND NumOrdServ = ? AND Item = ?"_s)
        .bindList({programa, filial, numOrdServ, item})
        .run();
}

void gravaComponenteOs(Database& db, int filial, qint64 numOrdServ, const ComponenteEditado& c, bool novo)
{
    Transaction tx(db);
    // An empty observation is stored as SQL null rather than as empty text.
    const QVariant observacao = c.observacao.isEmpty() ? QVariant() : QVariant(c.observacao);
    if (novo) {
        // A new component copies client, order, item and product from the header with the lowest
        // Item under this number.
        Statement os = db.prepare(
            u"SELECT Cod_Clifor, Pedido, Item, Cod_Reduz FROM Os WHERE Filial = ? AND NumOrdServ = ? ORDER BY Item"_s);
        os.bindList({filial, numOrdServ});
        // If the header no longer exists, RecordGone is thrown and nothing is inserted.
        if (!os.next())
            throw DbError(u"A ordem de serviço %1 não existe mais"_s.arg(numOrdServ), DbErrorKind::RecordGone);
        const QVariantList cabecalho{os.value(0), os.value(1), os.value(2), os.value(3)};
        os.reset();
        // Bindings follow the column list: branch, number and position, then the four header
        // values in the order selected, then the edited fields. Baixado starts at 0.
        db.prepare(u"INSERT INTO Osi (Filial, NumOrdServ, OrdComp, Cod_Clifor, Pedido, Item, Cod_Reduz, Componente, "
                   "QUANTIDADE, APLICACAO, OBSERV, Baixado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"_s)
            .bindList(QVariantList{filial, numOrdServ, c.ordComp} + cabecalho
                      + QVariantList{c.componente, c.quantidade, c.aplicacao, observacao})
            .run();
    } else {
        // An existing component changes only its four editable columns; its key and the values
        // copied from the header stay.
        db.prepare(u"UPDATE Osi SET Componente = ?, QUANTIDADE = ?, APLICACAO = ?, OBSERV = ? "
                   "WHERE Filial = ? AND NumOrdServ = ? AND OrdComp = ?"_s)
            .bindList({c.componente, c.quantidade, c.aplicacao, observacao, filial, numOrdServ, c.ordComp})
            .run();
    }
    tx.commit();
}

void excluiComponenteOs(Database& db, int filial, qint64 numOrdServ, int ordComp)
{
    // A single delete outside any transaction; an unknown position deletes nothing.
    db.prepare(u"DELETE FROM Osi WHERE Filial = ? AND NumOrdServ = ? AND OrdComp = ?"_s)
        .bindList({filial, numOrdServ, ordComp})
        .run();
}

QString consultaOrdensServico(bool porNumero)
{
    // The inner join leaves out any header whose product has no Estproma row for the branch. The
    // only placeholder is the branch.
    return u"SELECT A.Filial, A.NumOrdServ, A.Pedido, A.Item, A.Cod_Clifor, A.Cod_Reduz, A.Num_Progr, A.DT_PRODUCA, "
           "B.NOME1 FROM Os A, Estproma B WHERE A.Filial = ? AND B.Filial = A.Filial AND B.Cod_Reduz = A.Cod_Reduz "_s
           + (porNumero ? u"ORDER BY A.NumOrdServ, A.Item"_s : u"ORDER BY A.Pedido, A.Item, A.NumOrdServ"_s);
}

}  // namespace pcp

/*
 * Appends Benef rows through one prepared insert, with Chave numbered from one past the branch's
 * highest stored key. Both lote and consumo go through grava: a lot row leaves the destination
 * columns null, and a consumption row leaves the balance null. Each row is bound and handed to the
 * statement's queue().
 */
#include "ConstrutorLote.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

// The highest Chave is read only once, here. For example, with 7 stored, the rows get 8, 9 and so
// on. Keys stay unique only while this is the one writer of the branch.
GravadorLotes::GravadorLotes(Database& db, int filial)
    : db_(db),
      filial_(filial),
      proxima_(db.prepare(u"SELECT COALESCE(MAX(Chave), 0) + 1 FROM Benef WHERE Filial = ?"_s)
                   .bindInt(1, filial)
                   .scalar()
                   .toLongLong()),
      insere_(db.prepare(u"INSERT INTO Benef (Filial, Chave, OCodClifor, ONum_Nota, OTipo_Nota, OData_Ent, ONum_Item, "
                         "DCodClifor, DNum_Nota, DTipo_Nota, DData_Ent, DNum_Item, Cod_Reduz, Saldo) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s))
{
}

void GravadorLotes::lote(const ItemLote& entrada, qint64 codReduz, double saldo)
{
    grava(entrada, nullptr, codReduz, saldo);
}

void GravadorLotes::consumo(const ItemLote& entrada, const ItemLote& destino, qint64 codReduz)
{
    grava(entrada, &destino, codReduz, QVariant());
}

// The fourteen values follow the column order of insere_. A null d leaves all five D columns null,
// and proxima_++ spends a key on every row queued.
void GravadorLotes::grava(const ItemLote& e, const ItemLote* d, qint64 codReduz, const QVariant& saldo)
{
    const QVariant nulo;
    insere_.bindList({filial_, proxima_++, e.clifor, e.nota, e.tipo, e.data, e.item,
                      d ? QVariant(d->clifor) : nulo, d ? QVariant(d->nota) : nulo, d ? QVariant(d->tipo) : nulo,
                      d ? QVariant(d->data) : nulo, d ? QVariant(d->item) : nulo, codReduz, saldo})
        .queue();
}

}  // namespace pcp

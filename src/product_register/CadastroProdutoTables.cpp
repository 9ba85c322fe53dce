#include "CadastroProdutoTables.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

// The service module owns both tables and keeps more fields in them; these are
// the ones this program reads, so a store this program creates can hold them.
TableDef orcaOficTable()
{
    TableDef t(u"OrcaOfic"_s);
    t.field(u"Filial"_s, FieldType::SmallInt)
        .string(u"Tipo"_s, 3)
        .field(u"Codigo"_s, FieldType::Integer)
        .string(u"Situacao"_s, 1)
        .key({u"Filial"_s, u"Tipo"_s, u"Codigo"_s});
    return t;
}

TableDef orcaOfiiTable()
{
    TableDef t(u"OrcaOfii"_s);
    t.field(u"Filial"_s, FieldType::SmallInt)
        .string(u"Tipo"_s, 3)
        .field(u"NumOrca"_s, FieldType::Integer)
        .field(u"Item"_s, FieldType::SmallInt)
        .field(u"Cod_Reduz"_s, FieldType::Integer)
        .string(u"TipoItem"_s, 10)
        .field(u"Quantidade"_s, FieldType::Float, 0, u"###,###,##0.0000"_s)
        .key({u"Filial"_s, u"Tipo"_s, u"NumOrca"_s, u"Item"_s})
        // the reserved quantity of one product
        .index(u"Produto"_s, {u"Filial"_s, u"Cod_Reduz"_s});
    return t;
}

void declareCadastroProdutoTables(Catalog& catalog)
{
    catalog.add(orcaOficTable());
    catalog.add(orcaOfiiTable());
}

}  // namespace pcp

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

// The purchase-price calculator's rows: one per product, created the first
// time the page "Preços" is shown for it.
TableDef precosTable()
{
    const QString dinheiro = u"##,##0.00"_s;
    TableDef t(u"Precos"_s);
    t.field(u"Filial"_s, FieldType::Integer)
        .field(u"Cod_Reduz"_s, FieldType::Integer)
        .string(u"Descricao"_s, 45)
        .string(u"Marca"_s, 20)
        .field(u"PrecoCompra"_s, FieldType::Float, 0, dinheiro)
        .field(u"DescPer"_s, FieldType::Float, 0, dinheiro)
        .field(u"DescVlr"_s, FieldType::Float, 0, dinheiro)
        .field(u"AcrePer"_s, FieldType::Float, 0, dinheiro)
        .field(u"AcreVlr1"_s, FieldType::Float, 0, dinheiro)
        .field(u"AcreVlr2"_s, FieldType::Float, 0, dinheiro)
        .field(u"PrecoCompraLiq"_s, FieldType::Float, 0, dinheiro);
    for (int i = 1; i <= 7; ++i)
        t.field(u"Margem%1"_s.arg(i), FieldType::Float, 0, dinheiro);
    t.field(u"PrecoAtacado"_s, FieldType::Float, 0, dinheiro)
        .field(u"PrecoVarejo"_s, FieldType::Float, 0, dinheiro)
        .field(u"IndiceAtacado"_s, FieldType::Integer)
        .field(u"AcrePer2"_s, FieldType::Float, 0, dinheiro)
        .field(u"AcrePer3"_s, FieldType::Float, 0, dinheiro)
        .key({u"Filial"_s, u"Cod_Reduz"_s})
        .index(u"DescrMarca"_s, {u"Descricao"_s, u"Marca"_s}, false, true)
        .index(u"MarcaDescr"_s, {u"Marca"_s, u"Descricao"_s}, false, true);
    return t;
}

// One row: the calculator's seven margin factors.
TableDef margensTable()
{
    TableDef t(u"Margens"_s);
    for (int i = 1; i <= 7; ++i)
        t.field(u"Margem%1"_s.arg(i), FieldType::Float, 0, u"0.0000"_s);
    return t;
}

// The wholesale indexes: a wholesale price is the retail one times the factor.
TableDef indicesTable()
{
    TableDef t(u"Indices"_s);
    t.field(u"Codigo"_s, FieldType::Integer).field(u"Indice"_s, FieldType::Float, 0, u"0.0000"_s).key({u"Codigo"_s});
    return t;
}

// The invoicing module's client prices; it owns the table and keeps more
// fields in it. The register rewrites PRECO when a list of the product changes.
TableDef precoCliTable()
{
    TableDef t(u"PRECOCLI"_s);
    t.field(u"FILIAL"_s, FieldType::SmallInt)
        .field(u"COD_CLIFOR"_s, FieldType::Integer)
        .field(u"COD_REDUZ"_s, FieldType::Integer)
        .string(u"LISTA"_s, 2)
        .field(u"PRECO"_s, FieldType::Float, 0, u"###,###,##0.0000"_s)
        .key({u"FILIAL"_s, u"COD_CLIFOR"_s, u"COD_REDUZ"_s})
        .index(u"ProdutoLista"_s, {u"FILIAL"_s, u"COD_REDUZ"_s, u"LISTA"_s});
    return t;
}

void declareCadastroProdutoTables(Catalog& catalog)
{
    catalog.add(orcaOficTable());
    catalog.add(orcaOfiiTable());
    catalog.add(precosTable());
    catalog.add(margensTable());
    catalog.add(indicesTable());
    catalog.add(precoCliTable());
}

}  // namespace pcp

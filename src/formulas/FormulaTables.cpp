/*
 * Declares the table layouts for formulas, their component rows, their saved versions, currencies
 * and currency values, and adds all six to a catalog. Each builder starts a TableDef named after
 * its table, chains field, string, key and index calls on it, and returns it by value. The
 * component columns of a working formula and of a formula version come from one shared helper, so
 * the two tables differ only in their leading key columns and in the display formats passed for
 * percentages and costs. Every formula table's key begins with Filial, so each branch's formulas
 * and components are kept apart.
 */
#include "FormulaTables.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Display mask shared by the date columns of Formula (DATACAD, DataAmostra) and VALORES (DATA).
const QString kData = u"!99/99/0000;1;_"_s;
// Four-decimal number format used for quantities, prices and every figure of a version's
// components.
const QString kQuatroCasas = u"###,##0.0000"_s;

// Appends the six component columns after the key columns the caller has already added and returns
// the same table, so the caller can chain the key onto it. The two formats let the working rows
// and the version rows display percentages and costs differently.
TableDef& componentes(TableDef& t, const QString& formatoPercentual, const QString& formatoCusto)
{
    return t.field(u"OrdComp"_s, FieldType::SmallInt)
        .field(u"Componente"_s, FieldType::Integer)
        .field(u"QUANTIDADE"_s, FieldType::Float, 0, kQuatroCasas)
        .field(u"Percentual"_s, FieldType::Float, 0, formatoPercentual)
        .field(u"CustoItem"_s, FieldType::Float, 0, formatoCusto)
        .field(u"PercCusto"_s, FieldType::Float, 0, formatoPercentual);
}

}  // namespace

TableDef formulaTable()
{
    TableDef t(u"Formula"_s);
    // One row per formula code in a branch, with its client, product (Cod_Reduz), sample date and
    // cost and price figures.
    t.field(u"Filial"_s, FieldType::SmallInt)
        .string(u"Formula"_s, 10)
        .field(u"Cod_Clifor"_s, FieldType::Integer)
        .field(u"Cod_Reduz"_s, FieldType::Integer)
        .string(u"COR"_s, 30)
        .field(u"DATACAD"_s, FieldType::Date, 0, kData)
        .field(u"DtaUltProd"_s, FieldType::Date)
        .field(u"CodResp"_s, FieldType::SmallInt)
        .field(u"QtdTotal"_s, FieldType::Float)
        .field(u"Observacao"_s, FieldType::Memo)
        .string(u"PrecoEspecial"_s, 1)
        .string(u"Origem"_s, 10)
        .field(u"CodMatizador"_s, FieldType::SmallInt)
        .field(u"Amostra"_s, FieldType::Boolean)
        .field(u"DataAmostra"_s, FieldType::Date, 0, kData)
        .field(u"Senha"_s, FieldType::Boolean)
        .field(u"TotalItens"_s, FieldType::SmallInt)
        .field(u"Densidade"_s, FieldType::Float, 0, u"##0.0000"_s)
        .field(u"Preco"_s, FieldType::Float, 0, kQuatroCasas)
        .field(u"UltimoCust"_s, FieldType::Float)
        .field(u"PesoMassaCrua"_s, FieldType::Float)
        .field(u"PesoProdutoPronto"_s, FieldType::Float)
        .field(u"Rendimento"_s, FieldType::Float)
        .field(u"PesoMassaUnitario"_s, FieldType::Float)
        .field(u"PesoProdutoUnitario"_s, FieldType::Float)
        .string(u"MATIZADOR"_s, 10)
        .field(u"UltimoCusto"_s, FieldType::Float, 0, u"###,##0.00"_s)
        .field(u"PrecoSugerido"_s, FieldType::Float)
        .field(u"PercDifPreco"_s, FieldType::Float)
        .field(u"MargemContrib"_s, FieldType::Float)
        .key({u"Filial"_s, u"Formula"_s})
        .index(u"Cod_Clifor/Formula"_s, {u"Filial"_s, u"Cod_Clifor"_s, u"Formula"_s})
        .index(u"Cod_Reduz/Formula"_s, {u"Filial"_s, u"Cod_Reduz"_s, u"Formula"_s})
        // the consultation counts a period's formulas on this index alone, and pages them by code
        .index(u"Formula/DataCad"_s, {u"Filial"_s, u"Formula"_s, u"DATACAD"_s});
    return t;
}

TableDef formulaiTable()
{
    TableDef t(u"Formulai"_s);
    // The key columns go in first so that the component columns follow them in the row.
    t.field(u"Filial"_s, FieldType::SmallInt).string(u"Formula"_s, 10);
    // Working rows show percentages with three integer digits and costs with a thousands
    // separator, both to four decimals.
    componentes(t, u"##0.0000"_s, u"##,##0.0000"_s)
        .key({u"Filial"_s, u"Formula"_s, u"OrdComp"_s});
    return t;
}

TableDef formulaVersaoTable()
{
    TableDef t(u"FormulaVersao"_s);
    t.field(u"Filial"_s, FieldType::SmallInt)
        .string(u"Formula"_s, 10)
        .field(u"Versao"_s, FieldType::SmallInt)
        .field(u"Data"_s, FieldType::Date)
        .field(u"Observacao"_s, FieldType::Memo)
        .field(u"CustoTotal"_s, FieldType::Float, 0, u"#,###,##0.00"_s)
        .key({u"Filial"_s, u"Formula"_s, u"Versao"_s});
    return t;
}

TableDef formulaiVersaoTable()
{
    TableDef t(u"FormulaiVersao"_s);
    t.field(u"Filial"_s, FieldType::SmallInt)
        .string(u"Formula"_s, 10)
        .field(u"Versao"_s, FieldType::SmallInt);
    // Version rows use the four-decimal format for both percentages and costs.
    componentes(t, kQuatroCasas, kQuatroCasas)
        .key({u"Filial"_s, u"Formula"_s, u"Versao"_s, u"OrdComp"_s});
    return t;
}

TableDef moedaTable()
{
    TableDef t(u"MOEDA"_s);
    t.field(u"Cod_Moeda"_s, FieldType::SmallInt)
        .string(u"NOME_MOEDA"_s, 30)
        .string(u"SIMBOLO"_s, 5)
        .key({u"Cod_Moeda"_s})
        .index(u"NOME DA MOEDA"_s, {u"NOME_MOEDA"_s}, false, true);
    return t;
}

TableDef valoresTable()
{
    TableDef t(u"VALORES"_s);
    t.field(u"Cod_Moeda"_s, FieldType::SmallInt)
        .field(u"DATA"_s, FieldType::Date, 0, kData)
        .field(u"VALOR"_s, FieldType::Float, 0, u"###,##0.00"_s)
        .key({u"Cod_Moeda"_s, u"DATA"_s});
    return t;
}

void declareFormulaTables(Catalog& catalog)
{
    // Each table is built fresh by its function and handed to the catalog in this fixed order.
    catalog.add(formulaTable());
    catalog.add(formulaiTable());
    catalog.add(formulaVersaoTable());
    catalog.add(formulaiVersaoTable());
    catalog.add(moedaTable());
    catalog.add(valoresTable());
}

}  // namespace pcp

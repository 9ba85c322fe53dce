/*
 * Declares the table layouts of the markup, import tax and country registers and adds them to the
 * catalog. Every percentage field shares one two-decimal display mask.
 */
#include "CadastroCustoTables.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
const QString kPercentual = u"###,##0.00"_s;
}

TableDef markupTable()
{
    TableDef t(u"Markup"_s);
    t.field(u"Filial"_s, FieldType::Integer)
        .field(u"Codigo_Markup"_s, FieldType::Integer)
        .string(u"Descricao"_s, 40);
    // Per_Desconto1 to Per_Desconto5 come first, then ten named percentages, all floats with the
    // same mask.
    for (int i = 1; i <= 5; ++i)
        t.field(u"Per_Desconto%1"_s.arg(i), FieldType::Float, 0, kPercentual);
    for (const QString& campo : {u"IcmsEntrada"_s, u"Ipi"_s, u"Subst_Trib"_s, u"Dif_Icms"_s, u"Pis"_s, u"Cofins"_s,
                                 u"IcmsDebito"_s, u"Frete"_s, u"Comissoes"_s, u"MargemLucro"_s})
        t.field(campo, FieldType::Float, 0, kPercentual);
    // The dates and the calculation model follow the percentages. The key makes a markup code
    // unique within its branch only, so two branches can each have a markup 1.
    t.field(u"DtCadastro"_s, FieldType::Date)
        .field(u"DtManutencao"_s, FieldType::Date)
        .field(u"ModeloCalculo"_s, FieldType::Integer)
        .key({u"Filial"_s, u"Codigo_Markup"_s});
    return t;
}

TableDef aliqbaseImportacaoTable()
{
    // one row per product, country and operation
    TableDef t(u"ALIQBASE_Importacao"_s);
    t.field(u"Filial"_s, FieldType::Integer)
        .field(u"Cod_Reduz"_s, FieldType::Integer)
        .string(u"CodPais"_s, 4)
        .string(u"Operacao"_s, 1)
        .field(u"PercImpImportacao"_s, FieldType::Float, 0, kPercentual)
        .key({u"Filial"_s, u"Cod_Reduz"_s, u"CodPais"_s, u"Operacao"_s});
    return t;
}

TableDef paisesTable()
{
    TableDef t(u"PAISES"_s);
    // Keyed by the 4-character code, with a second index named NOME over the name column.
    t.string(u"CODIGO"_s, 4).string(u"NOME"_s, 60).key({u"CODIGO"_s}).index(u"NOME"_s, {u"NOME"_s}, false, true);
    return t;
}

void declareCadastroCustoTables(Catalog& catalog)
{
    catalog.add(markupTable());
    catalog.add(aliqbaseImportacaoTable());
    catalog.add(paisesTable());
}

}  // namespace pcp

// "Excluir" of a formula: the formula goes with its components, versions and
// version components, and nothing of another formula is touched.
#include "FormulaFixture.h"

#include "DbError.h"
#include "RecusaNoBanco.h"

#include <gtest/gtest.h>

using namespace pcp;
using namespace pcp::test;

namespace {

// Tests of deleting one formula with excluiFormula. The fixture's formula, gravaFormula and linha
// helpers first fill the tables Formula, Formulai, FormulaVersao and FormulaiVersao. After the
// delete, only the rows of another branch or another code remain. A database refusal during the
// delete throws DbError and leaves rows in all four tables.
class Exclusao : public FormulaFixture {};

TEST_F(Exclusao, CascadeRemovesEveryRowOfTheFormulaOnly)
{
    formula({{10, 1}, {11, 2}});
    // Two saves give the formula two versions, so FormulaVersao and FormulaiVersao hold more than
    // one of its rows to remove.
    gravaFormula(db(), 1, kCodigo, 3.0, QDate(2026, 5, 4));
    gravaFormula(db(), 1, kCodigo, 3.0, QDate(2026, 5, 5));
    // the same code in another branch and another code of this branch stay
    for (const auto& [filial, codigo] : {std::pair{2, kCodigo}, std::pair{1, u"ST 10"_s}}) {
        linha(u"Formula"_s, {{u"Filial"_s, filial}, {u"Formula"_s, codigo}});
        linha(u"Formulai"_s, {{u"Filial"_s, filial}, {u"Formula"_s, codigo}, {u"OrdComp"_s, 1}, {u"Componente"_s, 10}});
        linha(u"FormulaVersao"_s, {{u"Filial"_s, filial}, {u"Formula"_s, codigo}, {u"Versao"_s, 1}});
        linha(u"FormulaiVersao"_s, {{u"Filial"_s, filial}, {u"Formula"_s, codigo}, {u"Versao"_s, 1},
                                    {u"OrdComp"_s, 1}, {u"Componente"_s, 10}});
    }

    excluiFormula(db(), 1, kCodigo);

    // Each table must keep exactly the two foreign rows, (1, ST 10) and (2, kCodigo); the expected
    // text shows that kCodigo is ST 1.
    for (const QString& tabela : {u"Formula"_s, u"Formulai"_s, u"FormulaVersao"_s, u"FormulaiVersao"_s})
        EXPECT_EQ(linhasJuntas(db(), u"SELECT Filial, Formula FROM %1 ORDER BY Filial, Formula"_s.arg(tabela)),
                  u"1|ST 10 2|ST 1"_s)
            << tabela.toStdString();
}

TEST_F(Exclusao, AFailureLeavesTheFormulaWhole)
{
    formula({{10, 1}, {11, 2}});
    gravaFormula(db(), 1, kCodigo, 3.0, QDate(2026, 5, 4));
    // The trigger refuses the delete on Formula. The counts below show that the component and
    // version rows are still there too, so no table loses its rows on its own.
    recusaNoBanco(db(), u"recusa"_s, u"BEFORE DELETE ON Formula"_s, {}, u"disco cheio"_s);
    EXPECT_THROW(excluiFormula(db(), 1, kCodigo), DbError);
    for (const QString& tabela : {u"Formula"_s, u"Formulai"_s, u"FormulaVersao"_s, u"FormulaiVersao"_s})
        EXPECT_GT(campo(u"SELECT COUNT(*) FROM %1"_s.arg(tabela)).toInt(), 0) << tabela.toStdString();
}

}  // namespace

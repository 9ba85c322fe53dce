// What changed between two versions of a formula: pairing by product,
// duplicates paired in order, changes seen at the 4 stored decimals, and the
// version before the chosen one found also after a deleted one.
#include "DiferencaVersoes.h"
#include "FormulaFixture.h"

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

namespace {

// Tests diferencaComponentes on in-memory component lists, and diferencaVersao on versions saved
// in the version tables. Item reduces each DiferencaComponente to its kind, product and quantities
// before and after, so whole results compare with one EXPECT_EQ; operator== and PrintTo make any
// mismatch readable. versao turns (product, quantity, share) rows into a component list. The table
// test saves three versions and checks which earlier version each one is compared with, including
// after one is deleted.
struct Item {
    TipoDiferenca tipo;
    qint64 componente;
    double antes, depois;  // quantities
};

QList<Item> resumo(const QList<DiferencaComponente>& d)
{
    QList<Item> r;
    for (const DiferencaComponente& c : d)
        r.append({c.tipo, c.componente, c.quantidadeAntes, c.quantidadeDepois});
    return r;
}

// Exact double comparison works here because expected quantities are written with the same
// literals the inputs use.
bool operator==(const Item& a, const Item& b)
{
    return a.tipo == b.tipo && a.componente == b.componente && a.antes == b.antes && a.depois == b.depois;
}

// gtest finds this by argument-dependent lookup and uses it to print Items in failure messages.
void PrintTo(const Item& i, std::ostream* os)
{
    *os << nomeDiferenca(i.tipo).toStdString() << " " << i.componente << " " << i.antes << "->" << i.depois;
}

struct Linha {
    qint64 componente;
    double quantidade, percentual;
};

QList<ComponenteVersao> versao(const QList<Linha>& linhas)
{
    QList<ComponenteVersao> r;
    for (const Linha& l : linhas)
        r.append({l.componente, l.quantidade, l.percentual, {}});
    return r;
}

TEST(DiferencaComponentes, PairsByProductAndListsChangesThenRemovals)
{
    using T = TipoDiferenca;
    struct Caso {
        const char* nome;
        QList<Linha> antes, depois;
        QList<Item> esperado;
    };
    // Expected order is changes and additions in the order of the new list, then removals. A share
    // moving from 50 to 33.3333 with the same quantity still counts as Alterado, while 1.00001
    // against 1.00004 is equal at 4 decimals.
    const Caso casos[] = {
        {"nothing changed", {{10, 1, 50}, {11, 1, 50}}, {{10, 1, 50}, {11, 1, 50}}, {}},
        {"order of the rows alone is no change", {{10, 1, 50}, {11, 1, 50}}, {{11, 1, 50}, {10, 1, 50}}, {}},
        {"added, changed and removed",
         {{10, 1, 50}, {11, 1, 50}},
         {{11, 3, 75}, {12, 1, 25}},
         {{T::Alterado, 11, 1, 3}, {T::Incluido, 12, 0, 1}, {T::Removido, 10, 1, 0}}},
        {"a share that moved with the same quantity",
         {{10, 1, 50}, {11, 1, 50}},
         {{10, 1, 33.3333}, {11, 1, 33.3333}, {12, 1, 33.3334}},
         {{T::Alterado, 10, 1, 1}, {T::Alterado, 11, 1, 1}, {T::Incluido, 12, 0, 1}}},
        {"below the fourth decimal is no change", {{10, 1.00001, 50}}, {{10, 1.00004, 50.00002}}, {}},
        {"a product twice is paired occurrence by occurrence",
         {{10, 1, 25}, {11, 2, 50}, {10, 1, 25}},
         {{10, 1, 20}, {11, 2, 40}, {10, 2, 40}},
         {{T::Alterado, 10, 1, 1}, {T::Alterado, 11, 2, 2}, {T::Alterado, 10, 1, 2}}},
        {"a repeated product dropped once", {{10, 1, 50}, {10, 1, 50}}, {{10, 1, 100}},
         {{T::Alterado, 10, 1, 1}, {T::Removido, 10, 1, 0}}},
    };
    for (const Caso& c : casos) {
        // Names the case in any failure, since all cases run in one test.
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(resumo(diferencaComponentes(versao(c.antes), versao(c.depois))), c.esperado);
    }
}

class DiferencaVersaoTabelas : public test::FormulaFixture {};

TEST_F(DiferencaVersaoTabelas, ComparesWithTheHighestVersionBelowThatStillExists)
{
    formula({{10, 1}, {11, 1}});
    gravaFormula(db(), 1, kCodigo, 3.0, QDate(2024, 1, 1));                // version 1
    // Between versions 1 and 2, component 11 goes to quantity 3. Between versions 2 and 3,
    // component 12 is added.
    gravaComponente(db(), 1, kCodigo, 2, 11, 3, 3.0);
    gravaFormula(db(), 1, kCodigo, 3.0, QDate(2024, 1, 2));                // version 2
    gravaComponente(db(), 1, kCodigo, 0, 12, 4, 3.0);
    gravaFormula(db(), 1, kCodigo, 3.0, QDate(2024, 1, 3));                // version 3

    // Version 1 has nothing before it, so versaoAnterior is 0 and there are no items.
    EXPECT_EQ(diferencaVersao(db(), 1, kCodigo, 1).versaoAnterior, 0);
    EXPECT_TRUE(diferencaVersao(db(), 1, kCodigo, 1).itens.isEmpty());

    DiferencaVersao d = diferencaVersao(db(), 1, kCodigo, 3);
    EXPECT_EQ(d.versaoAnterior, 2);
    ASSERT_EQ(d.itens.size(), 3);  // 10 and 11 lost share to the new 12
    EXPECT_EQ(d.itens[2].tipo, TipoDiferenca::Incluido);
    EXPECT_EQ(d.itens[2].componente, 12);

    // Removing version 2 from both version tables makes 1 the highest version below 3 that still
    // exists.
    db().prepare(u"DELETE FROM FormulaiVersao WHERE Versao = 2"_s).run();
    db().prepare(u"DELETE FROM FormulaVersao WHERE Versao = 2"_s).run();
    d = diferencaVersao(db(), 1, kCodigo, 3);
    EXPECT_EQ(d.versaoAnterior, 1);
    ASSERT_EQ(d.itens.size(), 3);
    EXPECT_EQ(d.itens[1].tipo, TipoDiferenca::Alterado);
    EXPECT_EQ(d.itens[1].componente, 11);
    // Compared with version 1, component 11 shows the change from quantity 1 to 3 made after that
    // version.
    EXPECT_EQ(d.itens[1].quantidadeAntes, 1);
    EXPECT_EQ(d.itens[1].quantidadeDepois, 3);
}

}  // namespace

// custo-formulas: the rolled-up cost of every formula of the branch printed
// one line each, written into the made products only with --grava, and the
// dollar value checked before anything is opened for writing.
#include "CapturaLote.h"
#include "ConstrutorProduto.h"
#include "ConteudoPasta.h"
#include "Linhas.h"
#include "Lote.h"
#include "ScriptedTest.h"
#include "Store.h"
#include "Tabelas.h"

#include <cstdio>

namespace pcp::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Fixture for custo-formulas on a company in a temporary folder: bought products 10 and 11,
// product 20 made by ST 1 and product 21 made by ST 2, with one dollar of 2.93 registered.
class LoteCustoFormulas : public ScriptedTest {
protected:
    void SetUp() override
    {
        declaraTabelas();
        store = Store::openCompany(tmp.path());
        linha(u"Filial"_s, {{u"Filial"_s, 1}, {u"NOME"_s, u"MATRIZ"_s}, {u"FATMODNF"_s, 0}});
        // This is the only dollar row, so a run without --valor-dolar converts at 2.93: 3.0 US$
        // becomes 8.79 R$ and 3.2 US$ becomes 9.376 R$.
        linha(u"VALORES"_s, {{u"Cod_Moeda"_s, 1}, {u"DATA"_s, u"2003-12-12"_s}, {u"VALOR"_s, 2.93}});
        // ST 1 makes the base 20 from 10 and 11; ST 2 tints it into 21
        produto(10, 2.0);
        produto(11, 4.0);
        produto(20, 9.99, u"ST 1"_s);
        produto(21, 0, u"ST 2"_s);
        formula(u"ST 1"_s, 20, {{10, 50}, {11, 50}});  // 3.0000
        // ST 2 takes product 20, so its cost is 0.8 × 3.0 + 0.2 × 4.0 = 3.2 and rests on ST 1's
        // rolled-up cost, not on the 9.99 in product 20's list 6.
        formula(u"ST 2"_s, 21, {{20, 80}, {11, 20}, {12, 0}});  // 3.2000, one component without cost
        // Every product starts at 1.5, so the tests can tell a written cost from one left alone.
        store->db().exec(u"UPDATE Estproma SET CustoIntermediario = 1.5"_s);
    }
    void linha(const QString& tabela, const QVariantMap& campos) { insereLinha(store->db(), tabela, campos); }
    void produto(qint64 cod, double lista6, const QString& formula = {})
    {
        // An empty formula code is stored as a null Formula field, so only products that name a
        // formula carry one.
        NovoProduto(cod).lista6(lista6).campo(u"Formula"_s, formula.isEmpty() ? QVariant() : QVariant(formula))
            .grava(*store);
    }
    // The shares as given, one component without a product of its own.
    void formula(const QString& codigo, qint64 feito, const QList<std::pair<qint64, double>>& partes)
    {
        linha(u"Formula"_s, {{u"Filial"_s, 1}, {u"Formula"_s, codigo}, {u"Cod_Reduz"_s, feito}});
        // OrdComp numbers the components from 1 in the order they are given.
        int ord = 0;
        for (auto [componente, percentual] : partes)
            linha(u"Formulai"_s, {{u"Filial"_s, 1}, {u"Formula"_s, codigo}, {u"OrdComp"_s, ++ord},
                                  {u"Componente"_s, componente}, {u"Percentual"_s, percentual}});
    }
    int lote(const QStringList& args)
    {
        // Every call runs against this company and branch 1, so the tests pass only the options
        // that follow the command name.
        const SaidaCapturada s =
            executaCapturando(QStringList{u"--empresa"_s, tmp.path(), u"--filial"_s, u"1"_s, u"custo-formulas"_s} + args);
        andamento = s.andamento;
        resultado = s.resultado;
        return s.status;
    }
    QString custos()
    {
        // The costs come back space-joined in product-code order, so the values read as products
        // 10, 11, 20, 21 and then any products added later.
        return colunaJunta(store->db(), u"SELECT CustoIntermediario FROM Estproma ORDER BY Cod_Reduz"_s);
    }

    std::shared_ptr<Store> store;
    QString andamento, resultado;
};

TEST_F(LoteCustoFormulas, PrintsEveryFormulaAndWritesNothingWithoutGrava)
{
    EXPECT_EQ(lote({}), LoteOk);
    // ST 1 at 50/50 costs 0.5 × 2.0 + 0.5 × 4.0 = 3.0 US$, or 3.0 × 2.93 = 8.79 R$. ST 2 is at
    // level 2 because it takes the product that ST 1 makes.
    EXPECT_EQ(resultado, u"Formula\tProduto\tCusto US$\tCusto R$\tNivel\tSem custo\n"
                         "ST 1\t20\t3,0000\t8,7900\t1\t0\n"
                         "ST 2\t21\t3,2000\t9,3760\t2\t1\n"_s);
    EXPECT_TRUE(andamento.contains(u"Custo das fórmulas: 2 fórmulas, 0 em ciclo"_s)) << andamento.toStdString();
    // Without --grava the run only prints, and every product keeps the 1.5 from setup.
    EXPECT_EQ(custos(), u"1.5 1.5 1.5 1.5"_s);
}

TEST_F(LoteCustoFormulas, GravaWritesTheMadeProductsInLocalMoney)
{
    // The dollar is given with a decimal comma and is used in place of the registered 2.93.
    EXPECT_EQ(lote({u"--grava"_s, u"--valor-dolar"_s, u"5,52"_s}), LoteOk);
    EXPECT_EQ(custos(), u"1.5 1.5 16.56 17.664"_s);  // 3.0 × 5.52 and 3.2 × 5.52, no 7 %
    EXPECT_TRUE(resultado.contains(u"ST 2\t21\t3,2000\t17,6640\t2\t1\n"_s)) << resultado.toStdString();
    // Only the two made products are counted, and products 10 and 11 keep their 1.5.
    EXPECT_TRUE(andamento.contains(u"2 produtos gravados"_s)) << andamento.toStdString();
}

// A cycle is named and left out; the other formulas are priced and written.
TEST_F(LoteCustoFormulas, ReportsACycleAndWritesTheRest)
{
    produto(30, 1.0, u"ST 3"_s);
    produto(31, 1.0, u"ST 4"_s);
    formula(u"ST 3"_s, 30, {{31, 100}});
    formula(u"ST 4"_s, 31, {{30, 100}});
    // Products 30 and 31 were added after setup set the costs, so the update runs again to give
    // them 1.5 as well.
    store->db().exec(u"UPDATE Estproma SET CustoIntermediario = 1.5"_s);
    script.expect(u"Fórmulas em ciclo, sem custo calculado: ST 3, ST 4"_s);
    // One cycle fails the whole run even though the other formulas are still written.
    EXPECT_EQ(lote({u"--grava"_s}), LoteFalhou);
    // A formula in a cycle prints ciclo for both costs and 0 for its level.
    EXPECT_TRUE(resultado.contains(u"ST 3\t30\tciclo\tciclo\t0\t0\n"_s)) << resultado.toStdString();
    // ST 1 and ST 2 are written at the registered 2.93, while products 30 and 31 keep 1.5.
    EXPECT_EQ(custos(), u"1.5 1.5 8.79 9.376 1.5 1.5"_s);
}

TEST_F(LoteCustoFormulas, RefusesABadDollarValueWritingNothing)
{
    const struct {
        QStringList args;
        QString mensagem;
    } casos[] = {
        {{u"--valor-dolar"_s, u"abc"_s}, u"Valor inválido para --valor-dolar: 'abc' não é um número válido"_s},
        {{u"--valor-dolar"_s, u"-5"_s, u"--grava"_s},
         u"Valor inválido para --valor-dolar: O valor do dolar deve ser maior que zero"_s},
        {{u"--valor-dolar"_s, u"99999999999999"_s, u"--grava"_s},
         u"Valor inválido para --valor-dolar: O valor do dolar deve ser no máximo 999.999,9999"_s},
    };
    // The whole folder is compared, so a refused value must leave every file unchanged, not only
    // the cost column.
    const auto antes = conteudoPasta(tmp.path());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        script.expect(c.mensagem).icon = MsgIcon::Error;
        // A bad value is refused even without --grava, as the first case shows.
        EXPECT_EQ(lote(c.args), LoteRecusado);
        checkScript();
        EXPECT_EQ(conteudoPasta(tmp.path()), antes);
    }
    // With no dollar row and no --valor-dolar, the run has no rate to use and must refuse.
    store->db().exec(u"DELETE FROM VALORES"_s);
    // The snapshot is taken again because the DELETE itself changed the database files.
    const auto semDolar = conteudoPasta(tmp.path());
    script.expect(u"Valor do dolar não cadastrado"_s);
    EXPECT_EQ(lote({u"--grava"_s}), LoteRecusado);
    checkScript();
    EXPECT_EQ(conteudoPasta(tmp.path()), semDolar);
    EXPECT_EQ(custos(), u"1.5 1.5 1.5 1.5"_s);
}

}  // namespace
}  // namespace pcp::test

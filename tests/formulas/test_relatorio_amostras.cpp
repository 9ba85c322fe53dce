// The samples report for the group's companies: which formulas it lists, in
// which order, the cost of a sample in dollars and in reais, and the total.
#include "FormulaFixture.h"

#include "CliforTables.h"
#include "RelatorioAmostras.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace pcp;
using namespace pcp::test;

namespace {

// Fixture and tests for relatorioAmostras. SetUp adds two clients, one whose trade name starts
// with '*' and one whose name does not, and two products with a lista6 price. amostra writes a
// formula with its sample date and one component row for each quantity. imprime runs the report on
// an 80-column page into a buffer, keeps the non-empty lines and stores the returned total.
// custoDaAmostra is checked on its own against worked values.
class RelatorioAmostrasTest : public FormulaFixture {
protected:
    void SetUp() override
    {
        FormulaFixture::SetUp();
        store->ensure(cliforTable());
        // Client 1's trade name starts with '*' and client 2's does not, so only client 1's
        // formulas are expected in the report.
        for (auto [cod, fantasia] : {std::pair{1, u"*CIA NORDESTE"_s}, std::pair{2, u"HOME CENTER"_s}})
            linha(u"Clifor"_s, {{u"Filial"_s, 1}, {u"Cod_Clifor"_s, cod}, {u"FANTASIA"_s, fantasia}});
        NovoProduto(50).nome(u"ESMALTE SINTETICO AZUL FRANCA BRILHANTE EXTRA"_s).lista6(5.0).grava(*store);
        // lista6 is the price per kilo that the cost uses: 3.0 at 250 grams with a dollar of 2.00
        // gives 0.75 dollars and 1.50 reais.
        NovoProduto(40).nome(u"BRANCO NEVE"_s).lista6(3.0).grava(*store);
    }
    void amostra(const QString& codigo, qint64 produto, int cliente, const QString& dia,
                 const QList<double>& quantidades)
    {
        linha(u"Formula"_s, {{u"Filial"_s, 1}, {u"Formula"_s, codigo}, {u"Cod_Reduz"_s, produto},
                             {u"Cod_Clifor"_s, cliente}, {u"DataAmostra"_s, dia}});
        // OrdComp counts 1, 2, ... within each formula. All rows use component 10, so a sample's
        // quantity is the sum of its rows: 1500 + 500 = 2000 for ST 9.
        int ord = 0;
        for (double q : quantidades)
            linha(u"Formulai"_s, {{u"Filial"_s, 1}, {u"Formula"_s, codigo}, {u"OrdComp"_s, ++ord},
                                  {u"Componente"_s, 10}, {u"QUANTIDADE"_s, q}});
    }
    // The pages as printed, one string a line.
    QStringList imprime(double dolar)
    {
        ConfigImpressao c;
        c.larguraCaracter = 0;
        c.larguraPagina = 80;
        c.linhasPorPagina = c.linhasPagina = 66;
        c.linhaAtual = 99;
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        RelatorioTexto r(c, {u"PCP"_s, u"MATRIZ"_s, [] { return QDateTime(QDate(2026, 5, 4), QTime(9, 0)); }});
        r.setSaida(&b);
        r.LimpaPagina();
        total = relatorioAmostras(r, db(), 1, QDate(2026, 5, 1), QDate(2026, 5, 31), dolar);
        r.ImprimePagina();
        QStringList linhas = QString::fromLatin1(b.data()).split(u"\r\n"_s);
        // Blank lines are dropped, so the checks can index the title and data lines without
        // counting padding.
        linhas.removeAll(QString());
        return linhas;
    }
    double total = 0;
};

TEST_F(RelatorioAmostrasTest, OnlyTheGroupsCompaniesByProductThenFormulaWithTheirCostsAndTotal)
{
    amostra(u"ST 9"_s, 50, 1, u"2026-05-10"_s, {1500, 500});  // 2000 at 5.00 the kilo, dollar 2.00
    amostra(u"ST 3"_s, 50, 1, u"2026-05-20"_s, {1000});
    amostra(u"ST 1"_s, 40, 1, u"2026-05-02"_s, {250});
    amostra(u"ST 2"_s, 40, 2, u"2026-05-02"_s, {250});  // an outside client
    amostra(u"ST 4"_s, 40, 1, u"2026-06-01"_s, {250});  // after the period
    const QStringList linhas = imprime(2.0);
    // The titles line locates the data. The dashes follow it, then one line per formula ordered by
    // product name and then by code (BRANCO NEVE before ESMALTE, ST 3 before ST 9), then the
    // total.
    const qsizetype titulos = linhas.indexOf(
        u"DESCRICAO DO PRODUTO                     FORMULA     QUANTID.  CUSTO U$ CUSTO R$"_s);
    ASSERT_GE(titulos, 0) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(linhas[titulos + 1], QString(80, u'-'));
    // the formula code overwrites a longer name from column 42
    const QStringList esperadas{
        u"BRANCO NEVE                              ST 1         250,00       0,75     1,50"_s,
        u"ESMALTE SINTETICO AZUL FRANCA BRILHANTE EST 3       1.000,00       5,00    10,00"_s,
        u"ESMALTE SINTETICO AZUL FRANCA BRILHANTE EST 9       2.000,00      10,00    20,00"_s,
        QString(75, u' ') + u"31,50"_s};
    EXPECT_EQ(linhas.mid(titulos + 2, 4).join(u'\n').toStdString(), esperadas.join(u'\n').toStdString());
    EXPECT_DOUBLE_EQ(total, 31.5);
}

TEST_F(RelatorioAmostrasTest, NoSampleForTheGroupPrintsNothing)
{
    amostra(u"ST 2"_s, 40, 2, u"2026-05-02"_s, {250});
    // Only client 2 has a sample, so not even the titles are printed.
    EXPECT_TRUE(imprime(2.0).isEmpty());
}

TEST(CustoDaAmostra, DollarsPerKiloTimesGramsThenReaisBothToTwoDecimals)
{
    const struct {
        double lista6, quantidade, dolar, dolares, reais;
    } casos[] = {{5.0, 2000, 2.0, 10.0, 20.0}, {3.3333, 333, 5.47, 1.11, 6.07}, {0, 500, 2.0, 0, 0}};
    for (const auto& c : casos) {
        const CustoAmostra r = custoDaAmostra(c.lista6, c.quantidade, c.dolar);
        EXPECT_DOUBLE_EQ(r.dolares, c.dolares) << c.lista6;
        EXPECT_DOUBLE_EQ(r.reais, c.reais) << c.lista6;
    }
}

}  // namespace

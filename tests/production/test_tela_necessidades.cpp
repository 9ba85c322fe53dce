// "Necessidades de Matéria-Prima": the screen shows what the batch command
// writes, the selected material's lines and chart; bad filters are refused.
#include "CompanyScreens.h"
#include "GraficoProjecao.h"
#include "Lote.h"
#include "NecessidadesFixture.h"
#include "ProductionScreens.h"
#include "TfoNecessidadesMateriaPrima.h"

#include <QFile>
#include <QTableWidget>

namespace pcp::test {
namespace {

// Drives the raw-material needs screen through a scenario script and checks two things. First,
// that its materials grid matches, cell by cell, the CSV the batch "necessidades" command writes
// for the same horizon. Second, that invalid horizon or depot filters show an error, focus the
// field and keep the rows of the previous query. SetUp adds a branch and a client on top of the
// fixture's data, installs a branch data module built on the store, selects branch 1 and registers
// the production screens. TearDown undoes this in reverse order.
class NecessidadesTela : public NecessidadesFixture {
protected:
    void SetUp() override
    {
        NecessidadesFixture::SetUp();
        hoje = QDate::currentDate();  // the screen and the batch command count from today
        linha(u"Filial"_s, {{u"Filial"_s, 1}, {u"NOME"_s, u"MATRIZ"_s}, {u"FATMODNF"_s, 0}});
        linha(u"Clifor"_s, {{u"Filial"_s, 1}, {u"Cod_Clifor"_s, 7}, {u"NOME"_s, u"TINTAS DO VALE"_s}});
        dm = std::make_unique<TDMFilial>(store);
        setDMFilial(dm.get());
        sessao().FilialAtual = 1;
        registerProductionScreens(ui.screens);
        ui.useDatabase(db());
    }
    void TearDown() override
    {
        // Screens are destroyed before the data module pointer is cleared, the reverse of SetUp's
        // order.
        ui.screens.destroyAll();
        setDMFilial(nullptr);
        NecessidadesFixture::TearDown();
    }
    TfoNecessidadesMateriaPrima* tela()
    {
        // Null when the screen is not open or is not of this type; the CSV check calls it only
        // after the script has opened the screen.
        return qobject_cast<TfoNecessidadesMateriaPrima*>(ui.screens.find(u"TfoNecessidadesMateriaPrima"_s));
    }

    ScreenHarness ui;
    std::unique_ptr<TDMFilial> dm;
};

// A grid's or a CSV's number as a value: "1.234,500" and "1234,500" alike.
double numero(QString texto) { return texto.remove(u'.').replace(u',', u'.').toDouble(); }

// With horizon 10 the summary names today+9, so today counts as the first day; material 10 first
// falls short at today+3.
TEST_F(NecessidadesTela, ShowsTheFiguresTheBatchCommandWrites)
{
    cadeia();
    estoque(10, 50);
    estoque(12, 442.9765);  // rounded alike on the grid and in the file
    estoque(11, 100);
    previsao(1, u"COR"_s, 0, 100);
    previsao(2, u"COR"_s, 3, 100);
    // No color given: this is the line the script expects in grSemFormula and the batch run below
    // is told to report.
    previsao(3, {}, 1, 10);
    ASSERT_TRUE(ui.run(uR"S(
        abre TfoNecessidadesMateriaPrima
        confere-titulo "Necessidades de Matéria-Prima"
        confere edHorizonte "30"
        confere-estado btImprimir desabilitado
        preenche edHorizonte "10"
        clica Consultar
        confere lbResumo "3 matérias-primas, 1 em falta até %1; 1 linha sem fórmula"
        confere-linhas grMateriais 3
        confere-celula grMateriais 1 "Código" "10"
        confere-celula grMateriais 1 "1ª Falta" "%2"
        confere-linhas grLinhas 2
        confere-celula grLinhas 2 "Quantidade" "40,000"
        confere-linhas grSemFormula 1
        confere-celula grSemFormula 1 "Motivo" "item sem fórmula"
    )S"_s.arg(hoje.addDays(9).toString(u"dd/MM/yyyy"_s), hoje.addDays(3).toString(u"dd/MM/yyyy"_s))));

    const QString csv = tmp.filePath(u"necessidades.csv"_s);
    // The batch run reports the formula-less line as well, and the message is registered before
    // the run.
    script.expect(u"Pedido 3 item 1 previsão 1: item sem fórmula"_s);
    ASSERT_EQ(executaLote({u"--empresa"_s, tmp.path(), u"--filial"_s, u"1"_s, u"necessidades"_s, u"--horizonte"_s,
                           u"10"_s, u"--csv"_s, csv},
                          nullptr, nullptr),
              LoteOk);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The byte-order mark is stripped so the header compares as plain text; the header plus one
    // line per grid row gives 4 lines.
    QStringList linhas = QString::fromUtf8(f.readAll()).remove(QChar(0xFEFF)).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas.takeFirst(), u"Código;Nome;Unidade;Estoque hoje;Necessário;Primeira falta;Falta"_s);
    const QTableWidget* g = tela()->grMateriais;
    // Line i is compared with grid row i, so file and grid must list the materials in the same
    // order; text columns must match exactly, numeric ones only as values.
    for (int i = 0; i < linhas.size(); ++i) {
        const QStringList campos = linhas[i].split(u';');
        ASSERT_EQ(campos.size(), 7);
        for (int c : {0, 1, 2, 5})
            EXPECT_EQ(campos[c], g->item(i, c)->text()) << i << "," << c;
        for (int c : {3, 4, 6})
            EXPECT_DOUBLE_EQ(numero(campos[c]), numero(g->item(i, c)->text())) << i << "," << c;
    }
}

// Each bad entry ("abc", 400 above the 366 limit, depot 9 not registered) shows the error on
// Consultar, and grMateriais still holds the 3 rows from the first query.
TEST_F(NecessidadesTela, BadFiltersAreRefusedAndLeaveTheListAsItWas)
{
    cadeia();
    previsao(1, u"COR"_s, 0, 100);
    ASSERT_TRUE(ui.run(uR"S(
        abre TfoNecessidadesMateriaPrima
        clica Consultar
        confere-linhas grMateriais 3
        preenche edHorizonte "abc"
        mensagem "Horizonte inválido: informe de 1 a 366 dias" icone erro
        clica Consultar
        confere-estado edHorizonte focado
        preenche edHorizonte "400"
        mensagem "Horizonte inválido: informe de 1 a 366 dias" icone erro
        clica Consultar
        preenche edHorizonte "30"
        preenche edDeposito "9"
        mensagem "Depósito 9 não cadastrado" icone erro
        clica Consultar
        confere-estado edDeposito focado
        confere-linhas grMateriais 3
    )S"_s));
}

}  // namespace
}  // namespace pcp::test

// The raw-material write-off stopped by "Interromper": at every step
// boundary the run may stop, saying how far it got, and run again it leaves
// exactly what one run leaves; on the screen the request comes from the
// button.
#include "BaixaFixture.h"
#include "CliqueNaFila.h"
#include "CompanyScreens.h"
#include "ProductionScreens.h"
#include "ResultadoExecucao.h"
#include "TfoBaixaEstoqueMatPrima.h"

#include <QLabel>
#include <QPushButton>

namespace pcp::test {
namespace {

// Four sales documents of formula ST 1, written off once with the formula as
// it was; the formula then gains a component and changes its shares, so a
// run that stops half-way leaves old and new write-offs side by side.
class BaixaInterrompe : public BaixaFixture {
protected:
    void SetUp() override
    {
        BaixaFixture::SetUp();
        produto(501, u"RESINA ALQUIDICA"_s);
        produto(502, u"DIOXIDO DE TITANIO"_s);
        produto(503, u"AGUARRAS"_s);
        formula(u"ST 1"_s, {{501, 50}, {502, 50}});
        for (int nota = 1; nota <= 4; ++nota)
            venda(nota, u"2005-03-%1"_s.arg(nota, 2, 10, QChar(u'0')), {{u"ST 1"_s, 10.0 * nota}});
        contexto.passoMs = 0;  // every document a step of its own
    }
    // The write-offs of the formula as it was; then the formula as it is.
    void baixaAntiga()
    {
        db().exec(u"DELETE FROM Formulai WHERE OrdComp = 3; UPDATE Formulai SET Percentual = 50"_s);
        baixa();
        db().exec(u"UPDATE Formulai SET Percentual = 25"_s);
        linha(u"Formulai"_s, {{u"Filial"_s, 1}, {u"Formula"_s, u"ST 1"_s}, {u"OrdComp"_s, 3},
                              {u"Componente"_s, 503}, {u"Percentual"_s, 50.0}});
    }
    // The write-off documents as stored.
    QString baixas()
    {
        return linhasJuntas(db(), u"SELECT Num_Nota, Cod_Clifor, DT_ENTRADA, Est_Hist FROM Notas "
                                  "WHERE Tipo_Nota = 3 ORDER BY Num_Nota"_s)
               + u" / "_s
               + linhasJuntas(db(), u"SELECT Num_Nota, Num_Item, Cod_Reduz, DESCR_PROD, QUANTIDADE FROM Notai "
                                    "WHERE Tipo_Nota = 3 ORDER BY Num_Nota, Num_Item"_s);
    }
};

TEST_F(BaixaInterrompe, StoppedAtAnyStepAndRunAgainItLeavesWhatOneRunLeaves)
{
    baixaAntiga();
    baixa();
    const QString umaVez = baixas();

    int cortes = 0;
    for (int corte = 0;; ++corte) {
        SCOPED_TRACE(corte);
        baixaAntiga();
        Interrupcao interrupcao;
        const ResultadoBaixa r = BaixaEstoqueMateriaPrima(
            *store, contexto, parametros(), [&](int feitos, int) {
                if (feitos == corte)
                    interrupcao.pede();
            },
            interrupcao);
        if (!r.interrompidoAPedido) {
            EXPECT_EQ(r.feitas, 4) << "asked after the last step, the run is simply over";
            EXPECT_EQ(baixas(), umaVez);
            break;
        }
        ++cortes;
        EXPECT_EQ(r.feitas, corte);
        EXPECT_EQ(r.notas, 4);
        EXPECT_EQ(r.documentos, corte);
        EXPECT_FALSE(r.interrompido) << "not an error";
        EXPECT_NE(baixas(), umaVez) << "the documents after the cut keep their old write-off";
        EXPECT_FALSE(db().inTransaction());
        baixa();
        EXPECT_EQ(baixas(), umaVez);
    }
    EXPECT_EQ(cortes, 4);
}

// ---- the screen -------------------------------------------------------------

class BaixaInterrompeTela : public BaixaInterrompe {
protected:
    void SetUp() override
    {
        BaixaInterrompe::SetUp();
        dm = std::make_unique<TDMFilial>(store);
        setDMFilial(dm.get());
        registerProductionScreens(ui.screens);
        ui.useDatabase(db());
    }
    void TearDown() override
    {
        ui.screens.destroyAll();
        setDMFilial(nullptr);
        BaixaInterrompe::TearDown();
    }

    std::unique_ptr<TDMFilial> dm;
    ScreenHarness ui;
};

TEST_F(BaixaInterrompeTela, InterromperStopsTheRunAndOkFinishesIt)
{
    baixaAntiga();
    baixa();
    const QString umaVez = baixas();
    baixaAntiga();

    QString barra;
    ResultadoExecucaoScope menu([&](const QString& t) { barra = t; });
    ui.run(uR"S(
        abre TfoBaixaEstoqueMatPrima
        preenche edDataIni "01/01/2005"
        preenche edDataFim "31/12/2005"
        preenche edHistVenda "5"
        preenche edHistBaixa "55"
        preenche edFornecedor "900"
    )S"_s);
    auto* tela = qobject_cast<TfoBaixaEstoqueMatPrima*>(ui.screens.find(u"TfoBaixaEstoqueMatPrima"_s));
    ASSERT_TRUE(tela);
    CliqueAoHabilitar clique(tela->interruptButton());  // the user presses it as the run starts
    ui.run(u"clica btOK"_s);

    const QString parou = u"Interrompido após 0 de 4 notas de venda. Execute de novo para concluir."_s;
    EXPECT_EQ(tela->statusLine()->text(), parou);
    EXPECT_EQ(barra, u"Baixa Estoque Materia Prima: "_s + parou);
    EXPECT_NE(baixas(), umaVez);

    ui.run(uR"S(
        clica btOK
        confere lbResultado "4 documentos, 12 itens"
    )S"_s);
    EXPECT_EQ(baixas(), umaVez);
}

}  // namespace
}  // namespace pcp::test

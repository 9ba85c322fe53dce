// The ledger screens driven through the scenario runner: an open month is
// revalued before it is listed, a closed one is listed as it stands, eleven
// lines a page with "Proximo" carrying the balance, the period lock.
#include "AccessTables.h"
#include "CompanyScreens.h"
#include "EstoqueFixture.h"
#include "FichaEstoqueTela.h"
#include "StockScreens.h"
#include "TDMFilial.h"

#include <QLabel>

namespace pcp::test {
namespace {

class FichaTela : public EstoqueFixture {
protected:
    void SetUp() override
    {
        EstoqueFixture::SetUp();
        Catalog filiais;
        declareBranchTables(filiais);
        for (const TableDef& t : filiais.tables())
            store->ensure(t);
        linha(u"Filial"_s, {{u"Filial"_s, 1}, {u"NOME"_s, u"MATRIZ"_s}});
        linha(u"Estoqcfg"_s, {{u"Filial"_s, 1}});
        dm = std::make_unique<TDMFilial>(store);
        dm->openBranchTables();
        ASSERT_TRUE(dm->positionOn(1));
        setDMFilial(dm.get());
        registerStockScreens(ui.screens);
        ui.useDatabase(db());
        produto(100);
        // Ten units worth 50 at the end of December, then twelve entries of
        // one unit at 5 in January.
        saldo(u"200412"_s, 10, 50);
        saldo(u"200501"_s, 0, 0);  // the month's row the physical balance created
        for (int i = 1; i <= 12; ++i)
            grava(Mov{.nota = i, .data = u"2005-01-%1"_s.arg(i, 2, 10, QChar(u'0')), .qtd = 1, .custo = 5});
    }
    void TearDown() override
    {
        ui.screens.destroyAll();
        setDMFilial(nullptr);
        EstoqueFixture::TearDown();
    }
    void estoqueFechadoEm(const QString& data)
    {
        db().prepare(u"UPDATE Estoqcfg SET Data = ? WHERE Filial = 1"_s).bindList({data}).run();
    }

    std::unique_ptr<TDMFilial> dm;
    ScreenHarness ui;
};

TEST_F(FichaTela, AnOpenMonthIsRevaluedAndListedElevenLinesAPage)
{
    ui.run(uR"S(
        abre TFoFichadeEstoque
        confere-titulo "Ficha de Estoque"
        confere-estado btProximo desabilitado
        preenche edCodigo "100"
        preenche meMesAno "012005"
        clica Iniciar
        confere lbAnteriorValor "50,0000"
        confere lbAnteriorQtd "10,0000"
        confere-celula grLinhas 1 "Dia" "01"
        confere-celula grLinhas 1 "Nota" "1"
        confere-celula grLinhas 1 "Hst" "1"
        confere-celula grLinhas 1 "Saldo Fisico" "11,0000"
        confere-celula grLinhas 1 "Custo Medio" "5,0000"
        confere-celula grLinhas 11 "Dia" "11"
        confere-celula grLinhas 11 "Saldo Fisico" "21,000"
        confere lbFinalQtd ""
        confere-estado btProximo habilitado
        confere-estado btIniciar desabilitado
        confere-estado btFechar desabilitado
        clica btProximo
        confere-celula grLinhas 1 "Dia" "12"
        confere-celula grLinhas 1 "Nota" "12"
        confere-celula grLinhas 1 "Saldo Fisico" "22,0000"
        confere-celula grLinhas 2 "Nota" ""
        confere lbFinalQtd "22,0000"
        confere lbFinalValor "110,0000"
        confere-estado btProximo desabilitado
        confere-estado btIniciar habilitado
        confere-sql "select count(*) from Notai where VLR_MEDIO = 5" "12"
        confere-sql "select Fisico from Sldpr where Ano_Mes = '200501'" "22"
        clica Fechar
    )S"_s);
}

TEST_F(FichaTela, AClosedMonthIsListedFromTheStoredFigures)
{
    estoqueFechadoEm(u"2005-02-01"_s);
    ui.run(uR"S(
        abre TfoConsFichaEstoque2
        preenche edCodigo "100"
        preenche meMesAno "012005"
        mensagem "Lançamento no estoque menor que a data de processamento"
        clica Iniciar
        confere lbAnteriorQtd "10,0000"
        confere-celula grLinhas 1 "Custo Médio" "0,0000"
        confere-celula grLinhas 11 "Saldo Físico" "21,000"
        clica btProximo
        confere-celula grLinhas 1 "Saldo Físico" "22,0000"
        confere-sql "select count(*) from Notai where VLR_MEDIO <> 0" "0"
        # the print takes the whole month, not the page on screen
        clica Imprimir
        janela foLayoutRelatorio
        confere-linhas grdLayout 12
        confere-celula grdLayout 12 "Documento" "12"
        confere-celula grdLayout 12 "Saldo Físico" "22,0000"
        clica btConfirmar
        janela foTipoImpr
        preenche ComboBox1 "VISUALIZAR"
        mensagem "Confirma Emissao" botoes SimNao responde Sim
        clica BtOK
        janela foVisualizaRelatorio
        confere lbPaginas "de 1"
        fecha
        confere-sql "select Fisico from Sldpr where Ano_Mes = '200501'" "0"
    )S"_s);
}

TEST_F(FichaTela, LockedMonthsAndUnknownProductsListNothing)
{
    sessao().FatModNf = 160;
    ui.run(uR"S(
        abre TFoFichadeEstoque
        preenche edCodigo "100"
        preenche meMesAno "122007"
        mensagem "Periodo Sem Acesso"
        clica Iniciar
        confere lbAnteriorQtd ""
        preenche edCodigo "555"
        preenche meMesAno "012008"
        mensagem "Produto não cadastrado: 555" icone erro
        clica Iniciar
        confere-celula grLinhas 1 "Nota" ""
    )S"_s);
    EXPECT_EQ(sql(u"SELECT count(*) FROM Notai WHERE VLR_MEDIO <> 0"_s).toInt(), 0);
}

// Both ledgers choose their product in the grid: entering a box clears it and
// lists the products in its order; the code is found exactly, a reference or
// a name by its beginning, case and accents ignored. The register's
// posiciona still works.
TEST_F(FichaTela, TheProductIsChosenThroughTheSearchBoxes)
{
    NovoProduto(7).nome(u"ÓLEO DE LINHAÇA"_s).campo(u"REFERENCIA"_s, u"LIN-1"_s).grava(*store);
    NovoProduto(8).nome(u"BREU"_s).campo(u"REFERENCIA"_s, u"BR-9"_s).grava(*store);
    for (const QString& tela : {u"TFoFichadeEstoque"_s, u"TfoConsFichaEstoque2"_s}) {
        ui.run(u"abre "_s + tela + uR"S(
            confere-celula grProdutos 1 "Codigo" "7"
            preenche edNome "oleo de linhaca"
            confere lbProduto "LIN-1  ÓLEO DE LINHAÇA"
            confere-celula grProdutos 1 "Nome" ""
            confere-celula grProdutos 2 "Nome" "BREU"
            preenche edReferencia "br"
            confere lbProduto "BR-9  BREU"
            confere edNome "oleo de linhaca"
            confere-celula grProdutos 3 "Referencia" "LIN-1"
            preenche edCodigo "10"
            confere lbProduto ""
            # a code beyond what the field holds finds nothing, without a word
            preenche edCodigo "3000000000"
            confere lbProduto ""
            preenche edCodigo "100"
            preenche meMesAno "012005"
            clica Iniciar
            confere lbFinalQtd ""
            confere-celula grLinhas 1 2 "1"
            clica btProximo
            clica Fechar
        )S"_s);
    }
    ui.run(uR"S(
        abre TfoConsFichaEstoque2
        preenche edNome "breu"
        tecla Enter
        confere-estado grProdutos focado
    )S"_s);
    // Enter and Tab go from the month through both lists, never back into the month
    for (const QString& teclaSeguinte : {u"Enter"_s, u"Tab"_s})
        ui.run(uR"S(
            preenche meMesAno "012005"
            tecla %1
            confere-estado cbTamanho focado
            tecla %1
            confere-estado cbCor focado
            tecla %1
            confere-estado grLinhas focado
            confere meMesAno "01/2005"
        )S"_s.arg(teclaSeguinte));
    auto* ficha = qobject_cast<FichaEstoqueTela*>(ui.screens.find(u"TfoConsFichaEstoque2"_s));
    ASSERT_TRUE(ficha);
    ficha->posiciona(7, u"012005"_s);
    EXPECT_EQ(ficha->lbProduto->text(), u"LIN-1  ÓLEO DE LINHAÇA"_s);
}

}  // namespace
}  // namespace pcp::test

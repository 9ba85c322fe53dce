// The ledger screens driven through the scenario runner: an open month is
// revalued before it is listed, a closed one is listed as it stands, eleven
// lines a page with "Proximo" carrying the balance, the period lock.
#include "AccessTables.h"
#include "CliforTables.h"
#include "ConstrutorParceiro.h"
#include "CompanyScreens.h"
#include "EstoqueFixture.h"
#include "FichaEstoqueTela.h"
#include "RelatorioPadrao.h"
#include "VisualizaRelatorio.h"
#include "StockScreens.h"
#include "TDMFilial.h"

#include <QApplication>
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
        confere-linhas grdLayout 14
        confere-celula grdLayout 13 "Documento" "12"
        confere-celula grdLayout 13 "Saldo Físico" "22,0000"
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
            confere-celula grProdutos 2 "Codigo" "8"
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

// The product grid opens in name order. While the ledger waits for its next
// page, its product, month and filters cannot change; choosing another
// product afterwards clears the lines of the one listed.
TEST_F(FichaTela, TheLedgerKeepsTheProductItLists)
{
    NovoProduto(7).nome(u"OLEO"_s).grava(*store);
    NovoProduto(8).nome(u"BREU"_s).grava(*store);
    db().prepare(u"UPDATE Estproma SET NOME1 = 'ZARCAO' WHERE Cod_Reduz = 100"_s).run();
    for (const QString& tela : {u"TFoFichadeEstoque"_s, u"TfoConsFichaEstoque2"_s}) {
        ui.run(u"abre "_s + tela + uR"S(
            confere-celula grProdutos 1 "Nome" "BREU"
            confere-celula grProdutos 3 "Nome" "ZARCAO"
            confere lbProduto "  BREU"
            preenche edCodigo "100"
            preenche meMesAno "012005"
            clica Iniciar
            confere-estado btProximo habilitado
            confere-estado edCodigo desabilitado
            confere-estado edNome desabilitado
            confere-estado grProdutos desabilitado
            confere-estado meMesAno desabilitado
            clica btProximo
            confere-celula grLinhas 1 2 "12"
            confere-estado edCodigo habilitado
            preenche edCodigo "7"
            confere lbProduto "  OLEO"
            confere-celula grLinhas 1 2 ""
            confere lbFinalQtd ""
            confere-estado btImprimir desabilitado
            clica Fechar
        )S"_s);
    }
}

// The printed ledger is the one on screen: the product and the month in the
// title line, the opening and closing rows around the lines, every column
// (the balance too) in its place and none running into the next.
TEST_F(FichaTela, ThePrintedLedgerCarriesItsProductMonthAndBalances)
{
    db().prepare(u"UPDATE Estproma SET NOME1 = 'TINTA ACRILICA', REFERENCIA = 'ALV-1' WHERE Cod_Reduz = 100"_s).run();
    store->ensure(cliforTable());
    NovoParceiro(9, u"ALVORADA LTDA COMERCIO DE TINTAS"_s).grava(*store);
    ui.run(uR"S(
        abre TFoFichadeEstoque
        preenche edCodigo "100"
        preenche meMesAno "012005"
        clica Iniciar
        clica btProximo
        clica Imprimir
        janela foLayoutRelatorio
        clica btConfirmar
        janela foTipoImpr
        preenche ComboBox1 "VISUALIZAR"
        mensagem "Confirma Emissao" botoes SimNao responde Sim
        clica BtOK
        janela foVisualizaRelatorio
    )S"_s);
    auto* preview = qobject_cast<TfoVisualizaRelatorio*>(QApplication::activeWindow());
    ASSERT_TRUE(preview);
    const QStringList p = preview->paginas().pagina(0);
    preview->close();
    ASSERT_GE(p.size(), 21);
    EXPECT_TRUE(p[2].startsWith(u"Ficha de Estoque - Produto 100 ALV-1 TINTA ACRILICA - Mês 01/2005"_s)) << p[2].toStdString();
    EXPECT_EQ(p[4].indexOf(u"SALDO FISICO"_s), 86) << p[4].toStdString();
    EXPECT_EQ(p[6].mid(13).simplified(), u"ANTERIOR - VALOR 50,0000 10,0000"_s);
    // the client is cut before the history column
    EXPECT_EQ(p[7].mid(13, 30), u"9 ALVORADA LTDA COMERCIO DE T "_s) << p[7].toStdString();
    EXPECT_EQ(p[7].mid(43, 1), u"1"_s);
    EXPECT_EQ(p[7].mid(86).trimmed(), u"11,0000"_s);
    EXPECT_EQ(p[19].mid(13).simplified(), u"FINAL - VALOR 110,0000 22,0000"_s);
}

}  // namespace
}  // namespace pcp::test

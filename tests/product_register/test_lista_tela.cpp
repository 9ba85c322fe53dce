// The list page on a register window: its panels, the orders and the search
// box, the filters, the information strip, the advanced search, the
// description-change log and the screens its menu opens for the product.
#include "AccessTables.h"
#include "ConsultasProduto.h"
#include "CostingScreens.h"
#include "FichaEstoqueTela.h"
#include "L_AutSen.h"
#include "ListaFixture.h"
#include "StockScreens.h"
#include "TfoConsSaldosPorProduto.h"
#include "TfoConsultaMovProduto.h"
#include "TfoLogAlteracaoDescricao.h"
#include "uCadImpostoImportacaoPorOrigem.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using namespace pcp;

namespace {

// Drives the list page through text scripts passed to run(), then reads the open screen back from
// the registry to check the cursor and grid that the script cannot show.
class ListaTela : public test::ListaFixture {
protected:
    // Every registered screen is destroyed, and the session's external-login flag and installation
    // number are reset, so a case that changes them cannot leak into the next one; then the cached
    // permissions are cleared and the base fixture's teardown runs.
    void TearDown() override
    {
        ScreenRegistry::instance().destroyAll();
        sessao().LoginExterno = false;
        sessao().FatModNf = 0;
        LimpaCachePermissoes();
        test::ListaFixture::TearDown();
    }
    // Yields null when no screen named TfoListaTeste is registered or it is of another class;
    // produtoAtual and linhaAtual dereference it unchecked, so they may only follow a script that
    // opened the page.
    test::TelaListaTeste* tela()
    {
        return dynamic_cast<test::TelaListaTeste*>(screens.find(u"TfoListaTeste"_s));
    }
    qint64 produtoAtual() { return tela()->produtos.asInteger(u"Cod_Reduz"_s); }
    // Zero-based row of the grid's current index, while the script's cells count from 1: product
    // 20 at script row 1 is linhaAtual() 0.
    int linhaAtual() { return tela()->grid()->currentIndex().row(); }
};

TEST_F(ListaTela, OpensOnTheActiveProductsByNameWithThePanelsCollapsed)
{
    // The page opens on order "Nome" with the search box focused, listing the three active
    // products; row 1 is "ÁGUA RAZ" and row 3 shows the Nivel 3 text "SOLVENTES".
    ASSERT_TRUE(run(u"abre TfoListaTeste\n"
                    u"confere cbOrdem \"Nome\"\n"
                    u"confere lbPesquisa \"Nome\"\n"
                    u"confere-estado edPesquisa focado\n"
                    u"confere-linhas grid 3\n"
                    u"confere-celula grid 1 \"Descrição\" \"ÁGUA RAZ\"\n"  // among the A, accent set aside
                    u"confere-celula grid 1 \"Classificação\" \"010020003\"\n"
                    u"confere-celula grid 1 \"Nivel 3\" \"\"\n"
                    u"confere-celula grid 3 \"Nivel 3\" \"SOLVENTES\"\n"
                    u"confere-estado cbSituacao oculto\n"
                    u"confere-estado grInformacoes oculto\n"_s));
    // Collapsed, the filter panel is 20 high and the information strip 18; one click on the
    // filters caption opens the panel to 100 and a second click hides the situation box again.
    EXPECT_EQ(tela()->lista->painelFiltros()->height(), 20);
    EXPECT_EQ(tela()->lista->faixaInformacoes()->height(), 18);
    ASSERT_TRUE(run(u"clica \"... Filtros Adicionais\"\n"
                    u"confere-estado cbSituacao visivel\n"_s));
    EXPECT_EQ(tela()->lista->painelFiltros()->height(), 100);
    ASSERT_TRUE(run(u"clica \"... Filtros Adicionais\"\n"
                    u"confere-estado cbSituacao oculto\n"_s));
}

TEST_F(ListaTela, TypingMovesTheGridAndAnotherOrderStaysOnTheProduct)
{
    // Typing "agua" under "Nome" lands on product 20, the first row of that order.
    ASSERT_TRUE(run(u"abre TfoListaTeste\n"
                    u"preenche edPesquisa \"agua\"\n"_s));
    EXPECT_EQ(produtoAtual(), 20);
    EXPECT_EQ(linhaAtual(), 0);
    // Switching to "Codigo" empties the search box but keeps product 20, which now sits at row 1
    // between 10 and 30; typing "30" then moves to row 2.
    ASSERT_TRUE(run(u"preenche cbOrdem \"Codigo\"\n"
                    u"confere lbPesquisa \"Codigo\"\n"
                    u"confere edPesquisa \"\"\n"
                    u"confere-celula grid 1 \"Codigo\" \"10\"\n"_s));
    EXPECT_EQ(produtoAtual(), 20);
    EXPECT_EQ(linhaAtual(), 1);
    ASSERT_TRUE(run(u"preenche edPesquisa \"30\"\n"_s));
    EXPECT_EQ(produtoAtual(), 30);
    EXPECT_EQ(linhaAtual(), 2);
}

TEST_F(ListaTela, FilterOfInactiveProductsByReferenceAndSemFiltroKeepsTheSituation)
{
    // Situation "Inativos" with reference "A1" leaves only product 40; "Sem Filtro" empties the
    // reference box but leaves the situation box on "Inativos", and the grid lists five rows.
    ASSERT_TRUE(run(u"abre TfoListaTeste\n"
                    u"clica \"... Filtros Adicionais\"\n"
                    u"preenche cbSituacao \"Inativos\"\n"
                    u"preenche edReferencia \"A1\"\n"
                    u"clica Filtrar\n"
                    u"confere-linhas grid 1\n"
                    u"confere-celula grid 1 \"Codigo\" \"40\"\n"
                    u"clica \"Sem Filtro\"\n"
                    u"confere cbSituacao \"Inativos\"\n"
                    u"confere edReferencia \"\"\n"
                    u"confere-linhas grid 5\n"_s));
}

// Installations 86 and 239 filter only after access code 171.
TEST_F(ListaTela, FilterAsksForTheAccessCodeWhereTheInstallationSaysSo)
{
    // Access row 171 holds the key typed below; installation 86 makes "Filtrar" ask for it.
    exec(u"INSERT INTO Acesso (Codigo, Conteudo, Descricao) VALUES (171, 'chave', 'Filtro de produtos')"_s);
    sessao().FatModNf = 86;
    ASSERT_TRUE(run(u"abre TfoListaTeste\n"
                    u"clica \"... Filtros Adicionais\"\n"
                    u"preenche cbSituacao \"Todos\"\n"
                    u"clica Filtrar\n"
                    u"clica btCancelar\n"
                    u"confere-linhas grid 3\n"
                    u"clica Filtrar\n"
                    u"preenche EdSenha \"chave\"\n"
                    u"clica btOK\n"
                    u"confere-linhas grid 5\n"_s));
}

TEST_F(ListaTela, InformationStripShowsTheOpenOrdersOfTheClickedProduct)
{
    // An open balance of 12.5 on product 10, which is row 3 of the name order, while row 1 has no
    // order.
    linha(u"Pdcpi"_s, {{u"Filial"_s, 1}, {u"SISTEMA"_s, u"0"_s}, {u"Num_Pdcp"_s, 1}, {u"Cod_Clifor"_s, 1},
                       {u"Num_Item"_s, 1}, {u"Cod_Reduz"_s, 10}, {u"Saldo"_s, 12.5}});
    ASSERT_TRUE(run(u"abre TfoListaTeste\n"
                    u"clica \"... Informações adicionais do item (Estatístico)\"\n"
                    u"confere-estado grInformacoes visivel\n"
                    u"confere-celula grInformacoes 1 \"Saldo Ped Aberto\" \"0,0000\"\n"
                    u"seleciona grid 3\n"
                    u"confere-celula grInformacoes 1 \"Saldo Ped Aberto\" \"12,5000\"\n"_s));
    // With the strip open its height grows from 18 to 80.
    EXPECT_EQ(tela()->lista->faixaInformacoes()->height(), 80);
}

TEST_F(ListaTela, AdvancedSearchPicksAProductOrLeavesTheListWhereItWas)
{
    // The advanced search stays disabled until the box has text; closing it with "Fechar" keeps
    // the order, the typed text and product 10 where typing put it.
    ASSERT_TRUE(run(u"abre TfoListaTeste\n"
                    u"confere-estado btPesquisaAvancada desabilitado\n"
                    u"preenche edPesquisa \"verniz\"\n"
                    u"clica btPesquisaAvancada\n"
                    u"clica Fechar\n"
                    u"confere cbOrdem \"Nome\"\n"
                    u"confere edPesquisa \"verniz\"\n"_s));
    EXPECT_EQ(produtoAtual(), 10);
    // Picking row 1 of the advanced search with Enter switches the list to "Codigo" and writes the
    // chosen code 30 into the search box.
    ASSERT_TRUE(run(u"preenche edPesquisa \"ESMALTE\"\n"
                    u"clica btPesquisaAvancada\n"
                    u"seleciona grPesquisa 1\n"
                    u"tecla Enter\n"
                    u"confere cbOrdem \"Codigo\"\n"
                    u"confere edPesquisa \"30\"\n"_s));
    EXPECT_EQ(produtoAtual(), 30);
}

TEST_F(ListaTela, DescriptionLogListsTheFormerNamesOfTheProduct)
{
    // Log rows for products 30 and 20; the menu acts on the current product 20, so only its row
    // appears, with the date shown as day/month/year.
    linha(u"Sped_AlteraProduto"_s, {{u"Filial"_s, 1}, {u"Cod_Reduz"_s, 30}, {u"DataAlteracao"_s, u"2026-03-02"_s},
                                    {u"Descricao"_s, u"ESMALTE AZ"_s}});
    linha(u"Sped_AlteraProduto"_s, {{u"Filial"_s, 1}, {u"Cod_Reduz"_s, 20}, {u"DataAlteracao"_s, u"2026-03-01"_s},
                                    {u"Descricao"_s, u"AGUA"_s}});
    ASSERT_TRUE(run(u"abre TfoListaTeste\n"
                    u"menu-contexto grid \"Consulta Log de Alteração de Descrição do Produto\"\n"
                    u"confere-titulo \"Produto : 20 - ÁGUA RAZ\"\n"
                    u"confere lbTitulo \"Log de Alteração da Descrição do Produto :\"\n"
                    u"confere-linhas grLog 1\n"
                    u"confere-celula grLog 1 \"Data Altera\" \"01/03/2026\"\n"
                    u"confere-celula grLog 1 \"Descrição Anterior\" \"AGUA\"\n"
                    u"fecha\n"_s));
}

TEST_F(ListaTela, RestoringTheColumnsClosesTheScreen)
{
    // The expected message is queued before the menu action that raises it.
    ASSERT_TRUE(run(u"abre TfoListaTeste\n"
                    u"mensagem \"Para concluir esta alteração, a tela será fechada!!!\"\n"
                    u"menu-contexto grid \">> Colunas do Grid - Restaurar Padrão\"\n"_s));
    // After the restore the screen may already be gone, so null from tela() is checked before
    // isVisible().
    EXPECT_FALSE(tela() && tela()->isVisible());
}

// The screens the menu opens, on the product and this month.
TEST_F(ListaTela, QueriesOpenOnTheProduct)
{
    // The stock screens must be registered before the helpers can open them by name.
    registerStockScreens(ScreenRegistry::instance());
    struct Caso {
        int fatModNf;
        QString ficha;
    };
    // Installation 0 opens "TFoFichadeEstoque" and 51 opens "TfoConsFichaEstoque2", both as
    // FichaEstoqueTela with the code filled in; each is closed before the next case.
    for (const Caso& c : {Caso{0, u"TFoFichadeEstoque"_s}, Caso{51, u"TfoConsFichaEstoque2"_s}}) {
        sessao().FatModNf = c.fatModNf;
        abreFichaEstoqueProduto(30, nullptr);
        auto* ficha = qobject_cast<FichaEstoqueTela*>(ScreenRegistry::instance().find(c.ficha));
        ASSERT_TRUE(ficha) << c.ficha.toStdString();
        EXPECT_TRUE(ficha->isVisible());
        EXPECT_EQ(ficha->edCodigo->text(), u"30"_s);
        ficha->close();
    }
    abreSaldosProduto(30, nullptr);
    auto* saldos = qobject_cast<TfoConsSaldosPorProduto*>(ScreenRegistry::instance().find(u"TfoConsSaldosPorProduto"_s));
    ASSERT_TRUE(saldos);
    EXPECT_EQ(saldos->edCodigo->text(), u"30"_s);
    // The month box holds the current month as MM/yyyy.
    EXPECT_EQ(saldos->edMesAno->text(), QDate::currentDate().toString(u"MM/yyyy"_s));

    abreMovimentacaoProduto(30, nullptr);
    auto* mov = qobject_cast<TfoConsultaMovProduto*>(ScreenRegistry::instance().find(u"TfoConsultaMovProduto"_s));
    ASSERT_TRUE(mov);
    EXPECT_EQ(mov->edProdutos->text(), u"30"_s);
    EXPECT_EQ(mov->edClientes->text(), QString());
    // The movement query opens modal, with the product box filled and the customer box empty.
    EXPECT_TRUE(mov->isModal());
    mov->close();

    // the import-tax register asks nothing and shows the product's rows only
    registerCostingScreens(ScreenRegistry::instance());
    // Costing screens are registered only now, so the import-tax register is looked up after its
    // own registration.
    abreImpostoImportacao(30, nullptr);
    auto* imposto = qobject_cast<TFoCadImpostoImportacaoPorOrigem*>(
        ScreenRegistry::instance().find(u"TFoCadImpostoImportacaoPorOrigem"_s));
    ASSERT_TRUE(imposto);
    EXPECT_EQ(imposto->produto(), 30);
    EXPECT_EQ(imposto->edNome1->text(), u"ESMALTE AZUL"_s);
    EXPECT_TRUE(imposto->edProduto->isReadOnly());
    EXPECT_TRUE(imposto->isModal());
    imposto->close();
}

// After an external login without the group permission, each query explains
// the refusal and opens nothing.
TEST_F(ListaTela, RefusedPermissionOpensNothing)
{
    registerStockScreens(ScreenRegistry::instance());
    // A login store in the temporary folder; with LoginExterno set, permissions are read from it
    // for user ANA at level USU.
    const QString base = tmp.path() + u"/login/"_s;
    QDir().mkpath(base);
    auto login = Store::open(loginStorePath(base), loginTables());
    sessao().LoginExterno = true;
    sessao().BaseLogin = base;
    sessao().UsuarioAtual = u"ANA"_s;
    sessao().NivelUsuario = u"USU"_s;
    const QString crlf = u"\r\n"_s;
    struct Caso {
        QString permissao;
        std::function<void()> abre;
        QString tela;
    };
    const Caso casos[] = {
        {u"AcessoConsultaFichaEstoque"_s, [] { abreFichaEstoqueProduto(30, nullptr); }, u"TFoFichadeEstoque"_s},
        {u"AcessoConsMovProduto"_s, [] { abreMovimentacaoProduto(30, nullptr); }, u"TfoConsultaMovProduto"_s},
        {u"AcessoConsultaSaldoProduto"_s, [] { abreSaldosProduto(30, nullptr); }, u"TfoConsSaldosPorProduto"_s},
        {u"AcessoConsultaLogAlteraProduto"_s,
         [this] { abreLogAlteracaoDescricao(store, 1, 30, u"ESMALTE AZUL"_s, nullptr); }, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.permissao.toStdString());
        // The refusal text is built with CRLF breaks and an empty permission name; only the
        // internal name changes per case.
        script.expect(u"O usuário ANA não possui permissão de acesso para esta função! "_s + crlf + crlf +
                      u"Nome Permissão : "_s + crlf + u"Nome Interno   : "_s + c.permissao + crlf + crlf +
                      u"Entre em contato com o administrador de sistema para que atribua esta permissão ao seu "
                      u"grupo de usuários!"_s);
        c.abre();
        // checkScript fails the case unless the queued refusal was shown.
        checkScript();
        // The log case names no screen, so for it only the refusal message is checked.
        if (!c.tela.isEmpty()) {
            EXPECT_EQ(ScreenRegistry::instance().find(c.tela), nullptr);
        }
    }
}

}  // namespace

// The production menu: entries reach their screens, guarded ones ask first.
#include "Aplicacao.h"
#include "ConstrutorProduto.h"
#include "Instalacao.h"
#include "ScenarioRunner.h"
#include "ResultadoExecucao.h"
#include "Sessao.h"

#include <QMenuBar>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pcp;
using namespace pcp::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Each test starts with a cleared session and one company, A. The company has access code 101 set
// to "baixa". The application has been started and taken through the branch menu to MenuPcp.
class Menu : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears the session so that company, branch or user left by an earlier test does not
        // carry over.
        sessao() = {};
        Aplicacao::setTimerInterval(20);
        paths = criaInstalacao(tmp.path(), {{1, u"A"_s, 1}});
        auto store = Store::openCompany(paths.companyFolder(diretorioDe(1)));
        // Access code 101 holds the password "baixa", which the raw material write-off test types
        // in.
        store->db().exec(u"INSERT INTO Acesso (Codigo, Conteudo, Inf_Usuario) VALUES (101, 'baixa', 'N')"_s);
        app = std::make_unique<Aplicacao>(paths, QStringList{});
        app->start();
        // The branch menu is accepted with its OK button, and the script then requires MenuPcp, so
        // every test begins at the production menu.
        run(u"aguarda 100 ms\njanela MenuFilial\nclica BotaoOK\njanela MenuPcp\n"_s);
    }
    void run(const QString& script)
    {
        ScenarioRunner runner;
        // Each confere-sql query opens the company store again, so it reads what the screens have
        // written by then.
        runner.setSqlScalar([this](const QString& sql) {
            return Store::openCompany(paths.companyFolder(diretorioDe(1)))->db().prepare(sql).scalar();
        });
        // A failing script is reported with the runner's error, and the test goes on to its next
        // step.
        EXPECT_TRUE(runner.run(script)) << runner.error().toStdString();
    }
    QTemporaryDir tmp;
    Paths paths;
    std::unique_ptr<Aplicacao> app;
};

TEST_F(Menu, HasTheFiveMenusInOrderAtTheTopLeftCorner)
{
    QStringList menus;
    for (QAction* a : app->menu()->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{u"Cadastros"_s, u"Movimento"_s, u"Consulta"_s, u"Relatorios"_s, u"Utilitarios"_s}));
    EXPECT_EQ(app->menu()->pos(), QPoint(0, 0));
    // The menu bar must list exactly these five menus in this order, and the window sits at the
    // origin, 800 wide.
    EXPECT_EQ(app->menu()->width(), 800);
}

// Only a company on a server shows where its tables are.
TEST_F(Menu, ALocalCompanyShowsNoServer)
{
    const auto* servidor = app->menu()->findChild<QLabel*>(u"lbServidor"_s);
    // The label must exist even for a local company; it is left empty and hidden.
    ASSERT_NE(servidor, nullptr);
    EXPECT_TRUE(servidor->text().isEmpty());
    EXPECT_TRUE(servidor->isHidden());
}

TEST_F(Menu, EntriesOpenTheirScreenOrSayItIsNotThereYet)
{
    // A mensagem step is given before the action that raises the message. The same pattern appears
    // below, where the expected answer is given ahead of the menu choice.
    run(u"mensagem \"\\\"Ficha Desenvolvimento\\\" ainda não está disponível nesta "
        "versão do programa.\"\n"
        "menu \"Cadastros/Ficha Desenvolvimento\"\n"
        "menu \"Movimento/Gera Talões\"\n"
        "menu \"Cadastros/Parametrização\"\n"
        "confere-titulo \"Parametrização do PCP\"\n"
        "preenche edUltimaFormula \"77\"\n"
        "clica btOK\n"
        "janela MenuPcp\n"
        "confere-sql \"select UltimaFormula from Pcpcfg where Filial = 1\" \"77\"\n"_s);
}

TEST_F(Menu, RawMaterialWriteOffAsksForAccessCode101)
{
    // The wrong password "outra" raises "Senha invalida" and returns to MenuPcp. The second try
    // with "baixa", matching access code 101, opens the write-off screen.
    run(u"menu \"Utilitarios/Baixa Estoque Materia Prima\"\n"
        "preenche EdSenha \"outra\"\n"
        "mensagem \"Senha invalida\"\n"
        "clica btOK\n"
        "janela MenuPcp\n"
        "menu \"Utilitarios/Baixa Estoque Materia Prima\"\n"
        "preenche EdSenha \"baixa\"\n"
        "clica btOK\n"
        "janela foBaixaEstoqueMatPrima\n"
        "confere-titulo \"Baixa Estoque Materia Prima\"\n"_s);
}

TEST_F(Menu, TheAverageCostUpdateIsUnderUtilitarios)
{
    // The screen opens with the end of its range already filled with 24 nines.
    run(u"menu \"Utilitarios/Atualiza Custo Medio\"\n"
        "janela foAtuCustoMedio\n"
        "confere-titulo \"Atualização do Custo Medio\"\n"
        "confere meClassFim \"999999999999999999999999\"\n"_s);
}

// The product register's queries of one product are under "Consulta" too,
// opening with no product: the user types it in them.
TEST_F(Menu, TheProductQueriesAreUnderConsulta)
{
    // Product 100 is recorded so that typing its code in Ficha de Estoque shows its name, preceded
    // by two spaces.
    NovoProduto(100).nome(u"BREU"_s).grava(*Store::openCompany(paths.companyFolder(diretorioDe(1))));
    run(u"menu \"Consulta/Ficha de Estoque\"\n"
        "janela FoFichadeEstoque\n"
        "confere-titulo \"Ficha de Estoque\"\n"
        "preenche edCodigo \"100\"\n"
        "confere lbProduto \"  BREU\"\n"
        "fecha\n"
        "janela MenuPcp\n"
        "menu \"Consulta/Saldos por Produto\"\n"
        "janela foConsSaldosPorProduto\n"
        "confere edCodigo \"\"\n"
        "fecha\n"
        "janela MenuPcp\n"
        "menu \"Consulta/Movimentação de Produto\"\n"
        "janela foConsultaMovProduto\n"
        "confere edProdutos \"\"\n"
        "preenche edProdutos \"100\"\n"
        "fecha\n"_s);
}

}  // namespace

namespace {

TEST_F(Menu, GravaCustoNaLista6FillsOnlyTheBlankPriceLists)
{
    auto store = Store::openCompany(paths.companyFolder(diretorioDe(1)));
    // Product 1 has a blank list 6, product 2 has zero, product 3 is in branch 2 and product 4 has
    // 9. Only the blank ones take their last cost, in both branches. Zero counts as filled and
    // stays 0.
    for (const auto& [filial, codigo, nome, ultimoCusto, lista6] :
         {std::tuple{1, 1, u"VAZIO"_s, 2.5, QVariant()}, {1, 2, u"ZERO"_s, 3.5, QVariant(0.0)},
          {2, 3, u"OUTRA FILIAL"_s, 4.5, QVariant()}, {1, 4, u"CHEIO"_s, 5.5, QVariant(9.0)}})
        NovoProduto(codigo, filial).nome(nome).campo(u"ULTIMOCUST"_s, ultimoCusto).lista6(lista6).grava(*store);
    // the price list 6 of products 1 to 4 (blank reads as "")
    const auto lista6 = [](const QStringList& valores) {
        // Builds one confere-sql step per value, where value i is checked against Cod_Reduz i + 1.
        QString passos;
        for (int i = 0; i < valores.size(); ++i)
            passos += u"confere-sql \"select LISTA6 from Estproma where Cod_Reduz = %1\" \"%2\"\n"_s.arg(i + 1).arg(
                valores[i]);
        return passos;
    };
    // Answering Nao first must leave all four lists as they were. Only the Sim run writes 2.5 and
    // 4.5.
    run(u"mensagem \"Confirma atualização ?\" responde Nao\n"
        "menu \"Utilitarios/Grava Custo na Lista 6\"\n"_s +
        lista6({u""_s, u"0"_s, u""_s, u"9"_s}) +
        u"mensagem \"Confirma atualização ?\" responde Sim\n"
        "mensagem \"Processo de atualização finalizado\"\n"
        "menu \"Utilitarios/Grava Custo na Lista 6\"\n"_s +
        lista6({u"2.5"_s, u"0"_s, u"4.5"_s, u"9"_s}));
}

// The status bar names company, branch and user, and keeps the last long run's
// result until the next run; a menu built again after "Sair" takes the results.
TEST_F(Menu, TheStatusBarShowsWhereWeAreAndTheLastRunsResult)
{
    run(u"confere lbEmpresa \"Empresa: A\"\n"
        "confere lbFilial \"Filial: 1 - MATRIZ\"\n"
        "confere lbResultado \"\"\n"_s);
    // The result is set from outside any script, as a long run would do, and the status bar must
    // show it.
    mostraResultadoExecucao(u"12 documentos"_s);
    // After leaving through Sair and choosing the branch again, the rebuilt menu starts with an
    // empty result.
    run(u"confere lbResultado \"12 documentos\"\n"
        "menu \"Cadastros/Sair\"\n"
        "janela MenuFilial\nclica BotaoOK\n"
        "aguarda 10 ms\n"
        "janela MenuPcp\n"
        "confere lbResultado \"\"\n"_s);
    mostraResultadoExecucao(u"nada a processar"_s);
    run(u"confere lbResultado \"nada a processar\"\n"_s);
    // The window must be taller than its menu bar, leaving room for the status bar below it.
    EXPECT_GT(app->menu()->height(), app->menu()->menuBar()->height());
}

}  // namespace

// Start-up: company and branch choice driven through the real screens.
#include "Aplicacao.h"
#include "Instalacao.h"
#include "Parametros.h"
#include "Messages.h"
#include "ScenarioRunner.h"
#include "Sessao.h"
#include "TDMFilial.h"
#include "uMenuEmpresa.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pcp;
using namespace pcp::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Drives the program's start-up screens end to end. Each test builds an installation in a
// temporary folder, starts Aplicacao, and plays a scripted scenario through ScenarioRunner: waits,
// windows, fills, clicks, keys and scripted answers to messages. It then checks the global session
// returned by sessao() and the state of the screens. SetUp clears the session and sets the timer
// interval before any application exists, and TearDown destroys the application. Tests that need
// command-line arguments or a direct entry build Aplicacao themselves instead of calling start.
// Looping tests reset the application, and where needed the session and the folder, at the start
// of each pass.
class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The session is global state shared with the application, so it is emptied before each
        // test; otherwise a value left by an earlier test could satisfy a later expectation.
        sessao() = {};
        // The group question comes from the application's timer; at 20 ms it ticks several times
        // within a script's 100 ms wait.
        Aplicacao::setTimerInterval(20);
    }
    // The application is destroyed here, while the installation inside tmp still exists.
    void TearDown() override { app.reset(); }

    void start(const QList<EmpresaTeste>& empresas, const QStringList& args = {})
    {
        // criaInstalacao lays out the given companies under the temporary folder; the Paths it
        // returns are kept so tests can compare session folders with paths.companyFolder.
        paths = criaInstalacao(tmp.path(), empresas);
        app = std::make_unique<Aplicacao>(paths, args);
        // start runs last, once paths is stored, so the scenario that follows sees the first
        // screen start opens.
        app->start();
    }
    // Runs the script and fails the test with the runner's message.
    void roteiro(const QString& script)
    {
        ScenarioRunner runner;
        // EXPECT rather than ASSERT, so when a script stops early the checks after it still run
        // and show how far start-up got.
        EXPECT_TRUE(runner.run(script)) << runner.error().toStdString();
    }

    // Root of the installation; looping tests remove and recreate it so each pass starts on an
    // empty folder.
    QTemporaryDir tmp;
    Paths paths;
    // Owned here so each test, or each loop pass, can reset it and build a new application.
    std::unique_ptr<Aplicacao> app;
};

TEST_F(Startup, OneCompanyGoesStraightToTheBranchAndSairEndsTheProgram)
{
    // One company with branches MATRIZ and FILIAL 2; the branch combo starts on the first row,
    // MATRIZ.
    start({{1, u"UNICA"_s, 1, {}, {u"MATRIZ"_s, u"FILIAL 2"_s}}});
    // Each mensagem line is scripted before the step that raises it. Leaving the main menu with
    // Cadastros/Sair returns to the branch screen with its combo disabled, and answering Sim
    // before BotaoSair ends the program.
    roteiro(u"aguarda 100 ms\n"
            "janela MenuFilial\n"
            "confere ComboBox1 \"MATRIZ\"\n"
            "preenche ComboBox1 \"FILIAL 2\"\n"
            "clica BotaoOK\n"
            "janela MenuPcp\n"
            "confere-titulo \"Planejamento e Controle da Produção\"\n"
            "menu \"Cadastros/Sair\"\n"
            "janela MenuFilial\n"
            "confere-estado ComboBox1 desabilitado\n"
            "mensagem \"Deseja encerrar do programa?\" botoes SimNao responde Sim\n"
            "clica BotaoSair\n"
            "aguarda 100 ms\n"_s);
    // With a single company, start-up goes straight to the branch screen, so the company list is
    // never shown.
    EXPECT_FALSE(app->companyScreen()->isVisible()) << "the single company never shows the list";
    EXPECT_TRUE(app->finished());
    // FILIAL 2 is the second row, so the current branch is 2.
    EXPECT_EQ(sessao().FilialAtual, 2);
    EXPECT_EQ(sessao().FatModNf, 12);
    EXPECT_EQ(sessao().ModuloAtual, u"PCP"_s);
    EXPECT_EQ(sessao().QtdEmpresas, 1);
    // The company folder in the session is the one the installation made for company 1.
    EXPECT_EQ(sessao().DiretorioEmpresa, paths.companyFolder(diretorioDe(1)));
}

TEST_F(Startup, TwoGroupsAskTheGroupAndRefuseAnUnknownOne)
{
    for (const QString& answer : {u"A"_s, u""_s, u"7"_s}) {
        SCOPED_TRACE(answer.toStdString());
        // Each pass discards the previous application and installation and recreates the empty
        // folder before starting again.
        app.reset();
        tmp.remove();
        ASSERT_TRUE(QDir().mkpath(tmp.path()));
        // Companies 1 and 2 sit in groups 1 and 2, so the answer 7 names no group at all.
        start({{1, u"TINTAS"_s, 1}, {2, u"VERNIZES"_s, 2}});
        // "A" and "" sort outside "0".."9" and become group -1: none is found either way
        roteiro(u"entrada \"Grupo\" responde \"%1\"\n"
                u"mensagem \"Grupo não cadastrado\"\n"
                u"mensagem \"Acesso negado\"\naguarda 100 ms\n"_s.arg(answer));
        // After "Acesso negado" the program ends instead of offering any company list.
        EXPECT_TRUE(app->finished());
    }
}

TEST_F(Startup, AValidGroupOffersOnlyItsCompanies)
{
    // Group 1 holds companies 1 and 3; company 2 belongs to group 2 and must not appear.
    start({{1, u"TINTAS"_s, 1}, {2, u"VERNIZES"_s, 2}, {3, u"TINTAS SUL"_s, 1}});
    // The grid has two rows for group 1, and its second row is company 3, TINTAS SUL.
    roteiro(u"entrada \"Grupo\" responde \"1\"\n"
            "aguarda 100 ms\n"
            "janela foMenuEmpresa\n"
            "confere-linhas DBGrid1 2\n"
            "confere-celula DBGrid1 2 Nome \"TINTAS SUL\"\n"
            "seleciona DBGrid1 2\n"
            "clica Button1\n"
            "janela MenuFilial\n"
            "clica BotaoOK\n"_s);
    // The count and the list hold only the group's two companies; company 3 shows its loja as the
    // two-digit "03".
    EXPECT_EQ(sessao().QtdEmpresas, 2);
    ASSERT_EQ(sessao().ListaEmpresas.size(), 2);
    EXPECT_EQ(sessao().ListaEmpresas[1].nome, u"TINTAS SUL"_s);
    EXPECT_EQ(sessao().ListaEmpresas[1].loja, u"03"_s);
    EXPECT_EQ(sessao().NomeEmpresa, u"TINTAS SUL"_s);
    // The central folder stays that of company 1 even though company 3 was chosen.
    EXPECT_EQ(sessao().DiretorioCentral, diretorioDe(1));
}

TEST_F(Startup, SixtyCompaniesKeepTheFirstFiftyInTheList)
{
    QList<EmpresaTeste> empresas;
    for (int i = 1; i <= 60; ++i)
        empresas << EmpresaTeste{i, u"EMPRESA %1"_s.arg(i, 2, 10, QChar(u'0')), 5};
    start(empresas);
    roteiro(u"aguarda 100 ms\njanela foMenuEmpresa\nseleciona DBGrid1 55\nclica OK\n"
            "janela MenuFilial\nclica BotaoOK\n"_s);
    // Row 55 can still be selected, and QtdEmpresas counts all 60, while the session's list keeps
    // only the first 50.
    EXPECT_EQ(sessao().QtdEmpresas, 60);
    ASSERT_EQ(sessao().ListaEmpresas.size(), 50);
    EXPECT_EQ(sessao().ListaEmpresas.last().nome, u"EMPRESA 50"_s);
    EXPECT_EQ(sessao().NomeEmpresa, u"EMPRESA 55"_s);
}

TEST_F(Startup, ACompanyPasswordInAnotherCaseIsRefused)
{
    // Only company 1 has a password; the second company is there so that the company list is
    // shown.
    start({{1, u"A"_s, 1, u"Sul2024"_s}, {2, u"B"_s, 1}});
    roteiro(u"aguarda 100 ms\n"
            "janela foMenuEmpresa\n"
            "clica OK\n"
            "confere-titulo \"Verificação de Senha\"\n"
            "preenche MaskEdit1 \"sul2024\"\n"
            "mensagem \"Senha invalida\"\n"
            "clica OK\n"
            "aguarda 50 ms\n"_s);
    // "sul2024" differs from "Sul2024" only in case and is refused; the program ends with no
    // company folder set.
    EXPECT_TRUE(app->finished());
    EXPECT_TRUE(sessao().DiretorioEmpresa.isEmpty());
}

// Enter in the company password acts as "OK": one Enter confirms it.
TEST_F(Startup, OneEnterInTheCompanyPasswordConfirmsIt)
{
    // Same company and password as the case test, typed exactly this time.
    start({{1, u"A"_s, 1, u"Sul2024"_s}, {2, u"B"_s, 1}});
    roteiro(u"aguarda 100 ms\n"
            "janela foMenuEmpresa\n"
            "clica OK\n"
            "preenche MaskEdit1 \"Sul2024\"\n"
            "tecla Enter\n"
            "aguarda 50 ms\n"
            "janela MenuFilial\nclica BotaoOK\n"_s);
    // The correct password followed by one Enter reaches the branch screen and leaves the program
    // running.
    EXPECT_FALSE(app->finished());
    EXPECT_EQ(sessao().NomeEmpresa, u"A"_s);
}

TEST_F(Startup, TwoBranchesOfTheSameNameChooseTheFirstRow)
{
    // CENTRO and Centro differ only in case; NORTE is there so the combo holds more than the pair.
    start({{1, u"A"_s, 1, {}, {u"CENTRO"_s, u"Centro"_s, u"NORTE"_s}}});
    roteiro(u"aguarda 100 ms\njanela MenuFilial\npreenche ComboBox1 \"Centro\"\nclica BotaoOK\n"_s);
    // Filling "Centro" selects branch 1, CENTRO: the two names count as the same, and the first
    // row wins.
    EXPECT_EQ(sessao().FilialAtual, 1);
    EXPECT_EQ(sessao().NomeFilial, u"CENTRO"_s);
}

TEST_F(Startup, ExternalLoginChoosesTheCompanyAndTheUser)
{
    // Company 3 carries the password abc that the scenario types.
    QList<EmpresaTeste> empresas{{1, u"A"_s, 1}, {2, u"B"_s, 2}, {3, u"C"_s, 2, u"abc"_s}};
    paths = criaInstalacao(tmp.path(), empresas);
    QFile ini(paths.newLoginIni());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The login INI gives BaseLogin as a Windows-style path relative to the local folder.
    ini.write("[BaseLogin]\r\nBase=\\Dados\\Login\r\n");
    ini.close();
    // Arguments after Os_Exec: company " 3 " (the surrounding spaces are tolerated), then x, user
    // U01 and level SUP.
    app = std::make_unique<Aplicacao>(paths, QStringList{u"Os_Exec"_s, u" 3 "_s, u"x"_s, u"U01"_s, u"SUP"_s});
    // Deferring start to the event loop lets roteiro start first, so the runner is already playing
    // when the password dialog comes up.
    QTimer::singleShot(0, [this] { app->start(); });
    roteiro(u"aguarda 10 ms\n"
            "confere-titulo \"Verificação de Senha\"\n"
            "preenche MaskEdit1 \"abc\"\n"
            "clica OK\n"
            "janela MenuFilial\n"
            "clica BotaoOK\n"
            "aguarda 100 ms\n"_s);
    EXPECT_EQ(sessao().UsuarioAtual, u"U01"_s);
    EXPECT_EQ(sessao().NivelUsuario, u"SUP"_s);
    EXPECT_TRUE(sessao().LoginExterno);
    // BaseLogin is the INI's path resolved under the local folder, with a trailing "/".
    EXPECT_EQ(sessao().BaseLogin, paths.localFolder(u"\\Dados\\Login"_s) + u"/"_s);
    EXPECT_EQ(sessao().NomeEmpresa, u"C"_s);
    EXPECT_EQ(sessao().FilialAtual, 1);
    // With an external login, the company comes from the arguments, so the group question must
    // never be asked.
    EXPECT_FALSE(app->finished()) << "the timer's group question must not come";
}

TEST_F(Startup, ACompanyChangeLeavesNothingOfTheFirst)
{
    start({{1, u"PRIMEIRA"_s, 1, {}, {u"F1"_s}}, {2, u"SEGUNDA"_s, 1, {}, {u"F2"_s}}});
    // The first pass enters PRIMEIRA, leaves through Sair and answers Sim, which returns to the
    // company list; the second pass picks SEGUNDA, whose only branch is F2.
    roteiro(u"aguarda 100 ms\n"
            "janela foMenuEmpresa\nclica OK\n"
            "janela MenuFilial\nclica BotaoOK\n"
            "janela MenuPcp\nmenu \"Cadastros/Sair\"\n"
            "janela MenuFilial\nmensagem \"Deseja encerrar do programa?\" responde Sim\nclica BotaoSair\n"
            "aguarda 100 ms\n"
            "janela foMenuEmpresa\nseleciona DBGrid1 2\nclica OK\n"
            "janela MenuFilial\nconfere ComboBox1 \"F2\"\nclica BotaoOK\n"_s);
    EXPECT_EQ(sessao().NomeEmpresa, u"SEGUNDA"_s);
    EXPECT_EQ(sessao().LojaEmpresa, 2);
    EXPECT_EQ(sessao().NomeFilial, u"F2"_s);
    EXPECT_EQ(sessao().DiretorioEmpresa, paths.companyFolder(diretorioDe(2)));
    // The branch data module is rebuilt on the second company's folder, not kept from the first.
    ASSERT_NE(DMFilial(), nullptr);
    EXPECT_EQ(DMFilial()->store().folder(), paths.companyFolder(diretorioDe(2)));
}

TEST_F(Startup, TheBranchChoiceAsksForAccessCode157)
{
    // The sixth field gives the branch screen a password, "filial".
    start({{1, u"A"_s, 1, {}, {u"MATRIZ"_s}, u"filial"_s}});
    // A wrong password shows "Senha invalida" and returns to the branch screen with its combo
    // enabled; "FILIAL" in capitals is then accepted.
    roteiro(u"aguarda 100 ms\n"
            "janela MenuFilial\n"
            "clica BotaoOK\n"
            "preenche EdSenha \"errada\"\n"
            "mensagem \"Senha invalida\"\n"
            "clica btOK\n"
            "janela MenuFilial\n"
            "confere-estado ComboBox1 habilitado\n"
            "clica BotaoOK\n"
            "preenche EdSenha \"FILIAL\"\n"
            "clica btOK\n"
            "janela MenuPcp\n"_s);
    EXPECT_EQ(sessao().FilialAtual, 1);
}

TEST_F(Startup, EachNewMenuReloadsTheParameterCache)
{
    start({{1, u"A"_s, 1}});
    const QString folder = paths.companyFolder(diretorioDe(1));
    // Writes to the company store directly, behind the application's back, so the only way the
    // parameter can change is a reload.
    auto store = Store::openCompany(folder);
    store->db().exec(u"INSERT INTO ParametrosEmpresa (Filial, CodParametro, NomeParametro, ValorStr) "
                     u"VALUES (1, 1, 'NomeQuimicoResponsavel', 'ANA')"_s);
    roteiro(u"aguarda 100 ms\njanela MenuFilial\nclica BotaoOK\n"_s);
    EXPECT_EQ(LeParametroTexto(u"1"_s, u"NomeQuimicoResponsavel"_s), u"ANA"_s);
    store->db().exec(u"UPDATE ParametrosEmpresa SET ValorStr = 'BETO'"_s);
    // Leaving with Sair and confirming the branch again builds a new main menu, which reloads the
    // cache and picks up BETO.
    EXPECT_EQ(LeParametroTexto(u"1"_s, u"NomeQuimicoResponsavel"_s), u"ANA"_s) << "read from the cache";
    roteiro(u"janela MenuPcp\nmenu \"Cadastros/Sair\"\njanela MenuFilial\nclica BotaoOK\n"_s);
    EXPECT_EQ(LeParametroTexto(u"1"_s, u"NomeQuimicoResponsavel"_s), u"BETO"_s);
}

// A group-2 user leaving the branch screen gets the group's companies back,
// without being asked the group again, and the session never grows beyond them.
TEST_F(Startup, LeavingTheBranchScreenOffersTheGroupsCompaniesAgain)
{
    // Group 2 holds companies 2 and 3; companies 1 and 4 belong to group 1.
    start({{1, u"TINTAS"_s, 1}, {2, u"VERNIZES"_s, 2}, {3, u"VERNIZES NORTE"_s, 2}, {4, u"TINTAS SUL"_s, 1}});
    roteiro(u"entrada \"Grupo\" responde \"2\"\n"
            "aguarda 100 ms\n"
            "janela foMenuEmpresa\nclica OK\n"
            "janela MenuFilial\nclica BotaoOK\n"
            "janela MenuPcp\nmenu \"Cadastros/Sair\"\n"
            "janela MenuFilial\nmensagem \"Deseja encerrar do programa?\" responde Sim\nclica BotaoSair\n"
            "aguarda 100 ms\n"
            "janela foMenuEmpresa\n"
            "confere-linhas DBGrid1 2\n"
            "confere-celula DBGrid1 2 Nome \"VERNIZES NORTE\"\n"
            "seleciona DBGrid1 2\nclica OK\n"
            "janela MenuFilial\nclica BotaoOK\n"_s);
    EXPECT_FALSE(app->finished());
    EXPECT_EQ(sessao().NomeEmpresa, u"VERNIZES NORTE"_s);
    // After the second entry, the list still holds the group's two companies once each, in code
    // order.
    EXPECT_EQ(sessao().QtdEmpresas, 2);
    ASSERT_EQ(sessao().ListaEmpresas.size(), 2);
    EXPECT_EQ(sessao().ListaEmpresas[0].nome, u"VERNIZES"_s);
    EXPECT_EQ(sessao().ListaEmpresas[1].nome, u"VERNIZES NORTE"_s);
}

// A group of one company shows no list: leaving the branch screen ends the program.
TEST_F(Startup, LeavingTheBranchScreenOfAOneCompanyGroupEndsTheProgram)
{
    // Group 2 has only VERNIZES, so the group answer leads straight to the branch screen.
    start({{1, u"TINTAS"_s, 1}, {2, u"VERNIZES"_s, 2}});
    roteiro(u"entrada \"Grupo\" responde \"2\"\n"
            "aguarda 100 ms\n"
            "janela MenuFilial\nmensagem \"Deseja encerrar do programa?\" responde Sim\nclica BotaoSair\n"
            "aguarda 100 ms\n"_s);
    EXPECT_TRUE(app->finished());
    EXPECT_FALSE(app->companyScreen()->isVisible());
    // The company chosen by the group stays in the session after the program ends.
    EXPECT_EQ(sessao().NomeEmpresa, u"VERNIZES"_s);
}

// The launcher chose the company; going back to it would only log in again.
TEST_F(Startup, AfterAnExternalLoginSairEndsTheProgram)
{
    // No INI is written, unlike the other external login test; company 2 comes from the arguments.
    paths = criaInstalacao(tmp.path(), {{1, u"A"_s, 1}, {2, u"B"_s, 1}});
    app = std::make_unique<Aplicacao>(paths, QStringList{u"Os_Exec"_s, u"2"_s, u"x"_s, u"U01"_s, u"SUP"_s});
    QTimer::singleShot(0, [this] { app->start(); });
    // Answering Nao keeps the branch screen open; only the second exit, answered Sim, ends the
    // program.
    roteiro(u"aguarda 10 ms\n"
            "janela MenuFilial\n"
            "mensagem \"Deseja encerrar do programa?\" responde Nao\nclica BotaoSair\n"
            "janela MenuFilial\n"
            "mensagem \"Deseja encerrar do programa?\" responde Sim\nclica BotaoSair\n"
            "aguarda 100 ms\n"_s);
    EXPECT_TRUE(app->finished());
    EXPECT_FALSE(app->companyScreen()->isVisible());
    // The branch screen may already be destroyed, or merely hidden; either passes.
    EXPECT_TRUE(app->branchScreen() == nullptr || !app->branchScreen()->isVisible());
}

// The head office is told by the company's own folder, never by where the data root lies.
TEST_F(Startup, TheHeadOfficeIsToldByTheCompanysFolderOnly)
{
    struct Caso {
        const char* raiz;
        QString diretorio;
        bool matriz;
    };
    // A root named MatrizDados does not make a head office, while any company folder with "matriz"
    // in it, whatever its case, does, including an absolute path with spaces.
    for (const Caso& c : {Caso{"MatrizDados", u"\\Dados\\Sul"_s, false},
                          Caso{"dados", u"\\Dados\\Matriz"_s, true},
                          Caso{"dados", u"C:\\dados\\fabrica matriz sp"_s, true},
                          Caso{"dados", u"\\Dados\\Sul"_s, false}}) {
        SCOPED_TRACE(c.diretorio.toStdString());
        app.reset();
        sessao() = {};
        // Each case gets its own root under tmp, removed and recreated, so the folder name in raiz
        // is the only thing that varies besides diretorio.
        const QString raiz = tmp.filePath(QString::fromLatin1(c.raiz));
        QDir(raiz).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(raiz));
        paths = criaInstalacao(raiz, {{1, u"A"_s, 1, {}, {u"CENTRO"_s}, {}, c.diretorio}});
        app = std::make_unique<Aplicacao>(paths, QStringList{});
        // Enters without screens, so the head-office flag comes only from the installation made
        // for this case.
        ASSERT_TRUE(app->entraDireto(0, 1));
        EXPECT_EQ(sessao().EmpresaMatriz, c.matriz);
    }
}

// Enter moves through the company and branch screens, then presses the focused "OK".
TEST_F(Startup, EnterWalksToOkAndPressesIt)
{
    start({{1, u"TINTAS"_s, 1}, {2, u"TINTAS SUL"_s, 1}});
    roteiro(u"aguarda 100 ms\n"
            "janela foMenuEmpresa\n"
            "seleciona DBGrid1 2\n"
            "tecla Enter\n"
            "confere-estado Button1 focado\n"
            "tecla Enter\n"
            "janela MenuFilial\n"
            "confere-estado ComboBox1 focado\n"
            "tecla Enter\n"
            "confere-estado BotaoOK focado\n"
            "tecla Enter\n"
            "janela MenuPcp\n"_s);
    EXPECT_EQ(sessao().NomeEmpresa, u"TINTAS SUL"_s);
    EXPECT_EQ(sessao().FilialAtual, 1);
}

// A company list entry whose folder leaves the data root is refused by the
// company's name, left out of the list of companies, and nothing is created.
TEST_F(Startup, ACompanyFolderOutsideTheDataRootIsRefusedByName)
{
    // The root is two levels below tmp, so each folder below climbs back to tmp and would land in
    // tmp/fora.
    const QString raiz = tmp.filePath(u"inst/dados"_s);
    // One relative climb, one climb after a rooted path, and one climb after a drive letter.
    for (const QString& diretorio : {u"..\\..\\fora\\Evil"_s, u"\\Dados\\..\\..\\..\\fora\\Evil"_s,
                                     u"C:..\\..\\fora\\Evil"_s}) {
        SCOPED_TRACE(diretorio.toStdString());
        app.reset();
        sessao() = {};
        QDir(raiz).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(raiz));
        paths = criaInstalacao(raiz, {{1, u"BOA"_s, 1}});
        // Company 2 is written straight into the Empresa table with the bound folder, in the same
        // group as BOA.
        Store::open(paths.empresaDb())
            ->db()
            .prepare(u"INSERT INTO Empresa (Codigo, Nome, Diretorio, Grupo, LOJA) VALUES (2, 'MALICIA', ?, 1, 2)"_s)
            .bindList({diretorio})
            .run();
        ScriptedMessages script;
        MessageServiceScope scope{script};
        // The refusal must come as an error-icon message built by textoForaDaRaiz for MALICIA and
        // this folder.
        script.expect(textoForaDaRaiz(u"MALICIA"_s, diretorio)).icon = MsgIcon::Error;
        app = std::make_unique<Aplicacao>(paths, QStringList{});
        // Trying to enter MALICIA fails and raises only the scripted error.
        EXPECT_FALSE(app->entraDireto(1, 1));
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(u'\n').toStdString();
        EXPECT_TRUE(textoForaDaRaiz(u"MALICIA"_s, diretorio).contains(u"MALICIA"_s));
        EXPECT_FALSE(QFileInfo::exists(tmp.filePath(u"fora"_s))) << "nothing is made outside the root";
        EXPECT_EQ(DMFilial(), nullptr);
        // Only BOA remains in the session list, and nothing exists at tmp/fora.
        ASSERT_EQ(sessao().ListaEmpresas.size(), 1) << "other companies never write there either";
        EXPECT_EQ(sessao().ListaEmpresas.first().nome, u"BOA"_s);
        // A refused entry does not block the valid company in the same application.
        EXPECT_TRUE(app->entraDireto(0, 1)) << "the other company still opens";
    }
}

}  // namespace

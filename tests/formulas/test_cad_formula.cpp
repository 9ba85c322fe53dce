// The formula register driven through the scenario runner: numbering, the
// component panel and its recalculation, the save with its version, the
// protected formula, the delete cascade and the cancel of a new formula.
#include "CadFormulaFixture.h"
#include "RelatorioPadrao.h"

#include <QTableView>

#include <QApplication>
#include <QComboBox>

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

namespace {

// Every test starts from the fixture's company: UltimaFormula at 120, the dollar at 3, components
// 10 to 12, bases 20 to 23, client 7, technician 117 and the password of code 107.
class CadFormula : public test::CadFormulaFixture {};

TEST_F(CadFormula, TwoNewFormulasTakeConsecutiveNumbersAndEachSaveStoresAVersion)
{
    // The kRotulos line fills each %1 just before a save, because the notice appears after every
    // save. A mensagem line sets up the dialog that the next action raises, so it must come before
    // the click. UltimaFormula 120 gives "ST 121", then "ST 122". Three quantities of 1 give 1/3
    // each, shown as 33,3333. The third row gets 33,3334 so the column adds to 100.
    // "REPRESENTANTE" is stored as its first ten characters.
    run(uR"S(
        abre TfoCadFormula
        confere-titulo "Cadastro de Formulas"
        confere-estado tsVersoes oculto
        clica Incluir
        confere Formula "ST 121"
        confere-estado listPage oculto
        confere-estado Amostra marcado
        preenche Cod_Reduz "500"
        clica btIncluirComp
        confere edGrupo "010"
        confere edNome2 "FOSCA"
        confere Observacao "linha 1\nlinha 2"
        confere-estado grComp desabilitado
        confere-estado BotaoGravar desabilitado
        confere-estado btIncluirComp desabilitado
        preenche edComponente "10"
        preenche edQuantidade "1"
        clica btGravarComp
        clica btIncluirComp
        preenche edComponente "11"
        preenche edQuantidade "1"
        clica btGravarComp
        clica btIncluirComp
        preenche edComponente "12"
        preenche edQuantidade "1"
        clica btGravarComp
        confere-linhas grComp 3
        confere-celula grComp 1 "%" "33,3333"
        confere-celula grComp 2 "%" "33,3333"
        confere-celula grComp 3 "%" "33,3334"
        confere-celula grComp 2 "Descrição do Componente" "SOLVENTE"
        confere QtdTotal "3"
        confere-estado BotaoGravar habilitado
        preenche Cod_Clifor "ANA - 7 - ANA TINTAS LTDA"
        preenche Origem "REPRESENTANTE"
        %1
        clica BotaoGravar
        confere-estado listPage visivel
        confere-sql "select Origem from Formula where Formula = 'ST 121'" "REPRESENTA"
        confere-sql "select Cod_Clifor from Formula where Formula = 'ST 121'" "7"
        confere-sql "select QtdTotal from Formula where Formula = 'ST 121'" "3"
        confere-sql "select count(*) from FormulaiVersao where Formula = 'ST 121' and Versao = 1" "3"
        clica Incluir
        confere Formula "ST 122"
        %1
        clica BotaoGravar
        confere-linhas grid 2
        confere-celula grid 1 "FORMULA" "ST 121"
        confere-celula grid 1 7 "ANA TINTAS LTDA"
        confere-celula grid 1 "RESPONSAVEL" "JOAO"
        confere-sql "select UltimaFormula from Pcpcfg" "122"
        confere-sql "select count(*) from FormulaVersao where Formula = 'ST 122'" "1"
    )S"_s.arg(kRotulos));
    // clients from 950000 on are never offered
    EXPECT_EQ(texto(u"select count(*) from Formula where Cod_Clifor >= 950000"_s), u"0"_s);
}

TEST_F(CadFormula, SearchPositionsTheListOnTheNearestKeyOfTheChosenOrder)
{
    formulaGravada(u"ST 50"_s, {{10, 1}});
    formulaGravada(u"ST 60"_s, {{10, 1}});
    formulaGravada(u"ST 70"_s, {{10, 1}});
    // The client and product codes are rearranged so that each order ranks the three formulas
    // differently. By client the order is ST 60 (10), ST 70 (20), ST 50 (30). By product it is ST
    // 50 (10), ST 70 (20), ST 60 (30).
    exec(u"UPDATE Formula SET Cod_Clifor = 30, Cod_Reduz = 10 WHERE Formula = 'ST 50'"_s);
    exec(u"UPDATE Formula SET Cod_Clifor = 10, Cod_Reduz = 30 WHERE Formula = 'ST 60'"_s);
    exec(u"UPDATE Formula SET Cod_Clifor = 20, Cod_Reduz = 20 WHERE Formula = 'ST 70'"_s);
    struct Caso {
        QString ordem, texto;
        int linha;
        QString formula;
    };
    // Each case lands on the first key at or after the typed text. For example, client "11" falls
    // between 10 and 20, so row 2 holds ST 70. "ST 65" sorts after ST 60, so row 3 holds ST 70.
    const Caso casos[] = {
        {u"FORMULA"_s, u"ST 6"_s, 2, u"ST 60"_s},   {u"FORMULA"_s, u"ST 65"_s, 3, u"ST 70"_s},
        {u"CLIENTE"_s, u"11"_s, 2, u"ST 70"_s},     {u"CLIENTE"_s, u"30"_s, 3, u"ST 50"_s},
        {u"PRODUTO"_s, u"15"_s, 2, u"ST 70"_s},     {u"PRODUTO"_s, u"5"_s, 1, u"ST 50"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString(c.ordem + u" "_s + c.texto).toStdString());
        // Alterar opens whichever row the search placed the cursor on. Each case then cancels and
        // closes, so the next abre starts fresh.
        run(uR"S(
            abre TfoCadFormula
            preenche cbOrdem "%1"
            confere-estado edPesquisa focado
            preenche edPesquisa "%2"
            confere-celula grid %3 "FORMULA" "%4"
            clica Alterar
            confere Formula "%4"
            clica BotaoCancelar
            fecha
        )S"_s.arg(c.ordem, c.texto).arg(c.linha).arg(c.formula));
    }
}

TEST_F(CadFormula, ClassOfMachineTintsIsRefusedAtBothEndsOnly)
{
    struct Caso {
        QString codigo;
        bool aceito;
    };
    // Bases 20 to 23 sit in group 01 with subgroups 076, 077, 089 and 090. Only 076 and 090 are
    // accepted; 077 and 089 are refused.
    const Caso casos[] = {{u"20"_s, true}, {u"21"_s, false}, {u"22"_s, false}, {u"23"_s, true}};
    formulaGravada(u"ST 50"_s, {{10, 1}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        // On acceptance, the component row reaches Formulai as soon as btGravarComp is clicked.
        // Leaving afterwards asks whether to save, because the components changed. On refusal, the
        // panel stays in entry: focus returns to edComponente, no row is written, and
        // btCancelarComp is needed to get out.
        const QString gravar = c.aceito ? uR"S(
            clica btGravarComp
            confere-estado btIncluirComp habilitado
            confere-sql "select count(*) from Formulai where Componente = %1" "1"
            mensagem "Deseja gravar a fórmula?" botoes SimNao responde Nao)S"_s.arg(c.codigo)
                                        : uR"S(
            mensagem "Componente inválido"
            clica btGravarComp
            confere-estado btGravarComp habilitado
            confere-estado edComponente focado
            confere-estado grComp desabilitado
            confere-sql "select count(*) from Formulai where Componente = %1" "0"
            clica btCancelarComp)S"_s.arg(c.codigo);
        run(uR"S(
            abre TfoCadFormula
            clica Alterar
            clica btIncluirComp
            preenche edComponente "%1"
            preenche edQuantidade "2"
            %2
            clica BotaoCancelar
            fecha
        )S"_s.arg(c.codigo, gravar));
    }
}

TEST_F(CadFormula, TypedDensityIsKeptAndZeroIsComputedFromTheComponents)
{
    // 50% of density 1.2 and 50% of density 0: the empty density lowers it
    struct Caso {
        QString digitada;
        QString gravada;
    };
    const Caso casos[] = {{u"1,5"_s, u"1.5"_s}, {u"0"_s, u"0.6"_s}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitada.toStdString());
        // Emptying all four tables lets each case start from one freshly saved ST 60 with a single
        // version.
        exec(u"DELETE FROM Formula"_s);
        exec(u"DELETE FROM Formulai"_s);
        exec(u"DELETE FROM FormulaVersao"_s);
        exec(u"DELETE FROM FormulaiVersao"_s);
        formulaGravada(u"ST 60"_s, {{10, 5}, {12, 5}});
        // With Densidade set to 9, neither expected value can be left over from the earlier save.
        // The saved value must come from the typed field or from the recalculation: (5×1.2 + 5×0)
        // / 10 = 0.6.
        exec(u"UPDATE Formula SET Densidade = 9"_s);
        run(uR"S(
            abre TfoCadFormula
            clica Alterar
            preenche Densidade "%1"
            %2
            clica BotaoGravar
            confere-sql "select Densidade from Formula where Formula = 'ST 60'" "%3"
            fecha
        )S"_s.arg(c.digitada, kRotulos, c.gravada));
    }
}

TEST_F(CadFormula, ProtectedFormulaAsksForCode107ToAlterButNotToDelete)
{
    formulaGravada(u"ST 70"_s, {{10, 1}, {11, 3}}, true);
    // The password "chave" is the content of the fixture's Acesso row 107. A wrong password leaves
    // the list visible with saving disabled. Once the formula is open, Amostra is disabled.
    // Deleting from the list asks only for confirmation, with no password.
    run(uR"S(
        abre TfoCadFormula
        clica Alterar
        confere-titulo "Entre com a senha 107"
        preenche EdSenha "errada"
        mensagem "Senha invalida" icone erro
        clica OK
        confere-estado listPage visivel
        confere-estado BotaoGravar desabilitado
        clica Alterar
        preenche EdSenha "chave"
        clica OK
        confere Formula "ST 70"
        confere-estado Amostra desabilitado
        clica BotaoCancelar
        mensagem "Confirma exclusao do registro" botoes SimNao responde Sim
        clica btExcluir
        confere-linhas grid 0
    )S"_s);
    // Deleting the protected formula also removes its components, its versions and the version
    // components.
    for (const QString& tabela : {u"Formula"_s, u"Formulai"_s, u"FormulaVersao"_s, u"FormulaiVersao"_s})
        EXPECT_EQ(texto(u"select count(*) from "_s + tabela), u"0"_s) << tabela.toStdString();
}

TEST_F(CadFormula, CancelOfANewFormulaGivesItsNumberBack)
{
    // Cancelling puts UltimaFormula back to 120 and removes the component row written during
    // entry. The next Incluir therefore offers ST 121 again.
    run(uR"S(
        abre TfoCadFormula
        clica Incluir
        confere Formula "ST 121"
        clica btIncluirComp
        preenche edComponente "10"
        preenche edQuantidade "1"
        clica btGravarComp
        clica BotaoCancelar
        confere-sql "select UltimaFormula from Pcpcfg" "120"
        confere-sql "select count(*) from Formula" "0"
        confere-sql "select count(*) from Formulai" "0"
        clica Incluir
        confere Formula "ST 121"
    )S"_s);
}

// The formula being entered or deleted is held against the other workstations:
// one another workstation is changing is not deleted under it.
TEST_F(CadFormula, ANewFormulaIsHeldWhileEnteredAndAHeldOneIsNotDeleted)
{
    formulaGravada(u"ST 70"_s, {{10, 1}});
    // This takes the lock on the Formula key (branch 1, code) through a separate lock holder,
    // acting as a second workstation.
    const auto outraEstacaoPega = [&](const QString& formula) {
        return store->locks().separate()->tryLock(u"Formula"_s, {1, formula});
    };
    {
        // While the other station holds ST 70, the delete shows the locked-record dialog.
        // Answering Cancelar leaves the grid at one row. The braces end the life of outra before
        // the next steps.
        RecordLock outra = outraEstacaoPega(u"ST 70"_s);
        ASSERT_TRUE(outra.held());
        run(uR"S(
            abre TfoCadFormula
            mensagem "Existe outro usuário alterando este registro" titulo "Registro bloqueado" botoes OKCancelar responde Cancelar
            clica btExcluir
            confere-linhas grid 1
        )S"_s);
    }
    EXPECT_EQ(texto(u"select count(*) from Formulai where Formula = 'ST 70'"_s), u"1"_s);
    // No abre here, because the screen left open by the previous run is driven again.
    run(uR"S(
        clica Incluir
        confere Formula "ST 121"
    )S"_s);
    // While ST 121 is being entered, the other station cannot take it. The RecordLock returned by
    // the lambda is discarded at the end of the expression.
    EXPECT_FALSE(outraEstacaoPega(u"ST 121"_s).held());
    run(u"clica BotaoCancelar"_s);
    EXPECT_TRUE(outraEstacaoPega(u"ST 121"_s).held());
}

TEST_F(CadFormula, AlteredComponentShowsInTheNewVersionAndItsDifference)
{
    formulaGravada(u"ST 80"_s, {{10, 1}, {11, 1}});
    // Changing SOLVENTE from 1 to 3 gives 1/(1+3) = 25% and 3/4 = 75%. After adding 12 and
    // removing 10, the new version differs from version 1 in three rows: SOLVENTE altered from 1
    // to 3, 12 included, and 10 removed. Version 1 has nothing earlier to compare with.
    run(uR"S(
        abre TfoCadFormula
        clica Alterar
        seleciona grComp 2
        clica btAlterarComp
        confere edComponente "11"
        preenche edQuantidade "3"
        clica btGravarComp
        confere-celula grComp 1 "%" "25,0000"
        confere-celula grComp 2 "%" "75,0000"
        clica btIncluirComp
        preenche edComponente "12"
        preenche edQuantidade "4"
        clica btGravarComp
        seleciona grComp 1
        mensagem "Confirma exclusao do registro" botoes SimNao responde Sim
        clica btExcluirComp
        confere-linhas grComp 2
        %1
        clica BotaoGravar
        confere-sql "select count(*) from FormulaVersao where Formula = 'ST 80'" "2"
        clica Alterar
        clica Versões
        confere-linhas grVersoes 2
        confere lbDiferencas "Mudanças em relação à versão 1"
        confere-linhas grDiferencas 3
        confere-celula grDiferencas 1 1 "Alterado"
        confere-celula grDiferencas 1 3 "SOLVENTE"
        confere-celula grDiferencas 1 4 "1,0000"
        confere-celula grDiferencas 1 5 "3,0000"
        confere-celula grDiferencas 2 1 "Incluído"
        confere-celula grDiferencas 3 1 "Removido"
        confere-celula grDiferencas 3 2 "10"
        seleciona grVersoes 1
        confere lbDiferencas "Primeira versão: não há versão anterior para comparar"
        confere-linhas grDiferencas 0
    )S"_s.arg(kRotulos));
}

// A change whose components changed since its save asks before it is left:
// Sim stores the version the live formula now matches, Não leaves both as
// they are; a change of nothing but the header asks nothing.
TEST_F(CadFormula, LeavingAChangeWithChangedComponentsAsksToSaveIt)
{
    formulaGravada(u"ST 92"_s, {{10, 6}, {11, 4}});
    const QString versoes = u"select count(*) from FormulaVersao where Formula = 'ST 92'"_s;
    // This template changes the quantity of row 1, component 10, and takes it as %1. It does not
    // open the screen, so the later runs continue on the window the first run left open.
    const QString alteraResina = uR"S(
        clica Alterar
        seleciona grComp 1
        clica btAlterarComp
        preenche edQuantidade "%1"
        clica btGravarComp
    )S"_s;
    run(u"abre TfoCadFormula\n"_s + alteraResina.arg(u"7"_s) + uR"S(
        mensagem "Deseja gravar a fórmula?" botoes SimNao responde Sim
        %1
        clica BotaoCancelar
        confere-estado listPage visivel
    )S"_s.arg(kRotulos));
    // Answering Sim adds version 2, and the new version holds the quantity 7.
    EXPECT_EQ(texto(versoes), u"2"_s);
    EXPECT_EQ(texto(u"select QUANTIDADE from FormulaiVersao where Formula = 'ST 92' and Versao = 2 and OrdComp = 1"_s),
              u"7"_s);

    run(alteraResina.arg(u"8"_s) + uR"S(
        mensagem "Deseja gravar a fórmula?" botoes SimNao responde Nao
        clica BotaoCancelar
        confere-estado listPage visivel
        clica Alterar
        preenche COR "AZUL"
        clica BotaoCancelar
    )S"_s);
    // Answering Nao adds no version, yet Formulai already holds 8, since component rows are
    // written when btGravarComp is clicked. The COR change queues no dialog, so that cancel must
    // not ask.
    EXPECT_EQ(texto(versoes), u"2"_s);
    EXPECT_EQ(texto(u"select QUANTIDADE from Formulai where Formula = 'ST 92' and OrdComp = 1"_s), u"8"_s);

    // closing the window asks the same
    run(alteraResina.arg(u"9"_s) + uR"S(
        mensagem "Deseja gravar a fórmula?" botoes SimNao responde Sim
        %1
        fecha
    )S"_s.arg(kRotulos));
    // Closing the window with a changed component asks the same question, and Sim adds version 3.
    EXPECT_EQ(texto(versoes), u"3"_s);
}

// A component is also chosen by its name, on both tabs; group 077 is not offered.
TEST_F(CadFormula, ComponentsAreChosenByNameOnBothTabsWithoutGroup077)
{
    formulaGravada(u"ST 93"_s, {{10, 1}});
    // Picking a name in the combo fills the code field. On the Versões tab, PIGMENTO is added to
    // the only version itself, not to a new one. The final Nao keeps both as they stand.
    run(uR"S(
        abre TfoCadFormula
        clica Alterar
        clica btIncluirComp
        preenche cbNomeComponente "SOLVENTE"
        confere edComponente "11"
        confere lbNomeComponente "SOLVENTE"
        preenche edQuantidade "1"
        clica btGravarComp
        seleciona grComp 1
        clica btAlterarComp
        confere cbNomeComponente "RESINA"
        clica btCancelarComp
        clica Versões
        clica btIncluirCompVersao
        preenche cbNomeCompVersao "PIGMENTO"
        confere edCompVersao "12"
        preenche edQtdVersao "2"
        clica btGravarCompVersao
        clica Fórmula
        mensagem "Deseja gravar a fórmula?" botoes SimNao responde Nao
        clica BotaoCancelar
    )S"_s);
    // The live formula keeps 10 and the added 11, while the version's rows are 10 and the added
    // 12. Each tab edits only its own table.
    EXPECT_EQ(test::colunaJunta(store->db(), u"select Componente from Formulai where Formula = 'ST 93' order by OrdComp"_s),
              u"10 11"_s);
    EXPECT_EQ(test::colunaJunta(store->db(),
                          u"select Componente from FormulaiVersao where Formula = 'ST 93' order by OrdComp"_s),
              u"10 12"_s);
    for (const QString& nome : {u"cbNomeComponente"_s, u"cbNomeCompVersao"_s}) {
        QComboBox* lista = nullptr;
        // The scan looks for the combo by object name across all widgets and keeps the last match
        // found.
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == nome)
                lista = qobject_cast<QComboBox*>(w);
        ASSERT_NE(lista, nullptr) << nome.toStdString();
        EXPECT_LT(lista->findText(u"BASE 077"_s), 0) << nome.toStdString();
        EXPECT_GE(lista->findText(u"BASE 076"_s), 0) << nome.toStdString();
    }
}

// Each version shows its own observation, and the one typed here when it is
// chosen again.
TEST_F(CadFormula, EachVersionShowsItsObservation)
{
    formulaGravada(u"ST 91"_s, {{10, 1}});
    // Calling gravaFormula again adds version 2, so each version can then get its own observation
    // written directly.
    gravaFormula(store->db(), 1, u"ST 91"_s, 3.0, QDate::currentDate());
    store->db().exec(u"UPDATE FormulaVersao SET Observacao = 'primeira' WHERE Versao = 1"_s);
    store->db().exec(u"UPDATE FormulaVersao SET Observacao = 'segunda' WHERE Versao = 2"_s);
    // The tab opens on the latest version, so "segunda" shows first. The text typed for version 1
    // is still there after switching to version 2 and back.
    run(uR"S(
        abre TfoCadFormula
        clica Alterar
        clica Versões
        confere edObsVersao "segunda"
        seleciona grVersoes 1
        confere edObsVersao "primeira"
        preenche edObsVersao "primeira revista"
        seleciona grVersoes 2
        confere edObsVersao "segunda"
        seleciona grVersoes 1
        confere edObsVersao "primeira revista"
    )S"_s);
}

// The standard report of the components names the formula they belong to.
TEST_F(CadFormula, TheComponentsReportNamesItsFormula)
{
    formulaGravada(u"ST 80"_s, {{10, 1}, {11, 1}});
    // The run must succeed before the screen is looked up, because find and findChild reach into
    // the window that is still open.
    ASSERT_TRUE(run(u"abre TfoCadFormula\nclica Alterar\nconfere-linhas grComp 2\n"_s));
    auto* grade = screens.find(u"TfoCadFormula"_s)->findChild<QTableView*>(u"grComp"_s);
    ASSERT_TRUE(grade);
    EXPECT_TRUE(tituloDoRelatorio(u"Cadastro de Formulas"_s, *grade).startsWith(u"Cadastro de Formulas - Fórmula ST 80"_s))
        << tituloDoRelatorio(u"Cadastro de Formulas"_s, *grade).toStdString();
}

TEST_F(CadFormula, VersionComponentsKeepTheirOwnRecalculation)
{
    formulaGravada(u"ST 90"_s, {{10, 1}, {11, 1}});
    // Because the second version is equal to the first, the tab reports that nothing changed.
    gravaFormula(store->db(), 1, u"ST 90"_s, 3.0, QDate::currentDate());  // a second, equal version
    // Setting version 2's row 1 to 3 against 1 of SOLVENTE gives 3/4 = 75%. The 7,50 agrees with
    // (3×2.0 + 1×4.0) / 4 = 2.5 per kg times the dollar at 3. Base 21 is refused here too. After
    // row 2 is deleted, the one remaining row is 100%. The observation is stored on version 2,
    // while version 1 and Formulai keep their two rows.
    run(uR"S(
        abre TfoCadFormula
        clica Alterar
        clica Versões
        confere lbDiferencas "Nada mudou em relação à versão 1"
        seleciona grCompVersao 1
        clica btAlterarCompVersao
        preenche edQtdVersao "3"
        clica btGravarCompVersao
        confere-celula grCompVersao 1 "%" "75,0000"
        confere edCustoTotal "7,50"
        confere-celula grDiferencas 1 1 "Alterado"
        clica btIncluirCompVersao
        preenche edCompVersao "21"
        mensagem "Componente inválido"
        clica btGravarCompVersao
        clica btCancelarCompVersao
        seleciona grCompVersao 2
        mensagem "Confirma exclusão do registro" botoes SimNao responde Sim
        clica btExcluirCompVersao
        confere-celula grCompVersao 1 "%" "100,0000"
        preenche edObsVersao "corrigida"
        clica Fórmula
        clica BotaoCancelar
        confere-sql "select Observacao from FormulaVersao where Formula = 'ST 90' and Versao = 2" "corrigida"
        confere-sql "select count(*) from FormulaiVersao where Formula = 'ST 90' and Versao = 1" "2"
        confere-sql "select count(*) from Formulai where Formula = 'ST 90'" "2"
    )S"_s);
}

}  // namespace

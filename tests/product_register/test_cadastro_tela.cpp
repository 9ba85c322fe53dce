// The product register as a user drives it: insert, the save's checks, change
// on two workstations, consult, cancel, delete and clone.
#include "AccessTables.h"
#include "CadastroFixture.h"
#include "RecordLocks.h"
#include "uCadProduto.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

using namespace pcp;
using namespace pcp::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Drives the product register screen through scripted user steps, then checks the database rows,
// the audit trail and the widget states those steps leave. Each test seeds rows with
// produtoCompleto or linha and sets session or company parameters. It then hands run a script in
// which each expected message or input dialog, with its answer, is declared just before the click
// or key that raises it. Afterwards linhas, texto and auditoria read back what was written, with
// columns joined by "|" and rows by a space. tela() reaches the open screen for calls and states
// the script language has no words for.
class CadastroTela : public CadastroFixture {
protected:
    // qobject_cast yields null when the found object is not a TFoCadProduto, so this is only
    // dereferenced after a script has opened the screen.
    TFoCadProduto* tela() { return qobject_cast<TFoCadProduto*>(screens.find(u"TFoCadProduto"_s)); }
};

// Fills what a save requires of a product just inserted (the unit, the item type, the name).
const QString kPreencheObrigatorios = uR"S(
    preenche UNID_PAD "GL"
    preenche TipoItemSped "04 Produto Acabado;"
)S"_s;

// The carried-over fields are checked right after the second Incluir, before anything is typed.
// That shows the second insert opens with the name, level 1 and brand of the product saved just
// before it.
TEST_F(CadastroTela, InsertTakesTheProposedOrATypedCodeAndTheNextStartsFromTheLastSaved)
{
    // Seeds codes 1 and 57, so 57 is the highest saved code when the first insert is answered with
    // 58.
    produtoCompleto(1, u"BASE"_s);
    produtoCompleto(57, u"VERNIZ"_s);
    // The first product's weight is typed as "18,5", with a comma, on the "Secundário" page.
    // btIncluir being enabled again is how the script knows the save finished before the next
    // insert starts.
    run(u"abre TFoCadProduto\n"
        "confere-titulo \"Cadastro de Produtos\"\n"
        "entrada \"Incluir Novo\" responde \"58\"\n"
        "clica Incluir\n"
        "confere Cod_Reduz \"58\"\n"
        "confere-estado NOME1 focado\n"
        "preenche NOME1 \"TINTA ACRILICA BRANCA\"\n"_s +
        kPreencheObrigatorios +
        u"preenche Nivel1 \"01\"\n"
        "preenche MARCA \"ARDENO\"\n"
        "preenche edReferencia \"TAB-18\"\n"
        "clica \"Secundário\"\n"
        "preenche PESO \"18,5\"\n"
        "clica BotaoGravar\n"
        "confere-estado btIncluir habilitado\n"
        "entrada \"Incluir Novo\" responde \"100\"\n"
        "clica Incluir\n"
        "confere NOME1 \"TINTA ACRILICA BRANCA\"\n"
        "confere Nivel1 \"01\"\n"
        "confere MARCA \"ARDENO\"\n"
        "preenche NOME1 \"TINTA ACRILICA AZUL\"\n"_s +
        kPreencheObrigatorios + u"clica BotaoGravar\n"_s);
    // Nivel6 is the code zero-padded to six digits: 58 gives 000058 and 100 gives 000100. The
    // comma weight comes back as 18.5. The second product keeps no reference and no weight, so
    // only the fields checked after its Incluir were carried over.
    EXPECT_EQ(linhas(u"SELECT Cod_Reduz, NOME1, UNID_PAD, TipoItemSped, Nivel1, Nivel6, REFERENCIA, PESO, GRADE,"
                     " SITUACAO FROM Estproma WHERE Cod_Reduz > 57 ORDER BY Cod_Reduz"_s),
              u"58|TINTA ACRILICA BRANCA|GL|04|01|000058|TAB-18|18.5|0|1 "
              "100|TINTA ACRILICA AZUL|GL|04|01|000100|||0|1"_s);
    // One access row when the screen opens, then one "I" row per saved insert, in save order, each
    // with the product's code and name.
    EXPECT_EQ(auditoria(), u"A|Acesso Cad Produto \n"
                           "I|Inclusão Produto  |58|TINTA ACRILICA BRANCA |Class Fisc  |Producao: \n"
                           "I|Inclusão Produto  |100|TINTA ACRILICA AZUL |Class Fisc  |Producao: "_s);
}

// "12a" raises no message at all: the buttons simply stay as they were. A taken code only informs,
// while 0 is an error whose text gives the accepted range of 1 to 2147483647.
TEST_F(CadastroTela, ACodeThatIsNotAWholeNumberOrIsTakenInsertsNothing)
{
    produtoCompleto(7, u"BASE"_s);
    run(uR"S(
        abre TFoCadProduto
        entrada "Incluir Novo" responde "12a"
        clica Incluir
        confere-estado btIncluir habilitado
        confere-estado BotaoGravar desabilitado
        entrada "Incluir Novo" cancela
        clica Incluir
        entrada "Incluir Novo" responde "7"
        mensagem "Produto ja existe" icone informacao
        clica Incluir
        confere-estado btIncluir habilitado
        entrada "Incluir Novo" responde "0"
        mensagem "Código inválido: informe um número de 1 a 2147483647." icone erro
        clica Incluir
    )S"_s);
    // The seeded product is the only row left, so none of the three refused codes wrote a row.
    EXPECT_EQ(linhas(u"SELECT Cod_Reduz, NOME1 FROM Estproma"_s), u"7|BASE"_s);
}

// Each refused save names only the first missing field. Filling them one by one gives the order:
// unit, conversion (emptied here on purpose), item type and then name. After those, the gross
// weight, liquid weight and date are checked, and the save puts the focus on the field it refused.
TEST_F(CadastroTela, RequiredFieldsAreAskedInTheirOrderAndTheRefusedSaveWritesNothing)
{
    run(uR"S(
        abre TFoCadProduto
        entrada "Incluir Novo" responde "1"
        clica Incluir
        mensagem "Campo unidade padrão do produto deve ser preenchido!" icone nenhum
        clica BotaoGravar
        preenche UNID_PAD "KG"
        preenche CONVERSAO ""
        mensagem "Campo Conversão deve ser preenchido! Caso não exista conversão preencha com 1"
        clica BotaoGravar
        preenche CONVERSAO "1"
        mensagem "Campo tipo do produto deve ser preenchido!"
        clica BotaoGravar
        preenche TipoItemSped "01 Matéria-Prima;"
        mensagem "Campo nome do produto deve ser preenchido!"
        clica BotaoGravar
        confere-estado BotaoGravar habilitado
        preenche NOME1 "RESINA"
        clica "Secundário"
        preenche PESOBRUTO "-2"
        mensagem "Peso Bruto não pode ser negativo" icone erro
        clica BotaoGravar
        confere-estado PESOBRUTO focado
        preenche PESOBRUTO "2"
        preenche PESO "abc"
        mensagem "'abc' não é um número válido (campo Peso Liquido)"
        clica BotaoGravar
        preenche PESO "1"
        clica Principal
        preenche DataLote "31/02/2026"
        mensagem "'31/02/2026' não é uma data válida (campo Data)"
        clica BotaoGravar
        confere-estado DataLote focado
    )S"_s);
    // A row with code 1 and empty fields exists even though no save succeeded. Incluir writes the
    // row up front, and the refused saves leave it as it was.
    EXPECT_EQ(linhas(u"SELECT Cod_Reduz, NOME1, UNID_PAD, PESOBRUTO FROM Estproma"_s), u"1|||"_s)
        << "the new row as inserted: nothing half-saved";
    EXPECT_EQ(auditoria(), u"A|Acesso Cad Produto "_s) << "the audit row comes after the required fields";
}

// Incluir has already written row 4 by the time Cancelar is clicked, so cancelling a new product
// has to delete it and not merely discard the typing.
TEST_F(CadastroTela, CancelOfANewProductRemovesItsRow)
{
    produtoCompleto(3, u"BASE"_s);
    // The enabled btIncluir shows the screen returned to browsing after the cancel.
    run(uR"S(
        abre TFoCadProduto
        entrada "Incluir Novo" responde "4"
        clica Incluir
        preenche NOME1 "RASCUNHO"
        clica BotaoCancelar
        confere-estado btIncluir habilitado
    )S"_s);
    EXPECT_EQ(linhas(u"SELECT Cod_Reduz FROM Estproma"_s), u"3"_s);
}

// Seeds two products with distinct references, then changes the second to the first one's
// reference.
TEST_F(CadastroTela, AReferenceOfAnotherProductIsRefusedUnlessTheCompanyAllowsIt)
{
    produtoCompleto(10, u"BASE"_s, {{u"REFERENCIA"_s, u"AZ-1"_s}});
    produtoCompleto(11, u"VERNIZ"_s, {{u"REFERENCIA"_s, u"AZ-2"_s}});
    // "seleciona grid 2 1" lands on product 11, as the AZ-2 shown after Alterar confirms. The
    // duplicate is refused twice: on leaving the field with Tab, which keeps the focus there, and
    // again on save, which leaves BotaoGravar enabled.
    run(uR"S(
        abre TFoCadProduto
        seleciona grid 2 1
        clica Alterar
        confere edReferencia "AZ-2"
        preenche edReferencia "AZ-1"
        mensagem "Referencia ja cadastrada" icone erro
        tecla Tab
        aguarda 10 ms
        confere-estado edReferencia focado
        mensagem "Referencia ja cadastrada" icone erro
        clica BotaoGravar
        confere-estado BotaoGravar habilitado
        preenche edReferencia "AZ-3"
        clica BotaoGravar
    )S"_s);
    // Product 10 keeps AZ-1 and product 11 ends with AZ-3, the only reference of the two attempts
    // that got saved.
    EXPECT_EQ(linhas(u"SELECT REFERENCIA FROM Estproma ORDER BY Cod_Reduz"_s), u"AZ-1 AZ-3"_s);
    // Checks the first script's expectations and closes every screen before the parameter changes,
    // so the second run opens a fresh screen that reads the new setting.
    checkScript();
    screens.destroyAll();

    parametro(u"PermiteCadProdMesmaRef"_s, true);
    // No message is declared in this script, so with PermiteCadProdMesmaRef on, neither the Tab
    // nor the save may complain about the shared reference.
    run(uR"S(
        abre TFoCadProduto
        seleciona grid 2 1
        clica Alterar
        preenche edReferencia "AZ-1"
        tecla Tab
        clica BotaoGravar
    )S"_s);
    // Both products now carry AZ-1.
    EXPECT_EQ(linhas(u"SELECT REFERENCIA FROM Estproma ORDER BY Cod_Reduz"_s), u"AZ-1 AZ-1"_s);
}

TEST_F(CadastroTela, DeactivationWithLastMonthsStockIsRefusedAndTheAuditRowStays)
{
    produtoCompleto(10, u"BASE"_s);
    // Stock of 4 in deposit 1 for the previous month, anoMes(-1), is what makes the deactivation
    // refused.
    linha(u"Sldpr"_s, {{u"Filial"_s, 1}, {u"Ano_Mes"_s, anoMes(-1)}, {u"Cod_Reduz"_s, 10}, {u"Cod_Deposi"_s, 1},
                       {u"Fisico"_s, 4}});
    // Only one product exists, so Alterar opens it without a selection. The stock is shown with
    // six decimals, and the refusal comes as two messages, the second naming the deposit.
    run(uR"S(
        abre TFoCadProduto
        clica Alterar
        confere edFisicoSecundario "4,000000"
        clica "Secundário"
        preenche SITUACAO "0 - Inativo"
        mensagem "Produto com saldo não pode ser desativato"
        mensagem "Saldo no deposito: 1"
        clica BotaoGravar
        confere-estado BotaoGravar habilitado
        clica BotaoCancelar
    )S"_s);
    // The cancel after the refused save leaves SITUACAO at 1, active.
    EXPECT_EQ(texto(u"SELECT SITUACAO FROM Estproma"_s), u"1"_s);
    // The "E" row is written when the change starts, so it stays although the change was never
    // saved.
    EXPECT_EQ(auditoria(), u"A|Acesso Cad Produto \n"
                           "E|Edição de Produto  |10|BASE |Class Fisc  |Producao: "_s);
}

// Consult fills the page from the saved row but disables its fields and the save. Cancel stays
// enabled and returns to browsing.
TEST_F(CadastroTela, ConsultShowsTheProductWithEverythingButCancelDisabled)
{
    produtoCompleto(10, u"BASE"_s, {{u"REFERENCIA"_s, u"R-10"_s}});
    run(uR"S(
        abre TFoCadProduto
        clica Consultar
        confere NOME1 "BASE"
        confere edReferencia "R-10"
        confere-estado NOME1 desabilitado
        confere-estado BotaoGravar desabilitado
        confere-estado BotaoCancelar habilitado
        clica BotaoCancelar
        confere-estado btConsultar habilitado
    )S"_s);
    // Consulting and cancelling neither adds nor removes a row.
    EXPECT_EQ(texto(u"SELECT COUNT(*) FROM Estproma"_s), u"1"_s);
}

// ---- two workstations ------------------------------------------------------------------------------

TEST_F(CadastroTela, AProductAnotherWorkstationEditsGetsTheLockMessage)
{
    // The lock key {1, 10} is the branch and the product code, the same pair the UPDATE in the
    // next test filters on.
    produtoCompleto(10, u"BASE"_s);
    // A separate lock holder plays the other workstation and takes the product's lock before this
    // screen tries to.
    RecordLock trava = store->locks().separate()->tryLock(u"Estproma"_s, {1, 10});
    ASSERT_TRUE(trava.held());
    // Answering Cancelar to the lock message abandons the change: Alterar stays available and
    // nothing can be saved.
    run(uR"S(
        abre TFoCadProduto
        mensagem "Existe outro usuário alterando este registro" titulo "Registro bloqueado" botoes OKCancelar responde Cancelar
        clica Alterar
        confere-estado btAlterar habilitado
        confere-estado BotaoGravar desabilitado
    )S"_s);
    // With the lock released, the same screen may now start the change.
    trava.release();
    // while this workstation changes it, the other cannot take it
    run(uR"S(
        clica Alterar
        preenche NOME1 "BASE NOVA"
    )S"_s);
    // While this screen is editing, the other holder cannot take the same key.
    EXPECT_FALSE(store->locks().separate()->tryLock(u"Estproma"_s, {1, 10}).held());
    run(u"clica BotaoGravar"_s);
    // After the save the other holder gets the lock, so saving gives it up.
    EXPECT_TRUE(store->locks().separate()->tryLock(u"Estproma"_s, {1, 10}).held());
    EXPECT_EQ(texto(u"SELECT NOME1 FROM Estproma"_s), u"BASE NOVA"_s);
}

// The list is read first and the other workstation writes afterwards. The save has to keep the
// columns this screen did not touch.
TEST_F(CadastroTela, AChangeSavedElsewhereAfterTheListWasReadIsNotLost)
{
    produtoCompleto(10, u"BASE"_s);
    run(u"abre TFoCadProduto"_s);
    // the other workstation saves its change after this one read the list
    auto outra = Store::open(store->path());
    outra->db().prepare(u"UPDATE Estproma SET NOME2 = ?, PESO = ? WHERE Filial = 1 AND Cod_Reduz = 10"_s)
        .bindList({u"DA OUTRA ESTACAO"_s, 3.0})
        .run();
    // NOME2 already shows the other workstation's text after Alterar, so starting a change reads
    // the row again instead of using the list read earlier.
    run(uR"S(
        clica Alterar
        confere NOME2 "DA OUTRA ESTACAO"
        preenche NOME1 "BASE NOVA"
        clica BotaoGravar
    )S"_s);
    // The saved row keeps the other workstation's NOME2 and PESO beside the new NOME1.
    EXPECT_EQ(linhas(u"SELECT NOME1, NOME2, PESO FROM Estproma"_s), u"BASE NOVA|DA OUTRA ESTACAO|3"_s);
    // The log keeps the name as it was before the change, "BASE", and not the new one.
    EXPECT_EQ(linhas(u"SELECT Descricao FROM Sped_AlteraProduto"_s), u"BASE"_s) << "the description log";
}

// ---- delete and clone ---------------------------------------------------------------------------------

TEST_F(CadastroTela, DeleteIsOfferedByTheCompanyAndAsksForAReason)
{
    // One seeded product, so the grid has a single row to delete.
    produtoCompleto(10, u"BASE"_s);
    // Without PermiteExcluirProdutos the delete button is hidden, not just disabled.
    run(uR"S(
        abre TFoCadProduto
        confere-estado btExcluir oculto
        fecha
    )S"_s);
    parametro(u"PermiteExcluirProdutos"_s, true);
    // A 9-character reason is refused after the confirmation and nothing is deleted. The second
    // try confirms again and gives 10 characters, the stated minimum, and the grid ends empty.
    run(uR"S(
        abre TFoCadProduto
        confere-estado btExcluir visivel
        mensagem "Confirma exclusao do registro?\r\rNa tela a seguir, informe o motivo da exclusão com no mínimo 10 caracteres..." botoes SimNao responde Sim
        entrada "Informe o motivo da exclusão :" responde "123456789"
        mensagem "ATENÇÃO : Produto não excluido, você precisa informar o motivo da exclusão... tente novamente!" icone erro
        clica btExcluir
        mensagem "Confirma exclusao do registro?\r\rNa tela a seguir, informe o motivo da exclusão com no mínimo 10 caracteres..." responde Sim
        entrada "Informe o motivo da exclusão :" responde "1234567890"
        mensagem "Produto excluido com sucesso!!!" icone informacao
        clica btExcluir
        confere-linhas grid 0
    )S"_s);
    EXPECT_EQ(texto(u"SELECT COUNT(*) FROM Estproma"_s), u"0"_s);
    // The "X" row carries the code, the name and the reason typed.
    EXPECT_TRUE(auditoria().endsWith(u"X|Exclusão de Produto  |10 |BASE |Class Fisc |Motivo:1234567890"_s));
}

TEST_F(CadastroTela, ACloneMustBeSavedAndBecomesTheNextCode)
{
    // rows laid out straight, without what a save keeps (GRADE, Nivel6), so
    // that only the clone's own save fills them
    const QVariantMap completo{{u"Filial"_s, 1},        {u"UNID_PAD"_s, u"KG"_s},     {u"CONVERSAO"_s, 1},
                               {u"SIT_TRIBUT"_s, u"0"_s}, {u"TipoItemSped"_s, u"04"_s}, {u"SITUACAO"_s, u"1"_s}};
    // Both rows share the same base columns and differ only in code, name and price.
    QVariantMap base = completo, outro = completo;
    base.insert({{u"Cod_Reduz"_s, 10}, {u"NOME1"_s, u"BASE"_s}, {u"LISTA1"_s, 9.5}});
    outro.insert({{u"Cod_Reduz"_s, 40}, {u"NOME1"_s, u"OUTRO"_s}});
    // Codes 10 and 40 leave a gap, so the clone's code shows whether it follows the source or the
    // highest code.
    linha(u"Estproma"_s, base);
    linha(u"Estproma"_s, outro);
    // A size row for the source product, used to check that sizes are not cloned.
    linha(u"Tamanho"_s, {{u"Filial"_s, 1}, {u"Cod_Reduz"_s, 10}, {u"TAMANHO"_s, u"P"_s}});
    run(u"abre TFoCadProduto"_s);
    // The confirmation and the success message are declared before the direct call that raises
    // them.
    script.expect(u"Tem certeza que deseja clonar o registro selecionado?"_s, MsgAnswer::Yes);
    script.expect(u"Registro clonado com sucesso! Clique em GRAVAR na próxima tela para concluir!"_s);
    // Clones the selected product, 10, the first row, by calling the slot directly instead of
    // through a script click.
    tela()->ClonarProdutoClick();
    checkScript();
    // The clone opens in mode "A" with cancel disabled, so the only way out is to save it.
    EXPECT_EQ(tela()->mode(), u"A"_s);
    EXPECT_FALSE(tela()->cancelButton()->isEnabled());
    // "janela" switches the script to the screen. The clone gets 41, the highest code 40 plus one,
    // and not 11. It opens with the source's name.
    run(uR"S(
        janela FoCadProduto
        confere Cod_Reduz "41"
        confere NOME1 "BASE"
        preenche NOME1 "BASE CLONADA"
        clica BotaoGravar
        confere-estado BotaoCancelar desabilitado
    )S"_s);
    // The clone copies LISTA1 9.5 from product 10. Its own save fills GRADE 0 and Nivel6 000041,
    // which the directly inserted rows 10 and 40 leave empty.
    EXPECT_EQ(linhas(u"SELECT Cod_Reduz, NOME1, LISTA1, GRADE, Nivel6 FROM Estproma ORDER BY Cod_Reduz"_s),
              u"10|BASE|9.5|| 40|OUTRO||| 41|BASE CLONADA|9.5|0|000041"_s);
    // No size row was copied to code 41.
    EXPECT_EQ(texto(u"SELECT COUNT(*) FROM Tamanho WHERE Cod_Reduz = 41"_s), u"0"_s);
}

}  // namespace

namespace {

// Who may insert and change: the head office in the installations that keep
// one catalogue for their stores, and access code 23 to open the screen.
TEST_F(CadastroTela, HeadOfficeRulesAndAccessCode23DecideWhatTheScreenAllows)
{
    // A product must exist so that Alterar has something to enable.
    produtoCompleto(10, u"BASE"_s);
    // Each case sets the session fields the screen reads and states whether insert and change end
    // up enabled.
    struct Caso {
        const char* nome;
        // Goes into sessao().FatModNf.
        int variante;
        bool matriz;
        // The user level, as "USU", "ADM" or "SUP".
        const char16_t* nivel;
        bool produtoUnico;
        // Store number; with produtoUnico, 0 is the central store that may insert.
        int loja;
        bool incluir;
        bool alterar;
    } casos[] = {
        {"standard", 0, false, u"USU", false, 0, true, true},
        {"51 outside the head office", 51, false, u"ADM", false, 0, false, false},
        {"124 outside the head office", 124, false, u"ADM", false, 0, false, false},
        {"124 at the head office", 124, true, u"USU", false, 0, true, true},
        {"167 at the head office, level USU", 167, true, u"USU", false, 0, false, false},
        {"167 at the head office, level SUP", 167, true, u"SUP", false, 0, true, true},
        {"one catalogue, a store", 0, true, u"ADM", true, 2, false, true},
        {"one catalogue, the central store", 0, true, u"ADM", true, 0, true, true},
    };
    // SCOPED_TRACE names the failing case. Each pass opens and closes the screen, so every case is
    // read from a freshly opened screen.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao().FatModNf = c.variante;
        sessao().EmpresaMatriz = c.matriz;
        sessao().NivelUsuario = QString::fromUtf16(c.nivel);
        sessao().ProdutoUnico = c.produtoUnico;
        sessao().LojaEmpresa = c.loja;
        // Builds the script per case: %1 and %2 become the expected states of btIncluir and
        // btAlterar.
        run(u"abre TFoCadProduto\n"
            "confere-estado btIncluir %1\n"
            "confere-estado btAlterar %2\n"
            "fecha\n"_s.arg(c.incluir ? u"habilitado"_s : u"desabilitado"_s,
                            c.alterar ? u"habilitado"_s : u"desabilitado"_s));
    }

    // Clears the case settings and sets only the branch, so access code 23 is tested alone.
    sessao() = {};
    sessao().FilialAtual = 1;
    // Registers access code 23 with the password "produtos", which makes opening the screen ask
    // for it.
    senha(23, u"produtos"_s);
    // The wait after cancelling the password prompt lets the close take effect before isOpen is
    // checked.
    run(uR"S(
        abre TFoCadProduto
        confere-titulo "Entre com a senha 23"
        clica btCancelar
        aguarda 20 ms
    )S"_s);
    EXPECT_FALSE(ui.isOpen(u"TFoCadProduto"_s));
    // With FatModNf 8, cancelling the same prompt keeps the screen open with insert disabled and
    // consult enabled.
    sessao().FatModNf = 8;  // this installation may still read the products
    run(uR"S(
        abre TFoCadProduto
        confere-titulo "Entre com a senha 23"
        clica btCancelar
        aguarda 20 ms
        janela FoCadProduto
        confere-estado btIncluir desabilitado
        confere-estado btConsultar habilitado
    )S"_s);
    EXPECT_TRUE(ui.isOpen(u"TFoCadProduto"_s));
}

}  // namespace

namespace {

// The object name of the widget holding the focus, or an empty string when none has it.
QString focado() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// "Lista 1" of a saved product is typed only behind access code 196: granted,
// a twin box takes the typing and gives the box back when left; refused, the
// focus moves on to "Ref.Fornec.". A new product types it freely.
TEST_F(CadastroTela, PriceList1OfASavedProductIsTypedInItsTwinBehindAccessCode196)
{
    // Seeds LISTA1 9.5 so the refused change can be seen to leave the price alone.
    produtoCompleto(10, u"BASE"_s, {{u"LISTA1"_s, 9.5}});
    // the grant is logged with the product it was given for
    linha(u"Acesso"_s, {{u"Codigo"_s, 196}, {u"Conteudo"_s, u"precos"_s}, {u"Descricao"_s, u"Lista 1"_s},
                        {u"Inf_Usuario"_s, u"S"_s}});
    linha(u"Usuarios"_s, {{u"Codigo"_s, u"ANA"_s}, {u"Senha"_s, u"ana1"_s}, {u"Nivel"_s, u"USU"_s}});
    // Tabbing from NOME3 lands on LISTA1, and the prompt appears after the wait. Once the code is
    // granted, LISTA1 hides and edLista1Liberada takes the focus. Tabbing out of the twin shows
    // LISTA1 again and moves on to OBSERV1.
    run(uR"S(
        abre TFoCadProduto
        clica Alterar
        preenche NOME3 "TERCEIRO"
        tecla Tab
        confere-estado LISTA1 focado
        aguarda 10 ms
        confere-titulo "Entre com a senha 196"
        preenche EdSenha "precos"
        preenche edUsuario "ANA"
        preenche edSenhaUsu "ana1"
        clica OK
        aguarda 10 ms
        confere-estado edLista1Liberada focado
        confere-estado LISTA1 oculto
        preenche edLista1Liberada "12,75"
        tecla Tab
        aguarda 10 ms
        confere-estado LISTA1 visivel
        confere-estado edLista1Liberada oculto
        confere-estado OBSERV1 focado
    )S"_s);
    // The access log table is named by the current date. The grant is logged against the product's
    // table and code as a change by ANA.
    EXPECT_EQ(linhasJuntas(db(), u"SELECT Tabela, Registro, Operacao, Usuario FROM %1"_s.arg(
                                     nomeLogAcesso(QDate::currentDate()))),
              u"ESTPROMA|Produto: 10|A|ANA"_s);
    // back into the box in the same change: already granted, straight into the twin
    run(uR"S(
        preenche NOME3 "TERCEIRO"
        tecla Tab
        aguarda 10 ms
        confere-estado edLista1Liberada focado
        clica BotaoGravar
    )S"_s);
    EXPECT_EQ(linhas(u"SELECT NOME3, LISTA1 FROM Estproma"_s), u"TERCEIRO|12.75"_s);

    // a new change asks again; the refusal leaves the price untouched
    run(uR"S(
        clica Alterar
        preenche NOME3 "OUTRO"
        tecla Tab
        aguarda 10 ms
        confere-titulo "Entre com a senha 196"
        preenche EdSenha "errada"
        mensagem "Senha invalida" icone erro
        clica OK
        aguarda 10 ms
        confere-estado RefFornec focado
        confere-estado LISTA1 visivel
        confere-estado edLista1Liberada oculto
        clica BotaoGravar
    )S"_s);
    // NOME3 is saved while LISTA1 stays 12.75.
    EXPECT_EQ(linhas(u"SELECT NOME3, LISTA1 FROM Estproma"_s), u"OUTRO|12.75"_s);

    // a new product: no password, the box itself is typed in
    run(u"entrada \"Incluir Novo\" responde \"11\"\n"
        "clica Incluir\n"
        "preenche NOME1 \"NOVO\"\n"_s +
        kPreencheObrigatorios +
        uR"S(
        preenche NOME3 "N3"
        tecla Tab
        aguarda 10 ms
        confere-estado LISTA1 focado
        preenche LISTA1 "3"
        clica BotaoGravar
    )S"_s);
    EXPECT_EQ(texto(u"SELECT LISTA1 FROM Estproma WHERE Cod_Reduz = 11"_s), u"3"_s);
}

// Variant 83 in store 2 leads the typing: the unit to "Lista 1", "Lista 1" to
// the classification, the level-3 list to "Gravar". Elsewhere Tab follows the
// page.
TEST_F(CadastroTela, Variant83InStore2JumpsFromTheUnitToPriceList1ToTheClassificationToSave)
{
    // A level-3 row whose description lets cbNivel3 be filled by text.
    linha(u"Estniv3"_s, {{u"Filial"_s, 1}, {u"Nivel3"_s, u"07"_s}, {u"Descric3"_s, u"LATAS"_s}});
    // For each case, the expected focus after leaving the unit and after leaving LISTA1, and
    // whether leaving the level-3 list lands on BotaoGravar.
    struct Caso {
        const char* nome;
        int variante;
        int loja;
        const char16_t* aposUnidade;
        const char16_t* aposLista1;
        bool nivel3ParaGravar;
    } casos[] = {
        {"83 in store 2", 83, 2, u"LISTA1", u"Nivel1", true},
        {"83 in another store", 83, 1, u"NOME2", u"OBSERV1", false},
        {"another variant in store 2", 0, 2, u"NOME2", u"OBSERV1", false},
    };
    // Each case inserts a new code (1, 2, 3) and cancels it, so no earlier case leaves a row in
    // the way.
    qint64 codigo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao().FatModNf = c.variante;
        sessao().LojaEmpresa = c.loja;
        run(u"abre TFoCadProduto\n"
            "entrada \"Incluir Novo\" responde \"%1\"\n"
            "clica Incluir\n"
            "preenche UNID_PAD \"GL\"\n"
            "tecla Tab\n"
            "aguarda 10 ms\n"_s.arg(++codigo));
        EXPECT_EQ(focado(), QString::fromUtf16(c.aposUnidade));
        run(u"preenche LISTA1 \"4\"\ntecla Tab\naguarda 10 ms\n"_s);
        EXPECT_EQ(focado(), QString::fromUtf16(c.aposLista1));
        run(u"preenche cbNivel3 \"LATAS\"\ntecla Tab\naguarda 10 ms\n"_s);
        // Only the landing on BotaoGravar matters here. The actual focus is printed when it
        // differs.
        EXPECT_EQ(focado() == u"BotaoGravar"_s, c.nivel3ParaGravar) << focado().toStdString();
        // Cancel removes the new row and fecha closes the screen, so the next case starts from a
        // fresh screen.
        run(u"clica BotaoCancelar\nfecha\n"_s);
    }

    // while changing, the jump into "Lista 1" asks access code 196 and the twin jumps on
    produtoCompleto(20, u"BASE"_s);
    // Variant 83 in store 2 again, now changing a saved product that is protected by code 196.
    sessao().FatModNf = 83;
    sessao().LojaEmpresa = 2;
    senha(196, u"precos"_s);
    // Leaving the unit goes to LISTA1, which asks for code 196. Once granted, the twin takes the
    // value, and tabbing from it jumps to Nivel1 as LISTA1 itself would.
    run(uR"S(
        abre TFoCadProduto
        clica Alterar
        preenche UNID_PAD "KG"
        tecla Tab
        aguarda 10 ms
        confere-titulo "Entre com a senha 196"
        preenche EdSenha "precos"
        clica OK
        aguarda 10 ms
        confere-estado edLista1Liberada focado
        preenche edLista1Liberada "8"
        tecla Tab
        aguarda 10 ms
        confere-estado Nivel1 focado
        confere-estado LISTA1 visivel
        clica BotaoGravar
    )S"_s);
    // The unit and the twin's price are saved together.
    EXPECT_EQ(linhas(u"SELECT UNID_PAD, LISTA1 FROM Estproma WHERE Cod_Reduz = 20"_s), u"KG|8"_s);
}

// Variant 193: "Preços" shows during a change only and opens "Lista de Preço"
// behind access code 196; choosing another page hides it again.
TEST_F(CadastroTela, Variant193OpensThePriceListPageOfAChangeThroughPrecos)
{
    // With variant 193, btPrecos stays hidden while browsing, consulting and inserting, and shows
    // only while changing.
    produtoCompleto(10, u"BASE"_s);
    sessao().FatModNf = 193;
    senha(196, u"precos"_s);
    run(uR"S(
        abre TFoCadProduto
        confere-estado btPrecos oculto
        clica Consultar
        confere-estado btPrecos oculto
        clica BotaoCancelar
        entrada "Incluir Novo" responde "11"
        clica Incluir
        confere-estado btPrecos oculto
        clica BotaoCancelar
        clica Alterar
        confere-estado btPrecos visivel
    )S"_s);
    QTabWidget* abas = tela()->pages();
    // The price page is looked up by object name, and its tab visibility is read through the
    // QTabWidget.
    QWidget* precos = tela()->findChild<QWidget*>(u"tsListadePreço"_s);
    ASSERT_TRUE(precos);
    const auto precosVisivel = [&] { return abas->isTabVisible(abas->indexOf(precos)); };
    // Even during a change the page stays hidden until btPrecos is granted.
    EXPECT_FALSE(precosVisivel()) << "hidden while changing in this variant";

    // A wrong password shows an error and leaves the page hidden, with the entry page still
    // current.
    run(uR"S(
        clica btPrecos
        confere-titulo "Entre com a senha 196"
        preenche EdSenha "errada"
        mensagem "Senha invalida" icone erro
        clica OK
    )S"_s);
    EXPECT_FALSE(precosVisivel()) << "refused";
    EXPECT_EQ(abas->currentWidget(), tela()->entryPage());

    // The right password shows the page and makes it the current one.
    run(uR"S(
        clica btPrecos
        confere-titulo "Entre com a senha 196"
        preenche EdSenha "precos"
        clica OK
    )S"_s);
    EXPECT_TRUE(precosVisivel());
    EXPECT_EQ(abas->currentWidget(), precos);

    // Choosing another page hides the price page again, and cancelling the change hides btPrecos.
    run(u"clica \"Secundário\""_s);
    EXPECT_FALSE(precosVisivel()) << "left: hidden again";
    run(u"clica BotaoCancelar\nconfere-estado btPrecos oculto"_s);
}

}  // namespace

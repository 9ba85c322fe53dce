// The pages "Estatísticos" and "Lista de Preço" of the product register as a
// user drives them: the lists derived from list 1, the markups over the last
// cost, the kilo price, the save's markup and client prices, the lock of the
// price lists and the names of the lists.
#include "CadastroFixture.h"
#include "CostingScreens.h"
#include "FieldEdit.h"
#include "ScreenRegistry.h"
#include "uCadProduto.h"

#include <QComboBox>
#include <QDir>

#include <tuple>

using namespace pcp;
using namespace pcp::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture helpers over CadastroFixture that reset branch 1 and product 10 before each run and read
// back what the register saved.
class PaginasPrecos : public CadastroFixture {
protected:
    // Finds the open product register by its name and casts it; qobject_cast yields null if the
    // screen is not open or is of another type.
    TFoCadProduto* tela() { return qobject_cast<TFoCadProduto*>(screens.find(u"TFoCadProduto"_s)); }

    // The branch's percentages of lists 2 and 3.
    void percentuais(double l2, double l3)
    {
        // Emptying Filial first leaves one row for branch 1, so the register can only read these
        // two percentages.
        exec(u"DELETE FROM Filial"_s);
        linha(u"Filial"_s, {{u"Filial"_s, 1}, {u"PERCENT_L2"_s, l2}, {u"PERCENT_L3"_s, l3}});
    }
    // Product 10 alone in the branch, with these fields.
    void soOProduto(const QVariantMap& campos)
    {
        // Emptying Estproma first makes product 10 the only row, which is what "seleciona grid 1
        // 1" in the scripts relies on.
        exec(u"DELETE FROM Estproma"_s);
        produtoCompleto(10, u"VERNIZ"_s, campos);
    }
    // The product's fields as stored, joined by "|".
    QString gravado(const QString& campos)
    {
        // The column list is spliced into the SQL as given, so callers pass comma-separated column
        // names; numbers come back with a decimal point ("12.5"), unlike the boxes, which show a
        // comma.
        return linhas(u"SELECT %1 FROM Estproma WHERE Cod_Reduz = 10"_s.arg(campos));
    }
    // Looks the box up by object name on the register, so the register must already be open; a
    // wrong name gives null.
    FieldEdit* caixa(const QString& nome) { return tela()->findChild<FieldEdit*>(nome); }
};

// Changes product 10 and shows a page.
QString alteraEMostra(const QString& pagina)
{
    // Opens the register, selects the first grid row, enters change mode and shows the page named
    // by its caption; the quotes let captions with spaces through.
    return u"abre TFoCadProduto\nseleciona grid 1 1\nclica Alterar\nclica \"%1\"\n"_s.arg(pagina);
}

TEST_F(PaginasPrecos, LeavingLista1DerivesTheListsFromTheBranchPercentagesReadAgain)
{
    struct Caso {
        const char* nome;
        int variante;
        double l2, l3;
        const char16_t* digitado;
        const char16_t* esperado;  // LISTA1|LISTA2|LISTA3 as saved
    } casos[] = {
        {"10 % on list 2, 0 leaves list 3", 0, 10, 0, u"12,5", u"12.5|13.75|99"},
        {"both lists", 0, 10, 15, u"20", u"20|22|23"},
        {"variant 47 cuts to 2 decimals", 47, 12.345, 0, u"10", u"10|11.23|99"},
        {"no percentages: list 1 alone", 0, 0, 0, u"7", u"7|5|99"},
    };
    // Each case sets its own variant, branch and product, so no case depends on the one before.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao().FatModNf = c.variante;
        percentuais(1, 1);  // what the branch had when the register opened
        soOProduto({{u"LISTA1"_s, 4}, {u"LISTA2"_s, 5}, {u"LISTA3"_s, 99}});
        // Checking the focus makes sure the Tab below really leaves edLista1.
        run(alteraEMostra(u"Lista de Preço"_s) + u"confere-estado edLista1 focado\n"_s);
        percentuais(c.l2, c.l3);
        // The value is typed with a decimal comma; the Tab leaves the box, the save writes the
        // lists and "fecha" closes the register for the next case.
        run(u"preenche edLista1 \"%1\"\ntecla Tab\nclica BotaoGravar\nfecha\n"_s.arg(QString::fromUtf16(c.digitado)));
        EXPECT_EQ(gravado(u"LISTA1, LISTA2, LISTA3"_s), QString::fromUtf16(c.esperado));
    }
}

// The derived list 2 shows at once with four decimals ("13,7500"). Leaving "abc" changes nothing
// on screen; the expected error only comes with the save, and retyping 12,5 lets the second save
// through.
TEST_F(PaginasPrecos, ADerivedListShowsAtOnceAndTextThatIsNoNumberIsLeftForTheSave)
{
    percentuais(10, 0);
    soOProduto({{u"LISTA1"_s, 4}, {u"LISTA2"_s, 5}});
    run(alteraEMostra(u"Lista de Preço"_s) + uR"S(
        preenche edLista1 "12,5"
        tecla Tab
        confere edLista2 "13,7500"
        preenche edLista1 "abc"
        tecla Tab
        confere edLista2 "13,7500"
        mensagem "'abc' não é um número válido (campo Lista 1)" icone erro
        clica BotaoGravar
        preenche edLista1 "12,5"
        clica BotaoGravar
    )S"_s);
    EXPECT_EQ(gravado(u"LISTA1, LISTA2"_s), u"12.5|13.75"_s);
}

// Each case types on one page and saves. Example: in variant 160, a last cost of 8 with markup 25
// in LISTA6 gives list 1 = 8 × 1.25 = 10, and a sale price of 12 over a cost of 8 gives a markup
// of 50. In variant 170, 3 × 1.33333 rounds to 4. In variant 121, a kilo price of 3,5 times a
// factor of 1,2 gives 4.2.
TEST_F(PaginasPrecos, MarkupRulesOfTheVariantsActOnTheBoxLeft)
{
    struct Caso {
        const char* nome;
        int variante;
        QVariantMap campos;
        // The page the steps run on is named in `pagina`.
        const char16_t* passos;    // on "Estatísticos" or "Lista de Preço"
        const char16_t* pagina;
        const char16_t* consulta;  // fields read back after the save
        const char16_t* esperado;
    } casos[] = {
        {"160: the last cost sets list 1 from the markup",
         160, {{u"LISTA6"_s, 25}, {u"LISTA1"_s, 1}}, u"preenche ULTIMOCUST \"8\"\ntecla Tab\n", u"Estatísticos",
         u"LISTA1, LISTA6", u"10|25"},
        {"160: the sale price sets the markup",
         160, {{u"ULTIMOCUST"_s, 8}, {u"LISTA6"_s, 25}}, u"preenche edPrecoVenda \"12\"\ntecla Tab\n", u"Estatísticos",
         u"LISTA1, LISTA6", u"12|50"},
        {"160: markup 2 and sale price 2 over the last cost",
         160, {{u"ULTIMOCUST"_s, 8}, {u"LISTA6"_s, 25}},
         u"preenche edMarkup2 \"50\"\ntecla Tab\nconfere edPrecoVenda2 \"12,0000\"\npreenche edPrecoVenda2 \"10\"\ntecla Tab\n",
         u"Estatísticos", u"LISTA2, LISTA7", u"10|25"},
        {"170: list 1 rounded to 2 decimals",
         170, {{u"LISTA6"_s, 33.333}}, u"preenche ULTIMOCUST \"3\"\ntecla Tab\n", u"Estatísticos", u"LISTA1",
         u"4"},
        {"81: the price never goes down, lists 2 to 4 follow",
         81, {{u"LISTA6"_s, 20}, {u"LISTA1"_s, 15}}, u"preenche ULTIMOCUST \"10\"\ntecla Tab\n", u"Estatísticos",
         u"LISTA1, LISTA2, LISTA3, LISTA4", u"15|14.25|18.75|17.81"},
        {"81: the markup raises list 1",
         81, {{u"ULTIMOCUST"_s, 10}, {u"LISTA1"_s, 15}}, u"preenche edMarkup \"60\"\ntecla Tab\n", u"Estatísticos",
         u"LISTA1, LISTA2", u"16|15.2"},
        {"standard: the last cost sets nothing",
         0, {{u"LISTA6"_s, 25}, {u"LISTA1"_s, 1}}, u"preenche ULTIMOCUST \"8\"\ntecla Tab\n", u"Estatísticos",
         u"LISTA1, ULTIMOCUST", u"1|8"},
        {"121: kilo price times the price factor",
         121, {{u"LISTA2"_s, 1}}, u"preenche edPrecoKg \"3,5\"\npreenche edFatorPreco \"1,2\"\ntecla Tab\n",
         u"Lista de Preço", u"LISTA2", u"4.2"},
        {"121: a price factor of 0 leaves list 2",
         121, {{u"LISTA2"_s, 1}}, u"preenche edPrecoKg \"3,5\"\ntecla Tab\n", u"Lista de Preço", u"LISTA2, CT",
         u"1|3.5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // FatModNf on the session chooses which variant's rules the register applies.
        sessao().FatModNf = c.variante;
        soOProduto(c.campos);
        run(alteraEMostra(QString::fromUtf16(c.pagina)) + QString::fromUtf16(c.passos) +
            u"clica BotaoGravar\nfecha\n"_s);
        EXPECT_EQ(gravado(QString::fromUtf16(c.consulta)), QString::fromUtf16(c.esperado));
    }
}

// Consulting shows the stored markup (1), while changing recomputes it from an intermediate cost
// of 8 and list 1 of 10: (10 / 8 − 1) × 100 = 25. Cancelling keeps 1. A save with the cost changed
// to 5 stores (10 / 5 − 1) × 100 = 100, even though Estatísticos was never shown.
TEST_F(PaginasPrecos, Variant150TakesTheMarkupFromTheIntermediateCostOnShowingAndOnSaveButNotInConsult)
{
    sessao().FatModNf = 150;
    soOProduto({{u"CustoIntermediario"_s, 8}, {u"LISTA1"_s, 10}, {u"LISTA6"_s, 1}});
    run(uR"S(
        abre TFoCadProduto
        seleciona grid 1 1
        clica Consultar
        clica "Estatísticos"
        confere edMarkup "1,0000"
        clica BotaoCancelar
        clica Alterar
        clica "Estatísticos"
        confere edMarkup "25,0000"
        clica BotaoCancelar
    )S"_s);
    EXPECT_EQ(gravado(u"LISTA6"_s), u"1"_s) << "cancelled";

    // the save takes it again from what the boxes hold, without the page being shown
    run(uR"S(
        clica Alterar
        clica "Secundário"
        preenche CustoIntermediario "5"
        clica BotaoGravar
    )S"_s);
    EXPECT_EQ(gravado(u"LISTA6"_s), u"100"_s);
}

// With no LISTA6 the markup is zero; in both variants the save shows the warning without an icon
// and then goes on to store the product.
TEST_F(PaginasPrecos, TheSaveWarnsOfAZeroMarkupInTheMarkupVariants)
{
    for (int variante : {160, 81}) {
        SCOPED_TRACE(variante);
        sessao().FatModNf = variante;
        soOProduto({{u"ULTIMOCUST"_s, 8}, {u"LISTA1"_s, 12}});
        run(alteraEMostra(u"Secundário"_s) + uR"S(
            mensagem "Mark Up zerado, verifique preço de venda!" icone nenhum
            clica BotaoGravar
            fecha
        )S"_s);
        EXPECT_EQ(gravado(u"LISTA1"_s), u"12"_s) << "the save goes on";
    }
}

// List 1 set to 20 with 10 % gives list 2 = 22. In variants 86 and 239, the client prices of
// product 10 on lists 1 and 2 take these values, while list 3 (unchanged) and product 11 keep
// theirs; any other variant leaves all client prices as they were.
TEST_F(PaginasPrecos, ClientPricesFollowTheListsThatChangedInTheirVariants)
{
    struct Caso {
        const char* nome;
        int variante;
        const char16_t* esperado;  // client, list, price of product 10
    } casos[] = {
        {"86 keeps them in step", 86, u"1|1|20 2|2|22 3|3|3 4|1|20"},
        {"239 keeps them in step", 239, u"1|1|20 2|2|22 3|3|3 4|1|20"},
        {"others leave them", 0, u"1|1|1 2|2|2 3|3|3 4|1|1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao().FatModNf = c.variante;
        percentuais(10, 0);
        soOProduto({{u"LISTA1"_s, 1}, {u"LISTA2"_s, 2}, {u"LISTA3"_s, 3}});
        exec(u"DELETE FROM PRECOCLI"_s);
        // Inserts a client price for branch 1; the list number is stored as text.
        const auto preco = [&](int cliente, int produto, const QString& lista, double valor) {
            linha(u"PRECOCLI"_s, {{u"FILIAL"_s, 1}, {u"COD_CLIFOR"_s, cliente}, {u"COD_REDUZ"_s, produto},
                                  {u"LISTA"_s, lista}, {u"PRECO"_s, valor}});
        };
        preco(1, 10, u"1"_s, 1);
        preco(2, 10, u"2"_s, 2);
        preco(3, 10, u"3"_s, 3);  // list 3 does not change (its percentage is 0)
        preco(4, 10, u"1"_s, 1);
        preco(1, 11, u"1"_s, 1);  // another product
        run(alteraEMostra(u"Lista de Preço"_s) + uR"S(
            preenche edLista1 "20"
            tecla Tab
            clica BotaoGravar
            fecha
        )S"_s);
        // Rows come back separated by a space and fields by "|", as the expected strings show.
        EXPECT_EQ(linhas(u"SELECT COD_CLIFOR, LISTA, PRECO FROM PRECOCLI WHERE COD_REDUZ = 10 ORDER BY COD_CLIFOR"_s),
                  QString::fromUtf16(c.esperado));
        EXPECT_EQ(texto(u"SELECT PRECO FROM PRECOCLI WHERE COD_REDUZ = 11"_s), u"1"_s) << "another product";
    }
}

// With the lists locked, edLista1, edLista10, edPrecoVenda and LISTA1 on Principal are disabled,
// while DATA_L1 and ULTIMOCUST stay enabled. Unlocked, edLista1 holds the focus, which is why %2
// differs from %1.
TEST_F(PaginasPrecos, LockedPriceListsCannotBeTypedOnAnyPage)
{
    struct Caso {
        const char* nome;
        int variante;
        bool bloqueadas;
    } casos[] = {
        {"variant 102 locks them", 102, true},
        // without an external login nobody holds the blocking permission
        {"standard", 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao().FatModNf = c.variante;
        soOProduto({{u"LISTA1"_s, 4}});
        // The two-argument arg fills %1 and %2 in one pass.
        const QString estado = c.bloqueadas ? u"desabilitado"_s : u"habilitado"_s;
        run(alteraEMostra(u"Lista de Preço"_s) +
            u"confere-estado edLista1 %1\nconfere-estado edLista10 %1\nconfere-estado edLista1 %2\n"
            "confere-estado DATA_L1 habilitado\n"
            "clica \"Estatísticos\"\nconfere-estado edPrecoVenda %1\nconfere-estado ULTIMOCUST habilitado\n"
            "clica Principal\nconfere-estado LISTA1 %1\nclica BotaoCancelar\nfecha\n"_s.arg(
                estado, c.bloqueadas ? u"desabilitado"_s : u"focado"_s));
    }
}

// Branch 1's NomLista rows become the object names of the list boxes (VAREJO, ATACADO), and list
// 2, with no name for branch 1, stays "Lista 2"; branch 2's rows are ignored. Example: VAREJO 30
// at 10 % shows 33 in list 2, which is then typed over with 34; choosing "ATACADO 20%" stores
// markup code 2, and the ticked box stores "S".
TEST_F(PaginasPrecos, ListsAndMarkupsTakeTheBranchNamesAndConsultChangesNothing)
{
    linha(u"NomLista"_s, {{u"Filial"_s, 1}, {u"Lista"_s, 1}, {u"Descricao"_s, u"VAREJO"_s}});
    linha(u"NomLista"_s, {{u"Filial"_s, 1}, {u"Lista"_s, 3}, {u"Descricao"_s, u"ATACADO"_s}});
    linha(u"NomLista"_s, {{u"Filial"_s, 2}, {u"Lista"_s, 2}, {u"Descricao"_s, u"OUTRA FILIAL"_s}});
    // The third markup belongs to branch 2 and must not reach the combo box.
    for (const auto& [filial, codigo, descricao] :
         {std::tuple{1, 1, u"VAREJO 30%"_s}, {1, 2, u"ATACADO 20%"_s}, {2, 3, u"OUTRA FILIAL"_s}})
        linha(u"Markup"_s, {{u"Filial"_s, filial}, {u"Codigo_Markup"_s, codigo}, {u"Descricao"_s, descricao}});
    percentuais(10, 0);
    soOProduto({{u"LISTA1"_s, 4}, {u"LISTA2"_s, 5}, {u"Codigo_Markup"_s, 1}});
    run(uR"S(
        abre TFoCadProduto
        seleciona grid 1 1
        clica Consultar
        clica "Estatísticos"
        confere cbMarkup "VAREJO 30%"
        confere-estado cbMarkup desabilitado
        confere-estado btMarkup desabilitado
        clica "Lista de Preço"
        confere-estado VAREJO desabilitado
        confere-estado ckListaPreco desabilitado
        clica BotaoCancelar
        clica Alterar
        clica "Estatísticos"
        preenche cbMarkup "ATACADO 20%"
        clica "Lista de Preço"
        preenche VAREJO "30"
        preenche ATACADO "7"
        confere edLista2 "33,0000"
        preenche "Lista 2" "34"
        preenche ckListaPreco sim
        clica BotaoGravar
    )S"_s);
    EXPECT_EQ(gravado(u"LISTA1, LISTA2, LISTA3, LISTAPRECO, Codigo_Markup"_s), u"30|34|7|S|2"_s);
    // The combo box is read after the run, so its count reflects the list as the register loaded
    // it.
    QComboBox* markups = tela()->findChild<QComboBox*>(u"cbMarkup"_s);
    ASSERT_TRUE(markups);
    EXPECT_EQ(markups->count(), 2) << "the branch's markups only";
}

}  // namespace

namespace {

// "Empenho 1" is what open service budgets reserve, set by the register at
// every change; only variant 160 lets it be typed over, behind access code 58.
TEST_F(PaginasPrecos, TheReservedQuantityIsTypedOverOnlyInVariant160BehindAccessCode58)
{
    // Standard variant: the stored 3 shows as 0 and the box stays read-only.
    soOProduto({{u"QTD_EMP1"_s, 3}, {u"LISTA6"_s, 25}});
    run(alteraEMostra(u"Estatísticos"_s) + u"confere QTD_EMP1 \"0\"\n"_s);
    EXPECT_TRUE(caixa(u"QTD_EMP1"_s)->isReadOnly()) << "standard: read-only";
    run(u"clica BotaoCancelar\nfecha\n"_s);

    sessao().FatModNf = 160;
    // Gives access code 58 the password the scripts type.
    senha(58, u"gerente"_s);
    // Leaving QTD_PED asks for password 58; the waits let the password window open before the
    // script checks its title. A wrong password shows the error and leaves QTD_EMP1 read-only.
    run(alteraEMostra(u"Estatísticos"_s) + uR"S(
        preenche QTD_PED "2"
        tecla Tab
        aguarda 10 ms
        confere-titulo "Entre com a senha 58"
        preenche EdSenha "errada"
        mensagem "Senha invalida" icone erro
        clica OK
        aguarda 10 ms
    )S"_s);
    EXPECT_TRUE(caixa(u"QTD_EMP1"_s)->isReadOnly()) << "refused";
    // Going to Principal and back asks again; the right password opens QTD_EMP1, and the save asks
    // for the same password once more before storing 7.
    run(uR"S(
        clica Principal
        clica "Estatísticos"
        preenche QTD_PED "2"
        tecla Tab
        aguarda 10 ms
        confere-titulo "Entre com a senha 58"
        preenche EdSenha "gerente"
        clica OK
        aguarda 10 ms
        preenche QTD_EMP1 "7"
        clica BotaoGravar
        aguarda 10 ms
        confere-titulo "Entre com a senha 58"
        preenche EdSenha "gerente"
        clica OK
    )S"_s);
    EXPECT_EQ(gravado(u"QTD_EMP1"_s), u"7"_s);
}

}  // namespace

namespace {

// "$" opens the markup register over the register while a product is being
// changed; a markup added there is in the list at its next drop-down.
TEST_F(PaginasPrecos, TheMarkupButtonOpensTheMarkupRegisterWhileChanging)
{
    // The registry is a process-wide singleton; the costing screens must be in it for the markup
    // button to find its screen, and destroyAll at the end keeps the windows opened here out of
    // later tests.
    registerCostingScreens(ScreenRegistry::instance());  // where the register looks the screen up
    soOProduto({});
    // In consult mode the markup button is disabled; changing enables it.
    run(uR"S(
        abre TFoCadProduto
        seleciona grid 1 1
        clica Consultar
        clica "Estatísticos"
        confere-estado btMarkup desabilitado
        clica BotaoCancelar
        clica Alterar
        clica "Estatísticos"
    )S"_s);
    // added after the list was read: it shows at the next drop-down
    linha(u"Markup"_s, {{u"Filial"_s, 1}, {u"Codigo_Markup"_s, 4}, {u"Descricao"_s, u"NOVO"_s}});
    // The markup register opens as its own window with its insert button enabled; after closing it
    // the script returns to the product register, where "NOVO", added after the list was read, can
    // be chosen and is stored as code 4.
    run(uR"S(
        clica btMarkup
        janela "Cadastro e Consulta de Markup :"
        confere-estado btIncluir habilitado
        fecha
        janela FoCadProduto
        preenche cbMarkup "NOVO"
        clica BotaoGravar
    )S"_s);
    EXPECT_EQ(gravado(u"Codigo_Markup"_s), u"4"_s);
    ScreenRegistry::instance().destroyAll();
}

}  // namespace

namespace {

// After an external login the lists are locked for a user whose group holds
// the blocking permission, and for nobody else.
TEST_F(PaginasPrecos, TheBlockingPermissionLocksTheListsOfTheUsersWhoHoldIt)
{
    // The login store lives under the temporary directory. ANA is in group 10, which holds the
    // blocking permission, and in group 11; BIA is in group 11 only.
    const QString base = tmp.path() + u"/login/"_s;
    QDir().mkpath(base);
    auto login = Store::open(loginStorePath(base), loginTables());
    login->db().exec(u"INSERT INTO GruposUsuarios VALUES (10, 'Precos', 'S');"
                     "INSERT INTO GruposUsuarios VALUES (11, 'Cadastro', 'S');"
                     "INSERT INTO GruposPorUsuario VALUES (1, 10, 'ANA');"
                     "INSERT INTO GruposPorUsuario VALUES (1, 11, 'ANA');"
                     "INSERT INTO GruposPorUsuario VALUES (1, 11, 'BIA');"
                     "INSERT INTO PermissoesPorGrupo VALUES (10, 1, 'Bloqueia(o)AltListaPrCadProd', 'Listas');"
                     "INSERT INTO PermissoesPorGrupo VALUES (11, 2, 'EditarProduto', 'Editar');"
                     "INSERT INTO PermissoesPorGrupo VALUES (11, 3, 'AcessoAltPrecoCadProd', 'Precos')"_s);
    sessao().LoginExterno = true;
    sessao().BaseLogin = base;
    sessao().NivelUsuario = u"USU"_s;
    soOProduto({{u"LISTA1"_s, 4}});
    for (const auto& [usuario, estado] : {std::pair{u"ANA"_s, u"desabilitado"_s}, {u"BIA"_s, u"habilitado"_s}}) {
        SCOPED_TRACE(usuario.toStdString());
        sessao().UsuarioAtual = usuario;
        // Cleared for each user, so each run reads the permissions of the user set just before it.
        LimpaCachePermissoes();
        run(alteraEMostra(u"Lista de Preço"_s) +
            u"confere-estado edLista1 %1\nconfere-estado edLista2 %1\nclica Principal\nconfere-estado LISTA1 %1\n"
            "clica BotaoCancelar\nfecha\n"_s.arg(estado));
    }
}

}  // namespace

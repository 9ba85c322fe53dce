// The packaging registers driven through the scenario runner, opened by name
// from the registry their subsystem fills: the catalogue with the code it
// gives, and the packagings of a product with the packaging chosen before the
// weights are typed.
#include "CompanyScreens.h"
#include "EmbalagemTables.h"
#include "ConstrutorProduto.h"
#include "ProductTables.h"
#include "PackagingScreens.h"
#include "uCadEmbalPorProd.h"

#include <QTableView>
#include <QTest>

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture for the packaging screens: fills the two hooks of CompanyScreens with the packaging and
// product tables and the packaging screens, so each script below can open TfoCadEmbalagem or
// TfoCadEmbalPorProd by name.
class EmbalagemTelas : public test::CompanyScreens {
protected:
    // Product tables are declared here as well as packaging tables, because the per-product
    // fixture derived below writes products into the same company.
    void declareTables(Catalog& c) override
    {
        declarePackagingTables(c);
        declareProductTables(c);
    }
    void registerScreens(ScreenRegistry& registry) override { registerPackagingScreens(registry); }

    // Every seeded catalogue row gets the fixed weights Peso_Liq 1 and Peso_Embal 0.1. Later
    // checks compare against exactly these values to prove a row was left untouched.
    void addPackaging(int codigo, const QString& descricao)
    {
        exec(u"INSERT INTO EMBALAGE (Codigo, Descricao, Peso_Liq, Peso_Embal) VALUES (?, ?, 1, 0.1)"_s,
             {codigo, descricao});
    }
    // Hides the base sql and turns its result into a QString, so tests can compare a single-cell
    // query directly against a string literal.
    QString sql(const QString& text) { return CompanyScreens::sql(text).toString(); }
};

// ---- the catalogue ----------------------------------------------------------------

TEST_F(EmbalagemTelas, CatalogueIncluirGivesTheNextCodeAndGravarStoresTheRow)
{
    // Each case lists the codes already in the catalogue, the code Incluir must offer and the grid
    // row, counted from 1, where the saved row must appear. With codes 1, 2 and 7 the offer is 8,
    // one above the largest code rather than the first gap 3, and the new row is the fourth, after
    // the three existing ones.
    struct Case {
        const char* name;
        QList<int> existing;
        QString code;
        int row;  // of the new packaging in the grid
    };
    const Case cases[] = {
        {"empty catalogue", {}, u"1"_s, 1},
        {"codes 1, 2 and 7", {1, 2, 7}, u"8"_s, 4},
    };
    // The table is emptied before each case, so the row saved by the previous case cannot change
    // the code the next case expects.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(u"DELETE FROM EMBALAGE"_s);
        for (int codigo : c.existing)
            addPackaging(codigo, u"Lata %1"_s.arg(codigo));
        // %1 is the expected code and %2 the grid row. Each mensagem line announces the box that
        // the click after it must raise. The weights are typed with a decimal comma ("3,6"), read
        // back from the database with a point ("3.6"), and shown again in the grid.
        run(uR"S(
            abre TfoCadEmbalagem
            confere-titulo "Cadastro de Embalagens"
            confere-estado Descricao desabilitado
            clica Incluir
            confere Codigo "%1"
            confere-estado Descricao focado
            confere-estado grid desabilitado
            confere-estado btIncluir desabilitado
            confere-estado btAlterar desabilitado
            confere-estado btExcluir desabilitado
            confere-estado btFechar desabilitado
            confere-estado BotaoCancelar habilitado
            preenche Descricao "Galão 3,6 L"
            preenche Peso_Liq "3,6"
            preenche Peso_Embal "0,45"
            clica Gravar
            confere-estado Descricao desabilitado
            confere-estado btIncluir habilitado
            confere-sql "select Descricao from EMBALAGE where Codigo = %1" "Galão 3,6 L"
            confere-sql "select Peso_Liq from EMBALAGE where Codigo = %1" "3.6"
            confere-sql "select Peso_Embal from EMBALAGE where Codigo = %1" "0.45"
            confere-celula grid %2 "Código" "%1"
            confere-celula grid %2 "Descrição" "Galão 3,6 L"
            fecha
        )S"_s.arg(c.code).arg(c.row));
    }
}

// 32767 is the largest code the screen will give. With that code already taken, Incluir must raise
// the error box and leave the screen browsing: Incluir stays enabled, Gravar stays disabled, and
// the table still holds only the one row.
TEST_F(EmbalagemTelas, CatalogueWithTheLargestCodeTakenRefusesIncluir)
{
    addPackaging(32767, u"Ultima"_s);
    run(uR"S(
        abre TfoCadEmbalagem
        mensagem "Não há mais códigos livres para embalagens: o maior código possível (32767) já existe." icone erro
        clica Incluir
        confere-estado btIncluir habilitado
        confere-estado BotaoGravar desabilitado
        confere-sql "select count(*) from EMBALAGE" "1"
    )S"_s);
}

// Only the fields that are typed change. Peso_Liq of code 2 keeps its seeded 1, and row 1 keeps
// both its description and its 0.1 package weight.
TEST_F(EmbalagemTelas, CatalogueAlterarChangesOnlyTheSelectedRow)
{
    addPackaging(1, u"Lata 18 L"_s);
    addPackaging(2, u"Galao"_s);
    run(uR"S(
        abre TfoCadEmbalagem
        seleciona grid 2
        confere Descricao "Galao"
        clica Alterar
        confere-estado Descricao focado
        confere-estado btFechar desabilitado
        preenche Descricao "Galão 3,6 L"
        preenche Peso_Embal "0,5"
        clica Gravar
        confere-sql "select Descricao from EMBALAGE where Codigo = 2" "Galão 3,6 L"
        confere-sql "select Peso_Liq from EMBALAGE where Codigo = 2" "1"
        confere-sql "select Peso_Embal from EMBALAGE where Codigo = 2" "0.5"
        confere-sql "select Descricao from EMBALAGE where Codigo = 1" "Lata 18 L"
        confere-sql "select Peso_Embal from EMBALAGE where Codigo = 1" "0.1"
        confere-celula grid 2 "Descrição" "Galão 3,6 L"
    )S"_s);
}

// The first Excluir is answered Nao, so both rows remain. After Sim only the selected code 2 is
// gone. The concatenated query checks in one string that exactly one row is left and that it has
// code 1.
TEST_F(EmbalagemTelas, CatalogueExcluirDeletesOnlyWhenConfirmed)
{
    addPackaging(1, u"Lata 18 L"_s);
    addPackaging(2, u"Galao"_s);
    run(uR"S(
        abre TfoCadEmbalagem
        seleciona grid 2
        mensagem "Confirma eliminação deste registro ?" botoes SimNao responde Nao
        clica Excluir
        confere-linhas grid 2
        confere-sql "select count(*) from EMBALAGE" "2"
        seleciona grid 2
        mensagem "Confirma eliminação deste registro ?" responde Sim
        clica Excluir
        confere-linhas grid 1
        confere-sql "select count(*) || '/' || min(Codigo) from EMBALAGE" "1/1"
    )S"_s);
}

// Each case types bad text into one weight field, either while including or while altering. The
// case expects the error box and expects editing to stay open, with Gravar still enabled. After
// Cancelar, the single seeded row must be the only row and must still hold its original values.
// Alterar needs no seleciona here because the grid holds just that one row.
TEST_F(EmbalagemTelas, CatalogueBadInputIsRefusedAndWritesNothing)
{
    addPackaging(1, u"Lata 18 L"_s);
    struct Case {
        const char* name;
        QString button;
        QString field;
        QString text;
        QString message;
    };
    const Case cases[] = {
        {"letters as a new weight", u"Incluir"_s, u"Peso_Liq"_s, u"abc"_s,
         u"'abc' não é um número válido (campo Peso Liquido)"_s},
        {"negative new package weight", u"Incluir"_s, u"Peso_Embal"_s, u"-1"_s,
         u"O peso da embalagem não pode ser negativo!"_s},
        {"letters in an altered weight", u"Alterar"_s, u"Peso_Embal"_s, u"1,2x"_s,
         u"'1,2x' não é um número válido (campo Peso Embal.)"_s},
        {"negative altered content", u"Alterar"_s, u"Peso_Liq"_s, u"-3,5"_s,
         u"O peso líquido não pode ser negativo!"_s},
    };
    // Nothing is reset between cases. Each case cancels, and its last check proves the table is
    // back to its seeded state before the next case runs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(uR"S(
            abre TfoCadEmbalagem
            clica %1
            preenche Descricao "Alterada"
            preenche %2 "%3"
            mensagem "%4" icone erro
            clica Gravar
            confere-estado BotaoGravar habilitado
            clica Cancelar
            confere-sql "select count(*) from EMBALAGE" "1"
            confere-sql "select count(*) from EMBALAGE where Descricao = 'Lata 18 L' and Peso_Liq = 1 and Peso_Embal = 0.1" "1"
            fecha
        )S"_s.arg(c.button, c.field, c.text, c.message));
    }
}

// ---- the packagings of a product ------------------------------------------------------

class EmbalagemPorProduto : public EmbalagemTelas {
protected:
    // Products are seeded in two branches, and code 10 exists in both. EmbProd rows carry only
    // Cod_Reduz and Codigo, with no branch. That is why both branch rows of product 10 show the
    // same two packagings, while Esmalte (20) and verniz (30) have none.
    void SetUp() override
    {
        EmbalagemTelas::SetUp();
        addProduct(1, 10, u"Tinta Acrílica Branca"_s, 1.35);
        addProduct(1, 20, u"Esmalte Sintético Azul"_s, 0.98);
        addProduct(2, 10, u"Tinta Acrílica Branca"_s, 1.35);  // the same code in another branch
        addProduct(2, 30, u"verniz marítimo"_s, 0.9);
        addPackaging(1, u"Lata 18 L"_s);
        addPackaging(2, u"Galão 3,6 L"_s);
        addPackaging(3, u"Balde 20 L"_s);
        exec(u"INSERT INTO EmbProd (Cod_Reduz, Codigo, Peso_Liq, Peso_Embal) VALUES (10, 1, 18, 1.2), (10, 2, 3.6, 0.4)"_s);
    }
    // NovoProduto takes the code first and the branch second, the reverse of this helper's
    // parameter order.
    void addProduct(int filial, int codReduz, const QString& nome, double densidade)
    {
        NovoProduto(codReduz, filial).nome(nome).densidade(densidade).grava(*store);
    }
    // The script that opens the screen and shows the packagings of the
    // product on that row of the product list (ordered by name: Esmalte 20,
    // Tinta 10 of branch 1, Tinta 10 of branch 2, verniz 30).
    static QString openOn(int row)
    {
        return uR"S(
            abre TfoCadEmbalPorProd
            confere-titulo "Cadastro de Embalagens por Produto"
            seleciona grProdutos %1
            clica btOk
            confere-estado grProdutos oculto
        )S"_s.arg(row);
    }
    // Dumps the whole EmbProd table as "code:packaging=net/package", with two decimals, ordered by
    // product and packaging code and joined by spaces. A test can then compare the entire table in
    // one string and catch a stray extra row. For example, the seeded row (10, 1, 18, 1.2) becomes
    // "10:1=18.00/1.20".
    QString embProd()
    {
        QStringList linhas;
        Statement st = store->db().prepare(
            u"select Cod_Reduz, Codigo, Peso_Liq, Peso_Embal from EmbProd order by Cod_Reduz, Codigo"_s);
        while (st.next())
            linhas << u"%1:%2=%3/%4"_s.arg(st.intValue(0))
                          .arg(st.intValue(1))
                          .arg(st.doubleValue(2), 0, 'f', 2)
                          .arg(st.doubleValue(3), 0, 'f', 2);
        return linhas.join(u' ');
    }
    // The dump of the two rows inserted in SetUp. Tests that must write nothing compare the table
    // against it.
    static constexpr auto seeded = u"10:1=18.00/1.20 10:2=3.60/0.40";
};

// The product list shows all four products from both branches, and rows 2 and 3 are both code 10.
// The search then moves the current row to the first name that starts with the typed text.
TEST_F(EmbalagemPorProduto, ProductListShowsEveryBranchAndTheSearchFindsTheStartOfTheName)
{
    run(uR"S(
        abre TfoCadEmbalPorProd
        confere-estado grProdutos focado
        confere-estado grid oculto
        confere-linhas grProdutos 4
        confere-celula grProdutos 1 "Descrição" "Esmalte Sintético Azul"
        confere-celula grProdutos 2 "Código" "10"
        confere-celula grProdutos 3 "Código" "10"
    )S"_s);
    // The screen object is fetched so the product grid's current row can be read directly; that
    // row is counted from 0, while the script's rows are counted from 1.
    auto* screen = qobject_cast<TfoCadEmbalPorProd*>(screens.find(u"TfoCadEmbalPorProd"_s));
    ASSERT_TRUE(screen);
    struct Case {
        QString step;
        int row;  // current row afterwards, from 0
    };
    // Each step starts from the row the previous one left; "preenche" clears
    // the box first, then types key by key, each key searching again.
    const Case cases[] = {
        {u"preenche edPesquisa \"tin\""_s, 1},                     // case ignored
        {u"preenche edPesquisa \"ESMALTE SINTÉTICO\""_s, 0},       // accented capitals too
        {u"preenche edPesquisa \"Verniz\""_s, 3},                  // a lower-case name, sorted last
        {u"tecla X"_s, 3},                                          // "VernizX" starts no name: the grid stays
        {u"preenche edPesquisa \"Tinta Acrílica Brancas\""_s, 1},  // stays on the last name matched
    };
    // Each step runs on its own, so a failure is traced to the step text and to the row that step
    // left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step.toStdString());
        run(c.step);
        EXPECT_EQ(screen->productGrid()->currentIndex().row(), c.row);
    }
}

// Each case gives a product row in the script and the number of packagings it must list. Rows 2
// and 3 are product 10 in branches 1 and 2 and both list 2 packagings. Row 1 is Esmalte (20),
// which lists none. Voltar must hide the packaging grid and give focus back to the product list.
TEST_F(EmbalagemPorProduto, OkListsThePackagingsOfTheProductSharedByEveryBranch)
{
    struct Case {
        int row;
        int packagings;
    };
    for (const Case& c : {Case{2, 2}, Case{3, 2}, Case{1, 0}}) {
        SCOPED_TRACE(c.row);
        run(openOn(c.row) + uR"S(
            confere-estado grid focado
            confere-linhas grid %1
            confere-estado btVoltar habilitado
            clica Voltar
            confere-estado grid oculto
            confere-estado grProdutos focado
            fecha
        )S"_s.arg(c.packagings));
    }
    // The packaging grid shows weights with a decimal comma and two places. Selecting a packaging
    // row fills cbEmbalagem with that code's catalogue description and fills the weight boxes.
    run(openOn(2) + uR"S(
        confere-celula grid 1 "Código" "1"
        confere-celula grid 1 "Peso Liquido" "18,00"
        confere-celula grid 2 "Peso Embalagem" "0,40"
        seleciona grid 2
        confere cbEmbalagem "Galão 3,6 L"
        confere Peso_Liq "3,60"
    )S"_s);
}

// The product at model row 1 is clicked and then double-clicked. That must give the same state as
// selecting it and pressing Ok: the product list hidden and the packaging grid visible with
// product 10's two rows. ASSERT on isValid stops the test if the row was never laid out.
TEST_F(EmbalagemPorProduto, ADoubleClickOnAProductOpensItAsOkDoes)
{
    run(u"abre TfoCadEmbalPorProd\n"_s);
    auto* screen = qobject_cast<TfoCadEmbalPorProd*>(screens.find(u"TfoCadEmbalPorProd"_s));
    ASSERT_TRUE(screen);
    QTableView* products = screen->productGrid();
    const QRect tinta = products->visualRect(products->model()->index(1, 0));  // product 10 of branch 1
    ASSERT_TRUE(tinta.isValid());
    QTest::mouseClick(products->viewport(), Qt::LeftButton, {}, tinta.center());
    QTest::mouseDClick(products->viewport(), Qt::LeftButton, {}, tinta.center());
    EXPECT_FALSE(products->isVisible());
    EXPECT_TRUE(screen->grid()->isVisible());
    EXPECT_EQ(screen->grid()->model()->rowCount(), 2);
}

// Incluir works in two phases. At first only the packaging combo, its Ok button and Voltar are
// usable. Confirming the packaging disables the combo and Voltar and opens the weights and Gravar.
// Row 1 is Esmalte (20), so the saved row is appended as "20:3".
TEST_F(EmbalagemPorProduto, IncluirChoosesThePackagingBeforeTheWeights)
{
    run(openOn(1) + uR"S(
        clica Incluir
        confere-estado cbEmbalagem focado
        confere-estado btOkEmbalagem habilitado
        confere-estado Peso_Liq desabilitado
        confere-estado BotaoGravar desabilitado
        confere-estado BotaoCancelar desabilitado
        confere-estado btAlterar desabilitado
        confere-estado grid desabilitado
        confere-estado btVoltar habilitado
        preenche cbEmbalagem "Balde 20 L"
        clica btOkEmbalagem
        confere-estado Peso_Liq focado
        confere-estado cbEmbalagem desabilitado
        confere-estado btOkEmbalagem desabilitado
        confere-estado btVoltar desabilitado
        confere-estado BotaoGravar habilitado
        preenche Peso_Liq "20"
        preenche Peso_Embal "1,15"
        clica Gravar
        confere-estado btVoltar habilitado
        confere-linhas grid 1
        confere-celula grid 1 "Código" "3"
    )S"_s);
    EXPECT_EQ(embProd(), u"10:1=18.00/1.20 10:2=3.60/0.40 20:3=20.00/1.15"_s);
}

// Lata 18 L (code 1) is already linked to product 10, so it is refused at btOkEmbalagem, before
// any weight is typed, and the screen returns to browsing. The second attempt leaves Peso_Embal
// blank, which is stored as 0 ("19.00/0.00").
TEST_F(EmbalagemPorProduto, ASecondRowForTheSamePackagingIsRefusedBeforeTheWeights)
{
    run(openOn(2) + uR"S(
        clica Incluir
        preenche cbEmbalagem "Lata 18 L"
        mensagem "Registro já existente!"
        clica btOkEmbalagem
        confere-estado btIncluir habilitado
        confere-estado grid habilitado
        confere-estado BotaoGravar desabilitado
        confere-estado cbEmbalagem desabilitado
        confere-linhas grid 2
        clica Incluir
        preenche cbEmbalagem "Balde 20 L"
        clica btOkEmbalagem
        preenche Peso_Liq "19"
        clica Gravar
    )S"_s);
    EXPECT_EQ(embProd(), u"10:1=18.00/1.20 10:2=3.60/0.40 10:3=19.00/0.00"_s);
}

// Alterar keeps the combo disabled, so only the weights can change. Peso_Embal of the edited row
// keeps 0.40.
TEST_F(EmbalagemPorProduto, AlterarChangesTheWeightsAndKeepsThePackaging)
{
    run(openOn(2) + uR"S(
        seleciona grid 2
        clica Alterar
        confere-estado Peso_Liq focado
        confere-estado cbEmbalagem desabilitado
        confere-estado btVoltar desabilitado
        confere-estado btIncluir desabilitado
        preenche Peso_Liq "3,75"
        clica Gravar
        confere-celula grid 2 "Peso Liquido" "3,75"
    )S"_s);
    EXPECT_EQ(embProd(), u"10:1=18.00/1.20 10:2=3.75/0.40"_s);
}

// With no seleciona, Excluir acts on the current row. The surviving row is code 2, so the deleted
// row was the first one, code 1.
TEST_F(EmbalagemPorProduto, ExcluirDeletesOnlyWhenConfirmed)
{
    run(openOn(2) + uR"S(
        mensagem "Confirma eliminação deste registro ?" responde Nao
        clica Excluir
        confere-linhas grid 2
        mensagem "Confirma eliminação deste registro ?" responde Sim
        clica Excluir
        confere-linhas grid 1
        confere-celula grid 1 "Código" "2"
    )S"_s);
    EXPECT_EQ(embProd(), u"10:2=3.60/0.40"_s);
}

// Every case starts on product row 2, is closed with fecha, and must leave EmbProd exactly as
// seeded.
TEST_F(EmbalagemPorProduto, BadInputIsRefusedAndWritesNothing)
{
    struct Case {
        const char* name;
        QString steps;
    };
    // In the last case, Voltar is pressed after a packaging is chosen but before it is confirmed.
    // The product list must come back, and reopening with btOk must find the screen browsing, with
    // Incluir enabled.
    const Case cases[] = {
        {"no packaging chosen", uR"S(
            clica Incluir
            mensagem "Escolha uma embalagem da lista!"
            clica btOkEmbalagem
            confere-estado cbEmbalagem focado
            clica Voltar
        )S"_s},
        {"letters in a new weight", uR"S(
            clica Incluir
            preenche cbEmbalagem "Balde 20 L"
            clica btOkEmbalagem
            preenche Peso_Liq "vinte"
            mensagem "'vinte' não é um número válido (campo Peso Liquido)" icone erro
            clica Gravar
            confere-estado BotaoGravar habilitado
            clica Cancelar
        )S"_s},
        {"negative altered weight", uR"S(
            clica Alterar
            preenche Peso_Embal "-0,4"
            mensagem "O peso da embalagem não pode ser negativo!" icone erro
            clica Gravar
            clica Cancelar
        )S"_s},
        {"Voltar while the packaging is chosen", uR"S(
            clica Incluir
            preenche cbEmbalagem "Balde 20 L"
            clica Voltar
            confere-estado grProdutos visivel
            clica btOk
            confere-estado btIncluir habilitado
        )S"_s},
    };
    // Each run begins with abre, so every case starts from a freshly opened screen, whatever the
    // previous case left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(openOn(2) + c.steps + u"\nfecha\n"_s);
        EXPECT_EQ(embProd(), QString::fromUtf16(seeded));
    }
}

// Deleting code 2 from the catalogue leaves product 10's EmbProd row in place. That row is still
// listed with its weights, its combo shows an empty name, and Alterar still saves new weights on
// it.
TEST_F(EmbalagemPorProduto, APackagingDeletedFromTheCatalogueStaysListedWithItsWeights)
{
    run(uR"S(
        abre TfoCadEmbalagem
        seleciona grid 2
        mensagem "Confirma eliminação deste registro ?" responde Sim
        clica Excluir
        fecha
    )S"_s + openOn(2) + uR"S(
        confere-linhas grid 2
        confere-celula grid 2 "Código" "2"
        confere-celula grid 2 "Peso Liquido" "3,60"
        seleciona grid 2
        confere cbEmbalagem ""
        clica Alterar
        preenche Peso_Embal "0,5"
        clica Gravar
    )S"_s);
    // Both stores are checked: the catalogue row is gone, while the product's row holds the
    // altered package weight.
    EXPECT_EQ(sql(u"select count(*) from EMBALAGE where Codigo = 2"_s), u"0"_s);
    EXPECT_EQ(embProd(), u"10:1=18.00/1.20 10:2=3.60/0.50"_s);
}

}  // namespace

// The query-screen base driven through a small query of its own over a table
// of items: what a refused filter or a failed query leaves, the order by a
// clicked title, remembered filters, the restore item, a query read in steps,
// where the buttons and totals go, and "Listar".
#include "DbError.h"
#include "Formats.h"
#include "LayoutGrade.h"
#include "ModelTesters.h"
#include "QueryScreen.h"
#include "RespostasDeImpressao.h"
#include "ScriptedTest.h"
#include "TableRoutines.h"
#include "Transaction.h"
#include "VisualizaRelatorio.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTableView>

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

namespace {

// Defines the Itens table: Codigo is an integer key, Nome holds up to 20 characters, and Valor is
// a float with the mask "###,##0.00". SetUp opens the store with this definition, and runQuery
// hands the same definition to the grid's query, so the grid and the table agree on field types.
// With this mask, a total of 80 reads "80,00" in the tests.
TableDef itensTable()
{
    TableDef t(u"Itens"_s);
    t.field(u"Codigo"_s, FieldType::Integer)
        .string(u"Nome"_s, 20)
        .field(u"Valor"_s, FieldType::Float, 0, u"###,##0.00"_s)
        .key({u"Codigo"_s});
    return t;
}

// "Consulta de Itens": the items worth at least a value, with their total.
class ConsultaItens : public QueryScreen {
public:
    // The widgets are added in the order they are placed, and the Tab test expects that same
    // order: edMinimo, edNome, grItens, btConsultar, btListar, btFechar. edNome is built here as a
    // plain QLineEdit and passed to addFilter so that a test can give it an input mask. edMinimo
    // comes back from addFilter as a FieldEdit.
    ConsultaItens(std::shared_ptr<Store> store, Buttons botoes = Buttons::BesideFilters)
        : QueryScreen(u"foConsultaItens"_s, u"Consulta de Itens"_s, botoes), store_(std::move(store))
    {
        edMinimo = addFilter(u"Valor mínimo"_s, u"edMinimo"_s, FieldType::Float);
        edNome = new QLineEdit;
        edNome->setObjectName(u"edNome"_s);
        addFilter(u"Nome"_s, edNome);
        // The columns are Codigo, Nome and Valor in that order, so column 1 of the view is Nome,
        // which is the column the tests read with coluna.
        grItens = addGrid(u"grItens"_s, {{u"Codigo"_s, u"Código"_s, 60, {}},
                                         {u"Nome"_s, u"Nome"_s, 150, {}},
                                         {u"Valor"_s, u"Valor"_s, 80, {}}});
        btConsultar = addQueryButton(u"btConsultar"_s, u"Consultar"_s);
        // The report title given here is what the Listar test finds on the third line of the
        // printed page. The button stays disabled until a query has succeeded.
        btListar = addListButton(u"btListar"_s, u"Listar"_s, u"Relatório de itens"_s);
        btFechar = addCloseButton();
        lbTotal = addTotal(u"lbTotal"_s, u"Total : 0"_s);
    }
    using QueryScreen::addButton;
    using QueryScreen::addProgressBar;
    using QueryScreen::addRestoreColumnsItem;
    using QueryScreen::filters;
    using QueryScreen::orderField;
    using QueryScreen::progress;
    using QueryScreen::remembersFilters;
    using QueryScreen::setOrderByTitle;

    // A minimum made only of spaces counts as empty. refuseAt gives the focus to the box in error.
    // A refusal means runQuery is never reached, which is why the first test expects consultas to
    // stay at 0.
    bool checkFilters() override
    {
        if (edMinimo->text().trimmed().isEmpty()) {
            mostraErro(u"Informe o valor mínimo"_s);
            return refuseAt(edMinimo);
        }
        return true;
    }
    bool runQuery() override
    {
        // The counter goes up before the hook and before the possible throw, so queries that fail
        // are counted too. The title test relies on the count: four clicks give three queries,
        // because a click outside the columns runs none.
        ++consultas;
        durante();
        // The throw happens before the grid or the total is touched, so the rows and the "Total"
        // label from the previous query stay on screen, as the first test checks after "disk I/O
        // error".
        if (!falha.isEmpty())
            throw DbError(falha);
        // orderField is empty until a title is clicked; in that case the rows come out in key
        // order. The chosen field name is appended to the SQL text as it is, while the minimum is
        // bound as a parameter.
        const QString ordem = orderField().isEmpty() ? u"Codigo"_s : orderField();
        // With a minimum of 20, the rows are Tinta (30) and Base (50), ordered by Codigo, so the
        // Nome column reads Tinta, Base.
        gridModel()->setQuery(store_, u"SELECT Codigo, Nome, Valor FROM Itens WHERE Valor >= ? ORDER BY "_s + ordem,
                              {edMinimo->value()}, itensTable());
        gridModel()->refresh();
        // The total is a separate query with the same filter. For the minimum of 20 it is 30 + 50
        // = 80, which shows as "Total : 80,00". If no row comes back, the shown total is 0.
        Statement total(store_->db(), u"SELECT sum(Valor) FROM Itens WHERE Valor >= ?"_s);
        total.bindList({edMinimo->value()});
        lbTotal->setText(u"Total : "_s + formatMask(u"###,##0.00"_s, total.next() ? total.value(0).toDouble() : 0));
        return true;
    }

    FieldEdit* edMinimo;
    QLineEdit* edNome;
    QTableView* grItens;
    QPushButton* btConsultar;
    QPushButton* btListar;
    QPushButton* btFechar;
    QLabel* lbTotal;
    // These public hooks let the tests steer runQuery. consultas counts the calls, a non-empty
    // falha makes the next call throw that text as a DbError, and durante runs inside each call
    // while the query is in progress.
    int consultas = 0;
    QString falha;
    std::function<void()> durante = [] {};

private:
    std::shared_ptr<Store> store_;
};

class QueryScreenTest : public test::ScriptedTest {
protected:
    // The fixture points the program folder at the temporary directory, where the ini files of the
    // filter and layout tests end up. It then opens a fresh store and writes three rows in one
    // transaction.
    void SetUp() override
    {
        setProgramFolder(tmp.path());
        store = Store::open(tmp.filePath(u"dados.sqlite"_s), {itensTable()});
        Transaction tx(store->db());
        // The rows are 1 Tinta 30, 2 Verniz 10 and 3 Base 50. Every expected order and total in
        // these tests derives from these three values.
        for (auto [codigo, nome, valor] : {std::tuple{1, "Tinta", 30.0}, {2, "Verniz", 10.0}, {3, "Base", 50.0}})
            Statement(store->db(), u"INSERT INTO Itens VALUES (?, ?, ?)"_s)
                .bindList({codigo, QString::fromLatin1(nome), valor})
                .run();
        tx.commit();
    }
    // Each test builds its screens here, on the fixture's store. Every screen is passed to
    // ModelTesters::watchAll before it is returned.
    std::unique_ptr<ConsultaItens> tela(QueryScreen::Buttons botoes = QueryScreen::Buttons::BesideFilters)
    {
        auto t = std::make_unique<ConsultaItens>(store, botoes);
        test::ModelTesters::watchAll(t.get());
        return t;
    }
    // Reads the displayed text of column c, row by row, from the view's model. Column 1 gives the
    // names.
    static QStringList coluna(const QTableView* grade, int c)
    {
        QStringList textos;
        for (int r = 0; r < grade->model()->rowCount(); ++r)
            textos << grade->model()->index(r, c).data().toString();
        return textos;
    }

    test::ModelTesters testers;
    std::shared_ptr<Store> store;
};

TEST_F(QueryScreenTest, ARefusedFilterReadsNothingAndAFailedQueryLeavesTheScreenAsItWas)
{
    auto t = tela();
    t->show();
    EXPECT_FALSE(t->btListar->isEnabled()) << "nothing to list before a query";

    // The focus is put on edNome first, so that finding it on edMinimo afterwards proves the
    // refusal moved it.
    t->edNome->setFocus();
    script.expect(u"Informe o valor mínimo"_s).icon = MsgIcon::Error;
    t->btConsultar->click();
    checkScript();
    EXPECT_EQ(t->consultas, 0);
    EXPECT_EQ(t->focusWidget(), t->edMinimo) << "the box in error gets the focus";
    EXPECT_FALSE(t->btListar->isEnabled());

    t->edMinimo->setText(u"20"_s);
    t->btConsultar->click();
    EXPECT_EQ(coluna(t->grItens, 1), (QStringList{u"Tinta"_s, u"Base"_s}));
    EXPECT_EQ(t->lbTotal->text(), u"Total : 80,00"_s);
    EXPECT_TRUE(t->btListar->isEnabled());

    // From here on runQuery throws, and the screen is expected to show the DbError text as an
    // error message.
    t->falha = u"disk I/O error"_s;
    script.expect(u"disk I/O error"_s).icon = MsgIcon::Error;
    t->btConsultar->click();
    checkScript();
    EXPECT_EQ(coluna(t->grItens, 1), (QStringList{u"Tinta"_s, u"Base"_s}));
    EXPECT_EQ(t->lbTotal->text(), u"Total : 80,00"_s);
    EXPECT_TRUE(t->btListar->isEnabled()) << "the rows on screen can still be listed";
}

// Clicking a title orders the rows by its column and paints it yellow; a
// click outside the columns changes nothing.
TEST_F(QueryScreenTest, AClickedTitleOrdersTheRows)
{
    auto t = tela();
    t->setOrderByTitle(true);
    t->show();
    // A minimum of 0 lets all three rows through, so each click reorders the full set.
    t->edMinimo->setText(u"0"_s);
    struct Caso {
        int titulo;
        QString campo;
        QStringList nomes;
    };
    // Title 2 orders by Valor: Verniz 10, Tinta 30, Base 50. Title 1 orders by name,
    // alphabetically. Title 7 is past the three columns, so the field and rows of the previous
    // case remain and no query runs. Title 0 gives key order: Tinta, Verniz, Base.
    const Caso casos[] = {
        {2, u"Valor"_s, {u"Verniz"_s, u"Tinta"_s, u"Base"_s}},
        {1, u"Nome"_s, {u"Base"_s, u"Tinta"_s, u"Verniz"_s}},
        {7, u"Nome"_s, {u"Base"_s, u"Tinta"_s, u"Verniz"_s}},
        {0, u"Codigo"_s, {u"Tinta"_s, u"Verniz"_s, u"Base"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        emit t->grItens->horizontalHeader()->sectionClicked(c.titulo);
        EXPECT_EQ(t->orderField(), c.campo);
        EXPECT_EQ(coluna(t->grItens, 1), c.nomes);
        // Only the marked column's header carries a background; for title 7 the mark stays on
        // Nome.
        const int marcada = t->gridModel()->markedColumn();
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(t->grItens->model()->headerData(col, Qt::Horizontal, Qt::BackgroundRole).isValid(),
                      col == marcada);
    }
    EXPECT_EQ(t->consultas, 3);
}

// The boxes a screen remembers come back in the next window as they were
// left; a masked box with nothing typed comes back blank.
TEST_F(QueryScreenTest, RememberedFiltersComeBackInTheNextWindow)
{
    struct Caso {
        QString mascara, digitado, guardado;
    };
    // A masked box typed "01022024" is stored with its separators as "01/02/2024". The blank cases
    // expect an empty stored value.
    const Caso casos[] = {
        {{}, u"Tinta"_s, u"Tinta"_s},
        {{}, {}, {}},
        {u"99/99/9999;_"_s, u"01022024"_s, u"01/02/2024"_s},
        {u"99/99/9999;_"_s, {}, {}},
    };
    // The file name is built from the screen's object name under the ini folder of the program
    // folder. It persists across cases, so each case starts with what the previous one left.
    const QString ini = QDir(tmp.path()).filePath(u"ini/foConsultaItens_filtros.ini"_s);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mascara.toStdString() + " " + c.digitado.toStdString());
        {
            auto t = tela();
            t->edNome->setInputMask(c.mascara);
            t->remembersFilters({t->edNome});
            t->show();
            // Clearing is needed because remembersFilters may already have filled the box with the
            // previous case's value.
            t->edNome->clear();
            if (!c.digitado.isEmpty())
                t->edNome->setText(c.digitado);
            t->close();
        }
        EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value(u"Filtros/edNome"_s).toString(), c.guardado);
        auto t = tela();
        t->edNome->setInputMask(c.mascara);
        t->remembersFilters({t->edNome});
        // Slashes are removed from both sides because an empty box with the "99/99/9999" mask
        // reads back as "//". That turns into "", the same as the empty stored value. The
        // remembered text is already in the box right after remembersFilters, before any show.
        EXPECT_EQ(QString(t->edNome->text()).remove(u'/'), QString(c.guardado).remove(u'/'));
    }
}

// The grid's own menu holds only the restore item: the layout the user made
// is forgotten when the window closes, and the user is told to close it.
TEST_F(QueryScreenTest, TheRestoreItemForgetsTheGridsLayout)
{
    const QString ini = arquivoLayoutGrade(u"grItens_foConsultaItens"_s);
    for (bool restaura : {false, true}) {
        SCOPED_TRACE(restaura);
        // The layout file is removed first, so its existence after close can only come from this
        // window.
        QFile::remove(ini);
        auto t = tela();
        if (restaura)
            t->addRestoreColumnsItem();
        acompanhaGrade(*t->grItens);  // as the program does for every grid
        t->show();
        // This widened column is the user's own layout, the change that closing would otherwise
        // keep.
        t->grItens->horizontalHeader()->resizeSection(1, 222);
        if (restaura) {
            ASSERT_EQ(t->grItens->actions().size(), 1);
            EXPECT_EQ(t->grItens->actions().at(0)->text(), u">> Colunas do Grid - Restaurar Padrão"_s);
            script.expect(u"Para concluir esta alteração, a tela deverá ser fechada!!!"_s);
            t->grItens->actions().at(0)->trigger();
            checkScript();
        }
        t->close();
        // Without the restore item, closing writes the layout file. After a restore, no file is
        // left.
        EXPECT_EQ(QFile::exists(ini), !restaura);
    }
}

// A query read in steps keeps the window: its controls are disabled, the
// window refuses to close and a second click starts nothing; what the
// screen had disabled before stays so.
TEST_F(QueryScreenTest, AQueryReadInStepsGuardsItsWindow)
{
    auto t = tela();
    QProgressBar* barra = t->addProgressBar(u"pbAndamento"_s);
    QPushButton* proprio = t->addButton(u"btProprio"_s, u"Próprio"_s);
    // This button is disabled by the screen's own code. It must still be disabled after the query,
    // so re-enabling covers only what the query disabled.
    proprio->setEnabled(false);
    t->show();
    t->edMinimo->setText(u"0"_s);
    int vistas = 0;
    t->durante = [&] {
        ++vistas;
        EXPECT_TRUE(t->running());
        for (QWidget* w : std::initializer_list<QWidget*>{t->edMinimo, t->edNome, t->btConsultar, t->btFechar})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_FALSE(t->close());
        t->btConsultar->click();  // nothing: a second query does not start
        // Reporting step 2 of 4 is expected to set the bar's value to 2.
        t->progress(2, 4);
        EXPECT_EQ(barra->value(), 2);
    };
    t->btConsultar->click();
    // A single call of the hook and a single query prove that the nested click started nothing.
    EXPECT_EQ(vistas, 1);
    EXPECT_EQ(t->consultas, 1);
    EXPECT_FALSE(t->running());
    // Listar is now enabled as well, because this query succeeded.
    for (QWidget* w : std::initializer_list<QWidget*>{t->edMinimo, t->edNome, t->btConsultar, t->btFechar, t->btListar})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(proprio->isEnabled());
    EXPECT_TRUE(t->close());
}

// Where each arrangement puts the buttons and the totals, and Tab going
// through the controls in the order they were placed.
TEST_F(QueryScreenTest, ButtonsAndTotalsGoWhereTheScreenAsked)
{
    using B = QueryScreen::Buttons;
    struct Caso {
        B botoes;
        bool aoLadoDosFiltros;  // beside the filters, else below the grid
        bool totaisADireita;    // the totals right of the buttons' middle
    };
    for (const Caso& c : {Caso{B::BesideFilters, true, true}, Caso{B::Below, false, false},
                          Caso{B::BelowLeft, false, true}}) {
        SCOPED_TRACE(int(c.botoes));
        auto t = tela(c.botoes);
        t->resize(800, 500);
        t->show();
        // Maps each widget's centre into window coordinates, so widgets in different layouts can
        // be compared.
        auto centro = [&](QWidget* w) { return w->mapTo(t.get(), w->rect().center()); };
        const QPoint filtro = centro(t->edMinimo), grade = centro(t->grItens), consultar = centro(t->btConsultar),
                     total = centro(t->lbTotal);
        EXPECT_EQ(consultar.x() > filtro.x() && consultar.y() < grade.y(), c.aoLadoDosFiltros);
        EXPECT_EQ(consultar.y() > grade.y(), !c.aoLadoDosFiltros);
        EXPECT_GT(total.y(), grade.y()) << "the totals go below the grid";
        // The horizontal place of the totals is checked only when the buttons are below the grid:
        // Below puts the totals left of Consultar, and BelowLeft puts them to its right.
        if (!c.aoLadoDosFiltros) {
            EXPECT_EQ(total.x() > consultar.x(), c.totaisADireita);
        }
        // one after the other: down a column, along a row
        const QPoint listar = centro(t->btListar);
        // Beside the filters, the buttons stack at one x with Listar lower. Below the grid, they
        // share one y with Listar further right.
        EXPECT_EQ(c.aoLadoDosFiltros ? listar.x() : listar.y(), c.aoLadoDosFiltros ? consultar.x() : consultar.y());
        EXPECT_GT(c.aoLadoDosFiltros ? listar.y() : listar.x(), c.aoLadoDosFiltros ? consultar.y() : consultar.x());

        QStringList ordem;
        const QStringList nossos{u"edMinimo"_s, u"edNome"_s, u"grItens"_s, u"btConsultar"_s, u"btListar"_s,
                                 u"btFechar"_s};
        // Walks the focus chain once around, starting from edMinimo. Only the listed names are
        // kept, so any other widget in the chain does not count.
        QWidget* w = t->edMinimo;
        do {
            if (nossos.contains(w->objectName()))
                ordem << w->objectName();
            w = w->nextInFocusChain();
        } while (w != t->edMinimo);
        EXPECT_EQ(ordem, nossos);
    }
}

TEST_F(QueryScreenTest, ListarPrintsTheRowsAsTheStandardReport)
{
    auto t = tela();
    t->show();
    t->edMinimo->setText(u"20"_s);
    t->btConsultar->click();
    // RespostasDeImpressao stands in for the print dialogs, and the test checks that one layout
    // was opened through it.
    test::RespostasDeImpressao respostas;
    script.expect(u"Confirma Emissao"_s, MsgAnswer::Yes);
    t->btListar->click();
    checkScript();
    EXPECT_EQ(respostas.layoutsAbertos, 1);
    auto* preview = qobject_cast<TfoVisualizaRelatorio*>(test::visualizacaoAberta());
    ASSERT_TRUE(preview);
    const QStringList pagina = preview->paginas().pagina(0);
    // The title given to addListButton heads the page's third line. Base (50) passes the minimum
    // of 20, and Verniz (10) does not.
    EXPECT_TRUE(pagina.at(2).startsWith(u"Relatório de itens"_s));
    EXPECT_TRUE(pagina.join(u'\n').contains(u"Base"_s));
    EXPECT_FALSE(pagina.join(u'\n').contains(u"Verniz"_s));
    preview->close();
}

}  // namespace

// Grid layouts kept in the program folder, and the standard report of a grid.
#include "CheckOnShow.h"
#include "LayoutGrade.h"
#include "RelatorioPadrao.h"
#include "ScriptedTest.h"
#include "Sessao.h"
#include "TableRoutines.h"
#include "TfoTipoImpr.h"
#include "VisualizaRelatorio.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;
using namespace pcp;

namespace {

// A window "foTeste" with a grid "grid" of `colunas` columns and 3 rows.
struct Tela {
    explicit Tela(int colunas)
    {
        janela.setObjectName(u"foTeste"_s);
        janela.setWindowTitle(u"Teste"_s);
        grade = new QTableView(&janela);
        grade->setObjectName(u"grid"_s);
        modelo.setColumnCount(colunas);
        for (int c = 0; c < colunas; ++c)
            modelo.setHeaderData(c, Qt::Horizontal, u"Col%1"_s.arg(c));
        for (int r = 0; r < 3; ++r) {
            QList<QStandardItem*> linha;
            for (int c = 0; c < colunas; ++c)
                linha << new QStandardItem(u"r%1c%2"_s.arg(r).arg(c));
            modelo.appendRow(linha);
        }
        grade->setModel(&modelo);
        grade->horizontalHeader()->setSectionsMovable(true);
        acompanhaGrade(*grade);
    }
    QWidget janela;
    QStandardItemModel modelo;
    QTableView* grade;
};

class LayoutGrade : public test::ScriptedTest {
protected:
    void SetUp() override
    {
        setProgramFolder(tmp.path());
        sessao() = {};
    }
    QString ini() const { return tmp.filePath(u"ini/grid_foTeste.ini"_s); }
};

// Runs `acao` on the modal dialog of class T as soon as it is shown.
template <class T>
void quandoAbrir(std::function<void(T&)> acao)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, acao] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            acao(*d);
        }
    });
    timer->start();
}

}  // namespace

TEST_F(LayoutGrade, ChangedLayoutIsSavedOnCloseAndComesBack)
{
    {
        Tela t(3);
        t.janela.show();
        QHeaderView* h = t.grade->horizontalHeader();
        h->resizeSection(1, 180);
        h->moveSection(2, 0);
        t.janela.close();
    }
    ASSERT_TRUE(QFile::exists(ini()));
    Tela t(3);
    t.janela.show();
    QHeaderView* h = t.grade->horizontalHeader();
    EXPECT_EQ(h->sectionSize(1), 180);
    EXPECT_EQ(h->logicalIndex(0), 2);
}

TEST_F(LayoutGrade, AGridThatGainedAColumnDiscardsItsLayout)
{
    {
        Tela t(3);
        t.janela.show();
        t.grade->horizontalHeader()->resizeSection(0, 222);
        t.janela.close();
    }
    ASSERT_TRUE(QFile::exists(ini()));
    Tela t(4);
    t.janela.show();
    EXPECT_FALSE(QFile::exists(ini()));
    EXPECT_NE(t.grade->horizontalHeader()->sectionSize(0), 222);
}

TEST_F(LayoutGrade, AnUntouchedGridWritesNothing)
{
    Tela t(3);
    t.janela.show();
    t.janela.close();
    EXPECT_FALSE(QFile::exists(ini()));
}

TEST(RelatorioPadraoTexto, ColumnsArePlacedByWidthOverSix)
{
    QStandardItemModel modelo(1, 3);
    modelo.setItem(0, 0, new QStandardItem(u"a"_s));
    modelo.setItem(0, 1, new QStandardItem(u"b"_s));
    modelo.setItem(0, 2, new QStandardItem(u"c"_s));
    ConfigImpressao c;
    c.linhasPorPagina = c.linhasPagina = 20;
    c.larguraPagina = 200;
    c.linhaAtual = 99;
    RelatorioTexto r(c, {u"PCP"_s, u"F"_s, [] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); }});
    geraRelatorioPadrao(r, u"Lista"_s, modelo, {{0, u"Nome"_s, 600}, {2, u"Cor"_s, 65}, {1, u"x"_s, 10}});
    const QString titulos = r.buffer().linha(5, 200);
    EXPECT_EQ(titulos.indexOf(u"NOME"_s), 0);
    EXPECT_EQ(titulos.indexOf(u"COR"_s), 100);  // 600 / 6
    EXPECT_EQ(titulos.indexOf(u"X"_s), 110);    // 65 / 6 more
    const QString linha = r.buffer().linha(7, 200);
    EXPECT_EQ(linha.indexOf(u'c'), 100);
    EXPECT_EQ(linha.indexOf(u'b'), 110);
}

// Each title and text is cut to its column less one character, so a column
// never runs into the next one; the last column has none after it.
TEST(RelatorioPadraoTexto, TextsAreCutToTheirColumns)
{
    QStandardItemModel modelo(2, 3);
    modelo.setItem(0, 0, new QStandardItem(u"ALVORADA LTDA"_s));
    modelo.setItem(0, 1, new QStandardItem(u"123456"_s));
    modelo.setItem(0, 2, new QStandardItem(u"ALVORADA LTDA"_s));
    modelo.setItem(1, 2, new QStandardItem(u"X"_s));  // blank cells keep the place of the next one
    ConfigImpressao c;
    c.linhasPorPagina = c.linhasPagina = 20;
    c.larguraPagina = 100;
    c.linhaAtual = 99;
    RelatorioTexto r(c, {u"PCP"_s, u"F"_s, [] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); }});
    geraRelatorioPadrao(r, u"Lista"_s, modelo, {{0, u"Nome"_s, 78}, {1, u"Filial"_s, 36}, {2, u"Codigo"_s, 60}});
    EXPECT_EQ(r.buffer().linha(5, 100).trimmed(), u"NOME         FILIA CODIGO"_s);
    EXPECT_EQ(r.buffer().linha(7, 100).trimmed(), u"ALVORADA LTD 12345 ALVORADA LTDA"_s);
    EXPECT_EQ(r.buffer().linha(8, 100).indexOf(u'X'), 19);
}

// The record a grid shows the details of goes into its report's title line.
TEST(RelatorioPadraoTexto, TheTitleCarriesTheRecordOfTheGrid)
{
    QTableView grade;
    EXPECT_EQ(tituloDoRelatorio(u"Componentes"_s, grade), u"Componentes"_s);
    QString registro = u"Fórmula 121 AZUL"_s;
    registroDoRelatorio(grade, [&] { return registro; });
    EXPECT_EQ(tituloDoRelatorio(u"Componentes"_s, grade), u"Componentes - Fórmula 121 AZUL"_s);
    registro.clear();  // no record current
    EXPECT_EQ(tituloDoRelatorio(u"Componentes"_s, grade), u"Componentes"_s);
}

// A report layout saved before its grid gained a column is dropped, and the
// layout window shows the grid as the screen does (its widths).
TEST_F(LayoutGrade, AReportLayoutSavedBeforeTheGridChangedIsDiscarded)
{
    const QString cfg = tmp.filePath(u"RelCfg/grid_foTeste.cfg"_s);
    {
        Tela antiga(2);
        antiga.grade->horizontalHeader()->resizeSection(0, 40);
        gravaLayout(cfg, layoutDaGrade(*antiga.grade));
    }
    Tela t(3);
    t.janela.show();
    t.grade->horizontalHeader()->resizeSection(0, 300);
    int largura = 0;
    quandoAbrir<TfoLayoutRelatorio>([&](TfoLayoutRelatorio& d) {
        largura = d.grade()->horizontalHeader()->sectionSize(0);
        d.findChild<QPushButton*>(u"btCancelar"_s)->click();
        quandoAbrir<TfoTipoImpr>([](TfoTipoImpr& tipo) { tipo.close(); });
    });
    RelatorioPadrao(u"Teste"_s, *t.grade, nomeGrade(*t.grade));
    EXPECT_EQ(largura, 300);
    EXPECT_EQ(leLayout(cfg).size(), 3);
}

TEST_F(LayoutGrade, FirstStandardReportCreatesItsLayoutAndRestaurarRemovesIt)
{
    Tela t(3);
    t.janela.show();
    t.grade->horizontalHeader()->resizeSection(0, 300);
    const QString cfg = tmp.filePath(u"RelCfg/grid_foTeste.cfg"_s);

    quandoAbrir<TfoLayoutRelatorio>([&](TfoLayoutRelatorio& d) {
        // the report's layout was taken from the grid as shown
        EXPECT_TRUE(QFile::exists(cfg));
        EXPECT_EQ(d.grade()->horizontalHeader()->sectionSize(0), 300);
        d.grade()->horizontalHeader()->setSectionHidden(1, true);
        d.findChild<QPushButton*>(u"btConfirmar"_s)->click();
        quandoAbrir<TfoTipoImpr>([](TfoTipoImpr& tipo) {
            tipo.ComboBox1->setCurrentIndex(tipo.ComboBox1->count() - 1);  // VISUALIZAR
            tipo.BtOK->click();
        });
    });
    script.expect(u"Confirma Emissao"_s, MsgAnswer::Yes);
    RelatorioPadrao(u"Teste"_s, *t.grade, nomeGrade(*t.grade));
    auto* preview = qobject_cast<TfoVisualizaRelatorio*>(
        [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == u"foVisualizaRelatorio"_s && w->isVisible())
                    return w;
            return static_cast<QWidget*>(nullptr);
        }());
    ASSERT_TRUE(preview);
    const QStringList pagina = preview->paginas().pagina(0);
    EXPECT_TRUE(pagina.at(4).startsWith(u"COL0"_s));
    EXPECT_EQ(pagina.at(4).indexOf(u"COL2"_s), 50);  // 300 / 6; the hidden column is left out
    EXPECT_FALSE(pagina.at(4).contains(u"COL1"_s));
    preview->close();

    quandoAbrir<TfoLayoutRelatorio>([&](TfoLayoutRelatorio& d) {
        EXPECT_TRUE(d.grade()->horizontalHeader()->isSectionHidden(1));  // as confirmed
        d.findChild<QPushButton*>(u"btRestaurar"_s)->click();
        quandoAbrir<TfoTipoImpr>([](TfoTipoImpr& tipo) { tipo.close(); });  // gives up printing
    });
    RelatorioPadrao(u"Teste"_s, *t.grade, nomeGrade(*t.grade));
    EXPECT_FALSE(QFile::exists(cfg));
}

TEST_F(LayoutGrade, TheProgramFollowsEveryNamedWindowAndGrid)
{
    instalaLayoutsDeGrade(*qApp);  // as the program does at start
    auto abre = [] {
        auto* janela = new QWidget;
        janela->setObjectName(u"foOutra"_s);
        auto* grade = new QTableView(janela);
        grade->setObjectName(u"grid"_s);
        auto* modelo = new QStandardItemModel(2, 2, janela);
        grade->setModel(modelo);
        janela->resize(400, 300);
        return janela;
    };
    QWidget* primeira = abre();
    primeira->show();
    primeira->move(130, 90);
    auto* grade = primeira->findChild<QTableView*>();
    ASSERT_EQ(grade->actions().size(), 2);  // the standard report and the restore item
    EXPECT_EQ(grade->contextMenuPolicy(), Qt::ActionsContextMenu);
    grade->horizontalHeader()->resizeSection(1, 170);
    primeira->close();
    delete primeira;
    EXPECT_TRUE(QFile::exists(tmp.filePath(u"ini/foOutra.ini"_s)));
    EXPECT_TRUE(QFile::exists(tmp.filePath(u"ini/grid_foOutra.ini"_s)));

    QWidget* segunda = abre();
    segunda->show();
    EXPECT_EQ(segunda->pos(), QPoint(130, 90));
    EXPECT_EQ(segunda->findChild<QTableView*>()->horizontalHeader()->sectionSize(1), 170);
    // the restore item puts the designed layout back and forgets the saved one
    segunda->findChild<QTableView*>()->actions().at(1)->trigger();
    EXPECT_FALSE(QFile::exists(tmp.filePath(u"ini/grid_foOutra.ini"_s)));
    EXPECT_NE(segunda->findChild<QTableView*>()->horizontalHeader()->sectionSize(1), 170);
    segunda->close();
    delete segunda;
}

// Both report dialogs open centred the first time and afterwards where they
// were left, closed by their buttons (hidden, not closed) as by the close box.
TEST_F(LayoutGrade, TheReportDialogsOpenCentredThenWhereTheyWereLeft)
{
    instalaLayoutsDeGrade(*qApp);
    Tela t(2);
    t.janela.show();
    ConfigImpressao config;
    struct Dialogo {
        const char* nome;
        std::function<QDialog*()> abre;
        std::function<void(QDialog&)> responde;
    };
    const Dialogo dialogos[] = {
        {"layout window",
         [&] { return new TfoLayoutRelatorio(*t.grade, tmp.filePath(u"RelCfg/Teste.cfg"_s), &t.janela); },
         [](QDialog& d) { static_cast<TfoLayoutRelatorio&>(d).btCancelarClick(); }},
        {"print type", [&] { return new TfoTipoImpr(config, 0, &t.janela); },
         [](QDialog& d) { static_cast<TfoTipoImpr&>(d).BtOK->click(); }},
    };
    for (const Dialogo& dialogo : dialogos) {
        SCOPED_TRACE(dialogo.nome);
        for (int vez = 0; vez < 2; ++vez) {
            std::unique_ptr<QDialog> d(dialogo.abre());
            QTimer::singleShot(0, d.get(), [&] {
                if (vez == 0) {
                    const QRect area = d->screen()->availableGeometry();
                    EXPECT_LE((d->frameGeometry().center() - area.center()).manhattanLength(), 4);
                    d->move(0, 30);  // the layout window is wider than the test screen
                } else {
                    EXPECT_EQ(d->pos(), QPoint(0, 30));
                }
                dialogo.responde(*d);
            });
            EXPECT_EQ(d->exec(), QDialog::Accepted);
        }
    }
}

// A window whose password was refused as it opened was never seen: its place
// is not kept.
TEST_F(LayoutGrade, AWindowWhosePasswordWasRefusedKeepsNoPlace)
{
    instalaLayoutsDeGrade(*qApp);
    QWidget janela;
    janela.setObjectName(u"foSenha"_s);
    checkOnShow(&janela, [] { return false; });
    janela.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !janela.isVisible(); }));
    EXPECT_FALSE(QFile::exists(tmp.filePath(u"ini/foSenha.ini"_s)));
}

// An output that cannot be opened stops the standard report with its error,
// and the grid paints again.
TEST_F(LayoutGrade, AnOutputThatCannotBeOpenedIsTheReportsError)
{
    QFile arquivo(tmp.filePath(u"arquivo"_s));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    QFile ini(tmp.filePath(u"impressao.ini"_s));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Impressao]\nPastaRelatorios=arquivo/relatorios\n");
    ini.close();
    Tela t(2);
    t.janela.show();
    quandoAbrir<TfoLayoutRelatorio>([](TfoLayoutRelatorio& d) {
        d.findChild<QPushButton*>(u"btCancelar"_s)->click();
        quandoAbrir<TfoTipoImpr>([](TfoTipoImpr& tipo) {
            tipo.ComboBox1->setCurrentIndex(tipo.ComboBox1->count() - 1);  // VISUALIZAR
            tipo.BtOK->click();
        });
    });
    script.expect(u"Confirma Emissao"_s, MsgAnswer::Yes);
    script.expect(u"Erro ao gerar relatório padronizado :\n\nNão foi possível criar a pasta dos relatórios "_s
                  + tmp.filePath(u"arquivo/relatorios"_s) + u"."_s);
    RelatorioPadrao(u"Teste"_s, *t.grade, nomeGrade(*t.grade));
    EXPECT_TRUE(t.grade->updatesEnabled());
}

// The frame every screen window shares, through a small window whose hooks
// count: when its tables open and close, a close it refuses, its own
// placement and Enter moving on.
#include "CheckOnShow.h"
#include "ScreenWindow.h"
#include "ScriptedTest.h"
#include "TableRoutines.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

namespace {

// Janela's table hooks only count their calls, so a test can see when ScreenWindow opens and
// closes its tables; podeFechar decides whether canClose lets a close through, a non-empty falha
// makes the opening throw, and the two line edits give Enter somewhere to move the focus.
class Janela : public ScreenWindow {
public:
    Janela() : ScreenWindow(u"foJanela"_s, u"Janela de Teste"_s)
    {
        auto* layout = new QVBoxLayout(this);
        // The loop runs over the addresses of the two member pointers, so each member is assigned
        // its own new edit; addWidget gives the edit a parent, the window.
        for (QLineEdit** e : {&edPrimeiro, &edSegundo}) {
            *e = new QLineEdit;
            layout->addWidget(*e);
        }
        edPrimeiro->setObjectName(u"edPrimeiro"_s);
        edSegundo->setObjectName(u"edSegundo"_s);
    }
    using ScreenWindow::setEnterMovesFocus;
    using ScreenWindow::setRemembersPlacement;

    void openTables() override
    {
        // The count goes up before the throw, so a failed opening still counts as one.
        ++aberturas;
        // Any non-empty text makes the opening fail with exactly that text, which the error test
        // expects to see in a message.
        if (!falha.isEmpty())
            throw std::runtime_error(falha.toStdString());
    }
    void closeTables() override { ++fechamentos; }
    // Returning false is how the tests make close() refuse.
    bool canClose() override { return podeFechar; }

    QLineEdit* edPrimeiro;
    QLineEdit* edSegundo;
    int aberturas = 0;
    int fechamentos = 0;
    bool podeFechar = true;
    QString falha;
};

class ScreenWindowTest : public test::ScriptedTest {
protected:
    // Pointing the program folder at the temporary folder makes the placement files land under
    // tmp.path()/ini, where the placement tests look for them.
    void SetUp() override { setProgramFolder(tmp.path()); }
};

TEST_F(ScreenWindowTest, NameCaptionAndTheTablesOfEachTimeItIsShown)
{
    Janela j;
    EXPECT_EQ(j.objectName(), u"foJanela"_s);
    EXPECT_EQ(j.windowTitle(), u"Janela de Teste"_s);
    EXPECT_TRUE(j.isWindow());

    // step, then how many times the tables were opened and closed so far
    enum class Passo { Mostra, Esconde, Fecha, FechaRecusado };
    struct Caso {
        Passo passo;
        int aberturas, fechamentos;
        bool aberta;
    };
    // The rows run in order on one window, so each row's counts are totals since the window was
    // built, not per step.
    const Caso casos[] = {
        {Passo::Mostra, 1, 0, true},
        {Passo::Mostra, 1, 0, true},         // shown again while open: nothing read again
        {Passo::FechaRecusado, 1, 0, true},  // the screen keeps itself open: its tables too
        {Passo::Fecha, 1, 1, false},
        {Passo::Mostra, 2, 1, true},         // a closed window shown again opens them again
        {Passo::Fecha, 2, 2, false},
    };
    for (const Caso& c : casos) {
        // The trace shows the row's index, taken as the distance of c from the start of the array.
        SCOPED_TRACE(int(&c - casos));
        // Only a refused close sets podeFechar to false, so close() must return true on a plain
        // close and false on a refused one.
        j.podeFechar = c.passo != Passo::FechaRecusado;
        if (c.passo == Passo::Mostra)
            j.show();
        else
            EXPECT_EQ(j.close(), j.podeFechar);
        EXPECT_EQ(j.aberturas, c.aberturas);
        EXPECT_EQ(j.fechamentos, c.fechamentos);
        EXPECT_EQ(j.isOpen(), c.aberta);
        EXPECT_EQ(j.isVisible(), c.aberta);
    }
}

TEST_F(ScreenWindowTest, AnErrorOpeningTheTablesIsShownAndTheWindowStaysUp)
{
    Janela j;
    j.falha = u"Tabela Itens não encontrada"_s;
    // The script expects the exception's text as a message with the error icon, and checkScript
    // confirms it was shown.
    script.expect(u"Tabela Itens não encontrada"_s).icon = MsgIcon::Error;
    j.show();
    checkScript();
    EXPECT_TRUE(j.isVisible());
    // The failed opening must not stop a later close from calling closeTables.
    EXPECT_TRUE(j.close());
    EXPECT_EQ(j.fechamentos, 1);
}

TEST_F(ScreenWindowTest, AWindowWithAPlaceOfItsOwnOpensWhereItWasClosed)
{
    // This is where a window that remembers its placement keeps it, under the program folder set
    // in SetUp.
    const QString arquivo = QDir(tmp.path()).filePath(u"ini/foJanela.ini"_s);
    {
        Janela j;
        j.setRemembersPlacement(true);
        EXPECT_TRUE(j.property("pcpPosicaoPropria").toBool()) << "the program-wide placement leaves it alone";
        j.show();
        // The geometry is set after show, so the closing stores 420 by 260.
        j.setGeometry(140, 120, 420, 260);
        j.close();
    }
    // The first window has closed and been destroyed by now, so the file must already exist.
    ASSERT_TRUE(QFile::exists(arquivo));
    Janela outra;
    outra.setRemembersPlacement(true);
    outra.show();
    // A new instance with the same object name reads the stored file, so it opens at the stored
    // size.
    EXPECT_EQ(outra.size(), QSize(420, 260));
    outra.close();

    // With the file removed, the last check shows that a window that never asked to remember its
    // placement writes no file.
    QFile::remove(arquivo);
    Janela semLugar;  // the program-wide placement is its own business
    semLugar.show();
    semLugar.close();
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(ScreenWindowTest, AWindowReopenedAgainAndAgainStaysWhereItWasClosed)
{
    QRect primeira;
    for (int vez = 0; vez < 3; ++vez) {
        Janela j;
        j.setRemembersPlacement(true);
        // Only the first opening sets a geometry; the next two must get theirs from what the
        // previous window stored when it closed.
        if (vez == 0)
            j.setGeometry(140, 120, 420, 260);
        j.show();
        // Waiting for exposure lets the frame geometry include the window system's decorations
        // before it is compared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
        if (vez == 0)
            primeira = j.frameGeometry();
        EXPECT_EQ(j.frameGeometry(), primeira) << "opening " << vez + 1;
        j.close();
    }
}

TEST_F(ScreenWindowTest, AWindowWhosePasswordWasRefusedKeepsNoPlace)
{
    Janela j;
    j.setRemembersPlacement(true);
    // The check given to checkOnShow always refuses, so the window hides itself right after being
    // shown.
    checkOnShow(&j, [] { return false; });
    j.show();
    // The hiding follows the show rather than happening inside it, so the test polls until the
    // window is no longer visible.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !j.isVisible(); }));
    EXPECT_FALSE(QFile::exists(QDir(tmp.path()).filePath(u"ini/foJanela.ini"_s)));
}

TEST_F(ScreenWindowTest, EnterMovesToTheNextControlUnlessTheScreenSaysNo)
{
    for (bool move : {true, false}) {
        SCOPED_TRACE(move);
        Janela j;
        j.setEnterMovesFocus(move);
        j.show();
        j.activateWindow();
        // Key clicks only reach the focus widget of an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
        j.edPrimeiro->setFocus();
        QTest::keyClick(j.edPrimeiro, Qt::Key_Return);
        EXPECT_EQ(j.focusWidget(), move ? j.edSegundo : j.edPrimeiro);
    }
}

}  // namespace

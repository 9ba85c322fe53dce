// The process-screen base driven through a small screen whose check and run
// are the test's own: what runs after a refused check or a "Não", what an
// error leaves, where the run's count is shown, what "Interromper" does and
// that no other window takes input while a run goes on.
#include "CliqueNaFila.h"
#include "DbError.h"
#include "ProcessScreen.h"
#include "ResultadoExecucao.h"
#include "ScriptedTest.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QtTest/qtestspontaneevent.h>
#include <QWindow>

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

namespace {

// A process screen whose check and run the tests steer through public fields. `runs` counts every
// run that is entered. `completedRuns` grows only when afterRun reports completion. `steps`,
// `failure` and `during` shape what the next run does.
class Reprocessa : public ProcessScreen {
public:
    Reprocessa() : ProcessScreen(u"foReprocessa"_s, u"Reprocessamento"_s)
    {
        // check() compares fieldText()'s length with 6, so the tests type "012005": six digits,
        // with no separator.
        edMes = addParameter(u"Mês / Ano"_s, u"edMes"_s, FieldType::String, u"00/0000;0;_"_s);
        edCodigo = addParameter(u"Código"_s, u"edCodigo"_s, FieldType::Integer);
        addProgressBar(u"pbAndamento"_s);
    }
    using ProcessScreen::setConfirmation;

    // A refusal shows its message first and then returns refuseAt's result. The refusal test
    // expects edMes to hold the focus afterwards, even though the focus was elsewhere before OK.
    bool check() override
    {
        if (edMes->fieldText().size() != 6) {
            mostraErro(u"Informe o Mês / Ano"_s);
            return refuseAt(edMes);
        }
        return true;
    }
    // Each step calls the test's hook, then reports i+1 of steps. It leaves early only when an
    // interruption was asked before the last step. For example, with 5 steps and a request during
    // step 3, it returns the partial text for 3 of 5. A set `failure` throws only after every step
    // has run. With 0 steps the loop never runs and the count text for 0 is returned.
    std::optional<QString> run() override
    {
        ++runs;
        for (int i = 0; i < steps; ++i) {
            during();
            progress(i + 1, steps);
            // The `i + 1 < steps` guard ignores a request that arrives during the last step, so
            // such a run still ends as complete.
            if (interrupcao().pedida() && i + 1 < steps)
                return interrompidoApos(textoParcial(i + 1, steps, u"documento"_s, u"documentos"_s));
        }
        // The throw comes after the loop, so the progress bar has already reached the end when the
        // error is raised.
        if (!failure.isEmpty())
            throw DbError(failure);
        return textoContagem(steps, u"documento"_s, u"documentos"_s);
    }
    // The error and interruption tests expect this count unchanged after those runs.
    void afterRun(bool completed) override { completedRuns += completed ? 1 : 0; }

    FieldEdit* edMes;
    FieldEdit* edCodigo;
    int runs = 0;
    int completedRuns = 0;
    int steps = 3;
    QString failure;
    // The hook does nothing by default. Tests replace it to act from inside a step while the run
    // is going on.
    std::function<void()> during = [] {};
};

class FrameworkProcess : public test::ScriptedTest {
protected:
    // The scope's callback writes each reported text into `statusBar`, which stands for the menu's
    // bar. "(vazio)" means nothing has been reported yet.
    FrameworkProcess() : menu_([this](const QString& texto) { statusBar = texto; }) {}

    Reprocessa screen;
    QString statusBar = u"(vazio)"_s;

private:
    ResultadoExecucaoScope menu_;
};

TEST_F(FrameworkProcess, ARefusedCheckOrANoRunsNothing)
{
    screen.setConfirmation(u"Confirma o reprocessamento?"_s);
    screen.show();

    // The focus starts on edCodigo, so its move to edMes after the refusal can be observed.
    screen.edCodigo->setFocus();
    script.expect(u"Informe o Mês / Ano"_s);
    screen.okClick();
    checkScript();
    EXPECT_EQ(screen.focusWidget(), screen.edMes) << "the field in error gets the focus";

    screen.edMes->setText(u"012005"_s);
    script.expect(u"Confirma o reprocessamento?"_s, MsgAnswer::No);
    screen.okClick();
    checkScript();

    // Neither the refused check nor the "Não" may start run(), report to the menu or write the
    // status line.
    EXPECT_EQ(screen.runs, 0);
    EXPECT_EQ(statusBar, u"(vazio)"_s);
    EXPECT_EQ(screen.statusLine()->text(), QString());
}

TEST_F(FrameworkProcess, TheCountGoesToTheStatusLineAndTheMenu)
{
    struct Case {
        int steps;
        QString shown;
    };
    // 1234 shows the thousands separator as a dot, and 0 steps shows its own text instead of a
    // count. Each case reuses the same screen, which is never shown.
    for (const Case& c : {Case{3, u"3 documentos"_s}, Case{1, u"1 documento"_s}, Case{1234, u"1.234 documentos"_s},
                          Case{0, u"nada a processar"_s}}) {
        SCOPED_TRACE(c.steps);
        screen.steps = c.steps;
        screen.edMes->setText(u"012005"_s);
        screen.okClick();  // no confirmation declared: none asked
        EXPECT_EQ(screen.statusLine()->text(), c.shown);
        EXPECT_EQ(statusBar, u"Reprocessamento: "_s + c.shown) << "the menu's bar names the run";
        // std::max keeps the expected value non-negative. For these cases it is just the step
        // count, since run() reports i+1 of steps.
        EXPECT_EQ(screen.progressBar()->value(), std::max(c.steps, 0));
    }
    // All four cases ran to the end, so each one counted once.
    EXPECT_EQ(screen.completedRuns, 4);
}

TEST_F(FrameworkProcess, DuringTheRunTheControlsAreDisabledAndTheWindowStays)
{
    screen.show();
    screen.edMes->setText(u"012005"_s);
    int seen = 0;
    // Runs at each of the 3 default steps. Inside a step the screen refuses to close, and a second
    // OK must not re-enter run().
    screen.during = [&] {
        ++seen;
        EXPECT_TRUE(screen.running());
        for (QWidget* w : std::initializer_list<QWidget*>{screen.edMes, screen.edCodigo, screen.okButton(),
                                                          screen.closeButton()})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_FALSE(screen.close());
        screen.okClick();  // a second OK while running starts nothing
    };
    screen.okClick();
    EXPECT_EQ(seen, 3);
    // One run despite three nested OK clicks: the nested clicks started nothing.
    EXPECT_EQ(screen.runs, 1);
    EXPECT_FALSE(screen.running());
    EXPECT_TRUE(screen.okButton()->isEnabled());
    EXPECT_TRUE(screen.isVisible());
    EXPECT_TRUE(screen.close());
}

TEST_F(FrameworkProcess, AnErrorIsShownTheRunAbandonedAndTheControlsComeBack)
{
    screen.show();
    screen.edMes->setText(u"012005"_s);
    screen.okClick();
    ASSERT_EQ(screen.statusLine()->text(), u"3 documentos"_s);
    // Cleared after the first, successful run, so anything the failing run reported would show
    // here.
    statusBar = u"(vazio)"_s;
    screen.failure = u"disk I/O error"_s;
    // The DbError's text is expected as an error-icon message box.
    script.expect(u"disk I/O error"_s).icon = MsgIcon::Error;
    screen.okClick();
    checkScript();
    // Both runs entered run(), but only the first reached afterRun as completed.
    EXPECT_EQ(screen.runs, 2);
    EXPECT_EQ(screen.completedRuns, 1);
    EXPECT_EQ(statusBar, u"(vazio)"_s) << "an abandoned run reports no count";
    EXPECT_EQ(screen.statusLine()->text(), QString()) << "nor keeps the count of the run before";
    for (QWidget* w : std::initializer_list<QWidget*>{screen.edMes, screen.edCodigo, screen.okButton(),
                                                      screen.closeButton()})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(screen.running());
}

TEST_F(FrameworkProcess, InterromperStopsTheRunAtAStepBoundaryAndSaysHowFar)
{
    screen.show();
    screen.edMes->setText(u"012005"_s);
    screen.steps = 5;
    // The button becomes enabled only while run() is in progress.
    EXPECT_FALSE(screen.interruptButton()->isEnabled()) << "nothing to interrupt before the run";
    int step = 0;
    screen.during = [&] {
        EXPECT_TRUE(screen.interruptButton()->isEnabled());
        // The click lands while step 3 is under way. run() sees the request after progress(3, 5),
        // and 3 < 5, so it returns without starting step 4.
        if (++step == 3) {
            QTest::mouseClick(screen.interruptButton(), Qt::LeftButton);
            EXPECT_FALSE(screen.interruptButton()->isEnabled()) << "asked once";
            EXPECT_EQ(screen.statusLine()->text(), u"Interrompendo..."_s);
        }
    };
    screen.okClick();

    const QString parou = u"Interrompido após 3 de 5 documentos. Execute de novo para concluir."_s;
    EXPECT_EQ(step, 3) << "the step under way ends, no other begins";
    EXPECT_EQ(screen.statusLine()->text(), parou);
    EXPECT_EQ(statusBar, u"Reprocessamento: "_s + parou);
    EXPECT_EQ(screen.completedRuns, 0) << "an interrupted run is not complete";
    EXPECT_FALSE(screen.interruptButton()->isEnabled());
    EXPECT_TRUE(screen.okButton()->isEnabled());

    // the request was for that run: the next one goes to the end
    step = 0;
    screen.during = [] {};
    screen.okClick();
    EXPECT_EQ(screen.statusLine()->text(), u"5 documentos"_s);
    EXPECT_EQ(screen.completedRuns, 1);
}

// Another window of the program, with a button, a box and a shortcut of its own.
struct OutraJanela : QWidget {
    // The layout is parented to the window, so the edit and the button added to it become its
    // children. The action is parented directly. Both the button and the Ctrl+G shortcut add to
    // `gravacoes`.
    OutraJanela()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(edit);
        layout->addWidget(gravar);
        atalho->setShortcut(Qt::CTRL | Qt::Key_G);
        addAction(atalho);
        connect(gravar, &QPushButton::clicked, [this] { ++gravacoes; });
        connect(atalho, &QAction::triggered, [this] { ++gravacoes; });
        setWindowTitle(u"Outra"_s);
    }
    QLineEdit* edit = new QLineEdit;
    QPushButton* gravar = new QPushButton(u"Gravar"_s);
    QAction* atalho = new QAction(u"Gravar"_s, this);
    int gravacoes = 0;
};

// Every way the user reaches the other window: a click, a key on its
// focused button, typing, its shortcut, a click queued before the loop
// turns, its close button.
void mexeNa(OutraJanela& outra)
{
    QTest::mouseClick(outra.gravar, Qt::LeftButton);
    // The key steps below need the other window active and its button focused.
    outra.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&outra));
    outra.gravar->setFocus();
    QTest::keyClick(outra.gravar, Qt::Key_Space);
    QTest::keyClick(&outra, Qt::Key_G, Qt::ControlModifier);
    QTest::keyClicks(outra.edit, u"x"_s);
    // The click is queued, and processEvents then delivers it, so input waiting in the queue is
    // covered too.
    test::clicaNaFila(outra.gravar);
    QCoreApplication::processEvents();
    QCloseEvent fecha;  // what the window's close button sends
    // Marked spontaneous so the close is handled like one that comes from the window system, not
    // from the program.
    QSpontaneKeyEvent::setSpontaneous(&fecha);
    QCoreApplication::sendEvent(outra.windowHandle(), &fecha);
}

TEST_F(FrameworkProcess, DuringARunNoOtherWindowTakesInput)
{
    OutraJanela outra;
    outra.show();
    screen.show();
    screen.edMes->setText(u"012005"_s);
    // With one step, mexeNa runs exactly once, inside the run.
    screen.steps = 1;
    screen.during = [&] { mexeNa(outra); };
    screen.okClick();

    EXPECT_EQ(outra.gravacoes, 0);
    EXPECT_EQ(outra.edit->text(), QString());
    EXPECT_TRUE(outra.isVisible());
    // The blocked input does not disturb the run, which still completes.
    EXPECT_EQ(screen.statusLine()->text(), u"1 documento"_s);

    // the same moves, with no run going on, reach it
    mexeNa(outra);
    // Four saves: the mouse click, Space on the button, Ctrl+G and the queued click. Typing
    // reaches the edit, and the close event hides the window.
    EXPECT_EQ(outra.gravacoes, 4);
    EXPECT_EQ(outra.edit->text(), u"x"_s);
    EXPECT_FALSE(outra.isVisible());
}

// A question the run asks is a window of its own: it answers.
TEST_F(FrameworkProcess, DuringARunADialogItOpensTakesInput)
{
    screen.show();
    screen.edMes->setText(u"012005"_s);
    screen.steps = 1;
    int respostas = 0;
    screen.during = [&] {
        // A modal dialog opened inside a step must still get its click, unlike the other window
        // above.
        QDialog pergunta;
        pergunta.setModal(true);
        auto* sim = new QPushButton(u"Sim"_s, &pergunta);
        QObject::connect(sim, &QPushButton::clicked, [&] { ++respostas; });
        pergunta.show();
        QTest::mouseClick(sim, Qt::LeftButton);
    };
    screen.okClick();
    EXPECT_EQ(respostas, 1);
}

TEST_F(FrameworkProcess, EnterWalksTheParametersAndPressesOk)
{
    screen.show();
    screen.activateWindow();
    // The window is awaited active before any keys are sent, so the key-driven focus moves can be
    // observed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    screen.edMes->setFocus();
    QTest::keyClicks(screen.edMes, u"012005"_s);
    // Return moves from one parameter to the next, then to OK, and Return on OK starts the run
    // exactly once.
    QTest::keyClick(screen.edMes, Qt::Key_Return);
    EXPECT_EQ(screen.focusWidget(), screen.edCodigo);
    QTest::keyClick(screen.edCodigo, Qt::Key_Return);
    ASSERT_EQ(screen.focusWidget(), screen.okButton());
    QTest::keyClick(screen.okButton(), Qt::Key_Return);
    EXPECT_EQ(screen.runs, 1);
}

}  // namespace

// Field-bound edits (masks, conversions, refusals), the Enter key, and where
// windows open.
#include "FieldEdit.h"
#include "ScriptedTest.h"
#include "TableRoutines.h"
#include "WindowPlacement.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QVBoxLayout>

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

namespace {

// Every field built here is named "Campo", which is why the refusal messages further down end in
// "(campo Campo)".
FieldDef fieldOf(FieldType type, int size = 0, const QString& format = {})
{
    return FieldDef{u"Campo"_s, type, size, format, false};
}

// home(false) puts the cursor at the start without selecting anything, so a masked box is filled
// from its first position. keyClicks sends one key event per character, so masks, upper-casing and
// length limits act just as they would for typing.
void typeInto(FieldEdit& e, const QString& text)
{
    e.setFocus();
    e.home(false);
    QTest::keyClicks(&e, text);
}

// A form mask has up to three parts split by ';': the mask, whether literals are saved with the
// value ("1" yes, "0" no) and the blank character.
TEST(FieldEdit, FormMasksBecomeQtInputMasks)
{
    struct Case {
        QString form;
        QString qt;
        bool saveLiterals;
    };
    // The cases trade the digits 9 and 0 and drop a leading '!'. '<>' becomes '!' and the letters
    // L/l, A/a, C/c become A/a, N/n, X/x. A '_' inside the mask becomes a space, and Qt mask
    // letters that the form treats as plain text (H, D) get escaped.
    const Case cases[] = {
        {u"!99/99/0000;1;_"_s, u"00/00/9999;_"_s, true},
        {u"99999-999;0;_"_s, u"00000-000;_"_s, false},
        {u"(99)_9999-9999;1;*"_s, u"(00) 0000-0000;*"_s, true},
        {u">LL<ll"_s, u">AA<aa;_"_s, true},            // no save or blank part: the defaults
        {u"<>AaCc#"_s, u"!NnXx#;_"_s, true},
        {u"\\0HD-00;0; "_s, u"\\0\\H\\D-99; "_s, false},  // Qt's mask letters taken literally
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form.toStdString());
        const EditMask m = parseEditMask(c.form);
        EXPECT_EQ(m.inputMask, c.qt);
        EXPECT_EQ(m.saveLiterals, c.saveLiterals);
    }
    // An empty form mask gives no Qt mask, so the box takes free text.
    EXPECT_TRUE(parseEditMask({}).inputMask.isEmpty());
}

TEST(FieldEdit, TypedTextBecomesTheFieldsValue)
{
    struct Case {
        FieldType type;
        QString mask;
        QString typed;
        QVariant expected;
        // Only the last case turns upper-casing on.
        bool upper = false;
    };
    // Under a date mask, "31122024" fills "31/12/2024". With nothing typed the value is an invalid
    // QVariant, not a date. Unmasked text is read day first, so "1/5/24" is 1 May 2024. Numbers
    // use '.' for thousands and ',' for decimals, and integers are trimmed. A String field's mask
    // keeps the hyphen in the value only when its save part is "1".
    const Case cases[] = {
        {FieldType::Date, u"!99/99/0000;1;_"_s, u"31122024"_s, QDate(2024, 12, 31)},
        {FieldType::Date, u"!99/99/0000;1;_"_s, QString(), QVariant()},  // nothing typed: blank
        {FieldType::Date, {}, u"1/5/24"_s, QDate(2024, 5, 1)},
        {FieldType::DateTime, u"!99/99/0000 90:00;1;_"_s, u"030620240730"_s, QDateTime(QDate(2024, 6, 3), QTime(7, 30))},
        {FieldType::DateTime, u"!99/99/0000 90:00;1;_"_s, QString(), QVariant()},
        {FieldType::DateTime, {}, u"3/6/2024 7:05:09"_s, QDateTime(QDate(2024, 6, 3), QTime(7, 5, 9))},
        {FieldType::Float, {}, u"1.234,56"_s, 1234.56},
        {FieldType::Currency, {}, u"-0,5"_s, -0.5},
        {FieldType::Integer, {}, u" 42 "_s, qint64(42)},
        {FieldType::String, u"99999-999;0;_"_s, u"01310000"_s, u"01310000"_s},
        {FieldType::String, u"99999-999;1;_"_s, u"01310000"_s, u"01310-000"_s},
        {FieldType::String, {}, u"tinta azul"_s, u"TINTA AZUL"_s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask.toStdString() + " " + c.typed.toStdString());
        // A size of 20 leaves room for the longest typed text (16 characters), so no case is cut
        // by the field's length.
        FieldEdit e(fieldOf(c.type, 20));
        e.setEditMask(c.mask);
        e.setUpperCase(c.upper);
        typeInto(e, c.typed);
        EXPECT_EQ(e.value(), c.expected);
    }
}

TEST(FieldEdit, BadTextIsRefusedWithAMessageNamingTheField)
{
    struct Case {
        FieldType type;
        QString typed;
        QString message;
    };
    // Each case is refused, not corrected: 30 February, year-first order, hour 24, minute 60, a
    // date-time without its time, and a time written as "7h".
    const Case cases[] = {
        {FieldType::Float, u"12,3x"_s, u"'12,3x' não é um número válido (campo Campo)"_s},
        {FieldType::Integer, u"1,5"_s, u"'1,5' não é um número inteiro válido (campo Campo)"_s},
        {FieldType::Date, u"30/02/2024"_s, u"'30/02/2024' não é uma data válida (campo Campo)"_s},
        {FieldType::Date, u"2024-01-05"_s, u"'2024-01-05' não é uma data válida (campo Campo)"_s},
        {FieldType::DateTime, u"31/02/2024 07:00"_s, u"'31/02/2024 07:00' não é uma data e hora válidas (campo Campo)"_s},
        {FieldType::DateTime, u"03/06/2024 24:00"_s, u"'03/06/2024 24:00' não é uma data e hora válidas (campo Campo)"_s},
        {FieldType::DateTime, u"03/06/2024 07:60"_s, u"'03/06/2024 07:60' não é uma data e hora válidas (campo Campo)"_s},
        {FieldType::DateTime, u"03/06/2024"_s, u"'03/06/2024' não é uma data e hora válidas (campo Campo)"_s},
        {FieldType::DateTime, u"03/06/2024 7h"_s, u"'03/06/2024 7h' não é uma data e hora válidas (campo Campo)"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        FieldEdit e(fieldOf(c.type));
        typeInto(e, c.typed);
        // value() throws DbError for text it refuses. If it returns instead, ADD_FAILURE marks the
        // case and the loop goes on to the next one.
        try {
            e.value();
            ADD_FAILURE() << "accepted";
        } catch (const DbError& error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

TEST(FieldEdit, ADateTimeUnderAMaskWithoutSecondsShowsNone)
{
    const QDateTime v(QDate(2024, 6, 3), QTime(9, 30));
    // With no mask the display text carries seconds. A mask that has no seconds slot drops them.
    EXPECT_EQ(displayText(v, FieldType::DateTime), u"03/06/2024 09:30:00"_s);
    EXPECT_EQ(displayText(v, FieldType::DateTime, u"!99/99/0000 90:00;1;_"_s), u"03/06/2024 09:30"_s);
    FieldEdit e(fieldOf(FieldType::DateTime, 0, u"!99/99/0000 90:00;1;_"_s));  // the field's display format
    e.setEditMask(u"!99/99/0000 90:00;1;_"_s);
    e.showValue(v);
    EXPECT_EQ(e.text(), u"03/06/2024 09:30"_s);
    // showValue fills the text without marking the edit as changed, so a later store() writes
    // nothing back.
    EXPECT_FALSE(e.changed());
    // Reading the shown text back gives the same value, because the seconds that were hidden were
    // zero.
    EXPECT_EQ(e.value(), QVariant(v));
}

class FieldEditStore : public test::ScriptedTest {
protected:
    void SetUp() override
    {
        // Nome holds 5 characters and Peso shows with two decimals. The next tests depend on both
        // limits.
        TableDef t(u"Itens"_s);
        t.field(u"Codigo"_s, FieldType::Integer)
            .string(u"Nome"_s, 5)
            .field(u"Peso"_s, FieldType::Float, 0, u"0.00"_s)
            .key({u"Codigo"_s});
        store = Store::open(tmp.filePath(u"dados.sqlite"_s), {t});
        // The row is written by SQL, not through an edit, so the record holds 10.125 exactly, with
        // more places than the display format shows.
        store->db().exec(u"INSERT INTO Itens VALUES (1, 'Lata', 10.125)"_s);
    }
    std::shared_ptr<Store> store;
};

TEST_F(FieldEditStore, TextLongerThanTheFieldCannotBeTyped)
{
    // fields()[1] is Nome, the 5-character string.
    FieldEdit e(store->table(u"Itens"_s).fields()[1]);
    typeInto(e, u"abcdefgh"_s);
    EXPECT_EQ(e.text(), u"abcde"_s);
}

TEST_F(FieldEditStore, OnlyWhatTheUserChangedIsWrittenBack)
{
    TableCursor cursor(store, u"Itens"_s);
    cursor.open();
    FieldEdit peso(store->table(u"Itens"_s).fields()[2]);
    peso.load(cursor);
    // Peso, shown under "0.00" with a decimal comma.
    EXPECT_EQ(peso.text(), u"10,13"_s);  // the display format rounds

    // The cursor must be in edit state before store() can change the record.
    cursor.edit();
    // Nothing was typed since load(), so this store() leaves the record as it was.
    peso.store(cursor);
    EXPECT_EQ(cursor.asFloat(u"Peso"_s), 10.125);  // unchanged: not rounded back into the record

    peso.setText(u"7,5"_s);  // set by a program (a scenario) counts as well as typing
    peso.store(cursor);
    EXPECT_EQ(cursor.asFloat(u"Peso"_s), 7.5);
    // post() writes the record to the database, and the direct SQL read below confirms that it
    // did.
    cursor.post();
    EXPECT_EQ(store->db().prepare(u"SELECT Peso FROM Itens"_s).scalar().toDouble(), 7.5);
}

TEST(FieldEdit, EnterMovesToTheNextFieldButMultiLineTextsAndGridsKeepIt)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit;
    auto* skipped = new QLineEdit;
    skipped->setEnabled(false);
    auto* readOnly = new FieldEdit(fieldOf(FieldType::String, 10));
    readOnly->setAccess(FieldAccess::ReadOnly);
    auto* notes = new QPlainTextEdit;
    auto* button = new QPushButton(u"Gravar"_s);
    // Widgets are added, and so parented, in this order, which gives the focus chain that Enter
    // follows.
    for (QWidget* w : std::initializer_list<QWidget*>{first, skipped, readOnly, notes, button})
        layout->addWidget(w);
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
    EnterMovesFocus::install(&window);
    EnterMovesFocus::install(&window);  // once is enough; twice does no harm
    window.show();
    window.activateWindow();
    // Key clicks only move focus in an active window, so the test waits until the window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(window.focusWidget(), notes);  // disabled and read-only boxes are passed over
    QTest::keyClicks(notes, u"a"_s);
    // Enter in a multi-line text inserts a newline and keeps the focus there.
    QTest::keyClick(notes, Qt::Key_Return);
    EXPECT_EQ(window.focusWidget(), notes);
    EXPECT_EQ(notes->toPlainText(), u"a\n"_s);
    button->setFocus();
    // Enter on a focused button clicks it once instead of moving focus on.
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
}

TEST(FieldEdit, EnterPressesAFocusedButtonInAnyWindowOfTheProgram)
{
    // A dialog that installs nothing: its buttons are not default buttons.
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* name = new QLineEdit;
    auto* ok = new QPushButton(u"OK"_s);
    auto* check = new QCheckBox(u"Ativo"_s);
    // Turning auto-default off keeps QDialog's own Enter handling from pressing this button, so
    // any press counted here comes from the program's handling.
    ok->setAutoDefault(false);
    for (QWidget* w : std::initializer_list<QWidget*>{name, ok, check})
        layout->addWidget(w);
    int pressed = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++pressed; });
    dialog.show();
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    // Enter on the keypad presses the button as Return does.
    QTest::keyClick(ok, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(pressed, 2);
    QTest::keyClick(ok, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(pressed, 2) << "Shift+Enter is not Enter";
    // A disabled button is not pressed.
    ok->setEnabled(false);
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(pressed, 2);
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Return);
    EXPECT_FALSE(check->isChecked()) << "Enter does not tick a check box";
}

class WindowPlacementTest : public ::testing::Test {
protected:
    // Saved placements go under the program folder, so it is pointed at a temporary folder.
    // TearDown restores the previous folder so that later tests see the one they expect.
    void SetUp() override
    {
        previous = programFolder();
        setProgramFolder(tmp.path());
    }
    void TearDown() override { setProgramFolder(previous); }
    QTemporaryDir tmp;
    QString previous;
};

TEST_F(WindowPlacementTest, ASavedPlacementComesBackForTheSameScreenName)
{
    QWidget saved;
    saved.resize(320, 200);
    saved.move(40, 30);
    saved.show();
    savePlacement(saved, u"foCadCores"_s);
    // The placement file is named after the screen name, inside an "ini" subfolder.
    EXPECT_TRUE(QFile::exists(tmp.filePath(u"ini/foCadCores.ini"_s)));

    QWidget restored;
    // restorePlacement returns true only when a placement was saved for that name, and it is
    // applied before show().
    ASSERT_TRUE(restorePlacement(restored, u"foCadCores"_s));
    restored.show();
    EXPECT_EQ(restored.pos(), QPoint(40, 30));
    EXPECT_EQ(restored.size(), QSize(320, 200));

    QWidget other;
    other.move(5, 6);
    // With no saved file the window keeps the position it already had.
    EXPECT_FALSE(restorePlacement(other, u"foOutra"_s));
    EXPECT_EQ(other.pos(), QPoint(5, 6));
}

TEST_F(WindowPlacementTest, AWindowSavedOffTheScreenComesBackOnIt)
{
    struct Caso {
        const char* onde;
        QPoint canto;
    };
    const Caso casos[] = {
        {"title bar above the screen", {200, -40}},
        {"left of the screen", {-250, 100}},
        {"on no screen at all", {50000, 50000}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.onde);
        {
            QWidget saved;
            saved.resize(300, 200);
            saved.show();
            // The move comes after show(), so the window really sits off the screen when its
            // placement is saved.
            saved.move(c.canto);
            savePlacement(saved, u"foLonge"_s);
        }
        QWidget w;
        ASSERT_TRUE(restorePlacement(w, u"foLonge"_s));
        w.show();
        const QRect area = w.screen()->availableGeometry();
        // Only the frame's top-left corner is checked. It must lie within the available area of
        // the window's screen, so the title bar can be reached.
        EXPECT_TRUE(area.contains(w.frameGeometry().topLeft())) << w.frameGeometry().topLeft().x() << ","
                                                                 << w.frameGeometry().topLeft().y();
        EXPECT_EQ(w.size(), QSize(300, 200));
    }
}

TEST_F(WindowPlacementTest, CentringPutsTheWindowInTheMiddle)
{
    QWidget w;
    w.resize(300, 100);
    w.show();
    centreOnScreen(w);
    const QRect area = w.screen()->availableGeometry();
    // The centres may differ by one pixel, which allows for halving an odd size.
    EXPECT_LE((w.frameGeometry().center() - area.center()).manhattanLength(), 1);

    QWidget small;
    small.resize(100, 50);
    small.show();
    // The small window is centred over w rather than over the screen.
    centreOnWindow(small, &w);
    EXPECT_LE((small.frameGeometry().center() - w.frameGeometry().center()).manhattanLength(), 1);
}

}  // namespace

namespace {

// A click into an empty masked box, wherever it falls, lets the digits typed
// next fill the mask from its start; a box already holding digits keeps the
// cursor where the click put it.
TEST(MaskedBoxes, AClickIntoAnEmptyMaskStartsAtItsBeginning)
{
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* simples = new QLineEdit;
    // A plain QLineEdit with a Qt mask and a FieldEdit with a form mask must behave alike.
    simples->setInputMask(u"99/99/9999;_"_s);
    auto* campo = new FieldEdit(FieldDef{u"Data"_s, FieldType::Date, 0, {}, false});
    campo->setEditMask(u"!99/99/9999;1;_"_s);
    layout->addWidget(simples);
    layout->addWidget(campo);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    for (QLineEdit* caixa : {simples, static_cast<QLineEdit*>(campo)}) {
        SCOPED_TRACE(caixa == simples ? "a masked text box" : "a date field");
        // A point 4 pixels from the right edge, far from where the empty mask starts.
        const QPoint noFim(caixa->width() - 4, caixa->height() / 2);
        QTest::mouseClick(caixa, Qt::LeftButton, {}, noFim);
        QTest::keyClicks(caixa, u"01022025"_s);
        EXPECT_EQ(caixa->text(), u"01/02/2025"_s);
        // The second click lands at the same spot, which is now the end of the typed text.
        QTest::mouseClick(caixa, Qt::LeftButton, {}, noFim);
        EXPECT_EQ(caixa->cursorPosition(), caixa->text().size()) << "what was typed keeps the click's place";
    }
}

}  // namespace

// The register-screen base driven through a small register of colours: its
// real buttons are clicked, its edits typed into, and the stored rows read
// back with SQL.
#include "RegisterFixture.h"

using namespace pcp;
using namespace pcp::test;
using namespace Qt::Literals::StringLiterals;

namespace {

TEST_F(FrameworkRegister, IncluirOffersTheNextCodeAndGravarStoresTheTypedRecord)
{
    // With codes 1, 2 and 7 stored, Incluir offers the highest plus one: 8, shown padded as "008".
    seed(1, u"Azul"_s);
    seed(2, u"Verde"_s);
    seed(7, u"Preto"_s);
    CoresScreen s(store);
    s.show();
    EXPECT_TRUE(onListPage(s));
    // On the list page the entry tab is hidden, and during entry the list tab is hidden, so only
    // one page is ever reachable.
    EXPECT_FALSE(s.pages()->isTabVisible(1));

    click(s, u"btIncluir"_s);
    EXPECT_EQ(s.mode(), u"I"_s);
    EXPECT_EQ(s.pages()->currentWidget(), s.entryPage());
    EXPECT_FALSE(s.pages()->isTabVisible(0));
    EXPECT_EQ(edit(s, u"Codigo"_s)->text(), u"008"_s);
    EXPECT_TRUE(edit(s, u"Codigo"_s)->isEnabled());
    // During entry all four list buttons and the grid are disabled, so no other record can be
    // picked or changed mid-entry.
    for (const char16_t* name : {u"btIncluir", u"btAlterar", u"btExcluir", u"btFechar"})
        EXPECT_FALSE(s.findChild<QAbstractButton*>(QString::fromUtf16(name))->isEnabled());
    EXPECT_FALSE(s.grid()->isEnabled());

    type(s, u"Nome"_s, u"Amarelo"_s);
    // Typed in the local format ("1.234,5", "31122024"). They are stored as 1234.5 and 2024-12-31,
    // and the grid shows them again as "1.234,50" and "31/12/2024".
    type(s, u"Preco"_s, u"1.234,5"_s);
    type(s, u"Validade"_s, u"31122024"_s);
    click(s, u"BotaoGravar"_s);

    EXPECT_EQ(s.mode(), QString());
    EXPECT_TRUE(onListPage(s));
    EXPECT_EQ(sql(u"SELECT Nome || '|' || Preco || '|' || Validade FROM Cores WHERE Codigo = 8"_s).toString(),
              u"Amarelo|1234.5|2024-12-31"_s);
    // the grid is read again and stands on the new record, in the columns' formats
    const int row = s.grid()->currentIndex().row();
    // After codes 1, 2 and 7, the new code 8 is the fourth row, index 3. The grid must be re-read
    // and placed on it.
    ASSERT_EQ(row, 3);
    EXPECT_EQ(cell(s, row, 0), u"008"_s);
    EXPECT_EQ(cell(s, row, 2), u"1.234,50"_s);
    EXPECT_EQ(cell(s, row, 3), u"31/12/2024"_s);
    EXPECT_EQ(s.table()->asInteger(u"Codigo"_s), 8);
}

TEST_F(FrameworkRegister, AlterarHoldsTheLockDisablesTheKeyAndWritesOnlyWhatWasTyped)
{
    // 10.125 is shown as "10,13". Because the price is never typed, the save must write back
    // 10.125 and not the shown text.
    seed(1, u"Azul"_s, 10.125);  // shown as "10,13": showing must not round what is stored
    seed(2, u"Verde"_s, 3);
    CoresScreen s(store);
    s.show();
    selectRow(s, 0);
    click(s, u"btAlterar"_s);
    EXPECT_EQ(s.mode(), u"A"_s);
    // Alterar locks only the selected record (code 1). Gravar releases that lock.
    EXPECT_TRUE(lockHeld(1));
    EXPECT_FALSE(lockHeld(2));
    EXPECT_FALSE(edit(s, u"Codigo"_s)->isEnabled());
    EXPECT_EQ(edit(s, u"Preco"_s)->text(), u"10,13"_s);

    type(s, u"Nome"_s, u"Azul Royal"_s);
    click(s, u"BotaoGravar"_s);
    EXPECT_FALSE(lockHeld(1));
    EXPECT_EQ(sql(u"SELECT Nome FROM Cores WHERE Codigo = 1"_s).toString(), u"Azul Royal"_s);
    EXPECT_EQ(sql(u"SELECT Preco FROM Cores WHERE Codigo = 1"_s).toDouble(), 10.125);
    EXPECT_EQ(cell(s, s.grid()->currentIndex().row(), 1), u"Azul Royal"_s);
}

TEST_F(FrameworkRegister, BadInputIsRefusedWithAClearMessageAndWritesNothing)
{
    struct Case {
        const char16_t* field;
        const char16_t* typed;
        const char16_t* message;
    };
    // The 99999 case lies outside -32768..32767, and the date case is echoed with slashes as the
    // user sees it.
    const Case cases[] = {
        // the field is named by its label on the screen, not by its name in the table
        {u"Preco", u"12abc", u"'12abc' não é um número válido (campo Preço)"},
        {u"Validade", u"31022024", u"'31/02/2024' não é uma data válida (campo Validade)"},
        {u"Codigo", u"abc", u"'abc' não é um número inteiro válido (campo Código)"},
        {u"Codigo", u"99999", u"'99999' não é um número entre -32768 e 32767 (campo Código)"},
    };
    seed(1, u"Azul"_s);
    CoresScreen s(store);
    s.show();
    // Each case starts a new insert with a valid name, so only the bad field can cause the
    // refusal.
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        click(s, u"btIncluir"_s);
        type(s, u"Nome"_s, u"Branco"_s);
        type(s, QString::fromUtf16(c.field), QString::fromUtf16(c.typed));
        script.expect(QString::fromUtf16(c.message));
        click(s, u"BotaoGravar"_s);
        checkScript();
        // After a refusal the entry stays in mode "I" with the focus on the bad field. Neither
        // Gravar nor Cancelar adds a row: the count stays at the one seeded record.
        EXPECT_EQ(s.mode(), u"I"_s);
        EXPECT_EQ(s.pages()->currentWidget(), s.entryPage());
        EXPECT_EQ(s.focusWidget(), edit(s, QString::fromUtf16(c.field)));
        EXPECT_EQ(count(), 1);
        click(s, u"BotaoCancelar"_s);
        EXPECT_EQ(count(), 1);
        EXPECT_TRUE(onListPage(s));
    }
}

TEST_F(FrameworkRegister, DuplicateKeyIsReportedAfterTheTransactionEndedAndKeepsTheEntry)
{
    seed(1, u"Azul"_s);
    CoresScreen s(store);
    s.show();
    click(s, u"btIncluir"_s);
    type(s, u"Codigo"_s, u"1"_s);
    type(s, u"Nome"_s, u"Outro azul"_s);
    // a box waiting for the user must not keep the store locked for everyone else
    script.expect(u"Registro ja existe - Key violation.\nTabela : Cores"_s).before = [&] {
        EXPECT_FALSE(store->db().inTransaction());
    };
    click(s, u"BotaoGravar"_s);
    checkScript();
    EXPECT_EQ(s.mode(), u"I"_s);
    EXPECT_EQ(sql(u"SELECT Nome FROM Cores WHERE Codigo = 1"_s).toString(), u"Azul"_s);

    // Only the key is corrected. The typed name survives the refusal and is saved under code 2.
    type(s, u"Codigo"_s, u"2"_s);  // corrected, the same entry saves
    click(s, u"BotaoGravar"_s);
    EXPECT_EQ(sql(u"SELECT Nome FROM Cores WHERE Codigo = 2"_s).toString(), u"Outro azul"_s);
}

TEST_F(FrameworkRegister, ASaveFailingAfterItsPostWritesNoRowAtAll)
{
    seed(1, u"Azul"_s);
    CoresScreen s(store);
    QString seenInside;  // what the save had written when its second write failed
    // Runs inside the save after the row is posted. It records what it sees, then throws, so the
    // whole save must roll back.
    s.alsoWrite = [&]() -> bool {
        seenInside = test::colunaJunta(store->db(), u"SELECT Nome FROM Cores ORDER BY Codigo"_s, u","_s);
        throw DbError(u"Falha ao gravar o histórico"_s);
    };
    s.show();
    click(s, u"btIncluir"_s);
    type(s, u"Nome"_s, u"Vermelho"_s);
    script.expect(u"Falha ao gravar o histórico"_s);
    click(s, u"BotaoGravar"_s);
    checkScript();
    // Inside the save, both names were visible. Afterwards only the seeded row remains, in the
    // table and in the grid.
    EXPECT_EQ(seenInside, u"Azul,Vermelho"_s);
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(onListPage(s));
    EXPECT_EQ(s.grid()->model()->rowCount(), 1);

    selectRow(s, 0);
    click(s, u"btAlterar"_s);
    type(s, u"Nome"_s, u"Anil"_s);
    script.expect(u"Falha ao gravar o histórico"_s);
    click(s, u"BotaoGravar"_s);
    checkScript();
    // The update was visible inside the save, yet code 1 keeps "Azul", its lock is released and
    // the grid shows the old name.
    EXPECT_EQ(seenInside, u"Anil"_s);
    EXPECT_EQ(sql(u"SELECT Nome FROM Cores WHERE Codigo = 1"_s).toString(), u"Azul"_s);
    EXPECT_FALSE(lockHeld(1));
    EXPECT_EQ(cell(s, 0, 1), u"Azul"_s);
}

TEST_F(FrameworkRegister, WhatASaveReportsNamesTheFieldByItsLabel)
{
    // a routine's own box and an error thrown out of the save, each naming a
    // field the way the table layer does
    CoresScreen s(store);
    s.show();
    struct Case {
        std::function<bool()> save;
        QString shown;
    };
    const Case cases[] = {
        {[] {
             // The message names the field "Preco", as the table layer does. The screen must
             // rewrite it to the label "Preço".
             mostraErro(u"O campo Preco passa do limite"_s);
             return false;
         },
         u"O campo Preço passa do limite"_s},
        {[]() -> bool { throw DbError(u"O campo CODIGO não aceita este valor"_s, DbErrorKind::Refused); },
         u"O campo Código não aceita este valor"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        s.alsoWrite = c.save;
        click(s, u"btIncluir"_s);
        type(s, u"Nome"_s, u"Vermelho"_s);
        script.expect(c.shown);
        click(s, u"BotaoGravar"_s);
        checkScript();
        // Nothing was seeded, so a failing save must leave the table empty.
        EXPECT_EQ(count(), 0);
        EXPECT_TRUE(onListPage(s));
    }
}

TEST_F(FrameworkRegister, ExcluirDeletesOnlyWhenConfirmed)
{
    seed(1, u"Azul"_s);
    seed(2, u"Verde"_s);
    CoresScreen s(store);
    s.show();
    // Row index 1 is code 2. "Não" keeps both rows, and "Sim" then deletes code 2, leaving code 1.
    selectRow(s, 1);
    script.expect(u"Confirma eliminação deste registro ?"_s, MsgAnswer::No);
    click(s, u"btExcluir"_s);
    checkScript();
    EXPECT_EQ(count(), 2);

    script.expect(u"Confirma eliminação deste registro ?"_s, MsgAnswer::Yes);
    click(s, u"btExcluir"_s);
    checkScript();
    EXPECT_EQ(test::colunaJunta(store->db(), u"SELECT Codigo FROM Cores"_s), u"1"_s);
    EXPECT_EQ(s.grid()->model()->rowCount(), 1);

    selectRow(s, 0);
    script.expect(u"Confirma eliminação deste registro ?"_s, MsgAnswer::Yes);
    click(s, u"btExcluir"_s);
    // Deleting the last row leaves only Incluir enabled.
    EXPECT_EQ(count(), 0);
    // nothing left to change or delete
    EXPECT_FALSE(s.findChild<QAbstractButton*>(u"btAlterar"_s)->isEnabled());
    EXPECT_FALSE(s.findChild<QAbstractButton*>(u"btExcluir"_s)->isEnabled());
    EXPECT_TRUE(s.findChild<QAbstractButton*>(u"btIncluir"_s)->isEnabled());
}

TEST_F(FrameworkRegister, CancelarLeavesTheTableAsItWasInBothInsertStyles)
{
    using Style = RegisterScreen::InsertStyle;
    // Each style gets a fresh screen. The DELETE at the end of each pass empties the table, so the
    // next style again creates code 1.
    for (const Style style : {Style::Buffered, Style::PostThenEdit}) {
        SCOPED_TRACE(int(style));
        CoresScreen s(store);
        s.setInsertStyle(style);
        s.show();
        const qint64 before = count();
        click(s, u"btIncluir"_s);
        // a record posted at once exists, locked, while it is being entered
        EXPECT_EQ(count(), before + (style == Style::PostThenEdit ? 1 : 0));
        EXPECT_EQ(lockHeld(1), style == Style::PostThenEdit);
        type(s, u"Nome"_s, u"Cinza"_s);
        click(s, u"BotaoCancelar"_s);
        EXPECT_EQ(count(), before);
        EXPECT_FALSE(lockHeld(1));
        EXPECT_TRUE(onListPage(s));

        click(s, u"btIncluir"_s);  // and the same style saves
        type(s, u"Nome"_s, u"Prata"_s);
        click(s, u"BotaoGravar"_s);
        EXPECT_EQ(sql(u"SELECT Nome FROM Cores WHERE Codigo = 1"_s).toString(), u"Prata"_s);
        store->db().exec(u"DELETE FROM Cores"_s);
    }
}

TEST_F(FrameworkRegister, EnterWalksTheEnabledFieldsAndPressesGravar)
{
    seed(1, u"Azul"_s);
    CoresScreen s(store);
    s.show();
    s.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    selectRow(s, 0);
    click(s, u"btAlterar"_s);
    // In mode "A" the key field is disabled, so the focus starts on Nome. End makes the typed text
    // append, giving "Azul Claro".
    ASSERT_EQ(s.focusWidget(), edit(s, u"Nome"_s));  // the key field is disabled in mode "A"
    QTest::keyClick(s.focusWidget(), Qt::Key_End);
    QTest::keyClicks(s.focusWidget(), u" Claro"_s);
    QTest::keyClick(s.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(s.focusWidget(), edit(s, u"Preco"_s));
    // Keypad Enter moves the focus like Return.
    QTest::keyClick(s.focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(s.focusWidget(), edit(s, u"Validade"_s));
    QTest::keyClick(s.focusWidget(), Qt::Key_Return);
    ASSERT_EQ(s.focusWidget(), s.findChild<QWidget*>(u"BotaoGravar"_s));
    QTest::keyClick(s.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(s.mode(), QString());
    EXPECT_EQ(sql(u"SELECT Nome FROM Cores"_s).toString(), u"Azul Claro"_s);
}

TEST_F(FrameworkRegister, ClosingWithUnsavedChangesAsksBeforeDroppingThem)
{
    seed(1, u"Azul"_s);
    CoresScreen s(store);
    s.show();
    selectRow(s, 0);
    click(s, u"btAlterar"_s);
    type(s, u"Nome"_s, u"Nunca gravado"_s);

    // "Não" keeps the screen open in mode "A" with the typed text and the lock.
    script.expect(u"Deseja descartar as alterações?"_s).answer = MsgAnswer::No;
    EXPECT_FALSE(s.close());
    checkScript();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(s.mode(), u"A"_s);
    EXPECT_EQ(edit(s, u"Nome"_s)->text(), u"Nunca gravado"_s);
    EXPECT_TRUE(lockHeld(1));

    script.expect(u"Deseja descartar as alterações?"_s).answer = MsgAnswer::Yes;
    EXPECT_TRUE(s.close());
    checkScript();
    EXPECT_FALSE(lockHeld(1));
    // Accepting the discard releases the lock, writes nothing and deactivates the table.
    EXPECT_FALSE(s.table()->active());
    EXPECT_EQ(s.mode(), QString());
    EXPECT_EQ(sql(u"SELECT Nome FROM Cores"_s).toString(), u"Azul"_s);

    seed(2, u"Verde"_s);  // written meanwhile by someone else
    // Showing the screen again reopens the table and reads the rows written while it was closed: 2
    // rows.
    s.show();
    EXPECT_TRUE(s.table()->active());
    EXPECT_TRUE(onListPage(s));
    EXPECT_EQ(s.grid()->model()->rowCount(), 2);
    selectRow(s, 1);
    click(s, u"btAlterar"_s);
    EXPECT_EQ(edit(s, u"Nome"_s)->text(), u"Verde"_s);
    click(s, u"BotaoCancelar"_s);
}

TEST_F(FrameworkRegister, ClosingRunsTheScreensOwnCancelarAndAsksOnlyWhenSomethingChanged)
{
    // A new record posted at once is deleted again by Cancelar, whether or not
    // the user typed anything; nothing typed asks nothing.
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed);
        CoresScreen s(store);
        s.setInsertStyle(RegisterScreen::InsertStyle::PostThenEdit);
        s.show();
        click(s, u"btIncluir"_s);
        ASSERT_EQ(count(), 1);
        if (typed) {
            type(s, u"Nome"_s, u"Cinza"_s);
            // Only the typed pass scripts the discard question. In the untouched pass, close() is
            // expected to ask nothing.
            script.expect(u"Deseja descartar as alterações?"_s).answer = MsgAnswer::Yes;
        }
        EXPECT_TRUE(s.close());
        checkScript();
        // Either way the posted row is deleted and its lock released.
        EXPECT_EQ(count(), 0);
        EXPECT_FALSE(lockHeld(1));
    }
}

TEST_F(FrameworkRegister, OnePageOverAQueryShowsTheSelectedRecordAndEnablesThePanelOnlyWhileEditing)
{
    seed(1, u"Verde"_s);
    seed(2, u"Azul"_s);
    seed(3, u"Roxo"_s);
    CoresScreen s(store, RegisterScreen::Layout::OnePage);
    // The query leaves out code 3 and orders by Nome, so "Azul" (code 2) comes first and "Verde"
    // second.
    s.setGridQuery(u"SELECT * FROM Cores WHERE Codigo <> ? ORDER BY Nome"_s, {3},
                   {{u"Nome"_s, u"Nome"_s, 180, {}}, {u"Codigo"_s, u"Código"_s, 60, {}}});
    s.show();
    QWidget* panel = s.findChild<QWidget*>(u"entryPanel"_s);
    ASSERT_TRUE(panel);
    // The panel shows the selected record but stays disabled until Alterar.
    EXPECT_FALSE(panel->isEnabled());
    ASSERT_EQ(s.grid()->model()->rowCount(), 2);
    EXPECT_EQ(cell(s, 0, 1), u"002"_s);  // typed by the table's declaration
    EXPECT_EQ(edit(s, u"Nome"_s)->text(), u"Azul"_s);

    selectRow(s, 1);
    EXPECT_EQ(edit(s, u"Nome"_s)->text(), u"Verde"_s);
    click(s, u"btAlterar"_s);
    EXPECT_TRUE(panel->isEnabled());
    type(s, u"Nome"_s, u"Amarelo"_s);
    click(s, u"BotaoGravar"_s);
    EXPECT_FALSE(panel->isEnabled());
    // Only code 1's name changed in the store. Codes 2 and 3 keep their names.
    EXPECT_EQ(test::colunaJunta(store->db(), u"SELECT Nome FROM Cores ORDER BY Codigo"_s, u","_s),
              u"Amarelo,Azul,Roxo"_s);
    // the query ran again: the changed record moved to the top and stays selected
    EXPECT_EQ(s.grid()->currentIndex().row(), 0);
    EXPECT_EQ(cell(s, 0, 0), u"Amarelo"_s);
}

}  // namespace

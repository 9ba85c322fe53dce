// How a screen words an error: a field named by its label wherever the table
// layer or an edit names it by its name, and nothing else of the text touched;
// an error of the store in the program's words, never the engine's.
#include "Database.h"
#include "DbError.h"
#include "Decimal4.h"
#include "ScreenActions.h"
#include "ScriptedTest.h"
#include "TextoErro.h"

#include <functional>
#include <gtest/gtest.h>

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

namespace {

TEST(ScreenActions, AFieldIsNamedByItsLabel)
{
    ScreenActions actions;
    actions.nameField(u"Peso_Liq"_s, u"Peso &Liquido:"_s);
    actions.nameField(u"Peso"_s, u"Peso Bruto"_s);
    actions.nameField(u"Nome"_s, u"Nome"_s);
    struct Case {
        QString engine;
        QString shown;
    };
    const Case cases[] = {
        {u"'abc' não é um número válido (campo Peso_Liq)"_s, u"'abc' não é um número válido (campo Peso Liquido)"_s},
        {u"O campo PESO_LIQ deve ser preenchido"_s, u"O campo Peso Liquido deve ser preenchido"_s},
        // a longer name that starts with a named one is another field
        {u"O campo Peso_Liq2 deve ser preenchido"_s, u"O campo Peso_Liq2 deve ser preenchido"_s},
        {u"O campo Peso deve ser preenchido"_s, u"O campo Peso Bruto deve ser preenchido"_s},
        // the name elsewhere in the text is not a field reference
        {u"Peso_Liq acima do limite"_s, u"Peso_Liq acima do limite"_s},
        {u"O texto \"Ana\" excede o tamanho do campo Nome (2 caracteres)"_s,
         u"O texto \"Ana\" excede o tamanho do campo Nome (2 caracteres)"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine.toStdString());
        EXPECT_EQ(actions.describe(DbError(c.engine, DbErrorKind::Refused)), c.shown);
    }
}

class ScreenActionsErrors : public test::ScriptedTest {};

// A save that meets another workstation's write: SQLite says "database is
// locked"; the user reads what happened and what to do. (Here the other
// write lands between this transaction's read and its write, which SQLite
// reports at once, without the busy wait.)
TEST_F(ScreenActionsErrors, ABusyStoreIsSaidInTheProgramsWords)
{
    const QString arquivo = tmp.filePath(u"ocupado.sqlite"_s);
    Database db(arquivo), outra(arquivo);
    db.exec(u"CREATE TABLE Itens (Codigo INTEGER)"_s);
    db.exec(u"BEGIN"_s);
    db.prepare(u"SELECT count(*) FROM Itens"_s).scalar();
    outra.exec(u"INSERT INTO Itens VALUES (1)"_s);

    script.expect(u"O banco de dados está ocupado com a gravação de outra estação e a espera terminou; nada foi "
                  u"gravado. Tente novamente em alguns instantes."_s)
        .icon = MsgIcon::Error;
    ScreenActions actions;
    EXPECT_FALSE(actions.runAtomically(db, [&] {
        db.exec(u"INSERT INTO Itens VALUES (2)"_s);
        return true;
    }));
    checkScript();
    db.exec(u"ROLLBACK"_s);
    EXPECT_EQ(outra.prepare(u"SELECT count(*) FROM Itens"_s).scalar().toInt(), 1);
}

// A refused value names the field by the label the user sees; a computation
// that overflows or divides by zero says so in the program's words.
TEST_F(ScreenActionsErrors, ARefusedValueNamesTheFieldByItsLabel)
{
    ScreenActions actions;
    actions.nameField(u"Qtd_Hora"_s, u"Qtd.por Hora:"_s);
    struct Case {
        const char* name;
        std::function<void()> action;
        QString shown;
    };
    const Case cases[] = {
        {"a value the engine found out of range",
         [] { throw erroDoBanco(DbErrorKind::OutOfRange, 0, u"value out of range"_s, {}, u"Qtd_Hora"_s); },
         u"O valor do campo Qtd.por Hora passou do limite que o sistema aceita. Confira o valor digitado e tente "
         u"novamente."_s},
        {"a number too large for the field",
         [] { coerceForField(FieldDef{u"Qtd_Hora"_s, FieldType::Float, 0, {}, false}, u"12345678901234567"_s); },
         u"'12345678901234567' não é um número dentro do limite de 15 dígitos antes da vírgula (campo Qtd.por "
         u"Hora)"_s},
        {"a division by zero", [] { (void)(Decimal4::fromInt(8) / Decimal4()); },
         textoDoErro(DbErrorKind::DivisionByZero)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.expect(c.shown).icon = MsgIcon::Error;
        EXPECT_FALSE(actions.guarded(c.action));
        checkScript();
    }
}

}  // namespace

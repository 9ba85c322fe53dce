// What the user reads when the engine fails: the program's text for the
// error's kind, the kind decided by the engine's code; the engine's own words
// go to the error log and never into the text.
#include "Database.h"
#include "Decimal4.h"
#include "EngineCodes.h"
#include "Formats.h"
#include "RegistroErros.h"
#include "TextoErro.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

namespace {

// The error log of one test, in a folder of its own.
class RegistroDoTeste {
public:
    // The member folder exists before this body runs, so the log is pointed at a file in this
    // object's own temporary folder and each test reads only what it caused to be written.
    RegistroDoTeste() { defineRegistroErros(arquivo()); }
    // Runs before the member folder is destroyed, so the log is detached with an empty path while
    // its file still exists.
    ~RegistroDoTeste() { defineRegistroErros({}); }
    // Copying is deleted because one object owns both the folder and the log path it set.
    RegistroDoTeste(const RegistroDoTeste&) = delete;
    RegistroDoTeste& operator=(const RegistroDoTeste&) = delete;
    // The same path given to defineRegistroErros, so texto() reads exactly the file the program
    // writes.
    QString arquivo() const { return QDir(pasta.path()).filePath(QString::fromUtf16(kArquivoRegistroErros)); }
    // Returns the whole log as UTF-8, or an empty QString when the file cannot be opened, for
    // example when nothing was logged and the file was never created; the tests compare with
    // QString() to mean "nothing logged".
    QString texto() const
    {
        QFile f(arquivo());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QTemporaryDir pasta;
};

// Expands to two initializers: the constant's name as a string for the failure message, and the
// kind the driver computes for its value. For example, SQLITE(SQLITE_BUSY) gives "SQLITE_BUSY" and
// kindOfSqliteCode(SQLITE_BUSY); the brace supplies the expected kind.
#define SQLITE(codigo) #codigo, driver::kindOfSqliteCode(codigo)
// Relies on literal concatenation, so SQLSTATE("23505") labels the case "SQLSTATE 23505"; the
// argument must be a string literal.
#define SQLSTATE(codigo) "SQLSTATE " codigo, driver::kindOfSqlState(codigo)

TEST(TextoErro, EachEngineCodeIsOfTheKindItsTextIsFor)
{
    struct Caso {
        const char* codigo;
        DbErrorKind obtido;
        DbErrorKind esperado;
    };
    // Extended SQLite codes are listed next to primary ones, so each extended code must classify
    // like the case its text is written for, and an empty SQLSTATE must fall to Engine.
    const Caso casos[] = {
        {SQLITE(SQLITE_BUSY), DbErrorKind::Busy},
        {SQLITE(SQLITE_BUSY_SNAPSHOT), DbErrorKind::Busy},
        {SQLITE(SQLITE_LOCKED), DbErrorKind::Busy},
        {SQLITE(SQLITE_FULL), DbErrorKind::DiskFull},
        {SQLITE(SQLITE_READONLY), DbErrorKind::ReadOnly},
        {SQLITE(SQLITE_READONLY_DIRECTORY), DbErrorKind::ReadOnly},
        {SQLITE(SQLITE_PERM), DbErrorKind::ReadOnly},
        {SQLITE(SQLITE_CORRUPT_INDEX), DbErrorKind::Corrupt},
        {SQLITE(SQLITE_NOTADB), DbErrorKind::Corrupt},
        {SQLITE(SQLITE_CANTOPEN_ISDIR), DbErrorKind::CannotOpen},
        {SQLITE(SQLITE_IOERR_FSYNC), DbErrorKind::Io},
        {SQLITE(SQLITE_IOERR_NOMEM), DbErrorKind::Resources},
        {SQLITE(SQLITE_NOMEM), DbErrorKind::Resources},
        {SQLITE(SQLITE_TOOBIG), DbErrorKind::OutOfRange},
        {SQLITE(SQLITE_MISMATCH), DbErrorKind::InvalidValue},
        {SQLITE(SQLITE_CONSTRAINT_UNIQUE), DbErrorKind::KeyViolation},
        {SQLITE(SQLITE_CONSTRAINT_PRIMARYKEY), DbErrorKind::KeyViolation},
        {SQLITE(SQLITE_CONSTRAINT_TRIGGER), DbErrorKind::StoreRule},
        {SQLITE(SQLITE_CONSTRAINT_NOTNULL), DbErrorKind::Engine},
        {SQLITE(SQLITE_ERROR), DbErrorKind::Engine},
        {SQLSTATE("23505"), DbErrorKind::KeyViolation},
        {SQLSTATE("40001"), DbErrorKind::Conflict},
        {SQLSTATE("40P01"), DbErrorKind::Conflict},
        {SQLSTATE("55P03"), DbErrorKind::Conflict},
        {SQLSTATE("08006"), DbErrorKind::Connection},
        {SQLSTATE("08001"), DbErrorKind::Connection},
        {SQLSTATE("57P01"), DbErrorKind::Connection},
        {SQLSTATE("57014"), DbErrorKind::Engine},  // a cancelled statement is no lost connection
        {SQLSTATE("22003"), DbErrorKind::OutOfRange},
        {SQLSTATE("22012"), DbErrorKind::DivisionByZero},
        {SQLSTATE("22001"), DbErrorKind::InvalidValue},
        {SQLSTATE("22P02"), DbErrorKind::InvalidValue},
        {SQLSTATE("22008"), DbErrorKind::InvalidValue},
        {SQLSTATE("53100"), DbErrorKind::DiskFull},
        {SQLSTATE("53200"), DbErrorKind::Resources},
        {SQLSTATE("53300"), DbErrorKind::Resources},
        {SQLSTATE("25006"), DbErrorKind::ReadOnly},
        {SQLSTATE("42501"), DbErrorKind::ReadOnly},
        {SQLSTATE("XX001"), DbErrorKind::Corrupt},
        {SQLSTATE("P0001"), DbErrorKind::StoreRule},
        {SQLSTATE("42P01"), DbErrorKind::Engine},
        {SQLSTATE(""), DbErrorKind::Engine},
    };
    // EXPECT rather than ASSERT, so every wrong mapping is reported in one run, each labelled by
    // its code.
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtido, c.esperado) << c.codigo;
}

// Every kind an engine reports has a text of its own, in the program's words;
// the engine's words and the statement are in detail() and in the log.
TEST(TextoErro, TheUserReadsTheKindsTextAndTheLogTheEnginesWords)
{
    // Only kinds whose text is fixed by the program; KeyViolation and StoreRule behave differently
    // and are checked after the loop.
    const DbErrorKind tipos[] = {
        DbErrorKind::Engine,     DbErrorKind::Conflict,       DbErrorKind::Connection,   DbErrorKind::Busy,
        DbErrorKind::OutOfRange, DbErrorKind::DivisionByZero, DbErrorKind::InvalidValue, DbErrorKind::DiskFull,
        DbErrorKind::ReadOnly,   DbErrorKind::Corrupt,        DbErrorKind::CannotOpen,   DbErrorKind::Io,
        DbErrorKind::Resources,
    };
    // Both strings are searched for later: they must be absent from message() and present in
    // detail() and in the log.
    const QString motor = u"database is locked"_s, comando = u"BEGIN IMMEDIATE"_s;
    QStringList vistos;
    for (DbErrorKind tipo : tipos) {
        SCOPED_TRACE(int(tipo));
        // Declared inside the loop, so each kind gets a fresh, empty log.
        const RegistroDoTeste registro;
        // Building the error is also what writes the log entry checked below.
        const DbError e = erroDoBanco(tipo, 5, motor, comando);
        EXPECT_EQ(e.kind(), tipo);
        EXPECT_EQ(e.message(), textoDoErro(tipo));
        EXPECT_FALSE(e.message().contains(motor) || e.message().contains(comando)) << e.message().toStdString();
        // vistos collects every message seen, so two kinds that share a text fail here.
        EXPECT_FALSE(vistos.contains(e.message())) << "one text for two kinds: " << e.message().toStdString();
        vistos << e.message();
        EXPECT_TRUE(e.detail().contains(motor) && e.detail().contains(comando)) << e.detail().toStdString();
        // The log line holds the engine's words followed by the statement in brackets.
        EXPECT_TRUE(registro.texto().contains(motor + u" ["_s + comando + u"]"_s)) << registro.texto().toStdString();
    }
    // the texts the program showed before, and tests and screens look for
    EXPECT_EQ(textoDoErro(DbErrorKind::Conflict),
              u"O servidor não conseguiu gravar por conflito com outra estação. Tente novamente."_s);
    // Only the start is pinned, so the rest of the connection text may change.
    EXPECT_TRUE(textoDoErro(DbErrorKind::Connection)
                    .startsWith(u"A conexão com o servidor foi perdida; a gravação não foi feita"_s));
    EXPECT_TRUE(textoSemConexao().startsWith(u"Não foi possível conectar ao servidor de banco de dados: "_s));

    // a duplicate key keeps the text screens test, and is no failure to log
    const RegistroDoTeste registro;
    // A duplicate key gets a fixed text instead of the engine's words.
    EXPECT_EQ(erroDoBanco(DbErrorKind::KeyViolation, 1555, u"UNIQUE constraint failed"_s).message(),
              u"Key violation."_s);
    // a store's rule (a trigger) was written for the user: its text, without the statement
    EXPECT_EQ(erroDoBanco(DbErrorKind::StoreRule, 1811, u"disco cheio"_s, comando).message(), u"disco cheio"_s);
    // Checks only that the duplicate-key call left no trace; the StoreRule call may still log.
    EXPECT_FALSE(registro.texto().contains(u"UNIQUE"_s));
}

TEST(TextoErro, AValueOfAFieldIsSaidWithTheField)
{
    // For these three kinds, a field name passed to erroDoBanco is named in the message as "campo
    // Preco" and kept in field().
    for (DbErrorKind tipo : {DbErrorKind::OutOfRange, DbErrorKind::InvalidValue, DbErrorKind::Refused}) {
        SCOPED_TRACE(int(tipo));
        const DbError e = erroDoBanco(tipo, 0, u"value out of range"_s, u"UPDATE Itens SET Preco = ?"_s, u"Preco"_s);
        EXPECT_TRUE(e.message().contains(u"campo Preco"_s)) << e.message().toStdString();
        EXPECT_EQ(e.field(), u"Preco"_s);
    }
    // Busy ignores the field: its text is the same with or without one.
    EXPECT_EQ(textoDoErro(DbErrorKind::Busy, u"Preco"_s), textoDoErro(DbErrorKind::Busy));
}

// Errors that are no DbError: the arithmetic's refusals and the program's own
// faults in the words of their kind (the original text logged); the
// program's own texts as they are.
TEST(TextoErro, OtherErrorsAreSaidInTheProgramsWords)
{
    // Used as a prefix only, since each case compares with startsWith.
    const QString interno = u"O programa encontrou um erro interno"_s;
    struct Caso {
        const char* nome;
        std::function<void()> falha;
        QString texto;     // what the user reads begins so
        QString registro;  // what the log holds, if anything
    };
    const Caso casos[] = {
        {"a division by zero", [] { (void)(Decimal4::fromInt(1) / Decimal4()); },
         textoDoErro(DbErrorKind::DivisionByZero), u"Divisão por zero"_s},
        {"a sum out of range", [] { (void)(Decimal4::fromRaw(INT64_MAX) + Decimal4::fromInt(1)); },
         textoDoErro(DbErrorKind::OutOfRange), u"Valor fora da faixa"_s},
        {"a fault of the program", [] { throw std::invalid_argument("classification level out of range"); },
         interno, u"classification level out of range"_s},
        {"a conversion", [] { (void)pcp::toInteger(u"1,5"_s); }, u"'1,5' não é um número inteiro válido"_s, {}},
        {"the program's own text", [] { throw std::runtime_error("disco cheio"); }, u"disco cheio"_s, {}},
        {"a record gone", [] { throw DbError(u"Registro excluído por outro usuário"_s, DbErrorKind::RecordGone); },
         u"Registro excluído por outro usuário"_s, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const RegistroDoTeste registro;
        try {
            c.falha();
            // Reached only when falha returns normally.
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_TRUE(mensagemParaUsuario(e).startsWith(c.texto)) << mensagemParaUsuario(e).toStdString();
        }
        // An empty expected log means the log file must be absent or empty, so these errors are
        // shown without being logged.
        if (c.registro.isEmpty()) {
            EXPECT_EQ(registro.texto(), QString());
        } else {
            EXPECT_TRUE(registro.texto().contains(c.registro)) << registro.texto().toStdString();
        }
    }
}

// SQLite's own failures, met for real: the program's text, the engine's in the log.
TEST(TextoErro, SqliteFailuresAreSaidInTheProgramsWords)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(u"dados.sqlite"_s), estragado = pasta.filePath(u"estragado.sqlite"_s);
    {
        // The block closes this connection before the cases open the same file again.
        Database db(arquivo);
        db.exec(u"CREATE TABLE Itens (Codigo INTEGER)"_s);
        // RAISE(ABORT, ...) inserts the trigger's text as the error for Codigo 2, which the
        // StoreRule case expects as the message.
        db.exec(u"CREATE TRIGGER recusa BEFORE INSERT ON Itens WHEN NEW.Codigo = 2 "
                u"BEGIN SELECT RAISE(ABORT, 'Código 2 reservado'); END"_s);
    }
    QFile f(estragado);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is filled with 'x' bytes, so SQLite rejects it as not a database when it is opened,
    // not when it is created.
    f.write(QByteArray(4096, 'x'));
    f.close();
    struct Caso {
        const char* nome;
        std::function<void()> falha;
        DbErrorKind tipo;
        QString texto;
        QString motor;  // the engine's words, in the log only
    };
    // The Corrupt text is followed by a newline, "Arquivo: " and the path, while the other kinds
    // use the bare kind text, or the trigger's text for StoreRule.
    const Caso casos[] = {
        {"a file that is no database", [&] { Database db(estragado); }, DbErrorKind::Corrupt,
         textoDoErro(DbErrorKind::Corrupt) + u"\nArquivo: "_s + estragado,
         u"file is not a database"_s},
        {"a write on a read-only connection",
         [&] { Database(arquivo, Database::Mode::ReadOnly).exec(u"INSERT INTO Itens VALUES (1)"_s); },
         DbErrorKind::ReadOnly, textoDoErro(DbErrorKind::ReadOnly), u"attempt to write a readonly database"_s},
        {"a statement the engine does not know", [&] { Database(arquivo).exec(u"SELECT * FROM Outra"_s); },
         DbErrorKind::Engine, textoDoErro(DbErrorKind::Engine), u"no such table: Outra [SELECT * FROM Outra]"_s},
        {"a rule of the store", [&] { Database(arquivo).exec(u"INSERT INTO Itens VALUES (2)"_s); },
         DbErrorKind::StoreRule, u"Código 2 reservado"_s, u"[INSERT INTO Itens VALUES (2)]"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const RegistroDoTeste registro;
        try {
            c.falha();
            ADD_FAILURE() << "no error";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), c.tipo);
            EXPECT_EQ(e.message(), c.texto);
            EXPECT_TRUE(registro.texto().contains(c.motor)) << registro.texto().toStdString();
        }
    }
}

}  // namespace

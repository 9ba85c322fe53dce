// Record locks and crash safety across processes: a helper process holds a
// record or a half-written transaction while this one works on the same store.
#include "ScriptedTest.h"
#include "TableRoutines.h"
#include "TestTables.h"

#include <QElapsedTimer>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>
#include <csignal>

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

namespace {

// Runs the lock helper program with the store path, a mode and a count, forwards its error output,
// and talks to it by lines on its standard input and output.
class Holder {
public:
    Holder(const QString& store, const QString& mode, int n)
    {
        proc_.setProgram(QString::fromUtf8(LOCK_HOLDER_PATH));
        proc_.setArguments({store, mode, QString::number(n)});
        proc_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proc_.start();
        proc_.waitForStarted();
    }
    ~Holder()
    {
        // A helper still running is killed, so a failed assertion does not leave a process holding
        // the lock for the next test.
        if (proc_.state() != QProcess::NotRunning) {
            proc_.kill();
            proc_.waitForFinished();
        }
    }
    // Waits for the helper to print a word.
    bool waitFor(const char* word)
    {
        // Goes on while the process runs or lines are still buffered, so a word printed just
        // before it exits is still found. Ten seconds with no output gives false.
        while (proc_.state() == QProcess::Running || proc_.canReadLine()) {
            if (proc_.canReadLine() || proc_.waitForReadyRead(10000)) {
                while (proc_.canReadLine())
                    if (proc_.readLine().trimmed() == word)
                        return true;
            } else {
                return false;
            }
        }
        return false;
    }
    // Waits until the bytes are written, so the helper has the command before the test goes on.
    void send(const QByteArray& line) { proc_.write(line + '\n'); proc_.waitForBytesWritten(); }
    void killHard()
    {
        ::kill(pid_t(proc_.processId()), SIGKILL);
        proc_.waitForFinished();
    }

private:
    QProcess proc_;
};

// What another workstation does to record 1 while this one works on it.
enum class Other { Nothing, HoldsIt, DeletedIt, EmptiedTable };

class Locks : public test::ScriptedTest {
protected:
    void SetUp() override { start(u"dados"_s); }
    // A store of its own for each case of a table: record 1 "original", open on a cursor.
    void start(const QString& name)
    {
        // The previous case's cursor is dropped before its store is replaced.
        table.reset();
        // a folder of its own, so that on a server each case has its own schema
        QDir(tmp.path()).mkdir(name);
        test::preparaPastaDeTeste(tmp.filePath(name));
        path = tmp.filePath(name + u"/dados.sqlite"_s);
        store = Store::open(path, {test::itensTable()});
        // Record 1 of branch 1 is what every case works on; nome() reads its Nome.
        store->db().exec(u"INSERT INTO Itens (Filial, Codigo, Nome) VALUES (1, 1, 'original')"_s);
        table = std::make_unique<TableCursor>(store, u"Itens"_s);
        table->open();
    }
    // Makes it happen. Another holder is a helper process, returned (null
    // when it never got the lock); a delete goes through a second connection.
    std::unique_ptr<Holder> meanwhile(Other other)
    {
        if (other == Other::HoldsIt) {
            auto holder = std::make_unique<Holder>(path, u"edit"_s, 1);
            // null when the helper never printed LOCKED; callers assert that a HoldsIt case got a
            // holder.
            return holder->waitFor("LOCKED") ? std::move(holder) : nullptr;
        }
        if (other == Other::DeletedIt || other == Other::EmptiedTable)
            Store::open(path, {test::itensTable()})->db().exec(u"DELETE FROM Itens"_s);
        if (other == Other::EmptiedTable)
            table->refresh();
        return nullptr;
    }
    // Reads the stored value directly, not through the cursor; when the record is gone it gives an
    // empty string.
    QString nome() { return store->db().prepare(u"SELECT Nome FROM Itens WHERE Codigo = 1"_s).scalar().toString(); }

    QString path;
    std::shared_ptr<Store> store;
    std::unique_ptr<TableCursor> table;
};

const QString kCaption = u"Registro bloqueado"_s;
const QString kLocked = u"Existe outro usuário alterando este registro"_s;

TEST_F(Locks, OkAfterTheOtherPostsEditsTheNewVersion)
{
    Holder other(path, u"edit"_s, 1);
    ASSERT_TRUE(other.waitFor("LOCKED"));
    // The first lock question is answered OK, which retries while the other still holds the
    // record.
    auto& first = script.expect(kLocked, MsgAnswer::Ok);
    first.caption = kCaption;
    first.buttons = MsgButtons::OkCancel;
    // Before the second question, the other posts its change and releases, so this retry gets the
    // lock.
    script.expect(kLocked, MsgAnswer::Ok).before = [&] {
        other.send("post do outro");
        ASSERT_TRUE(other.waitFor("POSTED"));
    };
    ASSERT_TRUE(EditaRegistro(*table));
    // The edit must load the other's name, not the copy the cursor read before.
    EXPECT_EQ(table->asString(u"Nome"_s), u"do outro"_s) << "edit must start from what is on disk";
    table->setValue(u"Preco"_s, 2.0);
    ASSERT_TRUE(GravaRegistro(*table));
    // Only Preco was changed here, so the other's name must survive this post.
    EXPECT_EQ(nome(), u"do outro"_s) << "no lost update";
}

TEST_F(Locks, CancelGivesUpWithTheRecordUnchanged)
{
    Holder other(path, u"edit"_s, 1);
    ASSERT_TRUE(other.waitFor("LOCKED"));
    script.expect(kLocked, MsgAnswer::Cancel).caption = kCaption;
    EXPECT_FALSE(EditaRegistro(*table));
    // Giving up leaves the cursor browsing, not editing.
    EXPECT_EQ(table->state(), TableCursor::State::Browse);
    EXPECT_EQ(nome(), u"original"_s);
    // a delete is refused the same way while the other holds the record
    EXPECT_THROW(table->remove(), DbError);
    EXPECT_EQ(nome(), u"original"_s);
}

TEST_F(Locks, TwoPathsToOneStoreExcludeEachOther)
{
    if (store->onServer())
        GTEST_SKIP() << "caminhos por atalho são do arquivo SQLite";
    const QString link = tmp.filePath(u"atalho.sqlite"_s);
    // A symbolic link to the same file. The helper locks through it, and this process must still
    // see the lock.
    ASSERT_TRUE(QFile::link(path, link));
    Holder other(link, u"edit"_s, 1);
    ASSERT_TRUE(other.waitFor("LOCKED"));
    try {
        table->edit();
        ADD_FAILURE() << "both edit the record";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbErrorKind::RecordLocked);
    }
}

// Every process that has a store open marks it: the store is in use until
// that process ends (killed too), and while one process holds the store for
// itself nobody opens it.
TEST_F(Locks, AStoreOpenElsewhereIsInUseAndAStoreHeldIsNotOpened)
{
    if (store->onServer())
        GTEST_SKIP() << "a marca de presença é do arquivo de travas do SQLite";
    // This process's cursor and store are closed first, so only the helper marks the store as in
    // use.
    table.reset();
    store.reset();
    EXPECT_FALSE(storeInUse(path));
    {
        Holder other(path, u"edit"_s, 1);
        ASSERT_TRUE(other.waitFor("LOCKED"));
        EXPECT_TRUE(storeInUse(path));
        // No exclusive hold while another process has the store open.
        EXPECT_FALSE(ExclusiveStore(path).held());
        other.killHard();
        // A killed process leaves no mark behind.
        EXPECT_FALSE(storeInUse(path));
    }
    ExclusiveStore exclusiva(path);
    ASSERT_TRUE(exclusiva.held());
    try {
        Store::open(path, {test::itensTable()});
        ADD_FAILURE() << "a store held for a restore was opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbErrorKind::Refused);
        // The refusal's text tells that a restore is going on.
        EXPECT_TRUE(e.message().startsWith(u"O banco de dados está sendo restaurado"_s)) << e.message().toStdString();
    }
}

TEST_F(Locks, AHolderKilledReleasesItsLock)
{
    Holder other(path, u"edit"_s, 1);
    ASSERT_TRUE(other.waitFor("LOCKED"));
    other.killHard();
    // the server ends the dead workstation's session a moment after the
    // process is gone; a lock file's lock goes with the process itself
    QElapsedTimer espera;
    espera.start();
    // Polls every 20 ms for up to 10 seconds until the dead helper's lock is no longer held
    // elsewhere.
    while (store->locks().heldElsewhere(u"Itens"_s, table->keyValues()) && espera.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_TRUE(EditaRegistro(*table));  // no message expected
    table->cancel();
}

TEST_F(Locks, TheSameProcessMayEditTheRecordTwiceAndReleasesOnPost)
{
    TableCursor second(store, u"Itens"_s);
    second.open();
    table->edit();
    // A second cursor of the same process may edit a record the first is editing.
    second.edit();
    second.cancel();
    table->setValue(u"Nome"_s, u"meu"_s);
    table->post();
    Holder other(path, u"edit"_s, 1);
    // The helper can lock record 1 only if the cancel and the post released it.
    EXPECT_TRUE(other.waitFor("LOCKED")) << "post and cancel must release the lock";
}

TEST_F(Locks, AWriterKilledMidTransactionLeavesAllOrNothing)
{
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "killed");
        table->close();
        // Each round starts with no branch-9 rows, so the count shows only what this round's
        // writer left.
        store->db().exec(u"DELETE FROM Itens WHERE Filial = 9"_s);
        {
            Holder writer(path, u"tx"_s, 2000);
            // HALF means the helper is inside a transaction that has 2000 rows in it and is not
            // yet committed.
            ASSERT_TRUE(writer.waitFor("HALF"));
            if (commit) {
                writer.send("commit");
                ASSERT_TRUE(writer.waitFor("COMMITTED"));
            } else {
                writer.killHard();
            }
        }
        auto reopened = Store::open(path, {test::itensTable()});
        // Whether killed or committed, the store must pass the integrity check and hold all 2000
        // rows or none.
        EXPECT_EQ(reopened->db().integrityCheck(), u"ok"_s);
        EXPECT_EQ(reopened->db().prepare(u"SELECT count(*) FROM Itens WHERE Filial = 9"_s).scalar().toInt(),
                  commit ? 2000 : 0);
    }
}

struct KindCase {
    const char* name;
    Other other;
    // The action must throw; kind is the DbErrorKind it must carry.
    std::function<void(TableCursor&)> act;
    DbErrorKind kind;
};

// Each failure of the cursor carries its kind; the text is only for people.
TEST_F(Locks, EveryFailureOfTheCursorCarriesItsKind)
{
    const KindCase cases[] = {
        {"edit of a record another holds", Other::HoldsIt, [](TableCursor& t) { t.edit(); },
         DbErrorKind::RecordLocked},
        {"delete of a record another holds", Other::HoldsIt, [](TableCursor& t) { t.remove(); },
         DbErrorKind::RecordLocked},
        {"edit of a deleted record", Other::DeletedIt, [](TableCursor& t) { t.edit(); }, DbErrorKind::RecordGone},
        {"delete of a deleted record", Other::DeletedIt, [](TableCursor& t) { t.remove(); },
         DbErrorKind::RecordGone},
        {"edit with no record", Other::EmptiedTable, [](TableCursor& t) { t.edit(); },
         DbErrorKind::NoCurrentRecord},
        {"delete with no record", Other::EmptiedTable, [](TableCursor& t) { t.remove(); },
         DbErrorKind::NoCurrentRecord},
        {"a letter in a number", Other::Nothing,
         [](TableCursor& t) {
             t.edit();
             t.setValue(u"Preco"_s, u"1x"_s);
         },
         DbErrorKind::Refused},
        {"a text longer than its field", Other::Nothing,
         [](TableCursor& t) {
             t.edit();
             t.setValue(u"Nome"_s, QString(31, u'a'));
         },
         DbErrorKind::Refused},
        {"a duplicate key", Other::Nothing,
         [](TableCursor& t) {
             t.insert();
             t.setValue(u"Filial"_s, 1);
             t.setValue(u"Codigo"_s, 1);
             t.post();
         },
         DbErrorKind::KeyViolation},
        {"an engine failure", Other::Nothing,
         [this](TableCursor& t) {
             store->db().exec(u"DROP TABLE Itens"_s);
             t.edit();
         },
         DbErrorKind::Engine},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh store named after it, so a deleted record or dropped table does
        // not carry over.
        start(QString::fromUtf8(c.name));
        const auto holder = meanwhile(c.other);
        // A HoldsIt case whose helper never got the lock would not test what it names.
        ASSERT_TRUE(c.other != Other::HoldsIt || holder);
        try {
            c.act(*table);
            ADD_FAILURE() << "no error";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.message().toStdString();
            if (c.kind == DbErrorKind::Refused) {
                EXPECT_FALSE(e.field().isEmpty()) << "a refused value names its field";
            }
        }
        // Leaves edit or insert state before the next case.
        table->cancel();
        // The engine case dropped Itens, so nome() cannot read it.
        if (c.kind != DbErrorKind::Engine) {
            // While nobody deleted the record, it must still be "original"; after a delete, nome()
            // is empty.
            EXPECT_EQ(nome(), c.other == Other::Nothing || c.other == Other::HoldsIt ? u"original"_s : QString());
        }
    }
}

TEST_F(Locks, ADeleteOfARecordGoneMovesTheCursorOn)
{
    store->db().exec(u"INSERT INTO Itens (Filial, Codigo, Nome) VALUES (1, 2, 'segundo')"_s);
    table->refresh();
    Store::open(path, {test::itensTable()})->db().exec(u"DELETE FROM Itens WHERE Codigo = 1"_s);
    // Removing a record another connection deleted throws, and the cursor moves on to record 2 and
    // stays browsing.
    EXPECT_THROW(table->remove(), DbError);
    EXPECT_EQ(table->state(), TableCursor::State::Browse);
    EXPECT_EQ(table->asInteger(u"Codigo"_s), 2);
}

// EditaRegistro decides on the kind: only a lock is worth a retry.
TEST_F(Locks, EditaRegistroRetriesOnlyALock)
{
    struct Case {
        const char* name;
        Other other;
        bool closed;
        QStringList messages;  // shown in this order; OK answers each, Cancel the last lock question
    };
    const Case cases[] = {
        {"locked: OK retries, Cancel gives up", Other::HoldsIt, false, {kLocked, kLocked}},
        {"gone: one error, no retry", Other::DeletedIt, false, {u"Registro excluído por outro usuário"_s}},
        {"no current record: its text once", Other::EmptiedTable, false,
         {u"Nao ha registro atual na tabela Itens"_s}},
        {"closed table: its text once", Other::Nothing, true, {u"A tabela Itens nao esta aberta"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(QString::fromUtf8(c.name));
        const auto holder = meanwhile(c.other);
        ASSERT_TRUE(c.other != Other::HoldsIt || holder);
        if (c.closed)
            table->close();
        for (int i = 0; i < c.messages.size(); ++i) {
            const bool lock = c.messages[i] == kLocked;
            // The last lock question is answered Cancel so the retries end; every other message is
            // answered OK.
            auto& e = script.expect(c.messages[i], lock && i + 1 == c.messages.size() ? MsgAnswer::Cancel
                                                                                    : MsgAnswer::Ok);
            // A lock question comes as a warning with OK and Cancel; other failures come as an
            // error with only its text.
            e.icon = lock ? MsgIcon::Warning : MsgIcon::Error;
            if (lock) {
                e.caption = kCaption;
                e.buttons = MsgButtons::OkCancel;
            }
        }
        // EditaRegistro gives false in every case and never leaves the cursor editing.
        EXPECT_FALSE(EditaRegistro(*table));
        EXPECT_NE(table->state(), TableCursor::State::Edit);
        // Checked in each round, so one case's messages are settled before the next case queues
        // its own.
        checkScript();
    }
}

}  // namespace

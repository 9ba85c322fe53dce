/*
 * Implements the connection and statement interfaces over the SQLite C library. openSqlite builds
 * a SqliteConnection, which opens the file, configures the handle and registers the case- and
 * accent-folding function and collation. prepare hands out SqliteStatement objects that bind, step
 * and read columns on that same handle. Every failing call goes through fail, which turns SQLite's
 * code and message into a DbError. The connection also controls when the write-ahead log is copied
 * back into the store: SQLite does it on its own, or a caller's callback is told when the log
 * grows.
 */
#include "SqliteDriver.h"

#include "DbError.h"
#include "EngineCodes.h"
#include "TextoErro.h"
#include "TextoSemAcento.h"

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace pcp::driver {

namespace {
// How long a statement waits on a lock held by another connection before SQLITE_BUSY becomes an
// error: 10000 ms, so 10 s.
constexpr int kBusyTimeoutMs = 10000;
// The log's size, in pages, at which SQLite copies it into the store by itself.
constexpr int kPaginasDoCheckpoint = 1000;

// Upper case over the whole of Unicode, for searches that ignore case in
// Portuguese texts ("ção" = "ÇÃO"); SQLite's own upper() folds ASCII only.
void upperFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // sqlite3_value_text gives a null pointer for an SQL NULL, so NULL stays NULL instead of
    // becoming an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (!text) {
        sqlite3_result_null(ctx);
        return;
    }
    // The byte count is read after the text conversion, so it is the UTF-8 length, and the text is
    // taken by that length rather than up to a terminating zero.
    const QByteArray up = QString::fromUtf8(text, sqlite3_value_bytes(argv[0])).toUpper().toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because `up` is destroyed when the function
    // returns.
    sqlite3_result_text(ctx, up.constData(), int(up.size()), SQLITE_TRANSIENT);
}

// Text without case and accents, as the server's function of the same name.
void semAcentoFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (!text) {
        sqlite3_result_null(ctx);
        return;
    }
    // Same NULL handling and UTF-8 length as upperFunction; the result is copied for the same
    // reason.
    const QByteArray out = textoSemAcento(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// The order of the indexes that ignore case and accents.
int semAcentoCollation(void*, int tamanhoA, const void* a, int tamanhoB, const void* b)
{
    // The lengths are passed on because collation arguments are not zero-terminated.
    return comparaSemAcento(static_cast<const char*>(a), tamanhoA, static_cast<const char*>(b), tamanhoB);
}

// The extended code is preferred, and the plain rc is used when the handle reports none. The
// message text, not the code, decides KeyViolation, so the trigger errors and real unique-index
// errors reach the caller as one kind.
[[noreturn]] void fail(sqlite3* db, int rc, const QString& context)
{
    const int extended = sqlite3_extended_errcode(db) ? sqlite3_extended_errcode(db) : rc;
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    // the blank-key triggers raise the same text as a duplicate in a unique index
    const DbErrorKind kind =
        text == QStringView(kKeyViolation) ? DbErrorKind::KeyViolation : kindOfSqliteCode(extended);
    throw erroDoBanco(kind, extended, text, context);
}

// Owns one prepared statement on a borrowed handle. Bound values are copied (SQLITE_TRANSIENT), so
// the caller's buffers may die after a bind. Column reads are valid only while next() has just
// returned true.
class SqliteStatement final : public StatementImpl {
public:
    SqliteStatement(sqlite3* db, const QString& sql) : db_(db), sql_(sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept and run many times. A
        // failed prepare leaves stmt_ null, and finalizing null does nothing.
        const int rc = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                          &stmt_, nullptr);
        if (rc != SQLITE_OK)
            fail(db, rc, sql.left(200));
    }
    ~SqliteStatement() override { sqlite3_finalize(stmt_); }

    void bindNull(int i) override { check(sqlite3_bind_null(stmt_, i)); }
    void bindInt(int i, qint64 v) override { check(sqlite3_bind_int64(stmt_, i, v)); }
    void bindDouble(int i, double v) override { check(sqlite3_bind_double(stmt_, i, v)); }
    void bindText(int i, const QByteArray& utf8) override
    {
        check(sqlite3_bind_text64(stmt_, i, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                                  SQLITE_UTF8));
    }
    void bindBlob(int i, const QByteArray& b) override
    {
        check(sqlite3_bind_blob64(stmt_, i, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT));
    }

    // On done or on error the statement is reset, so it gives up its read lock and can run again
    // without an explicit reset().
    bool next() override
    {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        sqlite3_reset(stmt_);
        if (rc == SQLITE_DONE)
            return false;
        fail(db_, rc, sql_.left(200));
    }
    // Steps to the end and discards rows. sqlite3_changes counts the rows of the most recent
    // INSERT, UPDATE or DELETE on the connection, so after a SELECT it reports an earlier
    // statement's count.
    int run() override
    {
        while (next()) {
        }
        return sqlite3_changes(db_);
    }
    // Also clears the bindings: the next run must bind every parameter again, or the unbound ones
    // are NULL.
    void reset() override
    {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    int columnCount() const override { return sqlite3_column_count(stmt_); }
    QString columnName(int c) const override { return QString::fromUtf8(sqlite3_column_name(stmt_, c)); }
    bool isNull(int c) const override { return sqlite3_column_type(stmt_, c) == SQLITE_NULL; }
    qint64 intValue(int c) const override { return sqlite3_column_int64(stmt_, c); }
    double doubleValue(int c) const override { return sqlite3_column_double(stmt_, c); }
    // The view points into SQLite's own memory and is valid only until the next step, reset or
    // finalize. An SQL NULL gives an empty view.
    QByteArrayView utf8View(int c) const override
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c));
        return text ? QByteArrayView(text, sqlite3_column_bytes(stmt_, c)) : QByteArrayView();
    }
    QByteArray blobValue(int c) const override
    {
        const void* data = sqlite3_column_blob(stmt_, c);
        return data ? QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(stmt_, c)) : QByteArray();
    }
    // Chooses the type from the storage class of the value in the current row, not from the
    // column's declared type.
    QVariant value(int c) const override
    {
        switch (sqlite3_column_type(stmt_, c)) {
        case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt_, c)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, c));
        case SQLITE_TEXT: return QVariant(QString::fromUtf8(utf8View(c)));
        case SQLITE_BLOB: return QVariant(blobValue(c));
        default: return QVariant();
        }
    }

private:
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            fail(db_, rc, sql_.left(200));
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
};

class SqliteConnection final : public Connection {
public:
    // NOMUTEX leaves thread safety to the caller (one thread at a time per connection).
    // SQLITE_OPEN_URI lets attached files carry URI parameters such as mode=ro.
    SqliteConnection(const QString& path, bool readOnly)
    {
        const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                          SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
        // sqlite3_open_v2 returns a handle even when it fails, so fail can read the message from
        // it and the catch below must close it.
        const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr);
        try {
            if (rc != SQLITE_OK)
                fail(db_, rc, path);
            setUp(readOnly);
        } catch (const DbError& e) {
            // a file that is no database or may not be written fails here, at the first statement
            sqlite3_close_v2(db_);
            // The error is thrown again with the text textoAoAbrir gives for the path, keeping the
            // code, kind and detail. The destructor does not run for a constructor that throws,
            // hence the close just above.
            throw DbError(textoAoAbrir(path, e.kind()), e.code(), e.kind()).setDetail(e.detail());
        }
    }
    ~SqliteConnection() override { sqlite3_close_v2(db_); }

    void setUp(bool readOnly)
    {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // Plans do not depend on the values bound: otherwise a statement whose
        // plan looked at a parameter is compiled again at every new binding,
        // which turned each header lookup of a stock run into a parse.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_QPSG, 1, nullptr);
        if (!readOnly) {
            // Only a writable connection changes the journal mode, because that writes to the
            // file. synchronous=FULL makes each WAL commit durable.
            exec(u"PRAGMA journal_mode=WAL"_s);
            exec(u"PRAGMA synchronous=FULL"_s);
        }
        exec(u"PRAGMA foreign_keys=OFF"_s);
        // The functions and the collation are per connection, so every connection registers them.
        // SQLITE_DETERMINISTIC allows them in index expressions.
        sqlite3_create_function_v2(db_, "pcp_upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   upperFunction, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db_, kFuncaoSemAcento, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   semAcentoFunction, nullptr, nullptr, nullptr);
        sqlite3_create_collation_v2(db_, kColacaoSemAcento, SQLITE_UTF8, nullptr, semAcentoCollation, nullptr);
    }

    void exec(const QString& sql) override
    {
        char* err = nullptr;
        const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            sqlite3_free(err);
            fail(db_, rc, sql.left(200));
        }
    }
    std::unique_ptr<StatementImpl> prepare(const QString& sql) override
    {
        return std::make_unique<SqliteStatement>(db_, sql);
    }
    qint64 lastInsertRowId() const override { return sqlite3_last_insert_rowid(db_); }
    int changes() const override { return sqlite3_changes(db_); }
    bool inTransaction() const override { return sqlite3_get_autocommit(db_) == 0; }
    // IMMEDIATE takes the write lock at BEGIN, so contention with another writer is waited out
    // (busy timeout) or fails there, not at the first write inside the transaction.
    void beginWrite() override { exec(u"BEGIN IMMEDIATE"_s); }
    bool tableExists(const QString& table) override
    {
        // COLLATE NOCASE makes the table-name match ignore ASCII case.
        SqliteStatement st(db_, u"SELECT 1 FROM sqlite_master WHERE type='table' AND name = ?1 COLLATE NOCASE"_s);
        st.bindText(1, table.toUtf8());
        const bool found = st.next();
        st.reset();
        return found;
    }
    QStringList tableNames() override { return names(u"table"_s); }
    QStringList indexNames() override { return names(u"index"_s); }
    QStringList names(const QString& type)
    {
        QStringList out;
        // The LIKE pattern leaves out SQLite's internal objects (sqlite_sequence, autoindexes).
        SqliteStatement st(db_, u"SELECT name FROM sqlite_master WHERE type = ?1 AND name NOT LIKE 'sqlite_%'"_s);
        st.bindText(1, type.toUtf8());
        while (st.next())
            out << QString::fromUtf8(st.utf8View(0));
        return out;
    }
    // TRUNCATE copies the whole log into the store and then cuts the log file to zero bytes.
    void checkpoint() override { exec(u"PRAGMA wal_checkpoint(TRUNCATE)"_s); }
    // Installing a WAL hook replaces SQLite's automatic checkpoint. Clearing the callback restores
    // the automatic checkpoint at 1000 pages, and that installs SQLite's own hook in place of
    // aposCommit.
    void adiaCheckpoints(std::function<void()> avisa) override
    {
        avisa_ = std::move(avisa);
        if (avisa_)
            sqlite3_wal_hook(db_, aposCommit, this);
        else
            sqlite3_wal_autocheckpoint(db_, kPaginasDoCheckpoint);
    }
    void checkpointOcioso() override
    {
        // Passive mode copies what it can without waiting on readers or writers. It is skipped
        // inside a transaction.
        if (!inTransaction())
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    QString integrityCheck() override
    {
        SqliteStatement st(db_, u"PRAGMA integrity_check"_s);
        // Only the first row is read: "ok" for a sound file, or else the first problem found.
        QString out = st.next() ? QString::fromUtf8(st.utf8View(0)) : QString();
        st.reset();
        return out;
    }
    // One step over every page: the source's read transaction lasts the
    // whole copy, so the copy is one view of the store, and in WAL mode the
    // writers of other connections go on meanwhile. A copy in several steps
    // would start over after each of their commits.
    void backupTo(const QString& file) override
    {
        sqlite3* target = nullptr;
        int rc = sqlite3_open_v2(file.toUtf8().constData(), &target,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            const QString text = QString::fromUtf8(sqlite3_errmsg(target));
            sqlite3_close_v2(target);
            throw erroDoBanco(kindOfSqliteCode(rc), rc, text, file);
        }
        sqlite3_busy_timeout(target, kBusyTimeoutMs);
        // a new file the caller makes durable itself when it keeps it
        sqlite3_exec(target, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        // The backup fails on the target handle, so its code and message are read there before it
        // is closed.
        sqlite3_backup* copy = sqlite3_backup_init(target, "main", db_, "main");
        if (!copy) {
            const int code = sqlite3_extended_errcode(target);
            const QString text = QString::fromUtf8(sqlite3_errmsg(target));
            sqlite3_close_v2(target);
            throw erroDoBanco(kindOfSqliteCode(code), code, text, file);
        }
        // A step of -1 copies every page at once; while the source is busy or locked it sleeps 20
        // ms and tries again.
        while ((rc = sqlite3_backup_step(copy, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(20);
        sqlite3_backup_finish(copy);
        // The text is taken from the result code, not from the handle, because the target handle
        // is closed on the next line.
        const QString text = QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(target);
        if (rc != SQLITE_DONE)
            throw erroDoBanco(kindOfSqliteCode(rc), rc, text, file);
    }

private:
    // Runs after each commit with the log's size in pages. From 10000 pages (10 × 1000) it
    // checkpoints at once, passively. From 1000 to 9999 pages it only calls the owner's callback.
    // Returning SQLITE_OK keeps the commit's result unchanged.
    static int aposCommit(void* self, sqlite3* db, const char* banco, int paginas)
    {
        if (paginas >= 10 * kPaginasDoCheckpoint)
            sqlite3_wal_checkpoint_v2(db, banco, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        else if (paginas >= kPaginasDoCheckpoint)
            static_cast<SqliteConnection*>(self)->avisa_();
        return SQLITE_OK;
    }

    sqlite3* db_ = nullptr;
    std::function<void()> avisa_;
};
}  // namespace

std::unique_ptr<Connection> openSqlite(const QString& path, bool readOnly)
{
    return std::make_unique<SqliteConnection>(path, readOnly);
}

}  // namespace pcp::driver

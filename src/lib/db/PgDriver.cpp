/*
 * Implements the database Connection and StatementImpl interfaces over libpq. PgConnection opens
 * the session, sets its options and selects the schema. PgStatement translates its text once with
 * translateForPostgres, prepares it on the server when first needed (once per pattern of blank
 * parameters), then executes it with text parameters, or raw bytes for blobs. Writes queued inside
 * a transaction are sent in libpq pipeline mode and collected by PgConnection::flush. flush runs
 * before every exec, execute, describe and batch probe, so their results never mix with pending
 * pipeline answers. Repeated simple writes that PgLote recognises are gathered into one statement
 * per batch, and the connection keeps the statements that hold unsent rows.
 */
#include "PgDriver.h"

#include "DbError.h"
#include "EngineCodes.h"
#include "PgLote.h"
#include "PgSql.h"
#include "ServidorConf.h"
#include "TextoErro.h"
#include "TextoSemAcento.h"

#include <libpq-fe.h>

#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace pcp::driver {

namespace {

// Rows a batch of queued writes carries in one statement.
constexpr int kBatchRows = 1000;

// Fixed PostgreSQL type OIDs, as PQftype reports them for result columns.
enum : Oid { kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700 };

// Lets Result own a PGresult and PQclear it on every exit path, including the throws of fail().
struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Prefers the result's primary message field. Without a result or that field, it uses the
// connection's message, which can end in a newline, so the text is trimmed.
QString serverText(const PGresult* r, PGconn* conn)
{
    const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    return QString::fromUtf8(primary ? primary : PQerrorMessage(conn)).trimmed();
}

// Always throws. The kind is Connection whenever the connection has gone bad, whatever the
// SQLSTATE says; otherwise kindOfSqlState maps the code. Only a key violation passes 23505 as its
// number. The context gains a "SQLSTATE xxxxx: " prefix when the server sent a code.
[[noreturn]] void fail(PGconn* conn, const PGresult* r, const QString& context)
{
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const char* column = r ? PQresultErrorField(r, PG_DIAG_COLUMN_NAME) : nullptr;
    const QByteArray code = state ? QByteArray(state) : QByteArray();
    const DbErrorKind kind = PQstatus(conn) == CONNECTION_BAD ? DbErrorKind::Connection : kindOfSqlState(code);
    const QString where = code.isEmpty() ? context : u"SQLSTATE "_s + QString::fromLatin1(code) + u": "_s + context;
    throw erroDoBanco(kind, kind == DbErrorKind::KeyViolation ? 23505 : 0, serverText(r, conn), where,
                      column ? QString::fromUtf8(column) : QString());
}

class PgConnection;

// Parameters are kept as text in values_, with null_ and binary_ parallel to it; callers index
// them from 1. result_ holds the rows of the current execution, and row_ is the current row, -1
// before the first.
class PgStatement final : public StatementImpl {
public:
    PgStatement(PgConnection& conn, const QString& sql);
    ~PgStatement() override;

    void bindNull(int i) override
    {
        // slot() checks the index before null_ is touched, so an out-of-range index throws and
        // never writes past the vectors.
        slot(i).clear();
        null_[size_t(i - 1)] = true;
    }
    void bindInt(int i, qint64 v) override { set(i, QByteArray::number(v)); }
    // 17 significant digits let every double be read back by the server exactly.
    void bindDouble(int i, double v) override { set(i, QByteArray::number(v, 'g', 17)); }
    void bindText(int i, const QByteArray& utf8) override { set(i, utf8); }
    void bindBlob(int i, const QByteArray& b) override
    {
        set(i, b);
        // Format 1 sends the bytes raw, with no text escaping. set() has just cleared the flag, so
        // it must be raised after set().
        binary_[size_t(i - 1)] = 1;
    }

    bool next() override;
    int run() override;
    void queue() override;
    void reset() override
    {
        // All parameters go back to null, so a reused statement starts blank. Prepared names stay,
        // so the server texts are reused.
        result_.reset();
        row_ = -1;
        for (size_t i = 0; i < values_.size(); ++i) {
            values_[i].clear();
            null_[i] = true;
            binary_[i] = 0;
        }
    }

    // The columns are known before the first row, as on SQLite.
    int columnCount() const override { return PQnfields(shape()); }
    // isNull is true without a result, so reading before next() or after its last false gives
    // null, 0 or empty values.
    QString columnName(int c) const override { return QString::fromUtf8(PQfname(shape(), c)); }
    bool isNull(int c) const override { return !result_ || PQgetisnull(result_.get(), row_, c); }
    qint64 intValue(int c) const override
    {
        if (isNull(c))
            return 0;
        // A bool arrives as 't' or 'f'. Text that is not a whole integer, such as numeric "12.50",
        // stops strtoll at '.', so it is read with strtod and truncated to 12.
        const char* v = PQgetvalue(result_.get(), row_, c);
        if (PQftype(result_.get(), c) == kBool)
            return *v == 't' ? 1 : 0;
        char* end = nullptr;
        const long long n = std::strtoll(v, &end, 10);
        return *end ? qint64(std::strtod(v, nullptr)) : qint64(n);
    }
    double doubleValue(int c) const override
    {
        if (isNull(c))
            return 0;
        if (PQftype(result_.get(), c) == kBool)
            return intValue(c);
        return std::strtod(PQgetvalue(result_.get(), row_, c), nullptr);
    }
    QByteArrayView utf8View(int c) const override
    {
        if (isNull(c))
            return {};
        // Points into the result's memory: it is valid only until the next call to next() or
        // reset().
        return QByteArrayView(PQgetvalue(result_.get(), row_, c), PQgetlength(result_.get(), row_, c));
    }
    QByteArray blobValue(int c) const override
    {
        if (isNull(c))
            return {};
        // In text form a bytea column comes escaped, and PQunescapeBytea decodes it; other types
        // give their text bytes as they are.
        if (PQftype(result_.get(), c) != kBytea)
            return utf8View(c).toByteArray();
        size_t length = 0;
        unsigned char* bytes =
            PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(result_.get(), row_, c)), &length);
        QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(length));
        PQfreemem(bytes);
        return out;
    }
    // Integer and bool types become qint64, the float and numeric types double, bytea bytes, and
    // every other type, dates included, a QString.
    QVariant value(int c) const override
    {
        if (isNull(c))
            return {};
        switch (PQftype(result_.get(), c)) {
        case kBool:
        case kInt2:
        case kInt4:
        case kInt8: return QVariant(intValue(c));
        case kFloat4:
        case kFloat8:
        case kNumeric: return QVariant(doubleValue(c));
        case kBytea: return QVariant(blobValue(c));
        default: return QVariant(QString::fromUtf8(utf8View(c)));
        }
    }

private:
    // Indices run from 1 to the parameter count. The error names the count and the first 200
    // characters of the SQL.
    QByteArray& slot(int i)
    {
        if (i < 1 || i > int(values_.size()))
            throw DbError(u"Parametro %1 fora do comando (%2 parametros) [%3]"_s.arg(i).arg(values_.size()).arg(
                sql_.left(200)));
        return values_[size_t(i - 1)];
    }
    void set(int i, const QByteArray& v)
    {
        // A value bound after a blob clears that slot's binary flag, so it goes as text again.
        slot(i) = v;
        null_[size_t(i - 1)] = false;
        binary_[size_t(i - 1)] = 0;
    }
    // The server-side name of the text for the current pattern of blanks.
    const QByteArray& preparedName();
    QByteArray blankPattern() const;
    // Sets up the batch of a write of a simple form (see PgLote).
    void prepareBatch(const PgLote::Forma& forma);

public:
    // Sends the rows gathered in the batch, if any, as one queued statement.
    void sendBatch();

private:
    Result execute();

    PgConnection& conn_;
    QString sql_;
    // The translation made without a blank pattern: it gives the parameter count, and it is the
    // text used whenever the statement is not blank-sensitive.
    PgSql plain_;
    QHash<QByteArray, QByteArray> prepared_;  // blank pattern -> statement name
    std::vector<QByteArray> values_;
    std::vector<bool> null_;
    std::vector<int> binary_;
    // The result, or before it the server's description of the statement.
    const PGresult* shape() const;

    Result result_;
    // Mutable because shape() is const yet caches the server's description here.
    mutable Result description_;
    int row_ = -1;
    // Recognition of a batchable form is tried at most once per statement.
    bool batchChecked_ = false;
    std::optional<PgLote> batch_;
    // Server name of the statement prepared for the batch, apart from prepared_.
    QByteArray batchName_;
};

class PgConnection final : public Connection {
public:
    PgConnection(const ServidorConf& conf, bool criaEsquema)
    {
        // PQconnectdb returns an object even when it fails, so it is finished here before
        // throwing.
        conn_ = PQconnectdb(conninfoWithDefaults(conf.conninfo).toUtf8().constData());
        if (PQstatus(conn_) != CONNECTION_OK) {
            const QString text = semSenha(QString::fromUtf8(PQerrorMessage(conn_)).trimmed(), conf.conninfo);
            PQfinish(conn_);
            conn_ = nullptr;
            const DbError e = erroDoBanco(DbErrorKind::Connection, 0, text);
            // The message is textoSemConexao(); the server's text goes only into the detail.
            throw DbError(textoSemConexao(), DbErrorKind::Connection).setDetail(e.detail());
        }
        // a row another workstation is writing is waited for as long as SQLite's busy wait
        exec(u"SET DateStyle = ISO, YMD; SET extra_float_digits = 1; SET client_min_messages = warning; "
             u"SET lock_timeout = '10s'; SET jit = off; SET work_mem = '64MB'"_s);
        // The schema is selected after the session settings, and ensuring its functions runs in
        // it.
        useSchema(conf.esquema, criaEsquema);
    }
    ~PgConnection() override
    {
        if (conn_)
            PQfinish(conn_);
    }

    PGconn* handle() const { return conn_; }
    // Names are unique within the session: "pcp1", "pcp2" and so on.
    QByteArray newStatementName() { return "pcp" + QByteArray::number(++statements_); }

    void exec(const QString& sql) override
    {
        // A rollback takes back whatever the queued writes did or failed to
        // do: their failure must not keep it from running.
        if (sql.trimmed().startsWith(u"ROLLBACK"_s, Qt::CaseInsensitive)) {
            try {
                // A failure of the queued writes is dropped, so ROLLBACK itself is still sent.
                flush();
            } catch (const DbError&) {
            }
        } else {
            flush();
        }
        // exec binds no parameters; the translation still maps ROWID, LIKE and ORDER BY.
        Result r(PQexec(conn_, translateForPostgres(sql).text.constData()));
        const auto status = PQresultStatus(r.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            fail(conn_, r.get(), sql.left(200));
        // a transaction the server had given up answers COMMIT with ROLLBACK
        if (sql.trimmed().startsWith(u"COMMIT"_s, Qt::CaseInsensitive) &&
            qstrcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0)
            throw DbError(u"O servidor desfez a transação: nada dela foi gravado"_s);
        // PQcmdTuples is empty for commands that report no count, and atoi then gives 0.
        changes_ = std::atoi(PQcmdTuples(r.get()));
    }
    std::unique_ptr<StatementImpl> prepare(const QString& sql) override
    {
        return std::make_unique<PgStatement>(*this, sql);
    }
    qint64 lastInsertRowId() const override { return lastRowId_; }
    int changes() const override { return changes_; }
    bool inTransaction() const override
    {
        const auto s = PQtransactionStatus(conn_);
        // A failed transaction (INERROR) still counts, so the caller goes on to roll it back;
        // ACTIVE covers a command in flight.
        return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
    }
    void beginWrite() override { exec(u"BEGIN"_s); }
    bool tableExists(const QString& table) override
    {
        PgStatement st(*this, u"SELECT 1 FROM pg_tables WHERE schemaname = current_schema() AND tablename = ?"_s);
        // Lower-cased because the names in pg_tables are matched exactly, and unquoted names are
        // stored in lower case.
        st.bindText(1, table.toLower().toUtf8());
        const bool found = st.next();
        // reset() releases the result the single next() left held.
        st.reset();
        return found;
    }
    QStringList tableNames() override
    {
        return names(u"SELECT tablename FROM pg_tables WHERE schemaname = current_schema() ORDER BY 1"_s);
    }
    QStringList indexNames() override
    {
        return names(u"SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() ORDER BY 1"_s);
    }
    QStringList names(const QString& sql)
    {
        QStringList out;
        PgStatement st(*this, sql);
        while (st.next())
            out << QString::fromUtf8(st.utf8View(0));
        return out;
    }
    void checkpoint() override {}
    QString integrityCheck() override
    {
        // Only a round trip to the server; any failure throws from exec.
        exec(u"SELECT 1"_s);
        return u"ok"_s;
    }
    void backupTo(const QString&) override
    {
        throw DbError(u"Uma empresa no servidor é copiada pelas suas tabelas"_s, DbErrorKind::Refused);
    }

    // Set by PgStatement::run, since prepared statements bypass exec.
    void setChanges(int n) { changes_ = n; }
    void setLastRowId(qint64 id) { lastRowId_ = id; }

    // Sends a prepared write without waiting for its result. Only inside a
    // transaction: a failure then takes the whole transaction back, so it
    // may surface later (at the next read, write that waits, or the commit).
    void send(const QByteArray& name, const std::vector<QByteArray>& values, const std::vector<bool>& null,
              const std::vector<int>& binary, const QString& sql)
    {
        // The first queued write switches the connection into pipeline mode; flush switches it
        // back.
        if (PQpipelineStatus(conn_) == PQ_PIPELINE_OFF && !PQenterPipelineMode(conn_))
            fail(conn_, nullptr, sql.left(200));
        std::vector<const char*> v(values.size());
        std::vector<int> lengths(values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            // A null parameter is sent as a null pointer; its length is then ignored.
            v[i] = null[i] ? nullptr : values[i].constData();
            lengths[i] = int(values[i].size());
        }
        if (!PQsendQueryPrepared(conn_, name.constData(), int(values.size()), v.data(), lengths.data(),
                                 binary.data(), 0))
            fail(conn_, nullptr, sql.left(200));
        // One entry per write sent: it tells flush how many results to read, and it gives the SQL
        // for the error context.
        queued_ << sql;
        // a bounded number in flight: the server's answers never fill the socket
        if (queued_.size() >= kQueuedMax)
            flush();
    }

    // Waits for every queued write; the first failure is reported once all
    // are read, and the connection leaves pipeline mode either way.
    // A statement whose batch holds rows not yet sent; sent before anything
    // else goes to the server.
    void awaitBatch(PgStatement* st) { batches_.insert(st); }
    // Called from the destructor, so flush never reaches a statement that no longer exists.
    void forget(PgStatement* st) { batches_.remove(st); }
    // A failure met where it could not be thrown (a statement's destructor),
    // reported at the next flush.
    void keepError(const DbError& e)
    {
        // Only the first kept error survives, so it is the one reported.
        if (!keptError_)
            keptError_ = e;
    }

    void flush() override
    {
        // std::exchange empties the set before sending. The flush that send() starts at kQueuedMax
        // then finds no batch to send again.
        for (PgStatement* st : std::exchange(batches_, {}))
            st->sendBatch();
        if (keptError_) {
            const DbError e = *keptError_;
            keptError_.reset();
            throw e;
        }
        if (PQpipelineStatus(conn_) == PQ_PIPELINE_OFF)
            return;
        std::optional<DbError> first;
        // The sync point marks where the server ends the pipeline; after a failure it skips the
        // commands up to it.
        if (!PQpipelineSync(conn_))
            first = erroDoBanco(DbErrorKind::Connection, 0, QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
        // One result per queued write, read until the first failure; the rest are consumed by the
        // loop up to the sync point.
        for (qsizetype i = 0; i < queued_.size() && !first.has_value(); ++i) {
            Result r(PQgetResult(conn_));
            const auto status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
            // PIPELINE_ABORTED is the server skipping a command after an earlier failure, not a
            // failure of its own.
            if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_PIPELINE_ABORTED) {
                try {
                    fail(conn_, r.get(), queued_[i].left(200));
                } catch (const DbError& e) {
                    first = e;
                }
            }
            // Each command's result is followed by a null that must be read before the next
            // command's result.
            while (Result rest{PQgetResult(conn_)}) {
            }
        }
        // the rest up to the sync point
        while (PQpipelineStatus(conn_) != PQ_PIPELINE_OFF && PQstatus(conn_) == CONNECTION_OK) {
            Result r(PQgetResult(conn_));
            if (r && PQresultStatus(r.get()) == PGRES_PIPELINE_SYNC) {
                PQexitPipelineMode(conn_);
                break;
            }
        }
        // Cleared on success and failure alike, so the next flush reads nothing left over.
        queued_.clear();
        if (PQpipelineStatus(conn_) != PQ_PIPELINE_OFF && !first)
            first = erroDoBanco(DbErrorKind::Connection, 0, QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
        if (first)
            throw *first;
    }

private:
    void useSchema(const QString& schema, bool create)
    {
        // Schema names are matched exactly and put in double quotes below, so their case is kept.
        PgStatement has(*this, u"SELECT 1 FROM pg_namespace WHERE nspname = ?"_s);
        has.bindText(1, schema.toUtf8());
        const bool exists = has.next();
        has.reset();
        if (!exists && create)
            exec(u"CREATE SCHEMA IF NOT EXISTS \"%1\""_s.arg(schema));
        exec(u"SET search_path = \"%1\""_s.arg(schema));
        if (!exists && !create)
            return;  // a reader finds no table there, and leaves nothing behind
        // searches that ignore case fold the whole of Unicode by the database's
        // character type, not only the ASCII letters of the column's byte order
        ensureFunction(u"pcp_upper"_s, u"CREATE OR REPLACE FUNCTION pcp_upper(text) RETURNS text LANGUAGE sql "
                                       u"IMMUTABLE PARALLEL SAFE AS 'SELECT upper($1 COLLATE \"default\")'"_s);
        ensureFunction(QString::fromLatin1(kFuncaoSemAcento), criaFuncaoSemAcentoServidor());
    }

    // The function is created only when absent from the current schema, so an existing one is left
    // as it is even though the text says CREATE OR REPLACE.
    void ensureFunction(const QString& name, const QString& create)
    {
        PgStatement fn(*this, u"SELECT 1 FROM pg_proc WHERE proname = ? AND pronamespace = "
                              u"(SELECT oid FROM pg_namespace WHERE nspname = current_schema())"_s);
        fn.bindText(1, name.toUtf8());
        const bool exists = fn.next();
        fn.reset();
        if (!exists)
            exec(create);
    }

    // Bounds the writes in flight; when reached, send() flushes.
    static constexpr qsizetype kQueuedMax = 500;
    PGconn* conn_ = nullptr;
    QSet<PgStatement*> batches_;
    std::optional<DbError> keptError_;
    QStringList queued_;  // the writes sent and not yet answered
    int statements_ = 0;
    int changes_ = 0;
    // Set from the RETURNING _rowid_ the translator appends to a plain INSERT.
    qint64 lastRowId_ = 0;
};

// Sizes come from the highest parameter number the translation found, and every parameter starts
// as null.
PgStatement::PgStatement(PgConnection& conn, const QString& sql)
    : conn_(conn), sql_(sql), plain_(translateForPostgres(sql))
{
    values_.resize(size_t(plain_.parameters));
    null_.assign(size_t(plain_.parameters), true);
    binary_.assign(size_t(plain_.parameters), 0);
}

// A destructor must not throw, so a batch that fails to send is kept for the next flush. The
// statement is then forgotten by the connection. DEALLOCATE is skipped on a broken connection or
// in pipeline mode, where PQexec cannot run. Its result is discarded, so a failed drop is ignored.
PgStatement::~PgStatement()
{
    if (batch_ && batch_->tamanho() > 0) {
        try {
            sendBatch();
        } catch (const DbError& e) {
            conn_.keepError(e);
        }
    }
    conn_.forget(this);
    if (!conn_.handle() || PQstatus(conn_.handle()) != CONNECTION_OK ||
        PQpipelineStatus(conn_.handle()) != PQ_PIPELINE_OFF)
        return;
    for (const QByteArray& name : std::as_const(prepared_)) {
        // a statement inside a failed transaction cannot be dropped now; the
        // server drops it with the connection
        if (PQtransactionStatus(conn_.handle()) == PQTRANS_INERROR)
            break;
        const QByteArray sql = QByteArray("DEALLOCATE ") + name;
        Result r(PQexec(conn_.handle(), sql.constData()));
    }
}

// For example, three parameters with only the second null give "010". The pattern is empty when
// the text is not blank-sensitive, so every binding shares one prepared statement.
QByteArray PgStatement::blankPattern() const
{
    QByteArray pattern;
    if (plain_.blankSensitive)
        for (bool b : null_)
            pattern += b ? '1' : '0';
    return pattern;
}

// PQprepare runs synchronously, so callers flush first. A blank-sensitive text is translated again
// with the current nulls, because `IS ?` becomes different SQL for a null and a non-null value.
// The name is then stored under that pattern.
const QByteArray& PgStatement::preparedName()
{
    const QByteArray pattern = blankPattern();
    auto it = prepared_.find(pattern);
    if (it != prepared_.end())
        return *it;
    const PgSql text = plain_.blankSensitive ? translateForPostgres(sql_, null_) : plain_;
    const QByteArray name = conn_.newStatementName();
    Result r(PQprepare(conn_.handle(), name.constData(), text.text.constData(), text.parameters, nullptr));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        fail(conn_.handle(), r.get(), sql_.left(200));
    return *prepared_.insert(pattern, name);
}

// Before execution the prepared statement is described, so the columns are known without running
// it. The description is cached, and it is made for the blank pattern bound at that moment.
const PGresult* PgStatement::shape() const
{
    if (result_)
        return result_.get();
    if (!description_) {
        auto* self = const_cast<PgStatement*>(this);
        conn_.flush();
        description_.reset(PQdescribePrepared(conn_.handle(), self->preparedName().constData()));
        if (PQresultStatus(description_.get()) != PGRES_COMMAND_OK)
            fail(conn_.handle(), description_.get(), sql_.left(200));
    }
    return description_.get();
}

Result PgStatement::execute()
{
    // PQexecPrepared cannot run while queued writes are pending in the pipeline.
    conn_.flush();
    const QByteArray& name = preparedName();
    std::vector<const char*> values(values_.size());
    std::vector<int> lengths(values_.size());
    for (size_t i = 0; i < values_.size(); ++i) {
        values[i] = null_[i] ? nullptr : values_[i].constData();
        lengths[i] = int(values_[i].size());
    }
    // Format flags come from binary_; the final 0 asks for every column in text form, which the
    // readers above expect.
    Result r(PQexecPrepared(conn_.handle(), name.constData(), int(values_.size()), values.data(), lengths.data(),
                            binary_.data(), 0));
    const auto status = PQresultStatus(r.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        fail(conn_.handle(), r.get(), sql_.left(200));
    return r;
}

// The first call executes; the following calls walk the stored rows. At the end the result is
// dropped, so the next call executes again with the current parameters. For two rows the calls
// give true, true, false, and a fourth call runs the query anew.
bool PgStatement::next()
{
    if (!result_) {
        result_ = execute();
        row_ = -1;
    }
    if (++row_ < PQntuples(result_.get()))
        return true;
    result_.reset();
    row_ = -1;
    return false;
}

int PgStatement::run()
{
    Result r = execute();
    const int changed = std::atoi(PQcmdTuples(r.get()));
    conn_.setChanges(changed);
    // Only a plain INSERT gets the appended RETURNING _rowid_. When it inserts several rows, the
    // id of the last row is kept.
    if (plain_.returnsRowId && PQntuples(r.get()) > 0)
        conn_.setLastRowId(std::strtoll(PQgetvalue(r.get(), PQntuples(r.get()) - 1, 0), nullptr, 10));
    return changed;
}

void PgStatement::prepareBatch(const PgLote::Forma& forma)
{
    conn_.flush();
    // LIMIT 0 gives the column types without reading any rows.
    const QString probe = u"SELECT %1 FROM %2 LIMIT 0"_s.arg(forma.colunas.join(u", "_s), forma.tabela);
    Result r(PQexec(conn_.handle(), translateForPostgres(probe).text.constData()));
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        return;  // run one by one; the statement itself reports what is wrong
    // Standard type OIDs of the server; varchar (1043) is sent as text, like text (25). Any column
    // type not listed leaves the statement unbatched.
    static const QHash<Oid, QString> names{{kInt2, u"int2"_s},     {kInt4, u"int4"_s},     {kInt8, u"int8"_s},
                                           {kFloat4, u"float4"_s}, {kFloat8, u"float8"_s}, {kNumeric, u"numeric"_s},
                                           {25, u"text"_s},        {1043, u"text"_s},      {1082, u"date"_s},
                                           {1083, u"time"_s},      {1114, u"timestamp"_s}};
    QStringList types;
    for (int c = 0; c < PQnfields(r.get()); ++c) {
        const auto it = names.constFind(PQftype(r.get(), c));
        if (it == names.cend())
            return;
        types << *it;
    }
    // A form that is not an insert has one more parameter after the columns. queue() reads its
    // value as an integer key, so it is typed int8.
    if (!forma.insercao)
        types << u"int8"_s;
    PgLote batch(forma, types);
    const QByteArray name = conn_.newStatementName();
    Result p(PQprepare(conn_.handle(), name.constData(), translateForPostgres(batch.texto()).text.constData(),
                       batch.parametros(), nullptr));
    if (PQresultStatus(p.get()) != PGRES_COMMAND_OK)
        return;
    // Only a successful probe and prepare switch batching on; otherwise batch_ stays empty and the
    // writes are sent one by one.
    batch_.emplace(std::move(batch));
    batchName_ = name;
}

void PgStatement::sendBatch()
{
    if (!batch_ || batch_->tamanho() == 0)
        return;
    // retira() empties the batch; each value it returns goes as one non-null text parameter.
    const std::vector<QByteArray> arrays = batch_->retira();
    conn_.send(batchName_, arrays, std::vector<bool>(arrays.size(), false), std::vector<int>(arrays.size(), 0),
               sql_);
}

void PgStatement::queue()
{
    // Outside a transaction there is no pipeline: the write runs at once, and its error is thrown
    // here.
    if (!conn_.inTransaction())
        return void(run());
    if (!batchChecked_) {
        batchChecked_ = true;
        const auto forma = PgLote::reconhece(sql_);
        // Batching is set up only when the parameter count fits the recognised form: the columns,
        // plus the key for a form that is not an insert.
        if (forma && int(values_.size()) == int(forma->colunas.size()) + (forma->insercao ? 0 : 1))
            prepareBatch(*forma);
    }
    const bool binary = std::any_of(binary_.begin(), binary_.end(), [](int b) { return b != 0; });
    // Statements with a blob parameter bypass the batch, since the batch sends every value as
    // text.
    if (batch_ && !binary) {
        // When the batch already holds a row with the same key, the batch is sent first, so two
        // writes to one row run in the order they were queued.
        if (batch_->temLinha(values_.back().toLongLong()))
            sendBatch();
        batch_->adiciona(values_, null_);
        conn_.awaitBatch(this);
        if (batch_->tamanho() >= kBatchRows)
            sendBatch();
        return;
    }
    // Rows gathered earlier are sent first, so they reach the server before this write.
    sendBatch();
    // the text must be on the server before the pipeline starts
    const bool known = prepared_.contains(blankPattern());
    if (!known)
        conn_.flush();
    conn_.send(preparedName(), values_, null_, binary_, sql_);
}

}  // namespace

QString conninfoWithDefaults(const QString& conninfo)
{
    QString out = conninfo.trimmed();
    const QList<std::pair<QString, QString>> defaults{{u"keepalives"_s, u"1"_s},
                                                      {u"keepalives_idle"_s, u"20"_s},
                                                      {u"keepalives_interval"_s, u"5"_s},
                                                      {u"keepalives_count"_s, u"4"_s},
                                                      {u"connect_timeout"_s, u"10"_s},
                                                      {u"application_name"_s, u"pcp"_s}};
    // a URI ("postgresql://...") takes its settings as query parameters
    const bool uri = out.startsWith(u"postgres"_s) && out.contains(u"://"_s);
    for (const auto& [key, value] : defaults) {
        const QRegularExpression given(u"(^|[\\s?&])"_s + key + u"\\s*="_s);
        if (given.match(out).hasMatch())
            continue;
        if (uri)
            out += (out.contains(u'?') ? u"&"_s : u"?"_s) + key + u'=' + value;
        else
            out += u' ' + key + u'=' + value;
    }
    return out;
}

std::unique_ptr<Connection> openPostgres(const ServidorConf& conf, bool criaEsquema)
{
    return std::make_unique<PgConnection>(conf, criaEsquema);
}

}  // namespace pcp::driver

/*
 * Database hands each call to the driver::Connection its constructor opens: SQLite for a file,
 * PostgreSQL for a servidor.conf. Statement wraps the driver's StatementImpl and turns QVariants
 * into the engine's integer, double, text, blob or NULL. Database::cached keeps one prepared
 * Statement per SQL text for the life of the Database. The text helpers build SQL for case- and
 * accent-free comparison that differs by engine. LongRunCache raises SQLite's page cache and
 * memory map for the length of a scope.
 */
#include "Database.h"

#include "Driver.h"
#include "PgDriver.h"
#include "ServidorConf.h"
#include "SqliteDriver.h"
#include "TextoSemAcento.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QTime>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

// The statements are owned through raw pointers and deleted here, so a reference handed out by
// cached() stays valid until the Database ends.
struct Database::Cache {
    QHash<QString, Statement*> statements;
    ~Cache() { qDeleteAll(statements); }
};

Database::Database(const QString& path, Mode mode)
    : path_(path), conn_(driver::openSqlite(path, mode == Mode::ReadOnly)), cache_(std::make_unique<Cache>())
{
}

Database::Database(const ServidorConf& conf, const QString& path, Mode mode)
    : path_(path), engine_(Engine::Postgres), conn_(driver::openPostgres(conf, mode == Mode::ReadWrite)),
      cache_(std::make_unique<Cache>())
{
}

// The cached statements are freed before the connection they were prepared on. cache_ is declared
// after conn_, so member order would give the same result.
Database::~Database() { cache_.reset(); }

void Database::exec(const QString& sql) { conn_->exec(sql); }

Statement Database::prepare(const QString& sql) { return Statement(*this, sql); }

// The first request for a text prepares it and keeps it, and later requests get that same object
// back. Two callers holding the same text at once therefore share one cursor, and each handout
// resets it.
Statement& Database::cached(const QString& sql)
{
    auto it = cache_->statements.find(sql);
    if (it == cache_->statements.end())
        it = cache_->statements.insert(sql, new Statement(*this, sql));
    (*it)->reset();
    return **it;
}

qint64 Database::lastInsertRowId() const { return conn_->lastInsertRowId(); }
int Database::changes() const { return conn_->changes(); }
bool Database::inTransaction() const { return conn_->inTransaction(); }
void Database::beginWrite() { conn_->beginWrite(); }
void Database::flush() { conn_->flush(); }
bool Database::tableExists(const QString& table) { return conn_->tableExists(table); }
QStringList Database::tableNames() { return conn_->tableNames(); }
QStringList Database::indexNames() { return conn_->indexNames(); }
void Database::checkpoint() { conn_->checkpoint(); }
void Database::adiaCheckpoints(std::function<void()> avisa) { conn_->adiaCheckpoints(std::move(avisa)); }
void Database::checkpointOcioso() { conn_->checkpointOcioso(); }
QString Database::integrityCheck() { return conn_->integrityCheck(); }
void Database::backupTo(const QString& file) { conn_->backupTo(file); }

// For column nome this gives "upper(nome)" on the server and "nome COLLATE NOCASE" on SQLite.
QString Database::ignoringCase(const QString& column) const
{
    // the server's text columns compare bytewise ("C"), so upper() folds ASCII
    // letters only, as SQLite's NOCASE does
    if (engine_ == Engine::Postgres)
        return u"upper("_s + column + u')';
    return column + u" COLLATE NOCASE"_s;
}

// The result has the form "(<function>(col) COLLATE "C")", with the function named by
// kFuncaoSemAcento.
QString textoDobradoNoServidor(const QString& column)
{
    // the folded text in byte order, as the index's expression
    return u"("_s + QString::fromLatin1(kFuncaoSemAcento) + u'(' + column + u") COLLATE \"C\")"_s;
}

// On SQLite the column keeps its own value and the collation named by kColacaoSemAcento does the
// folding. On the server the folded expression is compared in byte order.
QString Database::textoDobrado(const QString& column) const
{
    if (engine_ == Engine::Postgres)
        return textoDobradoNoServidor(column);
    return column + u" COLLATE "_s + QString::fromLatin1(kColacaoSemAcento);
}

// For "?" this gives "<function>(CAST(? AS TEXT))", so both sides of a comparison are folded the
// same way.
QString Database::semAcento(const QString& expression) const
{
    // through text, so a number or a date column is searched as it is shown stored
    return QString::fromLatin1(kFuncaoSemAcento) + u"(CAST("_s + expression + u" AS TEXT))"_s;
}

// The connection's current sizes are read first so the destructor can put them back. On the server
// both stay 0 and the destructor returns before using them.
LongRunCache::LongRunCache(Database& db) : db_(db)
{
    if (db.onServer())
        return;  // the server keeps its own cache
    cache_ = db.prepare(u"PRAGMA cache_size"_s).scalar().toLongLong();
    mmap_ = db.prepare(u"PRAGMA mmap_size"_s).scalar().toLongLong();
    // A negative cache_size counts KiB, so this is 256 MiB of page cache, and mmap_size is 2 GiB.
    db_.exec(u"PRAGMA cache_size = -262144; PRAGMA mmap_size = 2147483648"_s);
}

LongRunCache::~LongRunCache()
{
    if (db_.onServer())
        return;
    // A destructor must not throw, so a failure here is swallowed.
    try {
        db_.exec(u"PRAGMA cache_size = %1; PRAGMA mmap_size = %2"_s.arg(cache_).arg(mmap_));
    } catch (...) {
        // the connection keeps the larger sizes; nothing is lost
    }
}

// db_ is a pointer rather than a reference, so the defaulted move assignment can reseat it.
Statement::Statement(Database& db, const QString& sql) : db_(&db), impl_(db.connection().prepare(sql)) {}

Statement::~Statement() = default;
Statement::Statement(Statement&& o) noexcept = default;
Statement& Statement::operator=(Statement&& o) noexcept = default;

// Bool binds as 0 or 1. Dates and times bind as ISO text. Any type not listed goes through
// toString and bindText, so an empty string becomes NULL.
Statement& Statement::bind(int index, const QVariant& v)
{
    if (v.isNull())
        return bindNull(index);
    switch (v.typeId()) {
    case QMetaType::Bool: return bindInt(index, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return bindInt(index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return bindDouble(index, v.toDouble());
    case QMetaType::QDate: return bindText(index, v.toDate().toString(u"yyyy-MM-dd"_s));
    case QMetaType::QTime: return bindText(index, v.toTime().toString(u"HH:mm:ss"_s));
    case QMetaType::QDateTime: return bindText(index, v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s));
    // A blob bypasses bindText, so an empty byte array is bound as an empty blob, not as NULL.
    case QMetaType::QByteArray: impl_->bindBlob(index, v.toByteArray()); return *this;
    default: return bindText(index, v.toString());
    }
}

// Element 0 goes to parameter 1, for example {a, b} binds ?1 = a and ?2 = b.
Statement& Statement::bindList(const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values[i]);
    return *this;
}

Statement& Statement::bindInt(int index, qint64 value)
{
    impl_->bindInt(index, value);
    return *this;
}

Statement& Statement::bindDouble(int index, double value)
{
    impl_->bindDouble(index, value);
    return *this;
}

Statement& Statement::bindText(int index, const QString& value)
{
    // An empty text is stored as NULL, so a blank field and a missing value look the same.
    if (value.isEmpty())
        return bindNull(index);
    impl_->bindText(index, value.toUtf8());
    return *this;
}

Statement& Statement::bindNull(int index)
{
    impl_->bindNull(index);
    return *this;
}

bool Statement::next() { return impl_->next(); }
int Statement::run() { return impl_->run(); }
void Statement::queue() { impl_->queue(); }
void Statement::reset() { impl_->reset(); }
int Statement::columnCount() const { return impl_->columnCount(); }
QString Statement::columnName(int c) const { return impl_->columnName(c); }
bool Statement::isNull(int c) const { return impl_->isNull(c); }
qint64 Statement::intValue(int c) const { return impl_->intValue(c); }
double Statement::doubleValue(int c) const { return impl_->doubleValue(c); }
QString Statement::textValue(int c) const { return QString::fromUtf8(impl_->utf8View(c)); }
QByteArrayView Statement::utf8View(int c) const { return impl_->utf8View(c); }
QByteArray Statement::blobValue(int c) const { return impl_->blobValue(c); }
QVariant Statement::value(int c) const { return impl_->value(c); }

// After reading the first row the statement is reset, ready to be run again. When there is no row,
// v stays a null QVariant.
QVariant Statement::scalar()
{
    QVariant v;
    if (next()) {
        v = value(0);
        impl_->reset();
    }
    return v;
}

}  // namespace pcp

/*
 * Decides where a store's tables live and opens it. When the folder holds servidor.conf the tables
 * are in a schema on a PostgreSQL server with server-side record locks; otherwise they are in a
 * SQLite file with a lock file beside it. The company path is checked first (folder exists,
 * nothing on a network mount) so that a refusal creates nothing. Each opened Store then brings its
 * declared tables up to date and keeps them by lower-case name. AttachedStore attaches another
 * SQLite file to a local connection for as long as the guard lives.
 */
#include "Store.h"

#include "Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
[[noreturn]] void refuseNetwork(const QString& what, const QString& path, const QString& kind)
{
    throw DbError(u"%1 \"%2\" está em um sistema de arquivos de rede (%3). "
                  u"O banco de dados local não pode ser usado por rede com segurança; "
                  u"use uma pasta local ou o modo servidor."_s.arg(what, path, kind),
                  DbErrorKind::Refused);
}
}  // namespace

// networkKindOf gives an empty string for a local file system and a description otherwise.
void requireLocalFileSystem(const QString& folder, const MountTable& mounts)
{
    const QString kind = networkKindOf(folder, mounts);
    if (!kind.isEmpty())
        refuseNetwork(u"A pasta da empresa"_s, folder, kind);
}

bool companyOnServer(const QString& folder)
{
    // Only the file's presence is tested here; its content is read by leServidorConf when a store
    // or connection is opened.
    return QFileInfo::exists(QDir(folder).filePath(QString::fromUtf16(kServidorConf)));
}

std::unique_ptr<Database> openConnection(const QString& file, Database::Mode mode)
{
    const QString folder = QFileInfo(file).absolutePath();
    // The server wins over a SQLite file lying in the same folder; the Database is given the
    // servidor.conf path as its name.
    if (const auto conf = leServidorConf(folder))
        return std::make_unique<Database>(*conf, QDir(folder).absoluteFilePath(QString::fromUtf16(kServidorConf)),
                                          mode);
    return std::make_unique<Database>(file, mode);
}

// Order matters. The missing-folder test comes before companyOnServer, and a server folder returns
// before any file check, because its dados.sqlite is not used. The real file path is checked as
// well as the folder, because a link may point onto a network mount.
QString checkCompanyStore(const QString& folder, CompanyStore mode, const MountTable& mounts)
{
    if (!QFileInfo(folder).isDir()) {
        requireLocalFileSystem(folder, mounts);  // a folder to be made under a network mount says so
        throw DbError(u"Pasta nao encontrada: "_s + QFileInfo(folder).absoluteFilePath(), DbErrorKind::Refused);
    }
    // the tables are on the server: the folder keeps only local files
    if (companyOnServer(folder))
        return companyStorePath(folder);
    requireLocalFileSystem(folder, mounts);
    const QString file = realFilePath(companyStorePath(folder));
    const QString kind = networkKindOf(file, mounts);
    if (!kind.isEmpty())
        refuseNetwork(u"O banco de dados da empresa"_s, file, kind);
    // With MayCreate a missing file is fine, and opening it later creates it.
    if (mode == CompanyStore::MustExist && !QFileInfo::exists(file))
        throw DbError(u"Banco de dados nao encontrado: "_s + file, DbErrorKind::Refused);
    return file;
}

QString companyStorePath(const QString& folder)
{
    return QDir(folder).filePath(QString::fromUtf16(kCompanyStoreFile));
}

// The same servidor.conf test as openConnection, but also ensuring tables and creating the lock
// table.
std::shared_ptr<Store> Store::open(const QString& file, const QList<TableDef>& tables)
{
    const QString folder = QFileInfo(file).absolutePath();
    if (auto conf = leServidorConf(folder))
        return openServer(*conf, folder, tables);
    return openLocal(file, tables);
}

std::shared_ptr<Store> Store::openServer(const ServidorConf& conf, const QString& folder,
                                         const QList<TableDef>& tables)
{
    // Plain new, because the constructor is private and std::make_shared cannot reach it.
    std::shared_ptr<Store> store(new Store);
    store->path_ = QDir(folder).absoluteFilePath(QString::fromUtf16(kServidorConf));
    store->db_ = std::make_unique<Database>(conf, store->path_);
    store->locks_ = serverLocksFor(conf);
    // ensureTables runs only when there are tables to declare; the hash is filled only after it
    // succeeds.
    if (!tables.isEmpty())
        ensureTables(*store->db_, tables);
    for (const TableDef& t : tables)
        store->tables_.insert(t.name().toLower(), t);
    return store;
}

std::shared_ptr<Store> Store::openLocal(const QString& file, const QList<TableDef>& tables)
{
    // The link is resolved before anything is made, so the store, its journal and its lock file
    // share the real file's folder.
    const QFileInfo info(realFilePath(file));
    if (!info.absoluteDir().exists())
        throw DbError(u"Pasta nao encontrada: "_s + info.absolutePath(), DbErrorKind::Refused);
    std::shared_ptr<Store> store(new Store);
    store->path_ = info.absoluteFilePath();
    store->db_ = std::make_unique<Database>(store->path_);
    store->locks_ = LockFile::forStore(store->path_);
    if (!tables.isEmpty())
        ensureTables(*store->db_, tables);
    for (const TableDef& t : tables)
        store->tables_.insert(t.name().toLower(), t);
    return store;
}

std::shared_ptr<Store> Store::openCompany(const QString& folder, const Catalog& catalog, CompanyStore mode,
                                          const MountTable& mounts)
{
    return open(checkCompanyStore(folder, mode, mounts), catalog.tables());
}

QString Store::folder() const { return QFileInfo(path_).absolutePath(); }

const TableDef& Store::table(const QString& name) const
{
    auto it = tables_.constFind(name.toLower());
    if (it != tables_.constEnd())
        return *it;
    // A name missing from this store falls back to the global catalog, which decides what happens
    // to an unknown name.
    return Catalog::global().get(name);
}

const TableDef& Store::ensure(const TableDef& table)
{
    ensureTable(*db_, table);
    // insert replaces an earlier declaration of the same name, so the latest ensure() wins.
    return *tables_.insert(table.name().toLower(), table);
}

AttachedStore::AttachedStore(Database& db, const QString& file, const QString& alias, Access access)
    : db_(db), alias_(alias)
{
    // Attaching works only on SQLite connections; a server store is refused before anything runs.
    if (db.onServer())
        throw DbError(u"Outra empresa não pode ser anexada a um banco de dados no servidor"_s, DbErrorKind::Refused);
    if (!QFileInfo::exists(file))
        throw DbError(u"Banco de dados nao encontrado: "_s + file, DbErrorKind::Refused);
    Statement st(db, u"ATTACH DATABASE ?1 AS "_s + quoted(alias));
    // Read-only access goes through a file: URI with mode=ro, which the driver accepts because it
    // opens connections with SQLITE_OPEN_URI. Read-write passes the plain path.
    if (access == Access::ReadOnly)
        st.bindText(1, QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                           u"?mode=ro"_s);
    else
        st.bindText(1, file);
    st.run();
}

AttachedStore::~AttachedStore()
{
    // A destructor must not throw, so a failed DETACH is swallowed.
    try {
        db_.exec(u"DETACH DATABASE "_s + quoted(alias_));
    } catch (...) {
        // a statement still running on it keeps it attached until the connection closes
    }
}

QString AttachedStore::table(const QString& name) const { return quoted(alias_) + u'.' + quoted(name); }

}  // namespace pcp

/*
 * Shared table routines. They locate the program and scratch folders, retry edits and index
 * changes the user may repeat, build throwaway tables from a cursor's definition, and read keys
 * from ini files. Database failures arrive as DbError and are turned into messages to the user,
 * and a boolean tells the caller whether to go on.
 */
#include "TableRoutines.h"

#include "Messages.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
QString& programFolderSetting()
{
    // PCP_PROGRAMA is read once, on first use. `setProgramFolder` replaces the value for the rest
    // of the process.
    static QString folder = qEnvironmentVariable("PCP_PROGRAMA");
    return folder;
}
}  // namespace

void setProgramFolder(const QString& folder) { programFolderSetting() = folder; }

QString programFolder()
{
    const QString& f = programFolderSetting();
    // Without a setting, the current working directory is used.
    return f.isEmpty() ? QDir::currentPath() : f;
}

QString scratchFolder()
{
    const QString folder = QDir(programFolder()).filePath(u"TmpDb"_s);
    // Created on every call, so callers can write there straight away.
    QDir().mkpath(folder);
    return folder;
}

bool TentaDeNovoBloqueado()
{
    return messages().show({MsgIcon::Warning, u"Registro bloqueado"_s, u"Existe outro usuário alterando este registro"_s,
                            MsgButtons::OkCancel}) == MsgAnswer::Ok;
}

QString userScratchFolder(const QString& user)
{
    QString name;
    // Characters other than letters, digits and "-" become "_": "ana silva" gives "ana_silva". A
    // blank user gives "_".
    for (QChar c : user.trimmed())
        name += c.isLetterOrNumber() || c == u'-' ? c : u'_';
    const QString folder = QDir(scratchFolder()).filePath(name.isEmpty() ? u"_"_s : name);
    QDir().mkpath(folder);
    return folder;
}

bool RepeteSeBloqueado(const std::function<void()>& action)
{
    // Loops until the action succeeds or the user declines. Each locked attempt asks again.
    for (;;) {
        try {
            action();
            return true;
        } catch (const DbError& e) {
            switch (e.kind()) {
            case DbErrorKind::RecordLocked:
                // the other workstation may post or cancel meanwhile: OK tries again
                if (!TentaDeNovoBloqueado())
                    return false;
                break;
            case DbErrorKind::RecordGone:
                mostraErro(u"Registro excluído por outro usuário"_s);
                return false;
            default:  // a retry would meet the same failure
                mostraErro(e.message());
                return false;
            }
        }
    }
}

bool EditaRegistro(TableCursor& table)
{
    return RepeteSeBloqueado([&] { table.edit(); });
}

bool GravaRegistro(TableCursor& table)
{
    try {
        table.post();
        return true;
    } catch (const DbError& e) {
        if (e.isKeyViolation())
            mostraInformacao(u"Registro ja existe - "_s + e.message() + u"\nTabela : "_s + table.tableName());
        else
            mostraErro(e.message());
        return false;
    }
}

bool MudaIndice(TableCursor& table, const QString& indexName)
{
    // Already open on the same index, ignoring case: nothing is reopened.
    if (table.active() && table.indexName().compare(indexName, Qt::CaseInsensitive) == 0)
        return true;
    int failures = 0;
    for (;;) {
        try {
            table.close();
            table.setIndexName(indexName);
            table.open();
            return true;
        } catch (const DbError&) {
            // The first two failures retry silently; the third asks the user.
            if (++failures <= 2)
                continue;
            // Reset so each "Yes" grants three more attempts before the next question.
            failures = 0;
            const bool retry = messages().show({MsgIcon::Error, {},
                                                u"Impossivel mudar chave:"_s + indexName + u" do arquivo:"_s +
                                                    table.tableName() + u",tentar novamente"_s,
                                                MsgButtons::YesNo}) == MsgAnswer::Yes;
            if (!retry) {
                mostraMensagem(u"Sair do programa e entrar novamente"_s);
                return false;
            }
        }
    }
}

void CriaTabelaTemp(const QString& tableName, TableCursor& table)
{
    CriaTabelaTemp(tableName, table, scratchFolder());
}

void CriaTabelaTemp(const QString& tableName, TableCursor& table, const QString& folder)
{
    // "Pedido.DB" and "Pedido" both give file "Pedido.db" and table name "Pedido".
    QString base = tableName;
    if (base.endsWith(u".db"_s, Qt::CaseInsensitive))
        base.chop(3);
    const QString file = QDir(folder).filePath(base + u".db"_s);
    const TableDef def = table.def().renamed(base);
    // Closed before its store is replaced, so it never reads a half-built file.
    table.close();
    std::shared_ptr<Store> store;
    try {
        store = Store::openLocal(file);
        Database& db = store->db();
        for (const QString& t : db.tableNames())
            db.exec(u"DROP TABLE "_s + quoted(t));
        store->ensure(def);
    } catch (const DbError&) {
        // not a usable store any more: start the file again
        store.reset();
        // The main file and its -wal, -shm and -journal companions are deleted. A failure on the
        // second attempt propagates to the caller.
        for (const QString& suffix : {QString(), u"-wal"_s, u"-shm"_s, u"-journal"_s})
            QFile::remove(file + suffix);
        store = Store::openLocal(file);
        store->ensure(def);
    }
    table.setStore(store);
    table.setTable(def);
}

QString readIniValue(const QString& path, const QString& section, const QString& key)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Bytes that are not valid UTF-8 are reread as Latin-1.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);  // files written by Windows tools
    bool inSection = false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        // Trimming also removes the "\r" of CRLF line endings.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // Section names compare ignoring case and surrounding blanks. A later header with the
            // same name turns matching on again.
            inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // The first matching key in the section wins. A line starting with "=" has no key and is
        // skipped.
        if (inSection && eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed().toString();
    }
    return {};
}

}  // namespace pcp

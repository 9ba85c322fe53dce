/*
 * Brings a SQLite store's tables up to their TableDef declarations. It creates missing tables,
 * adds missing columns, and builds the primary-key unique index together with triggers that refuse
 * blank-key duplicates. It also builds the secondary indexes, dropping one under its former name
 * when that index now ignores case and accents. ensureTables reads the existing table and index
 * names once and then runs ensureOne for each table inside one transaction; server stores go to
 * ensureTablesOnServer instead. Names are compared in lower case, as sqlite_master may hold them
 * in any case.
 */
#include "Schema.h"

#include "TextoSemAcento.h"
#include "Transaction.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

QString primaryIndexName(const TableDef& t) { return t.name() + u"_PK"_s; }
// An index that ignores case and accents has a name of its own, so a store
// made when it ignored the case of ASCII letters only gets it built anew.
QString secondaryIndexName(const TableDef& t, const IndexDef& i)
{
    // Example: table "Cliente" and index "Nome" give "Cliente__Nome__sa" when caseInsensitive is
    // set, and "Cliente__Nome" otherwise, which is also what formerIndexName returns.
    return t.name() + u"__"_s + i.name + (i.caseInsensitive ? u"__sa"_s : QString());
}

QString formerIndexName(const TableDef& t, const IndexDef& i) { return t.name() + u"__"_s + i.name; }

bool isText(const TableDef& t, const QString& field)
{
    const FieldDef* f = t.findField(field);
    return f && (f->type == FieldType::String || f->type == FieldType::Memo);
}

namespace {

QString columnDef(const FieldDef& f)
{
    // An AutoInc field becomes the table's rowid alias, which is why keyIsRowId skips the separate
    // primary-key index and triggers.
    if (f.type == FieldType::AutoInc)
        return quoted(f.name) + u" INTEGER PRIMARY KEY AUTOINCREMENT"_s;
    return quoted(f.name) + u' ' + sqlType(f.type);
}

QString indexColumns(const TableDef& t, const QStringList& fields, bool caseInsensitive)
{
    QStringList cols;
    for (const QString& f : fields)
        cols << (caseInsensitive && isText(t, f) ? quoted(f) + u" COLLATE "_s + QString::fromLatin1(kColacaoSemAcento)
                                                 : quoted(f));
    return cols.join(u", "_s);
}

// True only for a single-field key of type AutoInc. That column is the rowid, and SQLite keeps it
// unique itself.
bool keyIsRowId(const TableDef& t)
{
    if (t.primaryKey().size() != 1)
        return false;
    const FieldDef* f = t.findField(t.primaryKey().first());
    return f && f->type == FieldType::AutoInc;
}

QSet<QString> names(Database& db, const QString& schema, const QString& type)
{
    QSet<QString> out;
    // Only the schema is spliced into the text; the type is bound as a parameter. Results are
    // lowercased to match the lookups in ensureOne.
    Statement st(db, u"SELECT name FROM %1.sqlite_master WHERE type = ?1"_s.arg(quoted(schema)));
    st.bindText(1, type);
    while (st.next())
        out.insert(st.textValue(0).toLower());
    return out;
}

// SQLite lets NULLs repeat in a unique index; a blank key field must still be
// unique like any other value, so these triggers refuse the duplicate when a
// key field is blank.
void createBlankKeyTriggers(Database& db, const TableDef& t, const QString& schema)
{
    QStringList anyNull, same;
    for (const QString& k : t.primaryKey()) {
        anyNull << u"NEW."_s + quoted(k) + u" IS NULL"_s;
        same << quoted(k) + u" IS NEW."_s + quoted(k);
    }
    // The query is built with "IS", which treats NULL as equal to NULL, unlike "=". Example: with
    // key (A,B), inserting A=1, B=NULL when a row 1,NULL exists makes EXISTS true, and RAISE
    // aborts the insert.
    const QString exists = u"SELECT RAISE(ABORT, 'Key violation.') WHERE EXISTS (SELECT 1 FROM "_s +
                           quoted(t.name()) + u" WHERE "_s + same.join(u" AND "_s);
    db.exec(u"CREATE TRIGGER IF NOT EXISTS %1.%2 BEFORE INSERT ON %3 WHEN %4 BEGIN %5); END"_s.arg(
        quoted(schema), quoted(t.name() + u"_PK_ins"_s), quoted(t.name()), anyNull.join(u" OR "_s),
        exists));
    QStringList keyCols;
    for (const QString& k : t.primaryKey())
        keyCols << quoted(k);
    // This trigger fires only when a key column is assigned. The added "rowid <> NEW.rowid" leaves
    // out the row being updated, so rewriting a row's own blank key is not refused.
    db.exec(u"CREATE TRIGGER IF NOT EXISTS %1.%2 BEFORE UPDATE OF %3 ON %4 WHEN %5 BEGIN %6 AND rowid <> NEW.rowid); END"_s
                .arg(quoted(schema), quoted(t.name() + u"_PK_upd"_s), keyCols.join(u", "_s),
                     quoted(t.name()), anyNull.join(u" OR "_s), exists));
}

void ensureOne(Database& db, const TableDef& t, const QString& schema, const QSet<QString>& tables,
               const QSet<QString>& indexes)
{
    const QString s = quoted(schema) + u'.';
    if (!tables.contains(t.name().toLower())) {
        QStringList cols;
        for (const FieldDef& f : t.fields())
            cols << columnDef(f);
        db.exec(u"CREATE TABLE %1%2 (%3)"_s.arg(s, quoted(t.name()), cols.join(u", "_s)));
    } else {
        QSet<QString> have;
        // Column 1 of table_info is the column name.
        Statement info(db, u"PRAGMA %1.table_info(%2)"_s.arg(quoted(schema), quoted(t.name())));
        while (info.next())
            have.insert(info.textValue(1).toLower());
        for (const FieldDef& f : t.fields())
            if (!have.contains(f.name.toLower()))
                db.exec(u"ALTER TABLE %1%2 ADD COLUMN %3 %4"_s.arg(s, quoted(t.name()), quoted(f.name),
                                                                   sqlType(f.type)));
    }
    if (!t.primaryKey().isEmpty() && !keyIsRowId(t)) {
        if (!indexes.contains(primaryIndexName(t).toLower()))
            db.exec(u"CREATE UNIQUE INDEX IF NOT EXISTS %1%2 ON %3 (%4)"_s.arg(
                s, quoted(primaryIndexName(t)), quoted(t.name()), indexColumns(t, t.primaryKey(), false)));
        // This runs on every pass, and IF NOT EXISTS makes it a no-op once the triggers are there,
        // so an existing table that lacks them gets them.
        createBlankKeyTriggers(db, t, schema);
    }
    for (const IndexDef& idx : t.indexes()) {
        const QString name = secondaryIndexName(t, idx);
        // The index set was read once before any table was handled; names created during this run
        // are not in it, and IF NOT EXISTS covers them.
        if (indexes.contains(name.toLower()))
            continue;
        // The index under its former name is dropped before the new one is built, so the store
        // never keeps both.
        if (idx.caseInsensitive && indexes.contains(formerIndexName(t, idx).toLower()))
            db.exec(u"DROP INDEX IF EXISTS %1%2"_s.arg(s, quoted(formerIndexName(t, idx))));
        db.exec(u"CREATE %1INDEX IF NOT EXISTS %2%3 ON %4 (%5)"_s.arg(
            idx.unique ? u"UNIQUE "_s : QString(), s, quoted(name), quoted(t.name()),
            indexColumns(t, idx.fields, idx.caseInsensitive)));
    }
}

}  // namespace

void ensureTable(Database& db, const TableDef& table) { ensureTables(db, {table}); }

void ensureTables(Database& db, const QList<TableDef>& tables)
{
    if (db.onServer())
        return ensureTablesOnServer(db, tables);
    // One transaction for the whole list: an exception from any table leaves tx uncommitted, so no
    // table is half upgraded.
    Transaction tx(db);
    const QSet<QString> have = names(db, u"main"_s, u"table"_s);
    const QSet<QString> indexes = names(db, u"main"_s, u"index"_s);
    for (const TableDef& t : tables)
        ensureOne(db, t, u"main"_s, have, indexes);
    tx.commit();
}

QStringList declaredIndexNames(const TableDef& table)
{
    QStringList out;
    // This mirrors ensureOne's choice: no primary index when the key is empty or is the rowid.
    if (!table.primaryKey().isEmpty() && !keyIsRowId(table))
        out << primaryIndexName(table);
    for (const IndexDef& idx : table.indexes())
        out << secondaryIndexName(table, idx);
    return out;
}

}  // namespace pcp

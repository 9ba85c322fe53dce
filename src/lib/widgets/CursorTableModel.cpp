/*
 * A table model that shows either a TableCursor or an SQL query over a Store, reading rows in
 * chunks of chunk_ rows only when the view asks for them. setCursor and setQuery choose the source
 * and call refresh, which counts the rows and reads chunk 0. data calls rowAt, which reads a
 * missing chunk and keeps at most 64 chunks, dropping the least recently used. Every configuration
 * change passes through reset, which bumps generation_ so that reads and deferred error reports
 * begun before it are discarded. A row's values follow rowFields order, which value, moveTo and
 * rowOf rely on.
 */
#include "CursorTableModel.h"

#include "FieldEdit.h"
#include "Messages.h"

#include <QColor>
#include <QHeaderView>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
// Used only when a column has no field definition: the stored variant's type then picks the
// alignment and the display formatting.
FieldType typeOfStored(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: return FieldType::Integer;
    case QMetaType::Double: return FieldType::Float;
    default: return FieldType::String;
    }
}

// Case-insensitive, and the first match wins.
int indexOf(const QStringList& names, const QString& name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// With chunk size N, at most 64 × N rows are held at once.
constexpr size_t kMaxChunks = 64;
}  // namespace

CursorTableModel::CursorTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// If change throws, the model ends up empty (no rows, no chunks). endResetModel is still called so
// views see a balanced reset, and then the exception goes on to the caller.
void CursorTableModel::reset(const std::function<void()>& change)
{
    beginResetModel();
    ++generation_;
    chunks_.clear();
    try {
        change();
    } catch (...) {
        total_ = 0;
        chunks_.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

void CursorTableModel::setComputedColumn(const QString& name, Computed compute)
{
    // Names are stored lowercase, and rowsOf lowercases field names before looking them up, so
    // matching ignores case.
    reset([&] { computed_.insert(name.toLower(), std::move(compute)); });
}

void CursorTableModel::setColumns(QList<GridColumn> columns)
{
    reset([&] { columns_ = std::move(columns); });
}

void CursorTableModel::setChunkSize(int rows)
{
    // At least 1, so row / chunk_ never divides by zero.
    reset([&] { chunk_ = qMax(1, rows); });
}

void CursorTableModel::setLinkFields(const QStringList& fields)
{
    reset([&] { linkFields_ = fields; });
}

void CursorTableModel::setCursor(TableCursor* cursor)
{
    // Choosing a cursor drops the store, the query and its layout, so fieldOf and countRows take
    // the cursor path from now on.
    cursor_ = cursor;
    store_.reset();
    sql_.clear();
    params_.clear();
    countSql_.clear();
    countParams_.clear();
    layout_ = {};
    refresh();
}

void CursorTableModel::setQuery(std::shared_ptr<Store> store, const QString& sql, const QVariantList& params,
                                const TableDef& layout)
{
    setQuery(std::move(store), sql, params, layout, {}, {});
}

void CursorTableModel::setQuery(std::shared_ptr<Store> store, const QString& sql, const QVariantList& params,
                                const TableDef& layout, const QString& countSql, const QVariantList& countParams)
{
    countSql_ = countSql;
    countParams_ = countParams;
    cursor_ = nullptr;
    store_ = std::move(store);
    sql_ = sql.trimmed();
    // Trailing semicolons are removed because sql_ is wrapped inside "SELECT … FROM (…)", where a
    // ';' would end the statement early.
    while (sql_.endsWith(u';'))
        sql_.chop(1);
    params_ = params;
    layout_ = layout;
    refresh();
}

QStringList CursorTableModel::rowFields() const
{
    QStringList fields;
    for (const GridColumn& c : columns_)
        fields << c.field;
    // Grid columns come first and link fields after them; index k of a row's values matches this
    // list.
    return fields + linkFields_;
}

const FieldDef* CursorTableModel::fieldOf(const QString& name) const
{
    // Field definitions come from the cursor's table, or from the layout given with the query.
    return cursor_ ? cursor_->def().findField(name) : layout_.findField(name);
}

qint64 CursorTableModel::countRows() const
{
    // An inactive cursor counts as no rows.
    if (cursor_)
        return cursor_->active() ? cursor_->recordCount() : 0;
    if (!store_)
        return 0;
    if (!countSql_.isEmpty()) {
        Statement st = store_->db().prepare(countSql_);
        st.bindList(countParams_);
        return st.scalar().toLongLong();
    }
    // Without a count query, the rows are counted by wrapping the query itself, with the same
    // parameters.
    Statement st = store_->db().prepare(u"SELECT count(*) FROM ("_s + sql_ + u") AS consulta"_s);
    st.bindList(params_);
    return st.scalar().toLongLong();
}

void CursorTableModel::refresh()
{
    reset([&] {
        total_ = 0;
        const qint64 total = countRows();
        total_ = total;
        if (total_ > 0)
            chunks_[0].rows = readChunk(0);  // a column the source lacks fails here, not in paint
    });
}

void CursorTableModel::clear()
{
    reset([&] { total_ = 0; });
}

std::vector<CursorTableModel::Row> CursorTableModel::readChunk(qint64 chunk) const
{
    const qint64 offset = chunk * chunk_;
    // The last chunk may be short. With chunk_ 100 and total_ 250, chunk 2 has offset 200 and
    // count 50; chunk 3 gets count -50 and is empty.
    const int count = int(std::min<qint64>(chunk_, total_ - offset));
    if (count <= 0)
        return {};
    return cursor_ ? readCursorChunk(chunk, count) : readQueryChunk(offset, count);
}

// A neighbour chunk already read gives the key to continue from; only a jump
// into the unknown counts rows from the nearer end.
std::vector<CursorTableModel::Row> CursorTableModel::readCursorChunk(qint64 chunk, int count) const
{
    const TableCursor& c = *cursor_;
    if (!c.active())
        return {};
    std::vector<TableCursor::Record> records;
    const auto before = chunks_.find(chunk - 1);
    const auto after = chunks_.find(chunk + 1);
    // The earlier chunk is used only when it is full, since only then is its last record the one
    // right before this chunk's first.
    if (before != chunks_.end() && int(before->second.rows.size()) == chunk_)
        records = c.recordsAfter(before->second.rows.back().record, count);
    else if (after != chunks_.end() && !after->second.rows.empty())
        records = c.recordsBefore(after->second.rows.front().record, count);
    else
        records = c.recordsAt(chunk * chunk_, count, total_);
    return rowsOf(std::move(records));
}

std::vector<CursorTableModel::Row> CursorTableModel::rowsOf(std::vector<TableCursor::Record> records) const
{
    QList<int> indexes;  // -1: computed
    QList<const Computed*> computed;
    for (const QString& f : rowFields()) {
        const int i = cursor_->def().fieldIndex(f);
        const auto c = computed_.constFind(f.toLower());
        // A field that is neither a table field nor a computed column fails the whole chunk with a
        // refusal naming the field and the table.
        if (i < 0 && c == computed_.constEnd())
            throw DbError(u"Campo %1 nao encontrado na tabela %2"_s.arg(f, cursor_->tableName()),
                          DbErrorKind::Refused);
        indexes << (i < 0 ? -1 : i);
        computed << (i < 0 ? &c.value() : nullptr);
    }
    const TableDef& def = cursor_->def();
    std::vector<Row> rows;
    rows.reserve(records.size());
    for (TableCursor::Record& r : records) {
        Row row;
        row.values.reserve(indexes.size());
        // Gives a computed column any field of the same record by name; unknown names give an
        // invalid QVariant.
        const auto field = [&def, &r](const QString& name) {
            const int i = def.fieldIndex(name);
            return i < 0 ? QVariant() : r.values[i];
        };
        for (int k = 0; k < indexes.size(); ++k)
            row.values << (indexes[k] < 0 ? (*computed[k])(field) : r.values[indexes[k]]);
        // The record is kept with its bookmark for moveTo, ownRowOf and the next chunk's read by
        // key.
        row.record = std::move(r);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<CursorTableModel::Row> CursorTableModel::readQueryChunk(qint64 offset, int count) const
{
    Statement st = store_->db().prepare(u"SELECT * FROM ("_s + sql_ + u") AS consulta LIMIT ? OFFSET ?"_s);
    // Paging by LIMIT and OFFSET: the query's own parameters are bound first, then count and
    // offset.
    st.bindList(params_ + QVariantList{count, offset});
    const QStringList fields = rowFields();
    QList<int> columnOf;
    QList<const FieldDef*> defs;
    std::vector<Row> rows;
    while (st.next()) {
        if (rows.empty()) {
            // the server names a query's columns only once it has run
            QStringList names;
            for (int i = 0; i < st.columnCount(); ++i)
                names << st.columnName(i);
            for (const QString& f : fields) {
                const int i = indexOf(names, f);
                if (i < 0)
                    throw DbError(u"Campo %1 nao encontrado na consulta"_s.arg(f), DbErrorKind::Refused);
                columnOf << i;
                // A field missing from the layout has no definition, so its value is kept as the
                // database returned it.
                defs << layout_.findField(f);
            }
        }
        Row row;
        for (int k = 0; k < fields.size(); ++k) {
            const QVariant stored = st.value(columnOf[k]);
            row.values << (defs[k] ? fromStorage(*defs[k], stored) : stored);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Reads the chunk of a row when it is not held, dropping the least recently
// used one beyond the limit. A read that fails leaves the rows blank and is
// reported once the view has finished painting.
const CursorTableModel::Row* CursorTableModel::rowAt(int row) const
{
    if (row < 0 || row >= total_)
        return nullptr;
    // For example, with chunk_ 100, row 250 is in chunk 2 at position 50.
    const qint64 k = row / chunk_;
    auto it = chunks_.find(k);
    if (it == chunks_.end()) {
        const quint64 generation = generation_;
        std::vector<Row> rows;
        try {
            // Only DbError is caught here; any other exception goes on to the caller.
            rows = readChunk(k);
        } catch (const DbError& e) {
            reportLater(e.message());
        }
        if (generation != generation_)
            return nullptr;  // the model was reset meanwhile: these rows belong to no one
        // A failed read holds an empty chunk, so its rows stay blank and the read is not retried
        // on every paint until the chunk is dropped or the model is reset.
        hold(k, std::move(rows));
        it = chunks_.find(k);
    }
    // clock_ stamps each use; hold evicts the chunk with the smallest stamp.
    it->second.used = ++clock_;
    const size_t i = size_t(row - k * chunk_);
    // A row past the end of a short chunk gives nullptr, and the cell shows blank.
    return i < it->second.rows.size() ? &it->second.rows[i] : nullptr;
}

void CursorTableModel::hold(qint64 chunk, std::vector<Row> rows) const
{
    // Evicts before inserting, so the map never holds more than kMaxChunks. A linear scan is
    // enough for 64 entries.
    if (chunks_.size() >= kMaxChunks) {
        auto oldest = chunks_.begin();
        for (auto c = chunks_.begin(); c != chunks_.end(); ++c)
            if (c->second.used < oldest->second.used)
                oldest = c;
        chunks_.erase(oldest);
    }
    chunks_[chunk] = Chunk{std::move(rows), ++clock_};
}

void CursorTableModel::reportLater(const QString& error) const
{
    const quint64 generation = generation_;
    // Queued, so the error dialog opens after the current paint, never from inside data.
    // const_cast is needed because invokeMethod needs a non-const receiver.
    QMetaObject::invokeMethod(
        const_cast<CursorTableModel*>(this),
        [this, generation, error] {
            if (generation == generation_)  // a refresh since then has read the rows again
                mostraErro(error);
        },
        Qt::QueuedConnection);
}

int CursorTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: valid parents have no children. The row count is total_ cast to int.
    return parent.isValid() ? 0 : int(total_);
}

int CursorTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant CursorTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= int(columns_.size()))
        return {};
    const Row* row = rowAt(index.row());
    if (!row)
        return {};
    const GridColumn& column = columns_[index.column()];
    const QVariant& v = row->values[index.column()];
    const FieldDef* def = fieldOf(column.field);
    const FieldType type = def ? def->type : typeOfStored(v);
    switch (role) {
    case Qt::DisplayRole:
        // A column's own format wins; an empty one falls back to the field's display format when
        // the field is known.
        return displayText(v, type, column.format.isEmpty() && def ? def->displayFormat : column.format);
    case Qt::TextAlignmentRole:
        return isNumeric(type) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case ValueRole:
    case Qt::EditRole: return v;
    default: return {};
    }
}

void CursorTableModel::setCellEditor(CellEditor editor) { cellEditor_ = std::move(editor); }

const FieldDef* CursorTableModel::columnField(int column) const
{
    return column >= 0 && column < columns_.size() ? fieldOf(columns_[column].field) : nullptr;
}

Qt::ItemFlags CursorTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A cell is editable only when an editor is installed and its column is marked editable.
    if (index.isValid() && cellEditor_ && index.column() < columns_.size() && columns_[index.column()].editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool CursorTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The editor gets the row, the field name and the value. When it returns false, nothing is
    // reread.
    if (!cellEditor_(index.row(), columns_[index.column()].field, value))
        return false;
    // The edited row's chunk is reread, so the cell shows what the editor actually wrote.
    rereadRows(index.row(), index.row());
    return true;
}

void CursorTableModel::rereadRows(int first, int last)
{
    first = std::max(first, 0);
    // For example, rows -3 to 500 with 300 rows become 0 to 299.
    last = std::min<qint64>(last, total_ - 1);
    if (first > last)
        return;
    // Whole chunks are dropped and read again on the next paint. With chunk_ 100, rows 150 to 210
    // drop chunks 1 and 2.
    for (qint64 k = first / chunk_; k <= last / chunk_; ++k)
        chunks_.erase(k);
    emit dataChanged(index(first, 0), index(last, int(columns_.size()) - 1));
}

QVariant CursorTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size()) {
        const GridColumn& c = columns_[section];
        return c.title.isEmpty() ? c.field : c.title;
    }
    // The marked column's header is painted yellow.
    if (orientation == Qt::Horizontal && role == Qt::BackgroundRole && section == marked_ && marked_ >= 0)
        return QColor(Qt::yellow);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void CursorTableModel::setMarkedColumn(int column)
{
    // Both the old and the new column get a header change, so the old highlight is cleared as the
    // new one shows.
    const int antes = marked_;
    marked_ = column;
    if (antes >= 0 && antes < columns_.size())
        emit headerDataChanged(Qt::Horizontal, antes, antes);
    if (column >= 0 && column < columns_.size())
        emit headerDataChanged(Qt::Horizontal, column, column);
}

QVariant CursorTableModel::value(int row, const QString& field) const
{
    // A field outside rowFields gives an invalid value without reading any chunk.
    const int k = indexOf(rowFields(), field);
    const Row* r = k < 0 ? nullptr : rowAt(row);
    return r ? r->values[k] : QVariant();
}

QStringList CursorTableModel::keyFieldsFor(const TableCursor& target) const
{
    // Link fields replace the target's primary key. If any key is missing from the row fields, the
    // result is empty and matching by key is off.
    const QStringList keys = linkFields_.isEmpty() ? target.def().primaryKey() : linkFields_;
    const QStringList fields = rowFields();
    for (const QString& k : keys)
        if (indexOf(fields, k) < 0)
            return {};
    return keys;
}

bool CursorTableModel::moveTo(int row, TableCursor& target) const
{
    const Row* r = rowAt(row);
    if (!r)
        return false;
    if (&target == cursor_)
        return target.gotoBookmark(r->record.mark);
    const QStringList keys = keyFieldsFor(target);
    if (keys.isEmpty())
        return false;
    QVariantList values;
    for (const QString& k : keys)
        values << value(row, k);
    return target.locate(keys, values);
}

int CursorTableModel::rowOf(const TableCursor& cursor)
{
    if (cursor.isEmpty())
        return -1;
    if (cursor_) {
        if (!cursor_->active())
            return -1;
        if (&cursor == cursor_)
            return ownRowOf(cursor.bookmark());
        // Each key must be defined in both tables, or no match is attempted.
        const QStringList keys = linkFields_.isEmpty() ? cursor.def().primaryKey() : linkFields_;
        for (const QString& k : keys)
            if (!cursor.def().findField(k) || !cursor_->def().findField(k))
                return -1;
        const auto found = cursor_->lookup(keys, cursor.values(keys));
        return found ? ownRowOf(found->mark) : -1;
    }
    const QStringList keys = keyFieldsFor(cursor);
    if (keys.isEmpty())
        return -1;
    QList<const FieldDef*> defs;
    QVariantList wanted;
    for (const QString& k : keys) {
        defs << cursor.def().findField(k);
        if (!defs.back())
            return -1;
        // Both sides are converted with toStorage, so the cursor's value and the row's value
        // compare in the same form.
        wanted << toStorage(*defs.back(), cursor.value(k));
    }
    // A linear scan through rowAt: every chunk up to the match may be read, evicting older ones as
    // the scan goes.
    for (int row = 0; row < total_; ++row) {
        bool same = true;
        for (int i = 0; i < keys.size() && same; ++i)
            same = toStorage(*defs[i], value(row, keys[i])) == wanted[i];
        if (same)
            return row;
    }
    return -1;
}

// The row is the number of records before the record in the index order;
// its chunk, when not held, is read around the record by key.
int CursorTableModel::ownRowOf(TableCursor::Bookmark mark)
{
    const qint64 row = cursor_->positionOf(mark);
    // A record added after the last count lies past total_ and gets -1 until the grid is
    // refreshed.
    if (row < 0 || row >= total_)
        return -1;  // not shown, or not counted yet: the grid needs a refresh
    const qint64 k = row / chunk_;
    if (chunks_.find(k) == chunks_.end()) {
        const auto record = cursor_->record(mark);
        if (!record)
            return -1;
        const int here = int(row - k * chunk_);
        // For example, with chunk_ 100, row 250 and total_ 280, here is 50 and count is 80: 50
        // records before, the record itself, then 29 after.
        const int count = int(std::min<qint64>(chunk_, total_ - k * chunk_));
        std::vector<TableCursor::Record> records = cursor_->recordsBefore(*record, here);
        records.push_back(*record);
        for (TableCursor::Record& r : cursor_->recordsAfter(*record, count - here - 1))
            records.push_back(std::move(r));
        hold(k, rowsOf(std::move(records)));
    }
    const Row* r = rowAt(int(row));
    // The bookmark is checked again in case the chunk already held did not put this record at that
    // position.
    return r && r->record.mark == mark ? int(row) : -1;
}

void setUpGrid(QTableView& view, CursorTableModel& model)
{
    if (view.model() != &model)
        view.setModel(&model);
    // Views never start an edit on their own, so editing happens only through setData.
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setTabKeyNavigation(false);
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 6);
    view.horizontalHeader()->setHighlightSections(false);
    // Only columns with a positive width get one; the others keep the view's default width.
    for (int i = 0; i < model.columns().size(); ++i)
        if (model.columns()[i].width > 0)
            view.setColumnWidth(i, model.columns()[i].width);
}

}  // namespace pcp

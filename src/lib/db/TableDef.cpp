/*
 * Builds table layouts through chained calls, moves values between the memory form the screens use
 * and the stored form, checks typed input against a field, and keeps the catalog of declared
 * tables. Values read from the store go through fromStorage and values written go through
 * toStorage: dates and times are stored as fixed-format text, booleans as 0 or 1, and empty text
 * as null. coerceForField turns user input into a field's memory form and throws a DbError of kind
 * Refused, naming the field, when it can't. searchValue is the lenient form used for searched
 * keys. Catalog matches names case-insensitively, either to a declared table or to a family of
 * tables that share one layout.
 */
#include "TableDef.h"

#include "DbError.h"
#include "LimiteNumerico.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

// Fields keep the order of these calls, and that order is the index that fieldIndex returns.
TableDef& TableDef::field(const QString& name, FieldType type, int size, const QString& format)
{
    fields_.append(FieldDef{name, type, size, format, false});
    return *this;
}

// A later call replaces the whole primary key rather than adding to it.
TableDef& TableDef::key(const QStringList& fields)
{
    primaryKey_ = fields;
    return *this;
}

TableDef& TableDef::index(const QString& name, const QStringList& fields, bool unique,
                          bool caseInsensitive)
{
    indexes_.append(IndexDef{name, fields, unique, caseInsensitive});
    return *this;
}

// The copy keeps every field, the key and the indexes, so only the name differs.
TableDef TableDef::renamed(const QString& name) const
{
    TableDef copy = *this;
    copy.name_ = name;
    return copy;
}

// Linear and case-insensitive, so the first field whose name matches in any case wins; -1 when
// none does.
int TableDef::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The pointer refers into fields_, so a later field() call that appends may leave it dangling.
const FieldDef* TableDef::findField(const QString& name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : &fields_[i];
}

const IndexDef* TableDef::findIndex(const QString& name) const
{
    for (const IndexDef& idx : indexes_)
        if (idx.name.compare(name, Qt::CaseInsensitive) == 0)
            return &idx;
    return nullptr;
}

// Date, Time, DateTime, String and Memo all fall to TEXT through the default branch.
QString sqlType(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Boolean: return u"INTEGER"_s;
    case FieldType::Float:
    case FieldType::Currency: return u"REAL"_s;
    case FieldType::Blob: return u"BLOB"_s;
    default: return u"TEXT"_s;
    }
}

bool isIntegral(FieldType type)
{
    return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::AutoInc;
}

bool isNumeric(FieldType type)
{
    return isIntegral(type) || type == FieldType::Float || type == FieldType::Currency;
}

// An embedded quote is doubled, so a"b becomes "a""b".
QString quoted(const QString& identifier)
{
    QString q = identifier;
    q.replace(u'"', u"\"\""_s);
    return u'"' + q + u'"';
}

// Stored text that doesn't match the fixed format gives an invalid date or time here, not an
// error. Any nonzero integer reads as true.
QVariant fromStorage(const FieldDef& field, const QVariant& stored)
{
    if (stored.isNull())
        return {};
    switch (field.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc: return stored.toLongLong();
    case FieldType::Float:
    case FieldType::Currency: return stored.toDouble();
    case FieldType::Boolean: return stored.toLongLong() != 0;
    case FieldType::Date: return QDate::fromString(stored.toString(), u"yyyy-MM-dd"_s);
    case FieldType::Time: return QTime::fromString(stored.toString(), u"HH:mm:ss"_s);
    case FieldType::DateTime: return QDateTime::fromString(stored.toString(), u"yyyy-MM-dd HH:mm:ss"_s);
    case FieldType::Blob: return stored.toByteArray();
    case FieldType::String:
    case FieldType::Memo: return stored.toString();
    }
    return stored;
}

// Numeric types pass through the default branch unchanged. Empty text is stored as null, so a
// blanked text field reads back as null.
QVariant toStorage(const FieldDef& field, const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (field.type) {
    case FieldType::Boolean: return qint64(value.toBool() ? 1 : 0);
    case FieldType::Date: return value.toDate().toString(u"yyyy-MM-dd"_s);
    case FieldType::Time: return value.toTime().toString(u"HH:mm:ss"_s);
    case FieldType::DateTime: return value.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    case FieldType::String:
    case FieldType::Memo: {
        const QString s = value.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    default: return value;
    }
}

namespace {
// The largest number a float or money field takes: quantities and money are
// computed with four decimals in 64 bits (Decimal4), which holds 15 digits
// before the decimal point.
constexpr double kMaiorNumero = 1e15;

// Setting the field on the error lets the caller point at the input that was refused.
[[noreturn]] void badValue(const FieldDef& f, const QString& text, const QString& what)
{
    throw DbError(u"'%1' não é %2 (campo %3)"_s.arg(text, what, f.name), DbErrorKind::Refused).setField(f.name);
}

bool isText(const QVariant& v) { return v.typeId() == QMetaType::QString; }
}  // namespace

// The test uses >=, so 1e15 itself is refused while 999999999999999 passes.
void confereLimiteNumerico(const FieldDef& f, double valor, const QString& texto)
{
    if (std::fabs(valor) >= kMaiorNumero)
        badValue(f, texto, u"um número dentro do limite de 15 dígitos antes da vírgula"_s);
}

namespace {

// A typed text is read in the preferred form, else in the other accepted one.
template <typename T>
T parseEither(const QVariant& v, const QString& preferred, const QString& other)
{
    // Trimmed first. The other format is tried only when the preferred one gives an invalid value.
    const QString s = v.toString().trimmed();
    const T parsed = T::fromString(s, preferred);
    return parsed.isValid() ? parsed : T::fromString(s, other);
}

// A date or time field's value: the native one given, else read from its text.
template <typename T>
T temporal(const FieldDef& f, const QVariant& value, const std::optional<T>& native, const QString& preferred,
           const QString& other, const QString& what)
{
    // A native value that is present is never parsed from text, even when it is invalid. An
    // invalid native value is refused.
    const T t = native ? *native : parseEither<T>(value, preferred, other);
    if (!t.isValid())
        badValue(f, value.toString(), what);
    return t;
}

// A date is also read from the text of any value that is not a date.
std::optional<QDate> nativeDate(const QVariant& v)
{
    // Any type other than date or datetime gives nullopt, so numbers and text are read through
    // their text.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return std::nullopt;
}

std::optional<QTime> nativeTime(const QVariant& v)
{
    if (isText(v))
        return std::nullopt;
    // Only text is parsed. A time passes as it is, and any other type becomes an invalid QTime,
    // which temporal refuses.
    return v.typeId() == QMetaType::QTime ? v.toTime() : QTime();
}

std::optional<QDateTime> nativeDateTime(const QVariant& v)
{
    // A plain date is taken at midnight.
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (isText(v))
        return std::nullopt;
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime();
}

qint64 toInteger(const FieldDef& f, const QVariant& v)
{
    // Text must be an exact integer, so "12.5" is refused, while the double 12.5 is rounded below.
    if (isText(v)) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            badValue(f, v.toString(), u"um número inteiro válido"_s);
        return n;
    }
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            badValue(f, v.toString(), u"um número inteiro válido"_s);
        // llround rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3. NaN and
        // infinity are refused first.
        return std::llround(d);
    }
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        badValue(f, v.toString(), u"um número inteiro válido"_s);
    return n;
}

double toReal(const FieldDef& f, const QVariant& v)
{
    bool ok = false;
    double d = 0;
    if (isText(v)) {
        QString s = v.toString().trimmed();
        // A comma counts as the decimal point only when there is no dot: "1,5" reads 1.5, but
        // "1.234,5" keeps its comma, fails to parse and is refused.
        if (!s.contains(u'.'))
            s.replace(u',', u'.');
        d = s.toDouble(&ok);
    } else {
        d = v.toDouble(&ok);
    }
    if (!ok || !std::isfinite(d))
        badValue(f, v.toString(), u"um número válido"_s);
    confereLimiteNumerico(f, d, v.toString());
    return d;
}

// The range a field of an integral type holds.
std::pair<qint64, qint64> integerRange(FieldType type)
{
    // Integer and AutoInc share the 32-bit range.
    if (type == FieldType::SmallInt)
        return {-32768, 32767};
    return {INT32_MIN, INT32_MAX};
}
}  // namespace

QVariant coerceForField(const FieldDef& f, const QVariant& value)
{
    // Null and empty text become null for every type, before any type check runs.
    if (value.isNull() || (isText(value) && value.toString().isEmpty()))
        return {};
    switch (f.type) {
    case FieldType::String:
    case FieldType::Memo: {
        const QString s = value.toString();
        // A size of zero or less means no limit. Memo is never checked for length.
        if (f.type == FieldType::String && f.size > 0 && s.size() > f.size)
            throw DbError(u"O texto \"%1\" excede o tamanho do campo %2 (%3 caracteres)"_s.arg(s, f.name)
                              .arg(f.size),
                          DbErrorKind::Refused)
                .setField(f.name);
        return s;
    }
    case FieldType::SmallInt: {
        const qint64 n = toInteger(f, value);
        const auto [lowest, highest] = integerRange(f.type);
        if (n < lowest || n > highest)
            badValue(f, QString::number(n), u"um número entre -32768 e 32767"_s);
        return n;
    }
    case FieldType::Integer:
    case FieldType::AutoInc: {
        const qint64 n = toInteger(f, value);
        const auto [lowest, highest] = integerRange(f.type);
        if (n < lowest || n > highest)
            badValue(f, QString::number(n), u"um número inteiro de 32 bits"_s);
        return n;
    }
    case FieldType::Float:
    case FieldType::Currency: return toReal(f, value);
    case FieldType::Boolean: {
        if (value.typeId() == QMetaType::Bool)
            return value;
        if (isText(value)) {
            // Besides TRUE and FALSE, S and N are accepted in any case. Other text is refused, and
            // non-text values go through toInteger, where any nonzero value is true.
            const QString s = value.toString().trimmed().toUpper();
            if (s == u"S"_s || s == u"TRUE"_s || s == u"1"_s)
                return true;
            if (s == u"N"_s || s == u"FALSE"_s || s == u"0"_s)
                return false;
            badValue(f, value.toString(), u"um valor lógico válido"_s);
        }
        return toInteger(f, value) != 0;
    }
    case FieldType::Date:
        return temporal(f, value, nativeDate(value), u"dd/MM/yyyy"_s, u"yyyy-MM-dd"_s, u"uma data válida"_s);
    case FieldType::Time:
        return temporal(f, value, nativeTime(value), u"HH:mm:ss"_s, u"HH:mm"_s, u"uma hora válida"_s);
    case FieldType::DateTime:
        return temporal(f, value, nativeDateTime(value), u"dd/MM/yyyy HH:mm:ss"_s, u"yyyy-MM-dd HH:mm:ss"_s,
                        u"uma data e hora válidas"_s);
    case FieldType::Blob: return value.toByteArray();
    }
    return value;
}

// Unlike coerceForField, this never refuses an integer for being out of range. SmallInt 40000
// becomes 32767 with *beyond set, so a nearest search still lands at the end of the range. Text
// length isn't checked, because size is zeroed, but other bad values still throw.
QVariant searchValue(const FieldDef& field, const QVariant& value, bool* beyond)
{
    if (beyond)
        *beyond = false;
    FieldDef unbounded = field;
    unbounded.size = 0;
    if (!isIntegral(field.type) || value.isNull() ||
        (isText(value) && value.toString().isEmpty()))
        return coerceForField(unbounded, value);
    const qint64 n = toInteger(field, value);
    const auto [lowest, highest] = integerRange(field.type);
    if (beyond)
        *beyond = n < lowest || n > highest;
    return std::clamp(n, lowest, highest);
}

Catalog& Catalog::global()
{
    // A function-local static, built on first use and shared by every caller.
    static Catalog catalog;
    return catalog;
}

void Catalog::add(const TableDef& table)
{
    // A table with the same name in any case is replaced in place and keeps its position.
    for (TableDef& t : tables_)
        if (t.name().compare(table.name(), Qt::CaseInsensitive) == 0) {
            t = table;
            return;
        }
    tables_.append(table);
}

const TableDef* Catalog::find(const QString& name) const
{
    for (const TableDef& t : tables_)
        if (t.name().compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const TableDef& Catalog::get(const QString& name) const
{
    if (const TableDef* t = find(name))
        return *t;
    // An undeclared name throws instead of returning null, unlike find.
    throw DbError(u"Tabela nao declarada: "_s + name, DbErrorKind::Refused);
}

void Catalog::addFamily(const QString& prefix, const QString& suffix, const TableDef& layout)
{
    // Families are tried in the order they were added, so an earlier family wins when two prefixes
    // overlap.
    families_.append({prefix, suffix, layout});
}

std::optional<TableDef> Catalog::familyMember(const QString& name) const
{
    for (const Family& f : families_) {
        // The prefix is matched case-insensitively, and the suffix pattern must match the whole
        // rest of the name because it is anchored. With prefix "TMP" and suffix "\d+", the name
        // "tmp42" gives a layout named "TMP42": the prefix as declared, followed by the rest as
        // asked.
        if (!name.startsWith(f.prefix, Qt::CaseInsensitive))
            continue;
        const QString rest = name.mid(f.prefix.size());
        if (QRegularExpression(QRegularExpression::anchoredPattern(f.suffix), QRegularExpression::CaseInsensitiveOption)
                .match(rest)
                .hasMatch())
            return f.layout.renamed(f.prefix + rest);
    }
    return std::nullopt;
}

}  // namespace pcp

#pragma once
// The one error type of the table layer: a text for people, the engine's own
// result code, and a kind. Code decides on the kind, never on the text. An
// error the engine reported carries the program's text for its kind (see
// TextoErro.h); the engine's own words are in detail() and in the error log,
// never in the text.
#include <QString>
#include <stdexcept>

namespace pcp {

enum class DbErrorKind {
    Engine,           // anything else the engine reports
    KeyViolation,     // a duplicate key: the text is always "Key violation."
    RecordLocked,     // another workstation holds the record's lock
    RecordGone,       // the record was deleted (by another workstation) meanwhile
    NoCurrentRecord,  // edit, delete or a field read with no record under the cursor
    Refused,          // a value or an operation the table layer refuses (bad number, text too long)
    Conflict,         // the server gave up a transaction for another's (deadlock, serialization, lock wait): retry
    Connection,       // the server cannot be reached or the connection was lost: nothing was applied
    Busy,             // the store stayed busy with another workstation's write past the wait
    OutOfRange,       // a number beyond what the engine or the arithmetic holds
    DivisionByZero,   // arithmetic refused: a division by zero
    InvalidValue,     // a value the engine refused for its column (too long, not a number, date or time)
    DiskFull,         // no room left on the disk (or the server's)
    ReadOnly,         // the folder, the file or the role may not be written
    Corrupt,          // the store's file is damaged or is no database
    CannotOpen,       // the store's file could not be opened
    Io,               // the disk failed to read or write
    Resources,        // the engine ran out of memory or of connections
    StoreRule,        // a rule of the store (a trigger) refused the write: the text is the rule's own
};

class DbError : public std::runtime_error {
public:
    DbError(const QString& message, int code = 0, DbErrorKind kind = DbErrorKind::Engine)
        : std::runtime_error(message.toStdString()), message_(message), code_(code), kind_(kind) {}
    DbError(const QString& message, DbErrorKind kind) : DbError(message, 0, kind) {}
    const QString& message() const { return message_; }
    int code() const { return code_; }
    DbErrorKind kind() const { return kind_; }
    bool isKeyViolation() const { return kind_ == DbErrorKind::KeyViolation; }
    // The field a refused value was meant for (its declared name), so a screen
    // can name it by its label; empty when the error is not about one field.
    const QString& field() const { return field_; }
    DbError& setField(const QString& field)
    {
        field_ = field;
        return *this;
    }
    // What the engine itself said, with the statement it ran: for the error
    // log and for developers, never for a message box. Empty for the table
    // layer's own refusals.
    const QString& detail() const { return detail_; }
    DbError& setDetail(const QString& detail)
    {
        detail_ = detail;
        return *this;
    }

private:
    QString message_;
    QString field_;
    QString detail_;
    int code_;
    DbErrorKind kind_;
};

// The text every duplicate key is reported with.
inline constexpr const char16_t* kKeyViolation = u"Key violation.";

}  // namespace pcp

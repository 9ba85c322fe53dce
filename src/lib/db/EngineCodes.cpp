#include "EngineCodes.h"

#include <sqlite3.h>

namespace pcp::driver {

DbErrorKind kindOfSqliteCode(int extended)
{
    switch (extended) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE: return DbErrorKind::KeyViolation;
    case SQLITE_CONSTRAINT_TRIGGER: return DbErrorKind::StoreRule;
    case SQLITE_IOERR_NOMEM: return DbErrorKind::Resources;
    default: break;
    }
    switch (extended & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DbErrorKind::Busy;
    case SQLITE_FULL: return DbErrorKind::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return DbErrorKind::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return DbErrorKind::Corrupt;
    case SQLITE_CANTOPEN: return DbErrorKind::CannotOpen;
    case SQLITE_IOERR: return DbErrorKind::Io;
    case SQLITE_NOMEM: return DbErrorKind::Resources;
    case SQLITE_TOOBIG: return DbErrorKind::OutOfRange;
    case SQLITE_MISMATCH: return DbErrorKind::InvalidValue;
    default: return DbErrorKind::Engine;
    }
}

namespace {
struct Estado {
    const char* sqlstate;  // a whole code, or a class of two characters
    DbErrorKind kind;
};
// Whole codes first: they decide before their class does. 55P03 (a lock wait
// past lock_timeout) is a conflict as a deadlock is, so the runs that write a
// group again on a conflict do it for a lock wait too.
const Estado kEstados[] = {
    {"23505", DbErrorKind::KeyViolation},
    {"40001", DbErrorKind::Conflict},
    {"40P01", DbErrorKind::Conflict},
    {"55P03", DbErrorKind::Conflict},
    {"57P01", DbErrorKind::Connection},  // the administrator ended the session
    {"57P02", DbErrorKind::Connection},  // crash shutdown
    {"57P03", DbErrorKind::Connection},  // cannot connect now
    {"22003", DbErrorKind::OutOfRange},
    {"22012", DbErrorKind::DivisionByZero},
    {"53100", DbErrorKind::DiskFull},
    {"25006", DbErrorKind::ReadOnly},  // a read-only transaction
    {"42501", DbErrorKind::ReadOnly},  // the role may not write there
    {"XX001", DbErrorKind::Corrupt},
    {"XX002", DbErrorKind::Corrupt},
    {"58030", DbErrorKind::Io},
    {"P0001", DbErrorKind::StoreRule},  // RAISE EXCEPTION in a trigger
    {"08", DbErrorKind::Connection},
    {"22", DbErrorKind::InvalidValue},
    {"53", DbErrorKind::Resources},
};
}  // namespace

DbErrorKind kindOfSqlState(QByteArrayView sqlstate)
{
    for (const Estado& e : kEstados) {
        const QByteArrayView code(e.sqlstate);
        if (code.size() == 5 ? sqlstate == code : sqlstate.startsWith(code))
            return e.kind;
    }
    return DbErrorKind::Engine;
}

}  // namespace pcp::driver

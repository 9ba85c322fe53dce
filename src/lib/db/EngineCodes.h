#pragma once
// The kind of an error by the engine's own code, never by its text: SQLite's
// extended result code and PostgreSQL's SQLSTATE. The drivers decide here.
#include "DbError.h"

#include <QByteArrayView>

namespace pcp::driver {

DbErrorKind kindOfSqliteCode(int extendedCode);
DbErrorKind kindOfSqlState(QByteArrayView sqlstate);

}  // namespace pcp::driver

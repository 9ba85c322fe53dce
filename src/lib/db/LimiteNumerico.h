#pragma once
// The largest number a float or money field takes, checked in one place for
// the table layer and for the entry boxes.
#include "TableDef.h"

namespace pcp {

// Refuses (DbError, kind Refused) a value beyond the 15 digits before the
// decimal point a numeric field holds, naming it as `texto`: the digits as the
// user typed them, not the nearest double.
void confereLimiteNumerico(const FieldDef& f, double valor, const QString& texto);

}  // namespace pcp

#pragma once
// A copy under way when the program is asked to end (SIGTERM, the SIGHUP of
// a closed terminal, Ctrl+C): what it made in the target is removed before
// the program ends as the signal asks, so nothing half-made is left that a
// retry or a person could take for a company. SIGKILL cannot be caught; the
// copy's temporary names cover it.
#include <QStringList>

namespace pcp {

// Until desarmaLimpezaPorSinal(), those signals remove `arquivos`, then each
// of `pastas` that is empty (list the deepest first), and end the program as
// the signal would have. Arming again replaces the lists.
void armaLimpezaPorSinal(const QStringList& arquivos, const QStringList& pastas);
void desarmaLimpezaPorSinal();

}  // namespace pcp

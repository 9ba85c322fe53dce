#pragma once
// The production rails (`Trilho`): what a rail must hold before it is stored.
#include <QString>
#include <QVariant>

namespace pcp {

class Database;

struct ProblemaTrilho {
    QString texto;  // "" when the rail can be stored
    QString campo;  // the field to correct
};

// Why the rail cannot be stored: the planners choose rails by their
// description, so it must be given and not repeat another rail's of the
// branch (`codigo` is the rail's own code); its output per hour is what a
// forecast line starts from, so it must be above zero.
ProblemaTrilho problemaDoTrilho(Database& db, int filial, qint64 codigo, const QString& descricao,
                                const QVariant& qtdHora);

}  // namespace pcp

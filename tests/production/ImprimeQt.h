#pragma once
// Readable values of Qt types in the failures of the checks.
#include <QDateTime>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QDateTime& d, std::ostream* os)
{
    *os << d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toStdString();
}

#pragma once
// The branch's working shifts (`CALENDAR`) and the walk over them that turns
// a start and a number of hours into an end: the forecast lines of a rail are
// placed with it.
//
// Times of day are taken as they are written, with no time zone: the walk
// works on date-times in UTC so that no clock change ever adds or removes an
// hour.
#include "Decimal4.h"

#include <QDateTime>
#include <QList>
#include <optional>

namespace pcp {

class Database;

struct Turno {
    QDate data;
    QTime ini, fim;

    QDateTime inicio() const;
    // A shift whose end is before its start ends on the next day
    // (22:00-06:00, 16:00-00:00); one from 00:00 to 00:00 is empty, never a
    // whole day.
    QDateTime termino() const;
};

// A date and time of day as the walk handles them.
QDateTime dataHora(const QDate& data, const QTime& hora);
// The same wall-clock reading in UTC (a stored value, a typed one).
QDateTime comoDataHora(const QDateTime& valor);

// A stored date-time ("yyyy-MM-dd HH:mm:ss") as the walk handles it,
// without the cost of a general date parser (the chain of a rail is read
// whole at each save); invalid for a blank.
QDateTime dataHoraGravada(const QVariant& valor);

// The shifts of the branch from `desde` on, always in ascending date and
// start time, led by those of the day before that run past midnight into
// `desde` (a night shift stored as one row, 22:00-06:00).
QList<Turno> leTurnos(Database& db, int filial, const QDate& desde);

// The shift check of a start: whether a shift of its date, or the night
// shift of the day before running into it, holds it (start and end
// included).
enum class InicioNoTurno { Aceito, SemTurnoNaData, ForaDosTurnos };
InicioNoTurno confereInicio(const QList<Turno>& turnos, const QDateTime& inicio);

// The end of `horas` worked from `inicio` over the shifts (in ascending
// order), to the second. A shift that begins before the start and ends at
// or before it is skipped; the one that holds the start (the night shift of
// the day before too) offers its time from the start on; every later one its
// whole length; each length in hours with four decimals.
struct Caminhada {
    std::optional<QDateTime> fim;  // none when the shifts ran out
    Decimal4 faltam;               // the hours left over then
};
Caminhada caminhaTurnos(const QList<Turno>& turnos, const QDateTime& inicio, Decimal4 horas);

// To the minute: 30 seconds and more round up, fewer round down (the date
// follows past midnight).
QDateTime arredondaMinuto(const QDateTime& momento);

// The message of hours the shifts could not hold.
QString mensagemFaltaDeTurnos(Decimal4 faltam);

}  // namespace pcp

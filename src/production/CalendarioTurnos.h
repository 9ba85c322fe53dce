#pragma once
// The branch's working shifts (`CALENDAR`): the checks a shift passes before
// it is stored, and the generation of a month of weekday shifts.
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace pcp {

class Database;

struct HorarioTurno {
    QTime inicio;
    QTime fim;
};

// The shifts the generation offers: 07:00-12:00 and 13:00-17:00.
QList<HorarioTurno> turnosPadrao();

// Why the shifts of one day cannot be kept together ("" when they can):
// every shift has both times, ends after it starts (an end at 00:00 is
// midnight: 22:00-00:00 runs to the day's end), and no two overlap (one
// ending when the next starts is no overlap).
QString problemaDosTurnos(const QList<HorarioTurno>& turnos);

// Why `turno` cannot be stored on `data` for the branch (""): its times, then
// the other shifts already stored on that date. `proprio` is the `_rowid_`
// of the row being altered (0 for a new one), which is not compared with itself.
QString problemaDoTurno(Database& db, int filial, QDate data, const HorarioTurno& turno, qint64 proprio = 0);

// Monday to Friday of a month.
QList<QDate> diasUteis(int mes, int ano);

struct GeracaoTurnos {
    int gravados = 0;    // new rows
    int existentes = 0;  // shifts already stored with the same times, left alone
    QString problema;    // the refusal; nothing was written
};

// Stores `turnos` on every weekday of the month for the branch, in one
// transaction. A shift already stored with the same times is left alone, so
// the month can be generated again; a shift that would overlap a different
// stored one refuses the whole month.
GeracaoTurnos geraMesDeTurnos(Database& db, int filial, int mes, int ano, const QList<HorarioTurno>& turnos);

// The text of the result for the user.
QString textoGeracao(const GeracaoTurnos& g);

}  // namespace pcp

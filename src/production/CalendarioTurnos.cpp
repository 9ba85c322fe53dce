/*
 * Checks and stores a branch's working shifts in CALENDAR. Times are compared as seconds into the
 * day, with an end earlier than the start counted as midnight, so the in-day checks and the checks
 * against stored rows share one overlap rule. problemaDoTurno runs the in-day checks on the single
 * shift, then compares it with the rows stored on its date. geraMesDeTurnos runs the same checks
 * on the list, reads the month's stored rows once, and decides every insert before writing any.
 */
#include "CalendarioTurnos.h"

#include "Database.h"
#include "Formats.h"
#include "TransacaoSeNecessaria.h"

#include <QMap>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Seconds show only when non-zero: 07:30:00 prints "07:30", 07:30:15 prints "07:30:15".
QString hora(QTime t) { return t.toString(t.second() == 0 ? u"HH:mm"_s : u"HH:mm:ss"_s); }
QString texto(const HorarioTurno& t) { return hora(t.inicio) + u'-' + hora(t.fim); }

// Seconds into the day; an end before the start (00:00 after 22:00, or a
// night shift stored as one row) is the day's end, midnight.
int segundos(QTime t) { return t.msecsSinceStartOfDay() / 1000; }
// A shift of 22:00-00:00 ends at 86400 rather than 0, so it overlaps 23:00-23:30 but not
// 20:00-22:00.
int fimNoDia(const HorarioTurno& t) { return t.fim < t.inicio ? 24 * 3600 : segundos(t.fim); }

bool sobrepoe(const HorarioTurno& a, const HorarioTurno& b)
{
    // Half-open test: for 07:00-12:00 and 12:00-13:00 it checks 25200 < 46800 (true) and 43200 <
    // 43200 (false), so shifts that only touch do not overlap.
    return segundos(a.inicio) < fimNoDia(b) && segundos(b.inicio) < fimNoDia(a);
}
// 00:00 as the end is midnight at the day's end (22:00-00:00).
bool terminaDepoisDoInicio(const HorarioTurno& t)
{
    // Equal times fail both tests, so a zero-length shift is refused, 00:00-00:00 included.
    return t.fim > t.inicio || (t.fim == QTime(0, 0) && t.inicio > t.fim);
}
bool iguais(const HorarioTurno& a, const HorarioTurno& b) { return a.inicio == b.inicio && a.fim == b.fim; }

// The rowid lets a row being altered skip the comparison with itself.
struct HorarioGravado {
    qint64 rowid;
    HorarioTurno turno;
};

// The stored shifts of the branch between two dates, by date.
QMap<QDate, QList<HorarioGravado>> gravados(Database& db, int filial, QDate de, QDate ate)
{
    QMap<QDate, QList<HorarioGravado>> porData;
    Statement st = db.prepare(u"SELECT _rowid_, Data, Hora_Ini, Hora_Fim FROM CALENDAR "
                              u"WHERE Filial = ? AND Data >= ? AND Data <= ?"_s);
    st.bindList({filial, de, ate});
    while (st.next()) {
        // Only the "yyyy-MM-dd" and "HH:mm:ss" prefixes are parsed; a row whose date or times do
        // not parse is left out and never refuses a shift.
        const QDate data = QDate::fromString(st.textValue(1).left(10), Qt::ISODate);
        const HorarioTurno t{QTime::fromString(st.textValue(2).left(8), u"HH:mm:ss"_s),
                      QTime::fromString(st.textValue(3).left(8), u"HH:mm:ss"_s)};
        if (data.isValid() && t.inicio.isValid() && t.fim.isValid())
            porData[data].append({st.intValue(0), t});
    }
    return porData;
}

// Returns the message for the first stored shift of the day that overlaps `novo`, skipping the row
// whose rowid is `proprio`; empty when none.
QString sobreposicaoGravada(const HorarioTurno& novo, const QList<HorarioGravado>& doDia, QDate data, qint64 proprio)
{
    for (const HorarioGravado& g : doDia)
        if (g.rowid != proprio && sobrepoe(novo, g.turno))
            return u"O turno %1 se sobrepõe ao turno %2 já cadastrado em %3."_s.arg(texto(novo), texto(g.turno),
                                                                                  formatDate(data));
    return {};
}

}  // namespace

QList<HorarioTurno> turnosPadrao() { return {{QTime(7, 0), QTime(12, 0)}, {QTime(13, 0), QTime(17, 0)}}; }

QString problemaDosTurnos(const QList<HorarioTurno>& turnos)
{
    if (turnos.isEmpty())
        return u"Informe ao menos um turno."_s;
    for (const HorarioTurno& t : turnos) {
        if (!t.inicio.isValid() || !t.fim.isValid())
            return u"Informe a hora inicial e a hora final do turno."_s;
        if (!terminaDepoisDoInicio(t))
            return u"A hora final do turno (%1) deve ser maior que a hora inicial (%2)."_s.arg(hora(t.fim),
                                                                                               hora(t.inicio));
    }
    // Each pair is compared once; the order of the list does not matter because overlap is
    // symmetric.
    for (qsizetype i = 0; i < turnos.size(); ++i)
        for (qsizetype j = i + 1; j < turnos.size(); ++j)
            if (sobrepoe(turnos[i], turnos[j]))
                return u"Os turnos %1 e %2 se sobrepõem."_s.arg(texto(turnos[i]), texto(turnos[j]));
    return {};
}

QString problemaDoTurno(Database& db, int filial, QDate data, const HorarioTurno& turno, qint64 proprio)
{
    if (!data.isValid())
        return u"Informe a data do turno."_s;
    const QString problema = problemaDosTurnos({turno});
    if (!problema.isEmpty())
        return problema;
    // Only that date is read; a date with no rows gives an empty list, so only the time checks can
    // refuse.
    return sobreposicaoGravada(turno, gravados(db, filial, data, data).value(data), data, proprio);
}

QList<QDate> diasUteis(int mes, int ano)
{
    QList<QDate> dias;
    const QDate primeiro(ano, mes, 1);
    // The loop stops at the first day of the next month; dayOfWeek 1 to 5 is Monday to Friday.
    for (QDate d = primeiro; d.isValid() && d.month() == mes; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            dias.append(d);
    return dias;
}

GeracaoTurnos geraMesDeTurnos(Database& db, int filial, int mes, int ano, const QList<HorarioTurno>& turnos)
{
    GeracaoTurnos g;
    // Month and year are checked first, so diasUteis builds a valid first day.
    if (mes < 1 || mes > 12) {
        g.problema = u"Mês inválido: informe um mês de 1 a 12."_s;
        return g;
    }
    if (ano < 1900 || ano > 2999) {
        g.problema = u"Ano inválido: informe o ano com quatro algarismos."_s;
        return g;
    }
    g.problema = problemaDosTurnos(turnos);
    if (!g.problema.isEmpty())
        return g;
    QList<HorarioTurno> ordenados = turnos;
    std::sort(ordenados.begin(), ordenados.end(), [](const HorarioTurno& a, const HorarioTurno& b) { return a.inicio < b.inicio; });

    const QList<QDate> dias = diasUteis(mes, ano);
    if (dias.isEmpty())
        return g;
    // The early return below leaves without commit; the inserts happen only after every day has
    // passed.
    TransacaoSeNecessaria tx(db);
    const auto existentes = gravados(db, filial, dias.first(), dias.last());
    struct Novo {
        QDate data;
        HorarioTurno turno;
    };
    QList<Novo> novos;
    for (const QDate& dia : dias) {
        const QList<HorarioGravado> doDia = existentes.value(dia);
        for (const HorarioTurno& t : ordenados) {
            // A stored shift with exactly the same times counts as existing, so a second
            // generation of the month writes nothing.
            if (std::any_of(doDia.begin(), doDia.end(), [&](const HorarioGravado& e) { return iguais(e.turno, t); })) {
                ++g.existentes;
                continue;
            }
            // New shifts are compared only with stored rows here; problemaDosTurnos has already
            // checked them against each other.
            g.problema = sobreposicaoGravada(t, doDia, dia, 0);
            if (!g.problema.isEmpty()) {
                // A refusal reports no existing shifts, and returning before the inserts leaves
                // the table as it was.
                g.existentes = 0;
                return g;  // nothing written yet
            }
            novos.append({dia, t});
        }
    }
    Statement ins = db.prepare(u"INSERT INTO CALENDAR (Filial, Data, Hora_Ini, Hora_Fim) VALUES (?, ?, ?, ?)"_s);
    for (const Novo& n : novos) {
        ins.bindList({filial, n.data, n.turno.inicio, n.turno.fim});
        ins.run();
    }
    tx.commit();
    g.gravados = int(novos.size());
    return g;
}

QString textoGeracao(const GeracaoTurnos& g)
{
    // Example: gravados 3, existentes 1 gives "3 turnos gerados; 1 já existia."
    QString t = g.gravados == 1 ? u"1 turno gerado"_s : u"%1 turnos gerados"_s.arg(g.gravados);
    if (g.existentes > 0)
        t += g.existentes == 1 ? u"; 1 já existia"_s : u"; %1 já existiam"_s.arg(g.existentes);
    return t + u'.';
}

}  // namespace pcp

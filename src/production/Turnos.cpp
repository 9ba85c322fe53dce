/*
 * Reads a branch's shift calendar and walks it to turn a start and a number of hours into an end
 * time. leTurnos loads the shifts from the day before the requested date on, in date and start
 * order. confereInicio and caminhaTurnos both take that ascending list. Every date-time is built
 * through dataHora in UTC, so the stored wall-clock readings are compared and added without any
 * time-zone shift. Hours travel as Decimal4 and are converted to and from seconds with half-up
 * rounding at each step.
 */
#include "Turnos.h"

#include "Database.h"
#include "Formats.h"
#include "TableDef.h"


using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Hours with four decimals from a count of seconds (half up).
Decimal4 horasDeSegundos(qint64 segundos)
{
    // Adds half an hour's worth of seconds before dividing, so the result rounds half up. With the
    // four-decimal scale of 10000 that segundosDeHoras assumes, 5400 s gives (54,000,000 + 1800) /
    // 3600 = 15000 raw, which is 1.5000 h.
    return Decimal4::fromRaw((segundos * Decimal4::Scale + 1800) / 3600);
}

// Seconds, to the nearest, of a number of hours with four decimals.
qint64 segundosDeHoras(Decimal4 horas)
{
    // raw × 36 / 100 is raw × 3600 / 10000, and the +50 rounds half up. For example, 1.5000 h (raw
    // 15000) gives (540000 + 50) / 100 = 5400 s.
    return (horas.raw() * 36 + 50) / 100;
}

}  // namespace

// An invalid time of day is taken as midnight. UTC keeps a daylight-saving change from ever moving
// or dropping an hour.
QDateTime dataHora(const QDate& data, const QTime& hora)
{
    return QDateTime(data, hora.isValid() ? hora : QTime(0, 0), Qt::UTC);
}

// Keeps the date and clock reading and relabels them as UTC without converting. An invalid input
// gives a null QDateTime.
QDateTime comoDataHora(const QDateTime& valor)
{
    return valor.isValid() ? dataHora(valor.date(), valor.time()) : QDateTime();
}

QDateTime dataHoraGravada(const QVariant& valor)
{
    const QString t = valor.toString();
    // Reads `tam` decimal digits starting at `de`. A non-digit yields -1, which makes the QDate or
    // QTime built from it invalid and sends the value to the general path.
    auto n = [&](int de, int tam) {
        int v = 0;
        for (int i = de; i < de + tam; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            v = v * 10 + (c - u'0');
        }
        return v;
    };
    // The fast path applies only to exactly 19 characters with dashes and colons in their places.
    // Positions are indexed only after the size check.
    if (t.size() == 19 && t[4] == u'-' && t[7] == u'-' && t[13] == u':' && t[16] == u':') {
        const QDate d(n(0, 4), n(5, 2), n(8, 2));
        const QTime h(n(11, 2), n(14, 2), n(17, 2));
        if (d.isValid() && h.isValid())
            return dataHora(d, h);
    }
    // Any other form, or one whose numbers make no valid date or time, goes through the general
    // storage conversion. Its result is then re-read as a UTC wall clock.
    static const FieldDef campo{u"Ini_Prev"_s, FieldType::DateTime, 0, {}, false};
    return comoDataHora(fromStorage(campo, valor).toDateTime());
}

QDateTime Turno::inicio() const { return dataHora(data, ini); }

QDateTime Turno::termino() const
{
    // An end equal to the start lands on the same instant, so the shift is empty. For example,
    // 22:00–06:00 on the 10th ends at 06:00 on the 11th.
    return dataHora(fim < ini ? data.addDays(1) : data, fim);
}

QList<Turno> leTurnos(Database& db, int filial, const QDate& desde)
{
    static const FieldDef campoData{u"Data"_s, FieldType::Date, 0, {}, false};
    static const FieldDef campoHora{u"Hora_Ini"_s, FieldType::Time, 0, {}, false};
    QList<Turno> turnos;
    Statement st = db.prepare(
        u"SELECT Data, Hora_Ini, Hora_Fim FROM CALENDAR WHERE Filial = ? AND Data >= ? "
        "ORDER BY Data, Hora_Ini, Hora_Fim"_s);
    // Starts a day early so that the previous evening's night shift, stored under its own date, is
    // read too.
    st.bindInt(1, filial).bind(2, toStorage(campoData, desde.addDays(-1)));
    const QDateTime meiaNoite = dataHora(desde, QTime(0, 0));
    while (st.next()) {
        Turno t{fromStorage(campoData, st.value(0)).toDate(), fromStorage(campoHora, st.value(1)).toTime(),
                fromStorage(campoHora, st.value(2)).toTime()};
        // Rows with any unreadable field are dropped. A row from the day before is kept only if it
        // runs past midnight into `desde`. So 22:00–06:00 is kept, while 08:00–17:00 is not.
        if (t.data.isValid() && t.ini.isValid() && t.fim.isValid() && (t.data >= desde || t.termino() > meiaNoite))
            turnos.push_back(t);
    }
    return turnos;
}

InicioNoTurno confereInicio(const QList<Turno>& turnos, const QDateTime& inicio)
{
    bool temTurno = false;
    const QDate dia = inicio.date();
    const QDateTime meiaNoite = dataHora(dia, QTime(0, 0));
    for (const Turno& t : turnos) {
        // A shift dated the previous day counts only if its end passes midnight of the start's
        // day.
        const bool daVespera = t.data == dia.addDays(-1) && t.termino() > meiaNoite;
        if (t.data != dia && !daVespera)
            continue;
        temTurno = true;
        // Both bounds are inclusive, so a start at the very end of a shift is accepted.
        if (t.inicio() <= inicio && inicio <= t.termino())
            return InicioNoTurno::Aceito;
    }
    // SemTurnoNaData means no shift touches the day at all. ForaDosTurnos means some do but none
    // holds the start.
    return temTurno ? InicioNoTurno::ForaDosTurnos : InicioNoTurno::SemTurnoNaData;
}

Caminhada caminhaTurnos(const QList<Turno>& turnos, const QDateTime& inicio, Decimal4 horas)
{
    Decimal4 resta = horas;
    const QDate vespera = inicio.date().addDays(-1);
    for (const Turno& t : turnos) {
        // The list is ascending by date, so anything dated before the eve is skipped.
        if (t.data < vespera)
            continue;  // over long before the start, without building its times
        const QDateTime ini = t.inicio(), fim = t.termino();
        // Skips shifts over by the start. A shift beginning exactly at the start is never skipped,
        // even if it is empty.
        if (ini < inicio && fim <= inicio)
            continue;
        // The shift that holds the start offers only the time after the start; later shifts offer
        // their full length.
        const Decimal4 oferta = horasDeSegundos((ini <= inicio ? inicio : ini).secsTo(fim));
        // The strict comparison lets hours that exactly use up a shift end at that shift's end,
        // not at the next shift's start. For example, start 08:00 with shifts 08–12 and 14–18 and
        // 6 h: the first offers 4 (2 left), the second offers 4, so the end is 18:00 − 2 h =
        // 16:00.
        if (resta > oferta) {
            resta -= oferta;
            continue;
        }
        // Counts back from the shift's end by the unused part. Zero hours therefore ends at the
        // later of the start and the first open shift's start.
        return {fim.addSecs(-segundosDeHoras(oferta - resta)), {}};
    }
    // The shifts ran out, so there is no end and the hours not placed are returned.
    return {std::nullopt, resta};
}

QDateTime arredondaMinuto(const QDateTime& momento)
{
    const QTime h = momento.time();
    const QDateTime cheio = dataHora(momento.date(), QTime(h.hour(), h.minute()));
    // Seconds and milliseconds are dropped first. Because addSecs carries into the next day,
    // 23:59:30 becomes 00:00 of the following date.
    return h.second() >= 30 ? cheio.addSecs(60) : cheio;
}

QString mensagemFaltaDeTurnos(Decimal4 faltam)
{
    // The hours are passed as a double to the shared formatText pattern, and the fixed text
    // follows.
    return formatText(u"%10.2n"_s, {faltam.toDouble()}) + u" horas não foram programadas por falta de turnos!"_s;
}

}  // namespace pcp

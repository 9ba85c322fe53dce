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
    return Decimal4::fromRaw((segundos * Decimal4::Scale + 1800) / 3600);
}

// Seconds, to the nearest, of a number of hours with four decimals.
qint64 segundosDeHoras(Decimal4 horas)
{
    return (horas.raw() * 36 + 50) / 100;
}

}  // namespace

QDateTime dataHora(const QDate& data, const QTime& hora)
{
    return QDateTime(data, hora.isValid() ? hora : QTime(0, 0), Qt::UTC);
}

QDateTime comoDataHora(const QDateTime& valor)
{
    return valor.isValid() ? dataHora(valor.date(), valor.time()) : QDateTime();
}

QDateTime Turno::inicio() const { return dataHora(data, ini); }

QDateTime Turno::termino() const
{
    return dataHora(fim > ini ? data : data.addDays(1), fim);
}

QList<Turno> leTurnos(Database& db, int filial, const QDate& desde)
{
    static const FieldDef campoData{u"Data"_s, FieldType::Date, 0, {}, false};
    static const FieldDef campoHora{u"Hora_Ini"_s, FieldType::Time, 0, {}, false};
    QList<Turno> turnos;
    Statement st = db.prepare(
        u"SELECT Data, Hora_Ini, Hora_Fim FROM CALENDAR WHERE Filial = ? AND Data >= ? "
        "ORDER BY Data, Hora_Ini, Hora_Fim"_s);
    st.bindInt(1, filial).bind(2, toStorage(campoData, desde));
    while (st.next()) {
        Turno t{fromStorage(campoData, st.value(0)).toDate(), fromStorage(campoHora, st.value(1)).toTime(),
                fromStorage(campoHora, st.value(2)).toTime()};
        if (t.data.isValid() && t.ini.isValid() && t.fim.isValid())
            turnos.push_back(t);
    }
    return turnos;
}

InicioNoTurno confereInicio(const QList<Turno>& turnos, const QDateTime& inicio)
{
    bool temTurno = false;
    for (const Turno& t : turnos) {
        if (t.data != inicio.date())
            continue;
        temTurno = true;
        if (t.inicio() <= inicio && inicio <= t.termino())
            return InicioNoTurno::Aceito;
    }
    return temTurno ? InicioNoTurno::ForaDosTurnos : InicioNoTurno::SemTurnoNaData;
}

Caminhada caminhaTurnos(const QList<Turno>& turnos, const QDateTime& inicio, Decimal4 horas)
{
    Decimal4 resta = horas;
    for (const Turno& t : turnos) {
        if (t.data < inicio.date())
            continue;
        const QDateTime ini = t.inicio(), fim = t.termino();
        Decimal4 oferta;
        if (t.data == inicio.date() && ini < inicio && fim <= inicio)
            continue;
        if (t.data == inicio.date() && ini <= inicio && inicio <= fim)
            oferta = horasDeSegundos(inicio.secsTo(fim));
        else
            oferta = horasDeSegundos(ini.secsTo(fim));
        if (resta > oferta) {
            resta -= oferta;
            continue;
        }
        return {fim.addSecs(-segundosDeHoras(oferta - resta)), {}};
    }
    return {std::nullopt, resta};
}

QDateTime arredondaMinuto(const QDateTime& momento)
{
    const QTime h = momento.time();
    const QDateTime cheio = dataHora(momento.date(), QTime(h.hour(), h.minute()));
    return h.second() >= 30 ? cheio.addSecs(60) : cheio;
}

QString mensagemFaltaDeTurnos(Decimal4 faltam)
{
    return formatText(u"%10.2n"_s, {faltam.toDouble()}) + u" horas não foram programadas por falta de turnos!"_s;
}

}  // namespace pcp

// The shift walk, the rounding of its end, the shift check of a start and the
// re-chaining of a rail's later lines: pure functions over lists of shifts.
#include "PrevisaoProducao.h"
#include "Turnos.h"
#include "ImprimeQt.h"

#include <gtest/gtest.h>

namespace pcp {
namespace {

using namespace Qt::Literals::StringLiterals;

// Exercises the shift arithmetic as pure functions on plain values, with no database or screen.
// Shifts are written as compact text and times as dd/MM/yyyy text, and each table of cases pairs
// an input with its expected end, remainder, classification or text. The walk test sorts every
// list by date and start before the call, since the walk receives that order in use. Together the
// cases fix the calendar rules: a shift ending before its start, or at 00:00, finishes the next
// day; 00:00-00:00 holds no hour; and a start on a shift's end skips that shift.
QDateTime dh(const char* texto)
{
    const QDateTime v = QDateTime::fromString(QString::fromLatin1(texto), u"dd/MM/yyyy HH:mm:ss"_s);
    return dataHora(v.date(), v.time());
}

// Shifts written "dd/MM/yyyy HH:mm-HH:mm".
QList<Turno> turnos(std::initializer_list<const char*> linhas)
{
    // Reads fixed positions: characters 0-9 give the date, 11-15 the start and 17-21 the end. Each
    // entry must therefore keep the exact "dd/MM/yyyy HH:mm-HH:mm" spacing.
    QList<Turno> r;
    for (const char* l : linhas) {
        const QString t = QString::fromLatin1(l);
        // The braces fill Turno in field order: date, start, end.
        r.push_back({QDate::fromString(t.left(10), u"dd/MM/yyyy"_s), QTime::fromString(t.mid(11, 5), u"HH:mm"_s),
                     QTime::fromString(t.mid(17, 5), u"HH:mm"_s)});
    }
    return r;
}

// Expected hours go through the same Decimal4 conversion as the hours handed to the walk, so
// 0.3333 compares equal on both sides.
Decimal4 horas(double h) { return Decimal4::fromDouble(h); }

// One walk case. faltam is checked only when fim is null, and is then the hours the shifts could
// not hold.
struct CasoCaminhada {
    const char* nome;
    QList<Turno> turnos;
    const char* inicio;
    double horas;
    const char* fim;  // nullptr: the shifts run out
    double faltam;
};

// Worked example: a start at 11:00 with 2.5 h spends 1 h up to 12:00, skips the gap to 13:00, and
// ends 1.5 h later at 14:30. A night shift of the day before still counts after midnight: at 04/06
// 03:00, 2 h end at 05:00 inside 22:00-06:00. A short calendar gives no end and returns the rest:
// 10 h against the 5 h of 07:00-12:00 leave 5, and no shifts at all leave the whole 2.5.
TEST(CaminhadaTurnos, FimDaLinhaSobreOsTurnos)
{
    const CasoCaminhada casos[] = {
        {"10 a 4/h das 07:00 num turno 07-12", turnos({"03/06/2024 07:00-12:00"}), "03/06/2024 07:00:00",
         2.5, "03/06/2024 09:30:00", 0},
        {"das 11:00 atravessa o almoço", turnos({"03/06/2024 07:00-12:00", "03/06/2024 13:00-17:00"}),
         "03/06/2024 11:00:00", 2.5, "03/06/2024 14:30:00", 0},
        {"início no fim de um turno pula esse turno", turnos({"03/06/2024 07:00-12:00", "03/06/2024 13:00-17:00"}),
         "03/06/2024 12:00:00", 2, "03/06/2024 15:00:00", 0},
        {"horas iguais ao que o turno oferece terminam no fim do turno", turnos({"03/06/2024 07:00-12:00"}),
         "03/06/2024 07:00:00", 5, "03/06/2024 12:00:00", 0},
        {"continua no dia seguinte, turnos fora de ordem na lista",
         turnos({"04/06/2024 07:00-17:00", "03/06/2024 07:00-17:00"}), "03/06/2024 16:00:00", 6,
         "04/06/2024 12:00:00", 0},
        {"turno da noite termina no dia seguinte", turnos({"03/06/2024 22:00-06:00"}), "03/06/2024 22:00:00", 4,
         "04/06/2024 02:00:00", 0},
        // Friday 16:00 + 3 h: Saturday's 00:00-00:00 holds no hour
        {"turno 00:00-00:00 é vazio, não um dia inteiro",
         turnos({"07/06/2024 07:00-17:00", "08/06/2024 00:00-00:00", "10/06/2024 07:00-17:00"}),
         "07/06/2024 16:00:00", 3, "10/06/2024 09:00:00", 0},
        {"turno até a meia-noite (16:00-00:00)", turnos({"07/06/2024 16:00-00:00"}), "07/06/2024 20:00:00", 4,
         "08/06/2024 00:00:00", 0},
        {"turno da noite da véspera vale depois da meia-noite",
         turnos({"03/06/2024 22:00-06:00", "04/06/2024 07:00-12:00"}), "04/06/2024 03:00:00", 2,
         "04/06/2024 05:00:00", 0},
        {"início no fim do turno da noite da véspera pula esse turno",
         turnos({"03/06/2024 22:00-06:00", "04/06/2024 07:00-12:00"}), "04/06/2024 06:00:00", 2,
         "04/06/2024 09:00:00", 0},
        {"noite dividida à meia-noite não perde minuto",
         turnos({"03/06/2024 22:00-00:00", "04/06/2024 00:00-06:00"}), "03/06/2024 22:00:00", 8,
         "04/06/2024 06:00:00", 0},
        {"turnos de datas anteriores ao início não contam",
         turnos({"02/06/2024 07:00-17:00", "03/06/2024 07:00-08:00"}), "03/06/2024 07:00:00", 1,
         "03/06/2024 08:00:00", 0},
        // 12:00 - (5 - 0,3333) h = 12:00 - 16800,12 s: to the nearest second
        {"até o segundo: 0,3333 h", turnos({"03/06/2024 07:00-12:00"}), "03/06/2024 07:00:00", 0.3333,
         "03/06/2024 07:20:00", 0},
        {"calendário curto", turnos({"03/06/2024 07:00-12:00"}), "03/06/2024 07:00:00", 10, nullptr, 5},
        {"calendário curto sem turno algum", {}, "03/06/2024 07:00:00", 2.5, nullptr, 2.5},
    };
    for (const CasoCaminhada& c : casos) {
        SCOPED_TRACE(c.nome);
        // The list as the reader gives it: ascending date and start.
        QList<Turno> lista = c.turnos;
        // Because the list is sorted here, the out-of-order case checks a walk across two sorted
        // days, not sorting inside the walk.
        std::sort(lista.begin(), lista.end(),
                  [](const Turno& a, const Turno& b) { return std::tie(a.data, a.ini) < std::tie(b.data, b.ini); });
        const Caminhada r = caminhaTurnos(lista, dh(c.inicio), horas(c.horas));
        if (c.fim) {
            ASSERT_TRUE(r.fim.has_value());
            EXPECT_EQ(*r.fim, dh(c.fim)) << r.fim->toString().toStdString();
        } else {
            EXPECT_FALSE(r.fim.has_value());
            EXPECT_EQ(r.faltam, horas(c.faltam));
        }
    }
}

// Ends round to the nearest minute, with 30 seconds rounding up: 09:29:30 becomes 09:30, and
// 09:29:29 drops to 09:29. A round-up at 23:59 carries into the next day, and on 31/12 into the
// next year.
TEST(CaminhadaTurnos, FimArredondadoAoMinuto)
{
    const std::pair<const char*, const char*> casos[] = {
        {"03/06/2024 09:29:30", "03/06/2024 09:30:00"},
        {"03/06/2024 09:29:29", "03/06/2024 09:29:00"},
        {"03/06/2024 23:59:30", "04/06/2024 00:00:00"},
        {"31/12/2024 23:59:45", "01/01/2025 00:00:00"},
        {"04/06/2024 00:00:00", "04/06/2024 00:00:00"},
        {"04/06/2024 00:00:29", "04/06/2024 00:00:00"},
    };
    for (const auto& [fim, esperado] : casos)
        EXPECT_EQ(arredondaMinuto(dh(fim)), dh(esperado)) << fim;
}

// Stored text is yyyy-MM-dd HH:mm:ss. A null value, 30 February or hour 25 each give an invalid
// value rather than a rolled-over date.
TEST(CaminhadaTurnos, DataHoraGravadaLidaComoEsta)
{
    EXPECT_EQ(dataHoraGravada(u"2024-06-03 07:05:09"_s), dh("03/06/2024 07:05:09"));
    EXPECT_EQ(dataHoraGravada(u"2024-12-31 23:59:59"_s), dh("31/12/2024 23:59:59"));
    EXPECT_FALSE(dataHoraGravada(QVariant()).isValid());
    EXPECT_FALSE(dataHoraGravada(u"2024-02-30 07:00:00"_s).isValid());
    EXPECT_FALSE(dataHoraGravada(u"2024-06-03 25:00:00"_s).isValid());
}

// A start exactly at a shift's end is accepted. A start in the lunch gap or before 07:00 lies
// outside the shifts, and a date with no shift is reported as its own case.
TEST(CaminhadaTurnos, ConferenciaDoInicio)
{
    const QList<Turno> dia = turnos({"03/06/2024 07:00-12:00", "03/06/2024 13:00-17:00"});
    const std::pair<const char*, InicioNoTurno> casos[] = {
        {"03/06/2024 07:00:00", InicioNoTurno::Aceito},
        {"03/06/2024 12:00:00", InicioNoTurno::Aceito},  // exactly at a shift's end
        {"03/06/2024 12:30:00", InicioNoTurno::ForaDosTurnos},
        {"03/06/2024 06:59:00", InicioNoTurno::ForaDosTurnos},
        {"04/06/2024 08:00:00", InicioNoTurno::SemTurnoNaData},
    };
    for (const auto& [inicio, esperado] : casos)
        EXPECT_EQ(confereInicio(dia, dh(inicio)), esperado) << inicio;

    // a night shift stored as one row holds the hours after midnight
    const QList<Turno> noite = turnos({"03/06/2024 22:00-06:00", "04/06/2024 00:00-00:00", "05/06/2024 22:00-00:00"});
    // 04/06 at 03:00 and at 06:00 are accepted through the 22:00-06:00 row of 03/06, while 04/06's
    // own 00:00-00:00 row adds nothing, so 06:30 is outside. 05/06's shift ending at midnight
    // gives 06/06 no shift at all.
    const std::pair<const char*, InicioNoTurno> casosNoite[] = {
        {"03/06/2024 23:00:00", InicioNoTurno::Aceito},
        {"04/06/2024 03:00:00", InicioNoTurno::Aceito},
        {"04/06/2024 06:00:00", InicioNoTurno::Aceito},
        {"04/06/2024 06:30:00", InicioNoTurno::ForaDosTurnos},
        {"06/06/2024 00:00:00", InicioNoTurno::SemTurnoNaData},  // 22:00-00:00 ends at midnight
    };
    for (const auto& [inicio, esperado] : casosNoite)
        EXPECT_EQ(confereInicio(noite, dh(inicio)), esperado) << inicio;
}

// A start overlaps only when it falls strictly inside an existing line: 09:29 lies within
// 07:00-09:30.
TEST(Encadeamento, SobreposicaoSoQuandoUmaLinhaAtravessaOInicio)
{
    const QList<LinhaTrilho> linhas{{1, dh("03/06/2024 07:00:00"), dh("03/06/2024 09:30:00"), horas(2.5)}};
    EXPECT_FALSE(sobrepoe(linhas, dh("03/06/2024 09:30:00")));  // starts where the earlier one ends
    EXPECT_TRUE(sobrepoe(linhas, dh("03/06/2024 09:29:00")));
    EXPECT_FALSE(sobrepoe(linhas, dh("03/06/2024 07:00:00")));  // same start: re-chained, not refused
}

TEST(Encadeamento, LinhasPosterioresEmSequenciaMesmoComIntervalo)
{
    const QList<Turno> dia = turnos({"03/06/2024 07:00-12:00", "03/06/2024 13:00-17:00"});
    const QList<LinhaTrilho> posteriores{
        {7, dh("03/06/2024 10:00:00"), dh("03/06/2024 11:00:00"), horas(2)},
        {8, dh("03/06/2024 15:00:00"), dh("03/06/2024 16:00:00"), horas(1)},
    };
    const Encadeamento e = encadeia(dia, posteriores, dh("03/06/2024 09:30:00"));
    ASSERT_FALSE(e.faltam.has_value());
    ASSERT_EQ(e.linhas.size(), 2);
    EXPECT_EQ(e.linhas[0].id, 7);
    EXPECT_EQ(e.linhas[0].ini, dh("03/06/2024 09:30:00"));
    EXPECT_EQ(e.linhas[0].fim, dh("03/06/2024 11:30:00"));
    EXPECT_EQ(e.linhas[1].ini, dh("03/06/2024 11:30:00"));
    EXPECT_EQ(e.linhas[1].fim, dh("03/06/2024 13:30:00"));  // half an hour before lunch, the rest after

    const Encadeamento curto = encadeia(dia, posteriores, dh("03/06/2024 15:30:00"));
    ASSERT_TRUE(curto.faltam.has_value());
    EXPECT_EQ(*curto.faltam, horas(0.5));
    // The hours are right-aligned to ten characters, with two decimals and a comma.
    EXPECT_EQ(mensagemFaltaDeTurnos(*curto.faltam), u"      0,50 horas não foram programadas por falta de turnos!"_s);
}

// Hours are quantity divided by hourly output, shown as hours and minutes after a comma, padded to
// ten characters: 10 at 4/h is 2.5 h, shown 2,30, and 1 at 3/h is 20 minutes, shown 0,20. Zero
// output or a negative quantity gives no value.
TEST(Encadeamento, HorasNecessariasComoOPlanejadorLe)
{
    EXPECT_EQ(horasEMinutos(*horasNecessarias(10, 4)), u"      2,30"_s);
    EXPECT_EQ(horasEMinutos(*horasNecessarias(1, 3)), u"      0,20"_s);
    EXPECT_EQ(horasEMinutos(*horasNecessarias(119.9, 60)), u"      2,00"_s);  // 1,9983 h: 119,9 min -> 2 h
    EXPECT_FALSE(horasNecessarias(10, 0).has_value());
    EXPECT_FALSE(horasNecessarias(-1, 4).has_value());
}

}  // namespace
}  // namespace pcp

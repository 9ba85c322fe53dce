// The shift calendar: the checks a shift passes, the generation of a month of
// weekday shifts (all or nothing), and the register with "Gerar mês".
#include "CalendarioTurnos.h"
#include "CompanyScreens.h"
#include "ProducaoTables.h"
#include "ProductionScreens.h"

namespace pcp::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Parses "HH:mm" text into a QTime. Text of any other shape gives an invalid QTime, the same as
// the QTime() used in the missing-time case.
QTime h(const char* t) { return QTime::fromString(QString::fromLatin1(t), u"HH:mm"_s); }

// The fixture declares the production tables and screens, so each test can use exec, sql, store
// and run against a database that holds CALENDAR.
class Calendario : public CompanyScreens {
protected:
    void declareTables(Catalog& c) override { declareProductionTables(c); }
    void registerScreens(ScreenRegistry& r) override { registerProductionScreens(r); }

    // Writes one shift row directly, without the checks that geraMesDeTurnos and problemaDoTurno
    // apply. The tests use it to set up stored shifts that those checks must then meet. Times are
    // passed with seconds, such as "07:00:00", which is the form the register later shows.
    void turno(int filial, const QString& data, const QString& ini, const QString& fim)
    {
        exec(u"INSERT INTO CALENDAR (Filial, Data, Hora_Ini, Hora_Fim) VALUES (?, ?, ?, ?)"_s,
             {filial, data, ini, fim});
    }
    // The condition is spliced into the query as raw SQL text. The default "1 = 1" counts the rows
    // of every branch.
    qint64 contagem(const QString& where = u"1 = 1"_s)
    {
        return sql(u"SELECT count(*) FROM CALENDAR WHERE "_s + where).toLongLong();
    }
    // The branch's shifts as "yyyy-MM-dd HH:mm-HH:mm", by date and start.
    QStringList turnos(int filial = 1)
    {
        QStringList out;
        Statement st = store->db().prepare(
            u"SELECT Data, Hora_Ini, Hora_Fim FROM CALENDAR WHERE Filial = ? ORDER BY Data, Hora_Ini"_s);
        st.bindList({filial});
        // left(10) keeps the date and left(5) drops the seconds, so a stored "07:00:00" reads as
        // "07:00". The ORDER BY makes list positions predictable: with two shifts a day, t[2k] is
        // the morning of the (k+1)th weekday.
        while (st.next())
            out << st.textValue(0).left(10) + u' ' + st.textValue(1).left(5) + u'-' + st.textValue(2).left(5);
        return out;
    }
};

// February 2025 starts on a Saturday: 20 weekdays, the first Monday the 3rd.
TEST_F(Calendario, MonthGetsTheShiftsOnWeekdaysOnlyAndCanBeGeneratedAgain)
{
    // The expected rows show that turnosPadrao holds 07:00-12:00 and 13:00-17:00, so 20 weekdays
    // times 2 shifts gives 40 rows.
    const GeracaoTurnos g = geraMesDeTurnos(store->db(), 1, 2, 2025, turnosPadrao());
    EXPECT_EQ(g.problema, u""_s);
    EXPECT_EQ(g.gravados, 40);
    const QStringList t = turnos();
    ASSERT_EQ(t.size(), 40);
    EXPECT_EQ(t.first(), u"2025-02-03 07:00-12:00"_s);
    EXPECT_EQ(t[1], u"2025-02-03 13:00-17:00"_s);
    // The 3rd to the 7th fill indices 0 to 9, so index 10 jumps over the 8th and 9th and lands on
    // Monday the 10th.
    EXPECT_EQ(t[10], u"2025-02-10 07:00-12:00"_s);  // the weekend skipped
    EXPECT_EQ(t.last(), u"2025-02-28 13:00-17:00"_s);
    EXPECT_EQ(contagem(u"Data < '2025-02-01' OR Data > '2025-02-28'"_s), 0);

    // the same month again writes nothing; another branch gets its own
    const GeracaoTurnos again = geraMesDeTurnos(store->db(), 1, 2, 2025, turnosPadrao());
    // Identical shifts already stored are counted in existentes rather than being refused as
    // overlaps or written twice.
    EXPECT_EQ(again.gravados, 0);
    EXPECT_EQ(again.existentes, 40);
    EXPECT_EQ(textoGeracao(again), u"0 turnos gerados; 40 já existiam."_s);
    // Branch 2 gets 20 weekdays times one shift, and the branch 1 rows do not block it. The total
    // count over all branches becomes 40 + 20 = 60.
    EXPECT_EQ(geraMesDeTurnos(store->db(), 2, 2, 2025, {{h("06:00"), h("14:00")}}).gravados, 20);
    EXPECT_EQ(contagem(), 60);
}

TEST_F(Calendario, RefusedGenerationWritesNothing)
{
    // This is the only stored row. Each refused case below must leave the count at exactly 1.
    turno(1, u"2025-02-12"_s, u"11:30:00"_s, u"12:30:00"_s);
    struct Case {
        const char* name;
        int mes;
        QList<HorarioTurno> turnos;
        QString problema;
    };
    const Case cases[] = {
        {"end before start", 2, {{h("07:00"), h("12:00")}, {h("17:00"), h("13:00")}},
         u"A hora final do turno (13:00) deve ser maior que a hora inicial (17:00)."_s},
        {"end equal to start", 2, {{h("07:00"), h("07:00")}},
         u"A hora final do turno (07:00) deve ser maior que a hora inicial (07:00)."_s},
        {"00:00 to 00:00 is no shift", 2, {{h("00:00"), h("00:00")}},
         u"A hora final do turno (00:00) deve ser maior que a hora inicial (00:00)."_s},
        {"until midnight over a later shift", 2, {{h("22:00"), h("00:00")}, {h("23:00"), h("23:30")}},
         u"Os turnos 22:00-00:00 e 23:00-23:30 se sobrepõem."_s},
        {"shifts overlap", 2, {{h("07:00"), h("12:00")}, {h("11:00"), h("15:00")}},
         u"Os turnos 07:00-12:00 e 11:00-15:00 se sobrepõem."_s},
        {"a time missing", 2, {{h("07:00"), QTime()}}, u"Informe a hora inicial e a hora final do turno."_s},
        {"no shift", 2, {}, u"Informe ao menos um turno."_s},
        {"month 13", 13, turnosPadrao(), u"Mês inválido: informe um mês de 1 a 12."_s},
        // half the month would fit; the stored shift of the 12th refuses it all
        {"overlaps a stored shift", 2, turnosPadrao(),
         u"O turno 07:00-12:00 se sobrepõe ao turno 11:30-12:30 já cadastrado em 12/02/2025."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GeracaoTurnos g = geraMesDeTurnos(store->db(), 1, c.mes, 2025, c.turnos);
        EXPECT_EQ(g.problema, c.problema);
        EXPECT_EQ(g.gravados, 0);
        // Even the stored-shift case, where the clash is on the 12th only, leaves the count at 1:
        // no day of the month is written when any day is refused.
        EXPECT_EQ(contagem(), 1);
    }
    // shifts that only touch the stored one are no overlap
    const GeracaoTurnos g =
        geraMesDeTurnos(store->db(), 1, 2, 2025, {{h("07:00"), h("11:30")}, {h("12:30"), h("17:00")}});
    // 07:00-11:30 and 11:30-12:30 share only an endpoint, and so do 11:30-12:30 and 12:30-17:00. A
    // shared endpoint is not an overlap, so all 20 weekdays get both shifts.
    EXPECT_EQ(g.problema, u""_s);
    EXPECT_EQ(g.gravados, 40);
    // a night split at midnight: 00:00 ends the evening shift, no minute lost
    const GeracaoTurnos noite = geraMesDeTurnos(store->db(), 1, 2, 2025, {{h("00:00"), h("06:00")}, {h("22:00"), h("00:00")}});
    EXPECT_EQ(noite.problema, u""_s);
    EXPECT_EQ(noite.gravados, 40);
    // On the 28th, 22:00 sorts last among the four starts, and its end is stored as 00:00, not
    // 24:00.
    EXPECT_EQ(turnos().last(), u"2025-02-28 22:00-00:00"_s);
}

TEST_F(Calendario, OneShiftIsComparedWithTheOtherShiftsOfItsDateOnly)
{
    turno(1, u"2025-02-12"_s, u"07:00:00"_s, u"12:00:00"_s);
    turno(1, u"2025-02-12"_s, u"13:00:00"_s, u"17:00:00"_s);
    turno(2, u"2025-02-13"_s, u"07:00:00"_s, u"12:00:00"_s);
    // The rowid of branch 1's morning shift. The Filial = 1 filter leaves out branch 2's 07:00
    // row. It is passed as proprio so that the row being altered is not compared with itself.
    const qint64 manha =
        sql(u"SELECT _rowid_ FROM CALENDAR WHERE Filial = 1 AND Hora_Ini = '07:00:00'"_s).toLongLong();
    struct Case {
        const char* name;
        QDate data;
        HorarioTurno turno;
        qint64 proprio;
        QString problema;
    };
    const QDate dia(2025, 2, 12);
    // A proprio of 0 matches no stored row here, so it stands for a new shift that is compared
    // with every shift of its branch and date.
    const Case cases[] = {
        {"new, overlapping the afternoon", dia, {h("11:00"), h("14:00")}, 0,
         u"O turno 11:00-14:00 se sobrepõe ao turno 07:00-12:00 já cadastrado em 12/02/2025."_s},
        {"new, between the two", dia, {h("12:00"), h("13:00")}, 0, u""_s},
        {"the morning altered within itself", dia, {h("06:00"), h("13:30")}, manha,
         u"O turno 06:00-13:30 se sobrepõe ao turno 13:00-17:00 já cadastrado em 12/02/2025."_s},
        {"the morning altered to end earlier", dia, {h("06:00"), h("11:00")}, manha, u""_s},
        {"new, until midnight", dia, {h("17:00"), h("00:00")}, 0, u""_s},
        {"new, until midnight over the afternoon", dia, {h("16:00"), h("00:00")}, 0,
         u"O turno 16:00-00:00 se sobrepõe ao turno 13:00-17:00 já cadastrado em 12/02/2025."_s},
        {"another branch's date", QDate(2025, 2, 13), {h("08:00"), h("09:00")}, 0, u""_s},
        {"no date", QDate(), {h("08:00"), h("09:00")}, 0, u"Informe a data do turno."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(problemaDoTurno(store->db(), 1, c.data, c.turno, c.proprio), c.problema);
    }
}

TEST_F(Calendario, RegisterGeneratesAMonthAndListsByDateAndStart)
{
    turno(1, u"2025-03-03"_s, u"13:00:00"_s, u"17:00:00"_s);  // the afternoon stored before the morning
    turno(1, u"2025-02-28"_s, u"18:00:00"_s, u"22:00:00"_s);
    // Each "mensagem" line sets the message expected from the next "clica". Start 11:00 against
    // the default second shift gives 11:00-17:00, which overlaps 07:00-12:00, and the count stays
    // at 2. March 2025 has 21 weekdays, so 2 × 21 = 42 shifts; the 3rd's 13:00-17:00 already
    // exists, so 41 are written and the grid shows 2 + 41 = 43 rows. Row 2 is the 3rd's 07:00
    // shift and row 3 its 13:00 shift, although the afternoon row was stored first.
    run(uR"S(
        abre TfoCadCalendario
        confere-titulo "Calendário de Turnos"
        confere-linhas grid 2
        clica "Gerar mês"
        confere-titulo "Gerar mês de turnos"
        preenche edMesAno "03/2025"
        preenche edInicio2 "11:00"
        mensagem "Os turnos 07:00-12:00 e 11:00-17:00 se sobrepõem." icone erro
        clica Gerar
        confere-sql "select count(*) from CALENDAR" "2"
        preenche edInicio2 "13:00"
        mensagem "41 turnos gerados; 1 já existia."
        clica Gerar
        confere-titulo "Calendário de Turnos"
        confere-linhas grid 43
        confere-celula grid 1 "Data" "28/02/2025"
        confere-celula grid 2 "Data" "03/03/2025"
        confere-celula grid 2 "Início" "07:00:00"
        confere-celula grid 3 "Início" "13:00:00"
        confere-celula grid 3 "Fim" "17:00:00"
        confere-celula grid 43 "Data" "31/03/2025"
        confere-celula grid 43 "Início" "13:00:00"
        fecha
    )S"_s);
}

TEST_F(Calendario, RegisterRefusesAShiftThatOverlapsOrEndsBeforeItStarts)
{
    turno(1, u"2025-02-12"_s, u"07:00:00"_s, u"12:00:00"_s);
    // The overlap error puts focus on Hora_Ini. 15:00-14:00 is then refused for its order.
    // 13:00-14:00 only follows the 07:00-12:00 morning and is saved. Altering the morning to end
    // at 12:30 passes because its own row is skipped. 22:00-00:00 is stored with the end 00:00:00.
    run(uR"S(
        abre TfoCadCalendario
        clica Incluir
        preenche Data "12/02/2025"
        preenche Hora_Ini "11:00"
        preenche Hora_Fim "14:00"
        mensagem "O turno 11:00-14:00 se sobrepõe ao turno 07:00-12:00 já cadastrado em 12/02/2025." icone erro
        clica Gravar
        confere-estado Hora_Ini focado
        preenche Hora_Ini "15:00"
        mensagem "A hora final do turno (14:00) deve ser maior que a hora inicial (15:00)." icone erro
        clica Gravar
        confere-sql "select count(*) from CALENDAR" "1"
        preenche Hora_Ini "13:00"
        clica Gravar
        confere-sql "select Hora_Fim from CALENDAR where Hora_Ini = '13:00:00'" "14:00:00"
        confere-linhas grid 2
        seleciona grid 1
        clica Alterar
        preenche Hora_Fim "12:30"
        clica Gravar
        confere-sql "select Hora_Fim from CALENDAR where Hora_Ini = '07:00:00'" "12:30:00"
        clica Incluir
        preenche Data "12/02/2025"
        preenche Hora_Ini "22:00"
        preenche Hora_Fim "00:00"
        clica Gravar
        confere-sql "select Hora_Fim from CALENDAR where Hora_Ini = '22:00:00'" "00:00:00"
        fecha
    )S"_s);
}

}  // namespace
}  // namespace pcp::test

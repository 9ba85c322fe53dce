// The rails' timeline: what is read for a period (the lines that run in it,
// the rails, the shifts) and where it goes on the board.
#include "GeometriaLinhaTempo.h"
#include "LinhaTempoFixture.h"

#include <algorithm>

namespace pcp::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Adds helpers over LinhaTempoFixture that read one period and flatten the result into sorted
// order numbers or rail labels, so that a whole reading can be compared in a single assertion.
class LinhaTempo : public LinhaTempoFixture {
protected:
    // Reads branch 1 (lines given another branch in the cases below are not read), all rails
    // unless a rail code is given. The cases below treat the default period as 3 to 9 June 2024.
    DadosLinhaTempo le(std::optional<qint64> codTrilho = std::nullopt, QDate desde = dia(3), QDate ate = dia(9))
    {
        return leLinhaTempo(store->db(), 1, desde, ate, codTrilho);
    }
    // Sorts the order numbers so that the comparison does not depend on the read order; the tests
    // check the read order separately where it matters.
    static QList<qint64> pedidos(const DadosLinhaTempo& d)
    {
        QList<qint64> r;
        for (const PrevisaoLinhaTempo& p : d.previsoes)
            r << p.numPdcp;
        std::sort(r.begin(), r.end());
        return r;
    }
    // Keeps the read order of the rails. The first arg fills %1 with the code, and the
    // two-argument arg fills %2 with the description and %3 with the suffix, which is empty for
    // registered rails.
    static QStringList trilhos(const DadosLinhaTempo& d)
    {
        QStringList r;
        for (const TrilhoLinhaTempo& t : d.trilhos)
            r << u"%1 %2%3"_s.arg(t.codigo).arg(t.descricao, t.cadastrado ? u""_s : u" (sem cadastro)"_s);
        return r;
    }
};

// A line is read when it starts before the midnight after the last day and ends after the first
// day's midnight. Touching an edge is not enough: 106 ends exactly at 00:00 on the 3rd and 108
// starts exactly at 00:00 on the 10th, and neither is read. A line without an end is read only
// when its start falls inside the period: 110 is read, while 111, started on the 1st, is not.
TEST_F(LinhaTempo, ReadsTheLinesThatRunInThePeriodAndNoOther)
{
    trilho(1, u"MISTURADOR"_s);
    struct Caso {
        const char* nome;
        Previsao linha;
        bool lida;
    };
    const Caso casos[] = {
        {"inside", {101, 1, u"2024-06-04 07:00:00"_s, u"2024-06-04 11:00:00"_s}, true},
        {"begins before the period", {102, 1, u"2024-06-02 13:00:00"_s, u"2024-06-03 09:00:00"_s}, true},
        {"ends after the period", {103, 1, u"2024-06-09 16:00:00"_s, u"2024-06-10 10:00:00"_s}, true},
        {"covers the whole period", {104, 1, u"2024-06-01 07:00:00"_s, u"2024-06-12 17:00:00"_s}, true},
        {"starts on the last minute", {105, 1, u"2024-06-09 23:59:00"_s, u"2024-06-10 08:00:00"_s}, true},
        {"ends at the period's first midnight", {106, 1, u"2024-05-31 13:00:00"_s, u"2024-06-03 00:00:00"_s},
         false},
        {"before", {107, 1, u"2024-05-30 07:00:00"_s, u"2024-05-31 17:00:00"_s}, false},
        {"starts at the midnight after the period", {108, 1, u"2024-06-10 00:00:00"_s, u"2024-06-10 04:00:00"_s},
         false},
        {"after", {109, 1, u"2024-06-11 07:00:00"_s, u"2024-06-11 09:00:00"_s}, false},
        {"no end, starts inside", {110, 1, u"2024-06-05 07:00:00"_s, u""_s}, true},
        {"no end, started before", {111, 1, u"2024-06-01 07:00:00"_s, u""_s}, false},
        {"another branch", {112, 1, u"2024-06-04 07:00:00"_s, u"2024-06-04 09:00:00"_s, 100, 100, 2}, false},
    };
    // The expected numbers are collected in case order, which is ascending (101 to 110). They must
    // stay ascending because pedidos sorts what was read.
    QList<qint64> esperados;
    for (const Caso& c : casos) {
        previsao(c.linha);
        if (c.lida)
            esperados << c.linha.pedido;
    }
    // Every case is on rail 1, so the first line read is the one that starts earliest: 104 on the
    // 1st, before the period.
    const DadosLinhaTempo d = le();
    EXPECT_EQ(pedidos(d), esperados);
    // read by rail and start
    ASSERT_FALSE(d.previsoes.isEmpty());
    EXPECT_EQ(d.previsoes.first().numPdcp, 104);
    EXPECT_EQ(d.previsoes.first().inicio, momento(u"2024-06-01 07:00"_s));
    // The start and end come back as stored, not clipped to the period: 104 still runs from the
    // 1st to the 12th.
    EXPECT_EQ(d.previsoes.first().fim, momento(u"2024-06-12 17:00"_s));
    // a period that ends before it starts reads nothing
    EXPECT_TRUE(le(std::nullopt, dia(9), dia(3)).previsoes.isEmpty());
}

// The share is (quantity − balance) / quantity, clamped to 0..1, and 0 when there is no quantity.
// For example, 500 with a balance of 200 gives 300/500 = 0.6. A balance of −20 gives 520/500,
// clamped to 1. A balance of 650 gives −150/500, clamped to 0.
TEST_F(LinhaTempo, TheProducedShareIsTheQuantityPostedWithinZeroAndOne)
{
    struct Caso {
        const char* nome;
        double quantidade, saldo, parte;
    };
    const Caso casos[] = {
        {"not started", 500, 500, 0},
        {"in production", 500, 200, 0.6},
        {"produced", 500, 0, 1},
        {"posted beyond the quantity", 500, -20, 1},
        {"balance above the quantity", 500, 650, 0},
        {"no quantity", 0, 0, 0},
    };
    trilho(1, u"MISTURADOR"_s);
    // Each case gets order 200 + i, so a line read back maps to its case through numPdcp − 200,
    // whatever order lines with the same start come back in.
    for (int i = 0; i < int(std::size(casos)); ++i)
        previsao({200 + i, 1, u"2024-06-04 07:00:00"_s, u"2024-06-04 08:00:00"_s, casos[i].quantidade,
                  casos[i].saldo});
    const DadosLinhaTempo d = le();
    ASSERT_EQ(d.previsoes.size(), qsizetype(std::size(casos)));
    for (const PrevisaoLinhaTempo& p : d.previsoes) {
        const Caso& c = casos[p.numPdcp - 200];
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(p.parteProduzida(), c.parte);
        // The balance itself is passed through unclamped, including −20 and 650.
        EXPECT_DOUBLE_EQ(p.saldo, c.saldo);
    }
}

// Rails are registered in the order 2, 1, 3, yet are listed by code. Rail 3 has no lines but is
// still listed. Rail 4 belongs to another branch and is absent. Rail 9 has a line but no
// registration, so a row named after its code is made for it and marked "(sem cadastro)".
TEST_F(LinhaTempo, OneRailOrAllOfThemAndARowForARailNoLongerRegistered)
{
    trilho(2, u"MOINHO"_s);
    trilho(1, u"MISTURADOR"_s);
    trilho(3, u"ENVASE"_s);
    trilho(4, u"OUTRA FILIAL"_s, 2);
    previsao({301, 1, u"2024-06-04 07:00:00"_s, u"2024-06-04 09:00:00"_s});
    previsao({302, 2, u"2024-06-04 07:00:00"_s, u"2024-06-04 09:00:00"_s});
    previsao({303, 2, u"2024-06-05 07:00:00"_s, u"2024-06-05 09:00:00"_s});
    previsao({304, 9, u"2024-06-06 07:00:00"_s, u"2024-06-06 09:00:00"_s});  // its rail was deleted

    const DadosLinhaTempo todos = le();
    EXPECT_EQ(trilhos(todos), (QStringList{u"1 MISTURADOR"_s, u"2 MOINHO"_s, u"3 ENVASE"_s,
                                           u"9 Trilho 9 (sem cadastro)"_s}));
    EXPECT_EQ(pedidos(todos), (QList<qint64>{301, 302, 303, 304}));

    // Choosing rail 2 lists only that rail and only its two lines.
    const DadosLinhaTempo moinho = le(2);
    EXPECT_EQ(trilhos(moinho), QStringList{u"2 MOINHO"_s});
    EXPECT_EQ(pedidos(moinho), (QList<qint64>{302, 303}));

    // Choosing a code that is not registered still yields its generated row and its lines.
    const DadosLinhaTempo semCadastro = le(9);
    EXPECT_EQ(trilhos(semCadastro), QStringList{u"9 Trilho 9 (sem cadastro)"_s});
    EXPECT_EQ(pedidos(semCadastro), QList<qint64>{304});

    // the rail choice: by description, this branch's only
    QStringList escolha;
    // The choice list holds only the rails registered for branch 1, sorted by description. It has
    // no generated row for rail 9 and does not include rail 4.
    for (const TrilhoLinhaTempo& t : trilhosPorDescricao(store->db(), 1))
        escolha << t.descricao;
    EXPECT_EQ(escolha, (QStringList{u"ENVASE"_s, u"MISTURADOR"_s, u"MOINHO"_s}));
}

// A shift whose hours cross midnight ends on the next day. The 22:00-06:00 shift dated the 2nd
// ends on the 3rd, so it touches the period and is read. Shifts come back sorted by start: the
// 13:00 shift on the 3rd is registered before the 07:00 one but read after it. The shift given a
// trailing 2 is not read.
TEST_F(LinhaTempo, ReadsTheShiftsThatTouchThePeriod)
{
    trilho(1, u"MISTURADOR"_s);
    turno(u"2024-06-02"_s, u"07:00-12:00"_s);  // the day before
    turno(u"2024-06-02"_s, u"22:00-06:00"_s);  // the night into the period
    turno(u"2024-06-03"_s, u"13:00-17:00"_s);
    turno(u"2024-06-03"_s, u"07:00-12:00"_s);
    turno(u"2024-06-09"_s, u"07:00-12:00"_s);
    turno(u"2024-06-10"_s, u"07:00-12:00"_s);  // the day after
    turno(u"2024-06-04"_s, u"07:00-12:00"_s, 2);
    QStringList lidos;
    for (const Turno& t : le().turnos)
        lidos << t.inicio().toString(u"dd HH:mm"_s) + u'-' + t.termino().toString(u"dd HH:mm"_s);
    EXPECT_EQ(lidos, (QStringList{u"02 22:00-03 06:00"_s, u"03 07:00-03 12:00"_s, u"03 13:00-03 17:00"_s,
                                  u"09 07:00-09 12:00"_s}));
}

// The label shows the quantity with three decimals in Brazilian format. The produced share in the
// details is (1234.5 − 234.5) / 1234.5 = 81.0%. The second line has no item row, so it has no
// Produto line. Its client has no row, so only the code 8 is shown. Its missing end reads "não
// calculado".
TEST_F(LinhaTempo, TheDetailsNameTheClientAndTheItem)
{
    trilho(1, u"MISTURADOR"_s);
    cliente(7, u"TINTAS DO VALE LTDA"_s);
    item(1234, 1, u"ESMALTE SINTETICO AZUL"_s);
    previsao({1234, 1, u"2024-06-04 07:00:00"_s, u"2024-06-04 16:30:00"_s, 1234.5, 234.5});
    previsao({88, 1, u"2024-06-05 07:00:00"_s, u""_s, 500, 500, 1, 1, 8});  // no item, no client row, no end
    const DadosLinhaTempo d = le();
    ASSERT_EQ(d.previsoes.size(), 2);
    EXPECT_EQ(rotuloDaPrevisao(d.previsoes[0]), u"Ped 1234 · 1.234,500"_s);
    EXPECT_EQ(detalhesDaPrevisao(d.previsoes[0]), u"Pedido 1234 · item 1 · previsão 1\n"
                                                  u"Cliente: 7 - TINTAS DO VALE LTDA\n"
                                                  u"Produto: ESMALTE SINTETICO AZUL\n"
                                                  u"Início: 04/06/2024 07:00\n"
                                                  u"Fim: 04/06/2024 16:30\n"
                                                  u"Quantidade: 1.234,500\n"
                                                  u"Saldo: 234,500\n"
                                                  u"Produzido: 81,0%"_s);
    EXPECT_EQ(detalhesDaPrevisao(d.previsoes[1]), u"Pedido 88 · item 1 · previsão 1\n"
                                                  u"Cliente: 8\n"
                                                  u"Início: 05/06/2024 07:00\n"
                                                  u"Fim: não calculado\n"
                                                  u"Quantidade: 500,000\n"
                                                  u"Saldo: 500,000\n"
                                                  u"Produzido: 0,0%"_s);
}

// The default period runs from the Monday of today's week to the Sunday of the following week, 14
// days in all. Wednesday 1 January 2025 gives Monday 30 December 2024 to 12 January 2025.
TEST(LinhaTempoPeriodo, TheDefaultIsThisWeekAndTheNextFromMonday)
{
    struct Caso {
        QDate hoje, desde, ate;
    };
    const Caso casos[] = {
        {QDate(2024, 6, 5), QDate(2024, 6, 3), QDate(2024, 6, 16)},    // a Wednesday
        {QDate(2024, 6, 3), QDate(2024, 6, 3), QDate(2024, 6, 16)},    // a Monday
        {QDate(2024, 6, 9), QDate(2024, 6, 3), QDate(2024, 6, 16)},    // a Sunday
        {QDate(2025, 1, 1), QDate(2024, 12, 30), QDate(2025, 1, 12)},  // across the year
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.hoje.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(periodoPadrao(c.hoje), std::make_pair(c.desde, c.ate));
    }
}

// An empty string means the period is accepted. The checks are, in order: missing start, missing
// end, end before start, and length. The length counts both ends, so the whole of leap year 2024
// (366 days) passes, while 1 January 2024 to 1 January 2025 (367 days) is refused.
TEST(LinhaTempoPeriodo, ABadPeriodIsRefusedWithItsReason)
{
    using D = std::optional<QDate>;
    struct Caso {
        D desde, ate;
        QString problema;
    };
    const Caso casos[] = {
        {QDate(2024, 6, 3), QDate(2024, 6, 9), u""_s},
        {QDate(2024, 6, 3), QDate(2024, 6, 3), u""_s},
        {std::nullopt, QDate(2024, 6, 9), u"Informe a data inicial do período."_s},
        {QDate(2024, 6, 3), std::nullopt, u"Informe a data final do período."_s},
        {QDate(2024, 6, 9), QDate(2024, 6, 3), u"A data final do período é anterior à inicial."_s},
        {QDate(2024, 1, 1), QDate(2024, 12, 31), u""_s},  // 366 days
        {QDate(2024, 1, 1), QDate(2025, 1, 1), u"O período pode ter no máximo 366 dias."_s},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(problemaDoPeriodo(c.desde, c.ate), c.problema);
}

// The label is the lowercase three-letter Portuguese weekday followed by dd/MM.
TEST(LinhaTempoDia, TheAxisNamesTheWeekdayAndTheDate)
{
    EXPECT_EQ(rotuloDoDia(QDate(2024, 6, 3)), u"seg 03/06"_s);
    EXPECT_EQ(rotuloDoDia(QDate(2024, 6, 8)), u"sáb 08/06"_s);
    EXPECT_EQ(rotuloDoDia(QDate(2024, 6, 9)), u"dom 09/06"_s);
}

}  // namespace
}  // namespace pcp::test

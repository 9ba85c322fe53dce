// "Linha do Tempo dos Trilhos": the period and the rail chosen on the screen
// reach the board; a bad period is refused and leaves the board as it was.
#include "LinhaTempoFixture.h"
#include "Formats.h"
#include "LinhaTempoTrilhos.h"
#include "TfoLinhaTempoTrilhos.h"

#include "QuadroLinhaTempo.h"

#include <QLabel>
#include <QScrollBar>

namespace pcp::test {
namespace {

using namespace Qt::Literals::StringLiterals;

class LinhaTempoTela : public LinhaTempoFixture {
protected:
    void SetUp() override
    {
        LinhaTempoFixture::SetUp();
        trilho(1, u"MISTURADOR 1"_s);
        trilho(2, u"MOINHO DE ESFERAS"_s);
        cliente(7, u"TINTAS DO VALE LTDA"_s);
        previsao({501, 1, u"2024-06-04 07:00:00"_s, u"2024-06-04 11:00:00"_s, 480, 0});
        previsao({502, 1, u"2024-06-04 13:00:00"_s, u"2024-06-04 15:40:00"_s, 320, 320});
        previsao({503, 2, u"2024-06-05 07:00:00"_s, u"2024-06-05 12:00:00"_s, 400, 150});
        previsao({504, 2, u"2024-06-20 07:00:00"_s, u"2024-06-20 12:00:00"_s, 400, 400});
        turno(u"2024-06-04"_s, u"07:00-12:00"_s);
        turno(u"2024-06-04"_s, u"13:00-17:00"_s);
    }
    // Finds the open screen by its name; qobject_cast yields null if nothing of that type is
    // found, which the test asserts against before use.
    TfoLinhaTempoTrilhos* tela() { return qobject_cast<TfoLinhaTempoTrilhos*>(screens.find(u"TfoLinhaTempoTrilhos"_s)); }
};

// The expected dates in edDe and edAte come from periodoPadrao on today's date, so the check holds
// on any day the test runs.
TEST_F(LinhaTempoTela, OpensOnThisWeekAndTheNextAndShowsThePeriodAsked)
{
    const auto [segunda, domingo] = periodoPadrao(QDate::currentDate());
    run(uR"S(
        abre TfoLinhaTempoTrilhos
        confere-titulo "Linha do Tempo dos Trilhos"
        confere edDe "%1"
        confere edAte "%2"
        confere cbTrilho "Todos"
        preenche "De" "01/06/2024"
        preenche "Até" "16/06/2024"
        clica Atualizar
        confere lbResumo "2 trilhos, 3 previsões no período"
    )S"_s.arg(formatDate(segunda), formatDate(domingo)));
    ASSERT_NE(tela(), nullptr);
    const LinhaTempoTrilhos* board = tela()->linhaTempo;
    EXPECT_EQ(board->objectName(), u"LinhaTempoTrilhos"_s);
    EXPECT_EQ(board->quantidadeTrilhos(), 2);
    EXPECT_EQ(board->quantidadeBarras(), 3);
    EXPECT_EQ(board->dados().turnos.size(), 2);
    // the period does not hold today: it opens at the day of its first line,
    // a week in the window
    const QuadroLinhaTempo* quadro = board->quadro();
    // The scroll bar value is an int, so the geometry's x of midnight on the 4th is truncated
    // before it is compared.
    EXPECT_EQ(quadro->horizontalScrollBar()->value(),
              int(quadro->geometria().x(dataHora(QDate(2024, 6, 4), QTime(0, 0)))));
    // The day width is measured at the "1 semana" scale. Showing 3 days instead should widen each
    // day by 7/3, within 3 pixels of rounding.
    const double semana = quadro->larguraDia();
    run(u"confere cbEscala \"1 semana\"\npreenche cbEscala \"3 dias\"\n"_s);
    EXPECT_EQ(quadro->diasVisiveis(), 3);
    EXPECT_NEAR(quadro->larguraDia(), semana * 7 / 3, 3);

    // one rail; then a line saved meanwhile shows after "Atualizar"
    run(uR"S(
        preenche cbTrilho "MOINHO DE ESFERAS"
        clica Atualizar
        confere lbResumo "1 trilho, 1 previsão no período"
    )S"_s);
    EXPECT_EQ(board->quantidadeTrilhos(), 1);
    // This line is saved after the board has read, so it appears only once atualiza reads again,
    // which brings the bar count to two.
    previsao({505, 2, u"2024-06-07 07:00:00"_s, u"2024-06-07 09:00:00"_s});
    tela()->linhaTempo->atualiza();
    EXPECT_EQ(board->quantidadeBarras(), 2);
    run(u"confere lbResumo \"1 trilho, 2 previsões no período\"\n"_s);

    // a rail registered meanwhile is offered after "Atualizar", the chosen one kept
    trilho(3, u"ENVASE"_s);
    // The rail registered meanwhile joins the combo on "Atualizar" without changing the chosen
    // rail. ENVASE has no lines, yet it still counts as one rail.
    run(uR"S(
        clica Atualizar
        confere cbTrilho "MOINHO DE ESFERAS"
        confere lbResumo "1 trilho, 2 previsões no período"
        preenche cbTrilho "ENVASE"
        clica Atualizar
        confere lbResumo "1 trilho, nenhuma previsão no período"
    )S"_s);
}

// Each refused period must leave the summary at the counts of the first valid reading. When a
// field name is given, that field must also have focus. The impossible date has no focus check.
TEST_F(LinhaTempoTela, ABadPeriodIsRefusedAndTheBoardStaysAsItWas)
{
    struct Caso {
        const char* nome;
        QString de, ate, mensagem, focado;
    };
    const Caso casos[] = {
        {"end before start", u"09/06/2024"_s, u"03/06/2024"_s, u"A data final do período é anterior à inicial."_s,
         u"edAte"_s},
        {"no start", u""_s, u"09/06/2024"_s, u"Informe a data inicial do período."_s, u"edDe"_s},
        {"impossible date", u"31/02/2024"_s, u"09/06/2024"_s,
         u"'31/02/2024' não é uma data válida (campo De)"_s, u""_s},
    };
    run(uR"S(
        abre TfoLinhaTempoTrilhos
        preenche "De" "03/06/2024"
        preenche "Até" "09/06/2024"
        clica Atualizar
    )S"_s);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        run(uR"S(
            preenche "De" "%1"
            preenche "Até" "%2"
            mensagem "%3" icone erro
            clica Atualizar
            confere lbResumo "2 trilhos, 3 previsões no período"
        )S"_s.arg(c.de, c.ate, c.mensagem) +
            (c.focado.isEmpty() ? QString() : u"confere-estado %1 focado\n"_s.arg(c.focado)));
    }
}

}  // namespace
}  // namespace pcp::test

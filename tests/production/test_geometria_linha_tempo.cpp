// Where the rails' timeline puts its bars: time to x within the period,
// a bar from its line's start to its end clipped to the period, the row of
// each rail and the lanes of a rail whose lines overlap.
#include "GeometriaLinhaTempo.h"

#include <gtest/gtest.h>

namespace pcp {
namespace {

using namespace Qt::Literals::StringLiterals;

// The text is parsed and then rebuilt through dataHora from its date and time, so expected moments
// are formed the same way as the ones the geometry returns.
QDateTime em(const char* texto)
{
    const QDateTime t = QDateTime::fromString(QString::fromLatin1(texto), u"yyyy-MM-dd HH:mm"_s);
    return dataHora(t.date(), t.time());
}

// A null fim gives an invalid QDateTime, which is how a line without an end is modelled.
PrevisaoLinhaTempo linha(qint64 pedido, qint64 trilho, const char* inicio, const char* fim)
{
    PrevisaoLinhaTempo p;
    p.numPdcp = pedido;
    p.codTrilho = trilho;
    p.inicio = em(inicio);
    p.fim = fim ? em(fim) : QDateTime();
    return p;
}

// Monday 3 to Sunday 9 June 2024, 240 pixels a day (10 an hour), lanes of
// 30 pixels with 7 around them: a rail of one lane is 44 pixels high.
class Geometria : public ::testing::Test {
protected:
    // Seven days at 240 pixels give a width of 1680. One lane of 30 with a margin of 7 above and
    // below gives 44 per rail.
    Geometria()
    {
        dados.desde = QDate(2024, 6, 3);
        dados.ate = QDate(2024, 6, 9);
        dados.trilhos = {{1, u"MISTURADOR"_s, true}, {2, u"MOINHO"_s, true}, {3, u"ENVASE"_s, true}};
        medidas.larguraDia = 240;
        medidas.alturaFaixa = 30;
        medidas.margem = 7;
    }
    GeometriaLinhaTempo geometria() const { return GeometriaLinhaTempo(dados, medidas); }
    // The bar of the line of order `pedido`.
    static const GeometriaLinhaTempo::Barra* barra(const GeometriaLinhaTempo& g, const DadosLinhaTempo& d,
                                                   qint64 pedido)
    {
        // Returns the first bar whose line has this order number. It gives nullptr when the line
        // produced no bar, for example when it lies wholly outside the period.
        for (const GeometriaLinhaTempo::Barra& b : g.barras())
            if (d.previsoes[b.previsao].numPdcp == pedido)
                return &b;
        return nullptr;
    }

    DadosLinhaTempo dados;
    MedidasLinhaTempo medidas;
};

TEST_F(Geometria, TimeRunsToTheRightFromThePeriodsFirstMidnight)
{
    const GeometriaLinhaTempo g = geometria();
    struct Caso {
        const char* momento;
        double x;
    };
    // 07:00 is 7 h × 10 = 70. 4 June 12:30 is 240 + 125 = 365. 10 June 00:00 is 7 × 240 = 1680,
    // the right edge. 2 June 22:00 is -2 h × 10 = -20, before the period. momento must invert x at
    // each point.
    const Caso casos[] = {
        {"2024-06-03 00:00", 0},      {"2024-06-03 07:00", 70},     {"2024-06-04 12:30", 365},
        {"2024-06-10 00:00", 1680},   {"2024-06-02 22:00", -20},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.momento);
        EXPECT_DOUBLE_EQ(g.x(em(c.momento)), c.x);
        EXPECT_EQ(g.momento(c.x), em(c.momento));
    }
    EXPECT_DOUBLE_EQ(g.largura(), 1680);
}

TEST_F(Geometria, ABarRunsFromTheLinesStartToItsEndOnItsRailsRow)
{
    dados.previsoes = {linha(10, 2, "2024-06-04 07:00", "2024-06-04 11:00"),
                       linha(11, 3, "2024-06-05 13:00", "2024-06-06 09:30")};
    const GeometriaLinhaTempo g = geometria();
    ASSERT_EQ(g.barras().size(), 2);
    // A rail's row follows its position in dados.trilhos, and an unknown code gives -1.
    EXPECT_EQ(g.linhaDoTrilho(1), 0);
    EXPECT_EQ(g.linhaDoTrilho(3), 2);
    EXPECT_EQ(g.linhaDoTrilho(99), -1);
    EXPECT_EQ(g.faixaDaLinha(1), QRectF(0, 44, 1680, 44));
    // Order 10 starts on 4 June at 07:00, which is 240 + 70 = 310, and lasts 4 h = 40 pixels. Its
    // top is rail 2's row at 44 plus the margin of 7.
    EXPECT_EQ(barra(g, dados, 10)->retangulo, QRectF(310, 44 + 7, 40, 30));
    // 5 June 13:00 is 480 + 130 = 610, and 6 June 09:30 is 720 + 95 = 815, so the width is 205.
    // Rail 3's row starts at 88.
    EXPECT_EQ(barra(g, dados, 11)->retangulo, QRectF(610, 88 + 7, 205, 30));
    EXPECT_FALSE(barra(g, dados, 10)->cortadaAntes);
    EXPECT_FALSE(barra(g, dados, 10)->cortadaDepois);
    EXPECT_DOUBLE_EQ(g.altura(), 3 * 44);
}

TEST_F(Geometria, ALineCrossingThePeriodsEdgeIsClippedThere)
{
    dados.previsoes = {linha(20, 1, "2024-06-09 20:00", "2024-06-10 10:00"),
                       linha(21, 1, "2024-06-02 20:00", "2024-06-03 02:00"),
                       linha(22, 2, "2024-05-20 07:00", "2024-07-01 17:00"),
                       linha(23, 3, "2024-06-05 08:00", nullptr),
                       linha(24, 3, "2024-06-10 00:00", "2024-06-10 05:00"),
                       linha(25, 3, "2024-06-01 08:00", "2024-06-03 00:00")};
    const GeometriaLinhaTempo g = geometria();
    const auto* fimCortado = barra(g, dados, 20);
    ASSERT_NE(fimCortado, nullptr);
    // 9 June 20:00 is 1440 + 200 = 1640. The end on the 10th is clipped at 1680, leaving a width
    // of 40.
    EXPECT_DOUBLE_EQ(fimCortado->retangulo.left(), 1640);
    EXPECT_DOUBLE_EQ(fimCortado->retangulo.width(), 40);
    EXPECT_FALSE(fimCortado->cortadaAntes);
    EXPECT_TRUE(fimCortado->cortadaDepois);

    const auto* inicioCortado = barra(g, dados, 21);
    ASSERT_NE(inicioCortado, nullptr);
    EXPECT_DOUBLE_EQ(inicioCortado->retangulo.left(), 0);
    // The start on 2 June is clipped to 0. The end, 3 June 02:00, is at 20.
    EXPECT_DOUBLE_EQ(inicioCortado->retangulo.width(), 20);
    EXPECT_TRUE(inicioCortado->cortadaAntes);
    EXPECT_FALSE(inicioCortado->cortadaDepois);

    const auto* inteiro = barra(g, dados, 22);
    ASSERT_NE(inteiro, nullptr);
    EXPECT_EQ(inteiro->retangulo, QRectF(0, 44 + 7, 1680, 30));
    EXPECT_TRUE(inteiro->cortadaAntes && inteiro->cortadaDepois);

    // a line without end is a sliver at its start
    const auto* semFim = barra(g, dados, 23);
    ASSERT_NE(semFim, nullptr);
    // 5 June 08:00 is 480 + 80 = 560.
    EXPECT_DOUBLE_EQ(semFim->retangulo.left(), 560);
    EXPECT_DOUBLE_EQ(semFim->retangulo.width(), 2);

    // nothing of these falls in the period
    EXPECT_EQ(barra(g, dados, 24), nullptr);
    EXPECT_EQ(barra(g, dados, 25), nullptr);
}

TEST_F(Geometria, OverlappingLinesOfARailTakeLanesAndPushTheNextRailDown)
{
    dados.previsoes = {linha(30, 1, "2024-06-04 07:00", "2024-06-04 12:00"),
                       linha(31, 1, "2024-06-04 10:00", "2024-06-04 15:00"),  // over 30
                       linha(32, 1, "2024-06-04 12:00", "2024-06-04 14:00"),  // 30 has ended: its lane
                       linha(33, 2, "2024-06-04 07:00", "2024-06-04 09:00")};
    const GeometriaLinhaTempo g = geometria();
    // Order 31 overlaps 30, so it takes a second lane. Order 32 starts at 12:00, exactly when 30
    // ends, so it reuses lane one. Rail 0 is then 2 × 30 + 3 × 7 = 81 high, so rail 1 starts at
    // 81.
    EXPECT_EQ(g.faixas(0), 2);
    EXPECT_EQ(g.faixas(1), 1);
    EXPECT_EQ(g.faixaDaLinha(0), QRectF(0, 0, 1680, 2 * 30 + 3 * 7));
    EXPECT_DOUBLE_EQ(barra(g, dados, 30)->retangulo.top(), 7);
    EXPECT_DOUBLE_EQ(barra(g, dados, 31)->retangulo.top(), 7 + 30 + 7);
    EXPECT_DOUBLE_EQ(barra(g, dados, 32)->retangulo.top(), 7);
    EXPECT_DOUBLE_EQ(barra(g, dados, 33)->retangulo.top(), 81 + 7);

    // the bar under a point, for the tooltip
    const auto indice = [&](qint64 pedido) {
        for (int i = 0; i < g.barras().size(); ++i)
            if (dados.previsoes[g.barras()[i].previsao].numPdcp == pedido)
                return i;
        return -1;
    };
    // x = 345 is 4 June 10:30. y = 50 lies in lane two (44 to 74), which belongs to 31, and y = 20
    // lies in lane one (7 to 37), which belongs to 30. y = 86 falls in rail 1's margin, above 33's
    // top at 88. (320, 100) is 08:00 inside 33's 07:00-09:00 bar.
    EXPECT_EQ(g.barraEm(QPointF(345, 50)), indice(31));
    EXPECT_EQ(g.barraEm(QPointF(345, 20)), indice(30));
    EXPECT_EQ(g.barraEm(QPointF(345, 86)), -1);  // between the rails
    EXPECT_EQ(g.barraEm(QPointF(320, 100)), indice(33));
}

}  // namespace
}  // namespace pcp

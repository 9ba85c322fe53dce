#pragma once
// Where things go on the rails' timeline, without painting: time runs to the
// right from the period's first midnight (x = 0), rails are rows from the top
// (y = 0). A rail whose lines overlap in time (lines saved by hand, an old
// chain) gets one lane per line that would cover another, so no bar hides
// another one.
#include "LinhaTempo.h"

#include <QRectF>

namespace pcp {

struct MedidasLinhaTempo {
    double larguraDia = 168;  // pixels per day
    double alturaFaixa = 30;  // one lane's bar
    double margem = 7;        // above and below a rail's lanes, and between two lanes
};

class GeometriaLinhaTempo {
public:
    struct Barra {
        int previsao = -1;  // index into the data's lines
        QRectF retangulo;
        bool cortadaAntes = false;   // the line began before the period
        bool cortadaDepois = false;  // it ends after the period
    };

    GeometriaLinhaTempo() = default;
    GeometriaLinhaTempo(const DadosLinhaTempo& dados, const MedidasLinhaTempo& medidas);

    const MedidasLinhaTempo& medidas() const { return medidas_; }
    // The x of an instant (not clipped: before the period it is negative).
    double x(const QDateTime& momento) const;
    // The instant at x (the inverse of x()).
    QDateTime momento(double x) const;
    double largura() const;
    double altura() const;

    // The row of a rail (its index in the data), -1 when it has none.
    int linhaDoTrilho(qint64 codTrilho) const;
    // The band of a row across the whole period.
    QRectF faixaDaLinha(int linha) const;
    int faixas(int linha) const { return linhas_.value(linha).faixas; }

    // [inicio, fim] clipped to the period, in lane `faixa` of row `linha`;
    // empty when nothing of it falls in the period.
    QRectF trecho(const QDateTime& inicio, const QDateTime& fim, int linha, int faixa = 0) const;

    // One bar per line of the data that falls in the period, in its order.
    const QList<Barra>& barras() const { return barras_; }
    // The bar under a point (the last one painted wins), -1 when none.
    int barraEm(const QPointF& ponto) const;

private:
    struct Linha {
        double topo = 0;
        int faixas = 1;
    };
    double altura(int faixas) const;

    MedidasLinhaTempo medidas_;
    QDateTime inicio_, fim_;
    QList<qint64> codigos_;  // the rail of each row
    QList<Linha> linhas_;
    QList<Barra> barras_;
};

}  // namespace pcp

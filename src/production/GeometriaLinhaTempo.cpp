/*
 * Lays out the timeline: one row per rail in the order of dados.trilhos, each row split into as
 * many lanes as its overlapping forecast lines need, and one rectangle per line, clipped to the
 * shown span. Time maps to x linearly at larguraDia per day from the span's start, and momento
 * inverts that mapping. The constructor computes rows and bars once; the other methods only read
 * them.
 */
#include "GeometriaLinhaTempo.h"

#include <algorithm>
#include <cmath>

namespace pcp {

namespace {
constexpr double kSegundosDia = 86400;
}  // namespace

GeometriaLinhaTempo::GeometriaLinhaTempo(const DadosLinhaTempo& dados, const MedidasLinhaTempo& medidas)
    : medidas_(medidas), inicio_(dados.inicio()), fim_(dados.fim())
{
    for (const TrilhoLinhaTempo& t : dados.trilhos)
        codigos_ << t.codigo;

    // Lanes: each line goes to the first lane of its rail free at its start.
    QList<QList<QDateTime>> livreEm(codigos_.size());  // per row, the end of each lane
    // -1 marks lines whose rail is not listed; they get no lane and no bar.
    QList<int> faixaDe(dados.previsoes.size(), -1);
    QList<int> ordem(dados.previsoes.size());
    for (int i = 0; i < ordem.size(); ++i)
        ordem[i] = i;
    // The stable sort keeps the input order among lines with the same start, so lanes come out the
    // same each time.
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        return dados.previsoes[a].inicio < dados.previsoes[b].inicio;
    });
    for (int i : ordem) {
        const PrevisaoLinhaTempo& p = dados.previsoes[i];
        const int linha = linhaDoTrilho(p.codTrilho);
        if (linha < 0)
            continue;
        QList<QDateTime>& faixas = livreEm[linha];
        int f = 0;
        // First fit: a lane is free when its last end is at or before the start. With lane ends
        // 10:00 and 14:00, a line starting at 12:00 takes lane 0, whose end becomes this line's
        // end.
        while (f < faixas.size() && faixas[f] > p.inicio)
            ++f;
        if (f == faixas.size())
            faixas.push_back(p.termino());
        else
            faixas[f] = p.termino();
        faixaDe[i] = f;
    }

    double topo = 0;
    for (int l = 0; l < codigos_.size(); ++l) {
        // A rail with no lines still gets the height of one lane.
        const int n = std::max<int>(1, int(livreEm[l].size()));
        linhas_.push_back({topo, n});
        topo += altura(n);
    }

    for (int i = 0; i < dados.previsoes.size(); ++i) {
        const PrevisaoLinhaTempo& p = dados.previsoes[i];
        const int linha = linhaDoTrilho(p.codTrilho);
        if (linha < 0)
            continue;
        const QRectF r = trecho(p.inicio, p.termino(), linha, faixaDe[i]);
        if (r.isNull())
            continue;
        // Keeps the index into dados.previsoes and whether the line starts before or ends after
        // the span, that is, whether it was clipped.
        barras_.push_back({i, r, p.inicio < inicio_, p.termino() > fim_});
    }
}

double GeometriaLinhaTempo::altura(int faixas) const
{
    // Example: 2 lanes of height 20 with margin 4 give 2*20 + 3*4 = 52.
    return faixas * medidas_.alturaFaixa + (faixas + 1) * medidas_.margem;
}

double GeometriaLinhaTempo::x(const QDateTime& momento) const
{
    // Example: 36 hours after the start with larguraDia 100 gives x = 150.
    return double(inicio_.secsTo(momento)) / kSegundosDia * medidas_.larguraDia;
}

QDateTime GeometriaLinhaTempo::momento(double x) const
{
    // The result is rounded to the whole second.
    return inicio_.addSecs(qint64(std::llround(x / medidas_.larguraDia * kSegundosDia)));
}

double GeometriaLinhaTempo::largura() const { return x(fim_); }

double GeometriaLinhaTempo::altura() const
{
    return linhas_.isEmpty() ? 0 : linhas_.last().topo + altura(linhas_.last().faixas);
}

int GeometriaLinhaTempo::linhaDoTrilho(qint64 codTrilho) const { return int(codigos_.indexOf(codTrilho)); }

QRectF GeometriaLinhaTempo::faixaDaLinha(int linha) const
{
    if (linha < 0 || linha >= linhas_.size())
        return {};
    return QRectF(0, linhas_[linha].topo, largura(), altura(linhas_[linha].faixas));
}

QRectF GeometriaLinhaTempo::trecho(const QDateTime& inicio, const QDateTime& fim, int linha, int faixa) const
{
    if (linha < 0 || linha >= linhas_.size() || !inicio.isValid() || !fim.isValid())
        return {};
    const QDateTime a = std::max(inicio, inicio_);
    // An end before the start is taken as the start, giving a zero-length line, and both ends are
    // clipped to the span.
    const QDateTime b = std::min(std::max(fim, inicio), fim_);
    // A line starting at or after the span's end, or one that starts before the span and ends at
    // or before its start, gives a null rectangle and so no bar.
    if (a > b || a >= fim_ || (b <= inicio_ && inicio < inicio_))
        return {};
    const double topo = linhas_[linha].topo + medidas_.margem + faixa * (medidas_.alturaFaixa + medidas_.margem);
    // a line of no length still shows as a sliver
    return QRectF(x(a), topo, std::max(x(b) - x(a), 2.0), medidas_.alturaFaixa);
}

int GeometriaLinhaTempo::barraEm(const QPointF& ponto) const
{
    // The search runs from the last bar, so where bars overlap, the one later in the list wins.
    for (int i = int(barras_.size()) - 1; i >= 0; --i)
        if (barras_[i].retangulo.contains(ponto))
            return i;
    return -1;
}

}  // namespace pcp

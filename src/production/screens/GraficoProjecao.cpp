/*
 * Paints a step chart of a material's projected stock in a plain widget. mostra stores the title,
 * today's stock, the per-day end balances and the optional minimum, then asks for a repaint. limpa
 * clears them to nothing. paintEvent computes a vertical scale covering every value plus zero and
 * the minimum. It then draws, in order: shaded bands for the runs of days below the limit, the
 * frame, the zero line and labels, the dashed minimum, the blue step line, and the first and last
 * dates.
 */
#include "GraficoProjecao.h"

#include "Formats.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

// Autofill with a white Window colour gives a white background behind the painting.
GraficoProjecao::GraficoProjecao(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"grafico"_s);
    setMinimumSize(320, 180);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void GraficoProjecao::mostra(const QString& titulo, QDate hoje, double estoqueHoje, const std::vector<double>& saldos,
                             std::optional<double> minimo)
{
    titulo_ = titulo;
    hoje_ = hoje;
    estoqueHoje_ = estoqueHoje;
    saldos_ = saldos;
    minimo_ = minimo;
    // Only schedules a repaint; the drawing happens in paintEvent.
    update();
}

// With no balances, paintEvent stops after the (empty) title.
void GraficoProjecao::limpa() { mostra({}, {}, 0, {}, std::nullopt); }

void GraficoProjecao::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    // The title is drawn even when there is nothing else to paint.
    p.drawText(QRect(0, 2, width(), fm.height()), Qt::AlignHCenter, titulo_);
    if (saldos_.empty())
        return;

    // the scale holds the stock, the lowest projection, zero and the minimum
    double alto = std::max({estoqueHoje_, 0.0, minimo_.value_or(0)});
    double baixo = std::min({estoqueHoje_, 0.0, minimo_.value_or(0)});
    for (double s : saldos_) {
        alto = std::max(alto, s);
        baixo = std::min(baixo, s);
    }
    // A flat range would divide by zero in `y`, so it is widened to one unit. All zeros, for
    // example, give a scale of 0 to 1.
    if (alto - baixo < 1e-9)
        alto = baixo + 1;
    // The left margin fits the widest expected axis label plus a small gap.
    const int margemEsq = fm.horizontalAdvance(u"-000.000.000"_s) + 6;
    // The area leaves room above for the title and below for the date footer.
    const QRectF area(margemEsq, fm.height() + 8, width() - margemEsq - 10, height() - 2 * fm.height() - 16);
    const double dias = double(saldos_.size());
    // Day d spans [d, d+1) of the width, so d + 0.5 is its middle. For example, 10 days over 500
    // px puts day 3's middle at left + 175.
    auto x = [&](double dia) { return area.left() + area.width() * dia / dias; };
    auto y = [&](double v) { return area.bottom() - area.height() * (v - baixo) / (alto - baixo); };
    // With no minimum, the limit is zero and only negative days are shaded.
    const double limite = minimo_.value_or(0);

    // the days ending below the limit, from the middle of the day the stock
    // falls (where the step is drawn), one band for each run of days
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 210, 210));
    // Each run of days below the limit becomes one band, from the middle of its first day to the
    // middle of the day after the run. For balances [5, −1, −2, 3] with limit 0, the band runs
    // from x(1.5) to x(3.5). A run reaching the last day is clipped to the right edge.
    for (size_t d = 0; d < saldos_.size();) {
        if (saldos_[d] >= limite) {
            ++d;
            continue;
        }
        const size_t inicio = d;
        while (d < saldos_.size() && saldos_[d] < limite)
            ++d;
        const double esquerda = x(double(inicio) + 0.5), direita = std::min(x(double(d) + 0.5), area.right());
        p.drawRect(QRectF(esquerda, area.top(), direita - esquerda, area.height()));
    }

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::gray));
    p.drawRect(area);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(area.left(), y(0)), QPointF(area.right(), y(0)));
    // The axis is labelled at the top, at zero and at the bottom of the scale.
    for (double v : {alto, 0.0, baixo})
        p.drawText(QRectF(0, y(v) - fm.height() / 2.0, margemEsq - 4, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   formatMask(u"#,###,##0"_s, v));
    if (minimo_) {
        p.setPen(QPen(QColor(230, 120, 0), 1.5, Qt::DashLine));
        p.drawLine(QPointF(area.left(), y(*minimo_)), QPointF(area.right(), y(*minimo_)));
        p.drawText(QPointF(area.left() + 4, y(*minimo_) - 3), u"mínimo"_s);
    }

    // the stock in steps: today's until the end of day 0, then each day's end
    QPainterPath linha(QPointF(x(0), y(estoqueHoje_)));
    double anterior = estoqueHoje_;
    for (size_t d = 0; d < saldos_.size(); ++d) {
        // A vertical step is drawn only where the balance changes, at the middle of that day.
        // Unchanged days extend the horizontal run.
        if (saldos_[d] != anterior) {
            linha.lineTo(x(double(d) + 0.5), y(anterior));
            linha.lineTo(x(double(d) + 0.5), y(saldos_[d]));
        }
        anterior = saldos_[d];
    }
    // The last balance is carried to the right edge of the area.
    linha.lineTo(x(dias), y(anterior));
    p.setPen(QPen(QColor(30, 90, 200), 2));
    p.drawPath(linha);

    p.setPen(Qt::black);
    const QRectF rodape(area.left(), area.bottom() + 4, area.width(), fm.height());
    p.drawText(rodape, Qt::AlignLeft, hoje_.toString(u"dd/MM"_s));
    // Balance 0 is today's end, so the last date is today plus count − 1.
    p.drawText(rodape, Qt::AlignRight, hoje_.addDays(qint64(saldos_.size()) - 1).toString(u"dd/MM"_s));
}

}  // namespace pcp

/*
 * A scrollable board that draws the rails' timeline from DadosLinhaTempo through a
 * GeometriaLinhaTempo. setDados, setDiasVisiveis, setLarguraDia and resizes all funnel into
 * recalcula, which clamps the day width, rebuilds the geometry and resets the scrollbar ranges.
 * The geometry works in board coordinates; paraTela and doQuadro shift these by the label column,
 * the header and the scroll offsets. Painting goes background and bars clipped to the time area,
 * then the header and the rail column on top. `zoomDoUsuario_` records whether the day width came
 * from Ctrl + wheel, in which case resizes keep it.
 */
#include "QuadroLinhaTempo.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

constexpr int kAlturaDias = 24;
constexpr int kAlturaHoras = 20;
// Every board y is offset by this header height in paraTela and doQuadro.
constexpr int kCabecalho = kAlturaDias + kAlturaHoras;
constexpr double kMenorDia = 48;   // about two pixels an hour
constexpr double kMaiorDia = 2400; // 100 pixels an hour

// Colours of the board.
const QColor kForaDoTurno(0xf4, 0xf4, 0xf4);
const QColor kTurno(0xe1, 0xef, 0xdc);
const QColor kGradeHora(0xd9, 0xd9, 0xd9);
const QColor kMeiaNoite(0x9a, 0xa3, 0xad);
const QColor kSeparaLinha(0xc4, 0xcb, 0xd3);
const QColor kCabecalhoFundo(0xe8, 0xec, 0xf1);
const QColor kFimDeSemana(0xdd, 0xe2, 0xe8);
const QColor kHojeFundo(0xff, 0xf1, 0xbf);
const QColor kAgora(0xd9, 0x30, 0x25);
const QColor kTexto(0x1f, 0x29, 0x33);
const QColor kTextoFraco(0x6b, 0x75, 0x80);

// One colour set per bar state: the body, the produced share and the outline.
struct CoresBarra {
    QColor fundo, produzido, borda;
};
// Blue while something is left to produce, green once all of it is; the
// produced part dark enough to tell apart, light enough for the label.
const CoresBarra kAberta{QColor(0xcd, 0xe0, 0xf7), QColor(0x86, 0xb0, 0xe3), QColor(0x2f, 0x62, 0xa3)};
const CoresBarra kProduzida{QColor(0xc8, 0xe8, 0xc3), QColor(0x80, 0xc6, 0x7a), QColor(0x2e, 0x74, 0x2c)};

// Every `passo` hours gets a label: the smallest step whose labels do not touch.
int passoDasHoras(double pixelsHora, int larguraRotulo)
{
    // Returns 0 when even a 12-hour step is too tight. For example, at 48 px per day (2 px an
    // hour) with a 14-px label, 12 hours is the first step reaching 20 px. At 2400 px per day
    // every hour fits.
    for (int passo : {1, 2, 3, 4, 6, 12})
        if (passo * pixelsHora >= larguraRotulo + 6)
            return passo;
    return 0;
}

// The longest form of a bar's label that fits it: "Ped 1234 · 500,000" on
// one line, then order and quantity on two, then the order alone; nothing
// (the tooltip tells) on a bar narrower than that.
QString rotuloQueCabe(const PrevisaoLinhaTempo& prev, const QFontMetrics& fm, const QRectF& area)
{
    const QString inteiro = rotuloDaPrevisao(prev);
    if (fm.horizontalAdvance(inteiro) <= area.width())
        return inteiro;
    // The two-line form is tried only when the full label splits into exactly two parts and the
    // area is two text lines tall.
    const QStringList partes = inteiro.split(u" · "_s);
    if (area.height() >= 2 * fm.height() && partes.size() == 2 &&
        std::max(fm.horizontalAdvance(partes[0]), fm.horizontalAdvance(partes[1])) <= area.width())
        return partes.join(u'\n');
    const QString numero = QString::number(prev.numPdcp);
    return fm.horizontalAdvance(numero) <= area.width() ? numero : QString();
}

}  // namespace

QuadroLinhaTempo::QuadroLinhaTempo(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(u"quadroLinhaTempo"_s);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    // The initial geometry is built from empty data and the default days visible.
    recalcula(larguraQueCabe());
}

void QuadroLinhaTempo::setDados(DadosLinhaTempo dados, bool manterPosicao)
{
    // The scroll positions are captured before recalcula changes the ranges.
    const int h = horizontalScrollBar()->value(), v = verticalScrollBar()->value();
    dados_ = std::move(dados);
    QFont negrito = font();  // the names are painted bold
    negrito.setBold(true);
    const QFontMetrics fm(negrito);
    int maior = fm.horizontalAdvance(u"Trilho"_s);
    for (const TrilhoLinhaTempo& t : std::as_const(dados_.trilhos))
        maior = std::max(maior, fm.horizontalAdvance(t.descricao));
    // The label column fits the widest bold rail name plus padding, kept within 120–260 px. Longer
    // names are elided when painted.
    larguraRotulos_ = std::clamp(maior + 24, 120, 260);
    if (!manterPosicao)
        zoomDoUsuario_ = false;
    recalcula(zoomDoUsuario_ ? larguraDia() : larguraQueCabe());
    // Without keeping the position, the view scrolls to midnight of the day diaInicial picks.
    horizontalScrollBar()->setValue(manterPosicao ? h : int(geometria_.x(dataHora(diaInicial(), QTime(0, 0)))));
    verticalScrollBar()->setValue(manterPosicao ? v : 0);
}

QDate QuadroLinhaTempo::diaInicial() const
{
    // today, when the period holds it; else the day of the first line
    const QDateTime agora = comoDataHora(QDateTime::currentDateTime());
    if (agora >= dados_.inicio() && agora < dados_.fim())
        return agora.date();
    QDateTime primeira;
    for (const GeometriaLinhaTempo::Barra& b : geometria_.barras()) {
        // A line starting before the period counts from the period's start.
        const QDateTime ini = std::max(dados_.previsoes[b.previsao].inicio, dados_.inicio());
        if (!primeira.isValid() || ini < primeira)
            primeira = ini;
    }
    return primeira.isValid() ? primeira.date() : dados_.desde;
}

void QuadroLinhaTempo::setDiasVisiveis(int dias)
{
    // The instant at the left edge is found before the width changes, then scrolled back to.
    const QDateTime aEsquerda = geometria_.momento(horizontalScrollBar()->value());
    diasVisiveis_ = std::max(1, dias);
    zoomDoUsuario_ = false;
    recalcula(larguraQueCabe());
    horizontalScrollBar()->setValue(int(geometria_.x(aEsquerda)));
}

void QuadroLinhaTempo::setLarguraDia(double pixels)
{
    // The flag makes later resizes keep this width instead of refitting.
    zoomDoUsuario_ = true;
    recalcula(pixels);
}

void QuadroLinhaTempo::recalcula(double larguraDia)
{
    MedidasLinhaTempo m;
    // Each row is tall enough for a two-line bar label.
    m.alturaFaixa = 2 * QFontMetrics(font()).height() + 6;  // room for a label of two lines
    m.margem = 6;
    m.larguraDia = std::clamp(larguraDia, kMenorDia, kMaiorDia);
    // The geometry is rebuilt from the current data each time, so it must follow any change to
    // `dados_`.
    geometria_ = GeometriaLinhaTempo(dados_, m);
    ajustaBarras();
    viewport()->update();
}

double QuadroLinhaTempo::larguraQueCabe() const
{
    // With no period, 7 days are assumed. For example, a 1000-px viewport with a 160-px label
    // column leaves 840, so 7 visible days over a 30-day period give 120 px per day. A 3-day
    // period gives 280 px instead.
    const qint64 dias = dados_.desde.isValid() ? std::max<qint64>(1, dados_.desde.daysTo(dados_.ate) + 1) : 7;
    const double util = viewport()->width() - larguraRotulos_;
    return std::max(kMenorDia, std::floor(util / double(std::min<qint64>(diasVisiveis_, dias))));
}

void QuadroLinhaTempo::ajustaBarras()
{
    const int largura = std::max(0, viewport()->width() - larguraRotulos_);
    const int altura = std::max(0, viewport()->height() - kCabecalho);
    QScrollBar* h = horizontalScrollBar();
    // The range is the content width minus the visible part. One single step scrolls one hour.
    h->setRange(0, std::max(0, int(std::ceil(geometria_.largura())) - largura));
    h->setPageStep(std::max(1, largura));
    h->setSingleStep(std::max(1, int(larguraDia() / 24)));
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(0, int(std::ceil(geometria_.altura())) - altura));
    v->setPageStep(std::max(1, altura));
    v->setSingleStep(20);
}

QPointF QuadroLinhaTempo::paraTela(const QPointF& p) const
{
    // Board coordinates to viewport pixels; doQuadro below is its exact inverse.
    return {p.x() + larguraRotulos_ - horizontalScrollBar()->value(), p.y() + kCabecalho - verticalScrollBar()->value()};
}

QPointF QuadroLinhaTempo::doQuadro(const QPointF& tela) const
{
    return {tela.x() - larguraRotulos_ + horizontalScrollBar()->value(),
            tela.y() - kCabecalho + verticalScrollBar()->value()};
}

QSize QuadroLinhaTempo::sizeHint() const
{
    const int altura = kCabecalho + int(geometria_.altura()) + horizontalScrollBar()->sizeHint().height();
    // Asks for room for a week at 150 px a day and every rail row.
    return {larguraRotulos_ + 7 * 150 + 2 * frameWidth(), std::max(220, altura + 2 * frameWidth())};
}

QSize QuadroLinhaTempo::minimumSizeHint() const { return {larguraRotulos_ + 200, kCabecalho + 120}; }

void QuadroLinhaTempo::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Under a user zoom the width stays, and only the scroll ranges follow the new size.
    if (zoomDoUsuario_) {
        ajustaBarras();
        return;
    }
    // the same instant stays at the left edge
    const QDateTime aEsquerda = geometria_.momento(horizontalScrollBar()->value());
    recalcula(larguraQueCabe());
    horizontalScrollBar()->setValue(int(geometria_.x(aEsquerda)));
}

void QuadroLinhaTempo::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const double xTela = event->position().x() - larguraRotulos_;
        // The instant under the cursor is kept under it. The new offset is its new x minus the
        // cursor's distance from the label column.
        const QDateTime sob = geometria_.momento(xTela + horizontalScrollBar()->value());
        // The two factors are inverses, so zooming in and back out returns to the same width
        // before clamping.
        const double fator = event->angleDelta().y() > 0 ? 1.25 : 0.8;
        setLarguraDia(larguraDia() * fator);
        horizontalScrollBar()->setValue(int(geometria_.x(sob) - xTela));
        event->accept();
        return;
    }
    // When there is no vertical scrolling, a plain vertical wheel scrolls sideways. Rolling down
    // gives a negative delta and moves toward later times.
    if (verticalScrollBar()->maximum() == 0 && event->angleDelta().x() == 0) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - event->angleDelta().y());
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

bool QuadroLinhaTempo::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* ajuda = static_cast<QHelpEvent*>(event);
        // Only points inside the time area can hit a bar, and they are converted to board
        // coordinates first.
        const int b = ajuda->pos().x() >= larguraRotulos_ && ajuda->pos().y() >= kCabecalho
                          ? geometria_.barraEm(doQuadro(ajuda->pos()))
                          : -1;
        if (b < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            const PrevisaoLinhaTempo& p = dados_.previsoes[geometria_.barras()[b].previsao];
            QToolTip::showText(ajuda->globalPos(), detalhesDaPrevisao(p), viewport());
        }
        // Tooltip events are always consumed here, so the base class shows no tooltip of its own.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void QuadroLinhaTempo::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), Qt::white);
    const QRect tempo(larguraRotulos_, kCabecalho, viewport()->width() - larguraRotulos_,
                      viewport()->height() - kCabecalho);
    p.save();
    // The background and bars are clipped so scrolled content never paints over the header or the
    // rail names, which are painted afterwards.
    p.setClipRect(tempo);
    pintaFundo(p);
    pintaBarras(p);
    p.restore();
    pintaCabecalho(p);
    pintaTrilhos(p);
    if (dados_.trilhos.isEmpty()) {
        p.setPen(kTextoFraco);
        p.drawText(tempo, Qt::AlignCenter, u"Nenhum trilho para mostrar nesta filial."_s);
    }
}

void QuadroLinhaTempo::pintaFundo(QPainter& p) const
{
    const double largura = geometria_.largura();
    const double xIni = paraTela({0, 0}).x();
    const double xFim = paraTela({largura, 0}).x();
    const double base = paraTela({0, geometria_.altura()}).y();
    for (int l = 0; l < dados_.trilhos.size(); ++l) {
        const QRectF faixa = geometria_.faixaDaLinha(l).translated(paraTela({0, 0}));
        // Each row is first painted as off-shift, then every shift's span is painted over it.
        p.fillRect(faixa, kForaDoTurno);
        for (const Turno& t : dados_.turnos) {
            const QRectF r = geometria_.trecho(t.inicio(), t.termino(), l);
            // A null rectangle means the shift is not placed on the board. Only its x extent is
            // used; the row supplies the height.
            if (!r.isNull())
                p.fillRect(QRectF(paraTela({r.left(), 0}).x(), faixa.top(), r.width(), faixa.height()), kTurno);
        }
    }
    // the hours' grid and the midnights, down to the last rail
    const double hora = larguraDia() / 24;
    // At least a step of 1 hour, so the grid is drawn even when the hour labels would not fit.
    const int passo = std::max(1, passoDasHoras(hora, QFontMetrics(font()).horizontalAdvance(u"00"_s)));
    const double topo = paraTela({0, 0}).y();
    for (int h = 0; h * hora <= largura; h += passo) {
        // Rounding plus 0.5 keeps 1-px lines crisp.
        const double x = std::round(xIni + h * hora) + 0.5;
        // Counting hours from the board's left edge, every 24th line gets the midnight colour.
        p.setPen(h % 24 == 0 ? kMeiaNoite : kGradeHora);
        p.drawLine(QPointF(x, topo), QPointF(x, base));
    }
    p.setPen(kSeparaLinha);
    for (int l = 1; l < dados_.trilhos.size(); ++l) {
        const double y = std::round(paraTela({0, geometria_.faixaDaLinha(l).top()}).y()) - 0.5;
        p.drawLine(QPointF(xIni, y), QPointF(xFim, y));
    }
    p.drawLine(QPointF(xIni, base - 0.5), QPointF(xFim, base - 0.5));
    const QDateTime agora = comoDataHora(QDateTime::currentDateTime());
    // The red "now" line appears only while the current time is inside the period.
    if (agora >= dados_.inicio() && agora < dados_.fim()) {
        const double x = std::round(paraTela({geometria_.x(agora), 0}).x()) + 0.5;
        p.setPen(QPen(kAgora, 2));
        p.drawLine(QPointF(x, topo), QPointF(x, base));
    }
}

void QuadroLinhaTempo::pintaBarras(QPainter& p) const
{
    const QRectF visivel = viewport()->rect();
    const QFontMetrics fm(font());
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const GeometriaLinhaTempo::Barra& b : geometria_.barras()) {
        const QRectF r = b.retangulo.translated(paraTela({0, 0}));
        // Bars outside the viewport are skipped entirely.
        if (!r.intersects(visivel))
            continue;
        const PrevisaoLinhaTempo& prev = dados_.previsoes[b.previsao];
        const double parte = prev.parteProduzida();
        // A line counts as produced (green) once its share reaches 1.
        const CoresBarra& c = parte >= 1 ? kProduzida : kAberta;
        QPainterPath forma;
        forma.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        p.fillPath(forma, c.fundo);
        // the produced share of the whole line, from its start
        const double xIni = paraTela({geometria_.x(prev.inicio), 0}).x();
        const double xFim = paraTela({geometria_.x(prev.termino()), 0}).x();
        const QRectF feito(r.left(), r.top(), std::clamp(xIni + (xFim - xIni) * parte, r.left(), r.right()) - r.left(),
                           r.height());
        p.save();
        p.setClipRect(feito, Qt::IntersectClip);
        p.fillPath(forma, c.produzido);
        p.restore();
        p.setPen(QPen(c.borda, 1));
        p.drawPath(forma);
        p.setBrush(c.borda);
        p.setPen(Qt::NoPen);
        const double meio = r.center().y();
        // Arrows mark a side of the line that runs beyond the period.
        if (b.cortadaAntes)
            p.drawPolygon(QPolygonF({QPointF(r.left() + 1, meio), QPointF(r.left() + 6, meio - 5),
                                     QPointF(r.left() + 6, meio + 5)}));
        if (b.cortadaDepois)
            p.drawPolygon(QPolygonF({QPointF(r.right() - 1, meio), QPointF(r.right() - 6, meio - 5),
                                     QPointF(r.right() - 6, meio + 5)}));
        p.setBrush(Qt::NoBrush);
        // The text is inset further on a cut side so it clears the arrow.
        const QRectF texto = r.adjusted(b.cortadaAntes ? 9 : 5, 2, b.cortadaDepois ? -9 : -5, -2);
        const QString rotulo = rotuloQueCabe(prev, fm, texto);
        if (rotulo.isEmpty())
            continue;
        p.setPen(kTexto);
        p.drawText(texto, Qt::AlignVCenter | Qt::AlignLeft, rotulo);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
}

void QuadroLinhaTempo::pintaCabecalho(QPainter& p) const
{
    const int largura = viewport()->width();
    p.fillRect(QRect(0, 0, largura, kCabecalho), kCabecalhoFundo);
    p.save();
    p.setClipRect(QRect(larguraRotulos_, 0, largura - larguraRotulos_, kCabecalho));
    QFont negrito = font();
    negrito.setBold(true);
    const QFontMetrics fmDia(negrito), fm(font());
    const double dia = larguraDia();
    const QDate hoje = QDate::currentDate();
    // An invalid `desde` (no data) paints no day cells.
    for (QDate d = dados_.desde; d.isValid() && d <= dados_.ate; d = d.addDays(1)) {
        const double x = paraTela({geometria_.x(dataHora(d, QTime(0, 0))), 0}).x();
        // Days entirely outside the visible header are skipped.
        if (x + dia < larguraRotulos_ || x > largura)
            continue;
        const QRectF celula(x, 0, dia, kAlturaDias);
        if (d == hoje)
            p.fillRect(QRectF(x, 0, dia, kCabecalho), kHojeFundo);
        else if (d.dayOfWeek() >= 6)
            p.fillRect(QRectF(x, 0, dia, kCabecalho), kFimDeSemana);
        QString rotulo = rotuloDoDia(d);
        // The label shrinks from the full form to dd/MM, then to dd. It is drawn only if it fits
        // with 4 px to spare.
        if (fmDia.horizontalAdvance(rotulo) + 8 > dia)
            rotulo = d.toString(u"dd/MM"_s);
        if (fmDia.horizontalAdvance(rotulo) + 8 > dia)
            rotulo = d.toString(u"dd"_s);
        p.setFont(negrito);
        p.setPen(kTexto);
        if (fmDia.horizontalAdvance(rotulo) + 4 <= dia)
            p.drawText(celula, Qt::AlignCenter, rotulo);
        p.setPen(kMeiaNoite);
        p.drawLine(QPointF(std::round(x) + 0.5, 0), QPointF(std::round(x) + 0.5, kCabecalho));
        // the hours under the day
        p.setFont(font());
        p.setPen(kTextoFraco);
        const double hora = dia / 24;
        const int passo = passoDasHoras(hora, fm.horizontalAdvance(u"00"_s));
        // Hour labels start at `passo`, since hour 0 is the midnight line. None are drawn when
        // passoDasHoras returns 0.
        for (int h = passo; passo > 0 && h < 24; h += passo) {
            const double xh = x + h * hora;
            p.drawText(QRectF(xh - 15, kAlturaDias, 30, kAlturaHoras), Qt::AlignCenter,
                       QString::number(h).rightJustified(2, u'0'));
        }
    }
    p.restore();
    p.setPen(kSeparaLinha);
    p.drawLine(0, kCabecalho - 1, largura, kCabecalho - 1);
}

void QuadroLinhaTempo::pintaTrilhos(QPainter& p) const
{
    const int altura = viewport()->height();
    p.fillRect(QRect(0, 0, larguraRotulos_, altura), kCabecalhoFundo);
    QFont negrito = font();
    negrito.setBold(true);
    p.setFont(negrito);
    p.setPen(kTexto);
    p.drawText(QRect(10, 0, larguraRotulos_ - 14, kCabecalho), Qt::AlignVCenter | Qt::AlignLeft, u"Trilho"_s);
    p.save();
    p.setClipRect(QRect(0, kCabecalho, larguraRotulos_, altura - kCabecalho));
    const QFontMetrics fm(negrito);
    for (int l = 0; l < dados_.trilhos.size(); ++l) {
        const TrilhoLinhaTempo& t = dados_.trilhos[l];
        const QRectF faixa = geometria_.faixaDaLinha(l);
        // Rows follow the vertical scroll through paraTela, while x stays fixed, so names do not
        // scroll sideways.
        const QRectF r(0, paraTela({0, faixa.top()}).y(), larguraRotulos_, faixa.height());
        QFont f = negrito;
        // A rail whose `cadastrado` is false is drawn in faded italics.
        f.setItalic(!t.cadastrado);
        p.setFont(f);
        p.setPen(t.cadastrado ? kTexto : kTextoFraco);
        p.drawText(r.adjusted(10, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   fm.elidedText(t.descricao, Qt::ElideRight, larguraRotulos_ - 16));
        p.setPen(kSeparaLinha);
        p.drawLine(QPointF(0, std::round(r.bottom()) - 0.5), QPointF(larguraRotulos_, std::round(r.bottom()) - 0.5));
    }
    p.restore();
    p.setPen(kMeiaNoite);
    p.drawLine(larguraRotulos_ - 1, 0, larguraRotulos_ - 1, altura);
}

}  // namespace pcp

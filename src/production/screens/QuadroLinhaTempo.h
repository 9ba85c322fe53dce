#pragma once
// The painted board of the rails' timeline: the rails' names in a column at
// the left and the days and hours in a header at the top, both fixed while
// the period scrolls under them; the shifts shaded on every row; one bar per
// forecast line, its produced share filled darker. Ctrl + wheel zooms; until
// then a day is as wide as fits a number of days (a week unless told
// otherwise, the whole period when shorter) in the window.
#include "GeometriaLinhaTempo.h"

#include <QAbstractScrollArea>

namespace pcp {

class QuadroLinhaTempo : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit QuadroLinhaTempo(QWidget* parent = nullptr);

    // Shows other data, scrolled to today when the period holds it, else to
    // the day of its first line; `manterPosicao` keeps the scrolled position
    // instead (the same period read again).
    void setDados(DadosLinhaTempo dados, bool manterPosicao);
    const DadosLinhaTempo& dados() const { return dados_; }
    const GeometriaLinhaTempo& geometria() const { return geometria_; }

    double larguraDia() const { return geometria_.medidas().larguraDia; }
    // A zoom of the user's: kept until other data come.
    void setLarguraDia(double pixels);
    // How many days the window holds (7 until told otherwise; the whole
    // period when shorter), whatever its width.
    void setDiasVisiveis(int dias);
    int diasVisiveis() const { return diasVisiveis_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void recalcula(double larguraDia);
    // Where a newly shown period opens: today, or the first line's day.
    QDate diaInicial() const;
    double larguraQueCabe() const;
    void ajustaBarras();
    // Board coordinates (x from the period's start, y from the first rail)
    // to the viewport's.
    QPointF paraTela(const QPointF& p) const;
    QPointF doQuadro(const QPointF& tela) const;

    void pintaFundo(QPainter& p) const;
    void pintaBarras(QPainter& p) const;
    void pintaCabecalho(QPainter& p) const;
    void pintaTrilhos(QPainter& p) const;

    DadosLinhaTempo dados_;
    GeometriaLinhaTempo geometria_;
    bool zoomDoUsuario_ = false;
    int diasVisiveis_ = 7;
    int larguraRotulos_ = 160;
};

}  // namespace pcp

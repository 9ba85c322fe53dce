#pragma once
// The projected stock of one raw material over the horizon, painted: the
// stock at the end of each day as steps from today's, the zero line, the
// minimum (dashed) when the product has one, the days below the limit
// shaded, and the first and last dates under the axis.
#include <QDate>
#include <QWidget>
#include <optional>
#include <vector>

namespace pcp {

class GraficoProjecao : public QWidget {
    Q_OBJECT
public:
    explicit GraficoProjecao(QWidget* parent = nullptr);

    // `saldos`: the stock at the end of each day from `hoje` on.
    void mostra(const QString& titulo, QDate hoje, double estoqueHoje, const std::vector<double>& saldos,
                std::optional<double> minimo);
    void limpa();

    QSize sizeHint() const override { return {420, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString titulo_;
    QDate hoje_;
    double estoqueHoje_ = 0;
    std::vector<double> saldos_;
    std::optional<double> minimo_;
};

}  // namespace pcp

#pragma once
// The rails' timeline of a branch: one row per rail, the days and hours of a
// period across, the shifts shaded, one bar per forecast line from its start
// to its end labelled with its order and quantity, the share already
// produced filled darker, the line's details in its tooltip. Read-only; it
// scrolls sideways through the period (Ctrl + wheel zooms).
//
// The forecast screen embeds it; "Linha do Tempo dos Trilhos" shows it alone.
#include "ScreenActions.h"
#include "Store.h"

#include <QDate>
#include <QWidget>
#include <memory>
#include <optional>

namespace pcp {

struct DadosLinhaTempo;
class QuadroLinhaTempo;

class LinhaTempoTrilhos : public QWidget {
    Q_OBJECT
public:
    LinhaTempoTrilhos(std::shared_ptr<pcp::Store> store, QWidget* parent = nullptr);
    ~LinhaTempoTrilhos() override;

    // Reads and shows the branch's rails (one, when `trilho` is given) over [desde, ate].
    void mostra(int filial, std::optional<qint64> trilho, const QDate& desde, const QDate& ate);
    void atualiza();  // reads the same again (after a save)

    // The zoom: how many days the board's width holds (a week by default).
    void setDiasVisiveis(int dias);

    // What is shown: rows (rails) and bars (forecast lines in the period).
    int quantidadeTrilhos() const;
    int quantidadeBarras() const;
    const DadosLinhaTempo& dados() const;
    QuadroLinhaTempo* quadro() const { return quadro_; }

signals:
    // After every read, with what was read.
    void mostrado();

private:
    void le(bool manterPosicao);

    std::shared_ptr<Store> store_;
    QuadroLinhaTempo* quadro_;
    ScreenActions actions_;
    int filial_ = 0;
    std::optional<qint64> trilho_;
    QDate desde_, ate_;
};

}  // namespace pcp

#pragma once
// "Ficha de Estoque" of the installations that keep a colour as the
// warehouse: the size and the colour are chosen from lists.
#include "FichaEstoqueTela.h"

class QComboBox;

namespace pcp {

class TfoConsFichaEstoque2 : public FichaEstoqueTela {
    Q_OBJECT
public:
    explicit TfoConsFichaEstoque2(std::shared_ptr<Store> store, QWidget* parent = nullptr);

    QComboBox* cbTamanho;  // "TODOS" + the product's sizes
    QComboBox* cbCor;      // "000 - TODAS" + every colour

protected:
    bool periodoBloqueado(int fatModNf, const Mes& mes) const override;
    FiltroFicha filtro() const override;
    QStringList textosDaLinha(const LinhaFicha& l, int linha) const override;
    QList<int> largurasImpressas() const override;
    void produtoMudou(qint64 codigo) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recarregaTamanhos();
};

}  // namespace pcp

#pragma once
// "Ficha de Estoque": the ledger with a warehouse range, a size typed freely
// and the second quantity ("Quant 2").
#include "FichaEstoqueTela.h"

class QCheckBox;
class QLabel;

namespace pcp {

class TFoFichadeEstoque : public FichaEstoqueTela {
    Q_OBJECT
public:
    explicit TFoFichadeEstoque(std::shared_ptr<Store> store, QWidget* parent = nullptr);

    QLineEdit* edDepIni;
    QLineEdit* edDepFim;
    QLineEdit* edTamanho;
    QCheckBox* ckQuant2;
    QLabel* lbVales;
    QLabel* lbPedidos;
    QLabel* lbCompras;
    QList<QLabel*> rotulosLista;  // "Lista 1" ... "Lista 5"
    QList<QLabel*> lbListas;      // lbLista1 ... lbLista5

protected:
    bool periodoBloqueado(int fatModNf, const Mes& mes) const override;
    FiltroFicha filtro() const override;
    QStringList textosDaLinha(const LinhaFicha& l, int linha) const override;
    QList<int> largurasImpressas() const override;
    void aposLeitura(qint64 codigo) override;
    void limpaResultados() override;
};

}  // namespace pcp

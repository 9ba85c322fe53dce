#pragma once
// The register's page "Lista de Preço": the ten price lists with their dates and commissions.
#include "PaginaProduto.h"
#include "PrecosProduto.h"

class QCheckBox;
class QLabel;

namespace pcp {

class FieldEdit;

class PaginaListaPreco : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaListaPreco(RegistroDoProduto& registro, QWidget* parent = nullptr);

    void aoAbrirRegistro() override;
    void aoMudarModo() override;
    void aoMostrar() override;
    void aoGravar(TableCursor& produto, Database& db) override;

private:
    QWidget* montaListas();
    QWidget* montaFatorPreco();
    FieldEdit* caixa(const QString& campo, const QString& rotulo, int largura);
    void saiLista1();
    void regra(EventoPreco evento);

    FieldEdit* edListas_[10] = {};
    QLabel* lbListas_[10] = {};
    QList<FieldEdit*> listasFator_;  // the price lists of the price-factor panel
    QCheckBox* ckListaPreco_ = nullptr;
    QWidget* pnFatorPreco_ = nullptr;
    CamposPreco antes_;  // the lists when the entry started
    QString modoVisto_;
};

}  // namespace pcp

#pragma once
// The register's page "Estatísticos": statistics, stock parameters and the markup fields of the product.
#include "PaginaProduto.h"
#include "PrecosProduto.h"

class QLineEdit;
class QPushButton;

namespace pcp {

class FieldEdit;
class ListaDeCodigos;

class PaginaEstatisticos : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaEstatisticos(RegistroDoProduto& registro, QWidget* parent = nullptr);

    void aoAbrirRegistro() override;
    void aoMudarModo() override;
    void aoMostrar() override;

public slots:
    void btMarkupClick();

private:
    QWidget* montaEstatisticas();
    QWidget* montaEstoque();
    QWidget* montaMarkup();
    FieldEdit* caixa(const QString& campo, const QString& rotulo, int largura = 110);
    FieldEdit* data(const QString& campo, const QString& rotulo);
    void regra(EventoPreco evento);
    void entraEmpenho();

    FieldEdit* edQtdEmp1_ = nullptr;
    FieldEdit* edCodigoMarkup_ = nullptr;
    QList<FieldEdit*> listas_;  // the boxes of LISTA1, LISTA2, LISTA6, LISTA7
    ListaDeCodigos* cbMarkup_ = nullptr;
    QPushButton* btMarkup_ = nullptr;
    QLineEdit* edFisico_ = nullptr;
    QWidget* pnMarkup2_ = nullptr;
    bool pedindoEmpenho_ = false;
    QString modoVisto_;
};

}  // namespace pcp

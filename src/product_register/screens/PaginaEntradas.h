#pragma once
// The register's page "Entradas": the product's recent purchase receipts.
// The list is read when the page is shown and on "Pesquisar", from the date
// in "Desde" up to today, and emptied when the page is left.
#include "PaginaProduto.h"

class QPushButton;
class QTableWidget;

namespace pcp {

class FieldEdit;

class PaginaEntradas : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaEntradas(RegistroDoProduto& registro, QWidget* parent = nullptr);

    void aoAbrirRegistro() override;
    void aoFecharRegistro() override;
    void aoMudarModo() override;
    void aoMostrar() override;
    void aoDeixar() override;

    FieldEdit* edDesde;
    QPushButton* btPesquisar;
    QTableWidget* grEntradas;

private:
    void pesquisa();
    void limpa();
};

}  // namespace pcp

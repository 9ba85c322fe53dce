#pragma once
// "Necessidades de Matéria-Prima": which raw material the open forecast
// runs out of first, and when. Filters: horizon in days, rail range,
// warehouse; "Consultar" reads it (NecessidadesMP.h). The grid lists the
// raw materials by their first shortage day; the selected one shows the
// lines that consume it and its projected stock. The lines without a
// formula are on a page of their own. "Imprimir" prints the list through the
// printing service (preview, PDF); "Exportar" writes it as CSV.
#include "NecessidadesMP.h"
#include "QueryScreen.h"

#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace pcp {

class FieldEdit;
class GraficoProjecao;
class ImpressaoRelatorio;

class TfoNecessidadesMateriaPrima : public QueryScreen {
    Q_OBJECT
public:
    explicit TfoNecessidadesMateriaPrima(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoNecessidadesMateriaPrima() override;

    FieldEdit* edHorizonte;
    FieldEdit* edTrilhoDe;
    FieldEdit* edTrilhoAte;
    FieldEdit* edDeposito;
    QPushButton* btConsultar;
    QTableWidget* grMateriais;
    QTabWidget* pcDetalhe;
    QTableWidget* grLinhas;
    QTableWidget* grSemFormula;
    GraficoProjecao* grafico;
    QLabel* lbResumo;
    QPushButton* btImprimir;
    QPushButton* btExportar;
    QPushButton* btFechar;

    const ResultadoNecessidades& resultado() const { return resultado_; }

protected:
    bool runQuery() override;

private:
    void mostraMaterial();
    void imprime();
    void exporta();

    std::shared_ptr<Store> store_;
    ResultadoNecessidades resultado_;
    std::unique_ptr<ImpressaoRelatorio> impressao_;
};

}  // namespace pcp

#pragma once
// "Relatório de Previsões de Produção": rails and start dates, what to list
// ("Em Aberto", "Produzidas", "Todas"), the postings and the value; printed in
// condensed text on the 134-column page (RelPrevProducao.h writes the lines).
#include "RelPrevProducao.h"
#include "ReportScreen.h"
#include "Store.h"

#include <memory>

class QCheckBox;
class QRadioButton;

namespace pcp {

class TfoRelPrevProducao : public ReportScreen {
    Q_OBJECT
public:
    explicit TfoRelPrevProducao(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoRelPrevProducao() override;

    FieldEdit* edTrilhoIni;  // "Trilho Inicial"
    FieldEdit* edTrilhoFim;  // "Trilho Final"
    FieldEdit* edDataIni;    // "Data Inicial"
    FieldEdit* edDataFim;    // "Data Final"
    QRadioButton* rbEmAberto;
    QRadioButton* rbProduzidas;
    QRadioButton* rbTodas;
    QCheckBox* ckBaixas;  // "Imprimir Baixas"
    QCheckBox* ckValor;   // "Imprimir com Valor"

protected:
    bool check() override;
    void writeReport(RelatorioTexto& report) override;

private:
    std::shared_ptr<Store> store_;
    FiltroRelPrevisao filtro_;
};

}  // namespace pcp

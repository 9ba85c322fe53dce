#pragma once
// "Linha do Tempo dos Trilhos": the planning board of the branch for a
// period ("De", "Até") and one rail or all of them ("Todos"); "Atualizar"
// reads it again, "Escala" says how many days the window holds. It opens
// on this week and the next, a week in view.
#include "LinhaTempoTrilhos.h"
#include "QueryScreen.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace pcp {

class FieldEdit;

class TfoLinhaTempoTrilhos : public QueryScreen {
    Q_OBJECT
public:
    explicit TfoLinhaTempoTrilhos(std::shared_ptr<Store> store, QWidget* parent = nullptr);

    FieldEdit* edDe;
    FieldEdit* edAte;
    QComboBox* cbTrilho;
    QPushButton* btAtualizar;
    QComboBox* cbEscala;
    LinhaTempoTrilhos* linhaTempo;
    QLabel* lbResumo;
    QPushButton* btFechar;

protected:
    bool runQuery() override;
    void openTables() override { queryClick(); }  // the board is read as the window opens

private:
    void preencheTrilhos();
    void mostraResumo();

    std::shared_ptr<Store> store_;
};

}  // namespace pcp

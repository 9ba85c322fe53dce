#pragma once
// "Atualiza saldo previsão de produção": recomputes the open balance of every
// forecast line of the branch from its postings and, with "Atualiza situacao
// pedidos", the production status of every order of the branch; the
// progress bar follows the two steps, and the screen closes when the run is
// over (what it changed stays on the menu's status bar).
#include "ProcessScreen.h"
#include "Store.h"

#include <memory>

class QCheckBox;
class QProgressBar;
class QPushButton;

namespace pcp {

class TfoAtualizaSaldoPrevisoProducao : public ProcessScreen {
    Q_OBJECT
public:
    explicit TfoAtualizaSaldoPrevisoProducao(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoAtualizaSaldoPrevisoProducao() override;

    QCheckBox* ckSituacao;  // "Atualiza situacao pedidos"
    QPushButton* btOK;
    QPushButton* btFechar;
    QProgressBar* pbAndamento;

public slots:
    void btOKClick() { okClick(); }

protected:
    bool check() override { return true; }
    std::optional<QString> run() override;
    void afterRun(bool completed) override;

private:
    std::shared_ptr<Store> store_;
};

}  // namespace pcp

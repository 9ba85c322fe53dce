#pragma once
// "Atualizar Saldo Lotes MP": rebuilds the balance of every raw-material lot
// of the branch from its entry item and the items that consumed it; the
// screen closes when the run is over (what it changed stays on the menu's
// status bar).
#include "ProcessScreen.h"
#include "Store.h"

#include <memory>

class QProgressBar;
class QPushButton;

namespace pcp {

class TfoAtualizaSaldoLoteMP : public ProcessScreen {
    Q_OBJECT
public:
    explicit TfoAtualizaSaldoLoteMP(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoAtualizaSaldoLoteMP() override;

    QPushButton* btOK;
    QPushButton* btCancelar;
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

#pragma once
// "Cópia de Segurança": backs up the company into a folder while the other
// workstations keep working; the phase of the copy shows as it goes, and
// the file written, its tables and rows afterwards.
#include "ProcessScreen.h"
#include "Store.h"

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace pcp {

class TfoCopiaSeguranca : public ProcessScreen {
    Q_OBJECT
public:
    explicit TfoCopiaSeguranca(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoCopiaSeguranca() override;

    FieldEdit* edDestino;
    FieldEdit* edManter;
    QLabel* lbAndamento;
    QLabel* lbResultado;
    QProgressBar* pbAndamento;
    QPushButton* btOK;
    QPushButton* btFechar;

protected:
    bool check() override;
    std::optional<QString> run() override;

private:
    std::shared_ptr<Store> store_;
};

}  // namespace pcp

#pragma once
// "Verificar Dados": runs the check of the company's data and lists what it
// found, each kind of fault with its count and first keys.
#include "ProcessScreen.h"
#include "Store.h"

#include <memory>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace pcp {

class TfoVerificaDados : public ProcessScreen {
    Q_OBJECT
public:
    explicit TfoVerificaDados(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoVerificaDados() override;

    QLabel* lbAndamento;
    QListWidget* lstAchados;
    QProgressBar* pbAndamento;
    QPushButton* btOK;
    QPushButton* btFechar;

protected:
    bool check() override { return true; }
    std::optional<QString> run() override;

private:
    std::shared_ptr<Store> store_;
};

}  // namespace pcp

#pragma once
// "Substitui Componentes nas Fórmulas": the component to replace and the one
// that replaces it, each code with its product's name in a grey box beside
// it; OK replaces it in every formula of every branch (one transaction) and
// clears both for the next substitution.
#include "ProcessScreen.h"
#include "Store.h"

#include <memory>

class QLineEdit;

namespace pcp {

class TfoSubstComponentes : public ProcessScreen {
    Q_OBJECT
public:
    explicit TfoSubstComponentes(std::shared_ptr<Store> store, QWidget* parent = nullptr);

    FieldEdit* edOrigem;
    QLineEdit* edNomeOrigem;
    FieldEdit* edDestino;
    QLineEdit* edNomeDestino;
    QPushButton* btOK;
    QPushButton* btCancelar;

protected:
    bool check() override;
    std::optional<QString> run() override;
    void afterRun(bool completed) override;

private:
    // Looks the code up again on every exit: the name, or blank.
    bool procura(FieldEdit* codigo, QLineEdit* nome);

    std::shared_ptr<Store> store_;
    qint64 de_ = 0, para_ = 0;
};

}  // namespace pcp

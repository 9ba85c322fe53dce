#pragma once
// The rail register ("Cadastro de Trilhos"): the production rails of the
// branch, the code given by the register, their name and output per hour.
#include "RegisterScreen.h"

namespace pcp {

class TfoCadTrilhos : public RegisterScreen {
    Q_OBJECT
public:
    explicit TfoCadTrilhos(std::shared_ptr<Store> store, QWidget* parent = nullptr);

    void BotaoCancelarClick() override;

protected:
    bool initNewRecord(TableCursor& t) override;
    bool validate(TableCursor& t) override;
    void afterSave() override;

private:
    void mostraPrimeiroTrilho();

    TableCursor TTrilho;
    FieldEdit* edDescricao;
    FieldEdit* edQtdHora;
};

}  // namespace pcp

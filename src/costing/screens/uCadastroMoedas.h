#pragma once
// The currency register ("Cadastro de Moedas"): currencies in name order, the
// code asked for by "Incluir", and the copy of a currency to another company.
#include "RegisterScreen.h"

namespace pcp {

class TFoCadastroMoedas : public RegisterScreen {
    Q_OBJECT
public:
    explicit TFoCadastroMoedas(std::shared_ptr<Store> store, QWidget* parent = nullptr);

public slots:
    void ClonarRegistroClick();

protected:
    bool beforeInsert() override;
    bool initNewRecord(TableCursor& t) override;

private:
    std::shared_ptr<Store> store_;
    TableCursor TMoeda;
    int novoCodigo_ = 0;
};

}  // namespace pcp

#pragma once
// The exchange-value register ("Cadastro de Valores"): the value of a currency
// on a date, one per currency and date.
#include "RegisterScreen.h"

namespace pcp {

class LookupCombo;

class TFoCadastroValores : public RegisterScreen {
    Q_OBJECT
public:
    explicit TFoCadastroValores(std::shared_ptr<Store> store, QWidget* parent = nullptr);

protected:
    void openTables() override;
    void closeTables() override;
    bool validate(TableCursor& t) override;
    // A second value of a currency on the same date: "Data ja existe", and the
    // change is dropped.
    bool saveRecord(TableCursor& t) override;

private:
    std::shared_ptr<Store> store_;
    TableCursor TValores;
    TableCursor TMoeda;
    LookupCombo* cbMoeda;
};

}  // namespace pcp

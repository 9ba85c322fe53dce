#pragma once
// The branch's shift calendar ("Calendário de Turnos"): one row per shift
// (date, start, end; a date may have several), always listed by date and
// start, and "Gerar mês", which writes a month of weekday shifts at once.
#include "RegisterScreen.h"

namespace pcp {

class TfoCadCalendario : public RegisterScreen {
    Q_OBJECT
public:
    explicit TfoCadCalendario(std::shared_ptr<Store> store, QWidget* parent = nullptr);

public slots:
    void btGerarMesClick();

protected:
    bool initNewRecord(TableCursor& t) override;
    bool validate(TableCursor& t) override;
    void updateStates() override;

private:
    TableCursor TCalendar;
    FieldEdit* edData;
    FieldEdit* edHoraIni;
    QPushButton* btGerarMes = nullptr;
};

}  // namespace pcp

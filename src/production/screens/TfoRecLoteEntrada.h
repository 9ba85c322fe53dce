#pragma once
// "Seleciona lote de entrada da matéria prima": the lots offered for a
// service-order component, lowest entry document first. Opened modally by the
// order query for production when a component is marked mixed; 100 ms after
// it opens it runs the write-off steps by itself while something is left and
// closes when done. "Baixar" runs one step.
#include "BaixaLote.h"
#include "Store.h"

#include <QDialog>
#include <memory>

class QPushButton;
class QTableView;

namespace pcp {

class CursorTableModel;

class TfoRecLoteEntrada : public QDialog {
    Q_OBJECT
public:
    TfoRecLoteEntrada(std::shared_ptr<Store> store, const ComponenteOs& componente, QWidget* parent = nullptr);

    QTableView* dbgLotes;
    QPushButton* btBaixar;
    QPushButton* btFechar;

    // Steps run (the screen closed itself when R reached 0).
    int passos() const { return passos_; }

public slots:
    // One write-off step; false when the screen is done (R is 0, or an error was shown).
    bool btBaixarClick();

private:
    void baixaAutomatica();
    void abreLotes();

    std::shared_ptr<Store> store_;
    ComponenteOs componente_;
    CursorTableModel* lotes_;
    int passos_ = 0;
};

}  // namespace pcp

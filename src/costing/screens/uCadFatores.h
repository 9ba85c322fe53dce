#pragma once
// The factor register ("Cadastro de Fatores"): the five cost factors and the
// last formula number of the branch's Pcpcfg row, which stays locked while the
// window is open.
#include "ScreenActions.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace pcp {

class TfoCadFatores : public QDialog {
    Q_OBJECT
public:
    explicit TfoCadFatores(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoCadFatores() override;

    void done(int result) override;

public slots:
    void btOKClick();

private:
    // The branch's row (appended when missing) locked in edit, then access code
    // 82; false closes the window.
    bool abreTabela();
    void fechaTabela();

    std::shared_ptr<Store> store_;
    TableCursor TPcpcfg;
    QList<BoundField*> campos_;
    ScreenActions actions_;

public:
    QPushButton* btOK;
    QPushButton* btCancelar;
};

}  // namespace pcp

#pragma once
// "Consulta Log de Alteração de Descrição do Produto": the descriptions a
// product had before each day's last change of its name, oldest first.
#include "CursorTableModel.h"

#include <QDialog>

class QLabel;
class QTableView;

namespace pcp {

class TfoLogAlteracaoDescricao : public QDialog {
    Q_OBJECT
public:
    TfoLogAlteracaoDescricao(std::shared_ptr<Store> store, int filial, qint64 codigo, const QString& nome,
                             QWidget* parent = nullptr);

    QLabel* lbTitulo;
    QTableView* grLog;

protected:
    void showEvent(QShowEvent* event) override;

private:
    CursorTableModel* modelo_;
    bool centrada_ = false;
};

// After the permission "AcessoConsultaLogAlteraProduto": the window, modal,
// released when it closes. Nothing opens when the permission is refused.
void abreLogAlteracaoDescricao(std::shared_ptr<Store> store, int filial, qint64 codigo, const QString& nome,
                               QWidget* pai);

}  // namespace pcp

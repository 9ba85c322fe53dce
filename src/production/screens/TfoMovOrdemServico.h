#pragma once
// "Cadastro de Ordens de Serviço": the branch's service orders ("Lista",
// with a search by order or, in some installations, by service-order
// number), the header's program number ("Ordem de Serviço") and the
// components ("Componentes"), edited under the record lock. Service orders
// are created outside this screen (OrdemServico.h); here they are corrected
// and deleted.
#include "RecordLocks.h"
#include "ScreenWindow.h"
#include "Store.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;

namespace pcp {

class CursorTableModel;
class FieldEdit;

class TfoMovOrdemServico : public ScreenWindow {
    Q_OBJECT
public:
    explicit TfoMovOrdemServico(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoMovOrdemServico() override;

    QTabWidget* pcPaginas;
    // "Lista"
    QTableView* dbgLista;
    QLineEdit* edPesquisa;
    QPushButton* btAlterar;
    QPushButton* btExcluir;
    QPushButton* btFechar;
    // "Ordem de Serviço"
    QLineEdit* edNumero;
    QLineEdit* edCliente;
    QLineEdit* edPedido;
    FieldEdit* edPrograma;
    QPushButton* btGravar;
    QPushButton* btCancelar;
    // "Componentes"
    QTableView* dbgComponentes;
    QWidget* pnComponente;
    QLineEdit* edOrdem;
    QComboBox* cbComponente;
    FieldEdit* edQuantidade;
    QComboBox* cbAplicacao;
    QLineEdit* edObservacao;
    QPushButton* btGravarComp;
    QPushButton* btCancelarComp;
    QPushButton* btIncluirComp;
    QPushButton* btAlterarComp;
    QPushButton* btExcluirComp;

public slots:
    void btAlterarClick();
    void btExcluirClick();
    void btGravarClick();
    void btCancelarClick();
    void btIncluirCompClick();
    void btAlterarCompClick();
    void btExcluirCompClick();
    void btGravarCompClick();
    void btCancelarCompClick();

protected:
    void openTables() override;
    void closeTables() override;

private:
    QWidget* montaLista();
    QWidget* montaOrdem();
    QWidget* montaComponentes();
    void leLista();
    void leComponentes();
    void preencheListas();
    void voltaParaLista();
    void editaComponente(bool editando);
    void pesquisa(const QString& texto);

    std::shared_ptr<Store> store_;
    CursorTableModel* lista_;
    CursorTableModel* componentes_;
    QWidget* tsLista_ = nullptr;
    QWidget* tsOrdem_ = nullptr;
    QWidget* tsComponentes_ = nullptr;
    qint64 numOrdServ_ = 0;
    int item_ = 0;
    RecordLock travaOs_;
    RecordLock travaComp_;
    bool componenteNovo_ = false;
};

}  // namespace pcp

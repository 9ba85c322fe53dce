#pragma once
// "Programação de Tempos de Produção": the items to programme ("Lista"),
// the steps of one item with its balance ("Lançamentos"), and one step being
// edited with the occupation of the rail chosen ("Manut.Lançamento"). The
// balance rules and every write are the domain's (ProgramacaoTempos.h).
#include "ProgramacaoTempos.h"
#include "ScreenWindow.h"
#include "Store.h"

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace pcp {

class CursorTableModel;
class FieldEdit;

class TfoMovProgTempos : public ScreenWindow {
    Q_OBJECT
public:
    explicit TfoMovProgTempos(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoMovProgTempos() override;

    QTabWidget* pcPaginas;
    // "Lista"
    QTableView* dbgItens;
    QPushButton* btItens;
    QPushButton* btFechar;
    // "Lançamentos"
    QTableView* dbgPassos;
    QLabel* lbSaldo;
    QPushButton* btIncluir;
    QPushButton* btAlterar;
    QPushButton* btExcluir;
    QPushButton* btVoltar;
    // "Manut.Lançamento"
    QComboBox* cbTrilho;
    QPushButton* btOK;
    QTableView* dbgTrilho;
    QLineEdit* edSeq;
    FieldEdit* edDataIni;
    FieldEdit* edDataFim;
    QLineEdit* edHoraIni;
    QLineEdit* edHoraFim;
    QLabel* lbSaldoManut;
    FieldEdit* edQuantidade;
    QPushButton* btGravar;
    QPushButton* btCancelar;

public slots:
    void btItensClick();
    void btIncluirClick();
    void btAlterarClick();
    void btExcluirClick();
    void btOKClick();
    void btGravarClick();
    void btCancelarClick();

protected:
    void openTables() override;
    void closeTables() override;

private:
    QWidget* montaLista();
    QWidget* montaLancamentos();
    QWidget* montaManutencao();
    void mostraPagina(QWidget* pagina);
    void lePassos();
    void mostraEdicao();
    std::optional<ItemProgramacao> itemAtual() const;

    std::shared_ptr<Store> store_;
    CursorTableModel* itens_;
    CursorTableModel* passos_;
    CursorTableModel* trilho_;
    QWidget* tsLista_ = nullptr;
    QWidget* tsLancamentos_ = nullptr;
    QWidget* tsManut_ = nullptr;
    ItemProgramacao item_;
    std::optional<EdicaoProgramacao> edicao_;
};

}  // namespace pcp

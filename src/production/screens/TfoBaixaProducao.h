#pragma once
// "Baixa Quantidades Produzidas": what was produced against each forecast
// line. The page "Lista" shows the lines of the branch (by rail, order number
// or client name, with a search box for each), the formula of the line's
// order item and the line's postings; "Incluir", "Alterar", "Excluir" and
// "Fechar". The page "Baixa" edits one posting: start and end, quantity, the
// rail it was produced on ("Funcionário"), with the product, the balance
// left and the line's planned start and end beside them; "Gravar",
// "Cancelar". One page is shown at a time. Every rule and every write is the
// domain's (BaixaProducao.h); the screen shows and asks.
#include "BaixaProducao.h"
#include "CursorTableModel.h"
#include "FieldEdit.h"
#include "ScreenActions.h"
#include "TableCursor.h"

#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace pcp {

class LookupCombo;

class TfoBaixaProducao : public QWidget {
    Q_OBJECT
public:
    explicit TfoBaixaProducao(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoBaixaProducao() override;

    bool editing() const { return edicao_.has_value(); }
    OrdemBaixas ordem() const { return ordem_; }

    // page "Lista"
    QLineEdit* edPesqTrilho;
    QLineEdit* edPesqPedido;
    QLineEdit* edPesqNome;
    QTableView* grPrevisoes;
    FieldEdit* edFormula;  // "ST"
    QTableView* grBaixas;
    QPushButton* btIncluir;
    QPushButton* btAlterar;
    QPushButton* btExcluir;
    QPushButton* btFechar;
    // page "Baixa"
    FieldEdit* edIniProd;
    FieldEdit* edFimProd;
    FieldEdit* edQtdProduz;
    QLabel* lbProduto;
    QLabel* lbSaldo;
    FieldEdit* edIniPrev;
    FieldEdit* edFimPrev;
    LookupCombo* cbTrilho;  // "Funcionário"
    QPushButton* BotaoGravar;
    QPushButton* BotaoCancelar;

public slots:
    void btIncluirClick();
    void btAlterarClick();
    void btExcluirClick();
    void btFecharClick() { close(); }
    void BotaoGravarClick();
    void BotaoCancelarClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* montaLista();
    QWidget* montaBaixa();
    void abre();
    void fecha();
    ContextoBaixaProducao contexto() const;

    // The lines in an order; `manter` keeps the line of that key current.
    void leLinhas(OrdemBaixas ordem, const std::optional<ChaveLinhaPrevisao>& manter = std::nullopt);
    void linhaMudou();
    std::optional<ChaveLinhaPrevisao> linhaAtual() const;
    std::optional<ChaveBaixa> baixaAtual() const;
    void selecionaLinha(int row);
    void entraNaPesquisa(QLineEdit* caixa);
    void pesquisa(QLineEdit* caixa, const QString& texto);

    void mostraEdicao();
    void mostraSaldo();
    Decimal4 qtdDigitada() const;
    void voltaParaLista(const std::optional<int>& seqBaixa);
    void mostraPagina(QWidget* pagina);
    bool alterouCampos() const;
    void atualizaEstados();

    std::shared_ptr<Store> store_;
    ScreenActions actions_;
    TableCursor TTrilho;  // the rails the choice "Funcionário" offers
    QTabWidget* pages_ = nullptr;
    QWidget* tsLista_ = nullptr;
    QWidget* tsBaixa_ = nullptr;
    CursorTableModel* linhas_ = nullptr;
    CursorTableModel* baixas_ = nullptr;
    OrdemBaixas ordem_ = OrdemBaixas::Trilho;
    bool aberta_ = false;

    std::optional<EdicaoBaixa> edicao_;
    QStringList textosDaEdicao_;  // what the entry page showed on entering it
};

}  // namespace pcp

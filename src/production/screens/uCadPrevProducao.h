#pragma once
// The production forecast ("Cadastro de Previsões de Produção", Part 5.2):
// the planner picks an order and one of its items on "Lista" and splits the
// item's quantity into forecast lines on "Lançamentos", each on a rail, from
// a start, at an output per hour. The save, its checks, the end over the
// shifts and the re-chaining of the rail are the domain's (gravaPrevisao); the
// screen lists, fills the line and shows what the domain refused.
#include "Decimal4.h"
#include "PedidosProducao.h"
#include "PrevisaoProducao.h"
#include "RegisterScreen.h"

#include <optional>

class QLineEdit;
class QTableView;
class QVBoxLayout;

namespace pcp {

class LookupCombo;

class TfoCadPrevProducao : public RegisterScreen {
    Q_OBJECT
public:
    explicit TfoCadPrevProducao(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoCadPrevProducao() override;

    // Below the rail's lines on "Lançamentos": a widget added here (the rail's
    // timeline) shows with the entry.
    QVBoxLayout* layoutTrilho() const { return layTrilho; }

public slots:
    void BotaoGravarClick() override;
    void BotaoCancelarClick() override;
    void btOKClick();

protected:
    void openTables() override;
    void closeTables() override;
    bool beforeInsert() override;
    bool initNewRecord(TableCursor& t) override;
    bool prepareEdit(TableCursor& t) override;
    bool deleteRecord(TableCursor& t) override;
    void updateStates() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Pedido {
        int filial = 0;
        qint64 numero = 0;
        qint64 cliente = 0;
        QDate emissao;
    };

    QWidget* montaLista();
    QWidget* montaTrilho();
    void abrePedidos(OrdemPedidos ordem);
    void pedidoAtual(int row);
    void itemAtual(int row);
    void entraPesquisa(QLineEdit* caixa);
    void pesquisa(QLineEdit* caixa, const QString& texto);
    OrdemPedidos ordemDa(const QLineEdit* caixa) const;
    // Reads the rail's lines from the order's issue date on (`semALinha`: all but
    // the line being altered) into the grid, which the caller shows.
    void carregaLinhasTrilho(const QVariant& codTrilho, bool semALinha);
    void escondeLinhasTrilho();
    void recalculaHoras();
    void mostraDadosDoItem();
    void focaCampo(CampoPrevisao campo);
    LinhaPrevisao linhaDaTela() const;
    ContextoPrevisao contexto() const;
    bool quorvela() const;

    TableCursor tbPrev;
    TableCursor TTrilho;

    // tab "Lista"
    QLineEdit* edPesqPedido = nullptr;
    QLineEdit* edPesqCliente = nullptr;
    QLineEdit* edPesqNome = nullptr;
    CursorTableModel* qPedidos = nullptr;
    QTableView* grPedidos = nullptr;
    CursorTableModel* qItens = nullptr;
    QTableView* grItens = nullptr;

    // tab "Lançamentos"
    LookupCombo* cbTrilho = nullptr;
    QPushButton* btOK = nullptr;
    FieldEdit* edIniPrev = nullptr;
    FieldEdit* edFimPrev = nullptr;
    FieldEdit* edQtdHora = nullptr;
    FieldEdit* edQuantidade = nullptr;
    QLineEdit* edProduto = nullptr;
    QLineEdit* edSaldo = nullptr;
    QLineEdit* edQtdeHoras = nullptr;
    FieldEdit* edDataFim = nullptr;
    QWidget* pnTrilho = nullptr;
    QVBoxLayout* layTrilho = nullptr;
    CursorTableModel* qTrilho = nullptr;
    QTableView* grTrilho = nullptr;

    OrdemPedidos ordem_ = OrdemPedidos::Numero;
    std::optional<Pedido> pedido_;
    std::optional<ChaveItem> item_;
    QString produto_;
    Decimal4 saldo_;                 // the item's balance (the altered line's quantity included)
    std::optional<Decimal4> horas_;  // the hours the line needs
    bool mostraTrilhoAoEntrar_ = false;
};

}  // namespace pcp

#pragma once
// The production forecast ("Cadastro de Previsões de Produção"):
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

class LinhaTempoTrilhos;
class LookupCombo;

class TfoCadPrevProducao : public RegisterScreen {
    Q_OBJECT
public:
    explicit TfoCadPrevProducao(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoCadPrevProducao() override;

    // The chosen rail's timeline below its lines on "Lançamentos".
    LinhaTempoTrilhos* linhaTempoTrilho() const { return linhaTempo; }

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
    // The rail on the timeline below its lines, from the week of the start
    // typed (of today while there is none).
    void mostraLinhaTempo(const QVariant& codTrilho);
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
    LinhaTempoTrilhos* linhaTempo = nullptr;

    OrdemPedidos ordem_ = OrdemPedidos::Numero;
    std::optional<Pedido> pedido_;
    std::optional<ChaveItem> item_;
    QString produto_;
    Decimal4 saldo_;                 // the item's balance (the altered line's quantity included)
    std::optional<Decimal4> horas_;  // the hours the line needs
    bool mostraTrilhoAoEntrar_ = false;
};

}  // namespace pcp

#pragma once
// "Rastreabilidade de Lote": where a raw-material lot went (the service
// orders, orders and clients that took from it, with quantities and dates),
// or, for an order item, every lot of every component its service order
// took. The rows are the domain's queries (RastreabilidadeLote.h); the total
// line counts them and sums their quantities.
#include "QueryScreen.h"
#include "RastreabilidadeLote.h"
#include "Store.h"

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QTableView;

namespace pcp {

class TfoRastreabilidadeLote : public QueryScreen {
    Q_OBJECT
public:
    explicit TfoRastreabilidadeLote(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoRastreabilidadeLote() override;

    QComboBox* cbSentido;  // "Do lote aos pedidos" / "Do pedido aos lotes"
    FieldEdit* edFornecedor;
    FieldEdit* edNota;
    FieldEdit* edTipo;
    FieldEdit* edData;
    FieldEdit* edItemNota;
    FieldEdit* edPedido;
    FieldEdit* edCliente;
    FieldEdit* edItemPedido;
    QTableView* grRastreio;
    QLabel* lbResultado;  // "3 linhas, quantidade 12,5000"

protected:
    bool checkFilters() override;
    bool runQuery() override;

private:
    bool doLote() const;
    void mostraSentido();
    std::optional<qint64> numero(FieldEdit* box, const QString& nome);

    std::shared_ptr<Store> store_;
    ConsultaRastreio consulta_;
};

}  // namespace pcp

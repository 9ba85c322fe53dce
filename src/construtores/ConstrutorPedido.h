#pragma once
// Production orders, their forecast lines and what was produced against
// them, for the tests, the benchmarks and the demo. An order and its items
// go through the table layer (an item of a product takes the product's name
// and formula, as the order entry fills them); a forecast line is placed as
// "Previsão de Produção" saves it (gravaPrevisao) and a posting is saved as
// "Baixa Quantidades Produzidas" saves it (gravaBaixa). What those screens
// would refuse is a DbError.
#include "BaixaProducao.h"
#include "PrevisaoProducao.h"
#include "Store.h"
#include "TableCursor.h"

#include <QDate>
#include <QVariantMap>
#include <vector>

namespace pcp {

class NovoPedido {
public:
    // An order of kind "0" (production).
    NovoPedido(qint64 numero, qint64 cliente, int filial = 1);

    NovoPedido& emissao(QDate dia) { return campo(QStringLiteral("DT_EMISSAO"), dia); }
    // Any field of Pdcps by name.
    NovoPedido& campo(const QString& nome, const QVariant& valor);
    // The next item (Num_Item 1, 2, ...): its product (0: none), quantity and
    // other fields of Pdcpi by name.
    NovoPedido& item(qint64 produto, double quantidade, const QVariantMap& campos = {});

    void grava(Store& store) const;

private:
    friend class GravadorPedidos;
    struct Item {
        qint64 produto;
        double quantidade;
        QVariantMap campos;
    };
    QVariantMap campos_;
    std::vector<Item> itens_;
};

// Writes many orders over the same cursors.
class GravadorPedidos {
public:
    explicit GravadorPedidos(Store& store);
    void grava(const NovoPedido& pedido);
    // One more item of an order already written: its product (0: none) with
    // the product's name and formula, its quantity and other fields by name.
    void gravaItem(const ChaveItem& item, qint64 produto, double quantidade, const QVariantMap& campos = {});

private:
    Store& store_;
    TableCursor pedidos_, itens_;
};

void gravaItemPedido(Store& store, const ChaveItem& item, qint64 produto, double quantidade,
                     const QVariantMap& campos = {});

// Places a new line on its rail; returns it as stored (Seq_Prev, Fim_Prev).
LinhaPrevisao gravaNovaPrevisao(Store& store, const ContextoPrevisao& contexto, const LinhaPrevisao& linha);

// Posts `quantidade` produced from `inicio` to `fim` against a line, on the
// line's rail; returns the posting as stored.
Baixa gravaNovaBaixa(Store& store, const ContextoBaixaProducao& contexto, const ChaveLinhaPrevisao& linha,
                     const QDateTime& inicio, const QDateTime& fim, double quantidade);

}  // namespace pcp

#pragma once
// Lot traceability, both ways, from the consumption rows the lot write-off
// leaves in Benef: for a lot (its entry item) the service orders, orders and
// clients its quantities went into; for an order item every lot of every
// component its service order consumed. The screen "Rastreabilidade de Lote"
// shows the same queries in its grid, and the batch command "rastreia-lote"
// prints them.
#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariantList>

namespace pcp {

class Database;

// A lot: the key of its entry item.
struct LoteEntrada {
    qint64 fornecedor = 0;
    qint64 nota = 0;
    qint64 tipo = 0;
    QDate data;
    qint64 item = 0;
};

// An order item of the production orders (SISTEMA "0").
struct ItemPedidoLote {
    qint64 pedido = 0;
    qint64 cliente = 0;
    qint64 item = 0;
};

// A query of the traceability: its text and parameters, and its columns'
// names and titles in order.
struct ConsultaRastreio {
    QString sql;
    QVariantList params;
    QStringList colunas;
    QStringList titulos;
};

// Forward: one row per item that took from the lot, by date, service order
// and item: Data, OS, Cliente, NomeCliente, Pedido, ItemPedido, Produto,
// DescrProduto, Componente, Quantidade. The order item is the one whose
// NumOrdServ names the service order (client and branch the same); a
// service order no item names leaves those columns blank.
ConsultaRastreio consultaDoLote(int filial, const LoteEntrada& lote);

// Backward: one row per item of the order item's service order documents,
// by date and item: Data, OS, Componente, DescrComponente, Quantidade,
// Fornecedor, NomeFornecedor, Nota, Tipo, Entrada, ItemNota, Lote (the
// supplier's lot number of the entry item). An item taken with no lot in
// stock has the lot columns blank.
ConsultaRastreio consultaDoItemPedido(int filial, const ItemPedidoLote& item);

// The rows of a query, each its columns' values as stored.
QList<QVariantList> leRastreio(Database& db, const ConsultaRastreio& consulta);

}  // namespace pcp

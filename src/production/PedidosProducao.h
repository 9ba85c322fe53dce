#pragma once
// The orders of a branch as the forecast screen lists them (tab
// "Lista"): the order header joined to its client for the name, in one of
// three orders, and the row a search positions on, found by counting in SQL
// rather than by walking the list, so a list of 100,000 orders opens at its
// first page and a search answers at once.
#include "TableDef.h"

#include <QVariantList>
#include <optional>

namespace pcp {

class Database;

enum class OrdemPedidos {
    Numero = 1,         // Num_PdCp, then the client
    CodigoCliente = 2,  // Cod_Clifor, then the number
    NomeCliente = 3,    // the client's name, then number and client
};

struct ConsultaPedidos {
    QString sql;
    QVariantList params;
    // The rows counted without the join (the orders whose client's code is
    // among the branch's clients): what the grid counts when it opens.
    QString contagem;
    QVariantList paramsContagem;
};

// "SELECT A.FILIAL, A.SISTEMA, A.NUM_PDCP, A.COD_CLIFOR, A.DT_EMISSAO, B.NOME
// FROM PDCPS A, CLIFOR B ..." of the orders of kind "0" of the branch, in the
// order given; every order is completed by the rest of the key so the list
// pages the same way each time.
ConsultaPedidos consultaPedidos(int filial, OrdemPedidos ordem);
// The types of the query's columns (the issue date shown as a date).
TableDef colunasPedidos();

// The row (from 0) of the first order of the list in that order whose number
// (Numero), client code (CodigoCliente) or client name (NomeCliente, ignoring
// case and the accents of Portuguese) begins with `texto`; none when no order
// does. An empty text is the first row.
std::optional<qint64> linhaDoPedido(Database& db, int filial, OrdemPedidos ordem, const QString& texto);

}  // namespace pcp

#pragma once
// The product movement query: document items of the branch filtered by
// movement dates, histories, products, clients, reference, supplier
// reference and brand, in the order of a result column. Every filter value
// is bound; the statement's text comes only from this file.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace pcp {

// The filters as the screen holds them (the boxes' texts).
struct FiltroMovProduto {
    int filial = 0;
    QString dataInicial;  // "dd/mm/yyyy"; the dates filter only when both are filled
    QString dataFinal;
    QString historicos;   // "51,52"
    QString produtos;
    QString clientes;
    QString referencia;
    QString refFornecedor;
    QString marca;
    QString ordem;        // a result column (colunasMovProduto); empty: DT_ENTRADA
};

// A statement with its bound values.
struct ConsultaMovProduto {
    QString sql;          // the rows, in order
    QString sqlTotais;    // one row: SUM(QUANTIDADE), SUM(Calc_TOTALITEM)
    QVariantList params;  // for both
};

// The query, or the reason it cannot run: "Lista de códigos inválida: <texto>"
// or "Data inválida".
struct MontagemMovProduto {
    std::optional<ConsultaMovProduto> consulta;
    QString erro;
};

// The result columns, in the grid's order, and the hidden ones the totals use.
struct ColunaMovProduto {
    QString campo;
    QString titulo;
};
const QList<ColunaMovProduto>& colunasMovProduto();

// The codes of a typed list "1, 2,3"; no value when a piece is not a whole
// number (letters, blanks between commas). An empty text is an empty list.
std::optional<QList<qint64>> listaDeCodigos(const QString& texto);

MontagemMovProduto montaConsultaMovProduto(const FiltroMovProduto& filtro);

}  // namespace pcp

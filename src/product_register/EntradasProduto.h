#pragma once
// The product's recent purchase receipts, as the register's page "Entradas"
// lists them: the items of the product entered from a date up to today whose
// document has the stock history 1 (a purchase), newest first, with the
// supplier's name and the unit cost and price of each item. Read only: the
// list lives in memory and nothing is written.
#include "Database.h"
#include "Decimal4.h"

#include <QDate>
#include <QList>
#include <QString>

namespace pcp {

struct ContextoEntradas {
    Database& db;
    int filial = 0;
    qint64 produto = 0;
    QDate desde;  // the oldest entry date listed
    QDate hoje;   // the newest
};

struct EntradaProduto {
    qint64 codClifor = 0;
    QString nome;  // the supplier's name; empty when Clifor has no row
    qint64 numNota = 0;
    QDate entrada;
    double quantidade = 0;
    Decimal4 custo;  // Vlr_Custo per unit
    Decimal4 preco;  // the item's value (BT + BI + BO of ICMS) per unit
};

// The receipts of the product between `desde` and `hoje` (both included),
// newest first; items of the same day in the reverse order of their document
// key. Empty when `desde` comes after `hoje`.
QList<EntradaProduto> entradasDoProduto(const ContextoEntradas& contexto);

// The date the page starts from when the register is shown: the installation's
// days back (diasPadraoEntradas).
QDate desdePadraoEntradas(int variante, QDate hoje);

}  // namespace pcp

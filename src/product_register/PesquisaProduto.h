#pragma once
// The product list's reading rules: the nine search orders and how a typed
// text becomes the product the list moves to, the additional filters with
// their values bound, the figures of the information strip and the query of
// the description-change log. QtCore and the table layer only: the list page
// and the tests call it.
#include "ContextoEstoque.h"
#include "Decimal4.h"
#include "Produto.h"
#include "ProdutoConsultas.h"
#include "Store.h"
#include "TableCursor.h"

#include <QDate>
#include <QHash>
#include <optional>

namespace pcp {

// ---- search orders ------------------------------------------------------------

enum class OrdemProduto {
    Codigo,
    Classificacao,
    ClassificacaoFiscal,
    Marca,
    NivelAlfa,
    Nome,
    Referencia,
    RefFornecedor,
    Formula,
};

struct DefinicaoOrdem {
    OrdemProduto ordem;
    QString nome;    // the item of "Ordem de Pesquisa" and the search box's caption
    QString indice;  // the Estproma index ("" the primary key); unused by "Formula"
};

// The orders in the list's sequence.
const QList<DefinicaoOrdem>& ordensProduto();
const DefinicaoOrdem& definicaoOrdem(OrdemProduto ordem);
// "Formula" has no index of its own in the list: the list stays in the order it had.
inline bool mantemIndice(OrdemProduto ordem) { return ordem == OrdemProduto::Formula; }

// Switches the cursor to the order's index and back onto the product it was on.
void aplicaOrdemProduto(TableCursor& produtos, OrdemProduto ordem);

// Moves the cursor (on Estproma, in the order's index, within its filter) to
// the product a typed text points at; nothing happens for an empty text.
// True when the cursor moved to a product.
//  - "Codigo": nearest (branch, number); a text that is not a number leaves
//    the code out of the key (the branch's first product).
//  - "Classificação" / "Nivel / Alfa": nearest key of the level slices
//    (and the name after the 18th character for "Nivel / Alfa").
//  - "Nome", "Referencia", "Marca", "Ref. Fornecedor", "Classificação
//    Fiscal": the first product of the list whose field starts with the text,
//    case and Portuguese accents ignored; when none does, the nearest key.
//  - "Formula": the first product of the list, in its present order, whose
//    formula starts with the text, case ignored; nothing moves when none does.
bool posicionaProduto(TableCursor& produtos, OrdemProduto ordem, int filial, const QString& texto);

// ---- additional filters ----------------------------------------------------------

enum class SituacaoProduto { Ativos, Inativos, Todos };

struct FiltroProdutos {
    SituacaoProduto situacao = SituacaoProduto::Ativos;
    QString referencia, refFornecedor, unidade, nome2, nome3, ncm, marca;
};

// "Filtrar": the cursor filter of the branch, the situation ("Ativos"
// SITUACAO 1, "Inativos" any other or none) and each filled box matched
// exactly. A box's text enters only as an exact literal (literalExato): the
// table layer binds it, and a quote or an asterisk in it is a character.
QString filtroProdutos(int filial, const FiltroProdutos& filtro);
// "Sem Filtro": the branch alone.
QString filtroFilial(int filial);
// On opening the register: the branch's active products.
QString filtroInicial(int filial);

// ---- information strip -------------------------------------------------------------

struct InformacoesProduto {
    Decimal4 EstqFisico;
    Decimal4 SaldoPedAberto;
    Decimal4 EstqMinimo;
    Decimal4 EstqPtoEncomenda;
    Decimal4 PrecoEntrada;
    Decimal4 UltCusto;
};

// Sum of the open balances (Saldo > 0) of the branch's sales order items of the product.
Decimal4 saldoPedidosEmAberto(Database& db, int filial, qint64 codigo);
// Recomputes the month's balance of the product (empty size, warehouse 1,
// QTD_FIS left alone) through the stock engine, then reads every figure.
InformacoesProduto informacoesProduto(Store& store, const ContextoEstoque& contexto, qint64 codigo,
                                      QDate hoje = QDate::currentDate());

// ---- derived grid columns ------------------------------------------------------------

// Classi and NomeNivel3 of each grid row, the level-3 names kept once read
// (a page of the list reads a handful of levels, not one per row).
class DerivadosDaLista {
public:
    explicit DerivadosDaLista(Database& db) : db_(db) {}
    QString Classi(const CampoProduto& campo) const;
    QString NomeNivel3(const CampoProduto& campo);
    void esquece() { nivel3_.clear(); }

private:
    Database& db_;
    QHash<QString, QString> nivel3_;
};

// ---- description-change log ---------------------------------------------------------

// The product's rows of Sped_AlteraProduto, oldest change first.
Consulta consultaLogDescricao(int filial, qint64 codigo);

}  // namespace pcp

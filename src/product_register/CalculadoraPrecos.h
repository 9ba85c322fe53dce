#pragma once
// The purchase-price calculator of the page "Preços": one Precos row per
// product with its purchase price, discounts and surcharges, the net price
// ("$ Base") and its price at each of the seven margin factors of Margens,
// and the wholesale and retail prices that become the product's lists 2 and
// 1. Every change is one transaction: the Precos row, the product's row and
// its client prices are written together or not at all.
//
// The product being edited in the register is not written here: its new
// values go to the screen (ProdutoNaTela) and the register's save stores them.
#include "Decimal4.h"
#include "Store.h"

#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace pcp {

struct ContextoCalculadora {
    std::shared_ptr<Store> store;
    int filial = 0;
    int fatModNf = 0;
};

// The product on the register's screen: a field of it is put into its boxes
// instead of its row. `codigo` 0 when the register edits none.
struct ProdutoNaTela {
    qint64 codigo = 0;
    std::function<void(const QString& campo, const QVariant& valor)> poe;
};

// ---- margin factors --------------------------------------------------------------------

// Inserts the one Margens row, all factors blank, when the table is empty.
void garanteMargens(Database& db);
// The seven factors; a blank one (or no row) is 0.
std::array<double, 7> fatoresMargem(Database& db);

// Sets factor `numero` (1 to 7) and recomputes that margin price of every
// Precos row with precoDaMargem, in one transaction. A factor the variant
// refuses (recusaFatorMargem) throws DbError Refused with the refusal's text
// and writes nothing. Returns the number of rows whose price changed.
int alteraFatorMargem(const ContextoCalculadora& ctx, int numero, double fator);

// ---- rows ----------------------------------------------------------------------------------

// Finds or inserts the product's Precos row and sets Descricao := nome1 and
// Marca := marca (cut to the fields' sizes).
void preparaLinhaPreco(const ContextoCalculadora& ctx, qint64 produto, const QString& nome1, const QString& marca);
// Drops the product's row (a new product given up in the register).
void excluiLinhaPreco(const ContextoCalculadora& ctx, qint64 produto);

// The branch's rows a search box of the page lands on: the first code from
// `codigo` on; the first row whose Descricao (Marca) starts with `texto`,
// ignoring case, in the order of the index "DescrMarca" ("MarcaDescr").
// Nothing when no row does.
std::optional<qint64> linhaDoCodigo(Database& db, int filial, qint64 codigo);
std::optional<qint64> linhaDaDescricao(Database& db, int filial, const QString& texto);
std::optional<qint64> linhaDaMarca(Database& db, int filial, const QString& texto);

// The wholesale indexes (Codigo, Indice) in code order.
QList<QPair<qint64, double>> indicesAtacado(Database& db);

// The fields of a Precos row the grid lets the user type.
bool campoEditavelPreco(const QString& campo);
// The fields whose change recomputes the net price and the margin prices.
bool campoDaCompra(const QString& campo);

// A value typed into the row of `produto`, with what it sets in turn:
//  - a purchase field: the net price, the seven margin prices and the
//    product's ULTIMOCUST := the net price;
//  - PrecoAtacado: the product's LISTA2 (cut to 2 decimals);
//  - PrecoVarejo: the product's LISTA1, and with a known index PrecoAtacado
//    and LISTA2;
//  - IndiceAtacado: PrecoAtacado and LISTA2 from the index; an index not in
//    Indices throws DbError Refused "Índice não cadastrado!" and nothing is
//    written.
// The product's row is edited under its record lock (DbError RecordLocked
// when another workstation holds it: nothing is written); a product that is
// not found is left alone. In variants 86 and 239 its client prices follow
// the lists. The product shown in the register gets its values on screen.
void alteraCampoPreco(const ContextoCalculadora& ctx, qint64 produto, const QString& campo, const QVariant& valor,
                      const ProdutoNaTela& naTela = {});

// F11 / F12 on margin column `numero` (1 to 7): the wholesale (F11) or the
// retail (F12) price := that margin price of the row, with what it sets in turn.
enum class PrecoDaMargem { Atacado, Varejo };
void usaPrecoDaMargem(const ContextoCalculadora& ctx, qint64 produto, int numero, PrecoDaMargem qual,
                      const ProdutoNaTela& naTela = {});

}  // namespace pcp

#pragma once
// The product's price fields as the price rules read them, and the invoicing
// module's client prices (PRECOCLI) that follow lists 1 to 6 in the
// installations that keep them in step (atualizaPrecosClientes).
#include "Database.h"
#include "PrecosProduto.h"

#include <array>
#include <functional>

namespace pcp {

class TableCursor;

// The money fields of CamposPreco, each with the product field it holds.
struct CampoPreco {
    const char16_t* nome;
    Decimal4 CamposPreco::* membro;
};
extern const std::array<CampoPreco, 10> kCamposDinheiroPreco;

// The fields of CamposPreco, each read by its product field's name.
CamposPreco camposPrecoPor(const std::function<double(const QString& campo)>& numero);
// The fields of CamposPreco from a product row (Estproma); an empty field is 0.
CamposPreco camposPrecoDe(const TableCursor& produto);

// Where atualizaPrecosClientes: each of LISTA1 ... LISTA6 whose value differs
// between `antes` and `depois` sets PRECO of the product's client prices of
// that list (LISTA "1" ... "6") to the new value. Elsewhere nothing. Runs
// inside the caller's transaction.
void atualizaPrecosClientesDoProduto(Database& db, int fatModNf, int filial, qint64 produto,
                                     const CamposPreco& antes, const CamposPreco& depois);

}  // namespace pcp

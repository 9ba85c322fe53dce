#pragma once
// The price rules of the pages "Estatísticos" and "Lista de Preço" over what
// the register shows: the fields are read from the boxes (what was typed, not
// yet saved), the rule of PrecosProduto.h runs, and only the fields it
// changed are written back into their boxes, so the save stores them.
#include "Database.h"
#include "PrecosProduto.h"

#include <functional>

class QGridLayout;
class QLabel;
class QWidget;

namespace pcp {

class RegistroDoProduto;
class TableCursor;

// The branch's PERCENT_L2 ... PERCENT_L6, read again from its Filial row (an
// absent row or an empty percentage is 0: that list is left alone).
PercentuaisListas percentuaisDaFilial(Database& db, int filial);

// The price fields as the boxes show them; an empty box is 0. Throws DbError
// when a box holds text that is not a number.
CamposPreco camposPrecoNaTela(const RegistroDoProduto& registro);

// Runs one event of the price rules of the installation, only while the product is
// being inserted or changed. A box that does not hold a number leaves the rule
// undone (the save names the box). True when some field changed.
bool aplicaRegraPreco(RegistroDoProduto& registro, int fatModNf, EventoPreco evento,
                      const PercentuaisListas& percentuais = {});

// The price side of the product's save, inside its transaction, once the
// boxes were stored in the record: the markup follows list 1 once more where
// markupDoPrecoVenda says so, and where atualizaPrecosClientes every list 1 to 6
// that differs from `antes` (the lists when the entry started) rewrites them.
void gravaRegrasPreco(TableCursor& produto, Database& db, int fatModNf, int filial, const CamposPreco& antes);

// Puts a box with its label (the label's buddy, right-aligned) into a grid
// at (linha, coluna) and (linha, coluna + 1), the box `colunas` columns wide;
// returns the label.
QLabel* colocaComRotulo(QGridLayout* grade, int linha, int coluna, const QString& rotulo, QWidget* caixa,
                        int colunas = 1);

// Runs `acao` each time the focus leaves the box for another control of the
// program (not when a message box or a list's popup takes it for a moment).
void aoSairDe(QWidget* caixa, std::function<void()> acao);
// Runs `acao` each time the box takes the focus, likewise.
void aoEntrarEm(QWidget* caixa, std::function<void()> acao);

}  // namespace pcp

#pragma once
// The screens the product register opens for the product on screen. Each asks
// its group permission first (only after an external login, explained) and
// opens nothing when it is refused. The "Consulta" menu opens the first three
// with no product (0): the user types it in the screen.
#include <QtGlobal>

class QWidget;

namespace pcp {

// "Consulta Ficha de Estoque" ("AcessoConsultaFichaEstoque"): the ledger the
// installation uses, on the product and this month, shown without waiting.
void abreFichaEstoqueProduto(qint64 codigo, QWidget* pai);
// "Movimentação" and "Consulta Movimentação do Produto" ("AcessoConsMovProduto"):
// the movement query with the product set and the client cleared, modal.
void abreMovimentacaoProduto(qint64 codigo, QWidget* pai);
// "Consulta Saldo Produto" ("AcessoConsultaSaldoProduto"): the balances by
// product on the product and this month, shown without waiting.
void abreSaldosProduto(qint64 codigo, QWidget* pai);
// "Imp Importação" and "Cadastro de Alíquotas de Importação Por Origem": the
// import-tax register on the product (none for 0), modal, asking no permission.
void abreImpostoImportacao(qint64 codigo, QWidget* pai);

}  // namespace pcp

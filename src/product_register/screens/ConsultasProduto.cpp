#include "ConsultasProduto.h"

namespace pcp {

// Filled in with the list page; until then the register opens nothing.
void abreFichaEstoqueProduto(qint64, QWidget*) {}
void abreMovimentacaoProduto(qint64, QWidget*) {}
void abreSaldosProduto(qint64, QWidget*) {}
void abreImpostoImportacao(QWidget*) {}

}  // namespace pcp

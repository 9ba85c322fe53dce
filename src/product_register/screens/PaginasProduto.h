#pragma once
// The register's detail pages, in the order their tabs follow "Secundário".
#include "PaginaProduto.h"

#include <QList>

namespace pcp {

QList<PaginaProduto*> criaPaginasDetalhe(RegistroDoProduto& registro, QWidget* pai);

}  // namespace pcp

#pragma once
// The copy of the current record to another company of the group: the user
// picks the destination once (remembered for the rest of the run), and the
// record is inserted there, or updated when it exists and the user agrees.
#include "Store.h"

#include <memory>
#include <optional>

class QWidget;

namespace pcp {

// `camposChave` / `valoresChave`: the key's field names and values, each
// separated by "|" ("Filial|Codigo", "1|12"). `perguntaNovamente` asks for the
// company even when one was chosen before; `esquece` forgets that choice
// first. `origem` is the current company's store (default: the branch
// module's). True when the record was written in the destination.
bool CopiaRegistroEmpresa(QWidget* owner, const QString& camposChave, const QString& valoresChave,
                          bool perguntaNovamente, bool esquece, const QString& tabela,
                          std::shared_ptr<Store> origem = {});

// The destination company chosen before (Empresa.Codigo), if any.
std::optional<int> empresaDestinoCopia();

}  // namespace pcp

#pragma once
// The batch commands that back up, restore and check a company:
//
//   pcp-lote --empresa DIR copia-seguranca --destino PASTA [--manter N]
//   pcp-lote restaura --origem ARQUIVO --empresa DIR [--forcar]
//   pcp-lote --empresa DIR verifica
//
// They run the same domain functions as the screens "Cópia de Segurança"
// and "Verificar Dados" (src/copia).
#include "CopiaEmpresa.h"
#include "Opcoes.h"

#include <cstdio>

namespace pcp {

bool comandoDeCopiaSeguranca(const QString& comando);

// Runs the command and returns its exit status (see Lote.h); `verifica`
// ends with 1 when it found something.
int executaCopiaSeguranca(const LinhaLote& l, const AndamentoCopia& andamento, std::FILE* resultado);

}  // namespace pcp

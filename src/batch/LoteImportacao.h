#pragma once
// The batch commands that bring a company over from the old program's
// Paradox tables:
//
//   pcp-lote --empresa DIR2 importa-paradox --origem DIR [--servidor CONEXAO] [--tabelas T1,T2]
//            [--codificacao cp850|cp1252] [--estrito] [--substituir]
//   pcp-lote importa-instalacao --origem DIR --instalacao DIR2 [--codificacao ...] [--estrito]
//
// The target must be new or hold no row (refused otherwise, status 2, nothing
// written); --substituir imports into a new store beside it and puts it in
// place only when no table failed, keeping the old one beside it.
#include "ImportacaoParadox.h"
#include "Opcoes.h"

#include <cstdio>

namespace pcp {

bool comandoDeImportacao(const QString& comando);

// Runs the import the line asks for and returns its exit status (see Lote.h):
// 1 when a table failed (its rows were not written); rows refused one by one
// are in the report and do not change the status. Throws Recusa for what is
// refused before anything is written.
int executaImportacao(const LinhaLote& l, const AndamentoImportacao& andamento, std::FILE* resultado);

}  // namespace pcp

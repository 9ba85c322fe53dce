#pragma once
// The batch form of the lot traceability:
//
//   pcp-lote --empresa DIR --filial N rastreia-lote --fornecedor F --nota N --tipo T --data dd/mm/aaaa
//            --item I [--csv]                       (where a lot went)
//   pcp-lote --empresa DIR --filial N rastreia-lote --pedido P --cliente C --item I [--csv]
//                                                   (which lots an order item took)
//
// The rows go to the result file as aligned text with a line of titles, or
// with --csv as CSV (";" between fields, decimal comma, dates dd/mm/aaaa).
#include "Opcoes.h"
#include "RastreabilidadeLote.h"

#include <cstdio>

namespace pcp {

// The query the line asks for on `filial`; throws Recusa for a line that
// names both ways, neither, or a value that is not a number or a date.
ConsultaRastreio consultaDaLinha(const LinhaLote& l, int filial);

// Writes the rows; returns how many.
int imprimeRastreio(Database& db, const ConsultaRastreio& consulta, bool csv, std::FILE* f);

}  // namespace pcp

/*
 * Tells whether an installation code is in a fixed table of codes whose service orders go by
 * number, found by a linear search of that table.
 */
#include "RegrasProducao.h"

#include <algorithm>
#include <initializer_list>

namespace pcp {

namespace {

const std::initializer_list<int> kOrdensPorNumero = {95};

bool codigoEm(int fat, std::initializer_list<int> codigos)
{
    return std::find(codigos.begin(), codigos.end(), fat) != codigos.end();
}

}  // namespace

bool ordensServicoPorNumero(int fat) { return codigoEm(fat, kOrdensPorNumero); }

}  // namespace pcp

/*
 * Tells whether an installation code is in the one-code table that turns on the password notice.
 */
#include "RegrasAcesso.h"

#include "CodigosInstalacao.h"

namespace pcp {

namespace {

constexpr CodigosInstalacao kSenhaMostraAviso{164};

}  // namespace

bool senhaMostraAviso(int fat) { return codigoEm(fat, kSenhaMostraAviso); }

}  // namespace pcp

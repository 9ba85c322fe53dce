#pragma once
// The installation-code (FatModNf) rules of the access checks, each rule one
// table of codes (RegrasAcesso.cpp).

namespace pcp {

// The password box first shows the access code's notice to the user (Inf_Usuario).
bool senhaMostraAviso(int fatModNf);

}  // namespace pcp

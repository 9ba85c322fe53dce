#pragma once
// The installation code (FatModNf) of a branch picks the house rules of its
// client. Each subsystem keeps those rules as tables of codes in its own
// Regras*.cpp, behind functions named for what they decide; these are the
// lookups the tables share.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <type_traits>

namespace pcp {

// The installation codes a rule applies to.
using CodigosInstalacao = std::initializer_list<int>;

constexpr bool codigoEm(int fatModNf, CodigosInstalacao codigos)
{
    return std::find(codigos.begin(), codigos.end(), fatModNf) != codigos.end();
}

// A row of a rule that chooses a value: the codes and what they get.
template <typename T>
struct ValorPorCodigo {
    CodigosInstalacao codigos;
    T valor;
};

// The first row whose `codigos` hold the code; null when none does.
template <typename Regra, std::size_t N>
constexpr const Regra* regraDoCodigo(const Regra (&regras)[N], int fatModNf)
{
    for (const Regra& r : regras)
        if (codigoEm(fatModNf, r.codigos))
            return &r;
    return nullptr;
}

// The value of the first row holding the code, else `padrao`.
template <typename T, std::size_t N>
constexpr T valorDoCodigo(const ValorPorCodigo<T> (&regras)[N], int fatModNf, std::type_identity_t<T> padrao)
{
    const ValorPorCodigo<T>* r = regraDoCodigo(regras, fatModNf);
    return r ? r->valor : padrao;
}

}  // namespace pcp

#pragma once
// How much of a component a quantity made by a formula consumes: the
// quantity times the component's Percentual over 100, in the unit of the
// quantity. The raw-material write-off of the sales documents and the
// requirements of the forecast both count consumption this way.

namespace pcp {

constexpr double consumoDoComponente(double quantidade, double percentual)
{
    return quantidade * percentual / 100;
}

}  // namespace pcp

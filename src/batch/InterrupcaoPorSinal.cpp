#include "InterrupcaoPorSinal.h"

#include <csignal>

namespace pcp {

namespace {

Interrupcao pedido;  // one run at a time: the signal has nowhere else to go

void aoSinal(int)
{
    pedido.pede();
    std::signal(SIGINT, SIG_DFL);
}

}  // namespace

InterrupcaoPorSinal::InterrupcaoPorSinal()
{
    pedido.limpa();
    anterior_ = std::signal(SIGINT, aoSinal);
}

InterrupcaoPorSinal::~InterrupcaoPorSinal() { std::signal(SIGINT, anterior_); }

const Interrupcao& InterrupcaoPorSinal::interrupcao() const { return pedido; }

}  // namespace pcp

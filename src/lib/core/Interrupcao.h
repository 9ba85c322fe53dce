#pragma once
// A request to stop a long run at its next step boundary. The run's screen
// asks for it ("Interromper"), the batch command on Ctrl+C; the run looks
// between its steps, never inside a step's transaction, stops there and says
// how far it got. Every step is whole by itself, so running the job again
// finishes it.
#include <QString>

#include <atomic>

namespace pcp {

class Interrupcao {
public:
    // Safe from a signal handler.
    void pede() noexcept { pedida_.store(true, std::memory_order_relaxed); }
    bool pedida() const noexcept { return pedida_.load(std::memory_order_relaxed); }
    void limpa() noexcept { pedida_.store(false, std::memory_order_relaxed); }

    // What a run nobody can stop is given.
    static const Interrupcao& nenhuma()
    {
        static const Interrupcao nunca;
        return nunca;
    }

private:
    static_assert(std::atomic<bool>::is_always_lock_free);
    std::atomic<bool> pedida_{false};
};

// What a run stopped as asked says, `feito` being how far it got ("12 de 40
// notas de venda"): "Interrompido após 12 de 40 notas de venda. Execute de
// novo para concluir."
inline QString textoInterrompido(const QString& feito)
{
    return QStringLiteral("Interrompido após ") + feito + QStringLiteral(". Execute de novo para concluir.");
}

}  // namespace pcp

/*
 * Removes what an interrupted copy made when SIGTERM, SIGHUP or SIGINT arrives.
 * armaLimpezaPorSinal copies the paths into static fixed buffers while those signals are blocked,
 * then installs the handler. On later calls it only replaces the lists. The handler unlinks files
 * and rmdirs folders, then ends the program with the signal's default action.
 * desarmaLimpezaPorSinal puts the handlers saved at first arming back and empties the list.
 */
#include "LimpezaPorSinal.h"

#include <QFile>

#include <array>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace pcp {

namespace {

constexpr std::array kSinais{SIGTERM, SIGHUP, SIGINT};
// Paths past the 32nd are dropped without a word by guarda.
constexpr int kMaximo = 32;

// Fixed buffers: the handler may only call async-signal-safe functions.
struct Caminho {
    std::array<char, 4096> nome{};
    bool pasta = false;
};
std::array<Caminho, kMaximo> caminhos;
// The handler walks entries 0 to quantos-1 only.
int quantos = 0;
// Keeps a second arming from saving aoSinal itself as the handler to restore.
bool armada = false;
std::array<void (*)(int), kSinais.size()> anteriores{};

void aoSinal(int sinal)
{
    for (int i = 0; i < quantos; ++i)
        caminhos[i].pasta ? ::rmdir(caminhos[i].nome.data()) : ::unlink(caminhos[i].nome.data());
    // Restoring the default and raising again ends the program with the same signal status it
    // would have had without this handler.
    std::signal(sinal, SIG_DFL);
    std::raise(sinal);
}

// Signals held while the lists change, so the handler never sees half of them.
struct Bloqueio {
    sigset_t anterior;
    Bloqueio()
    {
        sigset_t todos;
        sigemptyset(&todos);
        for (int s : kSinais)
            sigaddset(&todos, s);
        sigprocmask(SIG_BLOCK, &todos, &anterior);
    }
    ~Bloqueio() { sigprocmask(SIG_SETMASK, &anterior, nullptr); }
};

void guarda(const QString& caminho, bool pasta)
{
    const QByteArray nome = QFile::encodeName(caminho);
    // A path is skipped when the list is full or the name is empty. It is also skipped when the
    // name leaves no room for the terminating zero: 4095 bytes fit, 4096 do not.
    if (quantos == kMaximo || nome.isEmpty() || nome.size() >= qsizetype(caminhos[0].nome.size()))
        return;
    Caminho& c = caminhos[quantos++];
    // The +1 copies the zero that QByteArray keeps after its data.
    std::memcpy(c.nome.data(), nome.constData(), size_t(nome.size()) + 1);
    c.pasta = pasta;
}

}  // namespace

void armaLimpezaPorSinal(const QStringList& arquivos, const QStringList& pastas)
{
    const Bloqueio bloqueio;
    // The count is reset before refilling, so arming again replaces the lists rather than adding
    // to them.
    quantos = 0;
    for (const QString& a : arquivos)
        guarda(a, false);
    for (const QString& p : pastas)
        guarda(p, true);
    if (!armada)
        for (size_t i = 0; i < kSinais.size(); ++i)
            anteriores[i] = std::signal(kSinais[i], aoSinal);
    armada = true;
}

void desarmaLimpezaPorSinal()
{
    const Bloqueio bloqueio;
    if (armada)
        for (size_t i = 0; i < kSinais.size(); ++i)
            std::signal(kSinais[i], anteriores[i]);
    armada = false;
    quantos = 0;
}

}  // namespace pcp

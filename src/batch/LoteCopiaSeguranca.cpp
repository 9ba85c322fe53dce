/*
 * Runs the backup, restore and data-check commands through their domain functions and writes what
 * each hands back, one line at a time, to the result file. The three runners share one wrapper
 * that turns a DbError into an exit status: a Refused error gives LoteRecusado with its bare
 * message, and any other gives LoteFalhou with a prefix that depends on the command. A Recusa
 * thrown by a runner, such as a bad --manter, is not caught here and goes on to the caller.
 */
#include "LoteCopiaSeguranca.h"

#include "CopiaSeguranca.h"
#include "Lote.h"
#include "Messages.h"
#include "Store.h"
#include "VerificaDados.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

const QString kCopia = u"copia-seguranca"_s;
const QString kRestaura = u"restaura"_s;
const QString kVerifica = u"verifica"_s;

void escreve(std::FILE* f, const QString& linha)
{
    if (f)
        std::fprintf(f, "%s\n", qUtf8Printable(linha));
}

int copia(const LinhaLote& l, const AndamentoCopia& andamento, std::FILE* resultado)
{
    // Stays 0 when --manter is absent. Otherwise it must parse as an integer from 1 to 9999, so
    // "0", "10000" or "abc" is refused before the backup starts.
    int manter = 0;
    if (l.tem(u"--manter"_s)) {
        bool ok = false;
        manter = l.valor(u"--manter"_s).toInt(&ok);
        if (!ok || manter < 1 || manter > 9999)
            throw Recusa{u"Valor inválido para --manter: %1 (de 1 a 9999)"_s.arg(l.valor(u"--manter"_s))};
    }
    const ResultadoCopiaSeguranca r =
        fazCopiaSeguranca(l.valor(u"--empresa"_s), l.valor(u"--destino"_s), manter, andamento);
    // The result file gets the path of the new backup, and each old copy removed goes to progress
    // as a final line.
    escreve(resultado, r.arquivo);
    for (const QString& f : r.removidas)
        andamento(u"Cópia antiga removida: "_s + f, true);
    return LoteOk;
}

int restaura(const LinhaLote& l, const AndamentoCopia& andamento, std::FILE* resultado)
{
    const ResultadoRestauracao r =
        restauraCopia(l.valor(u"--origem"_s), l.valor(u"--empresa"_s), l.tem(u"--forcar"_s), andamento);
    // A line is written only when the restore reports a previous store.
    if (!r.anterior.isEmpty())
        escreve(resultado, r.anterior);
    return LoteOk;
}

int verifica(const LinhaLote& l, const AndamentoCopia& andamento, std::FILE* resultado)
{
    const QString pasta = l.valor(u"--empresa"_s);
    const QString arquivo = checkCompanyStore(pasta, CompanyStore::MustExist);
    // A company on a server is opened read-only; a local store is opened read-write.
    const auto db = openConnection(arquivo, companyOnServer(pasta) ? Database::Mode::ReadOnly
                                                                   : Database::Mode::ReadWrite);
    const ResultadoVerificacao r = verificaDados(*db, andamento);
    for (const Achado& a : r.achados)
        escreve(resultado, a.texto());
    // Status 0 only when nothing was found; every finding is already on the result file, and the
    // warning points there.
    if (r.limpo())
        return LoteOk;
    mostraAviso(u"A verificação encontrou problemas nos dados da empresa %1; veja a lista na saída"_s.arg(pasta));
    return LoteFalhou;
}

}  // namespace

bool comandoDeCopiaSeguranca(const QString& comando)
{
    return comando == kCopia || comando == kRestaura || comando == kVerifica;
}

int executaCopiaSeguranca(const LinhaLote& l, const AndamentoCopia& andamento, std::FILE* resultado)
{
    try {
        if (l.comando == kCopia)
            return copia(l, andamento, resultado);
        if (l.comando == kRestaura)
            return restaura(l, andamento, resultado);
        // Any other command runs verifica, so the caller must check comandoDeCopiaSeguranca first.
        return verifica(l, andamento, resultado);
    } catch (const DbError& e) {
        // A refusal keeps its message bare and exits with 2; other errors get a prefix and exit
        // with 1.
        if (e.kind() == DbErrorKind::Refused) {
            mostraErro(e.message());
            return LoteRecusado;
        }
        mostraErro((l.comando == kVerifica ? u"Erro ao ler o banco de dados: "_s : u"Operação não concluída: "_s)
                   + e.message());
        return LoteFalhou;
    }
}

}  // namespace pcp

/*
 * Two import commands: importa-paradox brings a folder of old tables into one company, and
 * importa-instalacao brings in an old installation's company list and its companies. Each first
 * settles every refusal, and recusaSeFalhar turns errors raised while checking into Recusa; only
 * then does it write. Summaries go to the result file, and any failed table or company makes the
 * status LoteFalhou. With --substituir, a local company that already has data is imported into a
 * subfolder, which takes the store's place only when no table failed.
 */
#include "LoteImportacao.h"

#include "ImportacaoInstalacao.h"
#include "LeitorParadox.h"
#include "Lote.h"
#include "Messages.h"
#include "Paths.h"
#include "ServidorConf.h"
#include "Sessao.h"
#include "Store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

const QString kImportaParadox = u"importa-paradox"_s;
const QString kImportaInstalacao = u"importa-instalacao"_s;

// Errors from the checks made before anything is written become Recusa, carrying the DbError
// message or the ErroParadox text.
template <typename F>
auto recusaSeFalhar(F&& f)
{
    try {
        return f();
    } catch (const DbError& e) {
        throw Recusa{e.message()};
    } catch (const ErroParadox& e) {
        throw Recusa{e.texto()};
    }
}

OpcoesImportacao opcoesDaLinha(const LinhaLote& l)
{
    OpcoesImportacao op;
    op.origem = l.valor(u"--origem"_s);
    // The origin must be an existing folder.
    if (!QFileInfo(op.origem).isDir())
        throw Recusa{u"A pasta de origem não existe: "_s + op.origem};
    if (l.tem(u"--codificacao"_s)) {
        // An unknown page name is refused; without the option, op.codigo keeps its default.
        op.codigo = codigoPaginaDoNome(l.valor(u"--codificacao"_s));
        if (!op.codigo)
            throw Recusa{u"Valor inválido para --codificacao: %1 (use cp850 ou cp1252)"_s.arg(
                l.valor(u"--codificacao"_s))};
    }
    // --tabelas is comma-separated, with empty items skipped. Each item is cut to its complete
    // base name, so "clientes.db, itens.DB" gives "clientes" and "itens".
    for (const QString& t : l.valor(u"--tabelas"_s).split(u',', Qt::SkipEmptyParts))
        op.tabelas << QFileInfo(t.trimmed()).completeBaseName();
    op.estrito = l.tem(u"--estrito"_s);
    return op;
}

bool temDados(const QString& pasta)
{
    return recusaSeFalhar([&] { return empresaComDados(pasta); });
}

void imprime(std::FILE* f, const QString& texto)
{
    if (f)
        std::fprintf(f, "%s\n", qUtf8Printable(texto));
}

// Puts the store imported in `nova` in place of the folder's, keeping the old
// one beside it; returns the old one's new name.
QString substitui(const QString& pasta, const QString& nova)
{
    // The old store is checkpointed and closed first, so the contents of its write-ahead log are
    // in the one file that gets renamed.
    const QString atual = QDir(pasta).filePath(QString::fromUtf16(kCompanyStoreFile));
    {
        Database antiga(atual);
        antiga.checkpoint();  // the old store leaves as one file
    }
    const QString guardada = atual + u".anterior-"_s + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    // The new store is checkpointed too, so it moves as a single file.
    Database(QDir(nova).filePath(QString::fromUtf16(kCompanyStoreFile))).checkpoint();
    if (!QFile::rename(atual, guardada))
        throw DbError(u"não foi possível renomear "_s + atual, DbErrorKind::Io);
    // If the new store cannot be moved in, the old one is renamed back before the error is thrown.
    if (!QFile::rename(QDir(nova).filePath(QString::fromUtf16(kCompanyStoreFile)), atual)) {
        QFile::rename(guardada, atual);
        throw DbError(u"não foi possível pôr a nova empresa em "_s + atual, DbErrorKind::Io);
    }
    // After the swap, the temporary folder is removed along with whatever else it holds.
    QDir(nova).removeRecursively();
    return guardada;
}

int importaParadoxLote(const LinhaLote& l, const AndamentoImportacao& andamento, std::FILE* resultado)
{
    const OpcoesImportacao op = opcoesDaLinha(l);
    const QString pasta = l.valor(u"--empresa"_s);
    exigeDiscoLocal(pasta);
    const bool substituir = l.tem(u"--substituir"_s);
    std::optional<ServidorConf> conf;
    // For a server target, the folder must hold neither a store nor servidor.conf. The schema is
    // then opened read-only only to check that it is empty.
    if (l.tem(u"--servidor"_s)) {
        for (const QString& arquivo : {QString::fromUtf16(kCompanyStoreFile), QString::fromUtf16(kServidorConf)})
            if (QFileInfo::exists(QDir(pasta).filePath(arquivo)))
                throw Recusa{u"A pasta %1 já contém uma empresa (%2)"_s.arg(pasta, arquivo)};
        conf = recusaSeFalhar([&] {
            recusaSenhaNaConexao(l.valor(u"--servidor"_s));
            return parseServidorConf(l.valor(u"--servidor"_s));
        });
        // the schema is read without being created: a refusal leaves the server as it was
        const bool vazio = recusaSeFalhar([&] {
            Database db(*conf, QDir(pasta).filePath(QString::fromUtf16(kServidorConf)), Database::Mode::ReadOnly);
            return lojaSemDados(db);
        });
        if (!vazio)
            throw Recusa{u"O esquema %1 do servidor já tem dados: a importação só grava em uma empresa nova ou "
                         u"vazia"_s.arg(conf->esquema)};
    } else if (temDados(pasta)) {
        if (!substituir)
            throw Recusa{u"A empresa em %1 já tem dados: a importação só grava em uma empresa nova ou vazia "
                         u"(use --substituir para trocá-la)"_s.arg(pasta)};
        if (companyOnServer(pasta))
            throw Recusa{u"--substituir não se aplica a uma empresa no servidor"_s};
    }
    // The nearest existing part of the path must be a folder, or the target folder cannot be made.
    if (!QFileInfo(pastaExistente(pasta)).isDir())
        throw Recusa{u"Não foi possível criar a pasta %1"_s.arg(pasta)};

    // Every refusal has been decided: from here on the target is written.
    if (conf) {
        QDir().mkpath(pasta);
        gravaServidorConf(pasta, *conf);
    }
    // A swap happens only with --substituir, no server, and data already there. On an empty
    // folder, --substituir simply imports in place.
    const bool troca = substituir && !conf && temDados(pasta);
    const QString destino = troca ? QDir(pasta).filePath(u".importacao-nova"_s) : pasta;
    // A folder left by an earlier swap is cleared before the import writes into it.
    if (troca)
        QDir(destino).removeRecursively();
    QDir().mkpath(destino);
    // The report always goes to the company folder, even when the import writes into the temporary
    // subfolder.
    const QString relatorio = QDir(pasta).filePath(QString::fromUtf16(kRelatorioImportacao));
    const ResumoImportacao r = importaParaEmpresa(destino, op, relatorio, andamento);
    imprime(resultado, r.texto());
    imprime(resultado, u"Relatório: "_s + relatorio);
    if (troca) {
        // With failed tables, the new import is deleted and the old store stays as it was.
        if (r.falhas() > 0) {
            QDir(destino).removeRecursively();
            mostraErro(u"Importação com tabelas em falha: a empresa em %1 não foi substituída"_s.arg(pasta));
            return LoteFalhou;
        }
        imprime(resultado, u"Empresa anterior guardada em "_s + substitui(pasta, destino));
    }
    // Without a swap, a partial import stays written and the run ends with status 1.
    if (r.falhas() > 0) {
        mostraErro(u"%1 tabela(s) não importada(s); veja o relatório %2"_s.arg(r.falhas()).arg(relatorio));
        return LoteFalhou;
    }
    return LoteOk;
}

int importaInstalacaoLote(const LinhaLote& l, const AndamentoImportacao& andamento, std::FILE* resultado)
{
    const OpcoesImportacao op = opcoesDaLinha(l);
    const QString instalacao = l.valor(u"--instalacao"_s);
    exigeDiscoLocal(instalacao);
    // The origin must hold an old company list, or the command is refused.
    if (listaAntiga(op.origem).isEmpty())
        throw Recusa{u"A pasta %1 não contém a lista de empresas (Empresa.db)"_s.arg(op.origem)};
    const QString lista = QDir(instalacao).filePath(u"Empresa.db"_s);
    // An existing Empresa.db refuses the run only when it has data.
    if (QFileInfo::exists(lista) && recusaSeFalhar([&] { return !lojaSemDados(*openConnection(lista)); }))
        throw Recusa{u"A instalação em %1 já tem uma lista de empresas com dados"_s.arg(instalacao)};
    // Each folder named in the old list is resolved under the installation, and any of them that
    // already has data refuses the whole run.
    for (const QString& d : recusaSeFalhar([&] { return diretoriosDaListaAntiga(op.origem, op.codigo); }))
        if (temDados(pastaNaRaiz(instalacao, d)))
            throw Recusa{u"A empresa %1 já tem dados em %2"_s.arg(d, pastaNaRaiz(instalacao, d))};

    const ResumoInstalacao r = importaInstalacao(op.origem, instalacao, op, andamento);
    imprime(resultado, u"Lista de empresas: "_s + r.empresas.texto());
    for (const EmpresaImportada& e : r.companhias)
        imprime(resultado, u"Empresa %1: %2"_s.arg(e.diretorio, e.falha.isEmpty() ? e.resumo.texto() : e.falha));
    if (r.login)
        imprime(resultado, u"Login: "_s + r.login->texto());
    // Failures count both tables and whole companies.
    if (r.falhas() > 0) {
        mostraErro(u"%1 tabela(s) ou empresa(s) não importada(s); veja os relatórios"_s.arg(r.falhas()));
        return LoteFalhou;
    }
    return LoteOk;
}

}  // namespace

bool comandoDeImportacao(const QString& comando)
{
    return comando == kImportaParadox || comando == kImportaInstalacao;
}

int executaImportacao(const LinhaLote& l, const AndamentoImportacao& andamento, std::FILE* resultado)
{
    // Any command other than importa-paradox runs importa-instalacao, so comandoDeImportacao must
    // be checked first.
    return l.comando == kImportaParadox ? importaParadoxLote(l, andamento, resultado)
                                        : importaInstalacaoLote(l, andamento, resultado);
}

}  // namespace pcp

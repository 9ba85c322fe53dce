/*
 * Imports an old Paradox installation into a new one in three stages. First the Empresa table goes
 * into the new installation's Empresa.db. Then each distinct directory named in the old Empresa.db
 * goes into its own company store, with its own report. Last, when the old login ini exists and
 * its login folder holds Paradox files, the login tables go into a new login store. Bad or missing
 * company folders are recorded in that company's falha instead of thrown, and
 * ResumoInstalacao::falhas adds everything up. caminhoSemCaixa finds the old folders whatever the
 * case of their names.
 */
#include "ImportacaoInstalacao.h"

#include "AccessTables.h"
#include "Empresas.h"
#include "LeitorParadox.h"
#include "Paths.h"
#include "Sessao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Imports one folder into one store, the report beside the store.
ResumoImportacao importaPasta(Store& store, const Catalog& catalogo, const OpcoesImportacao& op,
                              const QString& relatorio, const AndamentoImportacao& andamento)
{
    // The report is truncated on every run; a report that cannot be opened throws before any
    // import starts.
    QFile f(relatorio);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw DbError(u"não foi possível gravar o relatório "_s + relatorio, DbErrorKind::CannotOpen);
    QTextStream rel(&f);
    return importaParadox(store, catalogo, op, rel, andamento);
}

Catalog catalogoDe(const QList<TableDef>& tabelas)
{
    Catalog c;
    for (const TableDef& t : tabelas)
        c.add(t);
    return c;
}

}  // namespace

int ResumoInstalacao::falhas() const
{
    // A company with a falha counts as one failure; otherwise its import's failures count.
    int n = empresas.falhas() + (login ? login->falhas() : 0);
    for (const EmpresaImportada& e : companhias)
        n += e.falha.isEmpty() ? e.resumo.falhas() : 1;
    return n;
}

bool empresaComDados(const QString& pasta)
{
    // A company on the server skips the file check and opens read-only; a local folder without the
    // store file has no data.
    const bool servidor = companyOnServer(pasta);
    if (!servidor && !QFileInfo::exists(QDir(pasta).filePath(QString::fromUtf16(kCompanyStoreFile))))
        return false;
    const auto db = openConnection(companyStorePath(pasta),
                                   servidor ? Database::Mode::ReadOnly : Database::Mode::ReadWrite);
    return !lojaSemDados(*db);
}

ResumoImportacao importaParaEmpresa(const QString& pasta, const OpcoesImportacao& op, const QString& relatorio,
                                    const AndamentoImportacao& andamento)
{
    // The folder is created first, so the company store can be opened inside it.
    QDir().mkpath(pasta);
    auto store = Store::openCompany(pasta);
    return importaPasta(*store, Catalog::global(), op, relatorio, andamento);
}

QString listaAntiga(const QString& origem)
{
    // The old list is matched case-insensitively; an empty path means none was found.
    for (const QString& nome : QDir(origem).entryList(QDir::Files))
        if (nome.compare(u"Empresa.db"_s, Qt::CaseInsensitive) == 0)
            return QDir(origem).filePath(nome);
    return {};
}

QStringList diretoriosDaListaAntiga(const QString& origem, std::optional<CodigoPagina> codigo)
{
    LeitorParadox leitor(listaAntiga(origem), codigo);
    // If several fields match, the last one wins; with no Diretorio field no rows are read and the
    // list is empty.
    int campo = -1;
    for (int i = 0; i < leitor.campos().size(); ++i)
        if (leitor.campos()[i].nome.compare(u"Diretorio"_s, Qt::CaseInsensitive) == 0)
            campo = i;
    QStringList out;
    while (campo >= 0 && leitor.proximo()) {
        const QString d = leitor.valor(campo).toString().trimmed();
        // Blank entries and case-insensitive duplicates are skipped, and the first spelling is
        // kept.
        if (!d.isEmpty() && !out.contains(d, Qt::CaseInsensitive))
            out << d;
    }
    return out;
}

QString caminhoSemCaixa(const QString& base, const QString& relativo)
{
    QString atual = base;
    // Each part takes the spelling of a matching subfolder, the last one if several match, or
    // stays as given. For example, base /old with "dados/emp1" and a folder DADOS/Emp1 gives
    // /old/DADOS/Emp1.
    for (const QString& parte : QDir::cleanPath(relativo).split(u'/', Qt::SkipEmptyParts)) {
        QString achado = parte;
        for (const QString& nome : QDir(atual).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (nome.compare(parte, Qt::CaseInsensitive) == 0)
                achado = nome;
        atual = QDir(atual).filePath(achado);
    }
    return QDir::cleanPath(atual);
}

ResumoInstalacao importaInstalacao(const QString& origem, const QString& instalacao, const OpcoesImportacao& base,
                                   const AndamentoImportacao& andamento)
{
    ResumoInstalacao r;
    QDir().mkpath(instalacao);
    {
        auto lista = Store::open(QDir(instalacao).filePath(u"Empresa.db"_s), {empresaTable()});
        OpcoesImportacao op = base;
        op.origem = origem;
        op.tabelas = {u"Empresa"_s};
        r.empresas = importaPasta(*lista, catalogoDe({empresaTable()}), op,
                                  QDir(instalacao).filePath(u"importacao-empresas.txt"_s), andamento);
    }
    for (const QString& diretorio : diretoriosDaListaAntiga(origem, base.codigo)) {
        EmpresaImportada e;
        e.diretorio = diretorio;
        e.pasta = pastaNaRaiz(instalacao, diretorio);
        // Rooting the directory at "/" makes it relative before its old folder is looked up under
        // origem.
        const QString antiga = caminhoSemCaixa(origem, pastaNaRaiz(u"/"_s, diretorio));
        // Both the old and the new folder must stay inside their roots.
        if (!dentroDaRaiz(origem, antiga) || !dentroDaRaiz(instalacao, e.pasta)) {
            e.falha = u"a pasta %1 sai da pasta da instalação"_s.arg(diretorio);
        } else if (!QFileInfo(antiga).isDir()) {
            e.falha = u"pasta antiga não encontrada: "_s + antiga;
        } else {
            if (andamento)
                andamento(u"Empresa %1 (%2)"_s.arg(diretorio, antiga));
            OpcoesImportacao op = base;
            op.origem = antiga;
            e.resumo = importaParaEmpresa(e.pasta, op, QDir(e.pasta).filePath(QString::fromUtf16(kRelatorioImportacao)),
                                          andamento);
        }
        // The failure is also reported through andamento, when one is given.
        if (!e.falha.isEmpty() && andamento)
            andamento(u"Empresa %1: %2"_s.arg(diretorio, e.falha));
        r.companhias << e;
    }
    // The old Paths use origem for every root, to find the old ini and login base.
    Paths antigo{origem, origem, origem};
    if (QFileInfo::exists(antigo.newLoginIni())) {
        const QString pastaLogin = caminhoSemCaixa(origem, QDir(origem).relativeFilePath(antigo.baseLogin()));
        if (!arquivosParadox(pastaLogin).isEmpty()) {
            // the new installation finds its login database where the old one said
            const QString ini = QDir(instalacao).filePath(QFileInfo(antigo.newLoginIni()).fileName());
            // An ini already in the new installation is kept.
            if (!QFileInfo::exists(ini))
                QFile::copy(antigo.newLoginIni(), ini);
            const QString novaBase = Paths{instalacao, instalacao, instalacao}.baseLogin();
            QDir().mkpath(novaBase);
            auto login = Store::open(loginStorePath(novaBase), loginTables());
            OpcoesImportacao op = base;
            op.origem = pastaLogin;
            r.login = importaPasta(*login, catalogoDe(loginTables()), op,
                                   QDir(novaBase).filePath(QString::fromUtf16(kRelatorioImportacao)), andamento);
        }
    }
    return r;
}

}  // namespace pcp

#include "LoteCopia.h"

#include "LimpezaPorSinal.h"
#include "Lote.h"
#include "Messages.h"
#include "Store.h"
#include "TableTransfer.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

const QString kParaServidor = u"copia-para-servidor"_s;
const QString kDoServidor = u"copia-do-servidor"_s;

// A folder that is to receive a company: it must not hold one already.
void confereDestinoLivre(const QString& pasta)
{
    for (const QString& arquivo : {QString::fromUtf16(kCompanyStoreFile), QString::fromUtf16(kServidorConf)})
        if (QFileInfo::exists(QDir(pasta).filePath(arquivo)))
            throw Recusa{u"A pasta de destino %1 já contém uma empresa (%2); escolha uma pasta nova"_s.arg(
                QFileInfo(pasta).absoluteFilePath(), arquivo)};
    const QString existente = pastaExistente(pasta);
    if (!QFileInfo(existente).isDir())
        throw Recusa{u"Não foi possível criar a pasta de destino: %1 (%2 não é uma pasta)"_s.arg(pasta, existente)};
}

template <typename F>
auto recusaSeFalhar(F&& f)
{
    try {
        return f();
    } catch (const DbError& e) {
        throw Recusa{e.message()};
    }
}

// The target of a copy: its store, the folder that receives it, and what
// was made there, to be taken back after a failure.
struct Destino {
    explicit Destino(QString p) : pasta(std::move(p)) {}
    ~Destino() { desarmaLimpezaPorSinal(); }
    Destino(const Destino&) = delete;
    Destino& operator=(const Destino&) = delete;

    QString pasta;
    std::unique_ptr<Database> db;
    QString pastaCriada;  // the top folder the copy made; empty when the folder existed
    QString arquivo;      // the SQLite file the copy made, under a temporary name; empty for a server

    // A SQLite target is written as "dados.sqlite.copia-XXXXXX" beside
    // where the store goes: a copy killed halfway leaves no file that looks
    // like a company, and a retry is not refused.
    void abreArquivoTemporario()
    {
        do
            arquivo = QDir(pasta).filePath(QString::fromUtf16(kCompanyStoreFile) + u".copia-"_s
                                           + QString::number(QRandomGenerator::global()->generate(), 36));
        while (QFileInfo::exists(arquivo) || QFileInfo::exists(arquivo + u"-wal"_s));
        db = std::make_unique<Database>(arquivo);
    }
    // The copy checked out: the whole store goes into the one file, which
    // takes its name; a store another run put there meanwhile is kept.
    void publicaArquivo()
    {
        db->checkpoint();
        db.reset();
        const QString final = companyStorePath(pasta);
        if (!QFile::rename(arquivo, final))
            throw DbError(QFileInfo::exists(final) ? u"outra cópia gravou %1 enquanto esta era feita"_s.arg(final)
                                                   : u"não foi possível renomear %1 para %2"_s.arg(arquivo, final));
        arquivo.clear();
    }

    void criaPasta()
    {
        if (!QFileInfo(pasta).isDir()) {
            const QString existente = pastaExistente(pasta);
            pastaCriada = QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
            while (QFileInfo(pastaCriada).path() != existente && QFileInfo(pastaCriada).path() != pastaCriada)
                pastaCriada = QFileInfo(pastaCriada).path();
        }
        if (!QDir().mkpath(pasta))
            throw DbError(u"não foi possível criar a pasta "_s + pasta);
    }
    QList<TableDef> tabelas;  // committed to a server before a later step failed

    // From here on, a signal that ends the program takes back what the copy made.
    void armaLimpeza()
    {
        QStringList arquivos, pastas;
        if (!arquivo.isEmpty())
            for (const QString& sufixo : {QString(), u"-wal"_s, u"-shm"_s, u"-journal"_s})
                arquivos << arquivo + sufixo;
        if (!pastaCriada.isEmpty())
            for (QString p = QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());; p = QFileInfo(p).path()) {
                pastas << p;
                if (p == pastaCriada || QFileInfo(p).path() == p)
                    break;
            }
        armaLimpezaPorSinal(arquivos, pastas);
    }

    // Takes back what the copy made; false (and said) when it could not. The
    // rows went with the target's transaction; committed tables are dropped.
    bool desfaz()
    {
        try {
            if (db && arquivo.isEmpty() && !tabelas.isEmpty()) {
                Transaction tx(*db);
                for (const TableDef& t : tabelas)
                    db->exec(u"DROP TABLE IF EXISTS "_s + quoted(t.name()));
                tx.commit();
            }
        } catch (const DbError& e) {
            mostraErro(u"Não foi possível apagar as tabelas copiadas para o servidor: "_s + e.message());
            return false;
        }
        db.reset();
        bool ok = true;
        if (!arquivo.isEmpty())
            for (const QString& sufixo : {QString(), u"-wal"_s, u"-shm"_s, u"-journal"_s})
                ok = (!QFile::exists(arquivo + sufixo) || QFile::remove(arquivo + sufixo)) && ok;
        if (!pastaCriada.isEmpty())
            ok = QDir(pastaCriada).removeRecursively() && ok;
        if (!ok)
            mostraErro(u"Não foi possível apagar o que a cópia criou em "_s + pasta);
        return ok;
    }
};

// Refused before the target is made or connected to, so the refusal
// leaves no file and no schema behind.
void confereOrigem(Database& origem)
{
    const QString t = recusaSeFalhar([&] { return tabelaJaExistente(origem, Catalog::global().tables()); });
    if (t.isEmpty())
        throw Recusa{u"A origem não contém as tabelas de uma empresa"_s};
}

void imprimeResumo(std::FILE* f, const QList<ResumoTabela>& resumos)
{
    if (!f)
        return;
    for (const ResumoTabela& r : resumos)
        std::fprintf(f, "%s\t%lld\t%s\n", qUtf8Printable(r.tabela), static_cast<long long>(r.linhas),
                     r.soma.constData());
    std::fflush(f);
}

// The copy both commands share, once the source and the target are open and
// nothing has been written.
int transfere(Database& origem, Destino& destino, const std::function<void()>& conclui,
              const AndamentoCopia& andamento, std::FILE* resultado)
{
    try {
        QStringList desconhecidas;
        const QList<TableDef> tabelas = tabelasDaEmpresa(origem, Catalog::global(), desconhecidas);
        QList<ResumoTabela> resumos;
        if (const QString t = tabelaJaExistente(*destino.db, tabelas); !t.isEmpty()) {
            // a run ended between its commit and servidor.conf: its retry only records the copy
            resumos = destino.db->onServer() ? copiaJaFeita(origem, *destino.db, tabelas) : QList<ResumoTabela>{};
            if (resumos.isEmpty())
                throw Recusa{
                    u"O destino já contém a tabela %1 da empresa; escolha um esquema vazio (--esquema)"_s.arg(t)};
            andamento(u"O esquema já contém esta empresa, conferida tabela a tabela; falta só gravar %1"_s.arg(
                          QString::fromUtf16(kServidorConf)), false);
        }
        for (const QString& t : desconhecidas)
            mostraAviso(u"A tabela %1 não é declarada pelo programa e não foi copiada"_s.arg(t));

        destino.criaPasta();
        destino.armaLimpeza();
        if (resumos.isEmpty()) {
            resumos = copiaTabelas(origem, *destino.db, tabelas, andamento);
            destino.tabelas = tabelas;
        }
        QStringList nomes;
        for (const TableDef& t : tabelas)
            nomes << t.name();
        refreshStatistics(*destino.db, nomes);
        conclui();
        qint64 linhas = 0;
        for (const ResumoTabela& r : resumos)
            linhas += r.linhas;
        andamento(u"Cópia concluída e conferida: %1 tabelas, %2 linhas"_s.arg(resumos.size()).arg(linhas), true);
        imprimeResumo(resultado, resumos);
        return LoteOk;
    } catch (const Recusa&) {
        destino.desfaz();
        throw;
    } catch (const DbError& e) {
        const bool desfeito = destino.desfaz();
        const QString texto = desfeito ? u"Cópia não concluída; nada foi gravado no destino. "_s
                                       : u"Cópia não concluída. "_s;
        mostraErro(texto + e.message());
        return LoteFalhou;
    }
}

int paraServidor(const LinhaLote& l, const AndamentoCopia& andamento, std::FILE* resultado)
{
    const QString pasta = l.valor(u"--empresa"_s);
    if (companyOnServer(pasta))
        throw Recusa{u"A empresa em %1 já está em um servidor (servidor.conf); para trazê-la use %2"_s.arg(
            pasta, kDoServidor)};
    const QString arquivo = recusaSeFalhar([&] { return checkCompanyStore(pasta, CompanyStore::MustExist); });
    QString texto = l.valor(u"--servidor"_s).trimmed();
    if (texto.contains(u'\n'))
        throw Recusa{u"Valor inválido para --servidor: uma linha só"_s};
    if (l.tem(u"--esquema"_s))
        texto += u"\nesquema="_s + l.valor(u"--esquema"_s);
    const ServidorConf conf = recusaSeFalhar([&] {
        recusaSenhaNaConexao(texto);
        return parseServidorConf(texto);
    });
    Destino destino(l.valor(u"--destino"_s));
    confereDestinoLivre(destino.pasta);

    // read-write only so that its last close removes the write-ahead files it made; it writes nothing
    Database origem(arquivo);
    confereOrigem(origem);
    destino.db = std::make_unique<Database>(conf, QDir(destino.pasta).absoluteFilePath(
                                                      QString::fromUtf16(kServidorConf)));
    return transfere(origem, destino, [&] { gravaServidorConf(destino.pasta, conf); }, andamento, resultado);
}

int doServidor(const LinhaLote& l, const AndamentoCopia& andamento, std::FILE* resultado)
{
    const QString pasta = l.valor(u"--empresa"_s);
    const std::optional<ServidorConf> conf = recusaSeFalhar([&] { return leServidorConf(pasta); });
    if (!conf)
        throw Recusa{u"A empresa em %1 não está em um servidor (falta servidor.conf); para levá-la use %2"_s.arg(
            pasta, kParaServidor)};
    Destino destino(l.valor(u"--destino"_s));
    confereDestinoLivre(destino.pasta);
    exigeDiscoLocal(pastaExistente(destino.pasta));

    // only read: a schema the server lacks is not created
    Database origem(*conf, QDir(pasta).absoluteFilePath(QString::fromUtf16(kServidorConf)), Database::Mode::ReadOnly);
    confereOrigem(origem);
    try {
        destino.criaPasta();
        destino.abreArquivoTemporario();
        destino.armaLimpeza();
    } catch (const DbError&) {
        destino.desfaz();
        throw;
    }
    return transfere(origem, destino, [&] { destino.publicaArquivo(); }, andamento, resultado);
}

}  // namespace

bool comandoDeCopia(const QString& comando) { return comando == kParaServidor || comando == kDoServidor; }

int executaCopia(const LinhaLote& l, const AndamentoCopia& andamento, std::FILE* resultado)
{
    return l.comando == kParaServidor ? paraServidor(l, andamento, resultado) : doServidor(l, andamento, resultado);
}

}  // namespace pcp

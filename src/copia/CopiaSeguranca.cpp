/*
 * Backs up and restores a company folder on top of the table copy. fazCopiaSeguranca snapshots the
 * store into a temporary SQLite file (a page backup for a local store, copiaTabelas for a server
 * one), sums it with resumoDoBanco into the manifest, writes the compressed file under a temporary
 * name, renames it and then prunes older copies. restauraCopia reads the file's manifest, refuses
 * a store that is in use and, unless forced, one of another company or changed since the backup,
 * then extracts to a temporary file, checks it against the manifest and swaps it in under
 * ExclusiveStore, keeping the old store aside. Temporarios deletes every tracked temporary file on
 * scope exit, except those released through guarda after their final rename.
 */
#include "CopiaSeguranca.h"

#include "RecordLocks.h"
#include "Store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

[[noreturn]] void recusa(const QString& texto) { throw DbError(texto, DbErrorKind::Refused); }

QString nomeDaEmpresa(const QString& pasta)
{
    // Takes the folder's last path component and replaces every character outside letters, digits,
    // _, . and - with _, so a folder named Loja Sul gives Loja_Sul; an empty result, such as for a
    // root folder, becomes empresa.
    QString nome = QFileInfo(QDir::cleanPath(QFileInfo(pasta).absoluteFilePath())).fileName();
    nome.replace(QRegularExpression(u"[^A-Za-z0-9_.-]"_s), u"_"_s);
    return nome.isEmpty() ? u"empresa"_s : nome;
}

// Fixed-width timestamp of 8 and 6 digits, so names sort by time; mantemAsUltimas matches exactly
// this shape.
QString carimbo(const QDateTime& quando) { return quando.toString(u"yyyyMMdd-HHmmss"_s); }

// The files a run makes, removed unless it ends well.
class Temporarios {
public:
    // Removes each tracked file together with SQLite's companion -wal, -shm and -journal files.
    ~Temporarios()
    {
        for (const QString& f : arquivos_)
            for (const QString& sufixo : {u""_s, u"-wal"_s, u"-shm"_s, u"-journal"_s})
                QFile::remove(f + sufixo);
    }
    QString novo(const QString& pasta, const QString& prefixo)
    {
        QString f;
        // Adds a random base-36 suffix, redrawn until no file of that name exists.
        do
            f = QDir(pasta).filePath(prefixo + QString::number(QRandomGenerator::global()->generate(), 36));
        while (QFileInfo::exists(f));
        arquivos_ << f;
        return f;
    }
    // Stops tracking a file so it survives scope exit; call this only after the file has reached
    // its final name.
    void guarda(const QString& f) { arquivos_.removeAll(f); }

private:
    QStringList arquivos_;
};

// The store as it is now, in a new SQLite file: its pages, or, on a
// server, its tables in one snapshot.
void fotografa(const QString& pastaEmpresa, const QString& copia, const AndamentoCopia& andamento)
{
    const QString loja = companyStorePath(pastaEmpresa);
    // A local store is copied page by page by the connection's backup; a server store is copied
    // table by table into a new SQLite file.
    if (!companyOnServer(pastaEmpresa)) {
        andamento(u"Copiando o banco de dados"_s, false);
        openConnection(loja)->backupTo(copia);
        return;
    }
    const auto origem = openConnection(loja, Database::Mode::ReadOnly);
    QStringList desconhecidas;
    const QList<TableDef> tabelas = tabelasDaEmpresa(*origem, Catalog::global(), desconhecidas);
    Database destino(copia);
    copiaTabelas(*origem, destino, tabelas, andamento);
    // Folds the copy's write-ahead log into the main file before the file is reopened and
    // archived.
    destino.checkpoint();
}

// Removes the older copies of the company beyond the newest `manter`.
QStringList mantemAsUltimas(const QString& destino, const QString& empresa, int manter)
{
    QStringList removidas;
    // A `manter` of zero or less keeps every copy.
    if (manter <= 0)
        return removidas;
    // Matches only this company's finished backups (name, dash, 8 digits, dash, 6 digits,
    // extension); the dot-prefixed temporary files never match.
    const QRegularExpression nome(u"^"_s + QRegularExpression::escape(empresa) + u"-\\d{8}-\\d{6}"_s
                                  + QRegularExpression::escape(QString::fromUtf16(kExtensaoCopia)) + u"$"_s);
    QStringList copias;
    // Reverse name order puts the newest first because the timestamp sorts, so every index from
    // `manter` on is older. Example: with 5 copies and manter 3, the two oldest are removed.
    for (const QString& f : QDir(destino).entryList(QDir::Files, QDir::Name | QDir::Reversed))
        if (nome.match(f).hasMatch())
            copias << f;
    // A copy that fails to be removed is left out of the returned list without an error.
    for (qsizetype i = manter; i < copias.size(); ++i)
        if (QFile::remove(QDir(destino).filePath(copias[i])))
            removidas << copias[i];
    return removidas;
}

void renomeia(const QString& de, const QString& para)
{
    if (!QFile::rename(de, para))
        throw DbError(u"Não foi possível renomear %1 para %2"_s.arg(de, para), DbErrorKind::Io);
}

AndamentoBytes emPorcento(const AndamentoCopia& andamento, const QString& texto)
{
    return [andamento, texto](qint64 feitos, qint64 total) {
        // Example: 30 of 120 bytes shows 25%; a total of 0 shows 100%.
        andamento(u"%1: %2%"_s.arg(texto).arg(total > 0 ? feitos * 100 / total : 100), false);
    };
}

}  // namespace

// Uses the same table list and order as the copy, so manifest entries can be compared by position.
QList<ResumoTabela> resumoDoBanco(Database& db, const AndamentoCopia& andamento)
{
    QStringList desconhecidas;
    const QList<TableDef> tabelas = tabelasDaEmpresa(db, Catalog::global(), desconhecidas);
    QList<ResumoTabela> out;
    for (qsizetype i = 0; i < tabelas.size(); ++i) {
        if (andamento)
            andamento(u"Somando %1 (%2 de %3)"_s.arg(tabelas[i].name()).arg(i + 1).arg(tabelas.size()), false);
        out << resumoDaTabela(db, tabelas[i]);
    }
    return out;
}

ResultadoCopiaSeguranca fazCopiaSeguranca(const QString& pastaEmpresa, const QString& destino, int manter,
                                          const AndamentoCopia& andamento)
{
    checkCompanyStore(pastaEmpresa, CompanyStore::MustExist);
    if (!QDir().mkpath(destino) || !QFileInfo(destino).isWritable())
        recusa(u"Não foi possível gravar na pasta de destino "_s + destino);
    const QString empresa = nomeDaEmpresa(pastaEmpresa);
    Temporarios temporarios;
    // The working database sits in the target folder under a dot-prefixed name, which
    // mantemAsUltimas never counts.
    const QString banco = temporarios.novo(destino, u"."_s + empresa + u".banco-"_s);

    ResultadoCopiaSeguranca r;
    Manifesto& m = r.manifesto;
    m.programa = QStringLiteral(PCP_VERSAO);
    m.empresa = empresa;
    m.motor = companyOnServer(pastaEmpresa) ? u"servidor"_s : u"sqlite"_s;
    // Taken before the snapshot; maisNovaQueACopia later compares the store's file times against
    // it.
    m.data = QDateTime::currentDateTime();
    fotografa(pastaEmpresa, banco, andamento);
    {
        // Opened in its own scope so the connection is closed before its -wal and -shm files are
        // removed and the file is archived.
        Database copia(banco);
        m.tabelas = resumoDoBanco(copia, andamento);
    }
    QFile::remove(banco + u"-wal"_s);
    QFile::remove(banco + u"-shm"_s);

    r.arquivo = QDir(destino).filePath(empresa + u'-' + carimbo(m.data) + QString::fromUtf16(kExtensaoCopia));
    // Refuses instead of overwriting: two backups of the same company within one second would get
    // the same name.
    if (QFileInfo::exists(r.arquivo))
        recusa(u"Já existe a cópia "_s + r.arquivo);
    const QString parcial = temporarios.novo(destino, u"."_s + empresa + u".parcial-"_s);
    // Written under a temporary name and renamed only once whole, so a partial file never carries
    // the final name.
    gravaArquivoCopia(banco, m, parcial, emPorcento(andamento, u"Comprimindo"_s));
    renomeia(parcial, r.arquivo);
    temporarios.guarda(parcial);
    r.bytesArquivo = QFileInfo(r.arquivo).size();
    // Pruning runs after the new file exists, so the new file is one of the newest kept.
    r.removidas = mantemAsUltimas(destino, empresa, manter);
    andamento(u"Cópia concluída: %1 (%2 tabelas, %3 linhas)"_s.arg(r.arquivo)
                  .arg(m.tabelas.size())
                  .arg(m.linhas()),
              true);
    return r;
}

namespace {

// Whether the store changed after the backup's view was taken: its files
// were written later and its tables no longer sum as the manifest says.
bool maisNovaQueACopia(const QString& loja, const Manifesto& m, const AndamentoCopia& andamento)
{
    // The latest write time of the store, or of its -wal file when that file is not empty.
    QDateTime escrita = QFileInfo(loja).lastModified();
    if (const QFileInfo wal(loja + u"-wal"_s); wal.exists() && wal.size() > 0)
        escrita = qMax(escrita, wal.lastModified());
    // A store not written since the backup time counts as unchanged without being read.
    if (escrita <= m.data)
        return false;
    const auto db = openConnection(loja);
    // A later write time alone is not enough: the store counts as changed only if its table sums
    // differ from the manifest's.
    return resumoDoBanco(*db, andamento) != m.tabelas;
}

void confereRestauracao(const QString& loja, const Manifesto& m, bool forcar, const QString& pasta,
                        const AndamentoCopia& andamento)
{
    // Runs even with `forcar`, which skips only the name and change checks below.
    if (storeInUse(loja))
        recusa(u"O banco de dados %1 está aberto em outra estação (ou em outro programa); "
               u"feche o PCP em todas as estações e tente de novo"_s.arg(loja));
    if (forcar)
        return;
    if (m.empresa != nomeDaEmpresa(pasta))
        recusa(u"A cópia é da empresa %1 e a pasta é da empresa %2; use --forcar para restaurar assim mesmo"_s.arg(
            m.empresa, nomeDaEmpresa(pasta)));
    if (maisNovaQueACopia(loja, m, andamento))
        recusa(u"O banco de dados %1 foi alterado depois da cópia de %2; use --forcar para voltar à cópia "
               u"assim mesmo"_s.arg(loja, m.data.toString(u"dd/MM/yyyy HH:mm:ss"_s)));
}

// The restored store against the manifest, before it takes the store's place.
void confereRestaurado(const QString& banco, const Manifesto& m, const AndamentoCopia& andamento)
{
    Database db(banco);
    andamento(u"Conferindo o banco de dados restaurado"_s, false);
    const QString integridade = db.integrityCheck();
    if (integridade != u"ok"_s)
        throw DbError(u"O banco de dados restaurado não passou na verificação de integridade: "_s + integridade);
    const QList<ResumoTabela> tabelas = resumoDoBanco(db, andamento);
    // Walks both lists by position up to the longer one; an extra or missing table, or any
    // different count or sum, throws with that table's name.
    for (qsizetype i = 0; i < qMax(tabelas.size(), m.tabelas.size()); ++i)
        if (i >= tabelas.size() || i >= m.tabelas.size() || tabelas[i] != m.tabelas[i])
            throw DbError(u"A tabela %1 restaurada não confere com a cópia"_s.arg(
                i < m.tabelas.size() ? m.tabelas[i].tabela : tabelas[i].tabela));
    // Folds the log into the main file so the store is a single file when it is renamed into
    // place.
    db.checkpoint();
}

}  // namespace

ResultadoRestauracao restauraCopia(const QString& arquivo, const QString& pastaEmpresa, bool forcar,
                                   const AndamentoCopia& andamento)
{
    ResultadoRestauracao r;
    r.manifesto = leArquivoCopia(arquivo, emPorcento(andamento, u"Conferindo o arquivo"_s));
    if (companyOnServer(pastaEmpresa))
        recusa(u"A empresa %1 está no servidor: restaure a cópia em uma pasta local e leve-a ao servidor "
               u"com copia-para-servidor (veja a documentação)"_s.arg(pastaEmpresa));
    requireLocalFileSystem(pastaEmpresa);
    const QString loja = companyStorePath(pastaEmpresa);
    const bool existe = QFileInfo::exists(loja);
    if (existe)
        confereRestauracao(loja, r.manifesto, forcar, pastaEmpresa, andamento);
    if (!QDir().mkpath(pastaEmpresa))
        recusa(u"Não foi possível criar a pasta da empresa "_s + pastaEmpresa);

    Temporarios temporarios;
    // Extracted into the company folder itself, so the final rename only moves the file within
    // that folder.
    const QString novo = temporarios.novo(pastaEmpresa, QString::fromUtf16(kCompanyStoreFile) + u".restaura-"_s);
    extraiArquivoCopia(arquivo, r.manifesto, novo, emPorcento(andamento, u"Extraindo"_s));
    // Checked before the store is held, so a bad file leaves the old store untouched.
    confereRestaurado(novo, r.manifesto, andamento);

    // Nobody opens the store while the files change places.
    const ExclusiveStore exclusiva(loja);
    if (!exclusiva.held())
        recusa(u"O banco de dados %1 foi aberto por outra estação durante a restauração; nada foi alterado"_s.arg(loja));
    if (existe) {
        openConnection(loja)->checkpoint();  // its write-ahead log folded in: the old store is one file
        r.anterior = loja + u".antes-"_s + carimbo(QDateTime::currentDateTime());
        // When the .antes- name is taken, tries ~2, then ~3 and so on; section cuts at the first
        // ~, so each try replaces the previous suffix instead of adding another.
        for (int n = 2; QFileInfo::exists(r.anterior); ++n)
            r.anterior = r.anterior.section(u'~', 0, 0) + u'~' + QString::number(n);
        renomeia(loja, r.anterior);
        // A leftover -wal file moves with the old store so that the two stay paired; the stale
        // -shm is simply removed.
        if (QFileInfo::exists(loja + u"-wal"_s))
            renomeia(loja + u"-wal"_s, r.anterior + u"-wal"_s);
        QFile::remove(loja + u"-shm"_s);
    }
    renomeia(novo, loja);
    temporarios.guarda(novo);
    andamento(u"Restauração concluída: %1 tabelas, %2 linhas da cópia de %3%4"_s.arg(r.manifesto.tabelas.size())
                  .arg(r.manifesto.linhas())
                  .arg(r.manifesto.data.toString(u"dd/MM/yyyy HH:mm:ss"_s),
                       r.anterior.isEmpty() ? QString() : u"; o banco anterior ficou em "_s + r.anterior),
              true);
    return r;
}

}  // namespace pcp

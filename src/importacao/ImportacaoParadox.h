#pragma once
// Brings a company over from the old program's folder: every Paradox table
// (".DB" file) whose name the catalogue declares is written into a company
// store, each field by name (letter case ignored), each table in one
// transaction. What the store refuses is never changed to fit: the row is
// left out and named in the report; fields and tables the catalogue does
// not declare are listed there, never guessed.
#include "CodigoPagina.h"
#include "Store.h"

#include <QTextStream>
#include <functional>
#include <optional>

namespace pcp {

struct OpcoesImportacao {
    QString origem;             // the folder of the old tables
    QStringList tabelas;        // only these (names without ".DB"); empty: every table
    std::optional<CodigoPagina> codigo;  // the text's code page; default: each file's own
    bool estrito = false;       // a refused row fails its table
};

struct ResultadoTabela {
    QString arquivo;  // the file's name, "Notai.DB"
    QString tabela;   // the declared table, "Notai"
    qint64 lidas = 0;
    qint64 gravadas = 0;
    qint64 recusadas = 0;
    int camposNaoDeclarados = 0;
    QString falha;  // why the table was left empty; empty when it was imported
};

struct ResumoImportacao {
    QList<ResultadoTabela> tabelas;
    QStringList naoDeclaradas;  // files of tables the catalogue does not declare
    double segundos = 0;

    qint64 lidas() const;
    qint64 gravadas() const;
    qint64 recusadas() const;
    int camposNaoDeclarados() const;
    int falhas() const;
    // "Tabelas: 12 (1 com falha); registros lidos: ...; ..."
    QString texto() const;
};

using AndamentoImportacao = std::function<void(const QString& linha)>;

// The ".DB" files of the folder (any letter case), by name.
QStringList arquivosParadox(const QString& pasta);
// The declared table a file holds: the catalogue's table of that name, or
// the member of a family (the monthly logs); nothing when none.
std::optional<TableDef> tabelaDoArquivo(const Catalog& catalogo, const QString& arquivo);
// Whether the store holds no row in any of its tables.
bool lojaSemDados(Database& db);

// Imports the folder into the store; the report goes to `relatorio`, a
// progress line per table to `andamento`. Throws only for a failure of the
// store itself (a lost connection, a full disk); a file that cannot be read
// fails its table alone.
ResumoImportacao importaParadox(Store& store, const Catalog& catalogo, const OpcoesImportacao& opcoes,
                                QTextStream& relatorio, const AndamentoImportacao& andamento = {});

}  // namespace pcp

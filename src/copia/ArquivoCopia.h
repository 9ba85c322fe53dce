#pragma once
// The backup file of a company: the SQLite copy of its store, compressed in
// blocks, and a manifest saying what it holds.
//
//   "PCPCOP1\n"                      what the file is, and its format
//   blocks: u32 size + qCompress'ed  1 MiB of the store each; a size 0 ends them
//   u32 size + manifest              JSON, UTF-8
//   32 bytes                         SHA-256 of every byte before them
//
// The last hash makes any damaged byte (a flipped bit, a cut file) known
// before anything is decompressed; the manifest's hashes of each table's
// content say whether what comes out of it is the company that went in.
// Written and read as a stream: a store of any size needs no more memory
// than a block.
#include "CopiaEmpresa.h"

#include <QDateTime>
#include <functional>

namespace pcp {

struct Manifesto {
    QString programa;          // the program's version
    QString empresa;           // the company folder's name
    QString motor;             // "sqlite" or "servidor": where the company was
    QDateTime data;            // when the copy's view of the store was taken
    qint64 bytes = 0;          // size of the SQLite copy
    QByteArray somaBanco;      // SHA-256 (hex) of the SQLite copy
    QList<ResumoTabela> tabelas;

    qint64 linhas() const;
};

// Progress of a long pass over a file: bytes done of the total.
using AndamentoBytes = std::function<void(qint64 feitos, qint64 total)>;

// Writes the backup file `arquivo` from the SQLite file `banco`; fills in
// the manifest's size and hash of the store. Throws DbError when a file
// cannot be read or written.
void gravaArquivoCopia(const QString& banco, Manifesto& manifesto, const QString& arquivo,
                       const AndamentoBytes& andamento = {});

// The manifest of a backup file, after the whole file was checked against
// its hash. Throws DbError (Refused) with the reason in Portuguese for a
// file that is no backup of this program, is damaged or was cut short.
Manifesto leArquivoCopia(const QString& arquivo, const AndamentoBytes& andamento = {});

// Decompresses the store of a checked backup file into the new file
// `banco`, checking its size and hash against the manifest.
void extraiArquivoCopia(const QString& arquivo, const Manifesto& manifesto, const QString& banco,
                        const AndamentoBytes& andamento = {});

}  // namespace pcp

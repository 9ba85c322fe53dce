#pragma once
// Backup and restore of a company.
//
// The backup reads one view of the store while the other workstations keep
// saving (SQLite copies its pages under a read transaction, which blocks no
// writer; a server company is copied table by table in one snapshot), sums
// every table of that copy into the manifest, and writes the compressed file
// under a temporary name, renamed when whole.
//
// The restore checks the whole file before it touches anything, writes the
// store beside the old one, checks it (the engine's integrity check and
// every table against the manifest), and only then swaps the two with the
// store held for itself, keeping the old one as "dados.sqlite.antes-<data>".
#include "ArquivoCopia.h"

namespace pcp {

inline constexpr const char16_t* kExtensaoCopia = u".pcpcopia";

struct ResultadoCopiaSeguranca {
    QString arquivo;           // the backup file written
    qint64 bytesArquivo = 0;
    Manifesto manifesto;
    QStringList removidas;     // older copies removed to keep the newest N
};

// Backs up the company folder into `destino` (created when missing) as
// "<folder name>-AAAAMMDD-HHMMSS.pcpcopia"; with manter > 0 keeps only the
// newest `manter` copies of that company there. Throws DbError: Refused
// when the folder holds no company or the target cannot take the file
// (nothing was written), another kind when the copy failed (what it made is
// removed).
ResultadoCopiaSeguranca fazCopiaSeguranca(const QString& pastaEmpresa, const QString& destino, int manter,
                                          const AndamentoCopia& andamento);

struct ResultadoRestauracao {
    Manifesto manifesto;
    QString anterior;  // where the replaced store was kept; empty when there was none
};

// Restores the backup file into the company folder (created when missing).
// Refused (DbError Refused, nothing written): a file that is damaged or no
// backup of the program, a folder whose tables are on a server, a store
// another workstation has open; without `forcar` also a store changed after
// the backup was taken and a store of a company of another name.
ResultadoRestauracao restauraCopia(const QString& arquivo, const QString& pastaEmpresa, bool forcar,
                                   const AndamentoCopia& andamento);

// The tables of a SQLite store and their sums, as the manifest holds them.
QList<ResumoTabela> resumoDoBanco(Database& db, const AndamentoCopia& andamento = {});

}  // namespace pcp

#pragma once
// Writes the rows of one table in multi-row INSERTs, each batch under a
// savepoint. A batch the store refuses is written again row by row, so the
// rows it refuses (a duplicate key, a value its column does not take) are
// named one by one and the others still go in.
#include "Database.h"
#include "DbError.h"
#include "TableDef.h"

#include <QHash>
#include <functional>

namespace pcp {

// A row the store refused: its record number in the old file and why.
using RecusaDaLoja = std::function<void(qint64 registro, const QVariantList& valores, const DbError& erro)>;

class InsercaoEmLotes {
public:
    // `campos`: the declared fields the values are for, in that order.
    InsercaoEmLotes(Database& db, const TableDef& tabela, const QList<FieldDef>& campos, RecusaDaLoja recusa);

    // A row of stored values (toStorage), in the order of `campos`.
    void adiciona(qint64 registro, QVariantList valores);
    // Writes what is still pending.
    void termina();
    qint64 gravadas() const { return gravadas_; }

    // Whether the store refuses this one row for what it holds, not for its
    // own failure (a lost connection, a full disk).
    static bool recusaDeLinha(const DbError& e);

private:
    void gravaLote();
    void gravaUmAUm();
    Statement& comando(int linhas);

    Database& db_;
    QString prefixo_, linha_;
    int colunas_ = 0;
    int porComando_ = 1;
    RecusaDaLoja recusa_;
    QList<QPair<qint64, QVariantList>> pendentes_;
    QHash<int, std::shared_ptr<Statement>> comandos_;
    qint64 gravadas_ = 0;
};

}  // namespace pcp

#pragma once
// Raw-material lot rows (Benef) for the tests, the benchmarks and the demo:
// a lot row names its entry item (the origin) and keeps the balance still
// available; a consumption row adds the item that took from the lot (the
// destination). Chave is numbered per branch after the highest stored.
#include "Database.h"

#include <QHash>
#include <QString>

namespace pcp {

// The key of a document item as the lot rows carry it.
struct ItemLote {
    qint64 clifor = 0;
    qint64 nota = 0;
    qint64 tipo = 0;
    QString data;  // "yyyy-mm-dd"
    qint64 item = 0;
};

class GravadorLotes {
public:
    GravadorLotes(Database& db, int filial);

    // The lot row of an entry item with `saldo` available.
    void lote(const ItemLote& entrada, qint64 codReduz, double saldo);
    // The row that says `destino` took from the lot of `entrada`.
    void consumo(const ItemLote& entrada, const ItemLote& destino, qint64 codReduz);

private:
    void grava(const ItemLote& entrada, const ItemLote* destino, qint64 codReduz, const QVariant& saldo);

    Database& db_;
    int filial_;
    qint64 proxima_ = 0;
    Statement insere_;
};

}  // namespace pcp

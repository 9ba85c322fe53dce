#pragma once
// The check of a company's data: what the engine, the declarations and the
// rules between the tables say is wrong. It reads and never writes; the
// stock engine's run of the last closed month is a dry run.
#include "CopiaEmpresa.h"

namespace pcp {

// One kind of fault: what it is, how many, and the first few keys.
struct Achado {
    QString descricao;
    qint64 quantidade = 0;
    QStringList exemplos;

    QString texto() const;
};

struct ResultadoVerificacao {
    QList<Achado> achados;
    bool limpo() const { return achados.isEmpty(); }
};

// Checks the store (read through a bare connection, so a missing table or
// index is found rather than made).
ResultadoVerificacao verificaDados(Database& db, const AndamentoCopia& andamento = {});

}  // namespace pcp

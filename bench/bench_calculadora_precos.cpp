// The change of one margin factor in the page "Preços": every Precos row's
// margin price of that number recomputed through the one margin-price rule
// and written back, in one transaction. Generates, once, a store with ROWS
// calculator rows (a file beside a servidor.conf puts it on the server); then
// alternates two factors so every round rewrites every row.
// Usage: bench_calculadora_precos [FILE [ROWS]]  (default /tmp/pcp_bench_precos.sqlite 50000)
#include "BaseDeBench.h"
#include "ConstrutorProduto.h"
#include "CadastroProdutoTables.h"
#include "CalculadoraPrecos.h"
#include "Transaction.h"

#include <cstdio>
#include <cstdlib>

using namespace pcp;
using pcp::bench::mediana;
using pcp::bench::segundos;

namespace {

void gera(Store& store, qint64 linhas)
{
    Database& db = store.db();
    Transaction tx(db);
    NovoProduto(1).nome(u"PRODUTO 1"_s).grava(store);
    db.prepare(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               "INSERT INTO Precos (Filial, Cod_Reduz, Descricao, Marca, PrecoCompra, PrecoCompraLiq) "
               "SELECT 1, i, 'PRODUTO ' || i, 'MARCA', i % 997 + 0.37, i % 997 + 0.37 FROM n"_s)
        .bindInt(1, linhas)
        .run();
    tx.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    const QString arquivo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"/tmp/pcp_bench_precos.sqlite"_s;
    const qint64 linhas = argc > 2 ? std::max(10LL, std::atoll(argv[2])) : 50000;
    pcp::bench::BaseDeBench base(
        arquivo, [&](Store& s) { gera(s, linhas); }, [](Catalog& c) { declareCadastroProdutoTables(c); });
    garanteMargens(base.store->db());
    const qint64 total = base.store->db().prepare(u"SELECT count(*) FROM Precos"_s).scalar().toLongLong();
    std::fprintf(stderr, "%lld Precos rows (%s)\n", static_cast<long long>(total),
                 base.store->onServer() ? "server" : "SQLite");

    for (int variante : {132, 86}) {
        const ContextoCalculadora ctx{base.store, 1, variante};
        std::vector<double> tempos;
        for (int volta = 0; volta < 7; ++volta) {
            QElapsedTimer t;
            t.start();
            const int alteradas = alteraFatorMargem(ctx, 3, volta % 2 ? 0.75 : 0.8);
            tempos.push_back(segundos(t) * 1000);
            if (alteradas < total * 9 / 10) {
                std::fprintf(stderr, "only %d rows changed\n", alteradas);
                return 1;
            }
        }
        std::printf("variant %d: factor change over %lld rows: median %.0f ms, best %.0f ms, worst %.0f ms\n",
                    variante, static_cast<long long>(total), mediana(tempos),
                    *std::min_element(tempos.begin(), tempos.end()), *std::max_element(tempos.begin(), tempos.end()));
    }
    return 0;
}

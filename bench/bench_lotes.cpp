// Raw-material lot benchmark over generated data: 100,000 lots (entry
// documents of 10 items from 100 suppliers) consumed by 1,000,000 items of
// 10,000 service orders' internal documents (10 consumptions a lot).
//   - the rebuild of every lot balance, all wrong first (so every lot is
//     written), then once more with nothing to change.
// Usage: bench_lotes FOLDER   (a folder holding servidor.conf runs on that
// server; the data is generated once and reused)
#include "BaseDeBench.h"
#include "ConstrutorLote.h"
#include "DocumentoEstoque.h"
#include "ProducaoTables.h"
#include "SaldoLotes.h"
#include "Transaction.h"

#include <ctime>

using namespace pcp;
using namespace pcp::bench;

namespace {

constexpr int kLotes = 100000, kConsumosPorLote = 10, kItensPorEntrada = 10, kItensPorOs = 100;
constexpr double kEntrada = 1000, kConsumo = 1.5;

double processador()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

ItemLote entrada(int lote)
{
    const int nota = lote / kItensPorEntrada + 1;
    return {nota % 100 + 1, nota, 1, u"2026-01-%1"_s.arg(nota % 28 + 1, 2, 10, QChar(u'0')),
            lote % kItensPorEntrada + 1};
}

ItemLote consumo(int n)
{
    const int os = n / kItensPorOs + 1;
    return {os % 500 + 1000, os, 3, u"2026-06-%1"_s.arg(os % 28 + 1, 2, 10, QChar(u'0')), n % kItensPorOs + 1};
}

void gera(Store& store)
{
    Database& db = store.db();
    Transaction tx(db);
    GravadorDocumentos docs(db, {u"Est_Hist"_s}, {u"Cod_Reduz"_s, u"QUANTIDADE"_s});
    docs.esperaCadaDocumento(false);
    for (int l = 0; l < kLotes; l += kItensPorEntrada) {
        const ItemLote e = entrada(l);
        DocumentoEstoque d;
        d.chave = {1, e.nota, e.tipo, e.clifor, e.data};
        d.cabecalho = {1};
        for (int i = 0; i < kItensPorEntrada; ++i)
            d.itens.push_back({{(l + i) % 2000 + 1000, kEntrada}, {}, 0});
        docs.grava(d);
    }
    const int consumos = kLotes * kConsumosPorLote;
    for (int n = 0; n < consumos; n += kItensPorOs) {
        const ItemLote c = consumo(n);
        DocumentoEstoque d;
        d.chave = {1, c.nota, c.tipo, c.clifor, c.data};
        d.cabecalho = {73};
        for (int i = 0; i < kItensPorOs; ++i)
            d.itens.push_back({{(n + i) / kConsumosPorLote % 2000 + 1000, kConsumo}, {}, 0});
        docs.grava(d);
    }
    GravadorLotes lotes(db, 1);
    for (int l = 0; l < kLotes; ++l)
        lotes.lote(entrada(l), l % 2000 + 1000, kEntrada - kConsumo * kConsumosPorLote);
    for (int n = 0; n < consumos; ++n)
        lotes.consumo(entrada(n / kConsumosPorLote), consumo(n), n / kConsumosPorLote % 2000 + 1000);
    tx.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_lotes PASTA\n");
        return 2;
    }
    StderrMessages avisos;
    MessageServiceScope escopo(avisos);
    Catalog catalogo;
    declareStockTables(catalogo);
    declareProductionTables(catalogo);
    auto store = Store::openCompany(QString::fromLocal8Bit(argv[1]), catalogo);
    Database& db = store->db();
    if (db.prepare(u"SELECT COUNT(*) FROM Benef"_s).scalar().toLongLong() == 0) {
        QElapsedTimer t;
        t.start();
        gera(*store);
        std::fprintf(stderr, "gerado em %.1f s\n", segundos(t));
    }
    std::printf("motor: %s\n", db.onServer() ? "PostgreSQL" : "SQLite");
    for (int i = 0; i < 3; ++i) {
        db.prepare(u"UPDATE Benef SET Saldo = 0 WHERE DNum_Nota IS NULL"_s).run();
        QElapsedTimer t;
        t.start();
        double c0 = processador();
        const ResultadoSaldoLotes r = recalculaSaldoLotes(db, 1);
        const double todas = segundos(t), cpuTodas = processador() - c0;
        t.restart();
        c0 = processador();
        const ResultadoSaldoLotes r2 = recalculaSaldoLotes(db, 1);
        std::printf("saldo dos lotes: %d de %d lotes alterados em %.2f s (CPU %.2f s); "
                    "de novo sem mudança (%d) em %.2f s (CPU %.2f s)\n",
                    r.lotesAlterados, r.lotes, todas, cpuTodas, r2.lotesAlterados, segundos(t), processador() - c0);
    }
    const double saldo = db.prepare(u"SELECT MIN(Saldo) FROM Benef WHERE DNum_Nota IS NULL"_s).scalar().toDouble();
    std::printf("menor saldo: %.2f (esperado %.2f)\n", saldo, kEntrada - kConsumo * kConsumosPorLote);
    return 0;
}

// Raw-material lot benchmark over generated data: 100,000 lots (entry
// documents of 10 items from 100 suppliers) consumed by 1,000,000 items of
// 10,000 service orders' internal documents (10 consumptions a lot).
//   - the rebuild of every lot balance, all wrong first (so every lot is
//     written), then once more with nothing to change;
//   - traceability of one more lot taken by 10,000 items of 100 service
//     orders, each named by an order item (forward), and of one of those
//     order items back to its 100 lots' rows.
// Usage: bench_lotes FOLDER   (a folder holding servidor.conf runs on that
// server; the data is generated once and reused)
#include "BaseDeBench.h"
#include "CliforTables.h"
#include "ConstrutorLote.h"
#include "DocumentoEstoque.h"
#include "ProducaoTables.h"
#include "RastreabilidadeLote.h"
#include "SaldoLotes.h"
#include "Transaction.h"

#include <ctime>

using namespace pcp;
using namespace pcp::bench;

namespace {

// Derived sizes: 100,000 lots make 10,000 entry documents, and 1,000,000 consumptions make 10,000
// service-order documents.
constexpr int kLotes = 100000, kConsumosPorLote = 10, kItensPorEntrada = 10, kItensPorOs = 100;
// Each generated lot should end with 1000 - 1.5 × 10 = 985 units, which is the balance the final
// check expects.
constexpr double kEntrada = 1000, kConsumo = 1.5;

// Returns the CPU time of the whole process in seconds, covering both user and system time.
double processador()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Gives lot `lote` the key of its entry document. For example, lot 25 maps to note 3, clifor 4,
// date 2026-01-04 and position 6. Lots 20 to 29 all share note 3.
ItemLote entrada(int lote)
{
    const int nota = lote / kItensPorEntrada + 1;
    return {nota % 100 + 1, nota, 1, u"2026-01-%1"_s.arg(nota % 28 + 1, 2, 10, QChar(u'0')),
            lote % kItensPorEntrada + 1};
}

// Gives consumption `n` its service-order item. For example, n = 12345 maps to order 124, clifor
// 1124, date 2026-06-13 and position 46.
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
    // Writes one document per ten lots. `entrada(l)` gives the key that lots l to l+9 share.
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
    // All the generated data is committed in a single transaction.
    tx.commit();
}

constexpr qint64 kNotaGrande = 999999, kClienteGrande = 77, kPrimeiraOsGrande = 900001;
constexpr int kOsGrande = 100;

// The lot taken by 10,000 items, and the order items naming its service orders.
void geraLoteGrande(Store& store)
{
    Database& db = store.db();
    Transaction tx(db);
    const ItemLote lote{1, kNotaGrande, 1, u"2026-01-02"_s, 1};
    GravadorDocumentos docs(db, {u"Est_Hist"_s}, {u"Cod_Reduz"_s, u"QUANTIDADE"_s});
    // Writes a one-item entry document holding 20,000 units of product 999.
    docs.grava({{1, lote.nota, lote.tipo, lote.clifor, lote.data}, {1}, {}, {{{999, 20000.0}, {}, 1}}});
    GravadorLotes lotes(db, 1);
    // Sets the lot's balance to 20000 - 100 × 100 × 1.5 = 5000.
    lotes.lote(lote, 999, 20000 - kOsGrande * kItensPorOs * kConsumo);
    for (int o = 0; o < kOsGrande; ++o) {
        const qint64 os = kPrimeiraOsGrande + o;
        DocumentoEstoque d;
        d.chave = {1, os, 3, kClienteGrande, u"2026-07-01"_s};
        d.cabecalho = {73};
        for (int i = 0; i < kItensPorOs; ++i)
            d.itens.push_back({{999, kConsumo}, {}, 0});
        docs.grava(d);
        // Ties items 1 to 100 of this order to the single large lot. Across the 100 orders, that
        // gives 10,000 consumptions.
        for (int i = 1; i <= kItensPorOs; ++i)
            lotes.consumo(lote, {kClienteGrande, os, 3, u"2026-07-01"_s, i}, 999);
        db.prepare(u"INSERT INTO Pdcpi (Filial, SISTEMA, Num_Pdcp, Cod_Clifor, Num_Item, Cod_Reduz, NumOrdServ) "
                   "VALUES (1, '0', ?, ?, 1, 2000, ?)"_s)
            .bindList({70000 + o, kClienteGrande, os})
            .run();
    }
    tx.commit();
}

// Runs the query 11 times and keeps the last row count. It prints the median wall time, the median
// CPU time and the worst wall time, all in milliseconds.
void mede(Database& db, const char* nome, const ConsultaRastreio& consulta)
{
    std::vector<double> paredes, cpus;
    qsizetype linhas = 0;
    for (int i = 0; i < 11; ++i) {
        QElapsedTimer t;
        t.start();
        const double c0 = processador();
        linhas = leRastreio(db, consulta).size();
        paredes.push_back(segundos(t) * 1000);
        cpus.push_back((processador() - c0) * 1000);
    }
    std::printf("rastreabilidade %s: %lld linhas, mediana %.1f ms (CPU %.1f ms), pior %.1f ms\n", nome,
                qlonglong(linhas), mediana(paredes), mediana(cpus), *std::max_element(paredes.begin(), paredes.end()));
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
    catalogo.add(cliforTable());
    auto store = Store::openCompany(QString::fromLocal8Bit(argv[1]), catalogo);
    Database& db = store->db();
    // Data is generated only when Benef is empty, so later runs reuse it.
    if (db.prepare(u"SELECT COUNT(*) FROM Benef"_s).scalar().toLongLong() == 0) {
        QElapsedTimer t;
        t.start();
        gera(*store);
        std::fprintf(stderr, "gerado em %.1f s\n", segundos(t));
    }
    // The large lot has its own check, so it is added even when the main data already exists.
    if (db.prepare(u"SELECT COUNT(*) FROM Benef WHERE ONum_Nota = ?"_s).bindInt(1, kNotaGrande).scalar().toLongLong() == 0)
        geraLoteGrande(*store);
    std::printf("motor: %s\n", db.onServer() ? "PostgreSQL" : "SQLite");
    for (int i = 0; i < 3; ++i) {
        // Zeroes every lot balance so that the first recomputation finds every lot wrong and
        // writes it.
        db.prepare(u"UPDATE Benef SET Saldo = 0 WHERE DNum_Nota IS NULL"_s).run();
        QElapsedTimer t;
        t.start();
        double c0 = processador();
        const ResultadoSaldoLotes r = recalculaSaldoLotes(db, 1);
        const double todas = segundos(t), cpuTodas = processador() - c0;
        t.restart();
        c0 = processador();
        // Runs straight after the first pass, so it is expected to change no lots.
        const ResultadoSaldoLotes r2 = recalculaSaldoLotes(db, 1);
        std::printf("saldo dos lotes: %d de %d lotes alterados em %.2f s (CPU %.2f s); "
                    "de novo sem mudança (%d) em %.2f s (CPU %.2f s)\n",
                    r.lotesAlterados, r.lotes, todas, cpuTodas, r2.lotesAlterados, segundos(t), processador() - c0);
    }
    // Every generated lot should hold 985 here. The large lot holds 5000, so it never sets the
    // minimum.
    const double saldo = db.prepare(u"SELECT MIN(Saldo) FROM Benef WHERE DNum_Nota IS NULL"_s).scalar().toDouble();
    std::printf("menor saldo: %.2f (esperado %.2f)\n", saldo, kEntrada - kConsumo * kConsumosPorLote);
    // The key and date match the large lot written in `geraLoteGrande`.
    mede(db, "do lote (10.000 itens)", consultaDoLote(1, {1, kNotaGrande, 1, QDate(2026, 1, 2), 1}));
    mede(db, "do item do pedido (100 itens)", consultaDoItemPedido(1, {70000, kClienteGrande, 1}));
    return 0;
}

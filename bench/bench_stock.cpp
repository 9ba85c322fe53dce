// Average-cost engine benchmark over a generated month: 1,000,000 document
// items (100,000 documents of 10 items) over 10,000 products, 2 sizes and 2
// warehouses, with the previous month's balances. Measures
//   - custo-medio: AtualizaCustoMedio over the whole code range, first on
//     items whose costs still have to be written, then again on valued items;
//   - floor: one pass that reads the same columns of the same items once, in
//     table order, and writes the same item and balance columns once with
//     plain statements, in one transaction;
//   - saldo-fisico: AtualizaSaldoFisico of one product with 1,000 items.
// The cost run commits in steps of about PASSO_MS (250 unless given); it
// reports how many and the longest, which is how long another workstation's
// save may have to wait.
// Usage: bench_stock [FILE [PASSO_MS]]   (the file is generated once and reused)
#include "EstpromaTable.h"
#include "L_Estoque.h"
#include "Messages.h"
#include "StockTables.h"
#include "Transaction.h"
#include "BaseDeBench.h"
#include "GeraEstoque.h"
#include "ConstrutorDocumento.h"
#include "ConstrutorProduto.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace pcp;
using pcp::bench::segundos;
using namespace Qt::Literals::StringLiterals;

namespace {

using bench::kMes;
using bench::kProdutoLongo;
using bench::gera;

// Puts the items back as the purchase side left them (untimed).
void reinicia(Store& store)
{
    Transaction tx(store.db());
    store.db().exec(u"UPDATE Notai SET VLR_MEDIO = NULL, "
                    "VLR_CUSTO = CASE WHEN Parametro = 1 THEN QUANTIDADE * PRECO_UNIT ELSE 0 END; "
                    "UPDATE Sldpr SET Medio = 0, Fisico = 0, Fisico2 = 0 WHERE Ano_Mes = '200501'"_s);
    tx.commit();
}

// The floor: read the columns the run reads of the month's items once, in
// table order (the cheapest way to read each of them once), write both cost
// columns of every item and the three balance columns of every row once, all
// with plain statements in one transaction.
qint64 piso(Store& store)
{
    Database& db = store.db();
    LongRunCache cache(db);
    Transaction tx(db);
    Statement le(db, u"SELECT _rowid_, Cod_Reduz, TAMANHO, Cod_Deposi, DT_ENTRADA, QUANTIDADE, Quantidade2, "
                     "CUSTO_INF, VLR_CUSTO, VLR_MEDIO, Num_Nota, Tipo_Nota, Cod_Clifor, Filial, ANO_MES "
                     "FROM Notai ORDER BY _rowid_"_s);
    Statement grava(db, u"UPDATE Notai SET VLR_CUSTO = ?, VLR_MEDIO = ? WHERE _rowid_ = ?"_s);
    const QByteArray mes = kMes.toLatin1();
    qint64 n = 0, soma = 0;
    while (le.next()) {
        if (le.intValue(13) != 1 || le.utf8View(14) != mes)
            continue;
        // every column the run reads, read once
        soma += le.intValue(1) + le.utf8View(2).size() + le.intValue(3) + le.utf8View(4).size() +
                le.intValue(10) + le.intValue(11) + le.intValue(12) + le.isNull(9);
        grava.bindDouble(1, le.doubleValue(8) + le.doubleValue(7) + 1)
            .bindDouble(2, le.doubleValue(5) + le.doubleValue(6) + 1)
            .bindInt(3, le.intValue(0))
            .queue();
        ++n;
    }
    Statement saldos(db, u"SELECT _rowid_, Cod_Reduz, Tamanho, Cod_Deposi, Medio, Fisico, Fisico2 FROM Sldpr "
                         "WHERE Filial = 1 AND Ano_Mes = ? ORDER BY Filial, Ano_Mes, Cod_Reduz, Tamanho, Cod_Deposi"_s);
    Statement gravaSaldo(db, u"UPDATE Sldpr SET Medio = ?, Fisico = ?, Fisico2 = ? WHERE _rowid_ = ?"_s);
    saldos.bindText(1, kMes);
    while (saldos.next()) {
        soma += saldos.intValue(1) + saldos.utf8View(2).size() + saldos.intValue(3);
        gravaSaldo.bindDouble(1, saldos.doubleValue(4) + 1).bindDouble(2, saldos.doubleValue(5) + 1)
            .bindDouble(3, saldos.doubleValue(6) + 1).bindInt(4, saldos.intValue(0)).queue();
    }
    tx.commit();
    return soma == 0 ? 0 : n;
}

// Processor time of the process (user and system), steadier than the clock on
// a machine shared with other work.
double cpu()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv)
{
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"/tmp/pcp_bench_stock.sqlite"_s;
    bench::BaseDeBench base(file, gera);
    const std::shared_ptr<Store>& store = base.store;
    ContextoEstoque contexto = base.contexto;
    if (argc > 2)
        contexto.passoMs = std::atoi(argv[2]);
    const Mes mes = *Mes::deAnoMes(kMes);
    const qint64 itens = store->db().prepare(u"SELECT count(*) FROM Notai"_s).scalar().toLongLong();
    std::printf("items in the month: %lld\n", itens);

    for (int rodada = 1; rodada <= 2; ++rodada) {
        reinicia(*store);
        QElapsedTimer t;
        t.start();
        double c0 = cpu();
        const qint64 n = piso(*store);
        const double tPiso = segundos(t), cPiso = cpu() - c0;
        reinicia(*store);
        t.start();
        c0 = cpu();
        const ResultadoCustoMedio r = AtualizaCustoMedio(*store, contexto, mes, 0, 1000000);
        const double tMotor = segundos(t), cMotor = cpu() - c0;
        if (getenv("SOPIRSO")) return 0;
        t.start();
        c0 = cpu();
        const ResultadoCustoMedio deNovo = AtualizaCustoMedio(*store, contexto, mes, 0, 1000000);
        const double tDeNovo = segundos(t), cDeNovo = cpu() - c0;
        std::printf("round %d: floor %.2f s (%lld items, %.0f items/s); custo-medio %.2f s "
                    "(%lld items, %d balances, %.0f items/s, %.2fx floor); again on valued items %.2f s "
                    "(%.2fx the first run)\n",
                    rodada, tPiso, n, n / tPiso, tMotor, r.itens, r.saldos, r.itens / tMotor,
                    tMotor / tPiso, tDeNovo, tDeNovo / tMotor);
        std::printf("         processor time: floor %.2f s, custo-medio %.2f s (%.2fx floor), "
                    "again %.2f s (%.2fx the first run)\n",
                    cPiso, cMotor, cMotor / cPiso, cDeNovo, cDeNovo / cMotor);
        std::printf("         steps of %d ms: %d, the longest %lld ms; again: %d, the longest %lld ms\n",
                    contexto.passoMs, r.passos, r.maiorPassoMs, deNovo.passos, deNovo.maiorPassoMs);
    }

    QElapsedTimer t;
    t.start();
    const int vezes = 20;
    for (int i = 0; i < vezes; ++i)
        AtualizaSaldoFisico(*store, contexto, mes, kProdutoLongo, {}, 1, true);
    const qint64 longos = store->db().prepare(u"SELECT count(*) FROM Notai WHERE Cod_Reduz = ? AND "
                                              "TAMANHO IS NULL AND Cod_Deposi = 1"_s)
                              .bindList({kProdutoLongo}).scalar().toLongLong();
    std::printf("saldo-fisico: %.2f ms per call (%lld items of the key)\n",
                segundos(t) * 1000 / vezes, longos);
    return 0;
}

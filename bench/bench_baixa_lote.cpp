// One lot write-off step of a service-order component with 50 lots of its
// product offered, among 20,000 lots of other products: the median wall and
// CPU time of 200 steps, in milliseconds. Each step takes 10 g from the first
// lot into the service order's document of the day.
// Usage: bench_baixa_lote [FILE]   (a file in a folder with servidor.conf measures the server)
#include "BaixaLote.h"
#include "BaseDeBench.h"
#include "ConstrutorProduto.h"
#include "DocumentoEstoque.h"
#include "ProducaoTables.h"
#include "Transaction.h"

#include <ctime>

using namespace pcp;

namespace {

constexpr int kLotesDoComponente = 50, kOutrosLotes = 20000, kPassos = 200;
constexpr qint64 kComponente = 5001;

void gera(Store& store)
{
    Database& db = store.db();
    Transaction tx(db);
    NovoProduto(kComponente, 1).nome(u"PIGMENTO BENCH"_s).grava(store);
    for (int p = 1; p <= 100; ++p)
        NovoProduto(6000 + p, 1).nome(u"MP %1"_s.arg(p)).grava(store);
    GravadorDocumentos g(db, {u"Est_Hist"_s}, {u"Cod_Reduz"_s, u"QUANTIDADE"_s});
    Statement lote = db.prepare(u"INSERT INTO Benef (Filial, Chave, OCodClifor, ONum_Nota, OTipo_Nota, OData_Ent, "
                                "ONum_Item, Cod_Reduz, Quantidade, Saldo) VALUES (1, ?, 500, ?, 0, '2024-05-02', 1, ?, "
                                "1000, 1000)"_s);
    for (int n = 1; n <= kLotesDoComponente + kOutrosLotes; ++n) {
        // the component's lots spread among the others
        const qint64 produto = n % (kOutrosLotes / kLotesDoComponente + 1) == 0 ? kComponente : 6001 + n % 100;
        DocumentoEstoque d;
        d.chave = {1, n, 0, 500, u"2024-05-02"_s};
        d.cabecalho = {1};
        d.itens.push_back({{produto, 1000.0}, {}, 1});
        g.grava(d);
        lote.bindList({n, n, produto}).run();
    }
    db.exec(u"INSERT INTO Os (Filial, NumOrdServ, Pedido, Item, Cod_Clifor, Cod_Reduz) VALUES (1, 1, 10, 1, 7, 6001)"_s);
    db.exec(u"INSERT INTO Osi (Filial, NumOrdServ, OrdComp, Componente, QUANTIDADE, Baixado) VALUES (1, 1, 1, 5001, 10, 0)"_s);
    tx.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    const QString arquivo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"/tmp/pcp_bench_baixa_lote.sqlite"_s;
    bench::BaseDeBench base(arquivo, gera, declareProductionTables);
    Store& store = *base.store;
    const qint64 oferecidos = store.db()
                                  .prepare(u"SELECT count(*) FROM Benef WHERE Cod_Reduz = ? AND Saldo > 0"_s)
                                  .bindList({kComponente})
                                  .scalar()
                                  .toLongLong();
    std::vector<double> parede, cpu;
    const QDateTime agora(QDate(2024, 6, 5), QTime(10, 0));
    for (int i = 0; i < kPassos; ++i) {
        store.db().exec(u"UPDATE Osi SET Baixado = 0, Misturado = 0 WHERE NumOrdServ = 1"_s);
        QElapsedTimer t;
        t.start();
        const std::clock_t c0 = std::clock();
        const PassoLote p = passoBaixaLote(store, {1, 1, 1}, agora);
        cpu.push_back(double(std::clock() - c0) * 1000.0 / CLOCKS_PER_SEC);
        parede.push_back(double(t.nsecsElapsed()) / 1e6);
        if (p.resultado != ResultadoPassoLote::Concluido || p.semLote)
            std::fprintf(stderr, "step %d did not take from a lot\n", i);
    }
    std::printf("%s: one write-off step, %lld lots offered: wall %.2f ms, cpu %.2f ms (median of %d)\n",
                store.onServer() ? "server" : "sqlite", oferecidos, bench::mediana(parede), bench::mediana(cpu),
                kPassos);
    return 0;
}

// The balances of one product across the stores of an installation, as
// "Todas as Lojas" reads them: this store, then each other store attached
// read-only in turn, its balances of the month and what is out on approval
// (every month). Generates, once, STORES company folders under DIR, each
// with ITEMS document items (10 a document, 1,000 products, 2% of the
// documents on approval) and the month's balances; then times the whole
// query for a product, several times.
// Usage: bench_saldos_lojas [DIR [STORES [ITEMS]]]
//        (default /tmp/pcp_bench_saldos 10 1000000)
#include "BaseDeBench.h"
#include "ConstrutorProduto.h"
#include "ProductTables.h"
#include "SaldosPorProduto.h"
#include "Transaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

using namespace pcp;
using pcp::bench::segundos;

namespace {

constexpr int kProdutos = 1000;
const QString kMes = u"202403"_s;

void gera(Store& store, qint64 itens)
{
    Database& db = store.db();
    Transaction tx(db);
    const qint64 notas = itens / 10;
    // headers: history 54 (on approval) for 2% of them, 51 otherwise
    db.prepare(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               "INSERT INTO Notas (Filial, Num_Nota, Tipo_Nota, Cod_Clifor, DT_ENTRADA, Est_Hist) "
               "SELECT 1, i, 3, 9, '2024-03-01', CASE WHEN i % 50 = 0 THEN 54 ELSE 51 END FROM n"_s)
        .bindInt(1, notas)
        .run();
    db.prepare(u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
               "INSERT INTO Notai (Filial, Num_Nota, Tipo_Nota, Cod_Clifor, DT_ENTRADA, Num_Item, Cod_Reduz, "
               "TAMANHO, Cod_Deposi, QUANTIDADE, ANO_MES) "
               "SELECT 1, i / 10 + 1, 3, 9, '2024-03-01', i % 10 + 1, (i * 7919) % ? + 1, "
               "CASE i % 3 WHEN 0 THEN 'P' WHEN 1 THEN 'M' ELSE 'G' END, i % 2 + 1, 1, '202403' FROM n"_s)
        .bindList({itens, kProdutos})
        .run();
    db.prepare(u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
               "INSERT INTO Sldpr (Filial, Ano_Mes, Cod_Reduz, Tamanho, Cod_Deposi, Fisico) "
               "SELECT 1, ?, i / 6 + 1, CASE i % 3 WHEN 0 THEN 'P' WHEN 1 THEN 'M' ELSE 'G' END, "
               "(i / 3) % 2 + 1, 10 FROM n"_s)
        .bindList({kProdutos * 6, kMes})
        .run();
    tx.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    const QString raiz = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"/tmp/pcp_bench_saldos"_s;
    const int lojas = argc > 2 ? std::max(2, std::atoi(argv[2])) : 10;
    const qint64 itens = argc > 3 ? std::max(10LL, std::atoll(argv[3])) : 1000000;

    QList<LojaInstalacao> outras;
    std::shared_ptr<Store> atual;
    for (int n = 1; n <= lojas; ++n) {
        const QString pasta = QDir(raiz).filePath(u"LOJA%1"_s.arg(n, 2, 10, QChar(u'0')));
        QDir().mkpath(pasta);
        pcp::bench::BaseDeBench base(
            companyStorePath(pasta), [&](Store& s) { gera(s, itens); },
            [](Catalog& c) { declareProductTables(c); });
        if (n == 1) {
            atual = base.store;
            Database& db = atual->db();
            if (db.prepare(u"SELECT count(*) FROM Estproma"_s).scalar().toInt() == 0) {
                NovoProduto(1).nome(u"x"_s).grava(*atual);
                NovoProduto(77).nome(u"PRODUTO 77"_s).tamanhos({u"P"_s, u"M"_s, u"G"_s}).grava(*atual);
            }
        } else {
            // marks the store as generated for the next run
            if (base.store->db().prepare(u"SELECT count(*) FROM Estproma"_s).scalar().toInt() == 0)
                NovoProduto(1).nome(u"x"_s).grava(*base.store);
            outras << LojaInstalacao{n, u"Loja %1"_s.arg(n), pasta};
        }
    }
    std::fprintf(stderr, "%d stores of %lld items\n", lojas, static_cast<long long>(itens));
    for (int volta = 0; volta < 5; ++volta) {
        QElapsedTimer t;
        t.start();
        SaldosPorProduto consulta(atual->db(), 1, 77, kMes);
        consulta.leEstaLoja(1);
        for (const LojaInstalacao& l : outras)
            consulta.leOutraLoja(l);
        std::printf("todas as lojas: %.1f ms (%lld linhas)\n", segundos(t) * 1000,
                    static_cast<long long>(consulta.linhas().size()));
    }
    return 0;
}

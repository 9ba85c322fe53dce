// One save's distribution of a product to the other companies of a group: a
// product with 10 sizes and 5 fiscal-region rates copied into three
// companies, each holding PRODUCTS products (3 sizes and 2 rates each), as
// a change (old copies removed, then written) and as an insert. Generates,
// once, four company folders under DIR (a folder holding a servidor.conf
// puts that company on the server); then times several saves.
// Usage: bench_distribuicao_produto [DIR [PRODUCTS]]  (default /tmp/pcp_bench_distribuicao 100000)
#include "BaseDeBench.h"
#include "DistribuicaoProduto.h"
#include "ProductTables.h"
#include "Transaction.h"

#include <QDir>
#include <algorithm>
#include <cstdio>

using namespace pcp;
using pcp::bench::segundos;

namespace {

void gera(Store& store, qint64 produtos)
{
    Database& db = store.db();
    Transaction tx(db);
    const QString n = u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "_s;
    db.prepare(n + u"INSERT INTO Estproma (Filial, Cod_Reduz, NOME1, UNID_PAD, LISTA1, SITUACAO) "
                   "SELECT 1, i, 'PRODUTO ' || i, 'GL', i * 0.5, '1' FROM n"_s)
        .bindInt(1, produtos)
        .run();
    db.prepare(n + u"INSERT INTO Tamanho (Filial, Cod_Reduz, TAMANHO, LISTA1) "
                   "SELECT 1, (i + 2) / 3, CASE i % 3 WHEN 0 THEN 'P' WHEN 1 THEN 'M' ELSE 'G' END, 1 FROM n"_s)
        .bindInt(1, produtos * 3)
        .run();
    db.prepare(n + u"INSERT INTO AliqBase (Filial, Cod_Reduz, REGIAOFISC, ALIQUOTA) "
                   "SELECT 1, (i + 1) / 2, CASE i % 2 WHEN 0 THEN '1' ELSE '2' END, 17 FROM n"_s)
        .bindInt(1, produtos * 2)
        .run();
    tx.commit();
}

// The distributed product in this company: 10 sizes and 5 rates.
void preparaProduto(Database& db, qint64 codigo)
{
    Transaction tx(db);
    db.prepare(u"DELETE FROM Tamanho WHERE Filial = 1 AND Cod_Reduz = ?"_s).bindInt(1, codigo).run();
    db.prepare(u"DELETE FROM AliqBase WHERE Filial = 1 AND Cod_Reduz = ?"_s).bindInt(1, codigo).run();
    for (int t = 1; t <= 10; ++t)
        db.prepare(u"INSERT INTO Tamanho (Filial, Cod_Reduz, TAMANHO, LISTA1) VALUES (1, ?, ?, ?)"_s)
            .bindList({codigo, u"T%1"_s.arg(t), 10.0 + t})
            .run();
    for (int r = 1; r <= 5; ++r)
        db.prepare(u"INSERT INTO AliqBase (Filial, Cod_Reduz, REGIAOFISC, ALIQUOTA) VALUES (1, ?, ?, ?)"_s)
            .bindList({codigo, QString::number(r), 7.0 + r})
            .run();
    tx.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    const QString raiz = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"/tmp/pcp_bench_distribuicao"_s;
    const qint64 produtos = argc > 2 ? std::max(10LL, std::atoll(argv[2])) : 100000;
    const qint64 codigo = produtos / 2 + 1;

    ContextoDistribuicao contexto;
    contexto.produtoUnico = true;
    contexto.lojaEmpresa = 0;
    std::shared_ptr<Store> matriz;
    QList<std::shared_ptr<Store>> outras;
    for (int loja = 0; loja <= 3; ++loja) {
        const QString pasta = QDir(raiz).filePath(u"LOJA%1"_s.arg(loja, 2, 10, QChar(u'0')));
        QDir().mkpath(pasta);
        pcp::bench::BaseDeBench base(
            companyStorePath(pasta), [&](Store& s) { gera(s, produtos); },
            [](Catalog& c) { declareProductTables(c); });
        contexto.empresas.append({loja, pasta, u"Loja %1"_s.arg(loja)});
        if (loja == 0) {
            matriz = base.store;
            contexto.diretorioCentral = pasta;
            preparaProduto(matriz->db(), codigo);
        } else {
            outras << base.store;
        }
    }
    std::fprintf(stderr, "4 companies of %lld products (%s)\n", static_cast<long long>(produtos),
                 matriz->onServer() ? "server" : "SQLite");

    StderrMessages avisos;
    MessageServiceScope escopo(avisos);
    // the two kinds of save alternate, so a drift of the machine weighs on both alike
    QList<double> tempos[2];
    for (int volta = 0; volta < 7; ++volta) {
        for (const bool alterando : {true, false}) {
            QElapsedTimer t;
            t.start();
            const ResultadoDistribuicao r = distribuiProduto(*matriz, contexto, 1, codigo, alterando);
            tempos[alterando ? 0 : 1] << segundos(t) * 1000;
            if (r.empresas != 3 || !r.erros.isEmpty()) {
                std::fprintf(stderr, "distribution failed: %s\n", qPrintable(r.erros.join(u" | "_s)));
                return 1;
            }
        }
    }
    for (int i = 0; i < 2; ++i) {
        std::sort(tempos[i].begin(), tempos[i].end());
        std::printf("%s: median %.1f ms, best %.1f ms, worst %.1f ms (3 companies, 1 + 10 + 5 rows each)\n",
                    i == 0 ? "change" : "insert", tempos[i][3], tempos[i].first(), tempos[i].last());
    }
    for (const auto& s : outras) {
        const qint64 n = s->db().prepare(u"SELECT count(*) FROM Tamanho WHERE Cod_Reduz = ?"_s).bindInt(1, codigo)
                             .scalar().toLongLong();
        if (n != 10) {
            std::fprintf(stderr, "a company holds %lld sizes of the product, not 10\n", static_cast<long long>(n));
            return 1;
        }
    }
    return 0;
}

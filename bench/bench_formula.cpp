// The formula register's two heavy steps on a formula of 40 components and
// 200 versions, in a company of 8,000 products and 3,000 other formulas of 12
// components with 5 versions each:
//   - gravar: "Gravar" as the screen runs it (the formula module posts the
//     formula in edit, stores version 201 with its 40 components, refreshes
//     the formula and its versions), with the density typed and with the
//     density 0 (recomputed first); and gravaFormula alone;
//   - recalcular: the recalculation in mode Q through the module (with the
//     component grid's refresh) and alone;
//   - componente: storing one component with the recalculation that follows.
// Each is repeated and the median printed; the version a save adds is
// deleted again outside the clock, so every save meets 200 versions.
// Usage: bench_formula [FILE] [REPETITIONS]   (the file is generated once and
// reused; a file beside a servidor.conf is a schema on that server)
#include "AccessTables.h"
#include "BaseDeBench.h"
#include "ConstrutorFormula.h"
#include "ConstrutorProduto.h"
#include "FormulaTables.h"
#include "TDMFormula.h"
#include "Transaction.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace pcp;
using pcp::bench::segundos;

namespace {

constexpr int kProdutos = 8000;
constexpr int kOutras = 3000, kComponentesOutras = 12, kVersoesOutras = 5;
constexpr int kComponentes = 40, kVersoes = 200;
const QString kFormula = u"ST 9000"_s;
const QDate kHoje(2026, 5, 4);

void gera(Store& store)
{
    Database& db = store.db();
    Transaction tx(db);
    quint32 semente = 1234;
    auto aleatorio = [&](quint32 n) {
        semente = semente * 1664525u + 1013904223u;
        return (semente >> 8) % n;
    };
    db.exec(u"INSERT INTO Pcpcfg (Filial, UltimaFormula) VALUES (1, 9000)"_s);
    db.exec(u"INSERT INTO VALORES (Cod_Moeda, DATA, VALOR) VALUES (1, '2003-12-12', 2.93)"_s);
    GravadorProdutos produtos(store);
    for (int c = 1; c <= kProdutos; ++c) {
        const double densidade = 0.8 + aleatorio(300) / 100.0;
        produtos.grava(NovoProduto(c)
                           .nome(u"PRODUTO %1 - RESINA/PIGMENTO/SOLVENTE"_s.arg(c))
                           .niveis(c <= kProdutos / 2 ? u"01"_s : u"02"_s, u"001"_s)
                           .densidade(densidade)
                           .lista6(aleatorio(2000) / 100.0));
    }

    // each formula entered on the register and saved `versoes` times as it stands
    auto formula = [&](const QString& codigo, int componentes, int versoes) {
        NovaFormula nova(codigo);
        const qint64 cliente = 1 + aleatorio(500);
        nova.cliente(cliente)
            .produto(kProdutos / 2 + 1 + aleatorio(kProdutos / 2))
            .densidade(1.25)
            .campo(u"Observacao"_s, u"DILUICAO 10%"_s)
            .campo(u"Amostra"_s, false)
            .em(QDate(2025, 1, 1));
        for (int c = 1; c <= componentes; ++c) {
            const qint64 componente = 1 + aleatorio(kProdutos / 2);
            nova.componente(componente, 1 + aleatorio(5000) / 100.0);
        }
        for (int v = 2; v <= versoes; ++v)
            nova.ajuste({}, 0);
        nova.grava(store);
    };
    for (int f = 1; f <= kOutras; ++f)
        formula(u"ST %1"_s.arg(f), kComponentesOutras, kVersoesOutras);
    formula(kFormula, kComponentes, kVersoes);
    tx.commit();
}

void declaraMais(Catalog& c)
{
    declareFormulaTables(c);
    declareAccessTables(c);
}

// Times `passo` `n` times (`depois` runs outside the clock) and prints the median.
void mede(const char* nome, int n, const std::function<void()>& passo, const std::function<void()>& depois = {})
{
    std::vector<double> ms;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        passo();
        ms.push_back(segundos(t) * 1000);
        if (depois)
            depois();
    }
    std::printf("%-36s median %8.2f ms  (min %.2f, max %.2f, %d runs)\n", nome, bench::mediana(ms),
                *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()), n);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"/tmp/pcp_bench_formula.sqlite"_s;
    const int n = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
    bench::BaseDeBench base(file, gera, declaraMais);
    const std::shared_ptr<Store>& store = base.store;
    Database& db = store->db();
    const double taxa = taxaDolar(db).value_or(0);
    std::printf("%s: %lld products, %lld formulas, %lld version components\n",
                db.onServer() ? "server" : "SQLite",
                db.prepare(u"SELECT count(*) FROM Estproma"_s).scalar().toLongLong(),
                db.prepare(u"SELECT count(*) FROM Formula"_s).scalar().toLongLong(),
                db.prepare(u"SELECT count(*) FROM FormulaiVersao"_s).scalar().toLongLong());

    // the version a save adds goes again, so every save meets 200 versions
    auto tiraVersaoNova = [&] {
        Transaction tx(db);
        for (const QString& t : {u"FormulaiVersao"_s, u"FormulaVersao"_s})
            db.prepare(u"DELETE FROM "_s + t + u" WHERE Filial = 1 AND Formula = ? AND Versao > ?"_s)
                .bindList({kFormula, kVersoes})
                .run();
        tx.commit();
    };
    tiraVersaoNova();
    recalculaFormula(db, 1, kFormula, taxa, ModoRecalculo::D);

    TDMFormula dm(store);
    dm.openAll();
    if (!dm.Formula.findKey({1, kFormula}))
        return 1;
    auto gravaNaTela = [&](bool densidadeZero) {
        dm.Formula.edit();
        if (densidadeZero)
            dm.Formula.setValue(u"Densidade"_s, 0.0);
        dm.Formula.setValue(u"Observacao"_s, u"DILUICAO 10% - AJUSTE"_s);
        if (dm.grava(taxa, kHoje) != kVersoes + 1)
            std::fprintf(stderr, "unexpected version number\n");
    };
    mede("gravar (screen, density typed)", n, [&] { gravaNaTela(false); }, tiraVersaoNova);
    mede("gravar (screen, density 0)", n, [&] { gravaNaTela(true); }, tiraVersaoNova);
    mede("gravaFormula alone", n, [&] { gravaFormula(db, 1, kFormula, taxa, kHoje); }, tiraVersaoNova);
    mede("recalcular (module, mode Q)", n, [&] { dm.recalcula(taxa, ModoRecalculo::Q); });
    mede("recalculaFormula alone (mode Q)", n, [&] { recalculaFormula(db, 1, kFormula, taxa, ModoRecalculo::Q); });
    int q = 0;
    mede("component store + recalculation", n,
         [&] { gravaComponente(db, 1, kFormula, 20, 17, 10 + (++q % 7), taxa); });
    return 0;
}

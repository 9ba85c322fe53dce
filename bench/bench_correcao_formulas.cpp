// The formula maintenance runs over generated data: 10,000 formulas of 20
// components (8,000 made of raw materials only, 2,000 whose first five
// components are made by formulas of the first kind), 2,000 raw materials
// with a local cost, one made product per formula: 200,000 component rows.
// Timed, wall and CPU, medians of 3 runs:
//   - correcao: corrigeFormulas with every option but the zero report (list 6
//     from the local cost, both passes with the shares and densities rewritten
//     and the products' LISTA6 written);
//   - conferencia: confereLista6, the count the run closes with;
//   - substituicao: substituiComponente of the raw material most formulas
//     use, and back (each over the 200,000 component rows).
// Usage: bench_correcao_formulas [FILE]   (generated once and reused; a file
// beside a servidor.conf is a schema on that server)
#include "BaseDeBench.h"
#include "ConferenciaLista6.h"
#include "ConstrutorProduto.h"
#include "CorrecaoFormulas.h"
#include "FormulaTables.h"
#include "SubstituicaoComponente.h"
#include "Transaction.h"

#include <ctime>
#include <vector>

using namespace pcp;
using pcp::bench::segundos;

namespace {

constexpr int kMaterias = 2000;
constexpr int kComponentes = 20;
constexpr int kBases = 8000, kTintas = 2000;
constexpr int kFeitosPorFormula = 5;

QString codigo(int n) { return u"ST %1"_s.arg(n, 5, 10, QChar(u'0')); }

void gera(Store& store)
{
    Database& db = store.db();
    Transaction tx(db);
    GravadorProdutos produtos(store);
    for (int m = 1; m <= kMaterias; ++m)
        produtos.grava(NovoProduto(m)
                           .nome(u"MATERIA %1"_s.arg(m))
                           .densidade(0.8 + (m % 13) * 0.1)
                           .lista6(0.5 + (m % 97) * 0.25)
                           .campo(u"CustoIntermediario"_s, 2.0 + (m % 89) * 1.5));
    // Formulas written straight into the tables: ten thousand through the
    // register's saves would take minutes to generate.
    Statement form(db, u"INSERT INTO Formula (Filial, Formula, Cod_Reduz) VALUES (1, ?, ?)"_s);
    Statement item(db, u"INSERT INTO Formulai (Filial, Formula, OrdComp, Componente, QUANTIDADE, Percentual)"
                       " VALUES (1, ?, ?, ?, ?, 5)"_s);
    for (int n = 1; n <= kBases + kTintas; ++n) {
        const qint64 feito = 100000 + n;
        produtos.grava(NovoProduto(feito).nome(u"PRODUTO %1"_s.arg(n)).densidade(1.1).formula(codigo(n)));
        form.bindList({codigo(n), feito}).queue();
        for (int k = 0; k < kComponentes; ++k) {
            const qint64 componente = n > kBases && k < kFeitosPorFormula
                                          ? 100000 + 1 + (n * 7 + k * 131) % kBases
                                          : 1 + (qint64(n) * 13 + k * 101) % kMaterias;
            item.bindList({codigo(n), k + 1, componente, 10.0 + (n + k) % 37}).queue();
        }
    }
    tx.commit();
}

struct Tempo {
    double parede = 0, cpu = 0;
};

Tempo mede(const std::function<void()>& f)
{
    QElapsedTimer t;
    const std::clock_t c = std::clock();
    t.start();
    f();
    return {segundos(t), double(std::clock() - c) / CLOCKS_PER_SEC};
}

Tempo mediana(const std::vector<Tempo>& v)
{
    std::vector<double> p, c;
    for (const Tempo& t : v) {
        p.push_back(t.parede);
        c.push_back(t.cpu);
    }
    return {bench::mediana(p), bench::mediana(c)};
}

}  // namespace

int main(int argc, char** argv)
{
    const QString arquivo =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"/tmp/pcp_bench_correcao_formulas.sqlite"_s;
    bench::BaseDeBench base(arquivo, gera, [](Catalog& c) { declareFormulaTables(c); });
    Store& store = *base.store;
    const qint64 usado = store.db()
                             .prepare(u"SELECT Componente FROM Formulai GROUP BY Componente ORDER BY count(*) DESC, "
                                      "Componente LIMIT 1"_s)
                             .scalar()
                             .toLongLong();
    std::vector<Tempo> correcao, conferencia, substituicao;
    ResultadoCorrecao r;
    ConferenciaLista6 c;
    ResultadoSubstituicao s;
    for (int rodada = 0; rodada < 3; ++rodada) {
        correcao.push_back(mede([&] { r = corrigeFormulas(store, 1, 5.47, {true, true, false}); }));
        conferencia.push_back(mede([&] { c = confereLista6(store.db(), 1, r); }));
        substituicao.push_back(mede([&] {
            s = substituiComponente(store, usado, 999999);
            substituiComponente(store, 999999, usado);
        }));
    }
    std::printf("%d formulas corrected, %d prices from the local cost, %d products priced; %d checked, %d differ;"
                " %d components of product %lld in %d formulas\n",
                r.formulas, r.precos, r.produtos, c.conferidos, c.divergentes, s.componentes, usado, s.formulas);
    const Tempo a = mediana(correcao), b = mediana(conferencia), d = mediana(substituicao);
    std::printf("correcao %.2f s (cpu %.2f s); conferencia %.0f ms (cpu %.0f ms); substituicao ida e volta %.0f ms"
                " (cpu %.0f ms)\n",
                a.parede, a.cpu, b.parede * 1000, b.cpu * 1000, d.parede * 1000, d.cpu * 1000);
    return 0;
}

// The rolled-up cost of a branch's formulas (CustoRolado) over generated
// data: 10,000 formulas of 20 components nested four levels deep (4,000
// formulas of raw materials only, then 3,000, 2,000 and 1,000 whose first
// five components are made by formulas of the level below), 2,000 raw
// materials and one made product per formula: 200,000 component rows.
// Timed, medians of 9 runs:
//   - leitura crua: the three SELECTs the roll-up runs, every row stepped and
//     its columns read, nothing kept (reading the three tables once);
//   - leitura: leDadosCustoRolado, the same reads kept in memory;
//   - calculo: pricing in memory from what was read;
//   - rolagem: CustoRolado::calcula, read and priced (what the query and the
//     batch command run).
// Usage: bench_custo_rolado [FILE]   (generated once and reused)
#include "BaseDeBench.h"
#include "ConstrutorProduto.h"
#include "CustoRolado.h"
#include "FormulaTables.h"
#include "Transaction.h"

#include <algorithm>
#include <vector>

using namespace pcp;
using pcp::bench::segundos;

namespace {

constexpr int kMaterias = 2000;
constexpr int kComponentes = 20;
constexpr int kFeitosPorFormula = 5;
const int kNiveis[] = {4000, 3000, 2000, 1000};

QString codigo(int n) { return u"ST %1"_s.arg(n); }

void gera(Store& store)
{
    Database& db = store.db();
    Transaction tx(db);
    GravadorProdutos produtos(store);
    for (int m = 1; m <= kMaterias; ++m)
        produtos.grava(NovoProduto(m).nome(u"MATERIA %1"_s.arg(m)).lista6(0.5 + (m % 97) * 0.25));
    // The formulas as the roll-up reads them (20 shares of 5 %): ten thousand
    // of them through the register's saves would take minutes to generate.
    Statement form(db, u"INSERT INTO Formula (Filial, Formula, Cod_Reduz) VALUES (1, ?, ?)"_s);
    Statement item(db, u"INSERT INTO Formulai (Filial, Formula, OrdComp, Componente, Percentual) VALUES (1, ?, ?, ?, 5)"_s);
    int n = 0, inicioAbaixo = 0, quantosAbaixo = 0;
    for (int quantos : kNiveis) {
        const int inicio = n + 1;
        for (int i = 0; i < quantos; ++i) {
            ++n;
            const qint64 feito = 100000 + n;
            produtos.grava(NovoProduto(feito).nome(u"PRODUTO %1"_s.arg(n)).lista6(9.99).formula(codigo(n)));
            form.bindList({codigo(n), feito}).queue();
            for (int k = 0; k < kComponentes; ++k) {
                qint64 componente;
                if (quantosAbaixo > 0 && k < kFeitosPorFormula)
                    componente = 100000 + inicioAbaixo + (i * 7 + k * 131) % quantosAbaixo;
                else
                    componente = 1 + (qint64(n) * 13 + k * 101) % kMaterias;
                item.bindList({codigo(n), k + 1, componente}).queue();
            }
        }
        inicioAbaixo = inicio;
        quantosAbaixo = quantos;
    }
    tx.commit();
}

// The three reads of the roll-up, rows stepped and columns read, nothing kept.
qint64 leituraCrua(Database& db)
{
    qint64 linhas = 0;
    double soma = 0;
    Statement p = db.prepare(u"SELECT Cod_Reduz, LISTA6, Formula FROM Estproma WHERE Filial = ?"_s);
    p.bindInt(1, 1);
    while (p.next()) {
        soma += double(p.intValue(0)) + p.doubleValue(1) + double(p.utf8View(2).size());
        ++linhas;
    }
    Statement f = db.prepare(u"SELECT Formula, Cod_Reduz FROM Formula WHERE Filial = ? ORDER BY Formula"_s);
    f.bindInt(1, 1);
    while (f.next()) {
        soma += double(f.utf8View(0).size()) + double(f.intValue(1));
        ++linhas;
    }
    Statement i = db.prepare(u"SELECT Formula, OrdComp, Componente, Percentual FROM Formulai"
                             " WHERE Filial = ? ORDER BY Formula, OrdComp"_s);
    i.bindInt(1, 1);
    while (i.next()) {
        soma += double(i.utf8View(0).size()) + double(i.intValue(1) + i.intValue(2)) + i.doubleValue(3);
        ++linhas;
    }
    return soma > 0 ? linhas : -linhas;
}

}  // namespace

int main(int argc, char** argv)
{
    const QString arquivo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"/tmp/pcp_bench_custo_rolado.sqlite"_s;
    bench::BaseDeBench base(arquivo, gera, [](Catalog& c) { declareFormulaTables(c); });
    Database& db = base.store->db();
    std::vector<double> crua, leitura, calculo, rolagem;
    qint64 linhas = 0;
    CustoRolado r;
    for (int rodada = 0; rodada < 9; ++rodada) {
        QElapsedTimer t;
        t.start();
        linhas = leituraCrua(db);
        crua.push_back(segundos(t));
        t.start();
        const DadosCustoRolado dados = leDadosCustoRolado(db, 1);
        leitura.push_back(segundos(t));
        t.start();
        r = CustoRolado(dados);
        calculo.push_back(segundos(t));
        t.start();
        r = CustoRolado::calcula(db, 1);
        rolagem.push_back(segundos(t));
    }
    int maxNivel = 0;
    for (const FormulaRolada& f : r.formulas())
        maxNivel = std::max(maxNivel, f.profundidade);
    std::printf("%lld rows read, %lld formulas priced, deepest level %d, %lld cycles\n", linhas,
                qint64(r.formulas().size()), maxNivel, qint64(r.ciclos().size()));
    const double c = bench::mediana(crua), l = bench::mediana(leitura), k = bench::mediana(calculo), t = bench::mediana(rolagem);
    std::printf("leitura crua %.1f ms; leitura %.1f ms; calculo %.1f ms; rolagem %.1f ms (%.2fx the raw read)\n",
                c * 1000, l * 1000, k * 1000, t * 1000, t / c);
    return 0;
}

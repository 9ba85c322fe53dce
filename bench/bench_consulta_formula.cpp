// Formula consultation benchmark: FORMULAS formulas (100,000 unless given)
// over 5,000 products and 1,000 clients (every 50th one of the group's
// companies, trade name beginning with "*"), dated over one year. Measures
// the consultation as the screen runs it: the grid's row count and first
// page (CursorTableModel) for the whole year, the group's companies and one
// client.
// Usage: bench_consulta_formula [FILE [FORMULAS]]   (the file is generated once
// and reused; a file beside a servidor.conf is a schema on that server)
#include "BaseDeBench.h"
#include "CliforTables.h"
#include "ConstrutorParceiro.h"
#include "ConstrutorProduto.h"
#include "ConsultaFormula.h"
#include "CursorTableModel.h"
#include "FormulaTables.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>
#include <cstdlib>

using namespace pcp;
using pcp::bench::segundos;

namespace {

constexpr int kProdutos = 5000;
constexpr int kClientes = 1000;
qint64 formulasGeradas = 100000;

void gera(Store& store)
{
    Database& db = store.db();
    Transaction tx(db);
    GravadorProdutos produtos(store);
    for (qint64 cod = 1; cod <= kProdutos; ++cod)
        produtos.grava(NovoProduto(cod).nome(u"Produto %1"_s.arg(cod)));
    for (int c = 1; c <= kClientes; ++c)
        NovoParceiro(c, u"Cliente %1"_s.arg(c)).fantasia((c % 50 == 0 ? u"*CIA %1"_s : u"CLIENTE %1"_s).arg(c)).grava(store);
    // the formulas as years of laboratory work would have left them, written in bulk
    Statement f(db, u"INSERT INTO Formula (Filial, Formula, Cod_Clifor, Cod_Reduz, COR, DATACAD, Origem)"
                    " VALUES (1, ?, ?, ?, ?, ?, ?)"_s);
    const QDate inicio(2025, 1, 1);
    for (qint64 n = 1; n <= formulasGeradas; ++n)
        f.bindText(1, u"ST %1"_s.arg(n))
            .bindInt(2, 1 + n * 7 % kClientes)
            .bindInt(3, 1 + n * 13 % kProdutos)
            .bindText(4, u"COR %1"_s.arg(n % 300))
            .bindText(5, inicio.addDays(n * 365 / formulasGeradas).toString(Qt::ISODate))
            .bindText(6, n % 4 ? u"CLIENTE"_s : u"REPRESENTA"_s)
            .queue();
    tx.commit();
}

void declara(Catalog& c)
{
    declareFormulaTables(c);
    c.add(cliforTable());
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"/tmp/pcp_bench_consulta_formula.sqlite"_s;
    if (argc > 2)
        formulasGeradas = std::atoll(argv[2]);
    bench::BaseDeBench base(file, gera, declara);
    const std::shared_ptr<Store>& store = base.store;
    std::printf("formulas: %lld\n", store->db().prepare(u"SELECT count(*) FROM Formula"_s).scalar().toLongLong());

    struct Caso {
        const char* nome;
        bool todos, companias;
        std::optional<qint64> cliente;
    };
    for (const Caso& c : {Caso{"whole year", true, false, {}}, Caso{"companies (*)", false, true, {}},
                          Caso{"one client", false, false, 8}}) {
        FiltroConsultaFormula f;
        f.filial = 1;
        f.dataInicial = u"01/01/2025"_s;
        f.dataFinal = u"31/12/2025"_s;
        f.todosClientes = c.todos;
        f.companias = c.companias;
        f.cliente = c.cliente;
        const ConsultaFormula q = *montaConsultaFormula(f).consulta;
        std::vector<double> tempos, cpu;
        int linhas = 0;
        for (int rodada = 1; rodada <= 5; ++rodada) {
            QElapsedTimer t;
            t.start();
            const std::clock_t c0 = std::clock();
            CursorTableModel modelo;
            modelo.setColumns({{u"Formula"_s, {}, 0, {}}, {u"DATACAD"_s, {}, 0, {}}, {u"COR"_s, {}, 0, {}},
                               {u"FANTASIA"_s, {}, 0, {}}, {u"NOME1"_s, {}, 0, {}}});
            modelo.setQuery(store, q.sql, q.params, {}, q.sqlContagem, q.params);
            modelo.refresh();
            (void)modelo.data(modelo.index(0, 0));
            tempos.push_back(segundos(t) * 1000);
            cpu.push_back(double(std::clock() - c0) * 1000 / CLOCKS_PER_SEC);
            linhas = modelo.rowCount();
        }
        std::printf("%-14s %6d rows: first page median %.1f ms wall, %.1f ms CPU (best %.1f ms)\n", c.nome, linhas,
                    bench::mediana(tempos), bench::mediana(cpu), *std::min_element(tempos.begin(), tempos.end()));
    }
    return 0;
}

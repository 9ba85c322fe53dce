// The raw-material requirements of the forecast (calculaNecessidades) over
// generated data: 20,000 open forecast lines (5,000 orders of 4 items, one
// line each, spread over the 90 days from today) whose items name 5,000
// formulas nested three levels deep (2,500 of raw materials only, 1,500
// whose first two components are made by a formula of the level below,
// 1,000 likewise over the second level), 2,000 raw materials with stock, one
// made product per formula (a third of them with stock; a quarter of the raw
// materials with little), horizon 90 days.
// Timed, medians of 7 runs, wall and CPU time:
//   - leitura crua: the five SELECTs the computation runs, every row
//     stepped and its columns read, nothing kept (reading the tables once);
//   - necessidades: calculaNecessidades, read and computed.
// Usage: bench_necessidades [FILE]   (generated once and reused; a file
// beside a servidor.conf is a schema on that server)
#include "BaseDeBench.h"
#include "CliforTables.h"
#include "ConstrutorPedido.h"
#include "ConstrutorProduto.h"
#include "FormulaTables.h"
#include "Mes.h"
#include "NecessidadesMP.h"
#include "ProducaoTables.h"
#include "TableDef.h"
#include "Transaction.h"

#include <ctime>
#include <vector>

using namespace pcp;
using pcp::bench::segundos;

namespace {

constexpr int kMaterias = 2000, kComponentes = 8, kFeitos = 2;
const int kNiveis[] = {2500, 1500, 1000};
constexpr int kPedidos = 5000, kItens = 4;
const QDate kHoje(2026, 5, 4);

QString codigo(int n) { return u"F%1"_s.arg(n); }

void gera(Store& store)
{
    Database& db = store.db();
    Transaction tx(db);
    GravadorProdutos produtos(store);
    for (int m = 1; m <= kMaterias; ++m)
        produtos.grava(NovoProduto(m).nome(u"MATERIA %1"_s.arg(m)).unidade(u"KG"_s).campo(u"QTD_MIN"_s, m % 5 ? 0 : 50));
    // The formulas and the month's opening balances as the computation reads
    // them: five thousand formulas through the register's saves would take
    // minutes to generate.
    Statement form(db, u"INSERT INTO Formula (Filial, Formula, Cod_Reduz) VALUES (1, ?, ?)"_s);
    Statement item(db, u"INSERT INTO Formulai (Filial, Formula, OrdComp, Componente, Percentual) "
                       "VALUES (1, ?, ?, ?, 12.5)"_s);
    Statement saldo(db, u"INSERT INTO Sldpr (Filial, Ano_Mes, Cod_Reduz, Cod_Deposi, Fisico) VALUES (1, ?, ?, 1, ?)"_s);
    const QString anterior = Mes::daData(kHoje)->anterior()->anoMes();
    for (int m = 1; m <= kMaterias; ++m)
        saldo.bindList({anterior, m, m % 4 ? 20000.0 + (m * 7919) % 200000 : 300.0}).queue();
    int n = 0, inicioAbaixo = 0, quantosAbaixo = 0;
    for (int quantos : kNiveis) {
        const int inicio = n + 1;
        for (int i = 0; i < quantos; ++i) {
            ++n;
            const qint64 feito = 100000 + n;
            produtos.grava(NovoProduto(feito).nome(u"BASE %1"_s.arg(n)).unidade(u"KG"_s).formula(codigo(n)));
            form.bindList({codigo(n), feito}).queue();
            if (n % 3 == 0)
                saldo.bindList({anterior, feito, 500.0}).queue();
            for (int k = 0; k < kComponentes; ++k) {
                qint64 componente;
                if (quantosAbaixo > 0 && k < kFeitos)
                    componente = 100000 + inicioAbaixo + (i * 7 + k * 131) % quantosAbaixo;
                else
                    componente = 1 + (qint64(n) * 13 + k * 101) % kMaterias;
                item.bindList({codigo(n), k + 1, componente}).queue();
            }
        }
        inicioAbaixo = inicio;
        quantosAbaixo = quantos;
    }
    GravadorPedidos pedidos(store);
    Statement linha(db, u"INSERT INTO PrevProd (Filial, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev, "
                        "Cod_Trilho, Quantidade, Qtd_Hora, Qtd_Saldo, Ini_Prev, Fim_Prev) "
                        "VALUES (1, '0', ?, ?, ?, 1, ?, ?, 100, ?, ?, ?)"_s);
    const FieldDef dataHora{u"Ini_Prev"_s, FieldType::DateTime, 0, {}, false};
    for (int p = 1; p <= kPedidos; ++p) {
        const int cliente = 1 + p % 997;
        NovoPedido pedido(p, cliente);
        pedido.emissao(kHoje.addDays(-10));
        for (int i = 1; i <= kItens; ++i)
            pedido.item(0, 1000, {{u"Formula"_s, codigo(1 + (p * 31 + i * 977) % n)}});
        pedidos.grava(pedido);
        for (int i = 1; i <= kItens; ++i) {
            const QDateTime ini(kHoje.addDays((p * kItens + i) % 90), QTime(7, 0));
            linha.bindList({cliente, p, i, 1 + p % 10, 1000.0, 200.0 + (p % 5) * 100, toStorage(dataHora, ini),
                            toStorage(dataHora, ini.addSecs(3600 * 10))})
                .queue();
        }
    }
    tx.commit();
}

// The five reads of the computation, rows stepped and columns read, nothing kept.
qint64 leituraCrua(Database& db)
{
    qint64 linhas = 0;
    double soma = 0;
    auto le = [&](const QString& sql, const QVariantList& params, int colunas) {
        Statement st = db.prepare(sql);
        st.bindList(params);
        while (st.next()) {
            for (int c = 0; c < colunas; ++c)
                soma += double(st.utf8View(c).size());
            ++linhas;
        }
    };
    const FieldDef dataHora{u"Ini_Prev"_s, FieldType::DateTime, 0, {}, false};
    le(u"SELECT Cod_Reduz, NOME1, UNID_PAD, QTD_MIN, Formula FROM Estproma WHERE Filial = ?"_s, {1}, 5);
    le(u"SELECT Formula FROM Formula WHERE Filial = ?"_s, {1}, 1);
    le(u"SELECT Formula, Componente, Percentual FROM Formulai WHERE Filial = ? ORDER BY Formula, OrdComp"_s, {1}, 3);
    le(u"SELECT Cod_Reduz, Tamanho, Fisico FROM Sldpr WHERE Filial = ? AND Ano_Mes = ? AND Cod_Deposi = 1"_s,
       {1, Mes::daData(kHoje)->anterior()->anoMes()}, 3);
    le(u"SELECT p.Num_PdCp, p.Cod_CliFor, p.Sequencia, p.Seq_Prev, p.Cod_Trilho, p.Ini_Prev, p.Qtd_Saldo, "
       "i.Formula, c.NOME FROM PrevProd p LEFT JOIN Pdcpi i ON i.Filial = p.Filial AND i.SISTEMA = p.Sistema "
       "AND i.Num_Pdcp = p.Num_PdCp AND i.Cod_Clifor = p.Cod_CliFor AND i.Num_Item = p.Sequencia "
       "LEFT JOIN Clifor c ON c.Filial = p.Filial AND c.Cod_Clifor = p.Cod_CliFor "
       "WHERE p.Filial = ? AND p.Qtd_Saldo > 0 AND p.Ini_Prev < ?"_s,
       {1, toStorage(dataHora, QDateTime(kHoje.addDays(90), QTime(0, 0)))}, 9);
    return soma > 0 ? linhas : -linhas;
}

double cpu() { return double(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

int main(int argc, char** argv)
{
    const QString arquivo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"/tmp/pcp_bench_necessidades.sqlite"_s;
    bench::BaseDeBench base(arquivo, gera, [](Catalog& c) {
        declareFormulaTables(c);
        declareProductionTables(c);
        declareClientTables(c);
    });
    Database& db = base.store->db();
    ParametrosNecessidades p;
    p.hoje = kHoje;
    p.dias = 90;
    std::vector<double> crua, cruaCpu, calculo, calculoCpu;
    qint64 linhas = 0;
    ResultadoNecessidades r;
    for (int rodada = 0; rodada < 7; ++rodada) {
        QElapsedTimer t;
        double c = cpu();
        t.start();
        linhas = leituraCrua(db);
        crua.push_back(segundos(t));
        cruaCpu.push_back(cpu() - c);
        c = cpu();
        t.start();
        r = calculaNecessidades(db, base.contexto, p);
        calculo.push_back(segundos(t));
        calculoCpu.push_back(cpu() - c);
    }
    qint64 emFalta = 0, linhasMateriais = 0;
    for (const NecessidadeMP& m : r.materiais) {
        emFalta += m.primeiraFalta ? 1 : 0;
        linhasMateriais += qint64(m.linhas.size());
    }
    std::printf("%lld rows read; %d open lines in the horizon, %lld raw materials (%lld short, %lld line shares), "
                "%lld cycles, %lld lines apart\n",
                linhas, r.linhas, qint64(r.materiais.size()), emFalta, linhasMateriais, qint64(r.ciclos.size()),
                qint64(r.semFormula.size()));
    const double c = bench::mediana(crua), k = bench::mediana(calculo);
    std::printf("leitura crua %.1f ms (cpu %.1f ms); necessidades %.1f ms (cpu %.1f ms), %.2fx the raw read\n",
                c * 1000, bench::mediana(cruaCpu) * 1000, k * 1000, bench::mediana(calculoCpu) * 1000, k / c);
    return 0;
}

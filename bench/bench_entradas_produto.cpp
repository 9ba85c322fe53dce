// Receipts page benchmark: ITENS document items (2,000,000 unless given;
// documents of 10 items over the two years up to 31/12/2026) over 10,000
// products and 500 suppliers, 60% of the documents purchases (history 1),
// with one product in every 400th document: about 500 items of it, 300 of
// them receipts. Measures the page's list of that product (and of an
// ordinary one) for 30 and 180 days back from 31/12/2026: the first call
// and the median of seven.
// Usage: bench_entradas_produto [FILE [ITENS]]   (the file is generated once and reused)
#include "BaseDeBench.h"
#include "ConstrutorParceiro.h"
#include "ConstrutorProduto.h"
#include "EntradasProduto.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

using namespace pcp;
using pcp::bench::mediana;
using pcp::bench::segundos;

namespace {

constexpr int kProdutos = 10000;
constexpr int kFornecedores = 500;
constexpr int kItensPorDocumento = 10;
constexpr qint64 kProdutoLongo = 50000;
const QDate kHoje{2026, 12, 31};
qint64 itensGerados = 2000000;

void gera(Store& store)
{
    Database& db = store.db();
    Transaction tx(db);
    GravadorProdutos produtos(store);
    for (qint64 cod = 1; cod <= kProdutos; ++cod)
        produtos.grava(NovoProduto(cod).nome(u"Produto %1"_s.arg(cod)));
    produtos.grava(NovoProduto(kProdutoLongo).nome(u"Produto longo"_s));
    for (int c = 1; c <= kFornecedores; ++c)
        NovoParceiro(c, u"Fornecedor %1"_s.arg(c)).grava(store);
    // two million items: written in bulk, as the purchase side would have left them

    Statement nota(db, u"INSERT INTO Notas (Filial, Num_Nota, Tipo_Nota, Cod_Clifor, DT_ENTRADA, Est_Hist) "
                       "VALUES (1, ?, 1, ?, ?, ?)"_s);
    Statement item(db, u"INSERT INTO Notai (Filial, Num_Nota, Tipo_Nota, Cod_Clifor, DT_ENTRADA, Num_Item, "
                       "Cod_Reduz, ANO_MES, QUANTIDADE, VLR_CUSTO, BT_ICMS) VALUES (1, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    quint32 semente = 4711;
    auto aleatorio = [&](quint32 n) {
        semente = semente * 1664525u + 1013904223u;
        return (semente >> 8) % n;
    };
    const QDate inicio = kHoje.addYears(-2).addDays(1);
    const qint64 dias = inicio.daysTo(kHoje) + 1;
    const qint64 documentos = itensGerados / kItensPorDocumento;
    for (qint64 n = 1; n <= documentos; ++n) {
        const int hist = aleatorio(100) < 60 ? 1 : 51;
        const QDate data = inicio.addDays((n - 1) * dias / documentos);
        const QString texto = data.toString(u"yyyy-MM-dd"_s);
        const QString anoMes = data.toString(u"yyyyMM"_s);
        const qint64 clifor = 1 + n % kFornecedores;
        nota.bindInt(1, n).bindInt(2, clifor).bindText(3, texto).bindInt(4, hist).queue();
        for (int i = 1; i <= kItensPorDocumento; ++i) {
            const qint64 cod = n % 400 == 0 && i == 1 ? kProdutoLongo : 1 + aleatorio(kProdutos);
            const double qtd = 1 + aleatorio(400) / 4.0;
            const double preco = 5 + aleatorio(1000) / 100.0;
            item.bindInt(1, n).bindInt(2, clifor).bindText(3, texto).bindInt(4, i).bindInt(5, cod)
                .bindText(6, anoMes).bindDouble(7, qtd).bindDouble(8, qtd * preco * 0.8)
                .bindDouble(9, qtd * preco).queue();
        }
    }
    tx.commit();
}


}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"/tmp/pcp_bench_entradas_produto.sqlite"_s;
    if (argc > 2)
        itensGerados = std::atoll(argv[2]);
    bench::BaseDeBench base(file, gera, bench::declaraClifor);
    Database& db = base.store->db();
    std::printf("items: %lld\n", db.prepare(u"SELECT count(*) FROM Notai"_s).scalar().toLongLong());

    for (const qint64 produto : {kProdutoLongo, qint64(1234)}) {
        for (const int dias : {30, 180}) {
            const ContextoEntradas contexto{db, 1, produto, kHoje.addDays(-dias), kHoje};
            std::vector<double> tempos;
            qsizetype linhas = 0;
            for (int rodada = 0; rodada < 8; ++rodada) {
                QElapsedTimer t;
                t.start();
                linhas = entradasDoProduto(contexto).size();
                tempos.push_back(segundos(t) * 1000);
            }
            const double primeira = tempos.front();
            tempos.erase(tempos.begin());
            std::printf("product %lld, %3d days: %lld lines, first call %.2f ms, median of 7 %.2f ms\n",
                        produto, dias, qint64(linhas), primeira, mediana(tempos));
        }
    }
    return 0;
}

// Raw-material write-off benchmark over a generated year of sales: 50,000
// sales documents (and 2,000 of another history, passed over), each selling
// two items made by formulas and one bought for resale; 300 formulas of 20
// components over 2,000 raw materials, so a run writes 2,000,000 write-off
// items. Measures
//   - floor: the same number of item rows inserted with one prepared
//     statement, committed in groups like the run's (deleted afterwards);
//   - first run: every write-off document is new;
//   - second run: every write-off document is replaced.
// Usage: bench_baixa [FILE [DOCUMENTS]]   (the file is generated once and
// reused; the first timed run starts from a store without write-offs)
#include "BaixaMateriaPrima.h"
#include "EstpromaTable.h"
#include "FormulaTables.h"
#include "Messages.h"
#include "StockTables.h"
#include "Transaction.h"
#include "BaseDeBench.h"
#include "ConstrutorDocumento.h"
#include "ConstrutorFormula.h"
#include "ConstrutorProduto.h"

#include <QElapsedTimer>
#include <cstdio>
#include <optional>

using namespace pcp;
using pcp::bench::segundos;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kMateriasPrimas = 2000;
constexpr int kFormulas = 300;
constexpr int kComponentes = 20;
int kNotas = 50000;
int kOutrasNotas = 2000;  // another history: passed over (one in 26)
constexpr int kHistVenda = 5, kHistBaixa = 55;
constexpr qint64 kFornecedor = 900;

QString formula(int f) { return u"ST %1"_s.arg(f + 1); }

void gera(Store& store)
{
    Database& db = store.db();
    Transaction tx(db);
    quint32 semente = 4242;
    auto aleatorio = [&](quint32 n) {
        semente = semente * 1664525u + 1013904223u;
        return (semente >> 8) % n;
    };
    GravadorProdutos produtos(store);
    for (int c = 1; c <= kMateriasPrimas; ++c)
        produtos.grava(NovoProduto(c).nome(u"MATERIA PRIMA %1 - RESINA/PIGMENTO/SOLVENTE"_s.arg(c)));
    for (int f = 0; f < kFormulas; ++f)
        produtos.grava(NovoProduto(10000 + f).nome(u"TINTA ESMALTE SINTETICO %1"_s.arg(f)).formula(formula(f)));

    // batches of 100 kg: each component's quantity is its share
    for (int f = 0; f < kFormulas; ++f) {
        NovaFormula nova(formula(f));
        nova.cliente(1 + f % 50).produto(10000 + f).taxa(0).em(QDate(2004, 12, 1));
        double resto = 100;
        for (int c = 1; c <= kComponentes; ++c) {
            const double parte = c == kComponentes ? resto : std::min(resto, 1 + aleatorio(800) / 100.0);
            resto -= parte;
            nova.componente(1 + aleatorio(kMateriasPrimas), parte);
        }
        nova.grava(store);
    }

    GravadorNovosDocumentos notas(db);
    notas.esperaCadaDocumento(false);
    const QDate inicio(2005, 1, 1);
    for (int n = 1; n <= kNotas + kOutrasNotas; ++n) {
        const QDate d = inicio.addDays((n - 1) * 365 / (kNotas + kOutrasNotas));
        NovoDocumento nota;
        nota.chave = {1, n, 1, 1 + aleatorio(800), d.toString(u"yyyy-MM-dd"_s)};
        nota.cabecalho = {{u"Est_Hist"_s, n % 26 == 0 ? 6 : kHistVenda}, {u"SISTEMA"_s, u"F"_s}};
        for (int i = 1; i <= 3; ++i) {
            const bool revenda = i == 3;
            const int f = int(aleatorio(kFormulas));
            const qint64 produto = revenda ? 1 + aleatorio(kMateriasPrimas) : 10000 + f;
            const double quantidade = 1 + aleatorio(2000) / 4.0;
            const double preco = 10 + aleatorio(5000) / 100.0;
            nota.itens.push_back({{{u"Parametro"_s, 51},
                                   {u"Cod_Reduz"_s, produto},
                                   {u"Cod_Deposi"_s, 1},
                                   {u"QUANTIDADE"_s, quantidade},
                                   {u"PRECO_UNIT"_s, preco},
                                   {u"FORMULA"_s, revenda ? QString() : formula(f)}},
                                  {}});
        }
        notas.grava(nota);
    }
    tx.commit();
}

void apagaBaixas(Store& store)
{
    Transaction tx(store.db());
    store.db().exec(u"DELETE FROM Notai WHERE Tipo_Nota IN (3, 4); DELETE FROM Notas WHERE Tipo_Nota = 3"_s);
    tx.commit();
    store.db().checkpoint();
}

// The floor: as many item rows as a run writes, inserted with one prepared
// statement and committed every 25,000 rows (about what one of the run's
// transactions holds), with the engine's cache; deleted again afterwards.
qint64 piso(Store& store, qint64 itens)
{
    Database& db = store.db();
    qint64 n = 0;
    {
        LongRunCache cache(db);
        Statement grava(db, u"INSERT INTO Notai (Filial, Num_Nota, Tipo_Nota, Cod_Clifor, DT_ENTRADA, Num_Item, "
                            "Cod_Reduz, DESCR_PROD, QUANTIDADE, Parametro, Cod_Deposi, DT_LANCAM, ANO_MES) "
                            "VALUES (1, ?, 4, 900, ?, ?, ?, ?, ?, 51, 1, '2025-01-01', ?)"_s);
        const QString nome = u"MATERIA PRIMA 1234 - RESINA/PIGMENTO/SOLVENTE"_s;
        std::optional<Transaction> tx;
        for (int doc = 1; n < itens; ++doc) {
            if (!tx)
                tx.emplace(db);
            const QDate d = QDate(2005, 1, 1).addDays(doc * 365 / kNotas);
            const QString data = d.toString(u"yyyy-MM-dd"_s);
            const QString anoMes = d.toString(u"yyyyMM"_s);
            for (int i = 1; i <= 2 * kComponentes && n < itens; ++i, ++n)
                grava.bindInt(1, doc).bindText(2, data).bindInt(3, i).bindInt(4, 1 + (doc * 7 + i * 13) % kMateriasPrimas)
                    .bindText(5, nome).bindDouble(6, i * 1.5).bindText(7, anoMes).queue();
            if (n % 25000 < 2 * kComponentes) {
                tx->commit();
                tx.reset();
            }
        }
        if (tx)
            tx->commit();
    }
    return n;
}

}  // namespace

int main(int argc, char** argv)
{
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"/tmp/pcp_bench_baixa.sqlite"_s;
    if (argc > 2) {
        kNotas = std::max(1, atoi(argv[2]));
        kOutrasNotas = kNotas / 25;
    }
    bench::BaseDeBench base(file, gera, declareFormulaTables);
    const std::shared_ptr<Store>& store = base.store;
    apagaBaixas(*store);
    const ParametrosBaixa p{QDate(2005, 1, 1), QDate(2005, 12, 31), kHistVenda, kHistBaixa, kFornecedor};

    QElapsedTimer t;
    t.start();
    const qint64 n = piso(*store, qint64(kNotas) * 2 * kComponentes);
    const double tPiso = segundos(t);
    std::printf("floor: %lld item inserts: %.2f s (%.0f items/s)\n", n, tPiso, n / tPiso);
    apagaBaixas(*store);

    for (const char* rodada : {"first run (new write-offs)", "second run (replacing them)"}) {
        int chamadas = 0;
        t.start();
        const ResultadoBaixa r = BaixaEstoqueMateriaPrima(*store, base.contexto, p, [&](int, int) { ++chamadas; });
        const double s = segundos(t);
        std::printf("%s: %d documents, %lld items, %d failures in %.2f s: %.0f items/s, %.0f documents/s "
                    "(%.2fx floor, %d progress calls)\n",
                    rodada, r.documentos, r.itens, r.falhas, s, r.itens / s, r.documentos / s, s / tPiso,
                    chamadas);
        if (r.interrompido || r.itens != qint64(kNotas) * 2 * kComponentes)
            return 1;
    }
    return 0;
}

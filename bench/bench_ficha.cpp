// The stock ledger of one product with 10,000 items in the month: what
// "Iniciar" does before the first page shows — the month revalued at average
// cost for the product, then the ledger read and its first eleven lines.
// The month holds 10,000 documents of 10 items each: one of the ledger's
// product and nine of 500 others, so the product's items lie apart in the
// table as a busy month leaves them. Timed on unvalued items (every cost is
// written) and again on valued ones (nothing changes), and the read alone.
// Usage: bench_ficha [FILE]   (the file is generated once and reused)
#include "BaseDeBench.h"
#include "ConstrutorDocumento.h"
#include "ConstrutorProduto.h"
#include "FichaEstoque.h"
#include "L_Estoque.h"
#include "Transaction.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace pcp;
using pcp::bench::segundos;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 kProduto = 1;
constexpr int kOutros = 500;
constexpr int kDocumentos = 10000;
constexpr int kItensPorDocumento = 10;
const QString kMes = u"200501"_s;
const Mes kMesDaFicha = *Mes::deAnoMes(kMes);

void gera(Store& store)
{
    Database& db = store.db();
    Transaction tx(db);
    Statement hist(db, u"INSERT INTO HistEst (Est_Hist, Param_Hist) VALUES (?, ?)"_s);
    for (auto [codigo, classe] : {std::pair{1, 1}, {51, 51}})
        hist.bindInt(1, codigo).bindInt(2, classe).run();
    GravadorProdutos produtos(store);
    Statement sld(db, u"INSERT INTO Sldpr (Filial, Ano_Mes, Cod_Reduz, Cod_Deposi, Fisico, Financeiro, "
                      "Dolar, Fisico2, Medio) VALUES (1, ?, ?, 1, ?, 0, 0, 0, ?)"_s);
    for (qint64 cod = 1; cod <= 1 + kOutros; ++cod) {
        produtos.grava(
            NovoProduto(cod).nome(u"PRODUTO %1"_s.arg(cod)).campo(u"ULTIMOCUST"_s, 9.5).campo(u"CustoMedio"_s, 10));
        sld.bindText(1, u"200412"_s).bindInt(2, cod).bindDouble(3, 100000).bindDouble(4, 1000000).run();
        // the month's rows, as the physical balance leaves them
        sld.bindText(1, kMes).bindInt(2, cod).bindDouble(3, 0).bindDouble(4, 0).run();
    }
    GravadorNovosDocumentos documentos(db);
    documentos.esperaCadaDocumento(false);
    for (int n = 1; n <= kDocumentos; ++n) {
        const bool entrada = n % 3 != 0;
        NovoDocumento d;
        d.chave = {1, n, 3, 9, u"2005-01-%1"_s.arg(1 + (n - 1) * 28 / kDocumentos, 2, 10, QChar(u'0'))};
        d.cabecalho = {{u"Est_Hist"_s, entrada ? 1 : 51}, {u"SISTEMA"_s, u"E"_s}};
        for (int i = 0; i < kItensPorDocumento; ++i) {
            const qint64 cod = i == 0 ? kProduto : 2 + (qint64(n) * 9 + i) % kOutros;
            const double qtd = 1 + (n + i) % 40;
            d.itens.push_back({{{u"Cod_Reduz"_s, cod},
                                {u"Cod_Deposi"_s, 1},
                                {u"QUANTIDADE"_s, qtd},
                                {u"VLR_CUSTO"_s, entrada ? QVariant(qtd * 11) : QVariant()},
                                {u"BT_ICMS"_s, qtd * 12}},
                               {}});
        }
        documentos.grava(d);
    }
    tx.commit();
}

void reinicia(Store& store)
{
    store.db().exec(u"UPDATE Notai SET VLR_MEDIO = NULL WHERE Cod_Reduz = 1; "
                    "UPDATE Notai SET VLR_CUSTO = NULL WHERE Cod_Reduz = 1 AND Num_Nota % 3 = 0; "
                    "UPDATE Sldpr SET Medio = 0, Fisico = 0 WHERE Ano_Mes = '200501'"_s);
}

// The processor time of the process (user and system), steadier than the
// clock on a shared machine.
double processador()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"/tmp/pcp_bench_ficha.sqlite"_s;
    bench::BaseDeBench base(file, gera);
    Store& store = *base.store;
    const ContextoEstoque& contexto = base.contexto;
    // As in the program: the log is copied into the store at a quiet moment,
    // here between two clicks, untimed (its processor time is shown apart).
    store.db().adiaCheckpoints([] {});
    std::vector<double> cOcio;
    auto momentoQuieto = [&] {
        const double c0 = processador();
        store.db().checkpointOcioso();
        cOcio.push_back(processador() - c0);
    };

    // What the screen does on "Iniciar": revalue, read, take the first page.
    double cpu = 0;  // processor time of the last call, ms
    auto iniciar = [&](bool revaloriza, qint64& itens) {
        QElapsedTimer t;
        t.start();
        const double c0 = processador();
        if (revaloriza)
            itens = AtualizaCustoMedio(store, contexto, kMesDaFicha, kProduto, kProduto).itens;
        const FichaEstoque ficha = LeFichaEstoque(store, contexto, kMesDaFicha, kProduto, {});
        const QList<LinhaFicha> pagina = paginaFicha(ficha, 0);
        if (pagina.size() != kLinhasPorPagina || ficha.linhas.size() != kDocumentos)
            std::fprintf(stderr, "unexpected ledger: %lld lines\n", qlonglong(ficha.linhas.size()));
        cpu = processador() - c0;
        return segundos(t) * 1000;
    };

    constexpr int kRodadas = 5;
    std::vector<double> novos, valorizados, leitura, cNovos, cValorizados, cLeitura;
    qint64 itens = 0;
    for (int r = 0; r < kRodadas; ++r) {
        reinicia(store);
        momentoQuieto();
        novos.push_back(iniciar(true, itens));
        cNovos.push_back(cpu);
        momentoQuieto();
        valorizados.push_back(iniciar(true, itens));
        cValorizados.push_back(cpu);
        leitura.push_back(iniciar(false, itens));
        cLeitura.push_back(cpu);
    }
    std::printf("ledger of one product, %d items in the month (%d in the table), median of %d rounds:\n",
                kDocumentos, kDocumentos * kItensPorDocumento, kRodadas);
    std::printf("                                              clock   processor\n");
    std::printf("  revaluation (costs written) + first page: %8.1f ms %8.1f ms\n", bench::mediana(novos), bench::mediana(cNovos));
    std::printf("  revaluation (already valued) + first page: %7.1f ms %8.1f ms\n", bench::mediana(valorizados),
                bench::mediana(cValorizados));
    std::printf("  ledger read + first page alone:           %8.1f ms %8.1f ms\n", bench::mediana(leitura),
                bench::mediana(cLeitura));
    std::printf("  the log copied at a quiet moment (apart):           %8.1f ms\n", bench::mediana(cOcio));
    std::printf("  items valued by the engine: %lld\n", itens);
    return 0;
}

// Production forecast report benchmark over generated data: a year (2026) of
// 200,000 forecast lines of 50,000 orders with four items, 1,000 clients,
// 500 products and 10 rails, every other line with a posting. The whole
// report (postings and value) is written into the page buffer and sent as
// the preview's file would get it: the preview shows its first page once the
// file is written. The PDF of the same report is `pcp-lote ...
// relatorio-previsao --de 01/01/2026 --ate 31/12/2026 --baixas --valor --pdf F`.
// Usage: bench_rel_previsao FOLDER   (a folder holding servidor.conf runs on
// that server; the data is generated once and reused)
#include "CliforTables.h"
#include "Messages.h"
#include "ProducaoTables.h"
#include "ProductTables.h"
#include "RelPrevProducao.h"
#include "Store.h"
#include "Transaction.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kPedidos = 50000, kItens = 4, kClientes = 1000, kProdutos = 500, kTrilhos = 10;

double processador()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void gera(Store& store)
{
    Database& db = store.db();
    Transaction tx(db);
    for (int t = 1; t <= kTrilhos; ++t)
        db.prepare(u"INSERT INTO Trilho (Filial, Cod_Trilho, Descricao) VALUES (1, ?, ?)"_s)
            .bindList({t, u"TRILHO %1"_s.arg(t)})
            .run();
    Statement cliente(db, u"INSERT INTO Clifor (Filial, Cod_Clifor, FANTASIA) VALUES (1, ?, ?)"_s);
    for (int c = 1; c <= kClientes; ++c)
        cliente.bindInt(1, c).bindText(2, u"CLIENTE FANTASIA %1"_s.arg(c)).queue();
    Statement produto(db, u"INSERT INTO Estproma (Filial, Cod_Reduz, NOME1) VALUES (1, ?, ?)"_s);
    for (int p = 1; p <= kProdutos; ++p)
        produto.bindInt(1, 1000 + p).bindText(2, u"TINTA ACRILICA SEMIBRILHO COR %1"_s.arg(p)).queue();
    Statement item(db, u"INSERT INTO Pdcpi (Filial, SISTEMA, Num_Pdcp, Cod_Clifor, Num_Item, Cod_Reduz, PRECO_UNIT, "
                       "DT_ENTPREV) VALUES (1, '0', ?, ?, ?, ?, ?, ?)"_s);
    Statement linha(db, u"INSERT INTO PrevProd (Filial, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev, "
                        "Cod_Trilho, Quantidade, Qtd_Saldo, Data_Inicio, Data_Fim) "
                        "VALUES (1, '0', ?, ?, ?, 1, ?, ?, ?, ?, ?)"_s);
    Statement baixa(db, u"INSERT INTO BxPrvPrd (Filial, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev, "
                        "Seq_Baixa, Qtd_Produz, Data_Prod) VALUES (1, '0', ?, ?, ?, 1, 1, ?, ?)"_s);
    for (int p = 1; p <= kPedidos; ++p) {
        const int c = 1 + p % kClientes;
        const QDate dia = QDate(2026, 1, 1).addDays(p % 365);
        for (int i = 1; i <= kItens; ++i) {
            const QString d = dia.toString(Qt::ISODate);
            item.bindList({p, c, i, 1001 + (p + i) % kProdutos, 12.5 + i, dia.addDays(10).toString(Qt::ISODate)})
                .queue();
            const bool produzida = (p + i) % 2 == 0;
            linha.bindList({c, p, i, 1 + (p + i) % kTrilhos, 100.7, produzida ? 40.7 : 100.7, d,
                            dia.addDays(2).toString(Qt::ISODate)})
                .queue();
            if (produzida)
                baixa.bindList({c, p, i, 60, d}).queue();
        }
    }
    tx.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_rel_previsao PASTA\n");
        return 2;
    }
    StderrMessages avisos;
    MessageServiceScope escopo(avisos);
    Catalog catalogo;
    declareProductionTables(catalogo);
    declareProductTables(catalogo);
    catalogo.add(cliforTable());
    auto store = Store::openCompany(QString::fromLocal8Bit(argv[1]), catalogo);
    Database& db = store->db();
    if (db.prepare(u"SELECT COUNT(*) FROM PrevProd"_s).scalar().toLongLong() == 0) {
        QElapsedTimer t;
        t.start();
        gera(*store);
        std::fprintf(stderr, "gerado em %.1f s\n", double(t.nsecsElapsed()) / 1e9);
    }
    std::printf("motor: %s\n", db.onServer() ? "PostgreSQL" : "SQLite");
    FiltroRelPrevisao f;
    f.filial = 1;
    f.nomeFilial = u"MATRIZ"_s;
    f.dataIni = QDate(2026, 1, 1);
    f.dataFim = QDate(2026, 12, 31);
    f.dataIniDigitada = u"01/01/2026"_s;
    f.dataFimDigitada = u"31/12/2026"_s;
    f.baixas = true;
    f.valor = true;
    for (int i = 0; i < 4; ++i) {
        f.baixas = i > 0;  // the first run without the postings
        ConfigImpressao c;
        c.larguraCaracter = 15;
        c.larguraPagina = kLarguraRelPrevisao;
        c.linhasPorPagina = c.linhasPagina = 66;
        c.linhaAtual = 99;
        QBuffer saida;
        saida.open(QIODevice::WriteOnly);
        RelatorioTexto r(c, {u"PCP"_s, f.nomeFilial});
        r.setSaida(&saida);
        r.LimpaPagina();
        QElapsedTimer t;
        t.start();
        const double c0 = processador();
        const int linhas = relatorioPrevisaoProducao(r, db, f);
        r.ImprimePagina();
        std::printf("relatório%s: %d linhas, %d páginas, %.1f MB em %.2f s (CPU %.2f s)\n",
                    f.baixas ? " com baixas" : " sem baixas", linhas, c.pagina,
                    double(saida.size()) / 1e6, double(t.nsecsElapsed()) / 1e9, processador() - c0);
    }
    return 0;
}

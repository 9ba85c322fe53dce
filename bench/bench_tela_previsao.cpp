// The forecast screen (TfoCadPrevProducao) over 100,000 generated orders of
// 5,000 clients: the time from showing the screen to its order list's first
// page painted (the list counted, its first page read, the first order's
// items and the first item's lines), the same list reopened in each of the
// three orders, and the searches positioning it (the row found in SQL, then
// the page around it read, with the order's items and lines). Figures are
// medians of several runs, in ms.
// Usage: bench_tela_previsao FOLDER   (a folder holding servidor.conf runs on
// that server; the data is generated once and reused)
#include "CliforTables.h"
#include "ConstrutorParceiro.h"
#include "ConstrutorPedido.h"
#include "CursorTableModel.h"
#include "Messages.h"
#include "PedidosProducao.h"
#include "ProducaoTables.h"
#include "Sessao.h"
#include "Store.h"
#include "Transaction.h"
#include "uCadPrevProducao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kPedidos = 100000, kClientes = 5000;
constexpr int kPagina = 30;  // rows the orders grid shows at once

void gera(Store& store)
{
    Database& db = store.db();
    const QStringList primeiros{u"AURORA"_s, u"BRASIL"_s, u"CASA"_s,   u"DISTRIBUIDORA"_s, u"ESTÂNCIA"_s,
                                u"FERRAGENS"_s, u"GALPÃO"_s, u"HOTEL"_s, u"INDÚSTRIA"_s, u"JOÃO"_s};
    const QStringList segundos{u"DAS TINTAS"_s, u"SÃO PAULO"_s, u"DO SUL"_s, u"CONSTRUÇÃO"_s, u"E FILHOS"_s};
    Transaction tx(db);
    for (int c = 1; c <= kClientes; ++c)
        NovoParceiro(c, u"%1 %2 %3"_s.arg(primeiros[c % 10], segundos[c / 10 % 5]).arg(c)).grava(store);
    GravadorPedidos pedidos(store);
    const QVariantMap item{{u"DESCR_PROD"_s, u"ESMALTE SINTETICO"_s}, {u"QT_CANCELA"_s, 0}, {u"QT_ENTREGE"_s, 0},
                           {u"QT_PRODUCAO"_s, 0}, {u"Cod_Deposi"_s, 1}};
    const QDate base(2024, 1, 1);
    for (int p = 1; p <= kPedidos; ++p) {
        const int c = 1 + (p * 7919) % kClientes;
        pedidos.grava(NovoPedido(1000 + p, c)
                          .emissao(base.addDays(p % 365))
                          .campo(u"SITUACAO"_s, u"2"_s)
                          .item(0, 100, item)
                          .item(0, 100, item));
    }
    tx.commit();
}

double medianaMs(const std::function<void()>& prepara, const std::function<void()>& mede, int vezes = 9)
{
    std::vector<double> t;
    for (int i = 0; i < vezes; ++i) {
        prepara();
        QElapsedTimer r;
        r.start();
        mede();
        t.push_back(double(r.nsecsElapsed()) / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// What the grid asks when it paints the page from `primeira`: every cell.
void pinta(const QAbstractItemModel& m, int primeira)
{
    for (int r = primeira; r < std::min(primeira + kPagina, m.rowCount()); ++r)
        for (int c = 0; c < m.columnCount(); ++c)
            (void)m.index(r, c).data();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_tela_previsao PASTA\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StderrMessages avisos;
    MessageServiceScope escopo(avisos);
    Catalog catalogo;
    declareProductionTables(catalogo);
    catalogo.add(cliforTable());
    auto store = Store::openCompany(QString::fromLocal8Bit(argv[1]), catalogo);
    Database& db = store->db();
    if (db.prepare(u"SELECT COUNT(*) FROM Pdcps"_s).scalar().toLongLong() == 0) {
        QElapsedTimer t;
        t.start();
        gera(*store);
        std::fprintf(stderr, "gerado em %.1f s\n", double(t.nsecsElapsed()) / 1e9);
    }
    std::printf("motor: %s; %lld pedidos\n", db.onServer() ? "PostgreSQL" : "SQLite",
                db.prepare(u"SELECT COUNT(*) FROM Pdcps"_s).scalar().toLongLong());
    sessao().FilialAtual = 1;
    sessao().NomeFilial = u"MATRIZ"_s;

    // the screen shown to its first page painted
    TfoCadPrevProducao tela(store);
    auto* pedidos = tela.findChild<QTableView*>(u"grPedidos"_s);
    const double abre = medianaMs([&] { tela.close(); }, [&] {
        tela.show();
        pinta(*pedidos->model(), 0);
    });
    std::printf("abrir a tela até a primeira página de %d pedidos: %.1f ms\n", pedidos->model()->rowCount(), abre);

    // the list alone, in each order: counted and its first page read
    const char* nomes[] = {"número", "código do cliente", "nome do cliente"};
    for (OrdemPedidos o : {OrdemPedidos::Numero, OrdemPedidos::CodigoCliente, OrdemPedidos::NomeCliente}) {
        CursorTableModel m;
        m.setColumns({{u"NUM_PDCP"_s, {}, 0, {}}, {u"COD_CLIFOR"_s, {}, 0, {}}, {u"NOME"_s, {}, 0, {}},
                      {u"DT_EMISSAO"_s, {}, 0, {}}});
        const ConsultaPedidos c = consultaPedidos(1, o);
        const double primeira = medianaMs([&] { m.clear(); }, [&] {
            m.setQuery(store, c.sql, c.params, colunasPedidos(), c.contagem, c.paramsContagem);
            pinta(m, 0);
        });
        const double ultima = medianaMs([&] { m.setQuery(store, c.sql, c.params, colunasPedidos(), c.contagem, c.paramsContagem); },
                                        [&] { pinta(m, m.rowCount() - kPagina); });
        std::printf("lista por %s: primeira página %.1f ms; saltar para a última %.1f ms\n", nomes[int(o) - 1],
                    primeira, ultima);
    }

    // searches: the row found, then the page from it read (a jump into the list)
    struct Busca {
        OrdemPedidos ordem;
        const char* caixa;
        QString texto;
    };
    const Busca buscas[] = {
        {OrdemPedidos::Numero, "edPesqPedido", u"9"_s},
        {OrdemPedidos::Numero, "edPesqPedido", u"100999"_s},
        {OrdemPedidos::Numero, "edPesqPedido", u"77"_s},
        {OrdemPedidos::CodigoCliente, "edPesqCliente", u"4"_s},
        {OrdemPedidos::CodigoCliente, "edPesqCliente", u"4999"_s},
        {OrdemPedidos::NomeCliente, "edPesqNome", u"joao"_s},
        {OrdemPedidos::NomeCliente, "edPesqNome", u"industria do sul 4"_s},
    };
    for (const Busca& b : buscas) {
        std::optional<qint64> linha;
        const double so = medianaMs([] {}, [&] { linha = linhaDoPedido(db, 1, b.ordem, b.texto); });
        // through the screen: the box entered (the list in its order), the text typed
        auto* caixa = tela.findChild<QLineEdit*>(QString::fromLatin1(b.caixa));
        caixa->setFocus();
        QApplication::processEvents();
        auto* lista = qobject_cast<CursorTableModel*>(pedidos->model());
        const double naTela = medianaMs([&] {
            caixa->clear();
            lista->refresh();  // no page held: the one found is read
        }, [&] {
            caixa->setText(b.texto);
            Q_EMIT caixa->textEdited(b.texto);
            pinta(*pedidos->model(), std::max(0, pedidos->currentIndex().row()));
        });
        std::printf("busca %-22s \"%s\": linha %lld; achar %.1f ms; na tela, com a página %.1f ms\n",
                    b.caixa, qPrintable(b.texto), linha ? *linha + 1 : -1LL, so, naTela);
    }
    tela.close();
    return 0;
}

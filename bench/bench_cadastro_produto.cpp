// The product register (TFoCadProduto) over 100,000 generated products of one
// branch: the time from showing the screen to its list's first page painted,
// "Alterar" on a product (the edit lock, the reserved quantity of the service
// budgets, the month's physical stock recomputed by the stock engine) and one
// save ("Gravar": the checks, the audit row, the post and the description
// log; the copy to the other companies is not part of it). Figures are
// medians of several runs, in ms.
// Usage: bench_cadastro_produto FOLDER   (a folder holding servidor.conf runs
// on that server; the data is generated once and reused)
#include "AccessTables.h"
#include "CadastroProdutoTables.h"
#include "CliforTables.h"
#include "ConstrutorProduto.h"
#include "FieldEdit.h"
#include "Messages.h"
#include "ProductTables.h"
#include "Sessao.h"
#include "StockTables.h"
#include "Store.h"
#include "Transaction.h"
#include "uCadProduto.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kProdutos = 100000;
constexpr int kPagina = 30;  // rows the list grid shows at once

void gera(Store& store)
{
    Database& db = store.db();
    const QStringList tipos{u"ESMALTE"_s, u"VERNIZ"_s, u"MASSA"_s, u"FUNDO"_s, u"TINTA"_s, u"SELADORA"_s};
    const QStringList cores{u"BRANCO"_s, u"AZUL"_s, u"VERDE"_s, u"CINZA"_s, u"PRETO"_s, u"AMARELO"_s, u"VERMELHO"_s};
    const QString mes = QDate::currentDate().addMonths(-1).toString(u"yyyyMM"_s);
    Transaction tx(db);
    GravadorProdutos produtos(store);
    Statement saldo(db, u"INSERT INTO Sldpr (Filial, Ano_Mes, Cod_Reduz, Cod_Deposi, Fisico) VALUES (1, ?, ?, 1, ?)"_s);
    for (int c = 1; c <= kProdutos; ++c) {
        produtos.grava(
            NovoProduto(c)
                .nome(u"%1 %2 %3"_s.arg(tipos[c % 6], cores[(qint64(c) * 7919) % 7]).arg(qint64(c) * 104729 % kProdutos))
                .unidade(u"GL"_s)
                .campo(u"TipoItemSped"_s, u"04"_s)
                .niveis(u"01"_s, u"002"_s)
                .campo(u"REFERENCIA"_s, u"REF-%1"_s.arg(c))
                .campo(u"LISTA1"_s, 10 + c % 90)
                .completo());
        if (c % 10 == 0)
            saldo.bindText(1, mes).bindInt(2, c).bindDouble(3, c % 50).queue();
    }
    tx.commit();
}

double medianaMs(const std::function<void()>& prepara, const std::function<void()>& mede, int vezes = 7)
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

// What the grid asks when it paints its first page: every cell.
void pinta(const QAbstractItemModel& m)
{
    for (int r = 0; r < std::min(kPagina, m.rowCount()); ++r)
        for (int c = 0; c < m.columnCount(); ++c)
            (void)m.index(r, c).data();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_cadastro_produto PASTA\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StderrMessages avisos;
    MessageServiceScope escopo(avisos);
    Catalog catalogo;
    declareAccessTables(catalogo);
    declareProductTables(catalogo);
    declareStockTables(catalogo);
    declareClientTables(catalogo);
    declareCadastroProdutoTables(catalogo);
    auto store = Store::openCompany(QString::fromLocal8Bit(argv[1]), catalogo);
    Database& db = store->db();
    if (db.prepare(u"SELECT COUNT(*) FROM Estproma"_s).scalar().toLongLong() == 0) {
        QElapsedTimer t;
        t.start();
        gera(*store);
        std::fprintf(stderr, "gerado em %.1f s\n", double(t.nsecsElapsed()) / 1e9);
    }
    std::printf("motor: %s; %lld produtos\n", db.onServer() ? "PostgreSQL" : "SQLite",
                db.prepare(u"SELECT COUNT(*) FROM Estproma"_s).scalar().toLongLong());
    sessao().FilialAtual = 1;
    sessao().NomeFilial = u"MATRIZ"_s;
    sessao().UsuarioAtual = u"U01"_s;

    TFoCadProduto tela(store);
    QTableView* lista = tela.grid();
    const double abre = medianaMs([&] { tela.close(); }, [&] {
        tela.show();
        pinta(*lista->model());
    });
    std::printf("abrir o cadastro até a primeira página de %d produtos: %.1f ms\n", lista->model()->rowCount(),
                abre);

    auto* nome = tela.findChild<FieldEdit*>(u"NOME1"_s);
    int n = 0;
    const double altera = medianaMs([&] { tela.BotaoCancelarClick(); }, [&] { tela.btAlterarClick(); });
    std::printf("Alterar (trava, orçamentos, físico do mês): %.1f ms\n", altera);
    const double grava = medianaMs(
        [&] {
            tela.BotaoCancelarClick();
            tela.btAlterarClick();
            nome->setText(u"ESMALTE ALTERADO %1"_s.arg(++n));
        },
        [&] { tela.BotaoGravarClick(); });
    std::printf("Gravar uma alteração (sem distribuição): %.1f ms\n", grava);
    return tela.editing() ? 1 : 0;
}

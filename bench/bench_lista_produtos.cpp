// Product list benchmark over PRODUTOS generated products of branch 1
// (100,000 unless given; one in ten inactive, names with and without
// accents, a formula for four in ten) and 5,000 of branch 2. Measures what
// the list page does: the grid's first page with its derived columns, each
// search order positioning on a typed prefix (the search, then the grid row
// counted by the index), and the advanced search by part of the name.
// Usage: bench_lista_produtos [FILE [PRODUTOS]]   (generated once and reused)
#include "BaseDeBench.h"
#include "ConstrutorProduto.h"
#include "CursorTableModel.h"
#include "ListaProdutos.h"
#include "PesquisaProduto.h"
#include "ProductTables.h"
#include "Transaction.h"
#include "uPesqAvancadaProdutos.h"

#include <QApplication>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace pcp;
using pcp::bench::segundos;

namespace {

// gera reads this, so the second argument has to be stored before BaseDeBench is constructed.
qint64 produtosGerados = 100000;

// Accented and plain spellings, and one mixed-case name, sit side by side so that each search
// order meets both forms.
const QStringList kTipos = {u"TINTA ACRÍLICA"_s, u"TINTA ACRILICA"_s, u"ESMALTE SINTÉTICO"_s, u"VERNIZ MARÍTIMO"_s,
                            u"ÁGUA RAZ"_s,       u"MASSA CORRIDA"_s,  u"SELADOR"_s,           u"THINNER"_s,
                            u"LÁTEX PVA"_s,      u"PRIMER"_s,         u"Tinta Piso"_s,        u"FUNDO PREPARADOR"_s};
const QStringList kCores = {u"AZUL"_s,  u"BRANCO"_s, u"PRETO"_s,  u"CINZA"_s, u"VERMELHO"_s, u"AMARELO"_s,
                            u"VERDE"_s, u"MARFIM"_s, u"CAMURÇA"_s, u"GELO"_s};
const QStringList kLatas = {u"0,9L"_s, u"3,6L"_s, u"18L"_s, u"1KG"_s, u"5KG"_s};

void gera(Store& store)
{
    Database& db = store.db();
    Transaction tx(db);
    GravadorProdutos produtos(store);
    // The fixed seed and linear congruential step give the same products on every generation;
    // dropping the low 8 bits avoids their short cycles.
    quint32 semente = 4711;
    auto aleatorio = [&](quint32 n) {
        semente = semente * 1664525u + 1013904223u;
        return (semente >> 8) % n;
    };
    const auto insere = [&](int filial, qint64 cod) {
        const QString nome = kTipos[int(aleatorio(kTipos.size()))] + u' ' + kCores[int(aleatorio(kCores.size()))] +
                             u' ' + kLatas[int(aleatorio(kLatas.size()))] + u' ' + QString::number(cod % 1000);
        // Four draws in ten get a formula, its prefix written in upper or lower case at random, so
        // the Formula searches mix "st" and "ST".
        const QString formula = aleatorio(10) < 4 ? (aleatorio(2) ? u"ST "_s : u"st "_s) + QString::number(cod)
                                                  : QString();
        // drawn in the order the fields are listed
        QVariantMap campos;
        campos.insert(u"MARCA"_s, u"MARCA %1"_s.arg(aleatorio(50), 2, 10, QChar(u'0')));
        campos.insert(u"RefFornec"_s, u"F-%1"_s.arg(aleatorio(100000)));
        // A draw of 5012 gives "32005012": eight digits, so searches such as "3250" and "321" hit
        // prefixes.
        campos.insert(u"CLAS_FISC"_s, u"32%1"_s.arg(aleatorio(1000000), 6, 10, QChar(u'0')));
        // The widths 2, 3, 4 and 3 turn Nivel1 5, Nivel2 10 and Nivel3 12 into "05", "010" and
        // "0012", the pieces the NivelAlfa text "050100012" lines up with.
        campos.insert(u"Nivel1"_s, u"%1"_s.arg(1 + aleatorio(9), 2, 10, QChar(u'0')));
        campos.insert(u"Nivel2"_s, u"%1"_s.arg(1 + aleatorio(20), 3, 10, QChar(u'0')));
        campos.insert(u"Nivel3"_s, u"%1"_s.arg(1 + aleatorio(50), 4, 10, QChar(u'0')));
        campos.insert(u"Nivel4"_s, u"%1"_s.arg(1 + aleatorio(10), 3, 10, QChar(u'0')));
        // Only a draw of 0, one in ten, makes the product inactive.
        campos.insert(u"SITUACAO"_s, aleatorio(10) ? u"1"_s : u"0"_s);
        campos.insert(u"QTD_FIS"_s, double(aleatorio(500)));
        produtos.grava(NovoProduto(cod, filial)
                           .nome(nome.left(45))
                           .campo(u"NOME2"_s, u"LINHA %1"_s.arg(cod % 40))
                           .campo(u"REFERENCIA"_s, u"R%1"_s.arg(cod))
                           .formula(formula)
                           .unidade(u"LT"_s)
                           .campos(campos));
    };
    for (qint64 cod = 1; cod <= produtosGerados; ++cod)
        insere(1, cod);
    // Branch 2 reuses codes 1 to 5,000, so every one of those codes exists in both branches and
    // only the branch filter tells them apart.
    for (qint64 cod = 1; cod <= 5000; ++cod)
        insere(2, cod);
    // The 50 group names match the Nivel3 range 1 to 50, in the same four-digit form.
    Statement nivel(db, u"INSERT INTO Estniv3 (Filial, Nivel3, Descric3) VALUES (1, ?, ?)"_s);
    for (int n = 1; n <= 50; ++n)
        nivel.bindText(1, u"%1"_s.arg(n, 4, 10, QChar(u'0'))).bindText(2, u"GRUPO %1"_s.arg(n)).queue();
    tx.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    // Unlike the other benchmarks, this forces the offscreen platform even when another is set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"/tmp/pcp_bench_lista_produtos.sqlite"_s;
    if (argc > 2)
        produtosGerados = std::atoll(argv[2]);
    bench::BaseDeBench base(file, gera, declareProductTables);
    const std::shared_ptr<Store>& store = base.store;
    std::printf("products: %lld\n", store->db().prepare(u"SELECT count(*) FROM Estproma"_s).scalar().toLongLong());

    // the list page as the register holds it: its cursor, grid and model
    QWidget tela;
    QTableView grade(&tela);
    CursorTableModel modelo;
    grade.setModel(&modelo);
    TableCursor produtos(store, u"Estproma"_s);
    // The list and the model share one cursor, so the model's rows always follow the order and
    // position the list gives the cursor.
    ListaProdutos lista(store, produtos, &grade, &tela);
    modelo.setColumns(lista.colunas());

    {
        std::vector<double> t;
        for (int rodada = 0; rodada < 7; ++rodada) {
            // Closing first makes each of the seven rounds time a fresh open with the branch
            // filter and the Nome index, not a reuse.
            produtos.close();
            QElapsedTimer relogio;
            relogio.start();
            produtos.setFilter(filtroInicial(1));
            produtos.setFiltered(true);
            produtos.setIndexName(u"Nome"_s);
            produtos.open();
            modelo.setCursor(&produtos);
            modelo.refresh();
            // Reading every column of row 0 makes the model compute the derived columns, which are
            // part of what the first page costs.
            for (int c = 0; c < modelo.columnCount(); ++c)
                modelo.data(modelo.index(0, c));
            t.push_back(segundos(relogio) * 1000);
        }
        std::printf("first page (%d rows, %d columns): %.1f ms\n", modelo.rowCount(), modelo.columnCount(),
                    bench::mediana(t));
    }

    struct Caso {
        OrdemProduto ordem;
        QStringList textos;
    };
    // Each order gets full, deep and one-character prefixes; "zz" sorts after every name, and
    // lowercase texts test matching against uppercase data.
    const Caso casos[] = {
        {OrdemProduto::Codigo, {u"50000"_s, u"99999"_s, u"123"_s}},
        {OrdemProduto::Classificacao, {u"05010"_s, u"0902000"_s, u"01"_s}},
        {OrdemProduto::ClassificacaoFiscal, {u"3250"_s, u"3299"_s, u"321"_s}},
        {OrdemProduto::Marca, {u"marca 2"_s, u"MARCA 49"_s, u"m"_s}},
        {OrdemProduto::NivelAlfa, {u"050100012"_s, u"0501000120000000000ESMALTE"_s, u"09"_s}},
        {OrdemProduto::Nome, {u"tinta acrilica az"_s, u"agua raz verde"_s, u"verniz maritimo camurca"_s, u"t"_s,
                              u"zz"_s}},
        {OrdemProduto::Referencia, {u"r5000"_s, u"R99"_s, u"r1"_s}},
        {OrdemProduto::RefFornecedor, {u"f-77"_s, u"F-9999"_s, u"f"_s}},
        {OrdemProduto::Formula, {u"st 12"_s, u"ST 99999"_s, u"s"_s, u"st 5000"_s}},
    };
    for (const Caso& c : casos) {
        // The order is applied once per case, and the refresh rebuilds the grid's rows for the new
        // index before any positioning is timed.
        aplicaOrdemProduto(produtos, c.ordem);
        modelo.refresh();
        for (const QString& texto : c.textos) {
            std::vector<double> t, tBusca;
            int linha = -1;
            for (int rodada = 0; rodada < 7; ++rodada) {
                // Going back to the first row each round means every search starts from the top,
                // not from the row the previous round found.
                produtos.first();
                QElapsedTimer relogio;
                relogio.start();
                posicionaProduto(produtos, c.ordem, 1, texto);
                // tBusca stops after the search, while t also includes rowOf, so their difference
                // is the cost of counting the grid row through the index.
                tBusca.push_back(segundos(relogio) * 1000);
                linha = modelo.rowOf(produtos);
                t.push_back(segundos(relogio) * 1000);
            }
            std::printf("%-22s %-28s row %6d: %.2f ms (search %.2f ms)\n", qPrintable(definicaoOrdem(c.ordem).nome),
                        qPrintable(u'"' + texto + u'"'), linha, bench::mediana(t), bench::mediana(tBusca));
        }
    }

    // "CAMURÇA 18L" spans the colour and the can size, which sit next to each other in a name, and
    // "XYZ" matches no product.
    for (const QString& parte : {u"AZUL"_s, u"CAMURÇA 18L"_s, u"XYZ"_s}) {
        std::vector<double> t;
        int linhas = 0;
        for (int rodada = 0; rodada < 5; ++rodada) {
            QElapsedTimer relogio;
            relogio.start();
            // The search screen is built inside the timed span every round, so its construction
            // counts along with the query.
            TfoPesqAvancadaProdutos pesquisa(store);
            pesquisa.setNomeContendo(parte);
            QAbstractItemModel* m = pesquisa.grade()->model();
            linhas = m->rowCount();
            m->data(m->index(0, 0));
            t.push_back(segundos(relogio) * 1000);
        }
        std::printf("advanced search \"%s\": %d rows, first page %.1f ms\n", qPrintable(parte), linhas, bench::mediana(t));
    }
    return 0;
}

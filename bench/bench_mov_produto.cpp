// Product movement query benchmark over a generated year: ITENS document
// items (5,000,000 unless given; documents of 10 items, 12 months) over
// 10,000 products, 500 clients and three histories, with one product that
// moves in every 100th document. Measures the query of the long product over
// the year as the screen runs it: the grid's row count and first page
// (CursorTableModel) and the totals line.
// Usage: bench_mov_produto [FILE [ITENS]]   (the file is generated once and reused)
#include "BaseDeBench.h"
#include "ConstrutorParceiro.h"
#include "ConstrutorProduto.h"
#include "ConsultaMovProduto.h"
#include "CursorTableModel.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace pcp;
using pcp::bench::segundos;

namespace {

constexpr int kProdutos = 10000;
constexpr int kClientes = 500;
constexpr int kItensPorDocumento = 10;
constexpr qint64 kProdutoLongo = 50000;
qint64 itensGerados = 5000000;

// The documents' tables without their indexes, which are built once after the
// load: kept up to date row by row, millions of items in random key order
// touch the indexes' pages at random.
void semIndices(Database& db)
{
    for (const QString& indice : db.indexNames())
        if (indice.startsWith(u"Notai_"_s, Qt::CaseInsensitive) || indice.startsWith(u"Notas_"_s, Qt::CaseInsensitive))
            db.exec(u"DROP INDEX \"%1\""_s.arg(indice));
}

void gera(Store& store)
{
    Database& db = store.db();
    LongRunCache cache(db);
    semIndices(db);
    std::optional<Transaction> tx(std::in_place, db);
    Statement hist(db, u"INSERT INTO HistEst (Est_Hist, DESCR_HIST, Param_Hist) VALUES (?, ?, ?)"_s);
    for (auto [codigo, classe] : {std::pair{1, 1}, {51, 51}, {52, 50}})
        hist.bindInt(1, codigo).bindText(2, u"Historico %1"_s.arg(codigo)).bindInt(3, classe).queue();
    GravadorProdutos produtos(store);
    const auto produto = [&](qint64 cod, const QString& nome, const QString& referencia, const QString& marca) {
        produtos.grava(NovoProduto(cod).nome(nome).campo(u"REFERENCIA"_s, referencia).campo(u"MARCA"_s, marca));
    };
    for (qint64 cod = 1; cod <= kProdutos; ++cod)
        produto(cod, u"Produto %1"_s.arg(cod), u"R%1"_s.arg(cod % 97), u"M%1"_s.arg(cod % 13));
    produto(kProdutoLongo, u"Produto longo"_s, u"R0"_s, u"M0"_s);
    for (int c = 1; c <= kClientes; ++c)
        NovoParceiro(c, u"Cliente %1"_s.arg(c)).grava(store);
    // five million items: written in bulk, as the invoicing side would have
    // left them, in transactions of 500,000

    Statement nota(db, u"INSERT INTO Notas (Filial, Num_Nota, Tipo_Nota, Cod_Clifor, DT_ENTRADA, "
                       "Est_Hist, Dt_Emissao) VALUES (1, ?, 3, ?, ?, ?, ?)"_s);
    Statement item(db, u"INSERT INTO Notai (Filial, Num_Nota, Tipo_Nota, Cod_Clifor, DT_ENTRADA, "
                       "Num_Item, Cod_Reduz, DESCR_PROD, ANO_MES, QUANTIDADE, PRECO_UNIT, BT_ICMS) "
                       "VALUES (1, ?, 3, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    quint32 semente = 12345;
    auto aleatorio = [&](quint32 n) {
        semente = semente * 1664525u + 1013904223u;
        return (semente >> 8) % n;
    };
    const qint64 documentos = itensGerados / kItensPorDocumento;
    for (qint64 n = 1; n <= documentos; ++n) {
        const quint32 sorte = aleatorio(100);
        const int hist = sorte < 60 ? 1 : sorte < 95 ? 51 : 52;
        const int mes = 1 + int((n - 1) * 12 / documentos);
        const int dia = 1 + int(aleatorio(28));
        const QString data = u"2005-%1-%2"_s.arg(mes, 2, 10, QChar(u'0')).arg(dia, 2, 10, QChar(u'0'));
        const QString anoMes = u"2005%1"_s.arg(mes, 2, 10, QChar(u'0'));
        const qint64 clifor = 1 + n % kClientes;
        nota.bindInt(1, n).bindInt(2, clifor).bindText(3, data).bindInt(4, hist).bindText(5, data).queue();
        for (int i = 1; i <= kItensPorDocumento; ++i) {
            const qint64 cod = n % 100 == 0 && i == 1 ? kProdutoLongo : 1 + aleatorio(kProdutos);
            const double qtd = 1 + aleatorio(400) / 4.0;
            const double preco = 5 + aleatorio(1000) / 100.0;
            item.bindInt(1, n).bindInt(2, clifor).bindText(3, data).bindInt(4, i).bindInt(5, cod)
                .bindText(6, u"Produto"_s).bindText(7, anoMes).bindDouble(8, qtd).bindDouble(9, preco)
                .bindDouble(10, qtd * preco).queue();
        }
        if (n % 50000 == 0) {
            tx->commit();
            tx.emplace(db);
        }
    }
    tx->commit();
    for (const QString& tabela : {u"Notas"_s, u"Notai"_s})
        store.ensure(store.table(tabela));
}


}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"/tmp/pcp_bench_mov_produto.sqlite"_s;
    if (argc > 2)
        itensGerados = std::atoll(argv[2]);
    bench::BaseDeBench base(file, gera, bench::declaraClifor);
    const std::shared_ptr<Store>& store = base.store;
    std::printf("items: %lld\n", store->db().prepare(u"SELECT count(*) FROM Notai"_s).scalar().toLongLong());

    FiltroMovProduto f;
    f.filial = 1;
    f.dataInicial = u"01/01/2005"_s;
    f.dataFinal = u"31/12/2005"_s;
    f.produtos = QString::number(kProdutoLongo);
    for (const QString& ordem : {QString(), u"QUANTIDADE"_s}) {
        f.ordem = ordem;
        const ConsultaMovProduto c = *montaConsultaMovProduto(f).consulta;
        for (int rodada = 1; rodada <= 3; ++rodada) {
            QElapsedTimer t;
            t.start();
            CursorTableModel modelo;
            modelo.setColumns({{u"Num_Nota"_s, {}, 0, {}}, {u"DT_ENTRADA"_s, {}, 0, {}}, {u"QUANTIDADE"_s, {}, 0, {}}});
            modelo.setQuery(store, c.sql, c.params);
            modelo.refresh();
            const QString primeira = modelo.data(modelo.index(0, 0)).toString();
            const double tGrade = segundos(t);
            Statement totais = store->db().prepare(c.sqlTotais);
            totais.bindList(c.params);
            totais.next();
            const double soma = totais.doubleValue(0);
            std::printf("order %-10s round %d: %d rows, first page %.1f ms, with totals %.1f ms (first note %s, qty %.0f)\n",
                        ordem.isEmpty() ? "DT_ENTRADA" : qPrintable(ordem), rodada, modelo.rowCount(), tGrade * 1000,
                        segundos(t) * 1000, qPrintable(primeira), soma);
        }
    }
    return 0;
}

// Production forecast benchmark over generated data:
//   - re-chaining: a rail of 1,000 lines placed back to back over a year of
//     shifts (weekdays 07-12 and 13-17); the first line is saved again with
//     another quantity, which moves every later line (the save reads the
//     shifts and the chain, and writes the line and the 1,000 moved lines in
//     one transaction);
//   - balance recomputation: 200,000 forecast lines of 50,000 orders with
//     four items, 1,000,000 postings; every balance and every order status
//     recomputed (the balances are reset first so each run writes them all),
//     then once more with nothing to change;
//   - the rails' timeline: two weeks of every rail of the branch read from
//     the same 200,000 lines (rails, lines with their item and client,
//     shifts), and the board's geometry placed over them.
// Usage: bench_previsao FOLDER   (a folder holding servidor.conf runs on that
// server; the data is generated once and reused)
#include "CliforTables.h"
#include "ConstrutorPedido.h"
#include "GeometriaLinhaTempo.h"
#include "LinhaTempo.h"
#include "Messages.h"
#include "PrevisaoProducao.h"
#include "ProducaoTables.h"
#include "SaldoPrevisao.h"
#include "Store.h"
#include "Transaction.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kLinhasTrilho = 1000;
constexpr int kPedidos = 50000, kItens = 4, kBaixas = 5;

double segundos(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

QString dh(const QDateTime& d) { return d.toString(u"yyyy-MM-dd HH:mm:ss"_s); }

void gera(Store& store)
{
    Database& db = store.db();
    Transaction tx(db);
    Statement turno(db, u"INSERT INTO CALENDAR (Filial, Data, Hora_Ini, Hora_Fim) VALUES (1, ?, ?, ?)"_s);
    for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1)) {
        if (d.dayOfWeek() > 5)
            continue;
        turno.bindText(1, d.toString(Qt::ISODate)).bindText(2, u"07:00:00"_s).bindText(3, u"12:00:00"_s).queue();
        turno.bindText(1, d.toString(Qt::ISODate)).bindText(2, u"13:00:00"_s).bindText(3, u"17:00:00"_s).queue();
    }
    GravadorPedidos pedidos(store);
    const auto pedido = [&](int numero, int cliente, int itens, double quantidade, double entregue, double produzido) {
        NovoPedido p(numero, cliente);
        p.emissao(QDate(2024, 1, 1)).campo(u"SITUACAO"_s, u"2"_s);
        for (int i = 1; i <= itens; ++i)
            p.item(0, quantidade,
                   {{u"QT_CANCELA"_s, 0}, {u"QT_ENTREGE"_s, entregue}, {u"QT_PRODUCAO"_s, produzido}});
        pedidos.grava(p);
    };
    // the lines and postings as the balance reads them, laid out straight
    Statement linha(db, u"INSERT INTO PrevProd (Filial, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev, "
                        "Cod_Trilho, Quantidade, Qtd_Hora, Qtd_Saldo, Ini_Prev, Fim_Prev) "
                        "VALUES (1, '0', ?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"_s);
    Statement baixa(db, u"INSERT INTO BxPrvPrd (Filial, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev, "
                        "Seq_Baixa, Qtd_Produz) VALUES (1, '0', ?, ?, ?, 1, ?, ?)"_s);
    const QDateTime base(QDate(2024, 1, 1), QTime(7, 0), Qt::UTC);
    for (int p = 1; p <= kPedidos; ++p) {
        const int cliente = 1 + p % 997;
        pedido(p, cliente, kItens, 100, p % 3 == 0 ? 100 : 0, 0.1 * kBaixas * (p % 7));
        for (int i = 1; i <= kItens; ++i) {
            const QDateTime ini = base.addSecs(3600 * qint64(p % 2000));
            linha.bindInt(1, cliente).bindInt(2, p).bindInt(3, i).bindInt(4, 10 + i)
                .bindDouble(5, 100).bindDouble(6, 10).bindDouble(7, 100)
                .bindText(8, dh(ini)).bindText(9, dh(ini.addSecs(3600)))
                .queue();
            for (int b = 1; b <= kBaixas; ++b)
                baixa.bindInt(1, cliente).bindInt(2, p).bindInt(3, i).bindInt(4, b).bindDouble(5, 0.1 * (p % 7))
                    .queue();
        }
    }
    // the rail to re-chain: order 900000, one item of 10,000 split into 1,000 lines
    pedido(900000, 1, 1, 100000, 0, 0);
    Statement cadeia(db, u"INSERT INTO PrevProd (Filial, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev, "
                         "Cod_Trilho, Quantidade, Qtd_Hora, Qtd_Saldo, Ini_Prev, Fim_Prev) "
                         "VALUES (1, '0', 1, 900000, 1, ?, 1, 9, 4.5, 9, ?, ?)"_s);
    // placed where the first save will put them anyway: 2 hours each, from 02/01 07:00
    for (int s = 1; s <= kLinhasTrilho; ++s)
        cadeia.bindInt(1, s).bindText(2, dh(base.addDays(1))).bindText(3, dh(base.addDays(1))).queue();
    tx.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_previsao PASTA\n");
        return 2;
    }
    StderrMessages avisos;
    MessageServiceScope escopo(avisos);
    Catalog catalogo;
    declareProductionTables(catalogo);
    catalogo.add(cliforTable());
    auto store = Store::openCompany(QString::fromLocal8Bit(argv[1]), catalogo);
    Database& db = store->db();
    const bool servidor = db.onServer();
    if (db.prepare(u"SELECT COUNT(*) FROM PrevProd"_s).scalar().toLongLong() == 0) {
        QElapsedTimer t;
        t.start();
        gera(*store);
        std::fprintf(stderr, "gerado em %.1f s\n", segundos(t));
    }
    std::printf("motor: %s\n", servidor ? "PostgreSQL" : "SQLite");

    // A new first line of the rail, then saved again in turn with 9 and 18
    // units: every save moves the 1,000 later lines.
    LinhaPrevisao l;
    l.item = {1, u"0"_s, 900000, 1, 1};
    l.codTrilho = 1;
    l.qtdHora = 4.5;
    l.iniPrev = QDateTime(QDate(2024, 1, 2), QTime(7, 0), Qt::UTC);
    const ContextoPrevisao contexto{1, u"MATRIZ"_s, 5000};
    QList<double> tempos;
    // a former run's new line goes first
    db.prepare(u"DELETE FROM PrevProd WHERE Num_PdCp = 900000 AND Seq_Prev > ?"_s).bindInt(1, kLinhasTrilho).run();
    for (int i = 0; i < 11; ++i) {
        l.quantidade = i % 2 ? 18 : 9;
        QElapsedTimer t;
        t.start();
        const GravacaoPrevisao r =
            gravaPrevisao(*store, contexto, i ? ModoPrevisao::Alteracao : ModoPrevisao::Inclusao, l);
        const double s = segundos(t);
        if (!r.gravada)
            return 1;
        l.seqPrev = r.linha.seqPrev;
        if (i > 0)  // the first save only places the line
            tempos << s;
        std::printf("gravação %2d: %4d linhas movidas em %.1f ms\n", i, r.linhasMovidas, s * 1000);
    }
    std::sort(tempos.begin(), tempos.end());
    std::printf("re-encadeamento de %d linhas: mediana %.1f ms, pior %.1f ms\n", kLinhasTrilho,
                tempos[tempos.size() / 2] * 1000, tempos.last() * 1000);

    // the processor time of the process (user and system), steadier than the
    // clock on a shared machine
    auto processador = [] {
        timespec c{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c);
        return double(c.tv_sec) + double(c.tv_nsec) / 1e9;
    };
    for (int i = 0; i < 3; ++i) {
        db.prepare(u"UPDATE PrevProd SET Qtd_Saldo = Quantidade"_s).run();
        db.prepare(u"UPDATE Pdcps SET SITUACAO = '2'"_s).run();
        QElapsedTimer t;
        t.start();
        double c0 = processador();
        const ResultadoSaldoPrevisao r = recalculaSaldoPrevisao(db, 1, true);
        const double todas = segundos(t), cTodas = processador() - c0;
        t.restart();
        c0 = processador();
        const ResultadoSaldoPrevisao r2 = recalculaSaldoPrevisao(db, 1, true);
        std::printf("saldo da previsão: %d linhas e %d pedidos alterados em %.2f s (processador %.2f s); "
                    "de novo sem mudança (%d) em %.2f s (processador %.2f s)\n",
                    r.linhasAlteradas, r.pedidosAlterados, todas, cTodas, r2.linhasAlteradas, segundos(t),
                    processador() - c0);
    }

    QList<double> leituras, geometrias;
    int linhasLidas = 0, barras = 0;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer t;
        t.start();
        const DadosLinhaTempo d = leLinhaTempo(db, 1, QDate(2024, 2, 5), QDate(2024, 2, 18));
        leituras << segundos(t);
        t.restart();
        barras = int(GeometriaLinhaTempo(d, MedidasLinhaTempo{}).barras().size());
        geometrias << segundos(t);
        linhasLidas = int(d.previsoes.size());
    }
    std::sort(leituras.begin(), leituras.end());
    std::sort(geometrias.begin(), geometrias.end());
    std::printf("linha do tempo de 14 dias: %d linhas lidas em %.1f ms, %d barras dispostas em %.1f ms "
                "(medianas de 7)\n",
                linhasLidas, leituras[3] * 1000, barras, geometrias[3] * 1000);
    return 0;
}

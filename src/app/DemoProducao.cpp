/*
 * Writes a demo production plan for branch 1: three tracks with hourly rates, shifts for last
 * month and this month, five orders with their items, and forecast lines with the postings already
 * made on them. The data sits in constant tables. preencheProducaoDemo writes tracks and shifts
 * before orders and lines, since each forecast end is walked over the shifts and each line looks
 * up its order and its track's rate. An unknown track or order, or shifts that fall short, throw
 * DbError; otherwise the transaction is committed at the end.
 */
#include "DemoProducao.h"

#include "CalendarioTurnos.h"
#include "DbError.h"
#include "SituacaoPedido.h"
#include "Store.h"
#include "TransacaoSeNecessaria.h"
#include "Turnos.h"

#include <QDateTime>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

constexpr int kFilial = 1;

void run(Database& db, const QString& sql, const QVariantList& params = {})
{
    db.prepare(sql).bindList(params).run();
}

// qtdHora is the quantity the track makes per hour; a line's hours are its quantity divided by it.
struct Trilho {
    int codigo;
    const char16_t* descricao;
    double qtdHora;
};

const Trilho kTrilhos[] = {
    {1, u"MISTURADOR 1", 120},
    {2, u"MOINHO DE ESFERAS", 80},
    {3, u"ENVASE", 100},
};

// The month an order belongs to: the demo's last month or the current one.
enum class MesPedido { Ultimo, Atual };

struct Item {
    int produto;
    double quantidade;
    // Written as QT_ENTREGE; order 504 is the only one entered as fully delivered.
    double entregue;
};

struct Pedido {
    int numero;
    int cliente;
    MesPedido mes;
    std::vector<Item> itens;
};

// Four orders belong to last month and 505 to this one; lines find them by number through
// pedido().
const Pedido kPedidos[] = {
    {501, 2, MesPedido::Ultimo, {{2003, 800, 0}, {2004, 400, 0}}},
    {502, 3, MesPedido::Ultimo, {{2005, 600, 0}, {2006, 300, 0}}},
    {503, 1, MesPedido::Ultimo, {{2001, 1000, 0}}},
    {504, 4, MesPedido::Ultimo, {{2008, 300, 300}}},
    {505, 3, MesPedido::Atual, {{2007, 500, 0}}},
};

// A forecast line: on the n-th weekday of its order's month, starting at a
// shift's start and ending within that shift; postings in the quantities
// listed, back to back from the line's start.
struct Linha {
    int pedido;
    int item;
    int seqPrev;
    int trilho;
    double quantidade;
    int diaUtil;  // 0 = the first weekday of the month
    QTime inicio;
    // Empty: nothing posted yet, so the whole quantity stays as balance.
    std::vector<double> postagens;
};

const Linha kLinhas[] = {
    {501, 1, 1, 1, 480, 2, QTime(7, 0), {300, 180}},  // 4 h at 120/h
    {501, 1, 2, 1, 320, 2, QTime(13, 0), {}},         // 2 h 40
    {501, 2, 1, 2, 400, 2, QTime(7, 0), {250}},       // 5 h at 80/h
    {502, 1, 1, 1, 600, 3, QTime(7, 0), {600}},       // 5 h
    {502, 2, 1, 2, 300, 3, QTime(13, 0), {}},         // 3 h 45
    {505, 1, 1, 3, 300, 1, QTime(13, 0), {}},         // 3 h at 100/h
};

// Linear search; a line naming an unknown track throws and stops the whole fill.
double qtdHora(int trilho)
{
    for (const Trilho& t : kTrilhos)
        if (t.codigo == trilho)
            return t.qtdHora;
    throw DbError(u"Demonstracao: trilho %1 desconhecido"_s.arg(trilho), DbErrorKind::Refused);
}

const Pedido& pedido(int numero)
{
    for (const Pedido& p : kPedidos)
        if (p.numero == numero)
            return p;
    throw DbError(u"Demonstracao: pedido %1 desconhecido"_s.arg(numero), DbErrorKind::Refused);
}

// Rounds the hours to whole minutes, half up: 2.5 h gives 150 min, while 1/3 h gives 20.5,
// truncated to 20 min.
QDateTime emMinutos(const QDateTime& inicio, double horas)
{
    return inicio.addSecs(qint64(horas * 60 + 0.5) * 60);
}

// The end of a line as the forecast places it: the shift walk, to the minute.
QDateTime fimPrevisto(Database& db, const QDateTime& inicio, double horas)
{
    // Unlike emMinutos, the end comes from caminhaTurnos over the shifts leTurnos reads from the
    // start's date; no end means the shifts ran short, and the message reports what was missing.
    const Caminhada c =
        caminhaTurnos(leTurnos(db, kFilial, inicio.date()), comoDataHora(inicio), Decimal4::fromDouble(horas));
    if (!c.fim)
        throw DbError(u"Demonstracao: "_s + mensagemFaltaDeTurnos(c.faltam), DbErrorKind::Refused);
    return arredondaMinuto(*c.fim);
}

}  // namespace

void preencheProducaoDemo(Store& store, QDate hoje)
{
    Database& db = store.db();
    TransacaoSeNecessaria tx(db);
    // First days of last month and this month; addMonths(-1) on a January gives December of the
    // year before.
    const QDate ultimo = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
    const QDate atual = QDate(hoje.year(), hoje.month(), 1);
    const auto primeiroDia = [&](MesPedido m) { return m == MesPedido::Ultimo ? ultimo : atual; };

    for (const Trilho& t : kTrilhos)
        run(db, u"INSERT INTO Trilho (Filial, Cod_Trilho, Descricao, QtdHora) VALUES (?, ?, ?, ?)"_s,
            {kFilial, t.codigo, QString::fromUtf16(t.descricao), t.qtdHora});
    // Shifts for both months must exist before any forecast end is walked below.
    for (const QDate& mes : {ultimo, atual}) {
        const GeracaoTurnos g = geraMesDeTurnos(db, kFilial, mes.month(), mes.year(), turnosPadrao());
        if (!g.problema.isEmpty())
            throw DbError(u"Demonstracao: "_s + g.problema, DbErrorKind::Refused);
    }

    for (const Pedido& p : kPedidos) {
        const QDate emissao = primeiroDia(p.mes);
        // Issued on the first of its month, due 25 days later.
        run(db, u"INSERT INTO Pdcps (Filial, SISTEMA, Num_PdCp, Cod_Clifor, DT_EMISSAO, DT_FIMENT, HoraEntrega, "
                u"DT_LANCAM, HoraEmissao, Producao) VALUES (?, '0', ?, ?, ?, ?, '17:00', ?, '08:30', 'S')"_s,
            {kFilial, p.numero, p.cliente, emissao, emissao.addDays(25), emissao});
        for (std::size_t i = 0; i < p.itens.size(); ++i) {
            const Item& it = p.itens[i];
            // Item number and Sequencia are both i+1; product fields are copied from the branch 1
            // Estproma row, so a product missing there inserts no item.
            run(db, u"INSERT INTO Pdcpi (Filial, SISTEMA, Num_Pdcp, Cod_Clifor, Num_Item, Sequencia, Cod_Reduz, "
                    u"Cod_Deposi, DESCR_PROD, QUANTIDADE, QT_CANCELA, QT_ENTREGE, Formula, QT_PRODUCAO, DT_LANCAM) "
                    u"SELECT Filial, '0', ?, ?, ?, ?, Cod_Reduz, 1, NOME1, ?, 0, ?, Formula, 0, ? "
                    u"FROM Estproma WHERE Filial = ? AND Cod_Reduz = ?"_s,
                {p.numero, p.cliente, int(i + 1), int(i + 1), it.quantidade, it.entregue, emissao, kFilial,
                 it.produto});
        }
    }

    for (const Linha& l : kLinhas) {
        const Pedido& p = pedido(l.pedido);
        const QList<QDate> dias = diasUteis(primeiroDia(p.mes).month(), primeiroDia(p.mes).year());
        // QList::value gives a null QDate when the month has fewer weekdays than diaUtil+1.
        const QDateTime inicio(dias.value(l.diaUtil), l.inicio);
        const double porHora = qtdHora(l.trilho);
        double produzido = 0;
        QDateTime fimProd = inicio;
        // Postings run back to back: each starts where the previous one ended, on plain clock
        // time.
        for (std::size_t b = 0; b < l.postagens.size(); ++b) {
            const QDateTime ini = fimProd;
            fimProd = emMinutos(ini, l.postagens[b] / porHora);
            produzido += l.postagens[b];
            run(db, u"INSERT INTO BxPrvPrd (Filial, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev, Seq_Baixa, "
                    u"Qtd_Produz, Ini_Prod, Fim_Prod, Cod_Deposi, Data_Prod, Cod_Trilho) "
                    u"VALUES (?, '0', ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)"_s,
                {kFilial, p.cliente, p.numero, l.item, l.seqPrev, int(b + 1), l.postagens[b], ini, fimProd,
                 fimProd.date(), l.trilho});
        }
        // Qtd_Saldo is what the postings left (320 for the unposted second line of 501); Fim_Prev
        // walks the shifts for the full quantity, not for the balance.
        run(db, u"INSERT INTO PrevProd (Filial, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev, Cod_Trilho, "
                u"Cod_Deposi, Quantidade, Qtd_Hora, Qtd_Saldo, Ini_Prev, Fim_Prev, NumItemPed) "
                u"VALUES (?, '0', ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"_s,
            {kFilial, p.cliente, p.numero, l.item, l.seqPrev, l.trilho, l.quantidade, porHora,
             l.quantidade - produzido, inicio, fimPrevisto(db, inicio, l.quantidade / porHora), l.item});
        run(db, u"UPDATE Pdcpi SET Cod_Trilho = ? WHERE Filial = ? AND SISTEMA = '0' AND Num_Pdcp = ? "
                u"AND Cod_Clifor = ? AND Num_Item = ?"_s,
            {l.trilho, kFilial, p.numero, p.cliente, l.item});
        // Adds to QT_PRODUCAO, so two lines of one item accumulate; lines with no postings leave
        // the item as it is.
        if (produzido > 0)
            run(db, u"UPDATE Pdcpi SET QT_PRODUCAO = QT_PRODUCAO + ?, DataFimProd = ? WHERE Filial = ? "
                    u"AND SISTEMA = '0' AND Num_Pdcp = ? AND Cod_Clifor = ? AND Num_Item = ?"_s,
                {produzido, fimProd.date(), kFilial, p.numero, p.cliente, l.item});
    }
    // Statuses are recomputed only once all quantities are written.
    atualizaSituacaoPedidos(db, kFilial);
    tx.commit();
}

}  // namespace pcp

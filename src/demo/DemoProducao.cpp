#include "DemoProducao.h"

#include "CalendarioTurnos.h"
#include "ConstrutorPedido.h"
#include "DbError.h"
#include "DemoLotes.h"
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
    double entregue;
    const char16_t* cor = nullptr;  // the formula of this colour instead of the product's own
    int numOrdServ = 0;             // the service order made for the item
};

struct Pedido {
    int numero;
    int cliente;
    MesPedido mes;
    std::vector<Item> itens;
};

const Pedido kPedidos[] = {
    {501, 2, MesPedido::Ultimo, {{2003, 800, 0, nullptr, demo::kOrdemServicoDemo}, {2004, 400, 0}}},
    {502, 3, MesPedido::Ultimo, {{2005, 600, 0}, {2006, 300, 0}}},
    {503, 1, MesPedido::Ultimo, {{2001, 1000, 0}}},
    {504, 4, MesPedido::Ultimo, {{2008, 300, 300}}},
    {505, 3, MesPedido::Atual, {{2007, 500, 0}}},
    // the red tinted from the varnish base, and the straw white: the coming
    // days' lines run the secant, the white spirit and the titanium short
    {506, 4, MesPedido::Atual, {{2005, 2000, 0, u"VERMELHO - BASE VERNIZ"}, {2003, 1200, 0}}},
};

// A forecast line (numbered by its save within its item): on the n-th
// weekday of its order's month, starting at a shift's start and ending
// within that shift; postings in the quantities listed, back to back from
// the line's start.
struct Linha {
    int pedido;
    int item;
    int trilho;
    double quantidade;
    int diaUtil;  // 0 = the first weekday of the month
    QTime inicio;
    std::vector<double> postagens;
    bool proximos = false;
};

QDate diaUtilDepois(QDate dia, int n)
{
    while (n > 0) {
        dia = dia.addDays(1);
        if (dia.dayOfWeek() <= 5)
            --n;
    }
    return dia;
}

// `diaUtil` counts from the order's month's first weekday; a line of the
// coming days (`proximos`) counts weekdays after today.
const Linha kLinhas[] = {
    {501, 1, 1, 480, 2, QTime(7, 0), {300, 180}},  // 4 h at 120/h
    {501, 1, 1, 320, 2, QTime(13, 0), {}},         // 2 h 40
    {501, 2, 2, 400, 2, QTime(7, 0), {250}},       // 5 h at 80/h
    {502, 1, 1, 600, 3, QTime(7, 0), {600}},       // 5 h
    {502, 2, 2, 300, 3, QTime(13, 0), {}},         // 3 h 45
    {505, 1, 3, 300, 1, QTime(13, 0), {}},         // 3 h at 100/h
    {506, 1, 2, 2000, 3, QTime(7, 0), {}, true},   // 25 h over three days
    {506, 2, 1, 1200, 8, QTime(7, 0), {}, true},   // 10 h
};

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

QDateTime emMinutos(const QDateTime& inicio, double horas)
{
    return inicio.addSecs(qint64(horas * 60 + 0.5) * 60);
}

}  // namespace

void preencheProducaoDemo(Store& store, QDate hoje)
{
    Database& db = store.db();
    TransacaoSeNecessaria tx(db);
    const QDate ultimo = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
    const QDate atual = QDate(hoje.year(), hoje.month(), 1);
    const auto primeiroDia = [&](MesPedido m) { return m == MesPedido::Ultimo ? ultimo : atual; };

    for (const Trilho& t : kTrilhos)
        run(db, u"INSERT INTO Trilho (Filial, Cod_Trilho, Descricao, QtdHora) VALUES (?, ?, ?, ?)"_s,
            {kFilial, t.codigo, QString::fromUtf16(t.descricao), t.qtdHora});
    for (const QDate& mes : {ultimo, atual, atual.addMonths(1)}) {
        const GeracaoTurnos g = geraMesDeTurnos(db, kFilial, mes.month(), mes.year(), turnosPadrao());
        if (!g.problema.isEmpty())
            throw DbError(u"Demonstracao: "_s + g.problema, DbErrorKind::Refused);
    }

    for (const Pedido& p : kPedidos) {
        const QDate emissao = primeiroDia(p.mes);
        NovoPedido pedido(p.numero, p.cliente, kFilial);
        pedido.emissao(emissao)
            .campo(u"DT_FIMENT"_s, emissao.addDays(25))
            .campo(u"HoraEntrega"_s, u"17:00"_s)
            .campo(u"DT_LANCAM"_s, emissao)
            .campo(u"HoraEmissao"_s, u"08:30"_s)
            .campo(u"Producao"_s, u"S"_s);
        int sequencia = 0;
        for (const Item& it : p.itens) {
            QVariantMap campos{{u"Sequencia"_s, ++sequencia}, {u"Cod_Deposi"_s, 1}, {u"QT_CANCELA"_s, 0},
                               {u"QT_ENTREGE"_s, it.entregue}, {u"QT_PRODUCAO"_s, 0}, {u"DT_LANCAM"_s, emissao}};
            if (it.numOrdServ)
                campos.insert(u"NumOrdServ"_s, it.numOrdServ);
            if (it.cor)
                campos.insert(u"Formula"_s, db.prepare(u"SELECT Formula FROM Formula WHERE Filial = ? AND COR = ?"_s)
                                                .bindList({kFilial, QString::fromUtf16(it.cor)})
                                                .scalar());
            pedido.item(it.produto, it.quantidade, campos);
        }
        pedido.grava(store);
    }

    const QString nomeFilial =
        db.prepare(u"SELECT NOME FROM Filial WHERE Filial = ?"_s).bindList({kFilial}).scalar().toString();
    const ContextoPrevisao previsao{kFilial, nomeFilial};
    const ContextoBaixaProducao producao{kFilial};
    for (const Linha& l : kLinhas) {
        const Pedido& p = pedido(l.pedido);
        const QList<QDate> dias = diasUteis(primeiroDia(p.mes).month(), primeiroDia(p.mes).year());
        LinhaPrevisao linha;
        linha.item = {kFilial, u"0"_s, p.numero, p.cliente, l.item};
        linha.codTrilho = l.trilho;
        linha.quantidade = l.quantidade;
        linha.qtdHora = qtdHora(l.trilho);
        linha.iniPrev = QDateTime(l.proximos ? diaUtilDepois(hoje, l.diaUtil) : dias.value(l.diaUtil), l.inicio);
        const LinhaPrevisao gravada = gravaNovaPrevisao(store, previsao, linha);
        QDateTime fimProd = linha.iniPrev;
        for (double quantidade : l.postagens) {
            const QDateTime ini = fimProd;
            fimProd = emMinutos(ini, quantidade / linha.qtdHora);
            gravaNovaBaixa(store, producao, {gravada.item, gravada.seqPrev}, ini, fimProd, quantidade);
        }
    }
    atualizaSituacaoPedidos(db, kFilial);
    tx.commit();
}

}  // namespace pcp

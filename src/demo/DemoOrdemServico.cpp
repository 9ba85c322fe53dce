#include "DemoOrdemServico.h"

#include "OrdemServico.h"
#include "ProgramacaoTempos.h"
#include "Store.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

constexpr int kFilial = 1;

// The open order items that get a service order (order, client, item), numbered from 1001.
struct ItemOs {
    int pedido, cliente, item;
};
const ItemOs kItensOs[] = {{501, 2, 1}, {501, 2, 2}, {502, 3, 2}, {503, 1, 1}, {505, 3, 1}};

// Items to programme in time (order, client, item, quantity) with their steps (rail, quantity, day, hours).
struct PassoDemo {
    int trilho;
    double quantidade;
    int dia;  // days after today
    QTime inicio, fim;
};
struct ItemProgDemo {
    int pedido, cliente, item;
    double quantidade;
    std::vector<PassoDemo> passos;
};
const ItemProgDemo kProgramacao[] = {
    {501, 2, 1, 800, {{1, 300, 1, QTime(7, 0), QTime(9, 30)}, {1, 200, 2, QTime(7, 0), QTime(8, 40)}}},
    {502, 3, 2, 300, {{2, 100, 1, QTime(13, 0), QTime(14, 15)}}},
    {505, 3, 1, 500, {}},
};

}  // namespace

void preencheOrdensServicoDemo(Store& store, QDate hoje)
{
    Database& db = store.db();
    qint64 numero = 1000;
    for (const ItemOs& i : kItensOs)
        criaOrdemServicoDoItem(db, {kFilial, u"0"_s, i.pedido, i.cliente, i.item}, ++numero);
    for (const ItemProgDemo& p : kProgramacao) {
        const ItemProgramacao item{kFilial, p.cliente, p.pedido, p.item};
        criaItemProgramacao(db, item, Decimal4::fromDouble(p.quantidade));
        for (const PassoDemo& s : p.passos) {
            EdicaoProgramacao e = iniciaInclusaoProgramacao(store, item);
            PassoProgramacao v = e.passo;
            v.trilho = s.trilho;
            v.quantidade = Decimal4::fromDouble(s.quantidade);
            v.dataIni = v.dataFim = hoje.addDays(s.dia);
            v.horaIni = s.inicio;
            v.horaFim = s.fim;
            gravaPassoProgramacao(store, e, v);
        }
    }
}

}  // namespace pcp

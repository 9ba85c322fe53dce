/*
 * Builds the lot rows from the purchase items that carry a lot, each starting with its full
 * quantity as balance. It then walks the write-off items of the demo's service order and charges
 * each to a matching lot. Finally it writes the lots with what is left in them, followed by the
 * consumptions that point back to those lots.
 */
#include "DemoLotes.h"

#include "ConstrutorLote.h"
#include "DemoCadastrosEstoque.h"
#include "DemoDocumentos.h"
#include "L_Critica.h"
#include "Store.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

constexpr int kFilial = 1;

// One purchased lot: the purchase item that created it, its product's Cod_Reduz, and the balance
// left after the consumptions charged to it.
struct Lote {
    ItemLote entrada;
    qint64 produto = 0;
    double saldo = 0;
};

// Reads the first five columns of kItens (Cod_Clifor, Num_Nota, Tipo_Nota, DT_ENTRADA, Num_Item)
// as a lot's item key.
ItemLote item(const Statement& st)
{
    return {st.intValue(0), st.intValue(1), st.intValue(2), st.textValue(3), st.intValue(4)};
}

// %1 takes an extra filter; rows come in note and item order, so earlier purchases are matched
// first.
const QString kItens = uR"(SELECT i.Cod_Clifor, i.Num_Nota, i.Tipo_Nota, i.DT_ENTRADA, i.Num_Item, i.Cod_Reduz,
    i.QUANTIDADE FROM Notai i
  JOIN Notas n ON n.Filial = i.Filial AND n.Num_Nota = i.Num_Nota AND n.Tipo_Nota = i.Tipo_Nota
   AND n.Cod_Clifor = i.Cod_Clifor AND n.DT_ENTRADA = i.DT_ENTRADA
  WHERE i.Filial = ? AND i.Tipo_Nota = ? AND n.Est_Hist = ? %1
  ORDER BY i.Num_Nota, i.Num_Item)"_s;

}  // namespace

void preencheLotesDemo(Store& store)
{
    Database& db = store.db();
    std::vector<Lote> lotes;
    Statement compras = db.prepare(kItens.arg(u"AND i.Lote IS NOT NULL"_s));
    compras.bindList({kFilial, demo::kRecebida, demo::Hist::Compra});
    while (compras.next())
        lotes.push_back({item(compras), compras.intValue(5), compras.doubleValue(6)});

    GravadorLotes gravador(db, kFilial);
    // Holds pointers into lotes, which is never resized after this point, so the pointers stay
    // valid.
    std::vector<std::pair<ItemLote, const Lote*>> consumos;
    Statement os = db.prepare(kItens.arg(u"AND i.Num_Nota = ?"_s));
    os.bindList({kFilial, demo::kInterna, demo::Hist::BaixaOrdemServico, demo::kOrdemServicoDemo});
    while (os.next()) {
        const ItemLote destino = item(os);
        const double qtd = os.doubleValue(6);
        // Takes the first lot of the same product, entered on or before the write-off, that holds
        // the whole quantity. For example, a 50 lot charged 20 leaves 30, so a later 40 moves on
        // to another lot.
        for (Lote& l : lotes)
            if (l.produto == os.intValue(5) && l.entrada.data <= destino.data && l.saldo >= qtd) {
                l.saldo = Arredonda(4, l.saldo - qtd);
                consumos.emplace_back(destino, &l);
                break;
            }
    }
    // Lots are written before the consumptions that refer to them.
    for (const Lote& l : lotes)
        gravador.lote(l.entrada, l.produto, l.saldo);
    for (const auto& [destino, lote] : consumos)
        gravador.consumo(lote->entrada, destino, lote->produto);
    db.flush();
}

}  // namespace pcp

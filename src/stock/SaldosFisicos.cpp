/*
 * Computes each product's physical balance in one warehouse for a month, writing nothing. It
 * starts from the previous month's closing Sldpr rows and then adds each of the month's Notai
 * items, with the sign that sentidoNoSaldoFisico gives for the installation. The item query joins
 * each item's Notas header, its HistEst row and its NOTAI3 row, so every row carries what the
 * counting rule needs. Totals are kept as Decimal4 raw integers and only turned into Decimal4 at
 * the end.
 */
#include "SaldosFisicos.h"

#include "L_Estoque.h"
#include "RegrasInstalacao.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The rows come in _rowid_ order. Of two rows whose sizes differ only as blank against '', the one
// written first is met first, and it is the one counted.
const QString kSaldosAnteriores =
    u"SELECT Cod_Reduz, Tamanho, Fisico FROM Sldpr WHERE Filial = ? AND Ano_Mes = ? AND Cod_Deposi = ? "
    "ORDER BY _rowid_"_s;

// The month's items of the warehouse, with what decides how each counts.
const QString kItensDoMes = uR"(
SELECT i.Cod_Reduz, i.DT_ENTRADA, i.QUANTIDADE, n.COMPLNATOP, h.Param_Hist, x.NaoAtualizaSaldos,
       n._rowid_
  FROM Notai i
  LEFT JOIN Notas n ON n.Filial = i.Filial AND n.Num_Nota = i.Num_Nota
       AND n.Tipo_Nota = i.Tipo_Nota AND n.Cod_Clifor = i.Cod_Clifor
       AND n.DT_ENTRADA = i.DT_ENTRADA
  LEFT JOIN HistEst h ON h.Est_Hist = n.Est_Hist
  LEFT JOIN NOTAI3 x ON x.Filial = i.Filial AND x.Num_Nota = i.Num_Nota
       AND x.Tipo_Nota = i.Tipo_Nota AND x.Cod_Clifor = i.Cod_Clifor
       AND x.DT_ENTRADA = i.DT_ENTRADA AND x.Num_Item = i.Num_Item
 WHERE i.Filial = ? AND i.ANO_MES = ? AND i.Cod_Deposi = ?)"_s;

}  // namespace

std::unordered_map<qint64, Decimal4> saldosFisicos(Database& db, const ContextoEstoque& contexto, const Mes& mes,
                                                   qint64 deposito)
{
    // Sums of Decimal4 raw integers stay exact over many rows, where adding doubles could drift. A
    // product seen in the previous month keeps its entry even when its total is zero.
    std::unordered_map<qint64, qint64> dezMilesimos;
    // With no previous month, the balances start from the month's items alone.
    if (const std::optional<Mes> anterior = mes.anterior()) {
        QSet<QString> vistos;  // product and size: the first row of a key counts
        Statement st = db.prepare(kSaldosAnteriores);
        st.bindInt(1, contexto.filial).bindText(2, anterior->anoMes()).bindInt(3, deposito);
        while (st.next()) {
            const qint64 codigo = st.intValue(0);
            // The size is trimmed, so a blank size and '' make one key. Sizes are then summed into
            // one figure per product.
            const QString chave = QString::number(codigo) + u'|' + st.textValue(1).trimmed();
            if (vistos.contains(chave))
                continue;
            vistos.insert(chave);
            dezMilesimos[codigo] += Decimal4::fromDouble(st.doubleValue(2)).raw();
        }
    }
    const QString primeiraData = primeiraDataDosItens(MotorEstoque::SaldoFisico, contexto.fatModNf);
    Statement st = db.prepare(kItensDoMes);
    st.bindInt(1, contexto.filial).bindText(2, mes.anoMes()).bindInt(3, deposito);
    while (st.next()) {
        // Column 6 is the header's _rowid_, which is null only when no Notas row matched. A result
        // of 0 leaves the item out and creates no entry.
        const int sentido = sentidoNoSaldoFisico(contexto.fatModNf, primeiraData, st.textValue(1), !st.isNull(6),
                                                 st.textValue(3), st.textValue(5), st.intValue(4));
        if (sentido != 0)
            dezMilesimos[st.intValue(0)] += sentido * Decimal4::fromDouble(st.doubleValue(2)).raw();
    }
    std::unordered_map<qint64, Decimal4> r;
    r.reserve(dezMilesimos.size());
    for (const auto& [codigo, valor] : dezMilesimos)
        r.emplace(codigo, Decimal4::fromRaw(valor));
    return r;
}

}  // namespace pcp

/*
 * Walks the branch's products in Classificacao order from a start key up to a text end. For each
 * product it locks the record, runs the single-product average-cost engine on it and adds the
 * engine's counts to one result. The cursor's edit serves only as the lock: it is cancelled after
 * the engine runs, whether the engine returns or throws. A product whose lock fails is counted as
 * skipped. An engine result that is not executed or is interrupted ends the walk.
 */
#include "CustoMedioPorClassificacao.h"

#include "DbError.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The default lock tries edit mode once, with no prompt. It returns false only for a record-locked
// error, so the walk skips that product. Every other database error goes on to the caller.
bool travaSemPerguntar(TableCursor& estproma)
{
    try {
        estproma.edit();
        return true;
    } catch (const DbError& e) {
        if (e.kind() == DbErrorKind::RecordLocked)
            return false;
        throw;
    }
}

// The product's levels and code, as the stop rule compares them.
QString posicao(const TableCursor& estproma)
{
    QStringList partes;
    for (const QString& nivel : {u"Nivel1"_s, u"Nivel2"_s, u"Nivel3"_s, u"Nivel4"_s, u"Nivel5"_s})
        partes << estproma.asString(nivel);
    partes << QString::number(estproma.asInteger(u"Cod_Reduz"_s));
    return partes.join(u'/');
}

}  // namespace

ResultadoClassificacao AtualizaCustoMedioPorClassificacao(const std::shared_ptr<Store>& store,
                                                          const ContextoEstoque& contexto, const Mes& mes,
                                                          const QString& classIni, const QString& classFim,
                                                          const TravaProduto& trava,
                                                          const AndamentoEstoque& andamento,
                                                          const AndamentoEstoque& produto,
                                                          const Interrupcao& interrupcao)
{
    ResultadoClassificacao r;
    TableCursor estproma(store, u"Estproma"_s);
    estproma.setIndexName(u"Classificacao"_s);
    estproma.open();
    // A caller's lock takes precedence. An empty std::function falls back to the no-prompt lock
    // above.
    const TravaProduto& travar = trava ? trava : TravaProduto(travaSemPerguntar);
    // The 24-digit start is cut into the six level widths 2, 3, 4, 3, 6, 6, at offsets 0, 2, 5, 9,
    // 12 and 18, after the branch. When findNearest fails, the empty result is returned with
    // executado still true and every count at zero.
    if (!estproma.findNearest({contexto.filial, classIni.mid(0, 2), classIni.mid(2, 3), classIni.mid(5, 4),
                               classIni.mid(9, 3), classIni.mid(12, 6), classIni.mid(18, 6)}))
        return r;
    // The search key starts with the branch, so leaving the branch means no later record of this
    // walk can follow.
    while (!estproma.eof() && estproma.asInteger(u"Filial"_s) == contexto.filial) {
        const QString onde = posicao(estproma);
        // Plain texts: the slashes sort below the digits.
        if (onde > classFim)
            break;
        if (andamento)
            andamento(onde);
        if (interrupcao.pedida()) {
            r.interrompidoAPedido = true;
            break;
        }
        // The lock keeps other workstations off the product while its average
        // cost is rewritten; the engine writes through the store, so the
        // record is released without posting the cursor's copy of it.
        if (travar(estproma)) {
            const qint64 codReduz = estproma.asInteger(u"Cod_Reduz"_s);
            ResultadoCustoMedio c;
            try {
                c = AtualizaCustoMedio(*store, contexto, mes, codReduz, codReduz, produto, interrupcao);
            } catch (...) {
                // The edit is cancelled before rethrowing, so the record's lock is released on the
                // error path too.
                estproma.cancel();
                throw;
            }
            estproma.cancel();
            if (!c.executado) {
                r.executado = false;
                break;
            }
            if (c.interrompidoAPedido) {
                r.interrompidoAPedido = true;
                break;
            }
            // Only products valued whole are counted. saldos and itens add up the engine's balance
            // rows and items.
            ++r.produtos;
            r.saldos += c.saldos;
            r.itens += c.itens;
        } else {
            ++r.pulados;
        }
        estproma.next();
    }
    return r;
}

}  // namespace pcp

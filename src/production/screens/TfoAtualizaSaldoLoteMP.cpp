/*
 * A process screen that rebuilds the balances of the current branch's raw-material lots in one
 * call to recalculaSaldoLotes. It reports progress as a single step and returns a count summary.
 * The window closes once a run completes.
 */
#include "TfoAtualizaSaldoLoteMP.h"

#include "SaldoLotes.h"
#include "Sessao.h"

#include <QProgressBar>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

TfoAtualizaSaldoLoteMP::TfoAtualizaSaldoLoteMP(std::shared_ptr<Store> store, QWidget* parent)
    : ProcessScreen(u"foAtualizaSaldoLoteMP"_s, u"Atualizar Saldo Lotes MP"_s, u"btOK"_s, u"btCancelar"_s, parent),
      btOK(okButton()),
      btCancelar(closeButton()),
      store_(std::move(store))
{
    btCancelar->setText(u"Cancelar"_s);
    pbAndamento = addProgressBar(u"pbAndamento"_s);
    resize(420, 140);
}

TfoAtualizaSaldoLoteMP::~TfoAtualizaSaldoLoteMP() = default;

std::optional<QString> TfoAtualizaSaldoLoteMP::run()
{
    // One set-based statement in one transaction: the bar has one step.
    progress(0, 1);
    // The branch is read from the session when the run starts, not when the screen was built.
    const ResultadoSaldoLotes r = recalculaSaldoLotes(store_->db(), sessao().FilialAtual);
    progress(1, 1);
    QStringList partes{textoContagem(r.lotes, u"lote"_s, u"lotes"_s),
                       textoContagem(r.lotesAlterados, u"saldo alterado"_s, u"saldos alterados"_s)};
    // Empty count texts are dropped so the join has no stray separator: two parts give "A, B", one
    // gives just "A".
    partes.removeAll(QString());
    return partes.join(u", "_s);
}

void TfoAtualizaSaldoLoteMP::afterRun(bool completed)
{
    if (completed)
        close();
}

}  // namespace pcp

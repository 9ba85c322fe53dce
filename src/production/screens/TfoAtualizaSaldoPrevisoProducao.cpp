#include "TfoAtualizaSaldoPrevisoProducao.h"

#include "SaldoPrevisao.h"
#include "Sessao.h"
#include "SituacaoPedido.h"
#include "Transaction.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

TfoAtualizaSaldoPrevisoProducao::TfoAtualizaSaldoPrevisoProducao(std::shared_ptr<Store> store, QWidget* parent)
    : ProcessScreen(u"foAtualizaSaldoPrevisoProducao"_s, u"Atualiza saldo previsão de produção"_s, u"btOK"_s,
                    u"btFechar"_s, parent),
      ckSituacao(new QCheckBox(u"Atualiza situacao pedidos"_s)),
      btOK(okButton()),
      btFechar(closeButton()),
      store_(std::move(store))
{
    ckSituacao->setObjectName(u"ckSituacao"_s);
    addParameter({}, ckSituacao);
    pbAndamento = addProgressBar(u"pbAndamento"_s);
    resize(420, 170);
}

TfoAtualizaSaldoPrevisoProducao::~TfoAtualizaSaldoPrevisoProducao() = default;

std::optional<QString> TfoAtualizaSaldoPrevisoProducao::run()
{
    // Two steps, each a transaction of its own, so the bar moves between
    // them: the balances of the lines (set-based, one pass), then the
    // statuses of the orders. Each is whole by itself and can be run again;
    // "Interromper" stops the run between them.
    Database& db = store_->db();
    const int filial = sessao().FilialAtual;
    const bool situacao = ckSituacao->isChecked();
    const int passos = situacao ? 2 : 1;
    progress(0, passos);
    const ResultadoSaldoPrevisao r = recalculaSaldoPrevisao(db, filial, false);
    progress(1, passos);
    if (situacao && interrupcao().pedida())
        return interrompidoApos(textoParcial(1, passos, u"etapa"_s, u"etapas"_s));
    int pedidos = 0;
    if (situacao) {
        Transaction tx(db);
        pedidos = atualizaSituacaoPedidos(db, filial);
        tx.commit();
        progress(2, passos);
    }
    QStringList partes{textoContagem(r.linhasAlteradas, u"saldo alterado"_s, u"saldos alterados"_s),
                       textoContagem(pedidos, u"situação alterada"_s, u"situações alteradas"_s)};
    partes.removeAll(QString());
    return partes.join(u", "_s);
}

void TfoAtualizaSaldoPrevisoProducao::afterRun(bool completed)
{
    // The screen closes at the end of the run; a run abandoned on
    // an error stays open, its message shown.
    if (completed)
        close();
}

}  // namespace pcp

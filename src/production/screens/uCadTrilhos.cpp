/*
 * The rail register screen: it binds the Trilho table, lists the current branch's rails by code in
 * the grid and edits the description and output per hour, with the code shown read-only. New
 * records take the session's branch and the next code, and the checks are left to
 * problemaDoTrilho, whose refusal is shown and sends focus to the field it names. After a save,
 * and after cancelling an edit, the grid goes back to its first row.
 */
#include "uCadTrilhos.h"

#include "Messages.h"
#include "Sessao.h"
#include "TrilhoDados.h"

#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

TfoCadTrilhos::TfoCadTrilhos(std::shared_ptr<Store> store, QWidget* parent)
    : RegisterScreen(u"foCadTrilhos"_s, u"Cadastro de Trilhos"_s, Layout::TwoPages, parent),
      TTrilho(std::move(store), u"Trilho"_s)
{
    setTable(&TTrilho);
    // The branch enters as the query's single bound parameter, so the list holds only the
    // session's current branch.
    setGridQuery(u"SELECT * FROM Trilho WHERE Filial = ? ORDER BY Cod_Trilho"_s, {sessao().FilialAtual},
                 {{u"Cod_Trilho"_s, u"Código"_s, 60, {}},
                  {u"Descricao"_s, u"Descrição"_s, 240, {}},
                  {u"QtdHora"_s, u"Qtd. Hora"_s, 110, {}}});
    addField(u"Código"_s, u"Cod_Trilho"_s, FieldAccess::ReadOnly);
    edDescricao = addField(u"Descrição"_s, u"Descricao"_s);
    edQtdHora = addField(u"Qtde.p/Hora"_s, u"QtdHora"_s);
    setFirstField(edDescricao);
    resize(470, 360);
}

bool TfoCadTrilhos::initNewRecord(TableCursor& t)
{
    t.setValue(u"Filial"_s, sessao().FilialAtual);
    // Codes run over the whole table, so a code names one rail whatever the
    // branch: the forecast reads a rail's lines by its code alone.
    t.setValue(u"Cod_Trilho"_s, nextNumber(u"Cod_Trilho"_s));
    return true;
}

bool TfoCadTrilhos::validate(TableCursor& t)
{
    const ProblemaTrilho p = problemaDoTrilho(t.store().db(), sessao().FilialAtual,
                                              t.value(u"Cod_Trilho"_s).toLongLong(),
                                              t.value(u"Descricao"_s).toString(), t.value(u"QtdHora"_s));
    if (p.texto.isEmpty())
        return true;
    mostraErro(p.texto);
    (p.campo == u"QtdHora"_s ? edQtdHora : edDescricao)->setFocus(Qt::OtherFocusReason);
    return false;
}

void TfoCadTrilhos::afterSave() { mostraPrimeiroTrilho(); }

void TfoCadTrilhos::BotaoCancelarClick()
{
    // The state is read before the base cancel runs, so the list is only reset when an edit was
    // actually abandoned.
    const bool estavaEditando = editing();
    RegisterScreen::BotaoCancelarClick();
    if (estavaEditando)
        mostraPrimeiroTrilho();
}

// Gravar and Cancelar both return to the first rail of the list.
void TfoCadTrilhos::mostraPrimeiroTrilho()
{
    // With an empty list nothing is selected and the grid is left as it is.
    if (listModel()->rowCount() > 0)
        grid()->setCurrentIndex(listModel()->index(0, 0));
}

}  // namespace pcp

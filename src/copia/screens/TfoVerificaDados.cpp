/*
 * Screen that runs verificaDados on the company's database and lists what it found. With no
 * parameters, check accepts at once. run sizes the bar to the check's steps and passes a callback
 * that updates the label and the bar and repaints between steps. It then fills the list with one
 * line per kind of fault, or a single line when there are none.
 */
#include "TfoVerificaDados.h"

#include "AndamentoNaTela.h"
#include "VerificaDados.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
// The check's steps, for the bar: integrity, structure, documents,
// formulas, the balances of each branch, the end.
constexpr int kPassos = 8;
}  // namespace

TfoVerificaDados::TfoVerificaDados(std::shared_ptr<Store> store, QWidget* parent)
    : ProcessScreen(u"foVerificaDados"_s, u"Verificar Dados"_s, u"btOK"_s, u"btFechar"_s, parent),
      lbAndamento(new QLabel),
      lstAchados(new QListWidget),
      btOK(okButton()),
      btFechar(closeButton()),
      store_(std::move(store))
{
    lbAndamento->setObjectName(u"lbAndamento"_s);
    lstAchados->setObjectName(u"lstAchados"_s);
    lstAchados->setWordWrap(true);
    addInfo(new QLabel(u"Confere o banco de dados da empresa; nada é alterado."_s));
    addInfo(lbAndamento);
    addInfo(lstAchados);
    pbAndamento = addProgressBar(u"pbAndamento"_s);
    resize(640, 380);
}

TfoVerificaDados::~TfoVerificaDados() = default;

std::optional<QString> TfoVerificaDados::run()
{
    lstAchados->clear();
    // kPassos is the bar's maximum. The callback holds the bar one step short of it until the last
    // line arrives.
    pbAndamento->setRange(0, kPassos);
    pbAndamento->setValue(0);
    const ResultadoVerificacao r =
        verificaDados(store_->db(), andamentoNaTela(lbAndamento, pbAndamento, [this] { betweenSteps(); }));
    if (r.limpo())
        lstAchados->addItem(u"Nenhum problema encontrado."_s);
    for (const Achado& a : r.achados)
        lstAchados->addItem(a.texto());
    // The count in the result text is the number of kinds of fault, not the total of faulty rows.
    return r.limpo() ? u"nenhum problema encontrado"_s
                     : textoContagem(r.achados.size(), u"problema encontrado"_s, u"problemas encontrados"_s);
}

}  // namespace pcp

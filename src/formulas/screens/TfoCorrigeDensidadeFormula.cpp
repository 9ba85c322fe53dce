/*
 * Runs the density correction over the current branch's formulas. openTables looks up the dollar
 * for today and enables OK only when one exists; check refuses without it. run hands the three
 * options, the dollar's value and the progress callbacks to corrigeFormulas, then checks list 6
 * against the result and builds the summary. afterRun shows the closing message that run kept,
 * then closes the screen, but only for a completed run.
 */
#include "TfoCorrigeDensidadeFormula.h"

#include "ConferenciaLista6.h"
#include "Formats.h"
#include "Messages.h"
#include "Sessao.h"
#include "TableRoutines.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
QCheckBox* caixa(const QString& nome, const QString& texto)
{
    auto* c = new QCheckBox(texto);
    c->setObjectName(nome);
    return c;
}
}  // namespace

TfoCorrigeDensidadeFormula::TfoCorrigeDensidadeFormula(std::shared_ptr<Store> store, QWidget* parent)
    : ProcessScreen(u"foCorrigeDensidadeFormula"_s, u"Corrige densidade das formulas"_s, u"btOK"_s, u"btCancelar"_s,
                    parent),
      cbGravaLista6(caixa(u"cbGravaLista6"_s, u"Gravar lista 6 - preço em dolar"_s)),
      cbCorrigeDensidade(caixa(u"cbCorrigeDensidade"_s, u"Corrige densidade"_s)),
      cbMostraZerados(caixa(u"cbMostraZerados"_s, u"Mostrar produtos com lista 6 zerada"_s)),
      lbProcessando(new QLabel),
      pbFormulas(addProgressBar(u"pbFormulas"_s)),
      btOK(okButton()),
      btCancelar(closeButton()),
      store_(std::move(store))
{
    btCancelar->setText(u"Cancelar"_s);
    lbProcessando->setObjectName(u"lbProcessando"_s);
    addInfo(lbProcessando);
    for (QCheckBox* c : {cbGravaLista6, cbCorrigeDensidade, cbMostraZerados})
        addParameter({}, c);
}

void TfoCorrigeDensidadeFormula::openTables()
{
    const QDate hoje = QDate::currentDate();
    dolar_ = dolarDaCorrecao(store_->db(), hoje);
    // Without a dollar, OK stays disabled and the processing label keeps its previous text.
    btOK->setEnabled(dolar_.has_value());
    if (!dolar_) {
        mostraMensagem(u"Valor do dolar não cadastrado"_s);
        return;
    }
    // A dollar taken from an earlier day (anterior) shows that notice instead of the plain date
    // and value.
    lbProcessando->setText(dolar_->anterior ? avisoDolarAnterior(*dolar_, hoje)
                                            : u"Dolar de %1: %2"_s.arg(formatDate(dolar_->data),
                                                                       formatMask(u"###,##0.0000"_s, dolar_->valor)));
}

bool TfoCorrigeDensidadeFormula::check()
{
    // dolar_ is set only when the tables open, so check tests it again before every run.
    if (!dolar_)
        mostraMensagem(u"Valor do dolar não cadastrado"_s);
    return dolar_.has_value();
}

std::optional<QString> TfoCorrigeDensidadeFormula::run()
{
    const int filial = sessao().FilialAtual;
    const OpcoesCorrecao o{cbGravaLista6->isChecked(), cbCorrigeDensidade->isChecked(), cbMostraZerados->isChecked()};
    AcompanhaCorrecao a;
    // Called for each formula with the count done and the total; the range is reset on each call,
    // so a total that changes is followed.
    a.formula = [this](const QString& formula, int feitas, int total) {
        lbProcessando->setText(formula);
        pbFormulas->setRange(0, total);
        pbFormulas->setValue(feitas);
    };
    a.entrePassos = [this] { betweenSteps(); };
    // A locked record shows its key in the label and hands TentaDeNovoBloqueado back to the
    // correction.
    a.bloqueado = [this](const QString& registro) {
        lbProcessando->setText(registro);
        return TentaDeNovoBloqueado();
    };
    a.interrupcao = &interrupcao();
    const ResultadoCorrecao r = corrigeFormulas(*store_, filial, dolar_->valor, o, a);
    // An interrupted run returns only the partial count; it neither checks list 6 nor changes
    // fim_.
    if (r.interrompido)
        return interrompidoApos(textoParcial(r.feitas, r.total, u"fórmula"_s, u"fórmulas"_s));
    const ConferenciaLista6 c = confereLista6(store_->db(), filial, r);
    // fim_ is kept for afterRun, and the summary is what ProcessScreen receives as the run's
    // result.
    fim_ = textoFimCorrecao(r, c);
    return resumoCorrecao(r, c);
}

void TfoCorrigeDensidadeFormula::afterRun(bool completed)
{
    if (!completed)
        return;
    mostraInformacao(fim_);
    close();
}

}  // namespace pcp

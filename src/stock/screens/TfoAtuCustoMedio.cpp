/*
 * Runs the stock average-cost update for one month over a range of classifications, with a month
 * box, two 24-digit classification boxes and two progress labels. check refuses the run on an
 * unparsable month, a first classification with fewer than 24 digits, a blocked period or a
 * processing date that DataProcessamentoOk rejects. run logs the request and hands the work to
 * AtualizaCustoMedioPorClassificacao. Its callbacks write progress into Label4 and Label5 as the
 * engine walks the products. The run answers with a product count, or an interrupted text when the
 * user stopped it.
 */
#include "TfoAtuCustoMedio.h"

#include "CustoMedioPorClassificacao.h"
#include "L_AutSen.h"
#include "L_Estoque.h"
#include "Mes.h"
#include "RegrasInstalacao.h"
#include "Messages.h"
#include "Sessao.h"
#include "TDMFilial.h"
#include "TableRoutines.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// These defaults span every 24-digit classification. The size of kClassIniPadrao is also the
// length that check demands of the first classification.
const QString kClassIniPadrao = u"000000000000000000000000"_s;
const QString kClassFimPadrao = u"999999999999999999999999"_s;

}  // namespace

// The boxes are built in the initialiser list through addParameter, so they exist before the body
// fills in defaults and labels.
TfoAtuCustoMedio::TfoAtuCustoMedio(std::shared_ptr<Store> store, QWidget* parent)
    : ProcessScreen(u"foAtuCustoMedio"_s, u"Atualização do Custo Medio"_s, u"btnOK"_s, u"btnFechar"_s, parent),
      meMesAno(addParameter(u"Mês / Ano"_s, u"meMesAno"_s, FieldType::String, u"00/0000;0;_"_s)),
      meClassIni(addParameter(u"Class.Inicial"_s, u"meClassIni"_s, FieldType::String,
                              u"000000000000000000000000;1; "_s)),
      meClassFim(addParameter(u"Class.Final"_s, u"meClassFim"_s, FieldType::String,
                              u"999999999999999999999999;1; "_s)),
      Label4(new QLabel(u"Andamento"_s)),
      Label5(new QLabel(u"Produto: "_s)),
      btnOK(okButton()),
      btnFechar(closeButton()),
      store_(std::move(store))
{
    setConfirmation(u"Confirma atualizacao do custo medio"_s);
    // The form starts with the widest range, so a run with untouched boxes covers every
    // classification.
    meClassIni->showValue(kClassIniPadrao);
    meClassFim->showValue(kClassFimPadrao);
    Label4->setObjectName(u"Label4"_s);
    Label5->setObjectName(u"Label5"_s);
    // Wide enough for the longest progress line (24 digits, five slashes and
    // a product code) without the window growing during the run.
    Label4->setMinimumWidth(fontMetrics().horizontalAdvance(u"Andamento: 00/000/0000/000/000000/0000000000"_s));
    // Both labels go to the info area, where run's callbacks rewrite them while the update walks
    // the classifications.
    addInfo(Label4);
    addInfo(Label5);
    // A fixed-size constraint keeps the window at its layout size. Together with Label4's minimum
    // width, long progress texts cannot resize it mid-run.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TfoAtuCustoMedio::~TfoAtuCustoMedio() = default;

bool TfoAtuCustoMedio::check()
{
    // For example, a box showing "03/2024" gives "032024", which is the form Mes::deMesAno reads.
    const QString mesAno = meMesAno->fieldText();  // "MMYYYY"
    const std::optional<Mes> mes = Mes::deMesAno(mesAno);
    if (!mes) {
        // An empty box and a malformed one get different messages. The malformed one echoes the
        // box as shown, slash included.
        mostraErro(mesAno.isEmpty() ? u"Informe o Mês / Ano"_s
                                    : u"Mês / Ano inválido: "_s + meMesAno->displayText());
        return refuseAt(meMesAno);
    }
    // The first classification gives the six level pieces the walk starts
    // from: all 24 digits are needed.
    if (meClassIni->fieldText().size() != kClassIniPadrao.size()) {
        mostraErro(u"Informe os 24 dígitos da Class.Inicial"_s);
        return refuseAt(meClassIni);
    }
    // A non-empty text from periodoBloqueadoCustoMedio means the month is closed for this
    // FatModNf. The text is shown as information and the run does not start.
    if (const QString bloqueio = periodoBloqueadoCustoMedio(sessao().FatModNf, *mes); !bloqueio.isEmpty()) {
        mostraMensagem(bloqueio);
        return false;
    }
    // The processing date is checked against the month's first day, e.g. 2024-03-01 for "032024".
    return DataProcessamentoOk(u"ESTOQUE"_s, mes->primeiroDia());
}

std::optional<QString> TfoAtuCustoMedio::run()
{
    // The last classification is taken as the box shows it, unfilled
    // positions as blanks.
    const QString mesAno = meMesAno->fieldText();
    // Both classifications are read as displayed rather than as field text, so any untyped
    // positions of the last one reach the engine as blanks.
    const QString classIni = meClassIni->displayText();
    const QString classFim = meClassFim->displayText();
    // The request is logged before any change, with month and range, so the log records the run
    // even when it is later stopped.
    GravaLogSistema(*store_, QDateTime::currentDateTime(), sessao().FilialAtual, objectName(), u"E"_s,
                    u"Atualização de custo medio Periodo: "_s + mesAno + u" Class Inicial "_s + classIni +
                        u" a "_s + classFim,
                    QString(), sessao().UsuarioAtual);
    // The callbacks let the engine report its position without knowing the screen. Each update is
    // followed by betweenSteps.
    const AndamentoEstoque andamento = [this](const QString& texto) {
        Label4->setText(u"Andamento: "_s + texto);
        betweenSteps();
    };
    const AndamentoEstoque produto = [this](const QString& texto) {
        Label5->setText(texto);
        betweenSteps();
    };
    // The month is dereferenced directly because check already accepted the same box text.
    const ResultadoClassificacao r =
        AtualizaCustoMedioPorClassificacao(store_, contextoDaSessao(), *Mes::deMesAno(mesAno), classIni, classFim,
                                           EditaRegistro, andamento, produto, interrupcao());
    // A stopped run still reports how many products were done before the stop.
    if (r.interrompidoAPedido)
        return interrompidoApos(textoQuantidade(r.produtos, u"produto"_s, u"produtos"_s));
    return textoContagem(r.produtos, u"produto"_s, u"produtos"_s);
}

// After an interruption the screen stays open with its parameters, so the user can start it again.
void TfoAtuCustoMedio::afterRun(bool completed)
{
    // An abandoned run stays where it stopped: what was valued stays valued.
    if (completed)
        close();
}

}  // namespace pcp

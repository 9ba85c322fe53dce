/*
 * Prints the sample list for a period. check parses the three dates, looks up the dollar of the
 * third one and keeps the period and the rate in members. writeReport then passes those members,
 * with the current branch, to relatorioAmostras, and the progress bar follows its callback.
 */
#include "TfoRelAmostraparacias.h"

#include "Formats.h"
#include "Messages.h"
#include "RelatorioAmostras.h"
#include "Sessao.h"

#include <QFormLayout>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
// One input mask shared by all three date fields.
const QString kMascaraData = u"!99/99/0000;1;_"_s;
}  // namespace

TfoRelAmostraparacias::TfoRelAmostraparacias(std::shared_ptr<Store> store, QWidget* parent)
    : ReportScreen(u"foRelAmostraparacias"_s, u"Relação de amostras para cias"_s, u"btOK"_s, u"btCancel"_s, parent),
      edDataIni(addParameter(u"Periodo"_s, u"edDataIni"_s, FieldType::Date, kMascaraData)),
      edDataFim(addParameter(u"A"_s, u"edDataFim"_s, FieldType::Date, kMascaraData)),
      edDataDolar(addParameter(u"Data Dolar"_s, u"edDataDolar"_s, FieldType::Date, kMascaraData)),
      pbAndamento(new QProgressBar),
      btOK(printButton()),
      btCancel(closeButton()),
      store_(std::move(store))
{
    btOK->setText(u"OK"_s);
    btCancel->setText(u"Cancel"_s);
    pbAndamento->setObjectName(u"pbAndamento"_s);
    pbAndamento->setValue(0);
    parameterForm()->addRow(pbAndamento);
    setPageWidth(80);
}

bool TfoRelAmostraparacias::check()
{
    FieldEdit* const datas[] = {edDataIni, edDataFim, edDataDolar};
    QDate lidas[3];
    // The first date that fails to parse stops the check, with its text in the message and the
    // focus on that field.
    for (int i = 0; i < 3; ++i) {
        const auto d = parseDate(datas[i]->text());
        if (!d) {
            mostraErro(u"Data inválida: "_s + datas[i]->text());
            datas[i]->setFocus(Qt::OtherFocusReason);
            return false;
        }
        lidas[i] = *d;
    }
    // Only the third date, the dollar day, is used to look up the rate.
    const auto dolar = dolarDoDia(store_->db(), lidas[2]);
    if (!dolar) {
        mostraInformacao(u"Valor do dolar não cadastrado"_s);
        return false;
    }
    // The members change only after every date and the dollar were accepted, so a refused check
    // leaves the previous values.
    de_ = lidas[0];
    ate_ = lidas[1];
    dolar_ = *dolar;
    return true;
}

void TfoRelAmostraparacias::writeReport(RelatorioTexto& report)
{
    relatorioAmostras(report, store_->db(), sessao().FilialAtual, de_, ate_, dolar_, [this](int feitas, int total) {
        // The range is set again on every callback, from the total the report passes.
        pbAndamento->setRange(0, total);
        pbAndamento->setValue(feitas);
    });
}

}  // namespace pcp

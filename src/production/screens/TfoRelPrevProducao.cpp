/*
 * Report parameter screen for production forecasts. check converts and validates the rail range,
 * the dates and the options into filtro_. writeReport hands that filtro_ and the database to
 * relatorioPrevisaoProducao, so printing relies on the last check that passed; a refused check
 * leaves filtro_ unchanged. The constructor sets the defaults: rails 000 to 999, "Todas", both
 * boxes unticked, condensed print at kLarguraRelPrevisao and a confirmation before printing.
 */
#include "TfoRelPrevProducao.h"

#include "Formats.h"
#include "Messages.h"
#include "Sessao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

QRadioButton* opcao(const QString& nome, const QString& texto)
{
    auto* b = new QRadioButton(texto);
    b->setObjectName(nome);
    return b;
}

}  // namespace

TfoRelPrevProducao::TfoRelPrevProducao(std::shared_ptr<Store> store, QWidget* parent)
    : ReportScreen(u"foRelPrevProducao"_s, u"Relatório de Previsões de Produção"_s, u"btImprimir"_s,
                   u"btFechar"_s, parent),
      rbEmAberto(opcao(u"rbEmAberto"_s, u"Em Aberto"_s)),
      rbProduzidas(opcao(u"rbProduzidas"_s, u"Produzidas"_s)),
      rbTodas(opcao(u"rbTodas"_s, u"Todas"_s)),
      ckBaixas(new QCheckBox(u"Imprimir Baixas"_s)),
      ckValor(new QCheckBox(u"Imprimir com Valor"_s)),
      store_(std::move(store))
{
    // Rails are at most three characters. The defaults 000 and 999 cover every rail.
    edTrilhoIni = addParameter(u"Trilho Inicial"_s, u"edTrilhoIni"_s);
    edTrilhoFim = addParameter(u"Trilho Final"_s, u"edTrilhoFim"_s);
    for (FieldEdit* e : {edTrilhoIni, edTrilhoFim}) {
        e->setMaxLength(3);
        e->setMaximumWidth(60);
    }
    edTrilhoIni->setText(u"000"_s);
    edTrilhoFim->setText(u"999"_s);
    // The dates are kept as masked text and converted only in check by toDate.
    edDataIni = addParameter(u"Data Inicial"_s, u"edDataIni"_s, FieldType::String, u"!99/99/0000;1;_"_s);
    edDataFim = addParameter(u"Data Final"_s, u"edDataFim"_s, FieldType::String, u"!99/99/0000;1;_"_s);
    auto* imprimir = new QWidget;
    auto* linha = new QHBoxLayout(imprimir);
    linha->setContentsMargins(0, 0, 0, 0);
    // A QButtonGroup is exclusive by default, so exactly one of the three options stays checked.
    auto* grupo = new QButtonGroup(imprimir);
    for (QRadioButton* b : {rbEmAberto, rbProduzidas, rbTodas}) {
        grupo->addButton(b);
        linha->addWidget(b);
    }
    rbTodas->setChecked(true);
    addParameter(u"Imprimir"_s, imprimir);
    ckBaixas->setObjectName(u"ckBaixas"_s);
    ckValor->setObjectName(u"ckValor"_s);
    addParameter({}, ckBaixas);
    addParameter({}, ckValor);
    setPageWidth(kLarguraRelPrevisao);
    setCompressed(true);
    setConfirmation(u"Confirma emissão ?"_s);
    resize(460, 300);
}

TfoRelPrevProducao::~TfoRelPrevProducao() = default;

bool TfoRelPrevProducao::check()
{
    // the boxes are read in order as the report's numbers and dates: a bad
    // one shows the conversion's message and prints nothing
    FiltroRelPrevisao f;
    // lendo follows the box being converted, so the catch focuses the box whose text failed; a bad
    // Data Final focuses edDataFim.
    QWidget* lendo = edTrilhoIni;
    try {
        f.trilhoIni = int(toInteger(edTrilhoIni->text()));
        lendo = edTrilhoFim;
        f.trilhoFim = int(toInteger(edTrilhoFim->text()));
        // The rail range is checked before the dates are read. For example, 010 to 005 is refused
        // even if the dates are bad.
        if (f.trilhoFim < f.trilhoIni) {
            mostraAviso(u"Trilho Final maior que Inicial!"_s);
            return refuseAt(edTrilhoFim);
        }
        lendo = edDataIni;
        f.dataIni = toDate(edDataIni->text());
        lendo = edDataFim;
        f.dataFim = toDate(edDataFim->text());
    } catch (const ConversionError& e) {
        mostraErro(e.message());
        return refuseAt(lendo);
    }
    // This compares only after both dates converted, so a bad date is reported as a conversion
    // error first.
    if (f.dataIni > f.dataFim) {
        mostraAviso(u"Data Final maior que Inicial!"_s);
        return refuseAt(edDataFim);
    }
    const Sessao& s = sessao();
    f.filial = s.FilialAtual;
    f.nomeFilial = s.NomeFilial;
    // The typed texts travel with the converted dates in the filter.
    f.dataIniDigitada = edDataIni->text();
    f.dataFimDigitada = edDataFim->text();
    // When neither of the first two options is checked, the filter asks for Todas.
    f.imprimir = rbEmAberto->isChecked()     ? ImprimirPrevisao::EmAberto
                 : rbProduzidas->isChecked() ? ImprimirPrevisao::Produzidas
                                             : ImprimirPrevisao::Todas;
    f.baixas = ckBaixas->isChecked();
    f.valor = ckValor->isChecked();
    filtro_ = f;
    return true;
}

void TfoRelPrevProducao::writeReport(RelatorioTexto& report)
{
    relatorioPrevisaoProducao(report, store_->db(), filtro_);
}

}  // namespace pcp

/*
 * Builds a report screen's parameter form and its two buttons, and runs the print path. Parameters
 * added by a derived constructor go into the form, and only the first one takes the focus.
 * printClick chains the check, the print settings, the confirmation and the writing of the report.
 * The ImpressaoRelatorio is kept as a member, so its preview stays reachable after the click
 * returns.
 */
#include "ReportScreen.h"

#include "ButtonRow.h"
#include "ImpressaoRelatorio.h"
#include "Messages.h"
#include "TfoTipoImpr.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

ReportScreen::ReportScreen(const QString& name, const QString& caption, const QString& printName,
                           const QString& closeName, QWidget* parent)
    : ScreenWindow(name, caption, parent), form_(new QFormLayout), confirmation_(u"Confirma Emissao"_s)
{
    form_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);  // each box as wide as its mask
    auto* buttons = new ButtonRow(ButtonRow::Side::Right);
    print_ = buttons->add(printName, u"Imprimir"_s);
    close_ = buttons->add(closeName, u"Fechar"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(print_, &QPushButton::clicked, this, &ReportScreen::printClick);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

ReportScreen::~ReportScreen() = default;

FieldEdit* ReportScreen::addParameter(const QString& label, const QString& name, FieldType type,
                                      const QString& editMask)
{
    FieldEdit* edit = typedEdit(label, name, type, editMask);
    addParameter(label, edit);
    return edit;
}

void ReportScreen::addParameter(const QString& label, QWidget* widget)
{
    form_->addRow(label, widget);
    // Only the first parameter added takes the focus; later ones leave it where it is.
    if (firstParameter_)
        widget->setFocus(Qt::OtherFocusReason);
    firstParameter_ = false;
}

TfoVisualizaRelatorio* ReportScreen::preview() const { return impressao_ ? impressao_->visualizacao() : nullptr; }

void ReportScreen::printClick()
{
    bool checked = false;
    // Stops if check threw, since guarded then returns false, or if check returned false.
    if (!guarded([&] { checked = check(); }) || !checked)
        return;
    ConfigImpressao& config = configImpressao();
    // Set on the shared print settings before the print-type screen, so that screen opens with
    // them.
    if (compressed_) {
        config.larguraCaracter = 15;
        config.modo = u'T';
    }
    if (!EscolheTipoImpressao(config, this) || !confirma(confirmation_))
        return;
    // Replaces the previous report's object, so only the last report's preview is reachable.
    impressao_ = std::make_unique<ImpressaoRelatorio>(this, windowTitle(), config);
    const bool printed = guarded([&] {
        RelatorioTexto& report = impressao_->AbreImpressao(pageWidth_);
        writeReport(report);
        impressao_->FechaImpressao();
    });
    if (!printed)
        impressao_.reset();  // its output closed, what was written left as it is
    close_->setFocus(Qt::OtherFocusReason);
}

}  // namespace pcp

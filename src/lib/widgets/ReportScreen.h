#pragma once
// The base of every text report screen: parameters in a form, "Imprimir" and
// "Fechar". "Imprimir" runs, in this order: the screen's check of its
// parameters (which shows its reason and focuses the box in error), the
// print-type screen (TfoTipoImpr; compressed text first when the report asks
// for it), the confirmation ("Confirma Emissao" unless the report words its
// own), then the pages: the output opened for the destination chosen, the
// report's lines written by its domain function, the output closed with what
// the destination does next (the preview, with its "Salvar PDF"; the
// terminal-server message). The focus then goes to "Fechar".
//
// The domain function writes the lines through ListagemTexto and takes the
// RelatorioTexto it is given, so the batch command's report form
// (RelatorioDeLote) prints the same pages without a window. See
// docs/screens.md and docs/printing.md.
#include "FieldEdit.h"
#include "ImpressaoTexto.h"
#include "ScreenWindow.h"

#include <memory>

class QFormLayout;
class QPushButton;

namespace pcp {

class ImpressaoRelatorio;
class TfoVisualizaRelatorio;

class ReportScreen : public ScreenWindow {
    Q_OBJECT
public:
    ~ReportScreen() override;

    QPushButton* printButton() const { return print_; }
    QPushButton* closeButton() const { return close_; }
    // The preview the last report opened (destination "VISUALIZAR"), while it is open.
    TfoVisualizaRelatorio* preview() const;

public slots:
    void printClick();

protected:
    // `name` is the designer name; `printName` and `closeName` those of the two buttons.
    ReportScreen(const QString& name, const QString& caption, const QString& printName = QStringLiteral("btImprimir"),
                 const QString& closeName = QStringLiteral("btFechar"), QWidget* parent = nullptr);

    // ---- declarations (constructor) -------------------------------------------
    // A parameter box of the form, read back with fieldText()/value(); its name is the designer name.
    FieldEdit* addParameter(const QString& label, const QString& name, FieldType type = FieldType::String,
                            const QString& editMask = {});
    // Any other parameter widget (a list, a check box, a grid).
    void addParameter(const QString& label, QWidget* widget);
    QFormLayout* parameterForm() const { return form_; }
    // The columns of the page (the report's width) given to the output.
    void setPageWidth(int columns) { pageWidth_ = columns; }
    // Compressed characters in text mode are chosen before the print-type screen.
    void setCompressed(bool on) { compressed_ = on; }
    // The question asked after the print type ("Confirma Emissao" by default).
    void setConfirmation(const QString& question) { confirmation_ = question; }

    // ---- hooks -------------------------------------------------------------------
    // Checks the parameters: shows the reason and returns false (refuseAt()
    // focuses the box) to print nothing.
    virtual bool check() { return true; }
    // Writes the report's lines: the call of its domain function with the
    // parameters read. An error is shown and the report abandoned.
    virtual void writeReport(RelatorioTexto& report) = 0;

private:
    QFormLayout* form_;
    QPushButton* print_;
    QPushButton* close_;
    QString confirmation_;
    int pageWidth_ = 136;
    bool compressed_ = false;
    bool firstParameter_ = true;
    std::unique_ptr<ImpressaoRelatorio> impressao_;  // the last report, for its preview
};

}  // namespace pcp

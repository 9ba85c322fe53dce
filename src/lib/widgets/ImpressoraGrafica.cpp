/*
 * Holds the process's one high-resolution QPrinter and prints report pages on it. The printer is
 * chosen either through the message service or through the system print dialog, and both set their
 * choice on that same printer. imprimePaginaGrafica starts a job for a page and either ends it at
 * once or leaves it open on the caller's painter for the pages that follow.
 */
#include "ImpressoraGrafica.h"

#include "Messages.h"
#include "PaginasRelatorio.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

QPrinter& impressoraGrafica()
{
    // The printer is built on the first call and outlives every report, so its settings carry over
    // from one report to the next.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool escolheImpressora(const QString& caption)
{
    QPrinter& p = impressoraGrafica();
    // The current choice is offered as the default: the output file when printing into one,
    // otherwise the printer's name.
    const InputRequest pedido{caption, u"Impressora"_s,
                              p.outputFileName().isEmpty() ? p.printerName() : p.outputFileName(), false,
                              InputKind::Printer, {}};
    const std::optional<QString> resposta = messages().input(pedido);
    if (!resposta)
        return false;
    if (resposta->endsWith(u".pdf"_s, Qt::CaseInsensitive)) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(*resposta);
    } else if (p.outputFileName().isEmpty() ? p.printerName() != *resposta : true) {
        p.setOutputFileName({});
        p.setOutputFormat(QPrinter::NativeFormat);
        p.setPrinterName(*resposta);
    }
    return true;
}

std::optional<QString> escolheImpressoraDoSistema(const QString& caption)
{
    QPrinter& p = impressoraGrafica();
    QPrintDialog dialog(&p, QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return p.outputFileName().isEmpty() ? p.printerName() : p.outputFileName();
}

void imprimePaginaGrafica(QPrinter& impressora, const ConfigImpressao& config, const QString& titulo,
                          const QStringList& linhas, QPainter* continua)
{
    // Orientation 'R' or no orientation gives portrait; any other letter gives landscape.
    impressora.setPageOrientation(config.orientacao == u'R' || config.orientacao.isNull()
                                      ? QPageLayout::Portrait
                                      : QPageLayout::Landscape);
    impressora.setDocName(titulo);
    // A queue removed since it was chosen would take the job and lose it
    // without a word: the spooler is asked first.
    if (impressora.outputFormat() == QPrinter::NativeFormat
        && QPrinterInfo::printerInfo(impressora.printerName()).isNull())
        throw ErroImpressao(u"A impressora %1 não está mais instalada."_s.arg(impressora.printerName()));
    QPainter proprio;
    QPainter& pintor = continua ? *continua : proprio;
    if (!pintor.begin(&impressora))
        throw ErroImpressao(u"Não foi possível imprimir na impressora %1."_s.arg(
            impressora.outputFileName().isEmpty() ? impressora.printerName() : impressora.outputFileName()));
    desenhaPagina(pintor, linhas, fonteGrafica(config, impressora));
    // A painter passed in by the caller stays active for later pages, and the caller must end it.
    if (!continua)
        pintor.end();
}

}  // namespace pcp

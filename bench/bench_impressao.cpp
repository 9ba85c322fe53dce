// A long text report: 2,000 pages of 136 columns built through the page
// buffer into a report file, its first page shown in the preview, and the
// whole report written as a PDF.
//   bench_impressao [pages]
#include "ImpressaoTexto.h"
#include "PaginasRelatorio.h"
#include "SaidaImpressao.h"
#include "VisualizaRelatorio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;
using namespace pcp;

int main(int argc, char** argv)
{
    // The offscreen platform is set only when none is given, so the preview window can be shown
    // and grabbed without a display while a platform the user chose still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A non-numeric or zero argument makes atoi give 0, which the max turns into a single page.
    const int paginas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    QTemporaryDir tmp;

    ConfigImpressao c;
    c.destino = u'V';
    c.larguraCaracter = 15;
    c.linhasPorPagina = 66;
    SaidaImpressao saida;
    QElapsedTimer t;
    t.start();
    // The clock starts before the output opens, so the build time includes creating the report
    // file in the temporary directory.
    saida.abre(c, false, {tmp.filePath(u"rel"_s), tmp.filePath(u"ts"_s)}, {});
    RelatorioTexto r(c, {u"PCP"_s, u"MATRIZ - SAO PAULO"_s});
    r.setSaida(saida.dispositivo());
    // The report was given this same configuration, and the loop changes only linhaAtual itself,
    // so the page count that ends the loop has to advance through r.
    c.pagina = 0;
    c.linhasPagina = c.linhasPorPagina;
    c.larguraPagina = 136;
    // Starting at 99 means the first pass raises it to 100, above 66 - 5 = 61, so the very first
    // row is preceded by a page heading.
    c.linhaAtual = 99;
    r.LimpaPagina();
    for (int linha = 1; c.pagina <= paginas; ++linha) {
        // With 66 lines a page, a new heading is due once the line passes 61, which leaves the
        // last five lines of each page unused.
        if (++c.linhaAtual > c.linhasPorPagina - 5) {
            r.CabecalhoPagina(u"FICHA DE ESTOQUE"_s, u"Produto 2001 - TINTA LATEX PVA BRANCO NEVE 18L"_s);
            // The column titles go on the line after the heading, and the +2 below leaves one
            // blank line before the first data row.
            r.EscreveTexto(++c.linhaAtual, 1, u"DATA       DOCUMENTO  HISTORICO                ENTRADA        SAIDA        SALDO   CUSTO MEDIO"_s);
            c.linhaAtual += 2;
        }
        // The day runs 01 to 28, zero-padded to two digits, so every date keeps the ten-character
        // column.
        r.EscreveTexto(c.linhaAtual, 1, u"%1/03/2026"_s.arg(linha % 28 + 1, 2, 10, QChar(u'0')));
        r.EscreveTexto(c.linhaAtual, 12, u"%1"_s.arg(100000 + linha, 9));
        // The accented characters and the º make every page carry non-ASCII text through the
        // report file and the PDF.
        r.EscreveTexto(c.linhaAtual, 23, u"VENDA A CLIENTE Nº %1 ação"_s.arg(linha % 977));
        // Each amount is right-aligned in 12 characters with 4 decimals, so columns 48, 61, 74 and
        // 87 keep one space between them.
        r.EscreveTexto(c.linhaAtual, 48, u"%1"_s.arg(linha * 1.25, 12, 'f', 4));
        r.EscreveTexto(c.linhaAtual, 61, u"%1"_s.arg(linha * 0.75, 12, 'f', 4));
        r.EscreveTexto(c.linhaAtual, 74, u"%1"_s.arg(linha * 0.5, 12, 'f', 4));
        r.EscreveTexto(c.linhaAtual, 87, u"%1"_s.arg(12.3456, 12, 'f', 4));
    }
    saida.fecha(u"PCP"_s);
    const double construir = double(t.nsecsElapsed()) / 1e6;
    const qint64 bytes = QFileInfo(c.arquivoSaida).size();

    t.restart();
    PaginasRelatorio lidas;
    // Pages are read back with the same 66-line page length the report was written with.
    lidas.abre(c.arquivoSaida, c.linhasPagina);
    TfoVisualizaRelatorio previa(lidas, false, u"Ficha"_s);
    previa.show();
    // Processing events lets show() take effect, and grab() then forces the first page to be
    // painted inside the timed span.
    QApplication::processEvents();
    previa.grab();  // the first page painted
    const double primeira = double(t.nsecsElapsed()) / 1e6;

    t.restart();
    const QString pdf = tmp.filePath(u"rel.pdf"_s);
    // The PDF is written from the pages read back, so its time excludes building the report.
    gravaPdf(pdf, lidas, false);
    const double tempoPdf = double(t.nsecsElapsed()) / 1e6;

    std::printf("%d pages of 136 columns (%lld bytes, %d pages read back)\n", paginas, qint64(bytes),
                lidas.quantidade());
    std::printf("build the report file        %9.1f ms\n", construir);
    std::printf("preview: open and first page %9.1f ms\n", primeira);
    std::printf("PDF of the whole report      %9.1f ms (%lld bytes)\n", tempoPdf, qint64(QFileInfo(pdf).size()));
    return 0;
}

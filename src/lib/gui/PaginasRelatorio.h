#pragma once
// A text report as pages: the report file (".IMP") read back page by page
// for the preview and the batch command, and its pages drawn in a
// fixed-pitch font on a printer, a PDF or the screen. No window is needed:
// the batch command writes its PDFs through the same code as the preview.
#include "ImpressaoTexto.h"

#include <QFont>
#include <QStringList>
#include <functional>
#include <vector>

class QPaintDevice;
class QPainter;
class QPagedPaintDevice;

namespace pcp {

// The pages of a report file, indexed once (a 2,000-page report is read in
// a blink) and decoded when asked for. The character width and ESC "2" that
// start each page are not shown.
class PaginasRelatorio {
public:
    // Pages of `linhasPagina` lines; 0: a page starts at each page mark (the
    // character width and ESC "2" a text page begins with), or every 66 lines
    // in a file without marks.
    static constexpr int kPelasMarcas = 0;

    PaginasRelatorio() = default;
    // False when the file cannot be read.
    bool abre(const QString& arquivo, int linhasPagina);
    static PaginasRelatorio deBytes(const QByteArray& bytes, int linhasPagina);

    int quantidade() const { return int(inicios_.size()); }
    QStringList pagina(int indice) const;  // from 0
    int largura() const { return largura_; }  // the longest line, marks left out
    const QString& arquivo() const { return arquivo_; }

private:
    void indexa(int linhasPagina);

    QByteArray bytes_;
    QString arquivo_;
    int largura_ = 0;
    std::vector<qsizetype> inicios_;
};

// A line as drawn: control sequences (ESC and the character after it, any
// other character below the blank) are left out.
QString textoVisivel(const QString& linha);

// The report as plain text for reading or mailing: the visible characters
// of each line without trailing blanks, LF line ends, a form feed before
// each page after the first, UTF-8.
QByteArray textoSimples(const PaginasRelatorio& paginas);

// The graphic mode's font: "Courier New" size 12, compressed 7 in portrait
// and 8 in landscape; the system's fixed-pitch font stands in when it is missing.
QFont fonteRelatorio(const ConfigImpressao& config);
QFont fonteRelatorio(qreal pontos);

// The graphic mode's font on a device: the settings' font, made smaller when
// a page of `linhasPagina` lines of `larguraPagina` columns would not fit the
// device's printable area at its size (the lines past the edge would be lost).
QFont fonteGrafica(const ConfigImpressao& config, const QPaintDevice& dispositivo);

// Draws a page's lines, one font height apart, from the top-left corner.
void desenhaPagina(QPainter& pintor, const QStringList& linhas, const QFont& fonte);

// Every page of a report on one device (a printer job, a PDF): one job.
// The font is sized so the widest line and the page's lines fit.
// `andamento(feitas, total)` is called after each page; false stops the job
// (ErroImpressao). A device that cannot be drawn on throws ErroImpressao.
using AndamentoPaginas = std::function<bool(int feitas, int total)>;
void desenhaRelatorio(QPagedPaintDevice& dispositivo, const PaginasRelatorio& paginas, bool paisagem,
                      const AndamentoPaginas& andamento = {});
// The PDF of a report (A4), as bytes; throws ErroImpressao when stopped.
QByteArray pdfDoRelatorio(const PaginasRelatorio& paginas, bool paisagem, const QString& titulo,
                          const AndamentoPaginas& andamento = {});
// The report as a PDF file, written whole or not at all: a file already
// there is replaced only by a complete PDF. Throws ErroImpressao with the
// reason when the file cannot be written or the user stopped it.
void gravaPdf(const QString& arquivo, const PaginasRelatorio& paginas, bool paisagem,
              const AndamentoPaginas& andamento = {});

}  // namespace pcp

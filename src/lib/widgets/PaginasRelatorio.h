#pragma once
// A text report as pages: the report file (".IMP") read back page by page
// for the preview, and any report's pages drawn in a fixed-pitch font on a
// printer, a PDF or the screen.
#include "ImpressaoTexto.h"

#include <QFont>
#include <QStringList>
#include <functional>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace pcp {

// The pages of a report file, indexed once (a 2,000-page report is read in
// a blink) and decoded when asked for. A page is `linhasPagina` lines; the
// character width and ESC "2" that start each page are not shown.
class PaginasRelatorio {
public:
    PaginasRelatorio() = default;
    // False when the file cannot be read.
    bool abre(const QString& arquivo, int linhasPagina);
    static PaginasRelatorio deBytes(const QByteArray& bytes, int linhasPagina);

    int quantidade() const { return int(inicios_.size()); }
    QStringList pagina(int indice) const;  // from 0
    int largura() const { return largura_; }  // the longest line
    const QString& arquivo() const { return arquivo_; }

private:
    void indexa();

    QByteArray bytes_;
    QString arquivo_;
    int linhasPagina_ = 66;
    int largura_ = 0;
    std::vector<qsizetype> inicios_;
};

// A line as drawn: control sequences (ESC and the character after it, any
// other character below the blank) are left out.
QString textoVisivel(const QString& linha);

// The graphic mode's font: "Courier New" size 12, compressed 7 in portrait
// and 8 in landscape; the system's fixed-pitch font stands in when it is missing.
QFont fonteRelatorio(const ConfigImpressao& config);
QFont fonteRelatorio(int pontos);

// Draws a page's lines, one font height apart, from the top-left corner.
void desenhaPagina(QPainter& pintor, const QStringList& linhas, const QFont& fonte);

// Graphic mode: one print job for one page, titled with the module's name.
void imprimePaginaGrafica(QPrinter& impressora, const ConfigImpressao& config, const QString& titulo,
                          const QStringList& linhas);

// Every page of a report on one device (a printer job, a PDF): one job.
// The font is sized so the widest line and the page's lines fit.
// `andamento(feitas, total)` is called after each page; false stops the job.
using AndamentoPaginas = std::function<bool(int feitas, int total)>;
void desenhaRelatorio(QPagedPaintDevice& dispositivo, const PaginasRelatorio& paginas, bool paisagem,
                      const AndamentoPaginas& andamento = {});
// The report as a PDF file; false when the file cannot be written or the
// user stopped it (the unfinished file is removed).
bool gravaPdf(const QString& arquivo, const PaginasRelatorio& paginas, bool paisagem,
              const AndamentoPaginas& andamento = {});

}  // namespace pcp

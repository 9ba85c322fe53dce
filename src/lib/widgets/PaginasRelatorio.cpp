/*
 * Splits a report file's bytes into pages and draws them in a fixed-pitch font. abre or deBytes
 * stores the bytes and calls indexa, which records only the byte offset where each page starts and
 * the longest line. pagina then cuts one page out of those bytes on demand and strips control
 * sequences through textoVisivel. desenhaRelatorio sizes one font for the whole report from
 * largura() and the first pages, then draws every page with desenhaPagina; gravaPdf runs it on a
 * PDF writer.
 */
#include "PaginasRelatorio.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

bool PaginasRelatorio::abre(const QString& arquivo, int linhasPagina)
{
    QFile f(arquivo);
    // On failure the object keeps its previous bytes, name and index.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes_ = f.readAll();
    arquivo_ = arquivo;
    // A page size below 1 becomes 1, so the modulo in indexa never divides by zero.
    linhasPagina_ = std::max(1, linhasPagina);
    indexa();
    return true;
}

PaginasRelatorio PaginasRelatorio::deBytes(const QByteArray& bytes, int linhasPagina)
{
    PaginasRelatorio p;
    p.bytes_ = bytes;
    p.linhasPagina_ = std::max(1, linhasPagina);
    p.indexa();
    return p;
}

void PaginasRelatorio::indexa()
{
    inicios_.clear();
    largura_ = 0;
    qsizetype pos = 0;
    const qsizetype n = bytes_.size();
    int linha = 0;
    while (pos < n) {
        if (linha == 0)
            inicios_.push_back(pos);
        const qsizetype fim = bytes_.indexOf('\n', pos);
        // A last line without a newline ends at the end of the bytes.
        const qsizetype proximo = fim < 0 ? n : fim + 1;
        // The line's length counts its newline; the 2 subtracted leaves out a "\r\n" pair.
        largura_ = std::max(largura_, int(proximo - pos) - 2);
        pos = proximo;
        linha = (linha + 1) % linhasPagina_;
    }
}

QStringList PaginasRelatorio::pagina(int indice) const
{
    QStringList linhas;
    if (indice < 0 || indice >= quantidade())
        return linhas;
    // The page runs from its own start up to the next page's start, or to the end of the bytes for
    // the last page.
    qsizetype pos = inicios_[size_t(indice)];
    const qsizetype fimPagina = indice + 1 < quantidade() ? inicios_[size_t(indice + 1)] : bytes_.size();
    while (pos < fimPagina) {
        qsizetype fim = bytes_.indexOf('\n', pos);
        // A newline past the page's end belongs to the next page, so the line is cut at fimPagina.
        if (fim < 0 || fim > fimPagina)
            fim = fimPagina;
        QByteArray l = bytes_.mid(pos, fim - pos);
        // A "\r\n" line ending would otherwise leave a stray '\r' in the text.
        if (l.endsWith('\r'))
            l.chop(1);
        linhas << textoVisivel(QString::fromLatin1(l));
        pos = fim + 1;
    }
    return linhas;
}

QString textoVisivel(const QString& linha)
{
    QString out;
    out.reserve(linha.size());
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha.at(i);
        // The character after an ESC is skipped with it, so a sequence such as ESC "2" vanishes
        // whole.
        if (c == QChar(27)) {
            ++i;  // the escape's own character
            continue;
        }
        if (c >= u' ')
            out += c;
    }
    return out;
}

QFont fonteRelatorio(int pontos)
{
    QFont f(u"Courier New"_s);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    // QFontInfo reports the font actually resolved, so a fixed-pitch font is guaranteed even where
    // "Courier New" is not installed.
    if (!QFontInfo(f).fixedPitch())
        f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The size is set after the fallback so the system font gets it too.
    f.setPointSizeF(pontos);
    return f;
}

QFont fonteRelatorio(const ConfigImpressao& config)
{
    if (!config.compactada())
        return fonteRelatorio(12);
    return fonteRelatorio(config.paisagem() ? 8 : 7);
}

void desenhaPagina(QPainter& pintor, const QStringList& linhas, const QFont& fonte)
{
    pintor.setFont(fonte);
    const QFontMetricsF m(fonte, pintor.device());
    // The first baseline sits one ascent down, so the first line's tops touch the top edge.
    qreal y = m.ascent();
    for (const QString& l : linhas) {
        pintor.drawText(QPointF(0, y), textoVisivel(l));
        y += m.height();
    }
}

void imprimePaginaGrafica(QPrinter& impressora, const ConfigImpressao& config, const QString& titulo,
                          const QStringList& linhas)
{
    // Only 'R' or no orientation at all gives portrait; any other letter gives landscape.
    impressora.setPageOrientation(config.orientacao == u'R' || config.orientacao.isNull()
                                      ? QPageLayout::Portrait
                                      : QPageLayout::Landscape);
    impressora.setDocName(titulo);
    QPainter pintor;
    if (!pintor.begin(&impressora))
        throw ErroImpressao(u"Não foi possível imprimir na impressora %1."_s.arg(impressora.printerName()));
    desenhaPagina(pintor, linhas, fonteRelatorio(config));
    pintor.end();
}

void desenhaRelatorio(QPagedPaintDevice& dispositivo, const PaginasRelatorio& paginas, bool paisagem,
                      const AndamentoPaginas& andamento)
{
    dispositivo.setPageOrientation(paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
    dispositivo.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QPainter pintor(&dispositivo);
    // the font that fits the widest line and the longest page in the printable area
    const QRectF area(QPointF(0, 0), QSizeF(dispositivo.width(), dispositivo.height()));
    // The font is measured at 10 points and scaled: with an 'M' 25 units wide, a widest line of
    // 132 characters and an area 2244 units wide, porLargura is 2244 / 3300 = 0.68 and the font
    // becomes 6.8 points, unless the height needs less.
    QFont fonte = fonteRelatorio(10);
    const QFontMetricsF m(fonte, &dispositivo);
    int linhas = 1;
    // Only the first three pages are counted for the longest page; at least one line is assumed so
    // the division never is by zero.
    for (int i = 0; i < std::min(paginas.quantidade(), 3); ++i)
        linhas = std::max(linhas, int(paginas.pagina(i).size()));
    // Lines shorter than 80 characters are measured as 80, so a narrow report does not get an
    // oversized font.
    const qreal porLargura = area.width() / (m.horizontalAdvance(u'M') * std::max(paginas.largura(), 80));
    const qreal porAltura = area.height() / (m.height() * linhas);
    fonte.setPointSizeF(10 * std::min(porLargura, porAltura));
    for (int i = 0; i < paginas.quantidade(); ++i) {
        if (i > 0)
            dispositivo.newPage();
        desenhaPagina(pintor, paginas.pagina(i), fonte);
        // The callback runs after the page is drawn; returning false throws, which gravaPdf
        // catches to remove the file.
        if (andamento && !andamento(i + 1, paginas.quantidade()))
            throw ErroImpressao(u"Interrompido pelo usuário."_s);
    }
}

bool gravaPdf(const QString& arquivo, const PaginasRelatorio& paginas, bool paisagem,
              const AndamentoPaginas& andamento)
{
    QFile teste(arquivo);
    // Opening the file for writing checks that it can be created before QPdfWriter starts; this
    // also truncates an existing file.
    if (!teste.open(QIODevice::WriteOnly))
        return false;
    teste.close();
    QPdfWriter pdf(arquivo);
    pdf.setTitle(QFileInfo(paginas.arquivo()).fileName());
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(300);
    try {
        desenhaRelatorio(pdf, paginas, paisagem, andamento);
    } catch (const ErroImpressao&) {
        QFile::remove(arquivo);
        return false;
    }
    return true;
}

}  // namespace pcp

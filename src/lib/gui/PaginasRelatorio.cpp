/*
 * Reads a report's bytes once, records where each page starts, and decodes a page's lines only
 * when asked for them. The same pages are then turned into plain text or drawn on a paged device
 * in a fixed-pitch font. abre and deBytes fill bytes_ and then call indexa, which fills inicios_
 * and largura_. pagina slices the bytes between one page start and the next. desenhaRelatorio
 * sizes one font for the whole job and calls desenhaPagina for each page. pdfDoRelatorio runs it
 * on an in-memory PDF writer, and gravaPdf commits those bytes to disk through QSaveFile.
 */
#include "PaginasRelatorio.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The character width and ESC "2" a text page starts with.
bool marcaDePagina(const QByteArray& bytes, qsizetype pos)
{
    // Needs three bytes from pos: a byte below 0x20, then ESC, then '2'. A tail shorter than three
    // bytes never matches, so the check never reads past the end.
    return pos + 2 < bytes.size() && uchar(bytes[pos]) < 0x20 && bytes[pos + 1] == '\x1b' && bytes[pos + 2] == '2';
}

}  // namespace

// When the file cannot be opened, bytes_, arquivo_ and the page index keep what they held before.
bool PaginasRelatorio::abre(const QString& arquivo, int linhasPagina)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The whole file stays in memory, and every page is a slice of these bytes.
    bytes_ = f.readAll();
    arquivo_ = arquivo;
    indexa(linhasPagina);
    return true;
}

// arquivo_ stays empty here, so the PDF title that gravaPdf takes from it is empty too.
PaginasRelatorio PaginasRelatorio::deBytes(const QByteArray& bytes, int linhasPagina)
{
    PaginasRelatorio p;
    p.bytes_ = bytes;
    p.indexa(linhasPagina);
    return p;
}

void PaginasRelatorio::indexa(int linhasPagina)
{
    inicios_.clear();
    largura_ = 0;
    // Pages follow marks only when 0 is asked for and the very first bytes are a mark. A file that
    // starts any other way is cut every 66 lines, even if marks appear further on.
    const bool pelasMarcas = linhasPagina <= 0 && marcaDePagina(bytes_, 0);
    if (linhasPagina <= 0 && !pelasMarcas)
        linhasPagina = 66;
    qsizetype pos = 0;
    const qsizetype n = bytes_.size();
    int linha = 0;
    while (pos < n) {
        const bool marca = marcaDePagina(bytes_, pos);
        if (pelasMarcas ? (marca || pos == 0) : linha == 0)
            inicios_.push_back(pos);
        const qsizetype fim = bytes_.indexOf('\n', pos);
        const qsizetype proximo = fim < 0 ? n : fim + 1;
        // The width subtracts two bytes for the line end, and three more when the line begins with
        // a mark. For example, a mark, then "ABC", then CR LF is 8 bytes, giving 8-2-3 = 3.
        largura_ = std::max(largura_, int(proximo - pos) - 2 - (marca ? 3 : 0));
        pos = proximo;
        // The counter only runs in line mode, since mark mode starts pages by content.
        if (!pelasMarcas)
            linha = (linha + 1) % linhasPagina;
    }
}

QStringList PaginasRelatorio::pagina(int indice) const
{
    QStringList linhas;
    // An index out of range gives an empty list, not an error.
    if (indice < 0 || indice >= quantidade())
        return linhas;
    qsizetype pos = inicios_[size_t(indice)];
    // The page runs to the next page's start, or to the end of the data for the last page.
    const qsizetype fimPagina = indice + 1 < quantidade() ? inicios_[size_t(indice + 1)] : bytes_.size();
    while (pos < fimPagina) {
        qsizetype fim = bytes_.indexOf('\n', pos);
        // A newline past the page's end (or no newline at all) is clipped to the page end, so the
        // last line stays in this page.
        if (fim < 0 || fim > fimPagina)
            fim = fimPagina;
        QByteArray l = bytes_.mid(pos, fim - pos);
        // The CR of a CR LF is dropped. Latin-1 maps each byte to exactly one character, so a
        // mark's bytes reach textoVisivel one by one.
        if (l.endsWith('\r'))
            l.chop(1);
        linhas << textoVisivel(QString::fromLatin1(l));
        // Skips the newline. When the line was clipped, fim + 1 passes fimPagina and the loop
        // ends.
        pos = fim + 1;
    }
    return linhas;
}

// Each ESC drops itself and the character after it, and any other character below the blank is
// dropped. For example, a mark, then "ABC", becomes "ABC": the width byte is below the blank and
// ESC takes the '2'.
QString textoVisivel(const QString& linha)
{
    QString out;
    out.reserve(linha.size());
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha.at(i);
        if (c == QChar(27)) {
            ++i;  // the escape's own character
            continue;
        }
        if (c >= u' ')
            out += c;
    }
    return out;
}

QByteArray textoSimples(const PaginasRelatorio& paginas)
{
    QString out;
    for (int i = 0; i < paginas.quantidade(); ++i) {
        // The form feed goes between pages, so the text neither starts nor ends with one.
        if (i > 0)
            out += u'\f';
        for (const QString& l : paginas.pagina(i)) {
            qsizetype fim = l.size();
            // Only blanks are trimmed; a trailing tab or other character was already removed by
            // textoVisivel.
            while (fim > 0 && l.at(fim - 1) == u' ')
                --fim;
            out += QStringView(l).left(fim);
            out += u'\n';
        }
    }
    // Latin-1 characters above 0x7F become two bytes each in UTF-8.
    return out.toUtf8();
}

QFont fonteRelatorio(qreal pontos)
{
    QFont f(u"Courier New"_s);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    // QFontInfo reports the font actually matched, so a missing "Courier New" that falls back to a
    // proportional face switches to the system's fixed font.
    if (!QFontInfo(f).fixedPitch())
        f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSizeF(pontos);
    return f;
}

QFont fonteRelatorio(const ConfigImpressao& config)
{
    // Uncompressed settings use 12 points; compressed uses 8 in landscape and 7 in portrait.
    if (!config.compactada())
        return fonteRelatorio(12);
    return fonteRelatorio(config.paisagem() ? 8 : 7);
}

QFont fonteGrafica(const ConfigImpressao& config, const QPaintDevice& dispositivo)
{
    QFont fonte = fonteRelatorio(config);
    const QFontMetricsF m(fonte, &dispositivo);
    // std::max(1, …) keeps a zero or negative page size from turning the divisions below into a
    // division by zero or a negative scale.
    const qreal altura = m.height() * std::max(1, config.linhasPagina);
    const qreal largura = m.horizontalAdvance(u'M') * std::max(1, config.larguraPagina);
    // The scale never exceeds 1, so the font only shrinks. For example, if 66 lines need 1200
    // units on a device 1000 high, the scale is 0.833 and 12 points become 12 × 0.833 × 0.99 ≈
    // 9.9.
    const qreal escala = std::min({1.0, dispositivo.height() / altura, dispositivo.width() / largura});
    if (escala < 1.0)
        fonte.setPointSizeF(fonte.pointSizeF() * escala * 0.99);  // a hair under, for the rounding of the metrics
    return fonte;
}

void desenhaPagina(QPainter& pintor, const QStringList& linhas, const QFont& fonte)
{
    pintor.setFont(fonte);
    const QFontMetricsF m(fonte, pintor.device());
    // The first baseline sits one ascent down, so the top line's glyphs start at y = 0.
    qreal y = m.ascent();
    for (const QString& l : linhas) {
        pintor.drawText(QPointF(0, y), textoVisivel(l));
        y += m.height();
    }
}

void desenhaRelatorio(QPagedPaintDevice& dispositivo, const PaginasRelatorio& paginas, bool paisagem,
                      const AndamentoPaginas& andamento)
{
    // Orientation and margins are set before the painter begins, so the first page already uses
    // them.
    dispositivo.setPageOrientation(paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
    dispositivo.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QPainter pintor;
    // A device that cannot be painted on stops the job before any page is drawn.
    if (!pintor.begin(&dispositivo))
        throw ErroImpressao(u"Não foi possível iniciar a impressão do relatório."_s);
    // the font that fits the widest line and the longest page in the printable area
    const QRectF area(QPointF(0, 0), QSizeF(dispositivo.width(), dispositivo.height()));
    QFont fonte = fonteRelatorio(10);
    const QFontMetricsF m(fonte, &dispositivo);
    int linhas = 1;
    // Only the first three pages (or fewer) are measured for the line count, and at least one line
    // is assumed.
    for (int i = 0; i < std::min(paginas.quantidade(), 3); ++i)
        linhas = std::max(linhas, int(paginas.pagina(i).size()));
    const qreal porLargura = area.width() / (m.horizontalAdvance(u'M') * std::max(paginas.largura(), 80));
    const qreal porAltura = area.height() / (m.height() * linhas);
    fonte.setPointSizeF(10 * std::min(porLargura, porAltura));
    for (int i = 0; i < paginas.quantidade(); ++i) {
        // Only pages after the first open a new page, because the painter's begin already supplied
        // the first one.
        if (i > 0)
            dispositivo.newPage();
        desenhaPagina(pintor, paginas.pagina(i), fonte);
        // The callback runs after each page is drawn. Returning false throws, so pdfDoRelatorio
        // returns no bytes.
        if (andamento && !andamento(i + 1, paginas.quantidade()))
            throw ErroImpressao(u"Interrompido pelo usuário."_s);
    }
}

QByteArray pdfDoRelatorio(const PaginasRelatorio& paginas, bool paisagem, const QString& titulo,
                          const AndamentoPaginas& andamento)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&bytes);
        pdf.setTitle(titulo);
        pdf.setCreator(u"PCP"_s);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // At 300 dpi, device units are dots, and the metrics in desenhaRelatorio are measured in
        // them.
        pdf.setResolution(300);
        desenhaRelatorio(pdf, paginas, paisagem, andamento);
    }
    return bytes.data();
}

void gravaPdf(const QString& arquivo, const PaginasRelatorio& paginas, bool paisagem,
              const AndamentoPaginas& andamento)
{
    const QFileInfo info(arquivo);
    // The folder is checked first, so the message can name the missing folder rather than a
    // generic open error.
    if (!info.absoluteDir().exists())
        throw ErroImpressao(u"Não foi possível gravar o arquivo %1: a pasta %2 não existe."_s.arg(arquivo, info.absolutePath()));
    // QSaveFile writes to a temporary file and replaces the target only on commit. Any exception
    // thrown before commit leaves an existing file as it was.
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        throw ErroImpressao(u"Não foi possível gravar o arquivo %1: %2"_s.arg(arquivo, saida.errorString()));
    // The PDF is built whole in memory before any byte is written. Its title is the report file's
    // name without the folder.
    const QByteArray pdf = pdfDoRelatorio(paginas, paisagem, QFileInfo(paginas.arquivo()).fileName(), andamento);
    // A short write and a failed commit are both reported with QSaveFile's error text.
    if (saida.write(pdf) != pdf.size() || !saida.commit())
        throw ErroImpressao(u"Não foi possível gravar o arquivo %1: %2"_s.arg(arquivo, saida.errorString()));
}

}  // namespace pcp

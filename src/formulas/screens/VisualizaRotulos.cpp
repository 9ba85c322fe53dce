/*
 * Draws a list of labels as A4 sheets of cards, ten to a sheet in two columns and five rows, and
 * shows them in a scrolling preview or writes them to a PDF. The layout constants are in
 * millimetres. Every drawing routine takes a dots-per-millimetre factor, so the same code fills a
 * 72 dpi screen image and a 300 dpi PDF page. The sheet count and the slice a sheet takes both
 * come from kRotulosPorFolha. The preview window keeps its own copy of the labels, renders every
 * sheet when it is built, and uses that copy again when the user saves the PDF.
 */
#include "VisualizaRotulos.h"

#include "ButtonRow.h"
#include "Formats.h"
#include "Messages.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Sheet size in millimetres. The cards fit it exactly across: 10 + 92 + 6 + 92 + 10 = 210. Down
// the sheet, five rows end at 10 + 4 * 58 + 52 = 294, which is within 297.
constexpr double kLarguraFolha = 210, kAlturaFolha = 297;  // mm
constexpr double kMargem = 10, kLarguraCartao = 92, kAlturaCartao = 52, kEspaco = 6;

// Picks the labels of sheet `indice`, counting from 0. With 23 labels, sheet 2 is mid(20, 10),
// which gives 3 labels. An index past the end gives an empty list, and that draws a blank sheet.
QList<Rotulo> daFolha(const QList<Rotulo>& rotulos, int indice)
{
    return rotulos.mid(qsizetype(indice) * kRotulosPorFolha, kRotulosPorFolha);
}

// A card at `c` (millimetres); `mm` is the device's dots per millimetre.
void desenhaCartao(QPainter& p, const QRectF& c, const Rotulo& r, double mm)
{
    // Converts the card from millimetres to device dots. All later offsets are also multiplied by
    // `mm`.
    const QRectF cartao(c.x() * mm, c.y() * mm, c.width() * mm, c.height() * mm);
    // The pen is 0.3 mm wide but never thinner than one dot, so the border still shows at low
    // resolutions.
    p.setPen(QPen(Qt::black, std::max(1.0, 0.3 * mm)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(cartao, 2 * mm, 2 * mm);
    const QRectF dentro = cartao.adjusted(3 * mm, 2.5 * mm, -3 * mm, -2 * mm);
    // The inner area is split into eight equal rows. At 52 mm card height, minus 4.5 mm of
    // padding, each row is about 5.9 mm.
    const double linha = dentro.height() / 8;
    const auto escreve = [&](int n, const QString& texto, bool negrito = false, double altura = 2.9) {
        QFont f(u"DejaVu Sans"_s);
        // The font height is given in millimetres and converted to pixels, with a floor of 1. At
        // 72 dpi, 2.9 mm becomes 8 px.
        f.setPixelSize(std::max(1, int(altura * mm)));
        f.setBold(negrito);
        p.setFont(f);
        p.drawText(QRectF(dentro.left(), dentro.top() + n * linha, dentro.width(), linha),
                   Qt::AlignLeft | Qt::AlignVCenter, texto);
    };
    escreve(0, r.nome1, true, 3.2);
    escreve(1, r.nome2, true);
    escreve(2, r.nome3);
    escreve(3, u"Lote: "_s + r.lote);
    escreve(4, u"Peso Líq.: "_s + r.pesoL + u"    Peso Bruto: "_s + r.pesoB);
    escreve(5, u"Fabricação: "_s + formatDate(r.dataFab) + u"    Validade: "_s + formatDate(r.dataVal));
    // Row 6 is left empty, so the client stands apart at the bottom of the card.
    escreve(7, u"Cliente: "_s + r.cliente, false, 2.6);
}

}  // namespace

void desenhaFolhaRotulos(QPainter& p, const QList<Rotulo>& folha, double mm)
{
    // The whole sheet is painted white first, so a PDF page looks the same as the preview image.
    p.fillRect(QRectF(0, 0, kLarguraFolha * mm, kAlturaFolha * mm), Qt::white);
    for (int i = 0; i < folha.size() && i < kRotulosPorFolha; ++i) {
        // Cards fill left to right, then top to bottom. Card 3, for example, lands at x = 10 + 98
        // = 108 mm and y = 10 + 58 = 68 mm. The second bound of the loop ignores any labels beyond
        // ten.
        const double x = kMargem + (i % 2) * (kLarguraCartao + kEspaco);
        const double y = kMargem + (i / 2) * (kAlturaCartao + kEspaco);
        desenhaCartao(p, QRectF(x, y, kLarguraCartao, kAlturaCartao), folha[i], mm);
    }
}

int folhasRotulos(const QList<Rotulo>& rotulos)
{
    // Uses ceiling division with a minimum of one. 23 labels give (23 + 9) / 10 = 3 sheets. An
    // empty list still gives one blank sheet.
    return std::max<int>(1, int((rotulos.size() + kRotulosPorFolha - 1) / kRotulosPorFolha));
}

QImage imagemFolhaRotulos(const QList<Rotulo>& rotulos, int indice, double dpi)
{
    const double escala = dpi / 25.4;
    // The size is truncated to whole pixels. At 72 dpi the scale is about 2.835 dots per mm,
    // giving a 595 × 841 image.
    QImage img(int(kLarguraFolha * escala), int(kAlturaFolha * escala), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    desenhaFolhaRotulos(p, daFolha(rotulos, indice), escala);
    return img;
}

bool gravaPdfRotulos(const QString& arquivo, const QList<Rotulo>& rotulos)
{
    QPdfWriter pdf(arquivo);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // At 300 dpi the scale computed below is about 11.8 dots per millimetre. The margins are zero,
    // so the layout's own 10 mm margin is the only one.
    pdf.setResolution(300);
    pdf.setTitle(u"Rótulos"_s);
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    const double escala = pdf.resolution() / 25.4;
    for (int i = 0; i < folhasRotulos(rotulos); ++i) {
        // A new page is started before every sheet except the first, because the writer already
        // has one open.
        if (i > 0)
            pdf.newPage();
        desenhaFolhaRotulos(p, daFolha(rotulos, i), escala);
    }
    // Reports whether the painter could finish the file.
    return p.end();
}

TfoVisualizaRotulos::TfoVisualizaRotulos(QList<Rotulo> rotulos, const QString& titulo, QWidget* parent)
    : QWidget(parent), rotulos_(std::move(rotulos))
{
    setObjectName(u"foVisualizaRotulos"_s);
    // The title shows the count with its singular or plural form.
    setWindowTitle(titulo + u" - "_s + (rotulos_.size() == 1 ? u"1 rótulo"_s : u"%1 rótulos"_s.arg(rotulos_.size())));
    auto* layout = new QVBoxLayout(this);
    auto* area = new QScrollArea;
    auto* folhas = new QWidget;
    auto* coluna = new QVBoxLayout(folhas);
    for (int i = 0; i < folhasRotulos(rotulos_); ++i) {
        auto* folha = new QLabel;
        folha->setObjectName(u"lbFolha%1"_s.arg(i + 1));
        // Every sheet is rendered once here at 72 dpi. The preview does not redraw itself later.
        folha->setPixmap(QPixmap::fromImage(imagemFolhaRotulos(rotulos_, i, 72)));
        folha->setFrameShape(QFrame::Box);
        coluna->addWidget(folha);
    }
    area->setWidget(folhas);
    layout->addWidget(area);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    QPushButton* btSalvarPdf = makeButton(u"btSalvarPdf"_s, u"Salvar PDF"_s);
    QPushButton* btFechar = makeButton(u"btFechar"_s, u"Fechar"_s);
    botoes->addWidget(btSalvarPdf);
    botoes->addWidget(btFechar);
    layout->addLayout(botoes);
    resize(660, 760);
    connect(btSalvarPdf, &QPushButton::clicked, this, &TfoVisualizaRotulos::btSalvarPdfClick);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
}

void TfoVisualizaRotulos::btSalvarPdfClick()
{
    const std::optional<QString> destino = pedeArquivoParaGravar(u"Salvar PDF"_s, u"rotulos.pdf"_s, u"PDF (*.pdf)"_s);
    // No file is written when no destination comes back. An error is shown only when writing the
    // PDF fails.
    if (destino && !gravaPdfRotulos(*destino, rotulos_))
        mostraErro(u"Não foi possível gravar o PDF em %1."_s.arg(*destino));
}

// Returns a top-level window with no parent. It frees itself when closed, so the caller must not
// keep the pointer past that point.
TfoVisualizaRotulos* abreVisualizacaoRotulos(QList<Rotulo> rotulos, const QString& titulo)
{
    auto* janela = new TfoVisualizaRotulos(std::move(rotulos), titulo);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->show();
    return janela;
}

}  // namespace pcp

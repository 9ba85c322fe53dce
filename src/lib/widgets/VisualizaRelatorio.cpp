/*
 * Shows a report's pages one at a time in a window of its own, and sends the whole report to the
 * printer or to a PDF. The constructor builds a toolbar over a scroll area that holds a
 * FolhaRelatorio. Every navigation control, the spin box and the zoom list end in mostraPagina,
 * which clamps the page, keeps the spin box in step and hands the page's lines, width and zoom to
 * the sheet. Printing and PDF saving both pass an AndamentoLongo callback to the drawing routine,
 * and stay silent about its ErroImpressao once the user has cancelled. abreVisualizacao reads the
 * file into PaginasRelatorio and opens the window.
 */
#include "VisualizaRelatorio.h"

#include "ButtonRow.h"
#include "ImpressoraGrafica.h"
#include "Messages.h"
#include "WindowPlacement.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

// One page on a white sheet, at the zoom chosen.
class FolhaRelatorio : public QWidget {
public:
    explicit FolhaRelatorio(QWidget* parent) : QWidget(parent) { setObjectName(u"Folha"_s); }

    // Resizes the widget to the whole page, so the scroll area scrolls over it instead of the
    // sheet squeezing the text.
    void mostra(QStringList linhas, int largura, int zoom)
    {
        linhas_ = std::move(linhas);
        // Point size follows the zoom from 10 points at 100%: 50% gives 5, 150% gives 15, 200%
        // gives 20. The floor of 4 applies only below 40%.
        fonte_ = fonteRelatorio(std::max(4, 10 * zoom / 100));
        const QFontMetrics m(fonte_);
        // Narrow reports still get an 80-column sheet. Its width is the report width in 'M' glyphs
        // plus both margins, so the sheet fits any line of that length.
        const int colunas = std::max(largura, 80);
        resize(m.horizontalAdvance(QString(colunas, u'M')) + 2 * kMargem,
               m.height() * std::max(int(linhas_.size()), 1) + 2 * kMargem);
        update();
    }
    const QStringList& linhas() const { return linhas_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        // Shifts the origin by the same margin that mostra added on each side of the sheet.
        p.translate(kMargem, kMargem);
        desenhaPagina(p, linhas_, fonte_);
    }

private:
    static constexpr int kMargem = 24;
    QStringList linhas_;
    QFont fonte_;
};

namespace {

// A progress window for the pages of a long report, with "Cancelar"; shown
// only when the job takes a while.
class AndamentoLongo {
public:
    AndamentoLongo(QWidget* janela, const QString& texto) : dialogo_(texto, u"Cancelar"_s, 0, 0, janela)
    {
        dialogo_.setObjectName(u"foAndamentoPaginas"_s);
        dialogo_.setWindowModality(Qt::WindowModal);
        // The dialog appears only if the job is expected to last more than 800 ms. Until funcao's
        // callback first sets a maximum, the range 0..0 shows a busy indicator.
        dialogo_.setMinimumDuration(800);
    }
    AndamentoPaginas funcao()
    {
        // The callback updates the bar and returns false once "Cancelar" was pressed. The click
        // handlers then use interrompido to keep quiet about the ErroImpressao that follows.
        // Because the dialog is window-modal, setValue also processes events, which is what lets
        // the click reach it.
        return [this](int feitas, int total) {
            dialogo_.setMaximum(total);
            dialogo_.setValue(feitas);
            return !dialogo_.wasCanceled();
        };
    }
    bool interrompido() const { return dialogo_.wasCanceled(); }

private:
    QProgressDialog dialogo_;
};

}  // namespace

TfoVisualizaRelatorio::TfoVisualizaRelatorio(PaginasRelatorio paginas, bool paisagem, const QString& titulo,
                                             QWidget* parent)
    : QWidget(parent, Qt::Window), paginas_(std::move(paginas)), paisagem_(paisagem)
{
    setObjectName(u"foVisualizaRelatorio"_s);
    setWindowTitle(u"Visualizar Relatório - "_s + titulo);
    auto* barra = new QHBoxLayout;
    btPrimeira_ = makeButton(u"btPrimeira"_s, u"|<"_s);
    btAnterior_ = makeButton(u"btAnterior"_s, u"<"_s);
    edPagina_ = new QSpinBox;
    edPagina_->setObjectName(u"edPagina"_s);
    // The range is at least 1..1, so an empty report still has a valid page 1 and the clamp in
    // mostraPagina stays consistent with the spin box.
    edPagina_->setRange(1, std::max(1, paginas_.quantidade()));
    lbPaginas_ = new QLabel(u"de %1"_s.arg(paginas_.quantidade()));
    lbPaginas_->setObjectName(u"lbPaginas"_s);
    btProxima_ = makeButton(u"btProxima"_s, u">"_s);
    btUltima_ = makeButton(u"btUltima"_s, u">|"_s);
    cbZoom_ = new QComboBox;
    cbZoom_->setObjectName(u"cbZoom"_s);
    for (int z : {50, 75, 100, 125, 150, 200})
        cbZoom_->addItem(u"%1%"_s.arg(z), z);
    // Index 2 is the 100% entry of the list above. This runs before the signals are connected, so
    // it does not redraw.
    cbZoom_->setCurrentIndex(2);
    QPushButton* btImprimir = makeButton(u"btImprimir"_s, u"Imprimir"_s);
    QPushButton* btSalvarPdf = makeButton(u"btSalvarPdf"_s, u"Salvar PDF"_s);
    QPushButton* btFechar = makeButton(u"btFechar"_s, u"Fechar"_s);
    barra->addWidget(btPrimeira_);
    barra->addWidget(btAnterior_);
    barra->addWidget(new QLabel(u"Página"_s));
    barra->addWidget(edPagina_);
    barra->addWidget(lbPaginas_);
    barra->addWidget(btProxima_);
    barra->addWidget(btUltima_);
    barra->addSpacing(16);
    barra->addWidget(new QLabel(u"Zoom"_s));
    barra->addWidget(cbZoom_);
    barra->addStretch();
    barra->addWidget(btImprimir);
    barra->addWidget(btSalvarPdf);
    barra->addWidget(btFechar);

    folha_ = new FolhaRelatorio(this);
    rolagem_ = new QScrollArea;
    rolagem_->setObjectName(u"Rolagem"_s);
    rolagem_->setBackgroundRole(QPalette::Dark);
    rolagem_->setAlignment(Qt::AlignHCenter);
    rolagem_->setWidget(folha_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(rolagem_, 1);

    connect(btPrimeira_, &QPushButton::clicked, this, [this] { mostraPagina(1); });
    connect(btAnterior_, &QPushButton::clicked, this, [this] { mostraPagina(paginaAtual() - 1); });
    connect(btProxima_, &QPushButton::clicked, this, [this] { mostraPagina(paginaAtual() + 1); });
    connect(btUltima_, &QPushButton::clicked, this, [this] { mostraPagina(paginas_.quantidade()); });
    // The spin box is the single place the current page is kept. The buttons only ask mostraPagina
    // for another page, and mostraPagina sets this value.
    connect(edPagina_, &QSpinBox::valueChanged, this, [this](int p) { mostraPagina(p); });
    connect(cbZoom_, &QComboBox::currentIndexChanged, this, [this] { mostraPagina(paginaAtual()); });
    connect(btImprimir, &QPushButton::clicked, this, &TfoVisualizaRelatorio::btImprimirClick);
    connect(btSalvarPdf, &QPushButton::clicked, this, &TfoVisualizaRelatorio::btSalvarPdfClick);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    resize(1000, 720);
    // Restoring after the default size lets a saved geometry win. When nothing was saved, the
    // window keeps 1000×720.
    restorePlacement(*this, objectName());
    // The spin box already holds 1, so this draws the first page directly and sets the button
    // states.
    mostraPagina(1);
}

int TfoVisualizaRelatorio::paginaAtual() const { return edPagina_->value(); }

void TfoVisualizaRelatorio::mostraPagina(int pagina)
{
    // Example: with 5 pages, ">" on page 5 asks for 6 and gets 5, and "<" on page 1 asks for 0 and
    // gets 1. With no pages, everything becomes page 1.
    pagina = std::clamp(pagina, 1, std::max(1, paginas_.quantidade()));
    if (edPagina_->value() != pagina) {
        edPagina_->setValue(pagina);  // comes back here through valueChanged
        // Returning here means the page is drawn once, in the nested call, not twice.
        return;
    }
    // Pages are counted from 1 on screen and from 0 in PaginasRelatorio.
    folha_->mostra(paginas_.pagina(pagina - 1), paginas_.largura(), cbZoom_->currentData().toInt());
    atualizaBotoes();
}

void TfoVisualizaRelatorio::atualizaBotoes()
{
    const int p = paginaAtual();
    // With one page or none, p is 1 and every navigation button is disabled.
    btPrimeira_->setEnabled(p > 1);
    btAnterior_->setEnabled(p > 1);
    btProxima_->setEnabled(p < paginas_.quantidade());
    btUltima_->setEnabled(p < paginas_.quantidade());
}

void TfoVisualizaRelatorio::btImprimirClick()
{
    // When escolheImpressora returns false, nothing is printed.
    if (!escolheImpressora(u"Imprimir"_s))
        return;
    // The printer object comes from impressoraGrafica, and the job is named after this window's
    // title.
    QPrinter& impressora = impressoraGrafica();
    impressora.setDocName(windowTitle());
    // The dialog lives only for the duration of this call, so it closes when printing ends or
    // fails.
    AndamentoLongo andamento(this, u"Imprimindo..."_s);
    try {
        desenhaRelatorio(impressora, paginas_, paisagem_, andamento.funcao());
    } catch (const ErroImpressao& e) {
        // stopped by the user: what was drawn goes no further than the spooler's own job
        if (!andamento.interrompido())
            mostraErro(e.mensagem);
    }
}

void TfoVisualizaRelatorio::btSalvarPdfClick()
{
    const QFileInfo origem(paginas_.arquivo());
    // Suggests the report's own folder and name with ".pdf": "/dados/vendas.mes.txt" gives
    // "/dados/vendas.mes.pdf", since only the last suffix is dropped. With no file name, it
    // suggests "relatorio.pdf".
    const QString sugerido =
        origem.fileName().isEmpty() ? u"relatorio.pdf"_s : origem.dir().filePath(origem.completeBaseName() + u".pdf"_s);
    const std::optional<QString> destino = pedeArquivoParaGravar(u"Salvar PDF"_s, sugerido, u"PDF (*.pdf)"_s);
    // An empty optional means no file was chosen, and nothing is written.
    if (!destino)
        return;
    AndamentoLongo andamento(this, u"Gravando PDF..."_s);
    try {
        gravaPdf(*destino, paginas_, paisagem_, andamento.funcao());
    } catch (const ErroImpressao& e) {
        if (!andamento.interrompido())
            mostraErro(e.mensagem);
    }
}

TfoVisualizaRelatorio* abreVisualizacao(const QString& arquivo, int linhasPagina, bool paisagem,
                                        const QString& titulo)
{
    PaginasRelatorio paginas;
    // An unreadable file throws before any window exists, so the caller gets no half-built
    // preview.
    if (!paginas.abre(arquivo, linhasPagina))
        throw ErroImpressao(u"Não foi possível ler o relatório %1."_s.arg(arquivo));
    auto* janela = new TfoVisualizaRelatorio(std::move(paginas), paisagem, titulo);
    // The window has no parent and deletes itself on close, so the returned pointer is valid only
    // until the user closes it.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->show();
    return janela;
}

}  // namespace pcp

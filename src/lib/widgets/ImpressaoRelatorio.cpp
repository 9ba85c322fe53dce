/*
 * Runs one text report from the user's choice to its output. escolhe shows the print-type screen
 * and the confirmation. AbreImpressao resets the page counters in the shared ConfigImpressao and
 * connects the RelatorioTexto either to a drawing callback (graphic mode) or to the device of
 * SaidaImpressao. FechaImpressao prints the last page and finishes whichever of the two paths
 * AbreImpressao opened. In graphic mode every page is also kept as text, so a printer that fails
 * partway through can be reported at the close together with those pages.
 */
#include "ImpressaoRelatorio.h"

#include "ImpressoraGrafica.h"
#include "Messages.h"
#include "RegistroErros.h"
#include "Sessao.h"
#include "TableRoutines.h"
#include "TfoTipoImpr.h"
#include "VisualizaRelatorio.h"
#include "WindowPlacement.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QSettings>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

// An empty or missing key falls back to the default name under the program folder; a relative
// value such as "rel" resolves under the program folder, and an absolute one such as "D:/rel" is
// kept as it is.
PastasImpressao pastasImpressao()
{
    const QDir programa(programFolder());
    QSettings ini(programa.filePath(u"impressao.ini"_s), QSettings::IniFormat);
    ini.beginGroup(u"Impressao"_s);
    auto pasta = [&](const QString& chave, const QString& padrao) {
        const QString valor = ini.value(chave).toString().trimmed();
        return valor.isEmpty() ? programa.filePath(padrao) : programa.absoluteFilePath(valor);
    };
    return {pasta(u"PastaRelatorios"_s, u"relatorios"_s), pasta(u"PastaClienteTS"_s, u"tsclient"_s)};
}

ImpressaoRelatorio::ImpressaoRelatorio(QWidget* tela, QString titulo, ConfigImpressao& config)
    : tela_(tela), titulo_(std::move(titulo)), config_(config)
{
}

ImpressaoRelatorio::~ImpressaoRelatorio() = default;

bool ImpressaoRelatorio::escolhe(int marca)
{
    // The confirmation is asked only after a print type was chosen, so giving up at either step
    // returns false.
    if (!EscolheTipoImpressao(config_, tela_, marca))
        return false;
    return confirma(u"Confirma Emissao"_s);
}

RelatorioTexto& ImpressaoRelatorio::AbreImpressao(int larguraPagina)
{
    const Sessao& s = sessao();
    relatorio_ = std::make_unique<RelatorioTexto>(config_, ContextoImpressao{s.ModuloAtual, s.NomeFilial});
    config_.pagina = 0;
    config_.linhasPagina = config_.linhasPorPagina;
    config_.larguraPagina = larguraPagina;
    config_.linhaAtual = 99;
    // The counters above are set on the shared config before either path, so the graphic and the
    // file outputs start from the same page state.
    if (config_.grafico()) {
        const QString modulo = s.ModuloAtual;
        pintorArquivo_.reset();
        paginasGraficas_.clear();
        graficaFalhou_ = false;
        relatorio_->setDesenho([this, modulo](const QStringList& linhas) {
            // Each page's text is appended before the failure check, so paginasGraficas_ ends up
            // holding every page of the report, including those already printed.
            paginasGraficas_ += bytesPaginaTexto(config_.larguraCaracter, linhas);
            if (graficaFalhou_)
                return;
            try {
                desenhaPaginaGrafica(modulo, linhas);
            } catch (const ErroImpressao& e) {
                // a printer gone since it was chosen: the rest is kept for the file
                registraErro(e.mensagem);
                // After the first failure, later pages only accumulate text; the error is thrown
                // once, from FechaImpressao, when all pages have gone by.
                graficaFalhou_ = true;
            }
        });
    } else {
        saida_.abre(config_, s.TermServ, pastasImpressao(), config_.dirImpTmp);
        relatorio_->setSaida(saida_.dispositivo());
        // The progress window appears only on a terminal server and only when the destination is
        // not 'I'.
        if (s.TermServ && config_.destino != u'I') {
            andamento_ = std::make_unique<QWidget>(nullptr, Qt::Tool);
            andamento_->setObjectName(u"foAndamentoImpressao"_s);
            andamento_->setWindowTitle(config_.arquivoSaida);
            andamento_->resize(300, 32);
            lbAndamento_ = new QLabel(andamento_.get());
            new QVBoxLayout(andamento_.get());
            andamento_->layout()->addWidget(lbAndamento_);
            centreOnScreen(*andamento_);
            andamento_->show();
            relatorio_->setAndamento([this](int pagina, int linha) {
                lbAndamento_->setText(u"Pagina: %1   Linha: %2"_s.arg(pagina).arg(linha));
                // Events are pumped once per page, at its first line, and user input is excluded,
                // so the label repaints but no other window can be clicked meanwhile.
                if (linha == 1)
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        }
    }
    relatorio_->LimpaPagina();
    return *relatorio_;
}

void ImpressaoRelatorio::desenhaPaginaGrafica(const QString& modulo, const QStringList& linhas)
{
    QPrinter& impressora = impressoraGrafica();
    // An empty output file name means a real printer, and each page then becomes a job of its own.
    if (impressora.outputFileName().isEmpty()) {
        imprimePaginaGrafica(impressora, config_, modulo, linhas);
        return;
    }
    // A file (the print dialog's "print to file") would keep only the last
    // page if each page were its own job: the pages share one.
    if (!pintorArquivo_) {
        pintorArquivo_ = std::make_unique<QPainter>();
        // The first page starts the shared job with no lines; this page's lines are then drawn
        // below, on the same painter.
        imprimePaginaGrafica(impressora, config_, modulo, {}, pintorArquivo_.get());
    } else {
        impressora.newPage();
    }
    desenhaPagina(*pintorArquivo_, linhas, fonteGrafica(config_, impressora));
}

void ImpressaoRelatorio::FechaImpressao()
{
    relatorio_->ImprimePagina();
    if (config_.grafico()) {
        // Ending the shared painter finishes the one file job; the reset that follows lets the
        // next report start a new job.
        if (pintorArquivo_ && pintorArquivo_->isActive())
            pintorArquivo_->end();
        pintorArquivo_.reset();
        // The throw comes after the painter is closed, and its message is followed by what
        // guardaRelatorioNaoImpresso returns for the kept pages.
        if (graficaFalhou_)
            throw ErroImpressao(u"Não foi possível iniciar a impressão do relatório."_s
                                + guardaRelatorioNaoImpresso(pastasImpressao(), QDateTime::currentDateTime(),
                                                             paginasGraficas_));
        return;
    }
    saida_.fecha(sessao().ModuloAtual);
    andamento_.reset();
    // The preview opens only when at least one page was printed, so an empty report opens no
    // window.
    if (config_.destino == u'V' && relatorio_->paginasImpressas() > 0)
        visualizacao_ = abreVisualizacao(config_.arquivoSaida, config_.linhasPagina, config_.paisagem(), titulo_);
    else if (config_.destino == u'T')
        mostraInformacao(u"O relatorio já pode ser impresso...\n\no arquivo foi gerado na pasta\n\nC:\\\n\n"
                         u"Minimize o Remote Desktop, e dê um duplo clique no\n\nícone ImpTmp do seu desktop."_s);
}

}  // namespace pcp

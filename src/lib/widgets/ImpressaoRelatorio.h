#pragma once
// A text report printed from a screen, the way every listing prints: the
// print-type screen and "Confirma Emissao", then the output opened for the
// destination chosen, the pages written by the report, and the output closed
// with what the destination does next (the preview, the terminal-server
// message). The report itself only writes its rows:
//
//   ImpressaoRelatorio imp(this, u"Relatorio de Formulas"_s);
//   if (!imp.escolhe())
//       return;
//   RelatorioTexto& r = imp.AbreImpressao(136);
//   ... rows through r.EscreveTexto / r.CabecalhoPagina ...
//   imp.FechaImpressao();
#include "ImpressaoTexto.h"
#include "SaidaImpressao.h"
#include "VisualizaRelatorio.h"

#include <QPointer>
#include <memory>

class QLabel;
class QPainter;
class QWidget;

namespace pcp {

// Where report files go on this machine: "relatorios" and "tsclient" under
// the program folder unless the program folder's "impressao.ini" names
// others (keys PastaRelatorios and PastaClienteTS of section [Impressao]).
PastasImpressao pastasImpressao();

class ImpressaoRelatorio {
public:
    ImpressaoRelatorio(QWidget* tela, QString titulo, ConfigImpressao& config = configImpressao());
    ~ImpressaoRelatorio();

    // EscolheTipoImpressao, then "Confirma Emissao"; false when the user gave up.
    bool escolhe(int marca = 0);
    // Page 0, the page's lines and width, the current line 99; opens the
    // output and clears the page. An output that cannot be opened throws
    // ErroImpressao.
    RelatorioTexto& AbreImpressao(int larguraPagina);
    // Prints the last page and closes the output.
    void FechaImpressao();

    RelatorioTexto& relatorio() { return *relatorio_; }
    // The preview opened by FechaImpressao() for "VISUALIZAR", while it is open.
    TfoVisualizaRelatorio* visualizacao() const { return visualizacao_; }

private:
    // Graphic mode: one page to the printer (a job of its own, or the next
    // page of the one job into a file).
    void desenhaPaginaGrafica(const QString& modulo, const QStringList& linhas);

    QWidget* tela_;
    QString titulo_;
    ConfigImpressao& config_;
    std::unique_ptr<RelatorioTexto> relatorio_;
    SaidaImpressao saida_;
    std::unique_ptr<QWidget> andamento_;  // the terminal server's small window
    QLabel* lbAndamento_ = nullptr;
    QPointer<TfoVisualizaRelatorio> visualizacao_;
    std::unique_ptr<QPainter> pintorArquivo_;  // graphic mode into a file: one job for every page
    // Graphic mode: the pages as text, kept for a printer that cannot take them.
    QByteArray paginasGraficas_;
    bool graficaFalhou_ = false;
};

}  // namespace pcp

// The print-type screen and a report printed from a screen to each destination.
#include "ImpressaoRelatorio.h"
#include "ImpressoraGrafica.h"
#include "PaginasRelatorio.h"
#include "ScriptedTest.h"
#include "Sessao.h"
#include "TableRoutines.h"
#include "TfoTipoImpr.h"
#include "VisualizaRelatorio.h"

#include <QBuffer>
#include <QComboBox>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace pcp;

namespace {

// Each test gets its own program folder in the fixture's temporary directory, so files written
// there (Printers.txt, SERVIDOR.TXT, report folders) stay with that test. The session is reset and
// given the module and branch that the standard header prints.
class TipoImpressao : public test::ScriptedTest {
protected:
    void SetUp() override
    {
        setProgramFolder(tmp.path());
        sessao() = {};
        sessao().ModuloAtual = u"PCP"_s;
        sessao().NomeFilial = u"MATRIZ"_s;
    }
    // Clearing the session again means a TermServ flag set by one test cannot reach the next.
    void TearDown() override
    {
        sessao() = {};
        test::ScriptedTest::TearDown();
    }
    // Writes a file into the program folder, where the print-type screen looks for its lists. The
    // ASSERT only returns from this helper, so the calling test goes on after a failed open.
    void escreve(const QString& nome, const QByteArray& conteudo)
    {
        QFile f(QDir(tmp.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // A three-page report in text mode through the service.
    void imprime(ImpressaoRelatorio& imp)
    {
        // The rows go through the service's text report, whatever destination and mode the config
        // names; FechaImpressao then sends the pages there.
        RelatorioTexto& r = imp.AbreImpressao(100);
        ConfigImpressao& c = r.config();
        for (int i = 1; i <= 130; ++i) {
            if (++c.linhaAtual > c.linhasPorPagina - 5) {
                r.CabecalhoPagina(u"TESTE"_s, {});
                ++c.linhaAtual;
            }
            r.EscreveTexto(c.linhaAtual, 1, u"linha %1"_s.arg(i));
        }
        imp.FechaImpressao();
    }
};

}  // namespace

TEST_F(TipoImpressao, PreviewIsLastAndChosenUnlessTerminalServer)
{
    struct Caso {
        const char* nome;
        bool termServ;
        bool servidorTxt;
        const char* rotulo;
        int selecionado;  // -1: none; 1: the last one
    };
    // Only a local run preselects VISUALIZAR. Under a terminal server nothing is selected (index
    // -1), and a SERVIDOR.TXT in the program folder changes the label to say TS printing is off.
    const Caso casos[] = {
        {"local", false, false, "*** Impressão Local", 1},
        {"ts", true, false, "*** Impressão via TS Habilitada", -1},
        {"ts desabilitado", true, true, "*** Impressão via TS Desabilitada", -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao().TermServ = c.termServ;
        // The file stays in the folder for any later case, so the case that writes it is the last
        // one.
        if (c.servidorTxt)
            escreve(u"SERVIDOR.TXT"_s, "");
        ConfigImpressao config;
        TfoTipoImpr tela(config);
        EXPECT_EQ(tela.LblMostraTs->text(), QString::fromUtf8(c.rotulo));
        EXPECT_EQ(tela.ComboBox1->itemText(tela.ComboBox1->count() - 1), u"VISUALIZAR"_s);
        EXPECT_EQ(tela.ComboBox1->currentIndex(), c.selecionado < 0 ? -1 : tela.ComboBox1->count() - 1);
    }
}

TEST_F(TipoImpressao, ClickingTheLabelEndsTerminalServerPrintingForTheRun)
{
    sessao().TermServ = true;
    escreve(u"Printers.txt"_s, "Matricial\n");
    ConfigImpressao config;
    TfoTipoImpr tela(config);
    tela.show();
    // The click changes the session itself, not just this screen. Later reports in the same run
    // therefore no longer go to the client's file.
    QTest::mouseClick(tela.LblMostraTs, Qt::LeftButton);
    EXPECT_FALSE(sessao().TermServ);
    EXPECT_TRUE(tela.LblMostraTs->isHidden());
    tela.ComboBox1->setCurrentIndex(0);
    tela.BtOK->click();
    // With TermServ still on, the same choice would give destino 'T', as the "texto via ts" case
    // below shows.
    EXPECT_EQ(config.destino, u'I');  // text mode on a printer, no longer the client's file
}

TEST_F(TipoImpressao, OrientationSetsTheLinesPerPageInGraphicMode)
{
    escreve(u"Printers.txt"_s, "Matricial\n");
    ConfigImpressao config;
    TfoTipoImpr tela(config);
    // Switching to graphic mode asks for the output through an input box. The scripted answer
    // sends the shared graphic printer to a PDF file instead of a real printer.
    script.expectInput(u"Tipo de Impressão"_s, tmp.filePath(u"grafico.pdf"_s));
    tela.RbGrafico->click();
    const struct {
        QRadioButton* botao;
        const char* linhas;
    } passos[] = {{tela.RbPaisagem, "058"}, {tela.RbRetrato, "066"}, {tela.RbCompactada, "099"},
                  {tela.RbNormal, "066"},   {tela.RbPaisagem, "058"}};
    // Each click must rewrite the lines field at once, including going back to a value shown
    // before, such as landscape returning to 058.
    for (const auto& p : passos) {
        p.botao->click();
        EXPECT_EQ(tela.EdLinhas->text(), QString::fromLatin1(p.linhas)) << p.botao->objectName().toStdString();
    }
    tela.BtOK->click();
    EXPECT_EQ(config.linhasPorPagina, 58);
    EXPECT_EQ(config.orientacao, u'P');
    // impressoraGrafica() is shared across tests, so its output file is cleared here. Otherwise
    // later graphic jobs would go on writing to this test's PDF.
    impressoraGrafica().setOutputFileName({});
}

TEST_F(TipoImpressao, PrintersFileGivesPrintersAndPorts)
{
    // Each non-blank line becomes an entry in both lists; the trailing blank line is skipped. The
    // printer list therefore has the two names plus VISUALIZAR, which gives a count of 3.
    escreve(u"Printers.txt"_s, "Matricial\n/dev/usb/lp0\n\n");
    ConfigImpressao config;
    config.impressora = u"/dev/usb/lp0"_s;
    TfoTipoImpr tela(config);
    ASSERT_EQ(tela.ComboBox1->count(), 3);
    EXPECT_EQ(tela.ComboBox1->itemText(0), u"Matricial"_s);
    EXPECT_EQ(tela.ComboBox2->itemText(0), u"Matricial"_s);
    EXPECT_EQ(tela.ComboBox2->itemText(1), u"/dev/usb/lp0"_s);
    // The printer saved in config.impressora is selected again in both lists when the screen
    // opens.
    EXPECT_EQ(tela.ComboBox1->currentIndex(), 1);  // the one chosen before
    EXPECT_EQ(tela.ComboBox2->currentIndex(), 1);
    EXPECT_TRUE(tela.ComboBox2->isHidden());
}

TEST_F(TipoImpressao, OkWritesTheChoices)
{
    struct Caso {
        const char* nome;
        bool termServ;
        int impressora;  // index in the list; -1 the last (VISUALIZAR)
        bool grafico, compactada, paisagem;
        int larguraEsperada;
        QChar modo, orientacao, destino;
        const char* linhas;
    };
    escreve(u"Printers.txt"_s, "Matricial\n");
    // larguraCaracter is 15 when compressed and 18 otherwise. Destino is 'V' for preview, 'I' for
    // a printer and 'T' for the terminal-server client file. Graphic mode gives 'I' even under a
    // terminal server, as the "grafico paisagem" case shows.
    const Caso casos[] = {
        {"visualizar", false, -1, false, true, false, 15, u'T', u'R', u'V', "066"},
        {"texto local", false, 0, false, false, false, 18, u'T', u'R', u'I', "066"},
        {"texto via ts", true, 0, false, true, false, 15, u'T', u'R', u'T', "066"},
        {"grafico paisagem", true, 0, true, true, true, 15, u'G', u'P', u'I', "099"},
        {"grafico retrato normal", false, 0, true, false, false, 18, u'G', u'R', u'I', "066"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao().TermServ = c.termServ;
        ConfigImpressao config;
        TfoTipoImpr tela(config);
        tela.ComboBox1->setCurrentIndex(c.impressora < 0 ? tela.ComboBox1->count() - 1 : c.impressora);
        (c.compactada ? tela.RbCompactada : tela.RbNormal)->click();
        // Graphic mode disables the printer list, shows the orientation box and makes the lines
        // field read-only, so the lines come only from orientation and compression.
        if (c.grafico) {
            script.expectInput(u"Tipo de Impressão"_s, tmp.filePath(u"grafico.pdf"_s));
            tela.RbGrafico->click();
            EXPECT_FALSE(tela.GbOrientacao->isHidden());
            EXPECT_FALSE(tela.ComboBox1->isEnabled());
            (c.paisagem ? tela.RbPaisagem : tela.RbRetrato)->click();
            (c.compactada ? tela.RbCompactada : tela.RbNormal)->click();
            EXPECT_TRUE(tela.EdLinhas->isReadOnly());
        } else {
            tela.RbTexto->click();
        }
        EXPECT_EQ(tela.EdLinhas->text(), QString::fromLatin1(c.linhas));
        tela.BtOK->click();
        EXPECT_EQ(tela.result(), QDialog::Accepted);
        EXPECT_EQ(config.larguraCaracter, c.larguraEsperada);
        EXPECT_EQ(config.modo, c.modo);
        EXPECT_EQ(config.orientacao, c.orientacao);
        EXPECT_EQ(config.destino, c.destino);
        EXPECT_EQ(config.linhasPorPagina, QString::fromLatin1(c.linhas).toInt());
        // In graphic mode the font follows the choices: 12 points normal, 7 compressed portrait, 8
        // compressed landscape.
        if (c.grafico) {
            EXPECT_EQ(fonteRelatorio(config).pointSize(), c.compactada ? (c.paisagem ? 8 : 7) : 12);
        }
    }
}

TEST_F(TipoImpressao, LinesPerPageOutsideTheRangeAreRefused)
{
    // Zero, non-digits and an empty field all get the same message. The dialog stays open and
    // config keeps its earlier 40 lines.
    for (const char* texto : {"0", "abc", ""}) {
        SCOPED_TRACE(texto);
        ConfigImpressao config;
        config.linhasPorPagina = 40;
        TfoTipoImpr tela(config);
        tela.EdLinhas->setText(QString::fromLatin1(texto));
        script.expect(u"Linhas por pagina deve ser um número de 1 a 999."_s);
        tela.BtOK->click();
        EXPECT_NE(tela.result(), QDialog::Accepted);
        EXPECT_EQ(config.linhasPorPagina, 40);
        // Checked inside the loop so each value must raise its own message.
        checkScript();
    }
}

// Fewer lines than the standard header, the column titles and one row
// would print headers alone.
TEST_F(TipoImpressao, APageTooShortForTheHeaderAndARowIsRefused)
{
    // Both 1 and 006 fall below the 7-line minimum the message names, while 007 is accepted just
    // after the loop. The leading zeros match the three-digit form the screen itself shows.
    for (const char* texto : {"1", "006"}) {
        SCOPED_TRACE(texto);
        ConfigImpressao config;
        config.linhasPorPagina = 40;
        TfoTipoImpr tela(config);
        tela.EdLinhas->setText(QString::fromLatin1(texto));
        script.expect(u"Linhas por pagina: a página precisa de ao menos 7 linhas, para o cabeçalho e uma linha do "
                      u"relatório."_s);
        tela.BtOK->click();
        EXPECT_NE(tela.result(), QDialog::Accepted);
        EXPECT_EQ(config.linhasPorPagina, 40);
        checkScript();
    }
    ConfigImpressao config;
    TfoTipoImpr tela(config);
    tela.EdLinhas->setText(u"007"_s);
    tela.BtOK->click();
    EXPECT_EQ(tela.result(), QDialog::Accepted);
    EXPECT_EQ(config.linhasPorPagina, 7);
}

TEST_F(TipoImpressao, ChoosingPreviewSwitchesToText)
{
    ConfigImpressao config;
    config.modo = u'G';
    escreve(u"Printers.txt"_s, "Matricial\n");
    // The second argument is the caller's mark that leaves the printer list with no selection
    // (index -1), as the next line checks.
    TfoTipoImpr tela(config, 1);
    EXPECT_EQ(tela.ComboBox1->currentIndex(), -1);  // the caller's mark: nothing chosen
    tela.ComboBox1->setEnabled(true);
    // With one printer listed, index 1 is VISUALIZAR. Choosing it moves the screen out of the
    // graphic mode given in config and hides orientation.
    tela.ComboBox1->setCurrentIndex(1);
    EXPECT_TRUE(tela.RbTexto->isChecked());
    EXPECT_TRUE(tela.GbOrientacao->isHidden());
}

TEST_F(TipoImpressao, PreviewShowsTheReportAndSavesItsPdf)
{
    ConfigImpressao config;
    config.destino = u'V';
    config.linhasPorPagina = 66;
    ImpressaoRelatorio imp(nullptr, u"Teste"_s, config);
    imprime(imp);
    ASSERT_TRUE(imp.visualizacao());
    TfoVisualizaRelatorio& v = *imp.visualizacao();
    // Three pages follow from the 57 rows a page worked out in imprime.
    EXPECT_EQ(v.quantidadePaginas(), 3);  // 57 rows a page under a header of four lines
    // The preview's text is written first to a TMP file in the program folder's relatorios folder,
    // and config.arquivoSaida records where.
    EXPECT_TRUE(QFileInfo(config.arquivoSaida).fileName().startsWith(u"TMP"_s));
    EXPECT_TRUE(config.arquivoSaida.startsWith(tmp.filePath(u"relatorios"_s)));
    // mostraPagina and paginaAtual count from 1, while paginas().pagina counts from 0. Page 3 is
    // therefore pagina(2), whose line at index 4 is the first row, 115.
    v.mostraPagina(3);
    EXPECT_EQ(v.paginaAtual(), 3);
    EXPECT_TRUE(v.paginas().pagina(2).at(4).startsWith(u"linha 115"_s));
    const QString pdf = tmp.filePath(u"teste.pdf"_s);
    script.expectInput(u"Salvar PDF"_s, pdf);
    v.btSalvarPdfClick();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    f.close();

    // a PDF that cannot be written says why and leaves nothing
    const QString semPasta = tmp.filePath(u"nao/existe/teste.pdf"_s);
    script.expectInput(u"Salvar PDF"_s, semPasta);
    script.expect(u"Não foi possível gravar o arquivo %1: a pasta %2 não existe."_s.arg(
        semPasta, tmp.filePath(u"nao/existe"_s)));
    v.btSalvarPdfClick();
    // a printer that cannot start the job (gone, or its file cannot be made) is said
    script.expectInput(u"Imprimir"_s, semPasta);
    script.expect(u"Não foi possível iniciar a impressão do relatório."_s);
    v.btImprimirClick();
    checkScript();
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(u"nao"_s)));
    impressoraGrafica().setOutputFileName({});
    v.close();
}

TEST_F(TipoImpressao, TerminalServerFileEndsWithTheImpTmpMessage)
{
    sessao().TermServ = true;
    ConfigImpressao config;
    config.destino = u'T';
    ImpressaoRelatorio imp(nullptr, u"Teste"_s, config);
    // Under a terminal server with destino 'T', no preview is opened. The user gets this message
    // telling them to print from the client, and the blank dirImpTmp sends the file to drive C.
    script.expect(u"O relatorio já pode ser impresso...\n\no arquivo foi gerado na pasta\n\nC:\\\n\n"
                  u"Minimize o Remote Desktop, e dê um duplo clique no\n\nícone ImpTmp do seu desktop."_s);
    imprime(imp);
    EXPECT_TRUE(config.arquivoSaida.startsWith(tmp.filePath(u"tsclient/C/TMP"_s))) << config.arquivoSaida.toStdString();
    EXPECT_FALSE(imp.visualizacao());
}

// The graphic sizes (12, compressed 7/8) stay when the page fits the paper;
// a page that would run off it (99 lines landscape, 136 columns at size 12)
// gets a smaller font instead of losing its lines.
TEST(FonteGrafica, TheUsualSizeUnlessThePageWouldRunOffThePaper)
{
    const struct {
        const char* nome;
        bool compactada, paisagem;
        int linhas, colunas;
        // Zero here means the test expects a size below fonteRelatorio's usual one rather than an
        // exact value.
        double pontos;  // 0: smaller than the usual size, and the page fits
    } casos[] = {
        {"retrato compactada cabe", true, false, 40, 100, 7},
        {"paisagem compactada cabe", true, true, 40, 100, 8},
        {"paisagem compactada 99 linhas", true, true, 99, 160, 0},
        {"retrato normal 136 colunas", false, false, 66, 136, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&b);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(c.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
        ConfigImpressao config;
        config.modo = u'G';
        config.larguraCaracter = c.compactada ? 15 : 18;
        config.orientacao = c.paisagem ? u'P' : u'R';
        config.linhasPagina = c.linhas;
        config.larguraPagina = c.colunas;
        const QFont f = fonteGrafica(config, pdf);
        const QFontMetricsF m(f, &pdf);
        if (c.pontos > 0) {
            EXPECT_EQ(f.pointSizeF(), c.pontos);
        } else {
            EXPECT_LT(f.pointSizeF(), fonteRelatorio(config).pointSizeF());
        }
        // Whatever size is picked, every line and every column must fit on the A4 page in the
        // chosen orientation. The width is measured by the advance of 'M'.
        EXPECT_LE(m.height() * c.linhas, pdf.height());
        EXPECT_LE(m.horizontalAdvance(u'M') * c.colunas, pdf.width());
    }
}

// A printer gets one job a page; a file chosen in the print dialog gets every
// page in one job, or each page would overwrite the one before.
TEST_F(TipoImpressao, GraphicModeIntoAFileKeepsEveryPage)
{
    ConfigImpressao config;
    config.modo = u'G';
    config.orientacao = u'P';
    config.larguraCaracter = 15;
    config.linhasPorPagina = 99;
    const QString pdf = tmp.filePath(u"grafico.pdf"_s);
    // escolheImpressora shows the print dialog, scripted here to choose a PDF file. It returns
    // true once the shared printer's output file is set.
    script.expectInput(u"Imprimir"_s, pdf);
    ASSERT_TRUE(escolheImpressora(u"Imprimir"_s));
    EXPECT_EQ(impressoraGrafica().outputFileName(), pdf);
    ImpressaoRelatorio imp(nullptr, u"Teste"_s, config);
    imprime(imp);  // two pages
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // The word boundary keeps the count to page objects, leaving out the /Pages tree node.
    EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression(u"/Type\\s*/Page\\b"_s)), 2);
    impressoraGrafica().setOutputFileName({});
}

TEST_F(TipoImpressao, PreviewOnATerminalServerWritesOnTheClientAndOpens)
{
    sessao().TermServ = true;
    ConfigImpressao config;
    config.destino = u'V';
    // dirImpTmp names the client drive when no ImpTmp.txt is present, so the preview file goes to
    // tsclient/E. It still opens in the preview rather than ending with the ImpTmp message.
    config.dirImpTmp = u"E"_s;
    ImpressaoRelatorio imp(nullptr, u"Teste"_s, config);
    imprime(imp);
    EXPECT_TRUE(config.arquivoSaida.startsWith(tmp.filePath(u"tsclient/E/TMP"_s))) << config.arquivoSaida.toStdString();
    ASSERT_TRUE(imp.visualizacao());
    EXPECT_EQ(imp.visualizacao()->quantidadePaginas(), 3);
    imp.visualizacao()->close();
}

// Graphic mode on a printer that is no longer installed (removed after it was
// chosen): said in the program's words, and the report is kept as a report
// file rather than lost.
TEST_F(TipoImpressao, AGraphicReportWhosePrinterIsGoneIsKeptAsAFile)
{
    ConfigImpressao config;
    config.modo = u'G';
    config.destino = u'I';
    config.linhasPorPagina = 66;
    QPrinter& impressora = impressoraGrafica();
    // The output file is cleared and the format set to native so the job really goes to the named
    // printer, not to a file left by an earlier test.
    impressora.setOutputFileName({});
    impressora.setOutputFormat(QPrinter::NativeFormat);
    impressora.setPrinterName(u"PCP_IMPRESSORA_REMOVIDA"_s);
    ImpressaoRelatorio imp(nullptr, u"Teste"_s, config);
    try {
        imprime(imp);
        FAIL() << "the report printed on a printer that is not there";
    } catch (const ErroImpressao& e) {
        // The message must name the saved report file. The capture takes that path without the
        // final period so it can be reopened below.
        const QRegularExpressionMatch m =
            QRegularExpression(u"^Não foi possível iniciar a impressão do relatório.\nO relatório foi gravado em (.+)\\.$"_s)
                .match(e.mensagem);
        ASSERT_TRUE(m.hasMatch()) << e.mensagem.toStdString();
        EXPECT_TRUE(m.captured(1).startsWith(tmp.filePath(u"relatorios"_s)));
        PaginasRelatorio paginas;
        // kPelasMarcas reopens the saved file split at its page marks. Getting the same three
        // pages and row 115 as the preview shows that nothing was lost.
        ASSERT_TRUE(paginas.abre(m.captured(1), PaginasRelatorio::kPelasMarcas));
        ASSERT_EQ(paginas.quantidade(), 3);  // every page, none lost
        EXPECT_TRUE(paginas.pagina(2).at(4).startsWith(u"linha 115"_s));
    }
}

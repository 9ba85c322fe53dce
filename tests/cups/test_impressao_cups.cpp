// Printing through a real CUPS scheduler: a private cupsd of the test's own
// (scripts/cups-teste, its own folder and socket, stopped at the end) with a
// cups-pdf printer and a raw network printer the test plays itself. A report
// is printed from the print-type screen in graphic mode and as a raw text job;
// every line must arrive. Skipped when cupsd is not installed; the PDF printer
// needs cups-pdf, which runs only under a scheduler started by root.
//   ctest -L cups
#include "ImpressaoRelatorio.h"
#include "ImpressoraGrafica.h"
#include "PaginasRelatorio.h"
#include "ScriptedTest.h"
#include "Sessao.h"
#include "TableRoutines.h"
#include "TfoTipoImpr.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <pwd.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace pcp;

namespace {

constexpr int kEspera = 60000;  // the longest a job may take to come out, in ms

// Runs a command to its end; its exit status (-1 when it could not run).
int roda(const QString& programa, const QStringList& args, QString* saida = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    if (!p.waitForFinished(kEspera) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    if (saida)
        *saida = QString::fromLocal8Bit(p.readAll()).trimmed();
    return p.exitCode();
}

// The scheduler of the whole suite; `socket` empty when it could not start.
struct Agendador {
    QTemporaryDir pasta;
    QString socket;
    QString porque;  // why there is none
    bool naoInstalado = false;
};
Agendador* agendador = nullptr;

// A network printer taking raw jobs (as a dot-matrix printer behind a print
// server): what each job sent, once the job closed its connection.
class ImpressoraDeRede : public QObject {
public:
    ImpressoraDeRede()
    {
        servidor_.listen(QHostAddress::LocalHost);
        connect(&servidor_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = servidor_.nextPendingConnection()) {
                auto* recebido = new QByteArray;
                connect(s, &QTcpSocket::readyRead, s, [s, recebido] { *recebido += s->readAll(); });
                connect(s, &QTcpSocket::readChannelFinished, s, [this, s, recebido] {
                    *recebido += s->readAll();
                    jobs << *recebido;
                    delete recebido;
                    s->disconnectFromHost();
                    s->deleteLater();
                });
            }
        });
    }
    QString uri() const { return u"socket://127.0.0.1:%1"_s.arg(servidor_.serverPort()); }
    QList<QByteArray> jobs;

private:
    QTcpServer servidor_;
};

class ImpressaoCups : public test::ScriptedTest {
protected:
    static void SetUpTestSuite()
    {
        agendador = new Agendador;
        const int status = roda(QStringLiteral(PCP_CUPS_TESTE), {u"inicia"_s, agendador->pasta.path()},
                                &agendador->socket);
        agendador->naoInstalado = status == 3;
        if (status == 3)
            agendador->porque = u"cupsd não está instalado"_s;
        else if (status != 0)
            agendador->porque = u"o cupsd de teste não iniciou: "_s + agendador->socket;
        if (status != 0)
            agendador->socket.clear();
        else
            qputenv("CUPS_SERVER", agendador->socket.toLocal8Bit());
    }
    static void TearDownTestSuite()
    {
        if (!agendador->socket.isEmpty())
            roda(QStringLiteral(PCP_CUPS_TESTE), {u"para"_s, agendador->pasta.path()});
        qunsetenv("CUPS_SERVER");
        delete agendador;
        agendador = nullptr;
    }

    void SetUp() override
    {
        if (agendador->socket.isEmpty() && (agendador->naoInstalado || ::geteuid() != 0))
            GTEST_SKIP() << agendador->porque.toStdString();
        // root can always run a scheduler of its own: not starting is a fault
        ASSERT_FALSE(agendador->socket.isEmpty()) << agendador->porque.toStdString();
        setProgramFolder(tmp.path());
        sessao() = {};
        // the graphic jobs' title, which names the PDFs cups-pdf writes
        titulo_ = u"PCPCUPS%1"_s.arg(QCoreApplication::applicationPid());
        sessao().ModuloAtual = titulo_;
        sessao().NomeFilial = u"MATRIZ"_s;
    }
    void TearDown() override
    {
        for (const QString& p : impressorasCriadas_)
            roda(u"lpadmin"_s, {u"-x"_s, p});
        for (const QString& pdf : pdfs())
            QFile::remove(pdf);
        impressoraGrafica().setPrinterName({});
        sessao() = {};
        test::ScriptedTest::TearDown();
    }

    // cups-pdf runs only as root, so only a scheduler started by root has it.
    static bool temCupsPdf()
    {
        return ::geteuid() == 0 && QFile::exists(u"/usr/lib/cups/backend/cups-pdf"_s)
               && QFile::exists(kPpdPdf);
    }
    void adicionaImpressora(const QString& nome, const QStringList& como)
    {
        QString saida;
        ASSERT_EQ(roda(u"lpadmin"_s, QStringList{u"-p"_s, nome, u"-E"_s} + como, &saida), 0) << saida.toStdString();
        impressorasCriadas_ << nome;
    }
    void removeImpressora(const QString& nome)
    {
        ASSERT_EQ(roda(u"lpadmin"_s, {u"-x"_s, nome}), 0);
        impressorasCriadas_.removeAll(nome);
    }
    // Jobs of the printer not yet done.
    static bool ocupada(const QString& impressora)
    {
        QString saida;
        return roda(u"lpstat"_s, {u"-o"_s, impressora}, &saida) != 0 || !saida.isEmpty();
    }
    // The PDFs cups-pdf wrote for this test: in "PDF" of the job owner's home,
    // named after the job's title.
    QStringList pdfs() const
    {
        if (titulo_.isEmpty())
            return {};  // skipped before it had a title: nothing of its own
        const passwd* dono = ::getpwuid(::geteuid());
        const QDir pasta(QString::fromLocal8Bit(dono ? dono->pw_dir : "/root") + u"/PDF"_s);
        QStringList caminhos;
        for (const QString& nome : pasta.entryList({titulo_ + u"*.pdf"_s}, QDir::Files))
            caminhos << pasta.filePath(nome);
        // in the order of the jobs, whose number ends the name ("..._job_12.pdf")
        const QRegularExpression numero(u"(\\d+)\\.pdf$"_s);
        std::sort(caminhos.begin(), caminhos.end(), [&](const QString& a, const QString& b) {
            return numero.match(a).captured(1).toInt() < numero.match(b).captured(1).toInt();
        });
        return caminhos;
    }

    // The print-type screen as the user answers it: a printer of the list
    // (text mode, or "VISUALIZAR"), or graphic mode on a printer of the
    // system's print dialog; then "OK" and "Confirma Emissao".
    bool escolhe(ImpressaoRelatorio& imp, const QString& daLista, const QString& grafica = {})
    {
        if (!grafica.isEmpty())
            script.expectInput(u"Tipo de Impressão"_s, grafica);
        script.expect(u"Confirma Emissao"_s, MsgAnswer::Yes);
        QTimer::singleShot(0, [daLista, grafica] {
            auto* tela = qobject_cast<TfoTipoImpr*>(QApplication::activeModalWidget());
            ASSERT_NE(tela, nullptr);
            if (!daLista.isEmpty())
                tela->ComboBox1->setCurrentIndex(tela->ComboBox1->findText(daLista));
            if (!grafica.isEmpty())
                tela->RbGrafico->click();
            tela->BtOK->click();
        });
        return imp.escolhe();
    }
    // Each line starts with a mark: the first glyph a page draws may come back
    // from pdftotext as nothing (see confereLinhas), and then it is the mark.
    static QString linha(int i) { return u"#LINHA %1 AÇÚCAR E CAFÉ"_s.arg(i, 3, 10, QChar(u'0')); }
    // Two pages of numbered lines, no header (whose time would differ between runs).
    static void escreve(ImpressaoRelatorio& imp)
    {
        RelatorioTexto& r = imp.AbreImpressao(80);
        ConfigImpressao& c = r.config();
        for (int i = 1; i <= kLinhas; ++i) {
            if (++c.linhaAtual > c.linhasPorPagina) {
                r.ImprimePagina();
                r.LimpaPagina();
                c.linhaAtual = 1;
            }
            r.EscreveTexto(c.linhaAtual, 1, linha(i));
        }
        imp.FechaImpressao();
    }

    // The lines of one PDF, the first of them numbered `primeira`.
    void confereLinhas(const QStringList& impressas, int primeira);

    static constexpr int kLinhas = 100;  // two pages of 66 (text) or 99 (graphic) lines
    static inline const QString kPpdPdf = u"/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"_s;
    QStringList impressorasCriadas_;
    QString titulo_;
};

TEST_F(ImpressaoCups, ThePrintersAreOfferedAndEveryLineIsPrintedInBothModes)
{
    ImpressoraDeRede rede;
    adicionaImpressora(u"PCPRAW"_s, {u"-v"_s, rede.uri(), u"-m"_s, u"raw"_s});
    if (temCupsPdf())
        adicionaImpressora(u"PCPPDF"_s, {u"-v"_s, u"cups-pdf:/"_s, u"-P"_s, kPpdPdf});
    ConfigImpressao config;
    {
        TfoTipoImpr tela(config);
        QStringList oferecidas;
        for (int i = 0; i < tela.ComboBox1->count(); ++i)
            oferecidas << tela.ComboBox1->itemText(i);
        EXPECT_TRUE(oferecidas.contains(u"PCPRAW"_s)) << oferecidas.join(u", "_s).toStdString();
        EXPECT_EQ(oferecidas.contains(u"PCPPDF"_s), temCupsPdf());
    }

    // as a raw text job: the printer gets the report file's bytes
    ImpressaoRelatorio texto(nullptr, u"Teste"_s, config);
    ASSERT_TRUE(escolhe(texto, u"PCPRAW"_s));
    EXPECT_EQ(config.destino, u'I');
    escreve(texto);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rede.jobs.isEmpty(); }, kEspera)) << "the raw job never arrived";
    ImpressaoRelatorio arquivo(nullptr, u"Teste"_s, config);
    ASSERT_TRUE(escolhe(arquivo, u"VISUALIZAR"_s));
    escreve(arquivo);
    QFile relatorio(config.arquivoSaida);
    ASSERT_TRUE(relatorio.open(QIODevice::ReadOnly));
    EXPECT_EQ(rede.jobs.value(0), relatorio.readAll());
    if (arquivo.visualizacao())
        arquivo.visualizacao()->close();

    if (!temCupsPdf())
        GTEST_SKIP() << "cups-pdf needs a scheduler started by root: graphic printing left out";
    // graphic mode: one job a page, each written by cups-pdf as a PDF
    ImpressaoRelatorio grafico(nullptr, u"Teste"_s, config);
    ASSERT_TRUE(escolhe(grafico, {}, u"PCPPDF"_s));
    EXPECT_EQ(config.modo, u'G');
    escreve(grafico);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pdfs().size() == 2 && !ocupada(u"PCPPDF"_s); }, kEspera))
        << "PDFs written: " << pdfs().join(u", "_s).toStdString();
    int lidas = 0;
    for (const QString& pdf : pdfs()) {
        QString pagina;
        if (roda(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}, &pagina) != 0) {
            // without poppler's pdftotext the PDFs can only be seen to be PDFs
            QFile f(pdf);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.read(5), QByteArray("%PDF-"));
            lidas = kLinhas;
            continue;
        }
        QStringList impressas;
        for (QString l : pagina.split(u'\n')) {
            l.remove(u'\f');
            if (!l.trimmed().isEmpty())
                impressas << l.trimmed();
        }
        confereLinhas(impressas, lidas + 1);
        lidas += int(impressas.size());
    }
    EXPECT_EQ(lidas, kLinhas);
}

// cups-pdf writes its PDF through Ghostscript, which may give the text back in
// the glyphs' own codes: the same code for the same letter, though not the
// letter, and the page's first glyph (code 32) read as a blank. So every line
// must be there, in order, each letter read through one key (one code per
// letter, one letter per code) that the lines themselves give.
void ImpressaoCups::confereLinhas(const QStringList& impressas, int primeira)
{
    QHash<QChar, QChar> chave, inversa;  // each PDF has fonts, and so codes, of its own
    for (int i = 0; i < impressas.size(); ++i) {
        const QString& lida = impressas[i];
        QString esperada = linha(primeira + i);
        if (lida.size() == esperada.size() - 1)
            esperada.remove(0, 1);  // the mark, read as nothing
        ASSERT_EQ(lida.size(), esperada.size()) << "line " << primeira + i << ": " << lida.toStdString();
        for (int c = 0; c < esperada.size(); ++c) {
            const QChar letra = esperada[c], codigo = lida[c];
            ASSERT_EQ(chave.value(letra, codigo), codigo) << "line " << primeira + i << " column " << c + 1;
            ASSERT_EQ(inversa.value(codigo, letra), letra) << "line " << primeira + i << " column " << c + 1;
            chave.insert(letra, codigo);
            inversa.insert(codigo, letra);
        }
    }
}

// A printer removed between the choice and the job: the program says it in
// its own words and the report is kept as a report file.
TEST_F(ImpressaoCups, APrinterGoneBeforeTheJobKeepsTheReport)
{
    adicionaImpressora(u"PCPSOME"_s, {u"-v"_s, u"socket://127.0.0.1:9"_s, u"-m"_s, u"raw"_s});
    ConfigImpressao config;
    ImpressaoRelatorio grafico(nullptr, u"Teste"_s, config);
    ASSERT_TRUE(escolhe(grafico, {}, u"PCPSOME"_s));
    removeImpressora(u"PCPSOME"_s);
    try {
        escreve(grafico);
        FAIL() << "printed on a printer that is gone";
    } catch (const ErroImpressao& e) {
        const QRegularExpressionMatch m = QRegularExpression(
            u"^Não foi possível iniciar a impressão do relatório.\nO relatório foi gravado em (.+)\\.$"_s)
                                              .match(e.mensagem);
        ASSERT_TRUE(m.hasMatch()) << e.mensagem.toStdString();
        PaginasRelatorio paginas;
        ASSERT_TRUE(paginas.abre(m.captured(1), PaginasRelatorio::kPelasMarcas));
        ASSERT_EQ(paginas.quantidade(), 2);
        EXPECT_TRUE(paginas.pagina(0).first().startsWith(linha(1)));
        EXPECT_TRUE(paginas.pagina(1).join(u'\n').contains(linha(kLinhas))) << "every page, none lost";
    }
}

}  // namespace

// Reports written by the batch command: a report file turned into a PDF or
// plain text, and a report with a batch form run on a branch. Bad input is
// refused with status 2 and nothing written.
#include "CapturaLote.h"
#include "ConteudoPasta.h"
#include "../stock/EstoqueFixture.h"
#include "ImpressaoTexto.h"
#include "Lote.h"
#include "Opcoes.h"
#include "RelatorioDeLote.h"
#include "Tabelas.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <sys/stat.h>

namespace pcp::test {
namespace {

// A fixed clock for every report in this file, so the header reads DATA.:05/03/2026 and HORA.:
// 14:07:09 and the expected text can be written out in full.
const QDateTime kAgora(QDate(2026, 3, 5), QTime(14, 7, 9));

// The rows of the test report: a header whenever the line passes lines per
// page - 5, then "n Tinta nº n ação".
void linhasDeTeste(RelatorioTexto& r, int quantas)
{
    ConfigImpressao& c = r.config();
    for (int i = 1; i <= quantas; ++i) {
        if (++c.linhaAtual > c.linhasPorPagina - 5) {
            r.CabecalhoPagina(u"RELATORIO DE TESTE"_s, {});
            // The column heading goes one line below the page header. The += 2 then leaves one
            // blank line before the first row.
            r.EscreveTexto(++c.linhaAtual, 1, u"CODIGO DESCRICAO"_s);
            c.linhaAtual += 2;
        }
        // arg(i, 6) right-aligns the number in six columns, giving "     1" for 1. The description
        // starts at column 8, one blank after it.
        r.EscreveTexto(c.linhaAtual, 1, u"%1"_s.arg(i, 6));
        r.EscreveTexto(c.linhaAtual, 8, u"Tinta nº %1 ação"_s.arg(i));
    }
}

// A report file as the preview gets it: `larguraCaracter` 0 writes no page marks.
QByteArray arquivoImp(int linhasPorPagina, int quantas, int larguraCaracter = 15)
{
    ConfigImpressao c;
    c.larguraCaracter = larguraCaracter;
    // 40 columns is why the expected text has a rule of 40 dashes.
    c.larguraPagina = 40;
    c.linhasPorPagina = c.linhasPagina = linhasPorPagina;
    // Starting above any page limit makes the first row open a page with its header.
    c.linhaAtual = 99;
    // The report is caught in memory and returned as bytes, which the tests then write under
    // whatever file name they need.
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    RelatorioTexto r(c, {u"PCP"_s, u"MATRIZ"_s, [] { return kAgora; }});
    r.setSaida(&b);
    r.LimpaPagina();
    linhasDeTeste(r, quantas);
    r.ImprimePagina();
    return b.data();
}

QByteArray le(const QString& arquivo)
{
    QFile f(arquivo);
    // A missing or unreadable file gives an empty array, so the check that uses it fails instead
    // of the test stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int paginasDoPdf(const QByteArray& pdf)
{
    // Latin-1 turns every byte into one character, so binary streams cannot break the decoding.
    // The \b keeps the page-tree node "/Type /Pages" out of the count.
    return int(QString::fromLatin1(pdf).count(QRegularExpression(u"/Type\\s*/Page\\b"_s)));
}

class RelatorioLote : public EstoqueFixture {
protected:
    void SetUp() override
    {
        EstoqueFixture::SetUp();
        // The tables are declared before the company store is opened on tmp.
        declaraTabelas();
        store = Store::openCompany(tmp.path());
        // Branch 1, named MATRIZ, is what puts "PCP:MATRIZ" into the header of the batch-form
        // report.
        linha(u"Filial"_s, {{u"Filial"_s, 1}, {u"NOME"_s, u"MATRIZ"_s}, {u"FATMODNF"_s, 0}});
    }
    QString arquivo(const QString& nome) const { return pasta.filePath(nome); }
    QString grava(const QString& nome, const QByteArray& bytes) const
    {
        QFile f(arquivo(nome));
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Returns the full path, ready to pass as --arquivo.
        return f.fileName();
    }
    int roda(const QStringList& args)
    {
        // Runs the batch command and captures its output, unlike the last test, which starts the
        // built program. Only the progress text and the status are kept.
        const SaidaCapturada s = executaCapturando(args);
        andamento = s.andamento;
        return s.status;
    }
    // The output folder is kept apart from the company folder tmp, so the snapshot of
    // conteudoPasta sees only report files.
    QTemporaryDir pasta;
    QString andamento;
};

TEST_F(RelatorioLote, AReportFileBecomesAPdfAndPlainText)
{
    // Five rows on 14-line pages, so the report has two pages.
    const QString imp = grava(u"TMP46086588.IMP"_s, arquivoImp(14, 5));
    const QString pdf = arquivo(u"rel.pdf"_s), txt = arquivo(u"rel.txt"_s);
    ASSERT_EQ(roda({u"relatorio"_s, u"--arquivo"_s, imp, u"--pdf"_s, pdf, u"--texto"_s, txt}), LoteOk);
    // The progress text must give the page count. It is printed on failure.
    EXPECT_TRUE(andamento.contains(u"2 páginas"_s)) << andamento.toStdString();

    // the text: what the page shows, without the marks and trailing blanks
    auto pagina = [](const char* pag, QStringList linhas) -> QString {
        // The header lines as the text output shows them. The page number is padded to ten digits.
        QStringList todas{u"PCP:MATRIZ              DATA.:05/03/2026"_s, u"SISTEMA: ARDENO INFORMATHORA.:  14:07:09"_s,
                          u"RELATORIO DE TESTE      PAG..:"_s + QString::fromLatin1(pag), QString(40, u'-'),
                          u"CODIGO DESCRICAO"_s, {}};
        todas += linhas;
        // Each page is padded with blank lines to its 14 lines. Only trailing blanks within a line
        // are dropped.
        while (todas.size() < 14)
            todas << QString();
        return todas.join(u'\n') + u'\n';
    };
    const QString esperado =
        pagina("0000000001", {u"     1 Tinta nº 1 ação"_s, u"     2 Tinta nº 2 ação"_s, u"     3 Tinta nº 3 ação"_s})
        + u'\f'
        + pagina("0000000002", {u"     4 Tinta nº 4 ação"_s, u"     5 Tinta nº 5 ação"_s});
    // Pages are joined by a form feed, and every line, the last included, ends with \n.
    EXPECT_EQ(QString::fromUtf8(le(txt)), esperado);

    const QByteArray bytes = le(pdf);
    // The file must start with the PDF signature and hold two page objects.
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_EQ(paginasDoPdf(bytes), 2);
}

// Pages follow the marks the file carries; a file without them is cut every
// --linhas lines (66 when not given).
TEST_F(RelatorioLote, PagesFollowTheMarksOrTheLinesAsked)
{
    // 9 rows at 3 per page make 3 marked pages. --linhas 7 takes precedence over the marks and
    // cuts each 14-line page in two, giving 6. Without marks, 14 lines give 3 pages again. The
    // default of 66 holds all 42 lines on one page.
    const struct {
        const char* nome;
        QByteArray imp;
        QStringList extra;
        int paginas;
    } casos[] = {
        {"marcas", arquivoImp(14, 9), {}, 3},
        {"marcas, --linhas manda", arquivoImp(14, 9), {u"--linhas"_s, u"7"_s}, 6},
        {"sem marcas", arquivoImp(14, 9, 0), {u"--linhas"_s, u"14"_s}, 3},
        {"sem marcas, 66", arquivoImp(14, 9, 0), {}, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case rewrites the same input file and output file.
        const QString imp = grava(u"r.IMP"_s, c.imp);
        const QString txt = arquivo(u"r.txt"_s);
        ASSERT_EQ(roda(QStringList{u"relatorio"_s, u"--arquivo"_s, imp, u"--texto"_s, txt} + c.extra), LoteOk);
        // Pages in the text are counted as form feeds + 1.
        EXPECT_EQ(le(txt).count('\f') + 1, c.paginas);
        // No escape byte from the report file may reach the text output.
        EXPECT_FALSE(le(txt).contains('\x1b'));
    }
}

TEST_F(RelatorioLote, BadInputIsRefusedAndNothingIsWritten)
{
    const QString imp = grava(u"r.IMP"_s, arquivoImp(14, 5));
    const QString vazio = grava(u"vazio.IMP"_s, {});
    // The output every case names. Its old contents must survive each refusal, because the folder
    // snapshot is compared after each run.
    const QString existente = grava(u"antigo.pdf"_s, "o PDF de ontem");
    // A folder, used both as a wrong input and as a wrong output.
    QDir(pasta.path()).mkdir(u"sub"_s);
    // An output whose parent folders do not exist.
    const QString semPasta = arquivo(u"nao/existe/r.pdf"_s);
    // Usage errors end with the usage text after a line break.
    const QString uso = u"\n"_s + usoLote();
    // a pipe waits for a writer and a device never ends; a sparse file just
    // past the limit takes no room
    QTemporaryDir especiais;
    // The special files live in their own temporary folder, so they stay out of the snapshot of
    // pasta.
    const QString fifo = especiais.filePath(u"r.IMP"_s), grande = especiais.filePath(u"grande.IMP"_s);
    // mkfifo returns 0 on success. Both pipes are made with owner read and write only.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString fifoSaida = especiais.filePath(u"saida.txt"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifoSaida).constData(), 0600), 0);
    {
        QFile f(grande);
        // Resizing to 64 MiB + 1 makes a file one byte over the limit without writing its
        // contents.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(64 * 1024 * 1024 + 1));
    }
    // The shared end of the messages for input that is not a regular file.
    const QString especial = u" não é um arquivo comum (é um dispositivo, um pipe ou um socket), não um relatório"_s;
    const struct {
        const char* nome;
        QStringList args;
        QString mensagem;
    } casos[] = {
        {"sem o arquivo", {u"--arquivo"_s, arquivo(u"falta.IMP"_s), u"--pdf"_s, existente},
         u"Relatório não encontrado: "_s + arquivo(u"falta.IMP"_s)},
        {"uma pasta", {u"--arquivo"_s, arquivo(u"sub"_s), u"--pdf"_s, existente},
         arquivo(u"sub"_s) + u" é uma pasta, não um relatório"_s},
        {"um pipe", {u"--arquivo"_s, fifo, u"--pdf"_s, existente}, fifo + especial},
        {"um dispositivo", {u"--arquivo"_s, u"/dev/zero"_s, u"--texto"_s, existente}, u"/dev/zero"_s + especial},
        {"grande demais", {u"--arquivo"_s, grande, u"--pdf"_s, existente},
         u"O relatório %1 tem mais de 64 MB, o limite para convertê-lo"_s.arg(grande)},
        {"vazio", {u"--arquivo"_s, vazio, u"--pdf"_s, existente}, u"O relatório "_s + vazio + u" está vazio"_s},
        {"sem saída", {u"--arquivo"_s, imp}, u"Informe a saída do relatório: --pdf ARQUIVO ou --texto ARQUIVO"_s + uso},
        {"pasta que falta", {u"--arquivo"_s, imp, u"--pdf"_s, semPasta},
         u"Não é possível gravar %1: a pasta %2 não existe"_s.arg(semPasta, arquivo(u"nao/existe"_s))},
        {"saída é pasta", {u"--arquivo"_s, imp, u"--texto"_s, arquivo(u"sub"_s)},
         u"Não é possível gravar "_s + arquivo(u"sub"_s) + u": é uma pasta"_s},
        {"saída é um pipe", {u"--arquivo"_s, imp, u"--texto"_s, fifoSaida},
         u"Não é possível gravar "_s + fifoSaida + u": não é um arquivo comum (é um dispositivo, um pipe ou um socket)"_s},
        {"saída é a entrada", {u"--arquivo"_s, imp, u"--texto"_s, imp},
         u"A saída --texto não pode ser o próprio relatório: "_s + imp},
        {"linhas", {u"--arquivo"_s, imp, u"--pdf"_s, existente, u"--linhas"_s, u"0"_s},
         u"Valor inválido para --linhas: 0 (um número de 1 a 999)"_s},
        {"linhas texto", {u"--arquivo"_s, imp, u"--pdf"_s, existente, u"--linhas"_s, u"abc"_s},
         u"Valor inválido para --linhas: abc (um número de 1 a 999)"_s},
        {"empresa", {u"--empresa"_s, tmp.path(), u"--arquivo"_s, imp, u"--pdf"_s, existente},
         u"A opção --empresa não se aplica ao comando relatorio"_s + uso},
    };
    // The snapshot is taken once, and each refused case must leave the folder exactly as it was.
    const auto antes = conteudoPasta(pasta.path());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case must print its own message and end with LoteRecusado. checkScript confirms the
        // message was shown.
        script.expect(c.mensagem);
        EXPECT_EQ(roda(QStringList{u"relatorio"_s} + c.args), LoteRecusado);
        checkScript();
        EXPECT_EQ(conteudoPasta(pasta.path()), antes);
    }
}

// The program itself: a PDF needs fonts, which it has without a display.
TEST_F(RelatorioLote, TheProgramWritesThePdfWithoutADisplay)
{
    const QString imp = grava(u"r.IMP"_s, arquivoImp(14, 5));
    const QString pdf = arquivo(u"r.pdf"_s);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The display settings are removed, so the PDF's fonts have to come from the program itself.
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.remove(u"DISPLAY"_s);
    p.setProcessEnvironment(env);
    // PCP_LOTE is the path of the built batch program.
    p.start(QStringLiteral(PCP_LOTE), {u"relatorio"_s, u"--arquivo"_s, imp, u"--pdf"_s, pdf});
    // Gives the child up to 60 s. Its stderr is printed if it exits with an error.
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(paginasDoPdf(le(pdf)), 2);
}

// A report with a batch form names its command, width, options and rows;
// the command runs them on the branch into the outputs asked for.
TEST_F(RelatorioLote, AReportWithABatchFormOnlyNamesItsRows)
{
    // Adds a form named "teste-lote" with width 40 and the option --quantas. Its check refuses a
    // value below 1, and its writer prints that many test rows.
    relatoriosDeLote().push_back({u"teste-lote"_s, u"Relatorio de Teste"_s, 40, {u"--quantas"_s}, {u"--quantas"_s},
                                  [](const LinhaLote& l) {
                                      if (l.valor(u"--quantas"_s).toInt() < 1)
                                          throw Recusa{u"Valor inválido para --quantas"_s};
                                  },
                                  [](RelatorioTexto& r, TDMFilial&, const LinhaLote& l) {
                                      linhasDeTeste(r, l.valor(u"--quantas"_s).toInt());
                                  }});
    // The destructor removes the added form at scope end, even when an ASSERT leaves early, so no
    // other test sees it.
    struct Remove {
        ~Remove() { relatoriosDeLote().pop_back(); }
    } remove;
    const QString imp = arquivo(u"t.IMP"_s), txt = arquivo(u"t.txt"_s), pdf = arquivo(u"t.pdf"_s);
    const QStringList base{u"--empresa"_s, tmp.path(), u"--filial"_s, u"1"_s, u"teste-lote"_s};

    script.expect(u"Valor inválido para --quantas"_s);
    // --quantas 0 fails the check, and no file is written, even though --imp was given.
    EXPECT_EQ(roda(base + QStringList{u"--quantas"_s, u"0"_s, u"--imp"_s, imp}), LoteRecusado);
    checkScript();
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());

    // 70 rows at 55 a page make two pages.
    ASSERT_EQ(roda(base + QStringList{u"--quantas"_s, u"70"_s, u"--imp"_s, imp, u"--texto"_s, txt, u"--pdf"_s, pdf}),
              LoteOk);
    // the printer's stream: normal characters for 40 columns, 66 lines a
    // page, the branch's name in the header
    const QByteArray bytes = le(imp);
    // The literal is split because a hex escape takes every hex digit that follows. Written as one
    // piece, "\x1b2" would be read as one character.
    EXPECT_TRUE(bytes.startsWith("\x12\x1b"
                                 "2PCP:MATRIZ"));
    // The sequence occurs once per page. Page 1 holds 55 rows and page 2 the other 15.
    EXPECT_EQ(bytes.count("\x12\x1b"
                          "2"),
              2);  // 55 rows on the first page
    // Two full pages of 66 lines, each line ending in CRLF, give 132 CRLFs.
    EXPECT_EQ(bytes.count("\r\n"), 2 * 66);
    EXPECT_TRUE(bytes.contains("PAG..:0000000002"));
    const QString texto = QString::fromUtf8(le(txt));
    EXPECT_TRUE(texto.contains(u"    70 Tinta nº 70 ação\n"_s));
    // One form feed, so the text has two pages, as does the PDF.
    EXPECT_EQ(texto.count(u'\f'), 1);
    EXPECT_EQ(paginasDoPdf(le(pdf)), 2);
}

}  // namespace
}  // namespace pcp::test

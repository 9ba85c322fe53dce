// The page buffer, the standard header and the bytes a text report sends.
#include "ImpressaoTexto.h"
#include "ListagemTexto.h"
#include "SaidaImpressao.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace pcp;

namespace {

const QDateTime kAgora(QDate(2026, 3, 5), QTime(14, 7, 9));

ContextoImpressao contexto()
{
    return {u"PCP"_s, u"MATRIZ"_s, [] { return kAgora; }};
}

// A report the way every listing runs: header when the line passes
// lines-per-page minus 5, column titles, one row per line.
QByteArray relatorio(ConfigImpressao& c, int linhas, QIODevice* destino = nullptr)
{
    QBuffer saida;
    saida.open(QIODevice::WriteOnly);
    RelatorioTexto r(c, contexto());
    r.setSaida(destino ? destino : &saida);
    c.pagina = 0;
    c.linhasPagina = c.linhasPorPagina;
    c.linhaAtual = 99;
    r.LimpaPagina();
    for (int i = 1; i <= linhas; ++i) {
        if (++c.linhaAtual > c.linhasPorPagina - 5) {
            r.CabecalhoPagina(u"RELATORIO DE TESTE"_s, {});
            r.EscreveTexto(++c.linhaAtual, 1, u"CODIGO DESCRICAO"_s);
            c.linhaAtual += 2;
        }
        r.EscreveTexto(c.linhaAtual, 1, u"%1"_s.arg(i, 6));
        r.EscreveTexto(c.linhaAtual, 8, u"Tinta nº %1 ação"_s.arg(i));
    }
    r.ImprimePagina();
    return saida.data();
}

}  // namespace

TEST(RelatorioTexto, TwoPagesByteForByte)
{
    ConfigImpressao c;
    c.larguraCaracter = 15;
    c.larguraPagina = 40;
    c.linhasPorPagina = 14;  // rows up to line 9: three rows a page
    const QByteArray bytes = relatorio(c, 5);

    auto pad = [](QByteArray l) { return l + QByteArray(40 - l.size(), ' '); };
    auto pagina = [&](const char* pag, QList<QByteArray> linhas) {
        QByteArray out = "\x0f\x1b"
                         "2";
        // the header's right half starts at column 25 and covers what lies below it
        QList<QByteArray> todas{"PCP:MATRIZ              DATA.:05/03/2026", "SISTEMA: ARDENO INFORMATHORA.:  14:07:09",
                                QByteArray("RELATORIO DE TESTE      PAG..:") + pag, QByteArray(40, '-'),
                                pad("CODIGO DESCRICAO"), " "};
        for (const QByteArray& l : linhas)
            todas << pad(l);
        while (todas.size() < 14)
            todas << " ";
        for (const QByteArray& l : todas)
            out += l + "\r\n";
        return out;
    };
    const QByteArray esperado =
        pagina("0000000001", {"     1 Tinta n\xba 1 a\xe7\xe3o", "     2 Tinta n\xba 2 a\xe7\xe3o",
                              "     3 Tinta n\xba 3 a\xe7\xe3o"}) +
        pagina("0000000002", {"     4 Tinta n\xba 4 a\xe7\xe3o", "     5 Tinta n\xba 5 a\xe7\xe3o"});
    EXPECT_EQ(c.pagina, 3);
    const QList<QByteArray> got = bytes.split('\n');
    const QList<QByteArray> want = esperado.split('\n');
    ASSERT_EQ(got.size(), want.size());
    for (int i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], want[i]) << "linha " << i;
    EXPECT_EQ(bytes, esperado);
}

// The page loop of ListagemTexto writes what the loop every listing ran by
// hand writes, byte for byte, page breaks included.
TEST(ListagemTexto, TheSamePagesAsTheLoopEveryListingRan)
{
    for (int linhas : {0, 1, 3, 4, 7}) {
        SCOPED_TRACE(linhas);
        ConfigImpressao manual;
        manual.larguraCaracter = 15;
        manual.larguraPagina = 40;
        manual.linhasPorPagina = 14;
        ConfigImpressao c = manual;
        c.pagina = 0;
        c.linhasPagina = c.linhasPorPagina;
        c.linhaAtual = 99;
        QBuffer saida;
        saida.open(QIODevice::WriteOnly);
        RelatorioTexto r(c, contexto());
        r.setSaida(&saida);
        r.LimpaPagina();
        ListagemTexto l(r, u"RELATORIO DE TESTE"_s);
        l.setTitulos({{{1, u"CODIGO DESCRICAO"_s}}, {}});
        for (int i = 1; i <= linhas; ++i)
            l.linha({{1, u"%1"_s.arg(i, 6)}, {8, u"Tinta nº %1 ação"_s.arg(i)}});
        r.ImprimePagina();
        EXPECT_EQ(saida.data(), relatorio(manual, linhas));
    }
}

// Where a page's first row goes: after the header's rule (one line lower
// with a subtitle) and the title lines; a subtitle set later heads the pages
// still to come.
TEST(ListagemTexto, TheFirstRowFollowsTheHeaderAndItsTitles)
{
    struct Caso {
        QString subtitulo;
        QList<TextosLinha> titulos;
        int primeira;  // the line of the first row
    };
    const Caso casos[] = {
        {{}, {}, 5},
        {{}, {{{1, u"COD"_s}}, {}}, 7},
        {u"De 1 a 9"_s, {{{1, u"COD"_s}}, {}}, 8},
        {{}, {{{1, u"COD"_s}}, {{1, QString(20, u'-')}}}, 7},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.primeira);
        ConfigImpressao c;
        c.larguraPagina = 20;
        c.linhasPorPagina = 14;
        c.linhaAtual = 99;
        RelatorioTexto r(c, contexto());
        ListagemTexto l(r, u"TITULO"_s, caso.subtitulo);
        l.setTitulos(caso.titulos);
        EXPECT_EQ(l.proxima(), caso.primeira);
        l.escreve(1, u"linha 1"_s);
        EXPECT_EQ(r.buffer().linha(caso.primeira, 20).trimmed(), u"linha 1"_s);
        if (!caso.titulos.isEmpty()) {
            EXPECT_EQ(r.buffer().linha(5 + (caso.subtitulo.isEmpty() ? 0 : 1), 20).trimmed(), u"COD"_s);
        }

        // a page just long enough holds the header and the row; one line
        // less would print headers alone, and is refused
        for (const int linhasPorPagina : {caso.primeira, caso.primeira - 1}) {
            ConfigImpressao curta;
            curta.larguraPagina = 20;
            curta.linhasPorPagina = curta.linhasPagina = linhasPorPagina;
            curta.linhaAtual = 99;
            RelatorioTexto rc(curta, contexto());
            ListagemTexto lc(rc, u"TITULO"_s, caso.subtitulo);
            lc.setTitulos(caso.titulos);
            if (linhasPorPagina == caso.primeira)
                EXPECT_EQ(lc.proxima(), caso.primeira);
            else
                EXPECT_THROW(lc.proxima(), ErroImpressao);
        }
    }

    ConfigImpressao c;
    c.larguraPagina = 20;
    c.linhasPorPagina = 10;  // rows up to line 5: one a page
    c.linhaAtual = 99;
    RelatorioTexto r(c, contexto());
    ListagemTexto l(r, u"TITULO"_s, u"Primeiro"_s);
    l.linha({{1, u"a"_s}});
    l.setSubtitulo(u"Segundo"_s);
    l.linha({{1, u"b"_s}});
    EXPECT_EQ(r.buffer().linha(4, 20).trimmed(), u"Segundo"_s);
    EXPECT_EQ(r.buffer().linha(6, 20).trimmed(), u"b"_s);
}

TEST(RelatorioTexto, CellsAndLines)
{
    PaginaTexto p;
    p.limpa();
    p.escreve(1, 3, u"AB"_s);
    p.escreve(1, 4, u"\x1b"
                    "E"_s);  // a control sequence takes one cell
    p.escreve(2, 1, u"xy"_s);
    p.escreve(2, 2, QString(QChar(26)));
    p.escreve(3, 299, u"abc"_s);  // the cell past column 300 is dropped
    EXPECT_EQ(p.linha(1, 6), u"  A\x1b"
                             "E  "_s);
    EXPECT_EQ(p.linha(2, 6), u"x"_s);  // stops at the character 26
    EXPECT_EQ(p.linha(3, 300).right(3), u" ab"_s);
    EXPECT_EQ(p.linha(4, 5), u"     "_s);
    p.escreve(5, 2, u"\x1b"
                    "E"_s);
    p.escreve(5, 1, u"xyz"_s);  // text over a sequence's cell replaces it
    EXPECT_EQ(p.linha(5, 4), u"xyz "_s);
    p.escreve(6, 1, u"ab"_s);
    p.escreve(6, 2, QString());  // an empty text is a cell that sends nothing
    EXPECT_EQ(p.linha(6, 4), u"a  "_s);
    p.limpa();
    EXPECT_EQ(p.linha(1, 6), u"      "_s);
}

TEST(RelatorioTexto, BlankLineIsOneBlankAndNoWidthNoPrefix)
{
    EXPECT_EQ(bytesLinhaTexto(u"     "_s), QByteArray(" \r\n"));
    EXPECT_EQ(bytesLinhaTexto({}), QByteArray(" \r\n"));
    EXPECT_EQ(bytesPaginaTexto(0, {u"a"_s}), QByteArray("a\r\n"));
    EXPECT_EQ(bytesPaginaTexto(18, {}), QByteArray("\x12\x1b"
                                                   "2"));
}

TEST(ArquivoRelatorio, NameByDayAndCleanUpOfOtherDays)
{
    const QString nome = nomeArquivoRelatorio(kAgora);
    EXPECT_TRUE(nome.startsWith(u"TMP46086"_s)) << nome.toStdString();  // 05/03/2026 is day 46086
    QTemporaryDir tmp;
    for (const char* n : {"TMP46085123.IMP", "tmp4608699.imp", "TMP46086777.IMP", "outro.IMP"})
        QFile(tmp.filePath(QString::fromLatin1(n))).open(QIODevice::WriteOnly);
    apagaRelatoriosDeOutrosDias(tmp.path(), nome);
    QStringList restam = QDir(tmp.path()).entryList(QDir::Files);
    restam.sort();
    EXPECT_EQ(restam, (QStringList{u"TMP46086777.IMP"_s, u"outro.IMP"_s, u"tmp4608699.imp"_s}));
}

TEST(ArquivoRelatorio, TerminalServerClientFolder)
{
    QTemporaryDir tmp;
    const PastasImpressao pastas{tmp.filePath(u"rel"_s), tmp.filePath(u"ts"_s)};
    // without a terminal server: the reports folder
    EXPECT_EQ(QFileInfo(arquivoDoRelatorio(false, pastas, {}, kAgora)).path(), pastas.relatorios);
    // the parameter names the drive when the client's ImpTmp.txt is missing; blank is C
    EXPECT_EQ(QFileInfo(arquivoDoRelatorio(true, pastas, u"E"_s, kAgora)).path(), tmp.filePath(u"ts/E"_s));
    EXPECT_EQ(QFileInfo(arquivoDoRelatorio(true, pastas, {}, kAgora)).path(), tmp.filePath(u"ts/C"_s));
    // the client's file wins, its ":" removed
    QFile f(tmp.filePath(u"ts/C/ImpTmp.txt"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("D:\r\n");
    f.close();
    EXPECT_EQ(QFileInfo(arquivoDoRelatorio(true, pastas, u"E"_s, kAgora)).path(), tmp.filePath(u"ts/D"_s));
}

TEST(SaidaImpressao, DevicePathTakesTheBytesAndAMissingOneIsReported)
{
    QTemporaryDir tmp;
    ConfigImpressao c;
    c.destino = u'I';
    c.porta = tmp.filePath(u"nao/existe/lp0"_s);
    SaidaImpressao saida;
    try {
        saida.abre(c, false, {}, {});
        FAIL() << "abriu";
    } catch (const ErroImpressao& e) {
        EXPECT_TRUE(e.mensagem.contains(c.porta)) << e.what();
    }
    c.porta = tmp.filePath(u"lp0"_s);
    saida.abre(c, false, {}, {});
    relatorio(c, 4, saida.dispositivo());
    saida.fecha(u"PCP"_s);
    QFile f(c.porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), relatorio(c, 4));
}

TEST(SaidaImpressao, QueueGetsARawJobOrSaysWhyNot)
{
    QTemporaryDir tmp;
    const QString lp = tmp.filePath(u"lp"_s);
    QFile script(lp);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "case \"$*\" in *RECUSA*) echo 'lp: impressora parada' >&2; exit 1;; esac\n"
                 "cat > \"$0.job\"; echo \"$@\" > \"$0.args\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PCP_LP", lp.toLocal8Bit());

    ConfigImpressao c;
    c.destino = u'I';
    c.porta = u"Matricial"_s;
    SaidaImpressao saida;
    saida.abre(c, false, {}, {});
    relatorio(c, 4, saida.dispositivo());
    saida.fecha(u"PCP"_s);
    QFile job(lp + u".job"_s), args(lp + u".args"_s);
    ASSERT_TRUE(job.open(QIODevice::ReadOnly) && args.open(QIODevice::ReadOnly));
    EXPECT_EQ(job.readAll(), relatorio(c, 4));
    EXPECT_EQ(args.readAll().trimmed(), QByteArray("-o raw -t PCP -d Matricial"));

    // a refused job is not lost: it stays in a report file the message names
    c.porta = u"RECUSA"_s;
    const PastasImpressao pastas{tmp.filePath(u"rel"_s), tmp.filePath(u"ts"_s)};
    saida.abre(c, false, pastas, {}, kAgora);
    relatorio(c, 1, saida.dispositivo());
    try {
        saida.fecha(u"PCP"_s);
        FAIL() << "aceitou";
    } catch (const ErroImpressao& e) {
        const QString guardado = QDir(pastas.relatorios).filePath(nomeArquivoRelatorio(kAgora) + u".IMP"_s);
        EXPECT_EQ(e.mensagem, u"A impressora RECUSA recusou o relatório: lp: impressora parada\n"
                              u"O relatório foi gravado em "_s + guardado + u"."_s);
        QFile f(guardado);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), relatorio(c, 1));
    }
    qunsetenv("PCP_LP");
}

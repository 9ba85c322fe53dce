/*
 * Converts a report file already written into PDF or text, and produces the report file for batch
 * reports. executaConversao checks that the file is a regular file under the size limit, splits it
 * into pages using the line count SaidasRelatorio reports, and writes the outputs. A failure while
 * writing is shown and gives LoteFalhou rather than a Recusa. geraRelatorioDeLote fills a
 * text-report configuration, runs the report's row callback into an in-memory buffer, and returns
 * its bytes.
 */
#include "LoteRelatorio.h"

#include "Lote.h"
#include "Messages.h"
#include "SaidasRelatorio.h"

#include <QBuffer>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

bool comandoDeConversao(const QString& comando) { return comando == u"relatorio"_s; }

// Works on the raw arguments, so it can be answered without a parsed line.
bool loteDesenhaPaginas(const QStringList& args) { return args.contains(u"--pdf"_s); }

namespace {

// The file is read whole into memory; 64 MB hold some 7,000 pages of 132
// columns, far beyond any report the program writes.
constexpr qint64 kMaiorRelatorioMB = 64;

// A report file is a regular file of a sane size: a device never ends and a
// pipe waits for a writer.
void confereArquivoDeRelatorio(const QString& arquivo, const QFileInfo& info)
{
    if (!info.exists())
        throw Recusa{u"Relatório não encontrado: %1"_s.arg(arquivo)};
    if (info.isDir())
        throw Recusa{u"%1 é uma pasta, não um relatório"_s.arg(arquivo)};
    if (!info.isFile())
        throw Recusa{u"%1 não é um arquivo comum (é um dispositivo, um pipe ou um socket), não um relatório"_s.arg(
            arquivo)};
    // The limit is 64 × 1024 × 1024 = 67,108,864 bytes, computed in qint64; a file one byte larger
    // is refused.
    if (info.size() > kMaiorRelatorioMB * 1024 * 1024)
        throw Recusa{u"O relatório %1 tem mais de %2 MB, o limite para convertê-lo"_s.arg(arquivo).arg(
            kMaiorRelatorioMB)};
}

}  // namespace

int executaConversao(const LinhaLote& l, const std::function<void(const QString&)>& andamento)
{
    const QString arquivo = l.valor(u"--arquivo"_s);
    const QFileInfo info(arquivo);
    confereArquivoDeRelatorio(arquivo, info);
    SaidasRelatorio saidas(l, arquivo);
    PaginasRelatorio paginas;
    // Everything up to here throws Recusa, so a refused file leaves no output behind.
    if (!paginas.abre(arquivo, saidas.linhasPagina()))
        throw Recusa{u"Não foi possível ler o relatório %1"_s.arg(arquivo)};
    // A file that yields no pages is refused instead of producing an empty output.
    if (paginas.quantidade() == 0)
        throw Recusa{u"O relatório %1 está vazio"_s.arg(arquivo)};
    // A failure once writing has started is shown as a message and becomes exit status 1, unlike
    // the Recusa cases above it.
    try {
        saidas.grava({}, paginas, info.fileName());
    } catch (const ErroImpressao& e) {
        mostraErro(e.mensagem);
        return LoteFalhou;
    }
    andamento(u"Relatório %1: %2 páginas gravadas em %3"_s.arg(info.fileName())
                  .arg(paginas.quantidade())
                  .arg(saidas.arquivos().join(u", "_s)));
    return LoteOk;
}

QByteArray geraRelatorioDeLote(const RelatorioDeLote& relatorio, TDMFilial& filial, const QString& nomeFilial,
                               const LinhaLote& l, int linhasPorPagina, const QDateTime& agora)
{
    ConfigImpressao c;
    c.modo = u'T';
    c.destino = u'V';
    // A 132-column report gets character width 15 and an 80-column one gets 18; 80 itself still
    // counts as narrow.
    c.larguraCaracter = relatorio.larguraPagina > 80 ? 15 : 18;
    c.linhasPorPagina = linhasPorPagina;
    c.linhasPagina = linhasPorPagina;
    c.larguraPagina = relatorio.larguraPagina;
    c.linhaAtual = 99;
    c.pagina = 0;
    QBuffer imp;
    imp.open(QIODevice::WriteOnly);
    // The header's clock always returns the one `agora`, so every page of a run shows the same
    // moment.
    RelatorioTexto r(c, {u"PCP"_s, nomeFilial, [agora] { return agora; }});
    r.setSaida(&imp);
    r.LimpaPagina();
    relatorio.linhas(r, filial, l);
    // Called after the rows so that the page still being filled also reaches the buffer.
    r.ImprimePagina();
    return imp.data();
}

}  // namespace pcp

/*
 * Runs a listing's page loop over a RelatorioTexto, keeping the current line in the shared
 * ConfigImpressao so rows and headers agree on it.
 */
#include "ListagemTexto.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

ListagemTexto::ListagemTexto(RelatorioTexto& relatorio, QString titulo, QString subtitulo)
    : relatorio_(relatorio), titulo_(std::move(titulo)), subtitulo_(std::move(subtitulo))
{
}

int ListagemTexto::proxima()
{
    ConfigImpressao& c = relatorio_.config();
    if (++c.linhaAtual > c.linhasPorPagina - margem_) {
        relatorio_.CabecalhoPagina(titulo_, subtitulo_);  // leaves the line on the header's rule
        for (const TextosLinha& t : std::as_const(titulos_)) {
            ++c.linhaAtual;
            escreve(t);
        }
        // The row's own line: with a four-line header and two titles it is 7, the minimum the
        // error reports.
        ++c.linhaAtual;
        // a page that holds only its header would drop every row
        if (c.linhaAtual > c.linhasPorPagina)
            throw ErroImpressao(u"A página de %1 linhas não comporta o cabeçalho do relatório e uma linha: "
                                u"são precisas ao menos %2 linhas por página."_s
                                    .arg(c.linhasPorPagina)
                                    .arg(c.linhaAtual));
    }
    return c.linhaAtual;
}

void ListagemTexto::escreve(int coluna, const QString& texto)
{
    relatorio_.EscreveTexto(relatorio_.config().linhaAtual, coluna, texto);
}

void ListagemTexto::escreve(const TextosLinha& textos)
{
    for (const auto& [coluna, texto] : textos)
        escreve(coluna, texto);
}

void ListagemTexto::linha(const TextosLinha& textos)
{
    proxima();
    escreve(textos);
}

}  // namespace pcp

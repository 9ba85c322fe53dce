/*
 * Fills a page buffer cell by cell and turns each finished page into output. PaginaTexto keeps the
 * written lines. RelatorioTexto writes through it, and in ImprimePagina it reads the lines back at
 * the page width. It then either sends them as Latin-1 bytes to the output device or hands them to
 * the drawing function. CabecalhoPagina prints the previous page, clears the buffer and writes the
 * next header, so a page goes out when the next header is written or when ImprimePagina is called
 * at the end.
 */
#include "ImpressaoTexto.h"

#include "Formats.h"

#include <QIODevice>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

ConfigImpressao& configImpressao()
{
    // One instance per process, built on the first call; the reports of a run share its page
    // counter and current line.
    static ConfigImpressao c;
    return c;
}

void configImpressaoNaFilial(ConfigImpressao& c, const QString& dirImpTmp)
{
    c.dirImpTmp = dirImpTmp;
    c.larguraCaracter = 18;
    c.modo = u'T';
}

void PaginaTexto::limpa()
{
    for (int i = 0; i < usadas_ && i < int(linhas_.size()); ++i) {
        linhas_[size_t(i)].celulas.resize(0);  // keeps its room for the next page
        linhas_[size_t(i)].sequencias.clear();
    }
    usadas_ = 0;
}

void PaginaTexto::escreve(int linha, int coluna, const QString& texto)
{
    if (linha < 1 || linha > kLinhas || coluna < 1 || coluna > kColunas)
        return;
    if (int(linhas_.size()) < linha)
        linhas_.resize(size_t(linha));
    usadas_ = std::max(usadas_, linha);
    Linha& l = linhas_[size_t(linha - 1)];
    // An empty text also takes this path: it stores an empty sequence, so linha() writes nothing
    // for that column and the rest of the line shifts left by one.
    const bool inteiro = texto.isEmpty() || texto.at(0) < u' ';
    // Plain text is cut at the buffer's last column: 10 characters at column 295 give ultima 300,
    // and only the first 6 are written.
    const int ultima = inteiro ? coluna : std::min(kColunas, coluna + int(texto.size()) - 1);
    if (l.celulas.size() < ultima)
        l.celulas.append(QString(ultima - l.celulas.size(), u' '));
    if (inteiro) {
        // The cell keeps a blank under the sequence and linha() outputs the sequence in its place;
        // a second sequence at the same column replaces the first, and plain text over it removes
        // it.
        l.celulas[coluna - 1] = u' ';
        l.sequencias.insert(coluna, texto);
        return;
    }
    l.celulas.replace(coluna - 1, ultima - coluna + 1, texto.constData(), ultima - coluna + 1);
    if (!l.sequencias.isEmpty())
        for (int c = coluna; c <= ultima; ++c)
            l.sequencias.remove(c);
}

QString PaginaTexto::linha(int linha, int largura) const
{
    largura = std::min(largura, kColunas);
    // A line beyond those written since the last clear is treated as empty and comes out as
    // largura blanks.
    const Linha* l = linha >= 1 && linha <= int(linhas_.size()) && linha <= usadas_ ? &linhas_[size_t(linha - 1)] : nullptr;
    const int escritas = l ? std::min(largura, int(l->celulas.size())) : 0;
    QString out;
    // Without sequences the line is a slice of the cells padded to largura, unless a character 26
    // cuts it; then it comes back shorter and unpadded.
    if (l && l->sequencias.isEmpty()) {
        const QStringView escrito = QStringView(l->celulas).left(escritas);
        const qsizetype fim = escrito.indexOf(QChar(26));
        if (fim >= 0)
            return escrito.left(fim).toString();
        out.reserve(largura);
        out.append(escrito);
        out.append(QString(largura - escritas, u' '));
        return out;
    }
    out.reserve(largura);
    for (int c = 1; c <= escritas; ++c) {
        if (!l->sequencias.isEmpty()) {
            const auto s = l->sequencias.constFind(c);
            if (s != l->sequencias.cend()) {
                if (s->contains(QChar(26)))
                    return out;
                out += *s;
                continue;
            }
        }
        const QChar ch = l->celulas.at(c - 1);
        if (ch == QChar(26))
            return out;
        out += ch;
    }
    if (escritas < largura)
        out.append(QString(largura - escritas, u' '));
    return out;
}

QByteArray bytesLinhaTexto(const QString& linha)
{
    const bool branca = std::all_of(linha.begin(), linha.end(), [](QChar c) { return c == u' '; });
    return (branca ? QByteArray(" ") : linha.toLatin1()) + "\r\n";
}

QByteArray bytesPaginaTexto(int larguraCaracter, const QStringList& linhas)
{
    QByteArray out;
    if (larguraCaracter != 0) {
        out += char(larguraCaracter);
        // Two literals so the hex escape ends after 1b; written as one, \x1b2 would be read as a
        // single escape.
        out += "\x1b"
               "2";
    }
    for (const QString& l : linhas)
        out += bytesLinhaTexto(l);
    return out;
}

RelatorioTexto::RelatorioTexto(ConfigImpressao& config, ContextoImpressao contexto)
    : config_(config), contexto_(std::move(contexto))
{
}

QStringList RelatorioTexto::linhasDaPagina() const
{
    QStringList linhas;
    linhas.reserve(config_.linhasPagina);
    for (int i = 1; i <= config_.linhasPagina; ++i)
        linhas << pagina_.linha(i, config_.larguraPagina);
    return linhas;
}

void RelatorioTexto::envia(const QByteArray& bytes)
{
    if (saida_->write(bytes) != bytes.size())
        throw ErroImpressao(u"Não foi possível gravar o relatório em %1: %2"_s.arg(config_.arquivoSaida,
                                                                                  saida_->errorString()));
}

void RelatorioTexto::ImprimePagina()
{
    // Page 0 is the state before the first header: the first CabecalhoPagina call lands here with
    // nothing to print and only moves the counter to 1.
    if (config_.pagina > 0) {
        const QStringList linhas = linhasDaPagina();
        if (config_.grafico()) {
            if (desenho_)
                desenho_(linhas);
        } else if (saida_) {
            envia(bytesPaginaTexto(config_.larguraCaracter, {}));
            for (int i = 0; i < linhas.size(); ++i) {
                envia(bytesLinhaTexto(linhas[i]));
                if (andamento_)
                    andamento_(config_.pagina, i + 1);
            }
        }
        // Counted whenever the page number is above 0, even with no output or drawing function
        // set; if envia throws, neither counter moves.
        ++impressas_;
    }
    ++config_.pagina;
}

void RelatorioTexto::CabecalhoPagina(const QString& titulo, const QString& subtitulo)
{
    ImprimePagina();
    LimpaPagina();
    const QDateTime agora = contexto_.agora();
    // Each of the three right-hand texts is 16 characters, so with width 136 they run from column
    // 121 to 136; a width under 16 puts them at column 0 or below, where escreve drops them.
    const int direita = config_.larguraPagina - 15;
    EscreveTexto(1, 1, contexto_.modulo + u':' + contexto_.filial);
    EscreveTexto(1, direita, u"DATA.:"_s + formatDate(agora.date()));
    EscreveTexto(2, 1, u"SISTEMA: ARDENO INFORMATICA LTDA"_s);
    EscreveTexto(2, direita, u"HORA.:  "_s + formatTime(agora.time()));
    EscreveTexto(3, 1, titulo.left(std::max(direita - 2, 0)));  // never over the page number
    // Zero-padded to ten digits: page 3 gives PAG..:0000000003.
    EscreveTexto(3, direita, u"PAG..:"_s + u"%1"_s.arg(config_.pagina, 10, 10, QChar(u'0')));
    int linha = 4;
    if (!subtitulo.isEmpty())
        EscreveTexto(linha++, 1, subtitulo);
    EscreveTexto(linha, 1, QString(config_.larguraPagina, u'-'));
    config_.linhaAtual = linha;
}

}  // namespace pcp

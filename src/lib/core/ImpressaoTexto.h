#pragma once
// Text-mode printing: the print settings kept for the whole run, the page
// buffer a report fills, the standard page header, and what each full page
// becomes: a byte stream for a dot-matrix printer or a report file, or the
// lines a graphic printer draws.
//
// A report: choose the print type, set `pagina` to 0, `linhasPagina` to
// `linhasPorPagina`, its `larguraPagina` and `linhaAtual` to 99, open the
// output, clear the page; for each row add 1 to the line and, past
// `linhasPorPagina` - 5, print a header and the column titles; write the row;
// at the end print the last page and close the output.
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

class QIODevice;

namespace pcp {

// The fewest lines per page a listing can print on: the standard header
// (four lines), the column titles with the blank under them, and one row.
constexpr int kLinhasMinimasPorPagina = 7;

struct ConfigImpressao {
    int larguraCaracter = 18;  // sent before each page: 15 compressed, 18 normal, 0 nothing
    QChar modo = u'T';         // 'T' text, 'G' graphic
    QChar orientacao;          // 'R' portrait, 'P' landscape; null when never chosen
    int linhasPorPagina = 66;
    QString impressora;
    QString porta;
    QChar destino = u'V';  // 'I' printer, 'V' preview, 'T' file for the terminal-server client
    QString arquivoSaida;  // the file or device written
    QString pastaCliente;  // the terminal-server client's folder
    QString dirImpTmp;     // the company parameter "DirImpTmp", read at branch choice
    int larguraPagina = 136;
    int linhasPagina = 66;
    int linhaAtual = 0;
    int pagina = 0;

    bool compactada() const { return larguraCaracter == 15; }
    bool grafico() const { return modo == u'G'; }
    bool paisagem() const { return orientacao == u'P'; }
};

// The settings of the process, kept between the reports of a run.
ConfigImpressao& configImpressao();
// What the choice of a branch sets: normal characters, text mode, and the
// branch's terminal-server drive parameter.
void configImpressaoNaFilial(ConfigImpressao& c, const QString& dirImpTmp);

// The page buffer: 5000 lines by 300 columns, numbered from 1. A cell holds
// one character, or a whole control sequence written as one piece.
class PaginaTexto {
public:
    static constexpr int kLinhas = 5000;
    static constexpr int kColunas = 300;

    void limpa();
    // Text that is empty or starts below the blank (a control sequence) goes
    // whole into the one cell; other text one character per cell onward.
    // Cells outside the buffer are not written.
    void escreve(int linha, int coluna, const QString& texto);
    // Cells 1..largura of a line joined, stopping before a cell holding the
    // character 26.
    QString linha(int linha, int largura) const;

private:
    // A line: one character per cell, grown as written (missing cells are
    // blanks), and the cells that hold a whole sequence (or nothing) by column.
    struct Linha {
        QString celulas;
        QHash<int, QString> sequencias;
    };
    std::vector<Linha> linhas_;
    int usadas_ = 0;  // lines written since the last clear
};

// Who prints, and when: the header's first two lines name them.
struct ContextoImpressao {
    QString modulo;  // Sessao::ModuloAtual
    QString filial;  // Sessao::NomeFilial
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };
};

// An output that cannot be opened or written: the report stops with this
// text instead of losing its lines.
struct ErroImpressao : std::runtime_error {
    explicit ErroImpressao(const QString& texto) : std::runtime_error(texto.toStdString()), mensagem(texto) {}
    QString mensagem;
};

// One line as sent: Latin-1, a line of blanks as one blank, then CR LF.
QByteArray bytesLinhaTexto(const QString& linha);
// The bytes one page of text sends: the character width followed by ESC "2"
// (when a width is set), then each line in Latin-1 with CR LF, a line of
// blanks sent as one blank.
QByteArray bytesPaginaTexto(int larguraCaracter, const QStringList& linhas);

// One report run over the settings: the page buffer and the routines a
// report calls. Text mode writes each page's bytes to the output; graphic
// mode hands the page's lines to the drawing function (one job per page).
class RelatorioTexto {
public:
    RelatorioTexto(ConfigImpressao& config, ContextoImpressao contexto);

    void setSaida(QIODevice* saida) { saida_ = saida; }
    void setDesenho(std::function<void(const QStringList& linhas)> desenho) { desenho_ = std::move(desenho); }
    // Called after each line sent (the terminal-server progress window).
    void setAndamento(std::function<void(int pagina, int linha)> f) { andamento_ = std::move(f); }

    ConfigImpressao& config() { return config_; }
    PaginaTexto& buffer() { return pagina_; }

    void LimpaPagina() { pagina_.limpa(); }
    void EscreveTexto(int linha, int coluna, const QString& texto) { pagina_.escreve(linha, coluna, texto); }
    // Prints the page, clears it and writes the standard header; the current
    // line is left on the header's rule.
    void CabecalhoPagina(const QString& titulo, const QString& subtitulo);
    // Prints the page when the page number is above 0; counts the page in any case.
    void ImprimePagina();
    // The buffered page as its lines (1..linhasPagina, cut at the page width).
    QStringList linhasDaPagina() const;
    // Pages actually sent.
    int paginasImpressas() const { return impressas_; }

private:
    void envia(const QByteArray& bytes);

    ConfigImpressao& config_;
    ContextoImpressao contexto_;
    PaginaTexto pagina_;
    QIODevice* saida_ = nullptr;
    std::function<void(const QStringList&)> desenho_;
    std::function<void(int, int)> andamento_;
    int impressas_ = 0;
};

}  // namespace pcp

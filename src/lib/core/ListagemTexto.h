#pragma once
// The page loop of a text listing, as every report of the program runs it:
// each line first moves the current line on, and past lines per page - 5 a
// new page starts with the standard header (title, subtitle) and the
// listing's column titles below it. A report's domain function writes its
// lines through it, so the screen (ReportScreen, with the output of
// ImpressaoRelatorio) and the batch command's report forms (RelatorioDeLote)
// print the same pages:
//
//   void relatorioDeFormulas(RelatorioTexto& r, Store& store, const Filtro& f)
//   {
//       ListagemTexto l(r, u"RELATORIO DE FORMULAS"_s);
//       l.setTitulos({{{1, u"FORMULA"_s}, {12, u"COR"_s}}, {}});  // the titles, a blank line
//       for (const Formula& x : formulas(store, f))
//           l.linha({{1, x.codigo}, {12, x.cor}});
//   }
#include "ImpressaoTexto.h"

#include <utility>

namespace pcp {

// Texts at their columns (from 1) on one line.
using TextosLinha = QList<std::pair<int, QString>>;

class ListagemTexto {
public:
    ListagemTexto(RelatorioTexto& relatorio, QString titulo, QString subtitulo = {});

    // The lines written under each page's header, one a line; an empty one is
    // a blank line. The page's first row follows the last of them.
    void setTitulos(QList<TextosLinha> titulos) { titulos_ = std::move(titulos); }
    // For the headers of the pages still to come (a subtitle that follows the rows).
    void setSubtitulo(const QString& subtitulo) { subtitulo_ = subtitulo; }
    // A new page starts past lines per page minus this (5 unless a report says otherwise).
    void setMargem(int linhas) { margem_ = linhas; }

    // Moves to the next line, starting a page first when this one is full;
    // returns the line's number on its page. Lines per page too few for the
    // header, the titles and one row throw ErroImpressao.
    int proxima();
    // Writes on the current line.
    void escreve(int coluna, const QString& texto);
    void escreve(const TextosLinha& textos);
    // The next line with its texts.
    void linha(const TextosLinha& textos);

    RelatorioTexto& relatorio() { return relatorio_; }
    int linhaAtual() const { return relatorio_.config().linhaAtual; }

private:
    RelatorioTexto& relatorio_;
    QString titulo_;
    QString subtitulo_;
    QList<TextosLinha> titulos_;
    int margem_ = 5;
};

}  // namespace pcp

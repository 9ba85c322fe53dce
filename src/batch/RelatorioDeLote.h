#pragma once
// The reports that have a batch form. Each names its command, its page
// width, its own options and its rows; pcp-lote gives it the branch's store,
// runs the rows through the page buffer exactly as the screen's report does,
// and writes the pages where the line asks (--pdf, --texto, --imp):
//
//   relatoriosDeLote().push_back({u"ficha-estoque"_s, u"Ficha de Estoque"_s, 136,
//                                 {u"--mes"_s, u"--produto"_s}, {u"--mes"_s}, {},
//                                 [](RelatorioTexto& r, TDMFilial& filial, const LinhaLote& l) { ... }});
//
// The rows are the report's domain function (the one its screen calls with
// the report of ImpressaoRelatorio), so screen and batch print the same pages.
// Its line goes into the usage text (Opcoes.cpp) and docs/batch.md.
#include "ImpressaoTexto.h"
#include "Opcoes.h"

#include <functional>
#include <vector>

namespace pcp {

class TDMFilial;

struct RelatorioDeLote {
    QString comando;  // the batch command
    QString titulo;
    int larguraPagina = 136;
    QStringList opcoes;        // its own options with a value
    QStringList obrigatorias;  // those it cannot do without
    // Checks its options before anything is opened; throws Recusa.
    std::function<void(const LinhaLote&)> confere;
    // Writes the rows: a header through CabecalhoPagina when the current
    // line passes lines per page - 5, then each row with EscreveTexto.
    std::function<void(RelatorioTexto&, TDMFilial&, const LinhaLote&)> linhas;
    QStringList marcas = {};  // its own options without a value
};

// The options every batch report takes, besides its own.
const QStringList& opcoesDeSaidaRelatorio();      // --pdf, --texto, --imp, --linhas
const QStringList& marcasDeSaidaRelatorio();      // --paisagem

// The reports with a batch form (a later report adds itself here).
std::vector<RelatorioDeLote>& relatoriosDeLote();
const RelatorioDeLote* relatorioDeLote(const QString& comando);

// "Relatório de Previsões de Produção" (LoteRelPrevisao.cpp).
RelatorioDeLote relatorioPrevisaoDeLote();

}  // namespace pcp

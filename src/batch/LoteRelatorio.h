#pragma once
// Reports written by pcp-lote without a window:
//
//   pcp-lote relatorio --arquivo REL.IMP [--pdf SAIDA.pdf] [--texto SAIDA.txt] [--linhas N] [--paisagem]
//       a report file (the ".IMP" the preview and the terminal-server client
//       get) as a PDF or as plain text; its pages are found by the page marks
//       the file carries, or are --linhas lines long;
//   pcp-lote --empresa DIR --filial N COMANDO [its options] [--pdf F] [--texto F] [--imp F] ...
//       a report that has a batch form (RelatorioDeLote.h), run on the branch.
#include "Opcoes.h"
#include "RelatorioDeLote.h"

#include <cstdio>
#include <functional>

namespace pcp {

bool comandoDeConversao(const QString& comando);  // "relatorio"
// True when the line asks for a PDF: the program then needs the fonts of a
// QGuiApplication (on the offscreen platform).
bool loteDesenhaPaginas(const QStringList& args);

// Converts the report file; throws Recusa for what is refused before
// anything is written, says every other failure itself (exit status 1).
int executaConversao(const LinhaLote& l, const std::function<void(const QString&)>& andamento);

// The report file a batch report writes: its rows through the page buffer,
// headed by module "PCP" and the branch's name, compressed characters when
// it is wider than 80 columns, `linhasPorPagina` lines a page.
QByteArray geraRelatorioDeLote(const RelatorioDeLote& relatorio, TDMFilial& filial, const QString& nomeFilial,
                               const LinhaLote& l, int linhasPorPagina,
                               const QDateTime& agora = QDateTime::currentDateTime());

}  // namespace pcp

#pragma once
// "Relatório de Previsões de Produção": the forecast lines of a range of
// rails and start dates, by rail and client, with planned and open
// quantities (whole numbers, the fraction cut off), optionally the open
// value and the postings of each line, on a 134-column page. The screen
// TfoRelPrevProducao and the batch command "relatorio-previsao" print it.
#include "ImpressaoTexto.h"

#include <QDate>

namespace pcp {

class Database;

enum class ImprimirPrevisao { EmAberto, Produzidas, Todas };

struct FiltroRelPrevisao {
    int filial = 0;
    QString nomeFilial;  // "QUORVELA" and "ZANDORIVEL" in it add totals
    int trilhoIni = 0, trilhoFim = 999;
    QDate dataIni, dataFim;
    QString dataIniDigitada, dataFimDigitada;  // as typed, for the title
    ImprimirPrevisao imprimir = ImprimirPrevisao::Todas;
    bool baixas = false;  // "Imprimir Baixas"
    bool valor = false;   // "Imprimir com Valor"
};

inline constexpr int kLarguraRelPrevisao = 134;

// The option's caption as the title shows it ("Em Aberto", "Produzidas", "Todas").
QString textoImprimir(ImprimirPrevisao i);

// Writes the report's lines through the page loop; returns the lines listed.
int relatorioPrevisaoProducao(RelatorioTexto& r, Database& db, const FiltroRelPrevisao& f);

}  // namespace pcp

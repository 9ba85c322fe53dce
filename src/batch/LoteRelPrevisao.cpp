// The batch form of "Relatório de Previsões de Produção":
//
//   pcp-lote --empresa DIR --filial N relatorio-previsao --de dd/mm/aaaa --ate dd/mm/aaaa
//            [--trilho-ini T] [--trilho-fim T] [--imprimir em-aberto|produzidas|todas] [--baixas] [--valor]
//            [--pdf F] [--texto F] [--imp F] [--linhas N]
#include "DbError.h"
#include "Formats.h"
#include "RelPrevProducao.h"
#include "RelatorioDeLote.h"
#include "TDMFilial.h"
#include "Store.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Unlike rastreia-lote's dates, the accepted format here is whatever toDate takes. Its
// ConversionError message is folded into a Recusa, so a bad date is refused before the report
// runs.
QDate dataDe(const LinhaLote& l, const QString& opcao)
{
    try {
        return toDate(l.valor(opcao));
    } catch (const ConversionError& e) {
        throw Recusa{u"Valor inválido para %1: %2"_s.arg(opcao, e.message())};
    }
}

// An absent option gives the default. A present option must convert, so "--trilho-ini x" is
// refused instead of falling back to 0.
int trilhoDe(const LinhaLote& l, const QString& opcao, int padrao)
{
    if (!l.tem(opcao))
        return padrao;
    try {
        return int(toInteger(l.valor(opcao)));
    } catch (const ConversionError& e) {
        throw Recusa{u"Valor inválido para %1: %2"_s.arg(opcao, e.message())};
    }
}

FiltroRelPrevisao filtroDaLinha(const LinhaLote& l)
{
    FiltroRelPrevisao f;
    f.trilhoIni = trilhoDe(l, u"--trilho-ini"_s, 0);
    // With neither bound given, the range is 0 to 999.
    f.trilhoFim = trilhoDe(l, u"--trilho-fim"_s, 999);
    f.dataIni = dataDe(l, u"--de"_s);
    f.dataFim = dataDe(l, u"--ate"_s);
    f.dataIniDigitada = f.dataIni.toString(u"dd/MM/yyyy"_s);
    f.dataFimDigitada = f.dataFim.toString(u"dd/MM/yyyy"_s);
    // The range checks run only after all four values have parsed, so an unreadable value is
    // reported before an inverted range.
    if (f.trilhoFim < f.trilhoIni)
        throw Recusa{u"Trilho Final maior que Inicial!"_s};
    if (f.dataIni > f.dataFim)
        throw Recusa{u"Data Final maior que Inicial!"_s};
    // Without --imprimir the value is "todas". That case sets nothing and keeps the filter's own
    // default for f.imprimir; any other word is refused.
    const QString imprimir = l.tem(u"--imprimir"_s) ? l.valor(u"--imprimir"_s) : u"todas"_s;
    if (imprimir == u"em-aberto"_s)
        f.imprimir = ImprimirPrevisao::EmAberto;
    else if (imprimir == u"produzidas"_s)
        f.imprimir = ImprimirPrevisao::Produzidas;
    else if (imprimir != u"todas"_s)
        throw Recusa{u"Valor inválido para --imprimir: %1 (em-aberto, produzidas ou todas)"_s.arg(imprimir)};
    // Both flags are plain presence checks, with no value read.
    f.baixas = l.tem(u"--baixas"_s);
    f.valor = l.tem(u"--valor"_s);
    return f;
}

}  // namespace

RelatorioDeLote relatorioPrevisaoDeLote()
{
    return {u"relatorio-previsao"_s,
            u"Relatório de Previsões de Produção"_s,
            kLarguraRelPrevisao,
            {u"--de"_s, u"--ate"_s, u"--trilho-ini"_s, u"--trilho-fim"_s, u"--imprimir"_s},
            {u"--de"_s, u"--ate"_s},
            [](const LinhaLote& l) { filtroDaLinha(l); },
            [](RelatorioTexto& r, TDMFilial& filial, const LinhaLote& l) {
                FiltroRelPrevisao f = filtroDaLinha(l);
                f.filial = l.valor(u"--filial"_s).toInt();  // checked before the store was opened
                // The branch name printed in the report is read from the branch's own record, not
                // taken from the command line.
                f.nomeFilial = filial.TFilial.value(u"NOME"_s).toString();
                relatorioPrevisaoProducao(r, filial.store().db(), f);
            },
            {u"--baixas"_s, u"--valor"_s}};
}

}  // namespace pcp

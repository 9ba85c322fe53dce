/*
 * Batch bodies for formula correction, component substitution and the samples report, each
 * checking its input and then calling the same domain function as its screen. Bad option values
 * throw Recusa, while a missing registration (a dollar value or a component) is reported through
 * mostraErro and returns LoteRecusado before anything is changed. A run that was interrupted, or
 * that skipped records another workstation holds, returns LoteFalhou. codigosDaSubstituicao only
 * parses the two codes; loteSubstituiComponente then checks that both are registered.
 */
#include "LoteFormulas.h"

#include "ConferenciaLista6.h"
#include "CorrecaoFormulas.h"
#include "Formats.h"
#include "Lote.h"
#include "Messages.h"
#include "RelatorioAmostras.h"
#include "TDMFilial.h"
#include "SubstituicaoComponente.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

// Both codes are parsed before the store is touched. The origin is checked first, so when both
// codes are invalid the refusal names Componente Origem.
std::pair<qint64, qint64> codigosDaSubstituicao(const LinhaLote& l)
{
    const auto de = codigoDeComponente(l.valor(u"--de"_s));
    if (!de)
        throw Recusa{u"Componente Origem inválido!"_s};
    const auto para = codigoDeComponente(l.valor(u"--para"_s));
    if (!para)
        throw Recusa{u"Componente Destino inválido!"_s};
    return {*de, *para};
}

int loteCorrigeFormulas(Store& store, int filial, const LinhaLote& l, const AndamentoLote& andamento,
                        const Interrupcao& interrupcao)
{
    const QDate hoje = QDate::currentDate();
    // The correction uses the dollar value found for today. With none, the run ends with status 2
    // before any formula is read. When the lookup marks the value as anterior, a warning is shown
    // and the run goes on.
    const auto dolar = dolarDaCorrecao(store.db(), hoje);
    if (!dolar) {
        mostraErro(u"Valor do dolar não cadastrado"_s);
        return LoteRecusado;
    }
    if (dolar->anterior)
        mostraAviso(avisoDolarAnterior(*dolar, hoje));
    const OpcoesCorrecao o{l.tem(u"--lista6"_s), l.tem(u"--densidade"_s), l.tem(u"--mostra-zerados"_s)};
    AcompanhaCorrecao a;
    a.formula = [&](const QString& formula, int feitas, int total) {
        andamento(u"Fórmula %1 (%2 de %3)"_s.arg(formula).arg(feitas).arg(total), false);
    };
    a.interrupcao = &interrupcao;  // the held records are skipped: no one to ask
    const ResultadoCorrecao r = corrigeFormulas(store, filial, dolar->valor, o, a);
    // An interrupted run reports how far it got, e.g. "12 de 40 fórmulas", and ends with status 1
    // without the Lista 6 check.
    if (r.interrompido) {
        mostraAviso(textoInterrompido(u"%1 de %2 fórmulas"_s.arg(r.feitas).arg(r.total)));
        return LoteFalhou;
    }
    const ConferenciaLista6 c = confereLista6(store.db(), filial, r);
    andamento(textoFimCorrecao(r, c), true);
    // Skipped formulas make the status 1 even though the others were corrected.
    return r.pulados.isEmpty() ? LoteOk : LoteFalhou;
}

int loteSubstituiComponente(Store& store, qint64 de, qint64 para, const AndamentoLote& andamento)
{
    // The origin is checked before the destination. The first one not registered ends the run with
    // status 2, and nothing is substituted.
    for (const auto& [codigo, texto] : {std::pair{de, u"Componente Origem não cadastrado!"_s},
                                       std::pair{para, u"Componente Destino não cadastrado!"_s}})
        if (!nomeDoComponente(store.db(), codigo)) {
            mostraErro(texto);
            return LoteRecusado;
        }
    const ResultadoSubstituicao r = substituiComponente(store, de, para);
    // Singular and plural are chosen by count. For example, 3 components in 1 formula gives "3
    // componentes em 1 fórmula."
    andamento(u"Componente %1 substituído por %2: %3 em %4."_s.arg(de).arg(para)
                  .arg(r.componentes == 1 ? u"1 componente"_s : u"%1 componentes"_s.arg(r.componentes))
                  .arg(r.formulas == 1 ? u"1 fórmula"_s : u"%1 fórmulas"_s.arg(r.formulas)),
              true);
    if (r.pulados.isEmpty())
        return LoteOk;
    mostraAviso(u"Em uso em outra estação, não substituídas: "_s + r.pulados.join(u", "_s));
    return LoteFalhou;
}

namespace {
// Throws Recusa naming the option and the text given when parseDate cannot read it.
QDate dataDaOpcao(const LinhaLote& l, const QString& opcao)
{
    const auto data = parseDate(l.valor(opcao));
    if (!data)
        throw Recusa{u"Data inválida para %1: %2"_s.arg(opcao, l.valor(opcao))};
    return *data;
}
}  // namespace

RelatorioDeLote relatorioAmostrasDeLote()
{
    const QStringList opcoes{u"--de"_s, u"--ate"_s, u"--data-dolar"_s};
    // The check lambda parses all three dates before the report body runs, so a bad date is
    // refused up front. The body then parses them again for use.
    return {u"relatorio-amostras"_s, u"Relação de amostras para cias"_s, 80, opcoes, opcoes,
            [](const LinhaLote& l) {
                for (const QString& o : {u"--de"_s, u"--ate"_s, u"--data-dolar"_s})
                    dataDaOpcao(l, o);
            },
            [](RelatorioTexto& r, TDMFilial& filial, const LinhaLote& l) {
                Database& db = filial.store().db();
                // The dollar value is the one for --data-dolar. If that date has none, the report
                // is refused.
                const auto dolar = dolarDoDia(db, dataDaOpcao(l, u"--data-dolar"_s));
                if (!dolar)
                    throw Recusa{u"Valor do dolar não cadastrado"_s};
                // The branch number is read from the Filial field of the open TFilial record.
                relatorioAmostras(r, db, filial.TFilial.value(u"Filial"_s).toInt(), dataDaOpcao(l, u"--de"_s), dataDaOpcao(l, u"--ate"_s),
                                  *dolar);
            }};
}

}  // namespace pcp

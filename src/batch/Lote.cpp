/*
 * Runs one batch command line and returns LoteOk, LoteFalhou or LoteRecusado. executaLote wraps
 * the run in a message counter. Conversion, import, backup and copy commands go to their own
 * runners. Every other command is turned by prepara into an Execucao, whose option checks run
 * before anything is opened. Then the company folder is checked and the branch row is read without
 * writing, and the command's permite may still refuse. Only after that is the store opened for
 * writing and the run started with its progress output, result file and optional Ctrl+C handling.
 */
#include "Lote.h"

#include "BaixaMateriaPrima.h"
#include "CustoFormula.h"
#include "CustoMedioPorClassificacao.h"
#include "CustoRolado.h"
#include "DbError.h"
#include "FormulaDados.h"
#include "Formats.h"
#include "InterrupcaoPorSinal.h"
#include "L_Critica.h"
#include "L_Estoque.h"
#include "LoteCopia.h"
#include "LoteImportacao.h"
#include "LoteFormulas.h"
#include "LoteCopiaSeguranca.h"
#include "LoteRelatorio.h"
#include "LoteRastreio.h"
#include "Messages.h"
#include "NecessidadesMP.h"
#include "Opcoes.h"
#include "RegrasInstalacao.h"
#include "SaidasRelatorio.h"
#include "SaldoLotes.h"
#include "SaldoPrevisao.h"
#include "ServidorConf.h"
#include "Store.h"
#include "TDMFilial.h"
#include "Tabelas.h"
#include "TextoErro.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// A message or progress line as it may reach a terminal or a log: the line
// breaks between its lines stay, every other control character (of an
// argument echoed in it: ESC, CR, BEL, DEL, C1) is shown as \xHH.
QString semControles(const QString& texto)
{
    QString visivel;
    visivel.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        // Everything below 0x20 except the newline is escaped, tab and CR included, and so are
        // 0x7F to 0x9F. For example, ESC (0x1B) becomes \x1B, and rightJustified pads BEL to \x07.
        if (u != u'\n' && (u < 0x20 || (u >= 0x7f && u < 0xa0)))
            visivel += u"\\x"_s + QString::number(u, 16).toUpper().rightJustified(2, u'0');
        else
            visivel += c;
    }
    return visivel;
}

// Counts the messages shown while it is installed, passing each one on (its
// control characters shown escaped), so that a run which ends without
// success always says something.
class ContaMensagens : public MessageService {
public:
    // destino_ is declared before escopo_, so it captures the service in place before this one is
    // installed.
    ContaMensagens() : destino_(messages()), escopo_(*this) {}
    MsgAnswer show(const Message& m) override
    {
        ++total_;
        Message visivel = m;
        visivel.text = semControles(m.text);
        return destino_.show(visivel);
    }
    std::optional<QString> input(const InputRequest& r) override
    {
        // A prompt counts too, so a run that only asked something is not reported as silent.
        ++total_;
        return destino_.input(r);
    }
    int total() const { return total_; }

private:
    MessageService& destino_;
    MessageServiceScope escopo_;
    int total_ = 0;
};

// Progress lines, at most two a second, and the last one always.
class Andamento {
public:
    explicit Andamento(std::FILE* f) : f_(f) { relogio_.start(); }
    void operator()(const QString& texto, bool ultimo = false)
    {
        // The first line is always written because escreveu_ starts false. With calls at 0, 200
        // and 600 ms, the one at 200 is dropped and 600 is written. Each write restarts the clock.
        if (!f_ || (!ultimo && relogio_.isValid() && relogio_.elapsed() < 500 && escreveu_))
            return;
        std::fprintf(f_, "%s\n", qUtf8Printable(semControles(texto)));
        std::fflush(f_);
        escreveu_ = true;
        relogio_.restart();
    }

private:
    std::FILE* f_;
    QElapsedTimer relogio_;
    bool escreveu_ = false;
};

// The branch the run works on, read from the store before it is opened for
// writing: its row decides the installation's rules.
struct Contexto {
    int filial = 0;
    // Stays 0 when the branch row is not found.
    int fatModNf = 0;
    QString nomeFilial;
    // Set only when the Filial row was read; leFilial refuses an unregistered branch unless
    // --criar was given.
    bool cadastrada = false;
    std::optional<double> dolar;  // the dollar value of 12/12/2003, when registered

    ContextoEstoque estoque() const { return {filial, fatModNf}; }
};

struct Saidas {
    Andamento& andamento;
    // May be null; every writer checks before printing.
    std::FILE* resultado;
    const ContaMensagens& mensagens;
    // Either the one InterrupcaoPorSinal gives or Interrupcao::nenhuma(), chosen in executa by
    // interrompivel.
    const Interrupcao& interrupcao;  // Ctrl+C, for a run that stops between its steps
};

// A command whose options have been checked: what it still refuses once the
// branch is known (the reason shown; nothing opened for writing yet), the
// run itself, and whether Ctrl+C stops it between its steps (the others are
// one transaction, which Ctrl+C rolls back).
struct Execucao {
    // Empty when the command has no branch-dependent check.
    std::function<bool(const Contexto&)> permite;
    // Empty when prepara already refused and showed why; executa then returns LoteRecusado.
    std::function<int(TDMFilial&, const Contexto&, Saidas&)> executa;
    bool interrompivel = false;
};

// A run stopped by Ctrl+C: how far it got, and the status of a run that did
// not do all it was asked.
int interrompido(const QString& feito)
{
    mostraAviso(textoInterrompido(feito));
    // Stopping early counts as failure, not refusal, since part of the work may have been saved.
    return LoteFalhou;
}

void imprimeSaldo(std::FILE* f, const Mes& mes, qint64 produto, const QString& tamanho, qint64 deposito,
                  const ResultadoSaldoFisico& r)
{
    if (!f)
        return;
    const QString quantidade = u"###,##0.0000"_s;
    const QString texto = u"Mês: %1\nProduto: %2\nTamanho: %3\nDepósito: %4\nFisico: %5\nFisico2: %6\n"_s
                              .arg(mes.anoMes())
                              .arg(produto)
                              .arg(tamanho.isEmpty() ? u"(sem tamanho)"_s : tamanho)
                              .arg(deposito)
                              .arg(formatMask(quantidade, r.fisico), formatMask(quantidade, r.fisico2));
    std::fputs(qUtf8Printable(texto), f);
    std::fflush(f);
}

Execucao saldoFisico(const LinhaLote& l)
{
    const Mes mes = mesDaOpcao(l, u"--mes"_s, false);
    const qint64 produto = inteiroDosCampos(l, u"--produto"_s, {u"Sldpr.Cod_Reduz"_s}, 0);
    // The deposit is 1 when --deposito is absent.
    const qint64 deposito =
        l.tem(u"--deposito"_s) ? inteiroDosCampos(l, u"--deposito"_s, {u"Sldpr.Cod_Deposi"_s}, 0) : 1;
    const QString tamanho = textoDoCampo(l, u"--tamanho"_s, u"Sldpr.Tamanho"_s);
    const bool qtdFis = l.tem(u"--atualiza-qtdfis"_s);
    // The options are captured by value because the run happens after this function has returned.
    return {{}, [=](TDMFilial& filial, const Contexto& c, Saidas& s) {
                const ResultadoSaldoFisico r =
                    AtualizaSaldoFisico(filial.store(), c.estoque(), mes, produto, tamanho, deposito, qtdFis,
                                        [&](const QString& t) { s.andamento(u"Andamento: "_s + t); });
                // The true forces the summary past the throttle.
                s.andamento(u"Saldo físico atualizado: produto %1, mês %2, %3 itens"_s.arg(produto)
                                .arg(mes.anoMes())
                                .arg(r.itens),
                            true);
                imprimeSaldo(s.resultado, mes, produto, tamanho, deposito, r);
                return int(LoteOk);
            }};
}

// The products custo-medio values: a range of classifications walked as the
// average-cost screen walks it, or a range of product codes.
struct SelecaoCusto {
    bool porClassificacao = true;
    // The defaults span every 24-digit classification.
    QString classIni = u"000000000000000000000000"_s;
    QString classFim = u"999999999999999999999999"_s;
    // Used only when porClassificacao is false.
    qint64 de = 0, ate = 0;
};

SelecaoCusto selecaoCusto(const LinhaLote& l)
{
    SelecaoCusto sel;
    // Giving either --de or --ate selects by code, and then both are required: --de 10 alone is
    // refused for lacking --ate.
    const bool porCodigo = l.tem(u"--de"_s) || l.tem(u"--ate"_s);
    if (porCodigo && (l.tem(u"--class-ini"_s) || l.tem(u"--class-fim"_s)))
        throw Recusa{u"Use --de/--ate ou --class-ini/--class-fim, não os dois"_s, true};
    if (porCodigo) {
        for (const QString& o : {u"--de"_s, u"--ate"_s})
            if (!l.tem(o))
                throw Recusa{u"Falta a opção "_s + o, true};
        const QStringList campos = {u"Sldpr.Cod_Reduz"_s, u"Estproma.Cod_Reduz"_s};
        sel.porClassificacao = false;
        sel.de = inteiroDosCampos(l, u"--de"_s, campos, 0);
        sel.ate = inteiroDosCampos(l, u"--ate"_s, campos, 0);
        // Equal codes are accepted and select a single product.
        if (sel.ate < sel.de)
            throw Recusa{u"O produto final é menor que o inicial"_s};
        return sel;
    }
    if (l.tem(u"--class-ini"_s))
        sel.classIni = l.valor(u"--class-ini"_s);
    if (l.tem(u"--class-fim"_s))
        sel.classFim = l.valor(u"--class-fim"_s);
    // The start must be exactly 24 digits. The end is only limited in length, so a shorter value
    // is accepted.
    if (sel.classIni.size() != 24 || SoDigitos(sel.classIni) != sel.classIni)
        throw Recusa{u"Informe os 24 dígitos da Class.Inicial"_s};
    if (sel.classFim.size() > 24)
        throw Recusa{u"Valor inválido para --class-fim: mais de 24 caracteres"_s};
    return sel;
}

Execucao custoMedio(const LinhaLote& l)
{
    const Mes mes = mesDaOpcao(l, u"--mes"_s, true);
    const SelecaoCusto sel = selecaoCusto(l);
    // The blocked-period check needs the branch's installation, so it waits for the Contexto,
    // still before anything is written.
    auto permite = [mes](const Contexto& c) {
        const QString bloqueio = periodoBloqueadoCustoMedio(c.fatModNf, mes);
        if (!bloqueio.isEmpty())
            mostraMensagem(bloqueio);
        return bloqueio.isEmpty();
    };
    return {permite, [=](TDMFilial& filial, const Contexto& c, Saidas& s) {
                if (!DataProcessamentoOk(u"ESTOQUE"_s, mes.primeiroDia(), filial))
                    return int(LoteFalhou);
                // the engine's lines carry no label: they get the one the screen's
                // progress line shows; the product label comes labelled
                const AndamentoEstoque andamento = [&](const QString& t) { s.andamento(u"Andamento: "_s + t); };
                const AndamentoEstoque produto = [&](const QString& t) { s.andamento(t); };
                // A count taken before the engine runs. naoExecutado compares against it to tell
                // whether the engine explained the skip itself.
                const int mostradas = s.mensagens.total();
                const auto naoExecutado = [&] {
                    if (s.mensagens.total() == mostradas)  // the engine skipped the month without a word
                        mostraAviso(u"Custo médio não atualizado: a instalação %1 não processa o mês %2"_s
                                        .arg(c.fatModNf)
                                        .arg(mes.mesAno().insert(2, u'/')));
                    return int(LoteFalhou);
                };
                if (sel.porClassificacao) {
                    // Without a window nobody can be asked about a product
                    // another workstation holds: it is skipped and counted.
                    const ResultadoClassificacao r = AtualizaCustoMedioPorClassificacao(
                        filial.storePtr(), c.estoque(), mes, sel.classIni, sel.classFim, {}, andamento,
                        produto, s.interrupcao);
                    // The order matters: not run, then stopped on request, then the summary, and
                    // then the skipped products. These last turn an otherwise complete run into
                    // failure.
                    if (!r.executado)
                        return naoExecutado();
                    if (r.interrompidoAPedido)
                        return interrompido(
                            u"%1 %2"_s.arg(r.produtos).arg(r.produtos == 1 ? u"produto"_s : u"produtos"_s));
                    s.andamento(u"Custo médio atualizado: %1 produtos, %2 saldos, %3 itens"_s.arg(r.produtos)
                                    .arg(r.saldos)
                                    .arg(r.itens),
                                true);
                    if (r.pulados > 0) {
                        mostraAviso(u"%1 produtos em uso em outra estação não foram atualizados"_s.arg(r.pulados));
                        return int(LoteFalhou);
                    }
                    return int(LoteOk);
                }
                const ResultadoCustoMedio r =
                    AtualizaCustoMedio(filial.store(), c.estoque(), mes, sel.de, sel.ate, produto, s.interrupcao);
                if (!r.executado)
                    return naoExecutado();
                if (r.interrompidoAPedido)
                    return interrompido(u"%1 passos gravados"_s.arg(r.passos));
                s.andamento(u"Custo médio atualizado: %1 saldos, %2 itens"_s.arg(r.saldos).arg(r.itens), true);
                return int(LoteOk);
            },
            true};
}

Execucao baixaMp(const LinhaLote& l)
{
    // The text options are checked before anything is opened. When they fail, the empty Execucao
    // makes executa return LoteRecusado.
    const std::optional<ParametrosBaixa> p =
        criticaEntradaBaixa(l.valor(u"--de"_s), l.valor(u"--ate"_s), l.valor(u"--historico-venda"_s),
                            l.valor(u"--historico-baixa"_s), l.valor(u"--fornecedor"_s));
    if (!p)
        return {};  // the reason has been shown
    return {{}, [p = *p](TDMFilial& filial, const Contexto& c, Saidas& s) {
                const ResultadoBaixa r = BaixaEstoqueMateriaPrima(
                    filial.store(), c.estoque(), p,
                    [&](int feitos, int total) {
                        // The last note passes true, so the final count is printed whatever the
                        // throttle says.
                        s.andamento(u"Andamento: %1 de %2 notas"_s.arg(feitos).arg(total), feitos == total);
                    },
                    s.interrupcao);
                if (r.interrompidoAPedido)
                    return interrompido(u"%1 de %2 notas de venda"_s.arg(r.feitas).arg(r.notas));
                s.andamento(u"Baixa de matéria prima: %1 documentos, %2 itens, %3 falhas"_s.arg(r.documentos)
                                .arg(r.itens)
                                .arg(r.falhas),
                            true);
                // A run stopped for another reason than the request, or with any failed item, ends
                // as LoteFalhou.
                return int(r.interrompido || r.falhas ? LoteFalhou : LoteOk);
            },
            true};
}

Execucao saldoPrevisao(const LinhaLote& l)
{
    const bool situacao = l.tem(u"--situacao-pedidos"_s);
    return {{}, [=](TDMFilial& filial, const Contexto& c, Saidas& s) {
                // Always LoteOk. With --situacao-pedidos the orders' situation is also changed,
                // and that count joins the summary.
                const ResultadoSaldoPrevisao r = recalculaSaldoPrevisao(filial.store().db(), c.filial, situacao);
                s.andamento(u"Saldo da previsão de produção: %1 linhas alteradas"_s.arg(r.linhasAlteradas)
                                + (situacao ? u", situação alterada em %1 pedidos"_s.arg(r.pedidosAlterados) : QString()),
                            true);
                return int(LoteOk);
            }};
}

// The requirements of the forecast, read only: the list as CSV to the file
// asked for, or to the result.
Execucao necessidades(const LinhaLote& l)
{
    const QString csv = l.valor(u"--csv"_s);
    return {{}, [=](TDMFilial& filial, const Contexto& c, Saidas& s) {
                // These options are checked only here, once the store is open, against today's
                // date. A refusal still returns LoteRecusado.
                const CriticaNecessidades critica = criticaNecessidades(
                    filial.store().db(), c.filial, QDate::currentDate(), l.valor(u"--horizonte"_s),
                    l.valor(u"--trilho-de"_s), l.valor(u"--trilho-ate"_s), l.valor(u"--deposito"_s));
                if (!critica.parametros) {
                    mostraErro(critica.erro);
                    return int(LoteRecusado);
                }
                const ResultadoNecessidades r =
                    calculaNecessidades(filial.store().db(), c.estoque(), *critica.parametros);
                // Forecast lines without a formula are only warned about and do not change the
                // status.
                for (const LinhaNecessidade& x : r.semFormula)
                    mostraAviso(u"Pedido %1 item %2 previsão %3: %4"_s.arg(x.pedido).arg(x.item).arg(x.seqPrev)
                                    .arg(x.motivo));
                // Without --csv the CSV goes to the result file when there is one. Otherwise it is
                // written to the named file, and an error writing it fails the run.
                if (csv.isEmpty()) {
                    if (s.resultado) {
                        std::fputs(qUtf8Printable(csvNecessidades(r)), s.resultado);
                        std::fflush(s.resultado);
                    }
                } else if (const QString erro = gravaCsvNecessidades(csv, r); !erro.isEmpty()) {
                    mostraErro(erro);
                    return int(LoteFalhou);
                }
                s.andamento(u"Necessidades: "_s + resumoNecessidades(r), true);
                return int(LoteOk);
            }};
}

Execucao saldoLotes()
{
    return {{}, [](TDMFilial& filial, const Contexto& c, Saidas& s) {
                const ResultadoSaldoLotes r = recalculaSaldoLotes(filial.store().db(), c.filial);
                s.andamento(u"Saldo dos lotes de matéria prima: %1 lotes, %2 alterados"_s.arg(r.lotes)
                                .arg(r.lotesAlterados),
                            true);
                return int(LoteOk);
            }};
}

Execucao rastreiaLote(const LinhaLote& l)
{
    // Its result is thrown away: the real query is built again in the run with the branch number.
    consultaDaLinha(l, 0);  // a line that names no lot or item is refused before anything is opened
    return {{}, [l](TDMFilial& filial, const Contexto& c, Saidas& s) {
                const int n = imprimeRastreio(filial.store().db(), consultaDaLinha(l, c.filial),
                                              l.tem(u"--csv"_s), s.resultado);
                s.andamento(u"Rastreabilidade de lote: %1 linhas"_s.arg(n), true);
                return int(LoteOk);
            }};
}

// One line per formula: code, product, cost in dollars, cost in reais,
// depth and components without cost; a formula on a cycle has no cost.
void imprimeCustos(std::FILE* f, const CustoRolado& custos, double dolar)
{
    if (!f)
        return;
    const QString mascara = u"###,##0.0000"_s;
    std::fputs("Formula\tProduto\tCusto US$\tCusto R$\tNivel\tSem custo\n", f);
    for (const FormulaRolada& r : custos.formulas()) {
        // A formula on a cycle gets "ciclo" in both cost columns, so every line keeps six columns.
        const QString custo = r.emCiclo ? u"ciclo\tciclo"_s
                                        : QString(formatMask(mascara, r.custoDolar.toDouble()) + u'\t'
                                                  + formatMask(mascara, custoEmReais(r.custoDolar, dolar).toDouble()));
        const QString linha = u"%1\t%2\t%3\t%4\t%5\n"_s.arg(r.formula).arg(r.produto).arg(custo).arg(r.profundidade)
                                  .arg(r.semCusto);
        std::fputs(qUtf8Printable(linha), f);
    }
    std::fflush(f);
}

Execucao custoFormulas(const LinhaLote& l)
{
    std::optional<double> digitado;
    if (l.tem(u"--valor-dolar"_s)) {
        try {
            digitado = leValorDolar(l.valor(u"--valor-dolar"_s));
        } catch (const ConversionError& e) {
            // A malformed dollar value is refused before the store is opened, without the usage
            // text.
            throw Recusa{u"Valor inválido para --valor-dolar: "_s + e.message()};
        }
    }
    const bool grava = l.tem(u"--grava"_s);
    auto permite = [digitado](const Contexto& c) {
        if (!digitado && !c.dolar)
            mostraErro(u"Valor do dolar não cadastrado"_s);
        // A typed value wins. Otherwise the registered one is used, and with neither the command
        // is refused.
        return digitado || c.dolar;
    };
    return {permite, [=](TDMFilial& filial, const Contexto& c, Saidas& s) {
                const double dolar = digitado ? *digitado : *c.dolar;
                const CustoRolado custos = CustoRolado::calcula(filial.store().db(), c.filial);
                imprimeCustos(s.resultado, custos, dolar);
                for (const QStringList& ciclo : custos.ciclos())
                    mostraAviso(u"Fórmulas em ciclo, sem custo calculado: "_s + ciclo.join(u", "_s));
                QString resumo = u"Custo das fórmulas: %1 fórmulas, %2 em ciclo"_s.arg(custos.formulas().size())
                                     .arg(std::accumulate(custos.ciclos().cbegin(), custos.ciclos().cend(), 0,
                                                          [](int n, const QStringList& c) { return n + int(c.size()); }));
                // Any cycle makes the run fail even though the other costs were printed.
                int status = custos.ciclos().isEmpty() ? LoteOk : LoteFalhou;
                if (grava) {
                    const GravacaoCustoRolado g = gravaCustoIntermediario(filial.store(), c.filial, custos, dolar);
                    resumo += u", %1 produtos gravados"_s.arg(g.gravados);
                    if (!g.bloqueados.isEmpty()) {
                        QStringList codigos;
                        for (qint64 p : g.bloqueados)
                            codigos << QString::number(p);
                        mostraAviso(u"Produtos em uso em outra estação, custo não gravado: "_s + codigos.join(u", "_s));
                        // Products another workstation holds fail the run, but the summary with
                        // the saved count is still printed.
                        status = LoteFalhou;
                    }
                }
                s.andamento(resumo, true);
                return status;
            }};
}

// A report with a batch form: its options and outputs are checked (the
// outputs opened) before the store is; the pages go to the outputs whole.
Execucao execucaoDeRelatorio(const RelatorioDeLote& rel, const LinhaLote& l)
{
    // The report's own check runs, when it has one, before anything is opened.
    if (rel.confere)
        rel.confere(l);
    // Held by shared_ptr so the lambda, copied into std::function, shares the one set of outputs
    // opened here.
    const auto saidas = std::make_shared<SaidasRelatorio>(l);
    return {{}, [rel, l, saidas](TDMFilial& filial, const Contexto& c, Saidas& s) {
                const int linhas =
                    saidas->linhasPagina() == PaginasRelatorio::kPelasMarcas ? 66 : saidas->linhasPagina();
                const QByteArray imp = geraRelatorioDeLote(rel, filial, c.nomeFilial, l, linhas);
                const PaginasRelatorio paginas = PaginasRelatorio::deBytes(imp, linhas);
                try {
                    saidas->grava(imp, paginas, rel.titulo);
                } catch (const ErroImpressao& e) {
                    mostraErro(e.mensagem);
                    return int(LoteFalhou);
                }
                s.andamento(u"%1: %2 páginas gravadas em %3"_s.arg(rel.titulo)
                                .arg(paginas.quantidade())
                                .arg(saidas->arquivos().join(u", "_s)),
                            true);
                return int(LoteOk);
            }};
}

// Only corrige-formulas, custo-medio and the default baixaMp are interruptible. Any command not
// matched here falls through to baixaMp.
Execucao prepara(const LinhaLote& l)
{
    if (l.comando == u"custo-formulas"_s)
        return custoFormulas(l);
    if (l.comando == u"corrige-formulas"_s)
        return {{}, [l](TDMFilial& f, const Contexto& c, Saidas& s) {
                    // std::ref passes the same Andamento, so its throttle state is shared with the
                    // rest of the run.
                    return loteCorrigeFormulas(f.store(), c.filial, l, std::ref(s.andamento), s.interrupcao);
                }, true};
    if (l.comando == u"substitui-componente"_s) {
        const auto [de, para] = codigosDaSubstituicao(l);
        // This command does not use the branch context.
        return {{}, [de, para](TDMFilial& f, const Contexto&, Saidas& s) {
                    return loteSubstituiComponente(f.store(), de, para, std::ref(s.andamento));
                }};
    }
    if (const RelatorioDeLote* rel = relatorioDeLote(l.comando))
        return execucaoDeRelatorio(*rel, l);
    if (l.comando == u"saldo-previsao"_s)
        return saldoPrevisao(l);
    if (l.comando == u"necessidades"_s)
        return necessidades(l);
    if (l.comando == u"saldo-lotes"_s)
        return saldoLotes();
    if (l.comando == u"rastreia-lote"_s)
        return rastreiaLote(l);
    if (l.comando == u"saldo-fisico"_s)
        return saldoFisico(l);
    if (l.comando == u"custo-medio"_s)
        return custoMedio(l);
    return baixaMp(l);
}

// Checks the company folder without changing it; true when its store exists.
// A missing store is refused unless it is to be created, and a folder on a
// network file system is refused, even one that is still to be created.
bool confereEmpresa(const QString& pasta, bool criar)
{
    // For a server company only servidor.conf is checked: a DbError from it becomes a refusal, and
    // the store file is not looked for.
    if (companyOnServer(pasta)) {
        try {
            leServidorConf(pasta);  // a bad servidor.conf is refused before any connection
        } catch (const DbError& e) {
            throw Recusa{e.message()};
        }
        return true;  // the tables are on the server its servidor.conf names
    }
    const QFileInfo arquivo(companyStorePath(pasta));
    if (arquivo.exists()) {
        // The store's real folder, after links are followed, must be on a local disk.
        exigeDiscoLocal(QFileInfo(arquivo.canonicalFilePath()).absolutePath());
        return true;
    }
    if (!criar)
        throw Recusa{u"Banco de dados da empresa não encontrado: %1 (use --criar para criar um novo)"_s.arg(
            arquivo.absoluteFilePath())};
    const QString existente = pastaExistente(pasta);
    // The path pastaExistente returns must be a folder on local disk. Returning false means the
    // store is to be created.
    if (!QFileInfo(existente).isDir())
        throw Recusa{u"Não foi possível criar a pasta da empresa: %1 (%2 não é uma pasta)"_s.arg(pasta, existente)};
    exigeDiscoLocal(existente);
    return false;
}

// Reads the branch row without changing anything, so a refusal leaves the
// folder as it was.
Contexto leFilial(const QString& pasta, bool existe, int filial, bool criar)
{
    Contexto c;
    c.filial = filial;
    // When there is no store yet, confereEmpresa has already required --criar, so the missing row
    // below only warns.
    if (existe) {
        // neither the tables are brought up to date nor the lock file made,
        // nor a schema the server lacks created (a refusal writes nothing)
        const auto conexao = openConnection(
            companyStorePath(pasta), companyOnServer(pasta) ? Database::Mode::ReadOnly : Database::Mode::ReadWrite);
        Database& db = *conexao;
        if (db.tableExists(u"Filial"_s)) {
            Statement st = db.prepare(u"SELECT NOME, FATMODNF FROM Filial WHERE Filial = ?"_s);
            st.bindInt(1, filial);
            if (st.next()) {
                c.cadastrada = true;
                c.nomeFilial = st.textValue(0);
                c.fatModNf = int(st.intValue(1));
                st.reset();
            }
        }
        if (db.tableExists(u"VALORES"_s))
            c.dolar = taxaDolar(db);
    }
    if (!c.cadastrada) {
        if (!criar)
            throw Recusa{u"Filial %1 não cadastrada na empresa %2 (use --criar para processar sem as regras "
                         u"da instalação)"_s.arg(filial)
                             .arg(pasta)};
        mostraAviso(u"Filial %1 não cadastrada nesta empresa: nenhuma regra de instalação aplicada"_s.arg(filial));
    }
    return c;
}

int executa(const QStringList& args, std::FILE* andamentoArq, std::FILE* resultado, const ContaMensagens& conta)
{
    // The prefix changes to "Erro ao gravar" before the store is opened for writing, so a DbError
    // tells which phase it came from.
    const char16_t* erroBanco = u"Erro ao abrir o banco de dados: ";
    try {
        if (pedeAjuda(args)) {
            if (resultado)
                std::fprintf(resultado, "%s\n", qUtf8Printable(usoLote()));
            return LoteOk;
        }
        declaraTabelas();
        const LinhaLote l = analisaLinha(args);
        if (comandoDeConversao(l.comando)) {
            Andamento andamento(andamentoArq);
            // Conversion and import pass true on every line, so none of their progress is
            // throttled.
            return executaConversao(l, [&](const QString& t) { andamento(t, true); });
        }
        if (comandoDeImportacao(l.comando)) {
            Andamento andamento(andamentoArq);
            return executaImportacao(l, [&](const QString& t) { andamento(t, true); }, resultado);
        }
        if (comandoDeCopiaSeguranca(l.comando)) {
            Andamento andamento(andamentoArq);
            return executaCopiaSeguranca(l, [&](const QString& t, bool ultimo) { andamento(t, ultimo); }, resultado);
        }
        if (comandoDeCopia(l.comando)) {
            Andamento andamento(andamentoArq);
            return executaCopia(l, [&](const QString& t, bool ultimo) { andamento(t, ultimo); }, resultado);
        }
        // The branch defaults to 1.
        const int filial = int(inteiroDosCampos(l, u"--filial"_s, {u"Filial.Filial"_s, u"Sldpr.Filial"_s}, 1));
        const Execucao execucao = prepara(l);
        if (!execucao.executa)
            return LoteRecusado;
        const QString pasta = l.valor(u"--empresa"_s);
        const bool criar = l.tem(u"--criar"_s);
        const bool existe = confereEmpresa(pasta, criar);
        const Contexto contexto = leFilial(pasta, existe, filial, criar);
        if (execucao.permite && !execucao.permite(contexto))
            return LoteRecusado;

        // Every refusal has been decided: from here on the store is written.
        erroBanco = u"Erro ao gravar no banco de dados: ";
        // The folder is made only for a new company, and only after every refusal has been
        // decided.
        if (!existe && !QDir().mkpath(pasta))
            throw DbError(u"não foi possível criar a pasta "_s + pasta);
        auto store = Store::openCompany(pasta);
        TDMFilial dm(store);
        dm.openBranchTables();
        dm.positionOn(filial);
        Andamento andamento(andamentoArq);
        std::optional<InterrupcaoPorSinal> ctrlC;
        // SIGINT is taken over only after the store is open, and it is given back when ctrlC is
        // destroyed on return.
        if (execucao.interrompivel)
            ctrlC.emplace();
        Saidas saidas{andamento, resultado, conta, ctrlC ? ctrlC->interrupcao() : Interrupcao::nenhuma()};
        return execucao.executa(dm, contexto, saidas);
    } catch (const Recusa& r) {
        // The usage text follows only when the refusal asks for it.
        mostraErro(r.uso ? r.texto + u"\n"_s + usoLote() : r.texto);
        return LoteRecusado;
    } catch (const DbError& e) {
        mostraErro(QString::fromUtf16(erroBanco) + e.message());
        return LoteFalhou;
    } catch (const std::exception& e) {
        mostraErro(u"Erro inesperado: "_s + mensagemParaUsuario(e));
        return LoteFalhou;
    }
}

}  // namespace

int executaLote(const QStringList& args, std::FILE* andamento, std::FILE* resultado)
{
    // The counter spans the whole run, so every message shown by any step is counted.
    ContaMensagens conta;
    const int status = executa(args, andamento, resultado, conta);
    // A run that failed or was refused without a single message gets a generic one with its status
    // number.
    if (status != LoteOk && conta.total() == 0)
        mostraErro(u"O comando não foi concluído (saída %1)"_s.arg(status));
    return status;
}

}  // namespace pcp

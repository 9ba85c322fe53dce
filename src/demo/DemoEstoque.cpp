#include "DemoEstoque.h"

#include "BaixaMateriaPrima.h"
#include "DemoCadastrosEstoque.h"
#include "DemoDocumentos.h"
#include "DemoLotes.h"

#include "L_Critica.h"
#include "L_Estoque.h"
#include "Messages.h"
#include "Store.h"
#include "Transaction.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

constexpr int kFilial = 1;
constexpr int kMeses = kMesesEstoqueDemo;
using demo::kPropria;
namespace Hist = demo::Hist;
using demo::kEmitida, demo::kRecebida, demo::kInterna;
using demo::Documento, demo::Item, demo::Produto;
constexpr int kPrimeiraNotaEmitida = 2401, kPrimeiroDocInterno = 7001;

// What each client buys: product, size, cans in a usual order, formula.
struct LinhaCesta {
    int produto;
    const char16_t* tamanho;
    int latas;
    const char16_t* formula;
};

struct Comprador {
    int cliente;
    int dia;
    std::vector<LinhaCesta> cesta;
};

const std::vector<Comprador>& compradores()
{
    static const std::vector<Comprador> c = {
        {1, 9, {{2001, u"18L", 30, u"ST 101"}, {2008, u"18L", 20, u"ST 108"}, {2003, u"18L", 8, u"ST 111"},
                {2009, u"18L", 6, u"ST 109"}}},
        {2, 13, {{2001, u"3,6L", 24, u"ST 110"}, {2002, u"18L", 10, u"ST 102"}, {2004, u"0,9L", 36, u"ST 104"},
                 {2005, u"0,9L", 24, u"ST 105"}, {2007, u"3,6L", 12, u"ST 107"}, {2003, u"3,6L", 12, u"ST 103"}}},
        {3, 17, {{2004, u"3,6L", 16, u"ST 104"}, {2005, u"3,6L", 12, u"ST 105"}, {2006, u"3,6L", 8, u"ST 106"},
                 {2002, u"3,6L", 12, u"ST 102"}, {2007, u"0,9L", 24, u"ST 107"}}},
        {4, 23, {{2002, u"3,6L", 3, u"ST 102"}, {2007, u"0,9L", 4, u"ST 112"}, {2009, u"3,6L", 2, u"ST 109"}}},
    };
    return c;
}

// Purchase prices follow the month (reais of the catalogue's last cost).
const double kFatorPreco[kMeses] = {0.96, 0.98, 1.00, 1.03, 1.05};

// A can of a size: litres it holds and cans produced at a time.
struct Lata {
    double litros;
    int lote;
};

Lata lata(const QString& tamanho)
{
    if (tamanho == u"18L"_s)
        return {18, 10};
    if (tamanho == u"3,6L"_s)
        return {3.6, 12};
    return {0.9, 24};
}

double litros(const QString& tamanho) { return lata(tamanho).litros; }
int loteLatas(const QString& tamanho) { return lata(tamanho).lote; }

// The packaging a paint of a size goes in.
int embalagem(int produto, const QString& tamanho)
{
    if (tamanho == u"18L"_s)
        return produto == 2008 ? 3004 : 3001;
    return tamanho == u"3,6L"_s ? 3002 : 3003;
}

// Kilograms bought at a time: drums of resin and solvent, bags of pigment
// and filler, pails of additive.
double loteCompra(int produto, const QString& nivel2)
{
    if (nivel2 == u"001"_s || nivel2 == u"003"_s)
        return 200;
    if (nivel2 == u"002"_s)
        return 25;
    return produto == 1301 ? 50 : 20;
}

double arredondaAcima(double quantidade, double lote)
{
    return std::ceil(quantidade / lote - 1e-9) * lote;
}

double q4(double v) { return Arredonda(4, v); }
double q2(double v) { return Arredonda(2, v); }

using ChaveSaldo = std::tuple<int, QString, int>;  // product, size, warehouse

// Collects what the engine would show; the demo data must give it nothing to say.
class MensagensDoMotor : public MessageService {
public:
    MsgAnswer show(const Message& message) override
    {
        textos << message.text;
        return MsgAnswer::Ok;
    }
    std::optional<QString> input(const InputRequest&) override { return std::nullopt; }
    QStringList textos;
};

class GeradorEstoque {
public:
    GeradorEstoque(Store& store, QDate hoje) : store_(store), db_(store.db())
    {
        const QDate mesAtual(hoje.year(), hoje.month(), 1);
        for (int m = 0; m < kMeses; ++m)
            mes_[m] = mesAtual.addMonths(m - kMeses);
    }

    void gera()
    {
        leProdutos();
        leFormulas();
        preencheCadastrosEstoqueDemo(store_, kFilial, mes_[0].addMonths(-3));
        for (int m = 0; m < kMeses; ++m) {
            vendas(m);
            especiais(m);
        }
        producao();
        compras();
        ordemServico();
        numera();
        gravaDocumentos(store_, kFilial, docs_, produtos_);
        rolaSaldos();
    }

private:
    QDate dia(int m, int d) const { return mes_[m].addDays(d - 1); }
    QDate fimDoMes(int m) const { return mes_[m].addMonths(1).addDays(-1); }
    int mesDe(QDate data) const
    {
        for (int m = 0; m < kMeses; ++m)
            if (data.year() == mes_[m].year() && data.month() == mes_[m].month())
                return m;
        return -1;
    }
    const Produto& produto(int codigo) const
    {
        const auto it = produtos_.constFind(codigo);
        if (it == produtos_.cend())
            throw DbError(u"Estoque da demonstracao: produto %1 fora do catalogo"_s.arg(codigo));
        return *it;
    }

    void leProdutos()
    {
        Statement st = db_.prepare(u"SELECT Cod_Reduz, NOME1, UNID_PAD, ULTIMOCUST, Densidade, Nivel1, Nivel2, "
                                   "CLAS_FISC FROM Estproma WHERE Filial = ? ORDER BY Cod_Reduz"_s);
        st.bindInt(1, kFilial);
        while (st.next())
            produtos_.insert(int(st.intValue(0)), {st.textValue(1), st.textValue(2), st.textValue(5),
                                                   st.textValue(6), st.textValue(7), st.doubleValue(3),
                                                   st.doubleValue(4)});
    }

    // The formulas as the register stored them (ST 101 to ST 112 and the
    // colours): each one's components with their shares, and each paint's
    // own formula, which production makes it by.
    void leFormulas()
    {
        Statement c = db_.prepare(u"SELECT Formula, Componente, Percentual FROM Formulai WHERE Filial = ? "
                                  "ORDER BY Formula, OrdComp"_s);
        c.bindInt(1, kFilial);
        while (c.next())
            composicao_[c.textValue(0)].emplace_back(int(c.intValue(1)), c.doubleValue(2));
        Statement p = db_.prepare(u"SELECT Cod_Reduz, Formula FROM Estproma WHERE Filial = ? AND Formula IS NOT NULL"_s);
        p.bindInt(1, kFilial);
        while (p.next())
            padrao_[int(p.intValue(0))] = p.textValue(1);
    }

    // Cost of one unit of a paint from its formula and the components' last cost.
    double custoUnitario(const QString& formula) const
    {
        double custo = 0;
        for (const auto& [componente, pct] : composicao_.at(formula))
            custo += pct / 100 * produto(componente).ultimoCusto;
        return q4(custo);
    }
    double precoVenda(const QString& formula) const { return q2(custoUnitario(formula) * 1.85); }

    // Quantity of one can, in the paint's stock unit.
    double porLata(int codigo, const QString& tamanho) const
    {
        const Produto& p = produto(codigo);
        return q4(litros(tamanho) * (p.unidade == u"KG"_s ? p.densidade : 1));
    }

    Item lataVendida(int codigo, const QString& tamanho, int latas, const QString& formula, int deposito = 1) const
    {
        Item it;
        it.produto = codigo;
        it.tamanho = tamanho;
        it.deposito = deposito;
        it.quantidade = q4(latas * porLata(codigo, tamanho));
        it.quantidade2 = latas;
        it.preco = precoVenda(formula);
        it.formula = formula;
        return it;
    }

    Documento& novo(int tipo, int clifor, QDate data, int historico, int natOper = 0,
                    const QString& complemento = {})
    {
        Documento d;
        d.tipo = tipo;
        d.clifor = clifor;
        d.data = data;
        d.historico = historico;
        d.natOper = natOper;
        d.complemento = complemento;
        d.lancamento = data;
        if (tipo == kInterna)
            d.sistema = u"E"_s;
        docs_.push_back(std::move(d));
        return docs_.back();
    }

    // One order per client a month; the lines and quantities turn with the month.
    void vendas(int m)
    {
        for (const Comprador& c : compradores()) {
            Documento& d = novo(kEmitida, c.cliente, dia(m, c.dia), Hist::Venda, 5101);
            for (size_t i = 0; i < c.cesta.size(); ++i) {
                const LinhaCesta& l = c.cesta[i];
                if ((int(i) + m) % 4 == 3)
                    continue;
                const QString tamanho = QString::fromUtf16(l.tamanho);
                const QString formula = QString::fromUtf16(l.formula);
                int latas = l.latas + std::max(1, l.latas / 8) * ((m * 7 + int(i) * 3 + c.cliente) % 5);
                int deposito = 1;
                // the home centre's gallons leave the dispatch warehouse once stock is sent there
                if (l.produto == 2001 && tamanho == u"3,6L"_s && m >= 3) {
                    deposito = 2;
                    latas = 10;
                }
                d.itens.push_back(lataVendida(l.produto, tamanho, latas, formula, deposito));
            }
        }
    }

    // The month-end count's adjustment of one product.
    void ajusteInventario(int m, int historico, int codigo, double quantidade)
    {
        Documento& ajuste = novo(kInterna, kPropria, dia(m, 28), historico);
        ajuste.observacao = u"INVENTARIO MENSAL"_s;
        Item it;
        it.produto = codigo;
        it.quantidade = quantidade;
        ajuste.itens.push_back(it);
    }

    void especiais(int m)
    {
        switch (m) {
        case 1: {
            // a free sample of pigment: quantity without value
            Documento& amostra = novo(kRecebida, 501, dia(m, 15), Hist::AmostraGratis, 1911);
            amostra.numero = 55290;
            Item it;
            it.produto = 1104;
            it.quantidade = 1;
            it.lote = u"AM-%1"_s.arg(mes_[m].toString(u"yyMM"_s));
            amostra.itens.push_back(it);
            // kaolin returned to the supplier
            Documento& devolucao = novo(kEmitida, 501, dia(m, 16), Hist::DevolucaoCompra, 5201);
            Item caulim;
            caulim.produto = 1105;
            caulim.quantidade = 25;
            caulim.preco = q2(produto(1105).ultimoCusto * kFatorPreco[0]);
            devolucao.itens.push_back(caulim);
            devolucao.observacao = u"SACARIA DANIFICADA"_s;
            break;
        }
        case 2: {
            // two gallons come back from the painter, valued at the running average
            Documento& devolucao = novo(kRecebida, 4, dia(m, 19), Hist::DevolucaoVenda, 1201);
            devolucao.numero = 315;
            devolucao.itens.push_back(lataVendida(2002, u"3,6L"_s, 2, u"ST 102"_s));
            // gallons of white sent to the dispatch warehouse
            Item saida = lataVendida(2001, u"3,6L"_s, 30, u"ST 101"_s);
            saida.preco = 0;
            Documento& transfSaida = novo(kInterna, kPropria, dia(m, 20), Hist::TransferenciaSaida);
            transfSaida.observacao = u"TRANSFERENCIA PARA EXPEDICAO"_s;
            transfSaida.itens.push_back(saida);
            saida.deposito = 2;
            Documento& transfEntrada = novo(kInterna, kPropria, dia(m, 20), Hist::TransferenciaEntrada);
            transfEntrada.observacao = u"TRANSFERENCIA PARA EXPEDICAO"_s;
            transfEntrada.itens.push_back(saida);
            break;
        }
        case 3: {
            // billed now, delivered later: the invoice does not move the physical stock
            Documento& futura = novo(kEmitida, 1, dia(m, 22), Hist::EntregaFutura, 5922);
            Item it = lataVendida(2001, u"18L"_s, 4, u"ST 101"_s);
            it.naoAtualiza = true;
            futura.itens.push_back(it);
            // month-end count: solvent lost to evaporation, a bag of filler found
            ajusteInventario(m, Hist::AjusteSaida, 1202, 12.5);
            ajusteInventario(m, Hist::AjusteEntrada, 1102, 25);
            break;
        }
        case 4: {
            // a price complement moves neither quantity nor value
            Documento& complemento = novo(kRecebida, 500, dia(m, 8), Hist::Complemento, 1101, u"C"_s);
            complemento.numero = 18490;
            Item it;
            it.produto = 1001;
            it.quantidade = 200;
            it.preco = 0.18;
            complemento.itens.push_back(it);
            // varnish left with the dealer on consignment
            Documento& consignacao = novo(kEmitida, 3, dia(m, 11), Hist::Consignacao, 5917);
            consignacao.itens.push_back(lataVendida(2007, u"0,9L"_s, 12, u"ST 107"_s));
            break;
        }
        default:
            break;
        }
    }

    static bool saida(int historico) { return historico > 50; }

    // Production on the 6th of each month: enough cans of every paint and
    // size to cover the month's exits from the main warehouse and keep a
    // batch in stock, with the packaging they go in.
    void producao()
    {
        std::map<std::pair<int, QString>, int> estoque;  // cans on hand
        for (int m = 0; m < kMeses; ++m) {
            std::map<std::pair<int, QString>, int> saidas;
            for (const Documento& d : docs_)
                if (mesDe(d.data) == m && saida(d.historico))
                    for (const Item& it : d.itens)
                        if (it.deposito == 1 && produto(it.produto).nivel1 == u"02"_s)
                            saidas[{it.produto, it.tamanho}] += int(std::lround(it.quantidade2));
            Documento& entrada = novo(kInterna, kPropria, dia(m, 6), Hist::EntradaProducao);
            entrada.observacao = u"ENTRADA DE PRODUCAO"_s;
            std::map<int, double> consumo;
            for (const auto& [chave, latas] : saidas) {
                const auto& [codigo, tamanho] = chave;
                const int lote = loteLatas(tamanho);
                const int faz = int(arredondaAcima(std::max(0, latas + lote - estoque[chave]), lote));
                estoque[chave] += faz - latas;
                if (faz == 0)
                    continue;
                const QString formula = padrao_.at(codigo);
                Item it;
                it.produto = codigo;
                it.tamanho = tamanho;
                it.quantidade = q4(faz * porLata(codigo, tamanho));
                it.quantidade2 = faz;
                it.preco = custoUnitario(formula);
                it.custo = q2(it.quantidade * it.preco);
                it.formula = formula;
                entrada.itens.push_back(it);
                consumo[embalagem(codigo, tamanho)] += faz;
            }
            Documento consumoDoc;
            consumoDoc.tipo = kInterna;
            consumoDoc.clifor = kPropria;
            consumoDoc.data = consumoDoc.lancamento = dia(m, 6);
            consumoDoc.historico = Hist::ConsumoEmbalagem;
            consumoDoc.sistema = u"E"_s;
            consumoDoc.observacao = u"CONSUMO DE EMBALAGEM"_s;
            for (const auto& [codigo, qtd] : consumo) {
                Item it;
                it.produto = codigo;
                it.quantidade = qtd;
                consumoDoc.itens.push_back(it);
            }
            consumoEmbalagem_[m] = consumo;
            docs_.push_back(std::move(consumoDoc));
        }
    }

    // What the write-off takes for one sold line: the sold quantity times each
    // component's share, in the formula's order.
    std::vector<std::pair<int, double>> explode(const Item& vendido) const
    {
        std::vector<std::pair<int, double>> r;
        for (const auto& [componente, pct] : composicao_.at(vendido.formula))
            r.emplace_back(componente, vendido.quantidade * pct / 100);
        return r;
    }

    // The components of a first batch of 100 weighed on the 20th of the last
    // month into the service order of order 501's first item (the paint 2003), in the
    // internal document the lot write-off writes; preencheLotesDemo ties its
    // items to their lots. The purchases do not plan for it: the stock of
    // every lot bought so far covers it.
    void ordemServico()
    {
        const int m = kMeses - 1;
        Documento& d = docs_.emplace_back();
        d.numero = demo::kOrdemServicoDemo;
        d.tipo = kInterna;
        d.clifor = demo::kClienteOrdemServicoDemo;
        d.data = d.lancamento = dia(m, 20);
        d.historico = Hist::BaixaOrdemServico;
        d.natOper = 5902;
        d.complemento = u"D"_s;
        d.sistema = u"E"_s;
        d.observacao = u"BA PCP"_s;
        Item tinta;
        tinta.produto = 2003;
        tinta.quantidade = 100;
        tinta.formula = padrao_.at(tinta.produto);
        for (const auto& [componente, qtd] : explode(tinta)) {
            Item it;
            it.produto = componente;
            it.quantidade = q4(qtd);
            it.parametro = 51;
            d.itens.push_back(it);
        }
    }

    static bool explodida(const Documento& d) { return d.tipo == kEmitida && d.historico == Hist::Venda; }

    // Purchases at the start of each month: the raw materials the month's
    // sales will take when written off (the last month's too), plus what the
    // other exits take and a lot in reserve; packaging likewise.
    void compras()
    {
        std::map<int, double> estoque;
        for (int m = 0; m < kMeses; ++m) {
            std::map<int, double> precisa = consumoEmbalagem_[m];
            for (const Documento& d : docs_) {
                if (mesDe(d.data) != m)
                    continue;
                for (const Item& it : d.itens) {
                    if (explodida(d) && !it.formula.isEmpty())
                        for (const auto& [componente, qtd] : explode(it))
                            precisa[componente] += qtd;
                    else if (saida(d.historico) && produto(it.produto).nivel1 == u"01"_s)
                        precisa[it.produto] += it.quantidade;
                }
            }
            std::map<int, Documento> porFornecedor;
            for (const auto& [codigo, qtd] : precisa) {
                const Produto& p = produto(codigo);
                const bool embalagemItem = p.nivel1 == u"03"_s;
                const double lote = embalagemItem ? 50 : loteCompra(codigo, p.nivel2);
                const double compra = arredondaAcima(std::max(0.0, qtd + lote - estoque[codigo]), lote);
                estoque[codigo] += compra - qtd;
                if (compra == 0)
                    continue;
                const int fornecedor = embalagemItem ? 502 : p.nivel2 == u"002"_s ? 501 : 500;
                Documento& d = porFornecedor[fornecedor];
                if (d.itens.empty()) {
                    d.tipo = kRecebida;
                    d.clifor = fornecedor;
                    d.data = d.lancamento = dia(m, fornecedor == 500 ? 2 : fornecedor == 501 ? 3 : 4);
                    d.historico = Hist::Compra;
                    d.natOper = 1101;
                    d.numero = (fornecedor == 500 ? 18400 : fornecedor == 501 ? 55200 : 9100) + 10 * m;
                }
                Item it;
                it.produto = codigo;
                it.quantidade = compra;
                it.preco = q2(p.ultimoCusto * kFatorPreco[m] * (1 + ((codigo % 5) - 2) * 0.01));
                it.custo = q2(compra * it.preco);
                if (!embalagemItem) {
                    it.lote = u"%1-%2"_s.arg(mes_[m].toString(u"yyMM"_s)).arg(codigo);
                    it.validade = d.data.addYears(1);
                }
                // the clerk typed the titanium dioxide's cost with its freight
                if (m == 1 && codigo == 1101)
                    it.custoInf = q2(it.custo * 1.035);
                d.itens.push_back(it);
            }
            for (auto& [fornecedor, d] : porFornecedor)
                docs_.push_back(std::move(d));
        }
    }

    // Issued invoices and internal documents get their numbers in date order.
    void numera()
    {
        std::erase_if(docs_, [](const Documento& d) { return d.itens.empty(); });
        std::stable_sort(docs_.begin(), docs_.end(),
                         [](const Documento& a, const Documento& b) { return a.data < b.data; });
        int emitida = kPrimeiraNotaEmitida, interna = kPrimeiroDocInterno;
        for (Documento& d : docs_) {
            if (d.numero)
                continue;
            d.numero = d.tipo == kEmitida ? emitida++ : interna++;
        }
    }

    // Month after month: the month's sales are written off, every balance key
    // moved so far gets its row (the
    // physical balance creates it), the month is valued at average cost, and
    // the physical balance is recomputed last, so the rows hold what the
    // product register shows; the last month also copies it into Qtd_Fis.
    void rolaSaldos()
    {
        const QVariant fat =
            db_.prepare(u"SELECT FATMODNF FROM Filial WHERE Filial = ?"_s).bindInt(1, kFilial).scalar();
        const ContextoEstoque contexto{kFilial, fat.toInt()};
        MensagensDoMotor mensagens;
        MessageServiceScope escopo(mensagens);
        std::set<ChaveSaldo> chaves;
        for (int m = 0; m < kMeses; ++m) {
            for (const Documento& d : docs_)
                if (mesDe(d.data) == m)
                    for (const Item& it : d.itens)
                        chaves.insert({it.produto, it.tamanho, it.deposito});
            const Mes mes = *Mes::daData(mes_[m]);
            const bool ultimo = m == kMeses - 1;
            // Every month but the last is written off as "Baixa Estoque
            // Materia Prima" does it; the last one is left for the user.
            if (!ultimo)
                BaixaEstoqueMateriaPrima(store_, contexto,
                                         {mes_[m], fimDoMes(m), Hist::Venda, Hist::BaixaMateriaPrima, kPropria});
            for (const auto& [codigo, tamanho, deposito] : chaves)
                AtualizaSaldoFisico(store_, contexto, mes, codigo, tamanho, deposito, false);
            AtualizaCustoMedio(store_, contexto, mes, 0, 99999999);
            for (const auto& [codigo, tamanho, deposito] : chaves)
                AtualizaSaldoFisico(store_, contexto, mes, codigo, tamanho, deposito,
                                    ultimo && tamanho.isEmpty() && deposito == 1);
            if (!mensagens.textos.isEmpty())
                throw DbError(u"Estoque da demonstracao (%1): %2"_s.arg(mes.anoMes(), mensagens.textos.join(u"; "_s)));
        }
    }

    Store& store_;
    Database& db_;
    QDate mes_[kMeses];
    QHash<int, Produto> produtos_;
    std::map<QString, std::vector<std::pair<int, double>>> composicao_;  // formula: component, share
    std::map<int, QString> padrao_;                                       // paint: its own formula
    std::map<int, double> consumoEmbalagem_[kMeses];
    std::deque<Documento> docs_;  // references stay valid while documents are added
};

}  // namespace

void preencheEstoqueDemo(Store& store, QDate hoje)
{
    // one transaction (a savepoint inside the caller's): nothing is left half-written
    Transaction tx(store.db());
    GeradorEstoque(store, hoje).gera();
    tx.commit();
}

}  // namespace pcp

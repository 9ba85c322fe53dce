/*
 * Works out how much of each raw material the open forecast lines of a branch need on each day of
 * a horizon, traced back to the lines. Explosao's constructor reads products, formulas and their
 * components, links each made product to its formula, and reads the physical stock for the month
 * of `hoje`. calcula then turns each line into parcels on its item's formula components, orders
 * the made products so each is exploded after every product that uses it, and explodes them: own
 * stock covers needs day by day and the rest passes to their components. What remains on products
 * without formula becomes one NecessidadeMP each, with daily figures, a projected balance, the
 * first shortage and the lines behind it.
 */
#include "NecessidadesMP.h"

#include "ConsumoFormula.h"
#include "Decimal4.h"
#include "Mes.h"
#include "SaldosFisicos.h"
#include "TableDef.h"
#include "Turnos.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <tuple>
#include <unordered_map>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

const FieldDef kCampoDataHora{u"Ini_Prev"_s, FieldType::DateTime, 0, {}, false};

// The open lines of the branch starting before the day after the horizon.
const QString kLinhas = uR"(SELECT p.Num_PdCp, p.Cod_CliFor, p.Sequencia, p.Seq_Prev, p.Cod_Trilho, p.Ini_Prev,
  p.Qtd_Saldo, i.Formula, i.Num_Item, c.NOME
FROM PrevProd p
LEFT JOIN Pdcpi i ON i.Filial = p.Filial AND i.SISTEMA = p.Sistema AND i.Num_Pdcp = p.Num_PdCp
  AND i.Cod_Clifor = p.Cod_CliFor AND i.Num_Item = p.Sequencia
LEFT JOIN Clifor c ON c.Filial = p.Filial AND c.Cod_Clifor = p.Cod_CliFor
WHERE p.Filial = ? AND p.Qtd_Saldo > 0 AND p.Ini_Prev IS NOT NULL AND p.Ini_Prev < ?
  AND p.Cod_Trilho >= ? AND p.Cod_Trilho <= ?)"_s;

// Formulas are read on their own so a formula with no component rows still exists; a line using it
// is no line without formula, it just needs nothing.
const QString kFormulas = u"SELECT Formula FROM Formula WHERE Filial = ?"_s;
// Rows come grouped by formula, in component order within one, which leFormulas relies on to look
// up each formula only once.
const QString kComponentes =
    u"SELECT Formula, Componente, Percentual FROM Formulai WHERE Filial = ? AND Componente IS NOT NULL "
    "ORDER BY Formula, OrdComp"_s;
const QString kProdutos = u"SELECT Cod_Reduz, NOME1, UNID_PAD, QTD_MIN, Formula FROM Estproma WHERE Filial = ?"_s;

struct Componente {
    qint64 produto;
    double percentual;
    // Set by ordemDosFeitos, skipped by explodeFeito, so a cycle is never walked twice.
    bool fechaCiclo = false;  // the edge that closes a cycle: never followed
};

struct Produto {
    QString nome, unidade, formula;
    double minimo = 0;
};

// A part of a need on one day of the horizon, traced back to the line it
// comes from.
struct Parcela {
    // Days from `hoje`: 0 for today and for any line started earlier, which leLinhas clamps to
    // today.
    int dia;
    // Index into linhas_, the line the need comes from.
    int linha;
    double quantidade;
};
// A product's needs, in no order until they are summed.
using Necessidades = std::vector<Parcela>;

// Orders the parcels by `chave` and merges those of one key and line.
template <typename Chave>
void soma(Necessidades& parcelas, Chave chave)
{
    std::sort(parcelas.begin(), parcelas.end(),
              [&](const Parcela& a, const Parcela& b) { return chave(a) < chave(b); });
    size_t n = 0;
    for (const Parcela& p : parcelas) {
        if (n && chave(parcelas[n - 1]) == chave(p))
            parcelas[n - 1].quantidade += p.quantidade;
        else
            parcelas[n++] = p;
    }
    parcelas.resize(n);
}

// Four decimals, as the figures are shown (a plain rounding: the projection
// rounds each of the horizon's days of every material).
double quatroCasas(double v) { return std::round(v * 10000) / 10000; }

class Explosao {
public:
    Explosao(Database& db, const ContextoEstoque& contexto, const ParametrosNecessidades& p)
        : db_(db), filial_(contexto.filial), p_(p)
    {
        // Formulas must exist before the products are linked to them; feitos_ holds pointers into
        // formulas_, which is not changed after the constructor.
        leProdutos();
        leFormulas();
        for (auto& [codigo, produto] : produtos_)
            if (const auto f = formulas_.find(produto.formula); !produto.formula.isEmpty() && f != formulas_.end())
                feitos_.emplace(codigo, &f->second);
        estoque_ = saldosFisicos(db, contexto, *Mes::daData(p.hoje), p.deposito);
    }

    ResultadoNecessidades calcula()
    {
        ResultadoNecessidades r;
        r.parametros = p_;
        // Lines first, since they fill necessidades_; the order of made products can only be found
        // from those needs.
        leLinhas(r);
        const std::vector<qint64> ordem = ordemDosFeitos(r.ciclos);
        // Each product is exploded before its components, so a component's needs are whole when
        // its own turn comes.
        for (qint64 produto : ordem)
            explodeFeito(produto);
        // Made products still present are skipped; only products without formula become materials.
        for (auto& [produto, necessidades] : necessidades_)
            if (!feitoPorFormula(produto))
                r.materiais.push_back(material(produto, necessidades));
        // Earliest shortage first, materials with none last, ties by code.
        std::sort(r.materiais.begin(), r.materiais.end(), [](const NecessidadeMP& a, const NecessidadeMP& b) {
            const QDate fa = a.primeiraFalta.value_or(QDate(9999, 12, 31)),
                        fb = b.primeiraFalta.value_or(QDate(9999, 12, 31));
            return fa != fb ? fa < fb : a.codigo < b.codigo;
        });
        return r;
    }

private:
    void leProdutos()
    {
        Statement st = db_.prepare(kProdutos);
        st.bindInt(1, filial_);
        while (st.next())
            produtos_[st.intValue(0)] = {st.textValue(1).trimmed(), st.textValue(2).trimmed(),
                                         st.textValue(4).trimmed(), st.doubleValue(3)};
    }

    void leFormulas()
    {
        Statement f = db_.prepare(kFormulas);
        f.bindInt(1, filial_);
        while (f.next())
            formulas_[f.textValue(0).trimmed()];
        Statement c = db_.prepare(kComponentes);
        c.bindInt(1, filial_);
        // the rows come formula by formula: each formula looked up once
        QString codigo;
        std::vector<Componente>* destino = nullptr;
        while (c.next()) {
            if (QString f = c.textValue(0).trimmed(); f != codigo) {
                codigo = std::move(f);
                const auto it = formulas_.find(codigo);
                destino = it == formulas_.end() ? nullptr : &it->second;
            }
            if (destino)
                destino->push_back({c.intValue(1), c.doubleValue(2)});
        }
    }

    void leLinhas(ResultadoNecessidades& r)
    {
        Statement st = db_.prepare(kLinhas);
        st.bindInt(1, filial_)
            .bind(2, toStorage(kCampoDataHora, QDateTime(p_.ultimoDia().addDays(1), QTime(0, 0))))
            .bindInt(3, p_.trilhoDe.value_or(std::numeric_limits<qint32>::min()))
            .bindInt(4, p_.trilhoAte.value_or(std::numeric_limits<qint32>::max()));
        while (st.next()) {
            LinhaNecessidade l;
            l.pedido = st.intValue(0);
            l.cliente = st.intValue(1);
            l.item = int(st.intValue(2));
            l.seqPrev = int(st.intValue(3));
            l.trilho = st.intValue(4);
            // A line started before today is needed from today.
            l.inicio = std::max(dataHoraGravada(st.value(5)).date(), p_.hoje);
            l.quantidade = st.doubleValue(6);
            l.nomeCliente = st.textValue(9).trimmed();
            ++r.linhas;
            const QString formula = st.textValue(7).trimmed();
            const auto f = formulas_.find(formula);
            // Three causes, checked in order: no item row found by the join, an item without
            // formula, a formula not registered. Such a line is still counted in r.linhas but
            // needs nothing.
            if (st.isNull(8) || formula.isEmpty() || f == formulas_.end()) {
                l.motivo = st.isNull(8)        ? u"item do pedido não encontrado"_s
                           : formula.isEmpty() ? u"item sem fórmula"_s
                                               : u"fórmula %1 não cadastrada"_s.arg(formula);
                r.semFormula.push_back(l);
                continue;
            }
            // With `hoje` on Monday, a line starting Wednesday is day 2.
            const int dia = int(p_.hoje.daysTo(l.inicio));
            // The index the line will have in linhas_, stored in each of its parcels.
            const int indice = int(linhas_.size());
            for (const Componente& c : f->second)
                necessidades_[c.produto].push_back({dia, indice, consumoDoComponente(l.quantidade, c.percentual)});
            linhas_.push_back(std::move(l));
        }
        std::sort(r.semFormula.begin(), r.semFormula.end(), [](const LinhaNecessidade& a, const LinhaNecessidade& b) {
            return std::tie(a.inicio, a.trilho, a.pedido, a.item, a.seqPrev) <
                   std::tie(b.inicio, b.trilho, b.pedido, b.item, b.seqPrev);
        });
    }

    // The formula that makes a product, when it has one registered.
    std::vector<Componente>* formulaDe(qint64 produto)
    {
        const auto f = feitos_.find(produto);
        return f == feitos_.end() ? nullptr : f->second;
    }
    bool feitoPorFormula(qint64 produto) { return formulaDe(produto) != nullptr; }

    // The products made by a formula that some need reaches, each after every
    // product whose formula uses it (so its needs are whole when it is
    // exploded). A component leading back to a product on the way is marked
    // and its formula reported.
    std::vector<qint64> ordemDosFeitos(QStringList& ciclos)
    {
        // A product absent from `cor` is not yet visited.
        enum Cor { Visitando, Feito };
        std::unordered_map<qint64, Cor> cor;
        std::vector<qint64> posOrdem, caminho;
        std::function<void(qint64)> visita = [&](qint64 produto) {
            cor[produto] = Visitando;
            caminho.push_back(produto);
            // visita is only called for made products, so formulaDe gives a formula here.
            for (Componente& c : *formulaDe(produto)) {
                if (!feitoPorFormula(c.produto))
                    continue;
                const auto it = cor.find(c.produto);
                if (it == cor.end()) {
                    visita(c.produto);
                } else if (it->second == Visitando) {
                    c.fechaCiclo = true;
                    for (auto p = std::find(caminho.begin(), caminho.end(), c.produto); p != caminho.end(); ++p)
                        if (const QString& f = produtos_[*p].formula; !ciclos.contains(f))
                            ciclos << f;
                }
            }
            caminho.pop_back();
            cor[produto] = Feito;
            posOrdem.push_back(produto);
        };
        std::vector<qint64> raizes;
        for (const auto& [produto, _] : necessidades_)
            if (feitoPorFormula(produto))
                raizes.push_back(produto);
        std::sort(raizes.begin(), raizes.end());  // the same order, so the same cycles reported, every run
        for (qint64 produto : raizes)
            if (!cor.contains(produto))
                visita(produto);
        // Reversed post-order puts every product before its components.
        return {posOrdem.rbegin(), posOrdem.rend()};
    }

    // A product made by a formula: its own stock covers its needs day by
    // day; the rest is needed of its components on the same day.
    void explodeFeito(qint64 produto)
    {
        const auto it = necessidades_.find(produto);
        if (it == necessidades_.end())
            return;
        // The needs are moved out and the entry erased, so calcula does not meet the product
        // again.
        Necessidades necessidades = std::move(it->second);
        necessidades_.erase(it);
        soma(necessidades, [](const Parcela& p) { return std::pair(p.dia, p.linha); });
        // Stock below zero counts as none.
        double disponivel = std::max(0.0, estoque(produto));
        const std::vector<Componente>& componentes = *formulaDe(produto);
        // Days are taken in order, so earlier days use up stock first: stock 10 with needs of 6 on
        // day 0 and 8 on day 1 covers day 0, covers 4 of day 1, and passes half of each of day 1's
        // parcels on to the components.
        for (size_t inicio = 0; inicio < necessidades.size();) {
            size_t fim = inicio;
            double bruto = 0;
            for (; fim < necessidades.size() && necessidades[fim].dia == necessidades[inicio].dia; ++fim)
                bruto += necessidades[fim].quantidade;
            const double coberto = std::min(disponivel, bruto);
            disponivel -= coberto;
            // A day with no gross need, or fully covered, passes nothing on; the first test also
            // keeps the division clear of zero.
            if (bruto > 0 && coberto < bruto) {
                const double resta = (bruto - coberto) / bruto;
                for (const Componente& c : componentes) {
                    if (c.fechaCiclo)
                        continue;
                    Necessidades& destino = necessidades_[c.produto];
                    // One parcel per line and day, so a raw material's need still traces back to
                    // the line.
                    for (size_t k = inicio; k < fim; ++k)
                        destino.push_back({necessidades[k].dia, necessidades[k].linha,
                                           consumoDoComponente(necessidades[k].quantidade * resta, c.percentual)});
                }
            }
            inicio = fim;
        }
    }

    double estoque(qint64 produto) const
    {
        const auto e = estoque_.find(produto);
        // A product with no stock record counts as 0.
        return e == estoque_.end() ? 0 : e->second.toDouble();
    }

    NecessidadeMP material(qint64 codigo, Necessidades& necessidades)
    {
        NecessidadeMP m;
        m.codigo = codigo;
        if (const auto p = produtos_.find(codigo); p != produtos_.end()) {
            m.nome = p->second.nome;
            m.unidade = p->second.unidade;
            if (p->second.minimo > 0)
                m.minimo = p->second.minimo;
        }
        m.estoqueHoje = estoque(codigo);
        // One slot per horizon day, indexed by the parcels' `dia`.
        m.necessidadeDoDia.assign(size_t(p_.dias), 0.0);
        for (const Parcela& p : necessidades)
            m.necessidadeDoDia[size_t(p.dia)] += p.quantidade;
        for (double& d : m.necessidadeDoDia) {
            // Each day is rounded before being added to the total, and the total is rounded again.
            d = quatroCasas(d);
            m.necessario += d;
        }
        m.necessario = quatroCasas(m.necessario);
        // With stock 10, needs of 4 on each of three days and a limit of 0, the balances are 6, 2,
        // -2: the first shortage is `hoje` plus 2 days and the shortfall is 2.
        const std::vector<double> saldo = m.projecao();
        for (size_t dia = 0; dia < saldo.size(); ++dia)
            if (saldo[dia] < m.limite()) {
                m.primeiraFalta = p_.hoje.addDays(qint64(dia));
                break;
            }
        m.falta = saldo.empty() ? 0 : std::max(0.0, quatroCasas(m.limite() - saldo.back()));
        // Merged by line alone, each line appears once with its total of this material over the
        // days.
        soma(necessidades, [](const Parcela& p) { return p.linha; });
        m.linhas.reserve(necessidades.size());
        for (const Parcela& p : necessidades) {
            // A copy of the line record, carrying this material's share as its quantity.
            LinhaNecessidade l = linhas_[size_t(p.linha)];
            l.quantidade = quatroCasas(p.quantidade);
            m.linhas.push_back(std::move(l));
        }
        std::sort(m.linhas.begin(), m.linhas.end(), [](const LinhaNecessidade& a, const LinhaNecessidade& b) {
            return std::tie(a.inicio, a.trilho, a.pedido, a.item, a.seqPrev) <
                   std::tie(b.inicio, b.trilho, b.pedido, b.item, b.seqPrev);
        });
        return m;
    }

    Database& db_;
    const int filial_;
    const ParametrosNecessidades& p_;
    std::unordered_map<qint64, Produto> produtos_;
    std::unordered_map<QString, std::vector<Componente>> formulas_;
    std::unordered_map<qint64, Decimal4> estoque_;
    std::vector<LinhaNecessidade> linhas_;
    std::unordered_map<qint64, std::vector<Componente>*> feitos_;  // made products: their formula
    std::unordered_map<qint64, Necessidades> necessidades_;
};

}  // namespace

std::vector<double> NecessidadeMP::projecao() const
{
    std::vector<double> saldo;
    saldo.reserve(necessidadeDoDia.size());
    // in whole ten-thousandths, so a long horizon adds no drift
    qint64 corrente = std::llround(estoqueHoje * 10000);
    for (double d : necessidadeDoDia) {
        corrente -= std::llround(d * 10000);
        saldo.push_back(double(corrente) / 10000);
    }
    return saldo;
}

ResultadoNecessidades calculaNecessidades(Database& db, const ContextoEstoque& contexto,
                                          const ParametrosNecessidades& p)
{
    // The Explosao keeps a reference to `p`, which lives for the whole call.
    return Explosao(db, contexto, p).calcula();
}

}  // namespace pcp

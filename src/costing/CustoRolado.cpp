/*
 * Reads a branch's products, formulas and formula components into DadosCustoRolado, prices every
 * formula bottom-up in memory, and writes the results back to Estproma. The CustoRolado
 * constructor maps each product to the formula that makes it. It links each component either to
 * that formula or to the product's LISTA6. It then runs an iterative Tarjan search whose groups
 * close in dependency order, so each formula is priced as soon as its group closes. Formulas in a
 * cycle are marked and collected in ciclos_ instead of being priced. Per-product costs and the
 * sorted list of made products are built last, and gravaCustoIntermediario reads only that list.
 */
#include "CustoRolado.h"

#include "CustoFormula.h"
#include "RecordLocks.h"
#include "Store.h"
#include "Transaction.h"

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

DadosCustoRolado leDadosCustoRolado(Database& db, int filial)
{
    DadosCustoRolado d;
    Statement produtos = db.prepare(u"SELECT Cod_Reduz, LISTA6, Formula FROM Estproma WHERE Filial = ?"_s);
    produtos.bindInt(1, filial);
    while (produtos.next())
        d.produtos.insert(produtos.intValue(0), {produtos.doubleValue(1), produtos.textValue(2)});

    // Formulas and components come in the same code order: the components
    // are joined to their formula by walking both, without a lookup.
    std::vector<QByteArray> codigos;
    Statement formulas = db.prepare(u"SELECT Formula, Cod_Reduz FROM Formula WHERE Filial = ? ORDER BY Formula"_s);
    formulas.bindInt(1, filial);
    while (formulas.next()) {
        // The raw UTF-8 bytes of each code are kept so that the component walk below can compare
        // them byte by byte.
        codigos.push_back(formulas.utf8View(0).toByteArray());
        d.formulas.append({QString::fromUtf8(codigos.back()), formulas.intValue(1), {}});
    }

    Statement itens = db.prepare(u"SELECT Formula, OrdComp, Componente, Percentual FROM Formulai"
                                 " WHERE Filial = ? ORDER BY Formula, OrdComp"_s);
    itens.bindInt(1, filial);
    size_t i = 0;
    DadosCustoRolado::Formula* atual = nullptr;
    QByteArray ultimo;
    bool primeiro = true;
    while (itens.next()) {
        const QByteArrayView codigo = itens.utf8View(0);
        // A new code starts a new run of component rows; the rows that follow with the same code
        // reuse the formula already found.
        if (primeiro || codigo != ultimo) {
            primeiro = false;
            ultimo = codigo.toByteArray();
            // Both lists are ordered by code, so the index only moves forward. Example: codes [A,
            // C] and component rows for B stop at C, which does not match.
            while (i < codigos.size() && QByteArrayView(codigos[i]).compare(ultimo) < 0)
                ++i;
            // Null when Formulai has a code that Formula lacks: those component rows are dropped.
            atual = i < codigos.size() && codigos[i] == ultimo ? &d.formulas[qsizetype(i)] : nullptr;
        }
        if (atual)
            atual->componentes.append({int(itens.intValue(1)), itens.intValue(2), itens.doubleValue(3)});
    }
    return d;
}

CustoRolado::CustoRolado(const DadosCustoRolado& dados)
{
    const int n = int(dados.formulas.size());
    formulas_.reserve(n);
    porCodigo_.reserve(n);
    for (int i = 0; i < n; ++i) {
        const DadosCustoRolado::Formula& f = dados.formulas[i];
        // If a formula code repeats, the later index replaces the earlier one here, while both
        // entries stay in formulas_.
        porCodigo_.insert(f.codigo, i);
        formulas_.append({f.codigo, f.produto, {}, 0, 0, false});
    }
    // The formula that makes each product, when it exists and has components.
    QHash<qint64, int> formulaDoProduto;
    formulaDoProduto.reserve(n);
    for (auto it = dados.produtos.cbegin(); it != dados.produtos.cend(); ++it) {
        if (it->formula.isEmpty())
            continue;
        const int i = porCodigo_.value(it->formula, -1);
        // A formula with no components is not linked, so its product is costed by its LISTA6
        // everywhere.
        if (i >= 0 && !dados.formulas[i].componentes.isEmpty())
            formulaDoProduto.insert(it.key(), i);
    }
    // For each component, the formula whose cost it takes (-1: its LISTA6),
    // and that LISTA6 as money.
    QHash<qint64, Decimal4> lista6;
    lista6.reserve(dados.produtos.size());
    for (auto it = dados.produtos.cbegin(); it != dados.produtos.cend(); ++it)
        lista6.insert(it.key(), dezMilesimos(it->lista6));
    std::vector<std::vector<int>> alvos(n);
    std::vector<std::vector<Decimal4>> listas(n);
    for (int i = 0; i < n; ++i) {
        const auto& componentes = dados.formulas[i].componentes;
        alvos[i].reserve(componentes.size());
        listas[i].reserve(componentes.size());
        for (const auto& c : componentes) {
            // -1 when the component's product has no linked formula: it is then valued by its
            // LISTA6.
            alvos[i].push_back(formulaDoProduto.value(c.produto, -1));
            // A component with no Estproma row gets a default-constructed Decimal4.
            listas[i].push_back(lista6.value(c.produto));
        }
    }

    // Tarjan's strongly connected components, without recursion: each group
    // comes out after every group it reaches, so a formula is priced after
    // the formulas of its components.
    std::vector<int> ordem(n, -1), menor(n, 0);
    std::vector<char> naPilha(n, 0);
    std::vector<int> pilha;
    std::vector<std::pair<int, size_t>> chamadas;  // formula, next component to follow
    int contador = 0;

    // Runs only when a group of one formula closes. Tarjan has already closed every formula this
    // one reaches, so their costs are final.
    auto precifica = [&](int f) {
        const auto& componentes = dados.formulas[f].componentes;
        Decimal4 total;
        int profundidade = 1, semCusto = 0;
        for (qsizetype k = 0; k < componentes.size(); ++k) {
            const int g = alvos[f][size_t(k)];
            Decimal4 custo = listas[f][size_t(k)];
            // A target in a cycle keeps the component's LISTA6, and its depth does not count.
            // Example: a single component made by a formula of depth 1 gives depth 2.
            if (g >= 0 && !formulas_[g].emCiclo) {
                custo = formulas_[g].custoDolar;
                profundidade = std::max(profundidade, formulas_[g].profundidade + 1);
            }
            const Decimal4 v = valorComponente(custo, componentes[k].percentual);
            if (v.isZero())
                ++semCusto;
            total += v;
        }
        FormulaRolada& r = formulas_[f];
        r.custoDolar = total;
        r.profundidade = profundidade;
        r.semCusto = semCusto;
    };
    auto fechaGrupo = [&](int raiz) {
        std::vector<int> grupo;
        int w;
        do {
            w = pilha.back();
            pilha.pop_back();
            naPilha[w] = 0;
            grupo.push_back(w);
        } while (w != raiz);
        // A group is a cycle when it has more than one formula or when its one formula lists
        // itself as a component. Example: A uses B and B uses A, so both are marked and ["A","B"]
        // is recorded.
        const bool ciclo = grupo.size() > 1
                           || std::find(alvos[raiz].begin(), alvos[raiz].end(), raiz) != alvos[raiz].end();
        if (!ciclo) {
            precifica(raiz);
            return;
        }
        QStringList codigos;
        for (int g : grupo) {
            formulas_[g].emCiclo = true;
            codigos << formulas_[g].formula;
        }
        codigos.sort();
        ciclos_.append(codigos);
    };

    for (int s = 0; s < n; ++s) {
        if (ordem[s] >= 0)
            continue;
        chamadas.push_back({s, 0});
        ordem[s] = menor[s] = contador++;
        pilha.push_back(s);
        naPilha[s] = 1;
        while (!chamadas.empty()) {
            // v and k are bound again on each pass, because pushing a new frame can move the
            // vector.
            auto& [v, k] = chamadas.back();
            if (k < alvos[v].size()) {
                const int w = alvos[v][k++];
                // Components valued by LISTA6 are not edges of the graph.
                if (w < 0)
                    continue;
                if (ordem[w] < 0) {
                    ordem[w] = menor[w] = contador++;
                    pilha.push_back(w);
                    naPilha[w] = 1;
                    chamadas.push_back({w, 0});
                } else if (naPilha[w]) {
                    // A target still on the stack is in the current group, so its order lowers
                    // this formula's low link.
                    menor[v] = std::min(menor[v], ordem[w]);
                }
                continue;
            }
            const int feita = v;
            chamadas.pop_back();
            // When a formula finishes, its low link passes to the formula that followed it, as a
            // recursive Tarjan returns it.
            if (!chamadas.empty())
                menor[chamadas.back().first] = std::min(menor[chamadas.back().first], menor[feita]);
            // A formula whose low link equals its own order roots a group, and everything above it
            // on the stack belongs to that group.
            if (menor[feita] == ordem[feita])
                fechaGrupo(feita);
        }
    }
    // Each list was sorted when it was built, so first() is its smallest code.
    std::sort(ciclos_.begin(), ciclos_.end(),
              [](const QStringList& a, const QStringList& b) { return a.first() < b.first(); });

    custoProduto_.reserve(dados.produtos.size());
    for (auto it = dados.produtos.cbegin(); it != dados.produtos.cend(); ++it) {
        const int f = formulaDoProduto.value(it.key(), -1);
        if (f >= 0 && !formulas_[f].emCiclo) {
            // Products not listed here keep their LISTA6: those with no formula, an empty formula,
            // or a formula in a cycle.
            custoProduto_.insert(it.key(), formulas_[f].custoDolar.toDouble());
            feitos_.append({it.key(), formulas_[f].custoDolar});
        } else {
            custoProduto_.insert(it.key(), it->lista6);
        }
    }
    // Pairs sort by product code first, which gives a stable order for writing.
    std::sort(feitos_.begin(), feitos_.end());
}

CustoRolado CustoRolado::calcula(Database& db, int filial) { return CustoRolado(leDadosCustoRolado(db, filial)); }

const FormulaRolada* CustoRolado::formula(const QString& codigo) const
{
    const int i = porCodigo_.value(codigo, -1);
    return i < 0 ? nullptr : &formulas_[i];
}

double CustoRolado::custoDoComponente(qint64 produto) const { return custoProduto_.value(produto, 0); }

QList<std::pair<qint64, Decimal4>> CustoRolado::produtosFeitos() const { return feitos_; }

GravacaoCustoRolado gravaCustoIntermediario(Store& store, int filial, const CustoRolado& custos, double dolar)
{
    GravacaoCustoRolado g;
    // Declared before the transaction so that it is destroyed after it: every lock outlives the
    // commit.
    std::vector<RecordLock> travas;  // held until the transaction has ended
    Database& db = store.db();
    Transaction tx(db);
    Statement st = db.prepare(u"UPDATE Estproma SET CustoIntermediario = ? WHERE Filial = ? AND Cod_Reduz = ?"_s);
    for (const auto& [produto, custo] : custos.produtosFeitos()) {
        RecordLock trava = store.locks().tryLock(u"Estproma"_s, {filial, produto});
        // A product locked elsewhere is skipped and reported, and the rest are still written.
        if (!trava.held()) {
            g.bloqueados.append(produto);
            continue;
        }
        travas.push_back(std::move(trava));
        // The cost is converted from dollars at the given rate and then narrowed to double.
        st.bindList({custoEmReais(custo, dolar).toDouble(), filial, produto}).queue();
        ++g.gravados;
    }
    tx.commit();
    return g;
}

}  // namespace pcp

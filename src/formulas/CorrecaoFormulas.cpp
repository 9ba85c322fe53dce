/*
 * Recalculates a branch's formulas in short committed batches. When asked, it first rewrites each
 * product's dollar price LISTA6 from its local cost. It then walks the branch's formulas twice,
 * recomputing component shares and density and, for a product that names its formula, storing
 * LISTA6 from the components' prices. emPassos drives both stages: it commits roughly every 200
 * ms, keeps the batch's record locks until that transaction ends, and asks the caller what to do
 * when another workstation holds a record. Progress, messages and interruption go through the
 * AcompanhaCorrecao callbacks.
 */
#include "CorrecaoFormulas.h"

#include "Formats.h"
#include "L_Critica.h"
#include "Messages.h"
#include "RecalculoFormula.h"
#include "RecordLocks.h"
#include "Transaction.h"

#include <QElapsedTimer>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// How long one transaction of the run goes on before it is committed and the
// window may repaint; each formula inside it is whole either way.
constexpr qint64 kPassoMs = 200;

// Moving each lock into mantidas keeps it alive. Because emPassos declares the Travas before the
// Transaction, the locks are released only after the transaction has ended.
struct Travas {
    std::vector<RecordLock> mantidas;  // held until the step's transaction has ended
    RecordLockTable& tabela;
    // False when another workstation holds the record.
    bool pega(const QString& tabelaDb, const QVariantList& chave)
    {
        RecordLock t = tabela.tryLock(tabelaDb, chave);
        if (!t.held())
            return false;
        mantidas.push_back(std::move(t));
        return true;
    }
};

// One item of a run: its writes, or the record another workstation holds.
using Passo = std::function<std::optional<QString>(int item, Travas& travas, QStringList& avisos)>;

// feitos counts the items finished or skipped, and it is also the index of the next item to try.
struct Andamento {
    int feitos = 0;
    bool interrompido = false;
};

// Runs `passo` over items 0..total-1 in transactions of about kPassoMs. A
// held record ends the transaction before it; the question is asked with
// nothing open, then the item is tried again or skipped. Messages of the
// items are shown between transactions.
Andamento emPassos(Store& store, int total, const Passo& passo, const AcompanhaCorrecao& a, QStringList& pulados,
                   const std::function<void(int feitos)>& depoisDoItem = {})
{
    Andamento r;
    while (r.feitos < total) {
        // Interruption is checked only between batches, so a request takes effect once the batch
        // in progress has committed.
        if (a.interrupcao->pedida()) {
            r.interrompido = true;
            break;
        }
        std::optional<QString> preso;
        QStringList avisos;
        {
            Travas travas{{}, store.locks()};
            Transaction tx(store.db());
            QElapsedTimer relogio;
            relogio.start();
            int i = r.feitos;
            // The clock is checked before each item, so every batch tries at least one item.
            while (i < total && relogio.elapsed() < kPassoMs) {
                preso = passo(i, travas, avisos);
                // The step returns before queuing any write for the held item. i stays on that
                // item, so the items before it are committed and the held one is not counted.
                if (preso)
                    break;
                ++i;
                if (depoisDoItem)
                    depoisDoItem(i);
            }
            // The transaction is committed even when a record was held, so the items already done
            // are kept.
            tx.commit();
            r.feitos = i;
        }
        // Messages are shown after the commit, with the batch's locks already released.
        for (const QString& aviso : std::as_const(avisos))
            mostraMensagem(aviso);
        if (a.entrePassos)
            a.entrePassos();
        // When bloqueado returns true, the item is retried, because feitos stays on it. Otherwise
        // the record is listed once in pulados and skipped. For example, with item 4 held and
        // skipped, items 0 to 3 are committed and feitos becomes 5.
        if (preso && !(a.bloqueado && a.bloqueado(*preso))) {
            if (!pulados.contains(*preso))
                pulados.append(*preso);
            ++r.feitos;
        }
    }
    return r;
}

struct ProdutoComCusto {
    int filial = 0;
    qint64 codigo = 0;
    double custo = 0;
};

// Every product from the first of the branch to the end of the table whose
// local cost (CustoIntermediario, or Preco_Entr when that is 0) is not 0.
std::vector<ProdutoComCusto> produtosComCusto(Database& db, int filial)
{
    Statement st = db.prepare(u"SELECT Filial, Cod_Reduz, COALESCE(CustoIntermediario, 0), COALESCE(Preco_Entr, 0)"
                              " FROM Estproma WHERE Filial >= ? ORDER BY Filial, Cod_Reduz"_s);
    st.bindInt(1, filial);
    std::vector<ProdutoComCusto> r;
    while (st.next()) {
        // A CustoIntermediario of 0 with a Preco_Entr of 12.5 gives 12.5; when both are 0, the
        // product is left out.
        const double custo = st.doubleValue(2) != 0 ? st.doubleValue(2) : st.doubleValue(3);
        if (custo != 0)
            r.push_back({int(st.intValue(0)), st.intValue(1), custo});
    }
    return r;
}

struct FormulaDaFilial {
    QString codigo;
    qint64 produto = 0;
    bool produtoNomeia = false;  // the product's Estproma.Formula is this formula
};

std::vector<FormulaDaFilial> formulasDaFilial(Database& db, int filial)
{
    Statement st = db.prepare(u"SELECT f.Formula, f.Cod_Reduz, p.Formula FROM Formula f"
                              " LEFT JOIN Estproma p ON p.Filial = f.Filial AND p.Cod_Reduz = f.Cod_Reduz"
                              " WHERE f.Filial = ? ORDER BY f.Formula"_s);
    st.bindInt(1, filial);
    std::vector<FormulaDaFilial> r;
    while (st.next()) {
        const QString codigo = st.textValue(0);
        // produtoNomeia is false when the product is missing, which reads as NULL through the left
        // join, or when the product names another formula.
        r.push_back({codigo, st.intValue(1), !st.isNull(2) && st.textValue(2) == codigo});
    }
    return r;
}

class PassoDaFormula {
public:
    // The statements are prepared once per pass and rebound for each formula.
    PassoDaFormula(Database& db, int filial, const OpcoesCorrecao& o)
        : filial_(filial), o_(o),
          componentes_(db.prepare(u"SELECT c.OrdComp, c.Componente, COALESCE(c.QUANTIDADE, 0),"
                                  " COALESCE(c.Percentual, 0), COALESCE(p.LISTA6, 0), COALESCE(p.Densidade, 0)"
                                  " FROM Formulai c LEFT JOIN Estproma p"
                                  " ON p.Filial = c.Filial AND p.Cod_Reduz = c.Componente"
                                  " WHERE c.Filial = ? AND c.Formula = ? ORDER BY c.OrdComp"_s)),
          percentual_(db.prepare(u"UPDATE Formulai SET Percentual = ? WHERE Filial = ? AND Formula = ? AND OrdComp = ?"_s)),
          densidade_(db.prepare(u"UPDATE Formula SET Densidade = ? WHERE Filial = ? AND Formula = ?"_s)),
          lista6_(db.prepare(u"UPDATE Estproma SET LISTA6 = ? WHERE Filial = ? AND Cod_Reduz = ?"_s))
    {
    }

    // The formula's correction; the record another workstation holds when
    // it cannot be done.
    std::optional<QString> corrige(const FormulaDaFilial& f, Travas& travas, QStringList& avisos,
                                   ResultadoCorrecao& r)
    {
        // The formula is locked first; the product is locked only when its LISTA6 may be written.
        // Both checks return before anything is read or queued.
        const bool gravaProduto = o_.gravaLista6 && f.produtoNomeia;
        if (!travas.pega(u"Formula"_s, {filial_, f.codigo}))
            return u"Fórmula "_s + f.codigo;
        if (gravaProduto && !travas.pega(u"Estproma"_s, {filial_, f.produto}))
            return u"Produto "_s + QString::number(f.produto);

        QList<int> ordens;
        QList<ComponenteCalculo> calculo;
        double custo = 0;  // read with the shares stored before this pass rewrites them
        componentes_.bindList({filial_, f.codigo});
        while (componentes_.next()) {
            ordens.append(int(componentes_.intValue(0)));
            const double lista6 = componentes_.doubleValue(4);
            // A component with a zero price adds nothing to the cost and, when mostraZerados is
            // set, produces one warning for that component.
            if (lista6 == 0) {
                if (o_.mostraZerados)
                    avisos << u"componente com lista 6 zerada: "_s + QString::number(componentes_.intValue(1));
            } else {
                // Each priced component adds its price times its stored share, rounded to four
                // places; a price of 10 at 25% adds 2.5.
                custo += Arredonda(4, lista6 * componentes_.doubleValue(3) / 100);
            }
            // Every component, priced or not, goes into the recalculation with its quantity and
            // density.
            calculo.append({componentes_.doubleValue(2), componentes_.doubleValue(5), 0});
        }
        if (o_.corrigeDensidade) {
            // the shares and their residue on the component read last are the register's
            const RecalculoFormula novo = recalculaComponentes(calculo, 0);
            // partes is indexed like calculo, so ordens[i] names the row to update with partes[i].
            for (int i = 0; i < ordens.size(); ++i)
                percentual_.bindList({novo.partes[i].percentual, filial_, f.codigo, ordens[i]}).queue();
            densidade_.bindList({novo.densidade, filial_, f.codigo}).queue();
        }
        custo = Arredonda(4, custo);
        // A cost of 0 leaves the product's LISTA6 untouched; r.produtos counts only the products
        // actually written.
        if (gravaProduto && custo != 0) {
            lista6_.bindList({custo, filial_, f.produto}).queue();
            ++r.produtos;
        }
        ++r.formulas;
        return std::nullopt;
    }

private:
    int filial_;
    OpcoesCorrecao o_;
    Statement componentes_, percentual_, densidade_, lista6_;
};

}  // namespace

// Takes the earliest dollar rate (Cod_Moeda 1) on or after today and, failing that, the latest one
// before today. anterior records which of the two was used, and the result is empty when the table
// has neither.
std::optional<DolarCorrecao> dolarDaCorrecao(Database& db, const QDate& hoje)
{
    for (const bool anterior : {false, true}) {
        Statement st = db.prepare(anterior ? u"SELECT DATA, VALOR FROM VALORES WHERE Cod_Moeda = 1 AND DATA < ?"
                                             " ORDER BY DATA DESC LIMIT 1"_s
                                           : u"SELECT DATA, VALOR FROM VALORES WHERE Cod_Moeda = 1 AND DATA >= ?"
                                             " ORDER BY DATA LIMIT 1"_s);
        st.bindList({hoje});
        if (st.next()) {
            // Only the first 10 characters of DATA are parsed, so a stored date-time still reads
            // as its day.
            DolarCorrecao d{st.doubleValue(1), QDate::fromString(st.textValue(0).left(10), Qt::ISODate), anterior};
            st.reset();
            return d;
        }
    }
    return std::nullopt;
}

QString avisoDolarAnterior(const DolarCorrecao& dolar, const QDate& hoje)
{
    return u"Nenhum valor do dolar a partir de %1: usado o de %2 (%3)."_s.arg(
        formatDate(hoje), formatDate(dolar.data), formatMask(u"###,##0.0000"_s, dolar.valor));
}

ResultadoCorrecao corrigeFormulas(Store& store, int filial, double dolar, const OpcoesCorrecao& o,
                                  const AcompanhaCorrecao& a)
{
    ResultadoCorrecao r;
    r.gravouLista6 = o.gravaLista6;
    Database& db = store.db();
    // Prices are rewritten only when requested and with a non-zero dollar, because the cost is
    // divided by it. A local cost of 51.234 at 5.1234 stores 10.0000.
    if (o.gravaLista6 && dolar != 0) {
        const std::vector<ProdutoComCusto> produtos = produtosComCusto(db, filial);
        Statement grava = db.prepare(u"UPDATE Estproma SET LISTA6 = ? WHERE Filial = ? AND Cod_Reduz = ?"_s);
        const Andamento feito = emPassos(
            store, int(produtos.size()),
            [&](int i, Travas& travas, QStringList&) -> std::optional<QString> {
                const ProdutoComCusto& p = produtos[size_t(i)];
                if (!travas.pega(u"Estproma"_s, {p.filial, p.codigo}))
                    return u"Produto "_s + QString::number(p.codigo);
                grava.bindList({Arredonda(4, p.custo / dolar), p.filial, p.codigo}).queue();
                ++r.precos;
                return std::nullopt;
            },
            a, r.pulados);
        // An interruption here returns before any formula is touched.
        if (feito.interrompido) {
            r.interrompido = true;
            return r;
        }
    }
    // The second pass reads the shares and the LISTA6 values that the first pass stored. This lets
    // a formula whose component is another formula's product use that product's new price.
    for (int passe = 0; passe < 2; ++passe) {
        const std::vector<FormulaDaFilial> formulas = formulasDaFilial(db, filial);
        PassoDaFormula corrige(db, filial, o);
        r.total = int(formulas.size());
        // total, formulas and produtos describe only the last pass, while pulados collects the
        // skipped records across both passes without duplicates.
        r.formulas = r.produtos = 0;  // what the last pass did
        const Andamento feito = emPassos(
            store, r.total,
            [&](int i, Travas& travas, QStringList& avisos) {
                return corrige.corrige(formulas[size_t(i)], travas, avisos, r);
            },
            a, r.pulados,
            [&](int feitos) {
                // feitos is counted after the item, so feitos - 1 is the index of the formula just
                // finished.
                if (a.formula)
                    a.formula(formulas[size_t(feitos - 1)].codigo, feitos, r.total);
            });
        // feitas also counts the formulas that were skipped.
        r.feitas = feito.feitos;
        if (feito.interrompido) {
            r.interrompido = true;
            // An interruption during the first pass skips the second.
            break;
        }
    }
    return r;
}

}  // namespace pcp

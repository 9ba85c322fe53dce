/*
 * Looks up component names, parses typed component codes, and replaces one component code with
 * another across formula rows. substituiComponente first lists the affected formulas with their
 * row counts, then locks each formula, asking the caller through bloqueado whenever another
 * workstation holds one. Only after that does it open a single transaction for the updates. The
 * locks are kept in travas until the function returns, so they cover the commit.
 */
#include "SubstituicaoComponente.h"

#include "RecordLocks.h"
#include "Transaction.h"

#include <limits>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

std::optional<QString> nomeDoComponente(Database& db, qint64 codigo)
{
    // When several branches have the code, the name is taken from the lowest-numbered branch.
    Statement st = db.prepare(u"SELECT Nome1 FROM Estproma WHERE Cod_Reduz = ? ORDER BY Filial LIMIT 1"_s);
    st.bindInt(1, codigo);
    if (!st.next())
        return std::nullopt;
    const QString nome = st.textValue(0);
    st.reset();
    return nome;
}

std::optional<qint64> codigoDeComponente(const QString& texto)
{
    bool ok = false;
    const qint64 codigo = texto.trimmed().toLongLong(&ok);
    // For example, " 42 " gives 42, while "0", "-3", "abc" and "3000000000" give no value.
    if (!ok || codigo <= 0 || codigo > std::numeric_limits<qint32>::max())  // Cod_Reduz is a 32-bit integer
        return std::nullopt;
    return codigo;
}

ResultadoSubstituicao substituiComponente(Store& store, qint64 de, qint64 para,
                                          const std::function<bool(const QString&)>& bloqueado)
{
    ResultadoSubstituicao r;
    Database& db = store.db();
    struct Alvo {
        int filial;
        QString formula;
        int linhas;
    };
    std::vector<Alvo> alvos;
    // The per-formula row counts are used as the tally of changed components when some formulas
    // are skipped.
    Statement st = db.prepare(u"SELECT Filial, Formula, COUNT(*) FROM Formulai WHERE Componente = ?"
                              " GROUP BY Filial, Formula ORDER BY Filial, Formula"_s);
    st.bindInt(1, de);
    while (st.next())
        alvos.push_back({int(st.intValue(0)), st.textValue(1), int(st.intValue(2))});

    // Every formula is held before anything changes, so the change is one
    // short transaction and no question is asked while it is open.
    std::vector<RecordLock> travas;
    std::vector<const Alvo*> livres;
    for (const Alvo& a : alvos) {
        // The lock is retried for as long as bloqueado returns true; there is no limit on the
        // number of attempts.
        for (;;) {
            RecordLock t = store.locks().tryLock(u"Formula"_s, {a.filial, a.formula});
            if (t.held()) {
                travas.push_back(std::move(t));
                livres.push_back(&a);
                break;
            }
            const QString registro = u"Fórmula "_s + a.formula + u" (filial %1)"_s.arg(a.filial);
            if (!bloqueado || !bloqueado(registro)) {
                r.pulados << registro;
                break;
            }
        }
    }
    Transaction tx(db);
    // When no formula was skipped, a single UPDATE covers every branch and its result gives the
    // count; otherwise only the locked formulas are updated, one statement each, and the count
    // comes from the rows counted earlier.
    if (r.pulados.isEmpty()) {
        r.componentes = db.prepare(u"UPDATE Formulai SET Componente = ? WHERE Componente = ?"_s).bindList({para, de}).run();
        r.formulas = int(livres.size());
    } else {
        Statement troca =
            db.prepare(u"UPDATE Formulai SET Componente = ? WHERE Filial = ? AND Formula = ? AND Componente = ?"_s);
        for (const Alvo* a : livres) {
            troca.bindList({para, a->filial, a->formula, de}).queue();
            r.componentes += a->linhas;
            ++r.formulas;
        }
    }
    tx.commit();
    return r;
}

}  // namespace pcp

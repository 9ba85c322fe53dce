/*
 * Compares a formula version's components with those of the highest earlier version still stored.
 * diferencaVersao finds that earlier version, componentes reads each side's rows in OrdComp order
 * with the product's name, and diferencaComponentes pairs the rows by product and sorts them into
 * added, changed and removed entries.
 */
#include "DiferencaVersoes.h"

#include <QHash>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Rounds to four decimals as an integer count, so 1.23456 becomes 12346 and values that differ
// only past the fourth decimal compare equal.
qint64 quatroCasas(double v) { return std::llround(v * 10000.0); }

// The LEFT JOIN keeps a component whose product is missing from Estproma, with an empty name.
QList<ComponenteVersao> componentes(Database& db, int filial, const QString& formula, int versao)
{
    Statement st = db.prepare(
        u"SELECT c.Componente, c.QUANTIDADE, c.Percentual, p.NOME1 FROM FormulaiVersao c"
        " LEFT JOIN Estproma p ON p.Filial = c.Filial AND p.Cod_Reduz = c.Componente"
        " WHERE c.Filial = ? AND c.Formula = ? AND c.Versao = ? ORDER BY c.OrdComp"_s);
    st.bindList({filial, formula, versao});
    QList<ComponenteVersao> r;
    while (st.next())
        r.append({st.value(0).toLongLong(), st.doubleValue(1), st.doubleValue(2), st.textValue(3)});
    return r;
}

}  // namespace

QList<DiferencaComponente> diferencaComponentes(const QList<ComponenteVersao>& antes,
                                               const QList<ComponenteVersao>& depois)
{
    // the occurrences of each product in the earlier version, still unpaired
    QHash<qint64, QList<int>> livres;
    for (int i = 0; i < antes.size(); ++i)
        livres[antes[i].componente].append(i);
    QList<bool> pareado(antes.size(), false);

    QList<DiferencaComponente> r;
    for (const ComponenteVersao& d : depois) {
        // A product absent from antes, or whose occurrences are all paired already, finds an empty
        // list here, and the component counts as added.
        QList<int>& candidatos = livres[d.componente];
        if (candidatos.isEmpty()) {
            r.append({TipoDiferenca::Incluido, d.componente, d.nome, 0, d.quantidade, 0, d.percentual});
            continue;
        }
        // The earliest unpaired occurrence is taken: with antes A, B, A, the first A of depois
        // pairs with index 0 and a second A with index 2.
        const int par = candidatos.takeFirst();
        pareado[par] = true;
        const ComponenteVersao& a = antes[par];
        // A pair whose quantity and share agree to four decimals adds nothing to the result.
        if (quatroCasas(a.quantidade) != quatroCasas(d.quantidade) ||
            quatroCasas(a.percentual) != quatroCasas(d.percentual))
            r.append({TipoDiferenca::Alterado, d.componente, d.nome, a.quantidade, d.quantidade, a.percentual,
                      d.percentual});
    }
    // Indexes no component of depois claimed come out as removed: with antes A, B, A and depois A
    // alone, indexes 1 and 2 do.
    for (int i = 0; i < antes.size(); ++i)
        if (!pareado[i])
            r.append({TipoDiferenca::Removido, antes[i].componente, antes[i].nome, antes[i].quantidade, 0,
                      antes[i].percentual, 0});
    return r;
}

QString nomeDiferenca(TipoDiferenca tipo)
{
    switch (tipo) {
    case TipoDiferenca::Incluido:
        return u"Incluído"_s;
    case TipoDiferenca::Removido:
        return u"Removido"_s;
    case TipoDiferenca::Alterado:
        break;
    }
    return u"Alterado"_s;
}

DiferencaVersao diferencaVersao(Database& db, int filial, const QString& formula, int versao)
{
    DiferencaVersao r;
    r.versaoAnterior = db.prepare(u"SELECT COALESCE(MAX(Versao), 0) FROM FormulaVersao"
                                  " WHERE Filial = ? AND Formula = ? AND Versao < ?"_s)
                           .bindList({filial, formula, versao})
                           .scalar()
                           .toInt();
    // No earlier version: the result keeps versaoAnterior 0 and no items, and no component is
    // read.
    if (r.versaoAnterior == 0)
        return r;
    r.itens = diferencaComponentes(componentes(db, filial, formula, r.versaoAnterior),
                                   componentes(db, filial, formula, versao));
    return r;
}

}  // namespace pcp

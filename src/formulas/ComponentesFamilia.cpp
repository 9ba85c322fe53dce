/*
 * Runs the family query for a component and turns each row into a ProdutoDaFamilia. The rows are
 * the branch's active products that share the component's Nivel4, ordered by price with the code
 * breaking ties, and each dollar price is converted at the given rate.
 */
#include "ComponentesFamilia.h"

#include "Database.h"
#include "L_Critica.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

ConsultaFamilia consultaFamilia(int filial, qint64 componente)
{
    // a price left blank counts as 0 on both engines, so it comes last
    return {u"SELECT COD_REDUZ, NOME1, UNID_PAD, LISTA6 FROM Estproma"
            " WHERE Filial = ? AND SITUACAO = ?"
            " AND Nivel4 = (SELECT Nivel4 FROM Estproma WHERE Filial = ? AND Cod_Reduz = ?)"
            " ORDER BY COALESCE(LISTA6, 0) DESC, COD_REDUZ"_s,
            {filial, u"1"_s, filial, componente}};
}

// The product is rounded to four places; for example, a LISTA6 of 1.23456 at a rate of 5 gives
// 6.1728.
double custoNaMoeda(double lista6, double taxaDolar) { return Arredonda(4, lista6 * taxaDolar); }

QList<ProdutoDaFamilia> componentesDaFamilia(Database& db, int filial, qint64 componente, double taxaDolar)
{
    const ConsultaFamilia c = consultaFamilia(filial, componente);
    Statement st = db.prepare(c.sql);
    st.bindList(c.params);
    QList<ProdutoDaFamilia> lista;
    while (st.next())
        lista.append({st.intValue(0), st.textValue(1), st.textValue(2), custoNaMoeda(st.doubleValue(3), taxaDolar)});
    return lista;
}

}  // namespace pcp

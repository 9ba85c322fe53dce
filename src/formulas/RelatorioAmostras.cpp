/*
 * Produces the report of sample formulas for the group's companies. A query selects the branch's
 * formulas whose sample date falls in the period, joined to their product and client, and the code
 * keeps only clients whose trade name starts with "*". Each sample is priced by custoDaAmostra
 * with the dollar the caller passes in, which dolarDoDia can supply, and is printed through
 * ListagemTexto. The rounded reais are summed into the total that closes the page.
 */
#include "RelatorioAmostras.h"

#include "Database.h"
#include "Formats.h"
#include "L_Critica.h"
#include "ListagemTexto.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// One report row: the product name, the formula code, the product's LISTA6 value and the sum of
// the formula's component quantities.
struct Amostra {
    QString nome;
    QString formula;
    double lista6 = 0;
    double quantidade = 0;
};

// The sample formulas of the period whose product is registered in the
// branch, by product code then formula code, for clients marked with "*".
std::vector<Amostra> amostras(Database& db, int filial, const QDate& de, const QDate& ate)
{
    // The join to Estproma is an inner join, so a formula whose product is not registered in the
    // branch never appears. The client join is a left join, which leaves FANTASIA empty when the
    // client is missing, so the "*" test below drops that formula.
    Statement st = db.prepare(
        u"SELECT p.NOME1, f.Formula, COALESCE(p.LISTA6, 0), c.FANTASIA,"
        " (SELECT SUM(i.Quantidade) FROM Formulai i WHERE i.Filial = f.Filial AND i.Formula = f.Formula)"
        " FROM Formula f JOIN Estproma p ON p.Filial = f.Filial AND p.Cod_Reduz = f.Cod_Reduz"
        " LEFT JOIN Clifor c ON c.Filial = f.Filial AND c.Cod_Clifor = f.Cod_Clifor"
        " WHERE f.Filial = ? AND f.DataAmostra >= ? AND f.DataAmostra <= ?"
        " ORDER BY f.Cod_Reduz, f.Formula"_s);
    st.bindList({filial, de, ate});
    std::vector<Amostra> r;
    // The client filter is applied here, row by row, rather than in the SQL.
    while (st.next())
        if (st.textValue(3).startsWith(u'*'))
            r.push_back({st.textValue(0), st.textValue(1), st.doubleValue(2), st.doubleValue(4)});
    return r;
}

}  // namespace

std::optional<double> dolarDoDia(Database& db, const QDate& dia)
{
    // COALESCE makes a row with an empty VALOR read as 0, whereas a day with no row at all gives
    // no value.
    Statement st = db.prepare(u"SELECT COALESCE(VALOR, 0) FROM VALORES WHERE Cod_Moeda = 1 AND DATA = ?"_s);
    st.bindList({dia});
    if (!st.next())
        return std::nullopt;
    const double valor = st.doubleValue(0);
    st.reset();
    return valor;
}

CustoAmostra custoDaAmostra(double lista6, double quantidade, double dolar)
{
    CustoAmostra c;
    // Reais are computed from the dollars already rounded. For example, LISTA6 1250 and quantity
    // 20 give 1250 / 1000 × 20 = 25.00 dollars, and at a dollar of 5.10 that makes 127.50 reais.
    c.dolares = Arredonda(2, lista6 / 1000 * quantidade);
    c.reais = Arredonda(2, c.dolares * dolar);
    return c;
}

double relatorioAmostras(RelatorioTexto& r, Database& db, int filial, const QDate& de, const QDate& ate,
                         double dolar, const std::function<void(int, int)>& andamento)
{
    ListagemTexto l(r, kTituloAmostras);
    l.setMargem(4);
    // The column positions match those of the data rows, so each value sits under its heading; the
    // quantity starts one column left of its title.
    l.setTitulos({{{1, u"DESCRICAO DO PRODUTO"_s}, {42, u"FORMULA"_s}, {54, u"QUANTID."_s}, {64, u"CUSTO U$"_s},
                   {73, u"CUSTO R$"_s}},
                  {{1, QString(80, u'-')}}});
    const std::vector<Amostra> lista = amostras(db, filial, de, ate);
    double total = 0;
    int feitas = 0;
    for (const Amostra& a : lista) {
        const CustoAmostra c = custoDaAmostra(a.lista6, a.quantidade, dolar);
        l.linha({{1, a.nome},
                 {42, a.formula},
                 {53, formatText(u"%8.2n"_s, {a.quantidade})},
                 {64, formatText(u"%8.2n"_s, {c.dolares})},
                 {73, formatText(u"%8.2n"_s, {c.reais})}});
        // The total adds the rounded reais of each row, so it equals the sum of the printed
        // values.
        total += c.reais;
        // Progress is reported after each printed row as (rows done, total rows), and only when a
        // callback was given.
        if (andamento)
            andamento(++feitas, int(lista.size()));
    }
    // the total goes under the last row, whatever room the page has left
    ++r.config().linhaAtual;
    // Written at column 72 with a width of 9, so the total lines up under the CUSTO R$ column.
    l.escreve(72, formatText(u"%9.2n"_s, {total}));
    return total;
}

}  // namespace pcp

/*
 * Turns the consultation filters into two parameterised statements, one for the rows and one for
 * their count, built from the same WHERE text and the same parameter list. The date and client
 * checks run first; when one fails, the result carries the message and the filter to point at
 * instead of a statement.
 */
#include "ConsultaFormula.h"

#include "Formats.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

// The literal is cut to its first 10 characters, so choice 1 is stored as "REPRESENTA"; any value
// other than 0 takes that branch.
QString origemGravada(int escolha) { return escolha == 0 ? u"CLIENTE"_s : u"REPRESENTANTE"_s.left(10); }

MontagemConsultaFormula montaConsultaFormula(const FiltroConsultaFormula& f)
{
    // A date field holding only slashes or blanks counts as empty; otherwise parseDate decides.
    const auto data = [](const QString& texto) {
        return QString(texto).remove(u'/').trimmed().isEmpty() ? std::nullopt : parseDate(texto);
    };
    const std::optional<QDate> ini = data(f.dataInicial), fim = data(f.dataFinal);
    using Filtro = MontagemConsultaFormula::Filtro;
    // The period is checked before the client options, so a form with both errors reports the
    // period first.
    if (!ini || !fim)
        return {std::nullopt, u"Informe um período válido (dd/mm/aaaa A dd/mm/aaaa)."_s, Filtro::Periodo};
    if (f.todosClientes && f.companias)
        return {std::nullopt, u"Selecione apenas uma das opcoes de Clientes"_s, Filtro::OpcoesClientes};
    if (!f.todosClientes && !f.companias && !f.cliente)
        return {std::nullopt, u"Escolha o cliente, ou marque Todos."_s, Filtro::Cliente};

    ConsultaFormula c;
    QString where = u" WHERE Formula.Filial = ? AND Formula.DATACAD >= ? AND Formula.DATACAD <= ?"_s;
    c.params << f.filial << *ini << *fim;
    // Each condition appends its values in the same order as its placeholders, which keeps params
    // lined up with the question marks of both statements.
    const auto filtra = [&](const QString& condicao, const QVariantList& valores) {
        where += u" AND "_s + condicao;
        c.params << valores;
    };
    if (f.produto)
        filtra(u"Formula.Cod_Reduz = ?"_s, {*f.produto});
    // The group's companies come from a subquery that binds its own branch and the "*" prefix;
    // while companias is set, cliente is not read.
    if (f.companias)
        filtra(u"Formula.Cod_Clifor IN (SELECT Cod_Clifor FROM Clifor WHERE Filial = ? AND substr(FANTASIA, 1, 1) = ?)"_s,
               {f.filial, u"*"_s});
    else if (!f.todosClientes)
        filtra(u"Formula.Cod_Clifor = ?"_s, {*f.cliente});
    if (!f.cor.isEmpty())
        filtra(u"Formula.COR = ?"_s, {f.cor});
    if (!f.formula.isEmpty())
        filtra(u"Formula.Formula = ?"_s, {f.formula});
    if (f.origem)
        filtra(u"Formula.Origem = ?"_s, {origemGravada(*f.origem)});
    if (f.matizador)
        filtra(u"Formula.CodMatizador = ?"_s, {*f.matizador});
    c.sql = u"SELECT Formula.Formula, Formula.Cod_Reduz, Formula.COR, Formula.Cod_Clifor, Clifor.FANTASIA,"
            " Estproma.NOME1, Formula.DATACAD FROM Formula"
            " LEFT JOIN Clifor ON Clifor.Filial = Formula.Filial AND Clifor.Cod_Clifor = Formula.Cod_Clifor"
            " LEFT JOIN Estproma ON Estproma.Filial = Formula.Filial AND Estproma.Cod_Reduz = Formula.Cod_Reduz"_s
            + where + u" ORDER BY Formula.Formula"_s;
    // The count uses Formula alone, without the joins; because the row query uses LEFT JOINs, it
    // keeps every formula, so both statements give the same number.
    c.sqlContagem = u"SELECT count(*) FROM Formula"_s + where;
    return {std::move(c), {}, Filtro::Nenhum};
}

}  // namespace pcp

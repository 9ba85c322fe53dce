#include "ConsultaFormula.h"

#include "Formats.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

QString origemGravada(int escolha) { return escolha == 0 ? u"CLIENTE"_s : u"REPRESENTANTE"_s.left(10); }

MontagemConsultaFormula montaConsultaFormula(const FiltroConsultaFormula& f)
{
    const auto data = [](const QString& texto) {
        return QString(texto).remove(u'/').trimmed().isEmpty() ? std::nullopt : parseDate(texto);
    };
    const std::optional<QDate> ini = data(f.dataInicial), fim = data(f.dataFinal);
    if (!ini || !fim)
        return {std::nullopt, u"Informe um período válido (dd/mm/aaaa A dd/mm/aaaa)."_s};
    if (f.todosClientes && f.companias)
        return {std::nullopt, u"Selecione apenas uma das opcoes de Clientes"_s};
    if (!f.todosClientes && !f.companias && !f.cliente)
        return {std::nullopt, u"Escolha o cliente, ou marque Todos."_s};

    ConsultaFormula c;
    c.sql = u"SELECT Formula.Formula, Formula.Cod_Reduz, Formula.COR, Formula.Cod_Clifor, Clifor.FANTASIA,"
            " Estproma.NOME1, Formula.DATACAD"
            " FROM Formula, Clifor, Estproma"
            " WHERE Formula.Filial = ?"
            " AND Formula.DATACAD >= ?"
            " AND Formula.DATACAD <= ?"
            " AND Clifor.Filial = Formula.Filial"
            " AND Clifor.Cod_Clifor = Formula.Cod_Clifor"
            " AND Estproma.Filial = Formula.Filial"
            " AND Estproma.Cod_Reduz = Formula.Cod_Reduz"_s;
    c.params << f.filial << *ini << *fim;
    const auto filtra = [&c](const QString& condicao, const QVariant& valor) {
        c.sql += u" AND "_s + condicao + u" = ?"_s;
        c.params << valor;
    };
    if (f.produto)
        filtra(u"Formula.Cod_Reduz"_s, *f.produto);
    if (f.companias)
        filtra(u"substr(Clifor.FANTASIA, 1, 1)"_s, u"*"_s);
    else if (!f.todosClientes)
        filtra(u"Formula.Cod_Clifor"_s, *f.cliente);
    if (!f.cor.isEmpty())
        filtra(u"Formula.COR"_s, f.cor);
    if (!f.formula.isEmpty())
        filtra(u"Formula.Formula"_s, f.formula);
    if (f.origem)
        filtra(u"Formula.Origem"_s, origemGravada(*f.origem));
    if (f.matizador)
        filtra(u"Formula.CodMatizador"_s, *f.matizador);
    c.sql += u" ORDER BY Formula.Formula"_s;
    return {std::move(c), {}};
}

}  // namespace pcp

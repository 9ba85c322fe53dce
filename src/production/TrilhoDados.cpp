/*
 * Checks a rail's fields in order: description, then output per hour, then uniqueness. It returns
 * the first problem together with the field to correct, or an empty problem when the rail may be
 * stored.
 */
#include "TrilhoDados.h"

#include "Database.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

ProblemaTrilho problemaDoTrilho(Database& db, int filial, qint64 codigo, const QString& descricao,
                                const QVariant& qtdHora)
{
    const QString nome = descricao.trimmed();
    if (nome.isEmpty())
        return {u"Informe a descrição do trilho."_s, u"Descricao"_s};
    if (qtdHora.isNull() || !(qtdHora.toDouble() > 0))
        return {u"Produção por hora deve ser maior que zero"_s, u"QtdHora"_s};
    Statement st = db.prepare(u"SELECT Cod_Trilho, Descricao FROM Trilho WHERE Filial = ? AND Cod_Trilho <> ?"_s);
    st.bindList({filial, codigo});
    // The comparison is done here on trimmed text, ignoring case, so "Linha A " repeats "linha a".
    while (st.next())
        if (st.textValue(1).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return {u"A descrição \"%1\" já é usada pelo trilho %2."_s.arg(nome).arg(st.intValue(0)),
                    u"Descricao"_s};
    return {};
}

}  // namespace pcp

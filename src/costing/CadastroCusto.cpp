/*
 * Read-only queries and text builders behind the cost registers. They check whether currencies and
 * markups exist, give the next markup code, search markup descriptions by prefix, and fetch the
 * product and country names an import tax row shows. They also build the audit log lines. Every
 * value goes in as a bound parameter, and every statement here is a SELECT.
 */
#include "CadastroCusto.h"

#include "DbError.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

bool moedaCadastrada(Database& db, int codigo)
{
    // The currency exists when the first row's scalar is not null; with no row the scalar is null.
    return !db.prepare(u"SELECT Cod_Moeda FROM MOEDA WHERE Cod_Moeda = ?"_s).bindList({codigo}).scalar().isNull();
}

int proximoCodigoMarkup(Database& db, int filial)
{
    // max() over no rows is null, and its toLongLong is 0, so the first markup of a branch gets
    // code 1.
    const qint64 maior = db.prepare(u"select max(Codigo_Markup) as cod from Markup Where filial = ?"_s)
                             .bindList({filial})
                             .scalar()
                             .toLongLong();
    // Refuses rather than going past int: at 2147483647 no next code fits.
    if (maior >= std::numeric_limits<qint32>::max())
        throw DbError(u"Não há mais códigos livres para markups nesta filial."_s, DbErrorKind::Refused);
    return static_cast<int>(maior + 1);
}

std::optional<int> markupPorDescricao(Database& db, int filial, const QString& prefixo)
{
    Statement st = db.prepare(
        u"SELECT Codigo_Markup, Descricao FROM Markup WHERE Filial = ? ORDER BY Codigo_Markup"_s);
    st.bindList({filial});
    // Rows come in code order and the first match wins. Example: prefix "ven" finds "Venda" with
    // code 2 before "VENDA B" with code 5.
    while (st.next())
        if (st.textValue(1).startsWith(prefixo, Qt::CaseInsensitive))
            return st.value(0).toInt();
    return std::nullopt;
}

bool markupCadastrado(Database& db, int filial, int codigo)
{
    return !db.prepare(u"SELECT Codigo_Markup FROM Markup WHERE Filial = ? AND Codigo_Markup = ?"_s)
                .bindList({filial, codigo})
                .scalar()
                .isNull();
}

std::optional<ProdutoImposto> produtoImposto(Database& db, int filial, qint64 codReduz)
{
    Statement st = db.prepare(u"SELECT NOME1, REFERENCIA FROM Estproma WHERE Filial = ? AND Cod_Reduz = ?"_s);
    st.bindList({filial, codReduz});
    if (!st.next())
        return std::nullopt;
    return ProdutoImposto{st.textValue(0), st.textValue(1)};
}

QString nomePais(Database& db, const QString& codigo)
{
    // A blank or all-space code returns empty without a query. An unknown code gives a null
    // scalar, whose toString is empty.
    if (codigo.trimmed().isEmpty())
        return {};
    return db.prepare(u"SELECT NOME FROM PAISES WHERE CODIGO = ?"_s).bindList({codigo}).scalar().toString();
}

QList<std::pair<QString, QString>> listaPaises(Database& db)
{
    QList<std::pair<QString, QString>> paises;
    // Sorted by db.textoDobrado applied to NOME, with CODIGO breaking ties between equal names.
    Statement st =
        db.prepare(u"SELECT CODIGO, NOME FROM PAISES ORDER BY "_s + db.textoDobrado(u"NOME"_s) + u", CODIGO"_s);
    while (st.next())
        paises.append({st.textValue(0), st.textValue(1)});
    return paises;
}

QString textoLogMarkup(const QString& acao, qint64 codigo, const QString& descricao)
{
    // Any action other than "I" or "E" is worded as a deletion. The two spaces before the first
    // bar are part of the logged text.
    const QString inicio = acao == u"I"_s ? u"Inclusão de Markup"_s
                           : acao == u"E"_s ? u"Edição de Markup"_s
                                            : u"Exclusão de Markup"_s;
    return inicio + u"  |Codigo "_s + QString::number(codigo) + u" |Descrição "_s + descricao;
}

QString textoLogAliquota(const QString& acao, const QString& codPais)
{
    const QString inicio = acao == u"I"_s ? u"Inclusão"_s : acao == u"E"_s ? u"Alteração"_s : u"Exclusão"_s;
    return inicio + u" de Aliquota de Imp de Importação  |Pais "_s + codPais;
}

}  // namespace pcp

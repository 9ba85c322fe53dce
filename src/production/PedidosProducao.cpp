#include "PedidosProducao.h"

#include "Database.h"
#include "ProducaoTables.h"
#include "TextoSemAcento.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

const QString kDe = u" FROM PDCPS A, CLIFOR B WHERE A.FILIAL = ? AND A.SISTEMA = ? AND B.FILIAL = A.FILIAL"
                    u" AND B.COD_CLIFOR = A.COD_CLIFOR"_s;
// The orders of the list, without the join: those whose client is registered
// (the client's key is unique, so each order meets one client at most).
const QString kPedidos = u" FROM PDCPS A WHERE A.FILIAL = ? AND A.SISTEMA = ?"_s;
const QString kClienteCadastrado = u" AND A.COD_CLIFOR IN (SELECT B.COD_CLIFOR FROM CLIFOR B WHERE B.FILIAL = ?%1)"_s;
// A client without a name is ordered as an empty name, first on both engines
// (they would put a NULL at opposite ends).
const QString kNome = u"COALESCE(B.NOME, '')"_s;

QString porOrdem(OrdemPedidos ordem)
{
    switch (ordem) {
    case OrdemPedidos::Numero: return u" ORDER BY A.NUM_PDCP, A.COD_CLIFOR"_s;
    case OrdemPedidos::CodigoCliente: return u" ORDER BY A.COD_CLIFOR, A.NUM_PDCP"_s;
    case OrdemPedidos::NomeCliente: break;
    }
    return u" ORDER BY "_s + kNome + u", A.NUM_PDCP, A.COD_CLIFOR"_s;
}

// The orders of the list meeting `condicao` (on A), counted.
qint64 conta(Database& db, int filial, const QString& condicao, const QVariantList& valores)
{
    Statement st = db.prepare(u"SELECT COUNT(*)"_s + kPedidos + condicao);
    st.bindList(QVariantList{filial, kSistemaProducao} + valores);
    return st.scalar().toLongLong();
}

// The lowest number (in `coluna`) of an order of the list that begins with
// the digits typed: the numbers that do fill the ranges p, p0..p9, p00..p99,
// ... one after another in ascending order, so the first range holding an
// order holds the lowest one, and each range is a seek in an index.
std::optional<qint64> menorNumero(Database& db, int filial, const QString& coluna, const QString& texto)
{
    constexpr qint64 kMaior = 2147483647;  // a 32-bit integer field
    const bool digitos =
        !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digitos || texto.size() > 10 || (texto.size() > 1 && texto.front() == u'0'))
        return std::nullopt;  // no number is written so
    const qint64 p = texto.toLongLong();
    for (qint64 escala = 1; p * escala <= kMaior; escala *= 10) {
        Statement st = db.prepare(u"SELECT "_s + coluna + kPedidos + kClienteCadastrado.arg(QString()) + u" AND "_s +
                                  coluna + u" BETWEEN ? AND ? ORDER BY "_s + coluna + u" LIMIT 1"_s);
        st.bindList({filial, kSistemaProducao, filial, p * escala, std::min(kMaior, (p + 1) * escala - 1)});
        if (st.next())
            return st.value(0).toLongLong();
        if (p == 0)
            break;
    }
    return std::nullopt;
}

}  // namespace

ConsultaPedidos consultaPedidos(int filial, OrdemPedidos ordem)
{
    return {u"SELECT A.FILIAL, A.SISTEMA, A.NUM_PDCP, A.COD_CLIFOR, A.DT_EMISSAO, B.NOME"_s + kDe + porOrdem(ordem),
            {filial, kSistemaProducao},
            u"SELECT COUNT(*)"_s + kPedidos + kClienteCadastrado.arg(QString()),
            {filial, kSistemaProducao, filial}};
}

TableDef colunasPedidos()
{
    TableDef t(u"PedidosProducao"_s);
    t.field(u"FILIAL"_s, FieldType::SmallInt)
        .string(u"SISTEMA"_s, 1)
        .field(u"NUM_PDCP"_s, FieldType::Integer)
        .field(u"COD_CLIFOR"_s, FieldType::Integer)
        .field(u"DT_EMISSAO"_s, FieldType::Date)
        .string(u"NOME"_s, 40);
    return t;
}

// Every search matches on the first value of its order only, so the first
// row that matches is the first row of its number, client or name, and the
// rows before it are those whose first value is lower.
std::optional<qint64> linhaDoPedido(Database& db, int filial, OrdemPedidos ordem, const QString& texto)
{
    const QString cadastrado = kClienteCadastrado.arg(QString());
    if (texto.isEmpty())
        return conta(db, filial, cadastrado, {filial}) > 0 ? std::optional<qint64>(0) : std::nullopt;
    switch (ordem) {
    case OrdemPedidos::Numero: {
        const std::optional<qint64> n = menorNumero(db, filial, u"A.NUM_PDCP"_s, texto);
        if (!n)
            return std::nullopt;
        return conta(db, filial, cadastrado + u" AND A.NUM_PDCP < ?"_s, {filial, *n});
    }
    case OrdemPedidos::CodigoCliente: {
        const std::optional<qint64> c = menorNumero(db, filial, u"A.COD_CLIFOR"_s, texto);
        if (!c)
            return std::nullopt;
        return conta(db, filial, kClienteCadastrado.arg(u" AND B.COD_CLIFOR < ?"_s), {filial, *c});
    }
    case OrdemPedidos::NomeCliente: break;
    }
    // the lowest name, in the list's order, of a client with orders whose
    // name begins with the text (each name compared once, not once an order)
    const QString procurado = textoSemAcento(texto);
    Statement st = db.prepare(u"SELECT "_s + kNome + u" FROM CLIFOR B WHERE B.FILIAL = ? AND substr("_s +
                              db.semAcento(u"B.NOME"_s) + u", 1, ?) = ? AND EXISTS (SELECT 1"_s + kPedidos +
                              u" AND A.COD_CLIFOR = B.COD_CLIFOR) ORDER BY 1 LIMIT 1"_s);
    st.bindList({filial, qint64(procurado.size()), procurado, filial, kSistemaProducao});
    if (!st.next())
        return std::nullopt;
    const QString nome = st.value(0).toString();
    st.reset();
    return conta(db, filial, kClienteCadastrado.arg(u" AND "_s + kNome + u" < ?"_s), {filial, nome});
}

}  // namespace pcp

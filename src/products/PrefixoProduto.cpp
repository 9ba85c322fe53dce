#include "PrefixoProduto.h"

#include "TableDef.h"
#include "TextoSemAcento.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

// The first text after every text that starts with `prefixo`.
QString depoisDoPrefixo(const QString& prefixo)
{
    QString fim = prefixo;
    fim.back() = QChar(char16_t(fim.back().unicode() + 1));
    return fim;
}

std::optional<qint64> primeiroProdutoPorPrefixo(Database& db, const QString& campo, const QString& condicao,
                                                const QVariantList& valores, const QString& texto)
{
    if (texto.isEmpty())
        return std::nullopt;
    // the field's index orders it without case and accents: one range of it
    const QString alvo = textoSemAcento(texto);
    const QString col = db.textoDobrado(quoted(campo));
    const QString sql = u"SELECT _rowid_ FROM \"Estproma\" WHERE "_s + condicao + u" AND "_s + col + u" >= ? AND "_s +
                        col + u" < ? ORDER BY "_s + col + u", _rowid_ LIMIT 1"_s;
    const QVariant v = db.cached(sql).bindList(valores + QVariantList{alvo, depoisDoPrefixo(alvo)}).scalar();
    return v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
}

}  // namespace pcp

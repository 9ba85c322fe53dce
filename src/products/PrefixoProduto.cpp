#include "PrefixoProduto.h"

#include "TableDef.h"
#include "TextoSemAcento.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

// The first text after every text that starts with `prefixo`.
QString depoisDoPrefixo(const QString& prefixo)
{
    QString fim = prefixo;
    fim.back() = QChar(char16_t(fim.back().unicode() + 1));
    return fim;
}

namespace {

// Every character that reads as `c` once case and accents are set aside, in
// code order (which is the stored order of text on both engines).
QList<QChar> grafias(QChar c)
{
    static const QHash<QChar, QList<QChar>> tabela = [] {
        QHash<QChar, QList<QChar>> t;
        for (char16_t u = 0x20; u <= 0xFF; ++u) {
            if (u >= 0x7F && u < 0xC0)
                continue;
            const QString base = textoSemAcento(QString(QChar(u)));
            if (base.size() == 1)
                t[base[0]].append(QChar(u));
        }
        return t;
    }();
    return tabela.value(c, {c});
}

// The first product whose field starts with the text, case and
// accents set aside. The index on (Filial, field) is in stored text order,
// where "ÁGUA", "Agua" and "AGUA" lie apart: the spellings of the text are
// walked in that order, character by character, each prefix only followed
// while some product starts with it, so the first spelling that reaches the
// end of the text holds the answer, and every step is an index seek.
class PrimeiroPorPrefixo {
public:
    PrimeiroPorPrefixo(Database& db, const QString& campo, const QString& condicao, const QVariantList& valores,
                       const QString& texto)
        : db_(db), campo_(quoted(campo)), condicao_(condicao), valores_(valores)
    {
        for (QChar c : textoSemAcento(texto))
            grafias_.append(grafias(c));
    }

    std::optional<qint64> procura() { return procura({}, 0); }

private:
    std::optional<qint64> procura(const QString& prefixo, int pos)
    {
        const bool ultimo = pos == grafias_.size() - 1;
        for (QChar c : grafias_[pos]) {
            const QString p = prefixo + c;
            const std::optional<qint64> linha = primeiraLinha(p, ultimo);
            if (!linha)
                continue;
            if (ultimo)
                return linha;
            if (const auto achou = procura(p, pos + 1))
                return achou;
        }
        return std::nullopt;
    }

    // The first row (in the field's order when `ordenada`) that starts with `p`.
    std::optional<qint64> primeiraLinha(const QString& p, bool ordenada)
    {
        const QString sql = u"SELECT _rowid_ FROM \"Estproma\" WHERE "_s + condicao_ + u" AND "_s + campo_ +
                            u" >= ? AND "_s + campo_ + u" < ?"_s +
                            (ordenada ? u" ORDER BY "_s + campo_ + u", _rowid_"_s : QString()) + u" LIMIT 1"_s;
        const QVariant v = db_.cached(sql).bindList(valores_ + QVariantList{p, depoisDoPrefixo(p)}).scalar();
        return v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
    }

    Database& db_;
    QString campo_;
    QString condicao_;
    QVariantList valores_;
    QList<QList<QChar>> grafias_;
};

}  // namespace

std::optional<qint64> primeiroProdutoPorPrefixo(Database& db, const QString& campo, const QString& condicao,
                                                const QVariantList& valores, const QString& texto)
{
    if (texto.isEmpty())
        return std::nullopt;
    return PrimeiroPorPrefixo(db, campo, condicao, valores, texto).procura();
}

}  // namespace pcp

#include "TextoSemAcento.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
// Each letter of the first text becomes the letter at the same place in the
// second: the accented letters of Portuguese, no more, since the server's
// translate() costs in proportion to the list on every row searched.
const QString kComAcento = u"ÁÀÂÃÉÊÍÓÔÕÚÜÇáàâãéêíóôõúüç"_s;
const QString kSemAcento = u"AAAAEEIOOOUUCaaaaeeiooouuc"_s;
}  // namespace

QString textoSemAcento(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c.unicode() < 0x80)
            continue;
        const qsizetype at = kComAcento.indexOf(c);
        if (at >= 0)
            c = kSemAcento[at];
    }
    return out.toUpper();
}

int comparaSemAcento(const char* a, int tamanhoA, const char* b, int tamanhoB)
{
    // ASCII letters fold alone; from the first other character on, both
    // texts are folded whole (what came before compared equal either way)
    const int n = std::min(tamanhoA, tamanhoB);
    for (int i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca >= 0x80 || cb >= 0x80) {
            const QByteArray fa = textoSemAcento(QString::fromUtf8(a + i, tamanhoA - i)).toUtf8();
            const QByteArray fb = textoSemAcento(QString::fromUtf8(b + i, tamanhoB - i)).toUtf8();
            const int c = std::memcmp(fa.constData(), fb.constData(), size_t(std::min(fa.size(), fb.size())));
            if (c != 0)
                return c < 0 ? -1 : 1;
            return fa.size() == fb.size() ? 0 : fa.size() < fb.size() ? -1 : 1;
        }
        const int ua = (ca >= 'a' && ca <= 'z') ? ca - 32 : ca;
        const int ub = (cb >= 'a' && cb <= 'z') ? cb - 32 : cb;
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
    return tamanhoA == tamanhoB ? 0 : tamanhoA < tamanhoB ? -1 : 1;
}

QString criaFuncaoSemAcentoServidor()
{
    // the letters become ASCII first, so upper() folds them whatever the
    // database's character type
    return u"CREATE OR REPLACE FUNCTION %1(text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE "
           u"AS 'SELECT upper(translate($1, ''%2'', ''%3'') COLLATE \"default\")'"_s.arg(
               QString::fromLatin1(kFuncaoSemAcento), kComAcento, kSemAcento);
}

}  // namespace pcp

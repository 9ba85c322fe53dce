#include "TextoSemAcento.h"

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

QString criaFuncaoSemAcentoServidor()
{
    // the letters become ASCII first, so upper() folds them whatever the
    // database's character type
    return u"CREATE OR REPLACE FUNCTION %1(text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE "
           u"AS 'SELECT upper(translate($1, ''%2'', ''%3'') COLLATE \"default\")'"_s.arg(
               QString::fromLatin1(kFuncaoSemAcento), kComAcento, kSemAcento);
}

}  // namespace pcp

#pragma once
// Typed text inside a LIKE pattern, read as plain characters on both engines:
// '%' and '_' match only themselves, and so does '\' (the server's default
// escape character), since every pattern names its own escape. Write
// `coluna LIKE ? ESCAPE '!'` (kEscapeLike) and bind a pattern built from
// textoLiteralLike().
#include <QString>

namespace pcp {

inline constexpr char16_t kEscapeLike[] = u" ESCAPE '!'";

inline QString textoLiteralLike(QString texto)
{
    using namespace Qt::Literals::StringLiterals;
    return texto.replace(u"!"_s, u"!!"_s).replace(u"%"_s, u"!%"_s).replace(u"_"_s, u"!_"_s);
}

}  // namespace pcp

#pragma once
// The code pages the old tables were written in: DOS Latin-1 (850, the
// Paradox default) and Windows Latin-1 (1252). Qt's converters do not know
// 850, so both are tables of the upper 128 characters.
#include <QByteArray>
#include <QString>
#include <optional>

namespace pcp {

enum class CodigoPagina { Cp850, Cp1252 };

// "cp850"/"850" or "cp1252"/"1252" (case ignored); nothing for another name.
std::optional<CodigoPagina> codigoPaginaDoNome(const QString& nome);
QString nomeDoCodigoPagina(CodigoPagina cp);

// The text of the bytes in the code page (every byte is a character).
QString decodifica(CodigoPagina cp, const QByteArray& bytes);
// The bytes of the text in the code page; a character the page lacks becomes "?".
QByteArray codifica(CodigoPagina cp, const QString& texto);

}  // namespace pcp

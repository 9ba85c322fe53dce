#include "Sessao.h"

#include <QDir>

namespace pcp {

Sessao& sessao()
{
    static Sessao s;
    return s;
}

QString pastaNaRaiz(const QString& raiz, const QString& caminhoWindows)
{
    QString rel = caminhoWindows.trimmed();
    rel.replace(u'\\', u'/');
    // a drive letter names the data root itself
    if (rel.size() >= 2 && rel[1] == u':' && rel[0].isLetter())
        rel = rel.mid(2);
    while (rel.startsWith(u'/'))
        rel.remove(0, 1);
    return QDir::cleanPath(QDir(raiz).filePath(rel));
}

}  // namespace pcp

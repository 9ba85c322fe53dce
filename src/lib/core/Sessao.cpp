/*
 * Holds the single process-wide session and maps company folders written as Windows paths onto the
 * data root. `dentroDaRaiz` checks that a resolved folder stays under that root.
 */
#include "Sessao.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

Sessao& sessao()
{
    // Created on first call and shared by every caller afterwards.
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

bool dentroDaRaiz(const QString& raiz, const QString& pasta)
{
    const QString r = QDir::cleanPath(QDir(raiz).absolutePath());
    const QString p = QDir::cleanPath(QDir(pasta).absolutePath());
    // The trailing "/" stops "/srv2" from counting as inside "/srv".
    return p == r || p.startsWith(r.endsWith(u'/') ? r : r + u'/');
}

QString textoForaDaRaiz(const QString& empresa, const QString& diretorio)
{
    return u"A pasta da empresa %1 (%2) fica fora da pasta de dados da instalação: confira o "
           u"Diretorio dessa empresa no cadastro de empresas."_s.arg(empresa.trimmed(), diretorio.trimmed());
}

}  // namespace pcp

/*
 * Keeps the registry of batch reports and the output options they all share, each in a
 * function-local static that is built on first use. A report is found by a plain scan of the
 * registry on its command.
 */
#include "RelatorioDeLote.h"

#include "LoteFormulas.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

const QStringList& opcoesDeSaidaRelatorio()
{
    static const QStringList o{u"--pdf"_s, u"--texto"_s, u"--imp"_s, u"--linhas"_s};
    return o;
}

const QStringList& marcasDeSaidaRelatorio()
{
    static const QStringList m{u"--paisagem"_s};
    return m;
}

std::vector<RelatorioDeLote>& relatoriosDeLote()
{
    static std::vector<RelatorioDeLote> r{relatorioAmostrasDeLote(), relatorioPrevisaoDeLote()};
    return r;
}

const RelatorioDeLote* relatorioDeLote(const QString& comando)
{
    // The first report whose command matches exactly is returned. An unknown command gives null.
    for (const RelatorioDeLote& r : relatoriosDeLote())
        if (r.comando == comando)
            return &r;
    return nullptr;
}

}  // namespace pcp

/*
 * Loads Qt's Brazilian Portuguese translation once per application, naming the translator so a
 * later call finds it among the application's direct children and returns it instead of loading
 * another.
 */
#include "TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

QTranslator* carregaTraducoesDoQt(QCoreApplication& app)
{
    const QString nome = u"pcpTraducoesQt"_s;
    if (auto* instalada = app.findChild<QTranslator*>(nome, Qt::FindDirectChildrenOnly))
        return instalada;
    auto* traducao = new QTranslator(&app);
    traducao->setObjectName(nome);
    if (!traducao->load(u"qtbase_pt_BR"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A failed load leaves no child named "pcpTraducoesQt", so the next call tries again.
        delete traducao;
        return nullptr;
    }
    QCoreApplication::installTranslator(traducao);
    return traducao;
}

}  // namespace pcp

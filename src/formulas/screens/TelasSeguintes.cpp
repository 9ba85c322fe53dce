/*
 * Opens the screens the formula register leads to by their registry names. Each is first built
 * through the screen registry and cast to its own class; when the registry lacks the name, or
 * builds an object of another class, the user gets the unavailable-screen notice and nothing
 * opens.
 */
#include "TelasSeguintes.h"

#include "ScreenRegistry.h"
#include "TelaIndisponivel.h"
#include "uConsCompFamilia.h"
#include "uRelRotuloFormula.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The registered screen, built (not shown yet); nullptr, after the notice, without it.
template <class Tela>
Tela* telaRegistrada(const QString& nome, const QString& caption)
{
    ScreenRegistry& registro = ScreenRegistry::instance();
    // qobject_cast yields nullptr when the created object is not a Tela, so a registry entry of
    // the wrong class is treated like a missing one.
    auto* tela = registro.contains(nome) ? qobject_cast<Tela*>(registro.create(nome)) : nullptr;
    if (!tela)
        avisaTelaIndisponivel(caption);
    return tela;
}

}  // namespace

void abreRotulosDaFormula(const QString& formula)
{
    // Formula mode is applied after open here, while the family query below hands over its
    // component before opening.
    if (auto* tela = telaRegistrada<TfoRelRotuloFormula>(u"TfoRelRotuloFormula"_s, u"Emissão Rótulo de Amostra"_s)) {
        ScreenRegistry::instance().open(u"TfoRelRotuloFormula"_s);
        tela->setModoFormula(formula);
    }
}

void abreAnalisesDaFormula(const QString&)
{
    // The formula is ignored: this call only ever gives the unavailable-screen notice.
    avisaTelaIndisponivel(u"Cadastro de análises por fórmula"_s);
}

void abreConsultaComponentesFamilia(qint64 componente)
{
    if (auto* tela = telaRegistrada<TfoConsCompFamilia>(u"TfoConsCompFamilia"_s,
                                                        u"Consulta Componentes da Mesma Família"_s)) {
        tela->setComponente(componente);
        ScreenRegistry::instance().open(u"TfoConsCompFamilia"_s);
    }
}

}  // namespace pcp

#include "ProductRegisterScreens.h"

#include "ScreenRegistry.h"
#include "uCadProduto.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

void registerProductRegisterScreens(ScreenRegistry& registry)
{
    // one instance, built on first use and destroyed when it closes
    registry.add(u"TFoCadProduto"_s, onCompanyStore<TFoCadProduto>, u"Cadastro de Produtos"_s,
                 ScreenInfo::Lifetime::DeleteOnClose);
}

}  // namespace pcp

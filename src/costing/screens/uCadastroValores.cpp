/*
 * Builds the exchange-value register on VALORES. The currency is chosen from a combo filled from
 * MOEDA in name order, and the currency and date can only be set on insert. MOEDA is opened and
 * the combo filled before the base opens VALORES, and MOEDA is closed after the base closes its
 * tables. A save posts directly; a key violation is reported as an existing date and the change is
 * cancelled.
 */
#include "uCadastroValores.h"

#include "CheckOnShow.h"
#include "CriticaCadastroCusto.h"
#include "LookupCombo.h"
#include "Messages.h"
#include "ScreenActions.h"
#include "TFormSenha.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

TFoCadastroValores::TFoCadastroValores(std::shared_ptr<Store> store, QWidget* parent)
    : RegisterScreen(u"FoCadastroValores"_s, u"Cadastro de Valores"_s, Layout::OnePage, parent),
      store_(store), TValores(store, u"VALORES"_s), TMoeda(store, u"MOEDA"_s),
      cbMoeda(new LookupCombo(u"Cod_Moeda"_s, u"Cod_Moeda"_s, u"NOME_MOEDA"_s, FieldAccess::InsertOnly))
{
    TMoeda.setIndexName(u"NOME DA MOEDA"_s);
    setTable(&TValores);
    setGridColumns({{u"Cod_Moeda"_s, u"MOEDA"_s, 70, {}},
                    {u"DATA"_s, u"DATA"_s, 90, {}},
                    {u"VALOR"_s, u"VALOR"_s, 110, {}}});
    cbMoeda->setObjectName(u"cbMoeda"_s);
    addField(u"Moeda"_s, cbMoeda);
    setFirstField(cbMoeda);
    addField(u"Data"_s, u"DATA"_s, FieldAccess::InsertOnly, u"!99/99/0000;1;_"_s);
    addField(u"Valor"_s, u"VALOR"_s);
    setDeleteQuestion(u"Confirma exclusao do registro"_s);

    checkOnShow(this, [this] { return VerificaAcesso(*store_, 80); });
}

void TFoCadastroValores::openTables()
{
    // The currency list is loaded before the base opens VALORES, so the combo already has its
    // entries when the first record is shown.
    TMoeda.open();
    cbMoeda->fill(TMoeda);
    RegisterScreen::openTables();
}

void TFoCadastroValores::closeTables()
{
    RegisterScreen::closeTables();
    // Closed in the reverse order of openTables.
    TMoeda.close();
}

bool TFoCadastroValores::validate(TableCursor& t) { return aceita(problemaValorMoeda(t)); }

bool TFoCadastroValores::saveRecord(TableCursor& t)
{
    try {
        t.post();
        return true;
    } catch (const DbError& e) {
        // Any database error other than a key violation shows the database's own message.
        if (e.kind() == DbErrorKind::KeyViolation)
            mostraInformacao(u"Data ja existe"_s);
        else
            mostraErro(e.message());
        // The change is cancelled on either error, so the cursor drops the rejected values.
        t.cancel();
        return false;
    }
}

}  // namespace pcp

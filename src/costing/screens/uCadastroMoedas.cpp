/*
 * Builds the currency register on the MOEDA table, read in the order of its NOME DA MOEDA index,
 * with name and symbol fields. Inserting takes two steps: beforeInsert asks for a code, rejects an
 * invalid or existing one and keeps it in novoCodigo_, and initNewRecord then writes that code
 * into the new row. A context-menu action on the grid copies the current currency to another
 * company. Access is checked when the screen is shown.
 */
#include "uCadastroMoedas.h"

#include "CadastroCusto.h"
#include "CheckOnShow.h"
#include "CopiaRegistroEmpresa.h"
#include "CriticaCadastroCusto.h"
#include "Messages.h"
#include "TFormSenha.h"

#include <QAction>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

TFoCadastroMoedas::TFoCadastroMoedas(std::shared_ptr<Store> store, QWidget* parent)
    : RegisterScreen(u"FoCadastroMoedas"_s, u"Cadastro de Moedas"_s, Layout::OnePage, parent),
      store_(store), TMoeda(std::move(store), u"MOEDA"_s)
{
    TMoeda.setIndexName(u"NOME DA MOEDA"_s);
    setTable(&TMoeda);
    setGridColumns({{u"Cod_Moeda"_s, u"Codigo"_s, 60, {}},
                    {u"NOME_MOEDA"_s, u"Nome"_s, 250, {}},
                    {u"SIMBOLO"_s, u"Simbolo"_s, 70, {}}});
    setFirstField(addField(u"Nome"_s, u"NOME_MOEDA"_s));
    addField(u"Simbolo"_s, u"SIMBOLO"_s);
    setInsertStyle(InsertStyle::PostThenEdit);
    setDeleteQuestion(u"Confirma eliminação desta moeda ?"_s);

    auto* clonar = new QAction(u"Clonar Registro P/ Outra Empresa"_s, grid());
    clonar->setObjectName(u"ClonarRegistro"_s);
    grid()->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid()->addAction(clonar);
    connect(clonar, &QAction::triggered, this, &TFoCadastroMoedas::ClonarRegistroClick);

    checkOnShow(this, [this] { return VerificaAcesso(*store_, 83); });
}

bool TFoCadastroMoedas::beforeInsert()
{
    const std::optional<QString> texto = pedeTexto(u"Incluir Novo"_s, u"Codigo"_s);
    // A cancelled prompt gives no text, and the insert is dropped without a message.
    if (!texto)
        return false;
    const std::optional<int> codigo = codigoMoedaDigitado(*texto);
    if (!codigo) {
        mostraErro(u"Codigo invalido"_s);
        return false;
    }
    // The duplicate check runs against the database before any row is created.
    if (moedaCadastrada(store_->db(), *codigo)) {
        mostraInformacao(u"Codigo ja existe"_s);
        return false;
    }
    novoCodigo_ = *codigo;
    return true;
}

bool TFoCadastroMoedas::initNewRecord(TableCursor& t)
{
    // novoCodigo_ is set only by beforeInsert, so this hook depends on that check having passed
    // first.
    t.setValue(u"Cod_Moeda"_s, novoCodigo_);
    return true;
}

void TFoCadastroMoedas::ClonarRegistroClick()
{
    // Does nothing while a record is being edited or when there is no current currency to copy.
    if (editing() || !TMoeda.active() || TMoeda.isEmpty())
        return;
    guarded([&] {
        CopiaRegistroEmpresa(this, u"Cod_Moeda"_s, QString::number(TMoeda.asInteger(u"Cod_Moeda"_s)), false, false,
                             u"MOEDA"_s, store_);
    });
}

}  // namespace pcp

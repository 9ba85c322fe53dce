/*
 * Edits the branch's Pcpcfg factors in a modal dialog that holds the row in edit for as long as it
 * is open. On show, abreTabela creates the row if it is missing, locks it and checks access, and
 * the window closes if any step fails. OK stores the field editors into the cursor, validates them
 * and posts. Every exit goes through fechaTabela, which cancels any pending edit and closes the
 * table.
 */
#include "uCadFatores.h"

#include "ButtonRow.h"
#include "CheckOnShow.h"
#include "CriticaCadastroCusto.h"
#include "Sessao.h"
#include "TFormSenha.h"
#include "TableRoutines.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

TfoCadFatores::TfoCadFatores(std::shared_ptr<Store> store, QWidget* parent)
    : QDialog(parent), store_(store), TPcpcfg(std::move(store), u"Pcpcfg"_s),
      btOK(makeButton(u"btOK"_s, u"OK"_s)), btCancelar(makeButton(u"btCancelar"_s, u"Cancelar"_s))
{
    setObjectName(u"foCadFatores"_s);
    setWindowTitle(u"Cadastro de Fatores"_s);
    auto* form = new QFormLayout;
    // Each factor field gets an editor bound to its definition, and actions_ learns its label for
    // messages.
    for (const auto& [campo, rotulo] : camposFatores()) {
        auto* edit = new FieldEdit(*TPcpcfg.def().findField(campo), this);
        edit->setObjectName(campo);
        form->addRow(rotulo, edit);
        campos_ << edit;
        actions_.nameField(campo, rotulo);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(new ButtonRow(ButtonRow::Side::Right, {btOK, btCancelar}));
    EnterMovesFocus::install(this);

    connect(btOK, &QPushButton::clicked, this, &TfoCadFatores::btOKClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    checkOnShow(this, [this] { return abreTabela(); });
}

TfoCadFatores::~TfoCadFatores() { fechaTabela(); }

bool TfoCadFatores::abreTabela()
{
    bool aberta = false;
    actions_.guarded([&] {
        const int filial = sessao().FilialAtual;
        TPcpcfg.open();
        if (!TPcpcfg.findKey({filial})) {
            // The missing row is posted first so that it can then be locked like an existing one.
            TPcpcfg.append();
            TPcpcfg.setValue(u"Filial"_s, filial);
            if (!GravaRegistro(TPcpcfg))
                return;
        }
        // the access check only once the row is ours
        if (!EditaRegistro(TPcpcfg) || !VerificaAcesso(*store_, 82))
            return;
        for (BoundField* c : campos_)
            c->load(TPcpcfg);
        campos_.first()->widget()->setFocus();
        aberta = true;
    });
    if (!aberta)
        fechaTabela();
    return aberta;
}

void TfoCadFatores::fechaTabela()
{
    if (!TPcpcfg.active())
        return;
    // Cancelling the edit before close lets go of the row lock.
    if (TPcpcfg.state() != TableCursor::State::Browse)
        TPcpcfg.cancel();
    TPcpcfg.close();
}

void TfoCadFatores::btOKClick()
{
    // Ignored unless the row is held in edit, such as after a failed open.
    if (!TPcpcfg.active() || TPcpcfg.state() != TableCursor::State::Edit)
        return;
    actions_.guarded([&] {
        if (actions_.storeFields(campos_, TPcpcfg) && aceita(problemaFatores(TPcpcfg)) && GravaRegistro(TPcpcfg))
            accept();
    });
}

void TfoCadFatores::done(int result)
{
    // Runs for OK and for Cancel alike. A later call from the destructor finds the table closed
    // and does nothing.
    fechaTabela();
    QDialog::done(result);
}

}  // namespace pcp

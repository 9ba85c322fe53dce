/*
 * Builds the modal password dialog of an access checkpoint and runs the checkpoint. VerificaAcesso
 * reads the code's Acesso row and lets unknown or open codes pass at once. Otherwise it calls
 * prepara, shows the dialog, and hands confereAcesso what was typed plus the access-log name that
 * prepara noted. Enter walks the focus from the password box to the user boxes and then to OK;
 * with the user panel hidden, Enter in the password box accepts at once.
 */
#include "TFormSenha.h"

#include "ButtonRow.h"
#include "FieldEdit.h"
#include "Messages.h"
#include "RegrasAcesso.h"
#include "Sessao.h"
#include "TDMFilial.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
// A length of 0 or less keeps QLineEdit's default maximum; `senha` masks the typed text.
QLineEdit* novaEdicao(const QString& nome, int tamanho, bool senha, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    if (senha)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

}  // namespace

// Panel1 is declared in the header before edUsuario and edSenhaUsu, so it already exists when they
// are parented to it; reordering those members would hand the edits an unset parent.
TFormSenha::TFormSenha(QWidget* parent)
    : QDialog(parent),
      EdSenha(novaEdicao(u"EdSenha"_s, 0, true, this)),
      Panel1(new QWidget(this)),
      edUsuario(novaEdicao(u"edUsuario"_s, 6, false, Panel1)),
      edSenhaUsu(novaEdicao(u"edSenhaUsu"_s, 8, true, Panel1)),
      btOK(makeButton(u"btOK"_s, u"OK"_s, this)),
      btCancelar(makeButton(u"btCancelar"_s, u"Cancelar"_s, this))
{
    setObjectName(u"FormSenha"_s);
    setModal(true);
    // Enter in the edits is handled by the edits themselves; on the focused
    // "OK" (where Enter in edSenhaUsu leaves it) it presses the button.
    EnterMovesFocus::pressButtonsOnEnter();

    auto* lbSenha = new QLabel(u"Senha"_s, this);
    auto* lbUsuario = new QLabel(u"Usuário"_s, Panel1);
    auto* lbSenhaUsu = new QLabel(u"Senha"_s, Panel1);
    // two forms (the panel hides as a whole): one label width keeps the
    // boxes in one column
    const int largura = lbUsuario->sizeHint().width();
    for (QLabel* l : {lbSenha, lbUsuario, lbSenhaUsu})
        l->setMinimumWidth(largura);

    auto* senha = new QFormLayout;
    senha->addRow(lbSenha, EdSenha);

    Panel1->setObjectName(u"Panel1"_s);
    auto* usuario = new QFormLayout(Panel1);
    usuario->setContentsMargins(0, 0, 0, 0);
    usuario->addRow(lbUsuario, edUsuario);
    usuario->addRow(lbSenhaUsu, edSenhaUsu);

    auto* botoes = new ButtonRow(ButtonRow::Side::Right, {btOK, btCancelar});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(senha);
    layout->addWidget(Panel1);
    layout->addLayout(botoes);

    // OK only accepts; the typed text is judged after exec returns, by confereAcesso.
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdSenha, &QLineEdit::returnPressed, this, &TFormSenha::EdSenhaReturnPressed);
    // The target widget is the connection's context, so each hop is dropped together with its
    // widget.
    connect(edUsuario, &QLineEdit::returnPressed, edSenhaUsu, [this] { edSenhaUsu->setFocus(); });
    connect(edSenhaUsu, &QLineEdit::returnPressed, btOK, [this] { btOK->setFocus(); });
}

// Everything is reset on each call: logAcesso_ is cleared and the panel hidden before the code's
// own settings apply. A checkpoint without the user check therefore never keeps an earlier log
// name. The notice is shown here, before the dialog is executed.
void TFormSenha::prepara(Store& store, const CodigoAcesso& acesso)
{
    setWindowTitle(u"Entre com a senha "_s + QString::number(acesso.codigo));
    const QDate hoje = QDate::currentDate();
    logAcesso_.clear();
    Panel1->hide();
    if (senhaMostraAviso(sessao().FatModNf))
        mostraMensagem(acesso.infUsuario);
    if (acesso.pedeUsuario()) {
        Panel1->show();
        // The month's log is created only when the user is asked; an empty logAcesso_ tells
        // confereAcesso to skip the user check.
        logAcesso_ = preparaLogAcesso(store, hoje);
    }
    EdSenha->clear();
    edUsuario->clear();
    edSenhaUsu->clear();
    EdSenha->setFocus();
}

SenhaDigitada TFormSenha::digitado() const
{
    return {EdSenha->text(), edUsuario->text(), edSenhaUsu->text()};
}

// isHidden reflects prepara's explicit hide or show even before the dialog is on screen, where
// isVisible would be false either way.
void TFormSenha::EdSenhaReturnPressed()
{
    if (!Panel1->isHidden())
        edUsuario->setFocus();
    else
        accept();
}

// The scope guard clears the access context on every return and when an exception leaves. A code
// missing from Acesso, or whose password is blank, returns true without any dialog. Cancel returns
// false.
bool VerificaAcesso(Store& store, int codigo)
{
    const auto limpaContexto = qScopeGuard([] { contextoAcesso() = {}; });
    const std::optional<CodigoAcesso> acesso = leCodigoAcesso(store, codigo);
    if (!acesso || acesso->aberto())
        return true;
    TFormSenha dialogo(QApplication::activeWindow());
    dialogo.prepara(store, *acesso);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    return confereAcesso(store, *acesso, dialogo.digitado(), dialogo.logAcesso());
}

// The guard of the other overload is not yet armed here, so this branch clears the context itself
// before throwing.
bool VerificaAcesso(int codigo)
{
    if (!DMFilial()) {
        contextoAcesso() = {};
        throw DbError(u"Nenhuma empresa aberta"_s);
    }
    return VerificaAcesso(DMFilial()->store(), codigo);
}

}  // namespace pcp

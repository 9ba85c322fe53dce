/*
 * Shows Message and InputRequest through Qt's standard dialogs, parented to the active window,
 * with Portuguese button texts. show() builds a QMessageBox holding only the buttons m.buttons
 * asks for, then maps the clicked button back to a MsgAnswer. input() chooses by r.kind between a
 * save-file dialog, escolheImpressoraDoSistema and a text dialog, and answers nullopt when the
 * user cancels.
 */
#include "DialogMessages.h"

#include "ImpressoraGrafica.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
QMessageBox::Icon iconOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    // MsgIcon::None, and any value the switch does not name, give NoIcon.
    return QMessageBox::NoIcon;
}
}  // namespace

MsgAnswer DialogMessages::show(const Message& m)
{
    // An empty caption falls back to standardCaption for the icon.
    QMessageBox box(iconOf(m.icon), m.caption.isEmpty() ? standardCaption(m.icon) : m.caption, m.text,
                    QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    switch (m.buttons) {
    case MsgButtons::Ok: ok = box.addButton(u"OK"_s, QMessageBox::AcceptRole); break;
    case MsgButtons::OkCancel:
        ok = box.addButton(u"OK"_s, QMessageBox::AcceptRole);
        cancel = box.addButton(u"Cancelar"_s, QMessageBox::RejectRole);
        break;
    case MsgButtons::YesNo:
        yes = box.addButton(u"&Sim"_s, QMessageBox::YesRole);
        no = box.addButton(u"&Não"_s, QMessageBox::NoRole);
        break;
    case MsgButtons::YesNoCancel:
        yes = box.addButton(u"&Sim"_s, QMessageBox::YesRole);
        no = box.addButton(u"&Não"_s, QMessageBox::NoRole);
        cancel = box.addButton(u"Cancelar"_s, QMessageBox::RejectRole);
        break;
    }
    // Ok and OkCancel boxes default to OK; Yes/No boxes default to Sim.
    box.setDefaultButton(ok ? ok : yes);
    // Escape presses Cancelar when the box has it, otherwise Não.
    if (cancel)
        box.setEscapeButton(cancel);
    else if (no)
        box.setEscapeButton(no);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == ok) return MsgAnswer::Ok;
    if (clicked == yes) return MsgAnswer::Yes;
    if (clicked == no) return MsgAnswer::No;
    // With no clicked button, a Yes/No box answers Cancel when it has Cancelar and No otherwise,
    // and an Ok-only box answers Ok.
    if (clicked == cancel || !ok) return cancel ? MsgAnswer::Cancel : MsgAnswer::No;
    return MsgAnswer::Ok;
}

std::optional<QString> DialogMessages::input(const InputRequest& r)
{
    if (r.kind == InputKind::SaveFile) {
        const QString nome = QFileDialog::getSaveFileName(QApplication::activeWindow(), r.caption, r.defaultValue, r.filter);
        // An empty name means the dialog was cancelled.
        return nome.isEmpty() ? std::nullopt : std::optional<QString>(nome);
    }
    if (r.kind == InputKind::Printer)
        return escolheImpressoraDoSistema(r.caption);
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(r.caption);
    dialog.setLabelText(r.prompt);
    dialog.setTextValue(r.defaultValue);
    dialog.setTextEchoMode(r.password ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setOkButtonText(u"OK"_s);
    dialog.setCancelButtonText(u"Cancelar"_s);
    // Cancelling gives nullopt, while OK with an empty text returns an empty string, so the caller
    // can tell the two apart.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

}  // namespace pcp

/*
 * Finds widgets of the running Qt application and drives them as a scenario step asks: typing
 * through synthetic key events, clicking buttons and tabs, walking menu bars and context menus,
 * pressing shortcuts and reading grids. A widget is looked up under a given root, or under every
 * visible top-level window when root is null. The lookup tries the object name first, then the
 * caption of a visible label or button. shownText, cellText and hasState return what the user
 * sees, for the check steps. Every failure is thrown as ScenarioError through fail.
 */
#include "ScenarioWidgets.h"

#include "ScenarioScript.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace pcp::scenario {

namespace {

// Never returns, which lets helpers such as one and shownText end on a failure without a return
// value.
[[noreturn]] void fail(const QString& text) { throw ScenarioError{text}; }

// The C++ class name from the meta-object, used in error messages and accepted as a window name by
// findWindow.
QString kindOf(const QWidget* w) { return QString::fromLatin1(w->metaObject()->className()); }

// With a root, only that widget is searched; with none, each visible top-level window is.
QList<QWidget*> roots(QWidget* root)
{
    if (root)
        return {root};
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            out << w;
    return out;
}

// root and everything under it
QList<QWidget*> everything(QWidget* root)
{
    QList<QWidget*> out;
    for (QWidget* r : roots(root)) {
        out << r;
        // Descendants are collected whether visible or not; callers filter visibility themselves.
        out << r->findChildren<QWidget*>();
    }
    return out;
}

// Finds the field in the same QFormLayout row as a label, searching every form layout below the
// label's parent. Returns nullptr when the label is in no form row.
QWidget* formPartner(QLabel* label)
{
    QWidget* parent = label->parentWidget();
    if (!parent)
        return nullptr;
    for (QFormLayout* form : parent->findChildren<QFormLayout*>()) {
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* l = form->itemAt(row, QFormLayout::LabelRole);
            QLayoutItem* f = form->itemAt(row, QFormLayout::FieldRole);
            if (l && f && l->widget() == label)
                return f->widget();
        }
    }
    return nullptr;
}

// Picks the single widget among matches. A lone match is returned even if hidden; otherwise
// exactly one visible match must exist. Two visible matches, or several that are all hidden, fail.
// Callers pass a non-empty list.
QWidget* one(const QList<QWidget*>& found, const QString& key, const QString& how)
{
    if (found.size() == 1)
        return found.front();
    QList<QWidget*> visible;
    for (QWidget* w : found)
        if (w->isVisible())
            visible << w;
    if (visible.size() == 1)
        return visible.front();
    fail(u"mais de um componente com %1 \"%2\""_s.arg(how, key));
}

// Reads a checkbox value after folding, so "Sim", "S", "1" and "Marcado" mean checked and "Não"
// means unchecked; anything else gives nullopt.
std::optional<bool> yesNo(const QString& value)
{
    const QString v = foldKeyword(value);
    if (v == u"sim"_s || v == u"s"_s || v == u"marcado"_s || v == u"1"_s || v == u"true"_s)
        return true;
    if (v == u"nao"_s || v == u"n"_s || v == u"desmarcado"_s || v == u"0"_s || v == u"false"_s)
        return false;
    return std::nullopt;
}

// Delivers press and then release straight to the widget with sendEvent, synchronously.
void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// The text a key event carries. Ctrl or Alt combinations carry none. A printable ASCII key uses
// its Qt key code, which for letters is the uppercase letter, lowercased unless Shift is held:
// Key_A gives "a", Shift+A gives "A", and Key_1 gives "1".
QString keyText(QKeyCombination combo)
{
    const int key = combo.key();
    if (combo.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return {};
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return u"\r"_s;
    case Qt::Key_Tab: return u"\t"_s;
    case Qt::Key_Escape: return QString(QChar(0x1b));
    case Qt::Key_Backspace: return QString(QChar(0x08));
    case Qt::Key_Space: return u" "_s;
    default: break;
    }
    if (key > 0x20 && key < 0x7f) {
        const QChar c(key);
        return QString(combo.keyboardModifiers() & Qt::ShiftModifier ? c : c.toLower());
    }
    return {};
}

// Types each character as its own press and release. The key code is the uppercase character's
// code when below 0x100, else Key_unknown, while the event text holds the character itself: "ç" is
// sent as key 0xC7 with text "ç". A newline becomes Return with text \r.
void typeText(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        if (c == u'\n') {
            sendKey(target, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
            continue;
        }
        const QChar upper = c.toUpper();
        const int key = upper.unicode() < 0x100 ? int(upper.unicode()) : int(Qt::Key_unknown);
        sendKey(target, key, Qt::NoModifier, QString(c));
    }
}

// The Delete key first removes whatever the caller selected, so the typed text replaces it instead
// of being inserted into it.
void clearAndType(QWidget* target, const QString& text)
{
    target->setFocus(Qt::OtherFocusReason);
    sendKey(target, Qt::Key_Delete, Qt::NoModifier, {});
    typeText(target, text);
}

QString variantText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Makes a lazily filled model load rows until it has at least rows or can fetch no more. A
// fetchMore that adds nothing ends the loop, so it cannot spin. The count returned may be below
// rows.
int fetchTo(QAbstractItemModel* model, int rows)
{
    while (model->rowCount() < rows && model->canFetchMore({})) {
        const int before = model->rowCount();
        model->fetchMore({});
        if (model->rowCount() == before)
            break;
    }
    return model->rowCount();
}

QAbstractItemModel* modelOf(QAbstractItemView* view, const QString& key)
{
    if (!view->model())
        fail(u"a grade \"%1\" não tem dados"_s.arg(key));
    return view->model();
}

// row is 1-based: a grid with 3 rows accepts rows 1 to 3 and fails on 4.
void requireRow(QAbstractItemView* view, const QString& key, int row)
{
    const int rows = fetchTo(modelOf(view, key), row);
    if (row > rows)
        fail(u"a grade \"%1\" tem %2 linha(s), não há a linha %3"_s.arg(key).arg(rows).arg(row));
}

}  // namespace

// Removes Qt mnemonic markers the way captions are shown: "&Salvar" becomes "Salvar", "A && B"
// becomes "A & B", and a lone trailing & is dropped.
QString stripAccelerator(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&') {
            if (i + 1 < text.size() && text.at(i + 1) == u'&')
                out += text.at(++i);
            continue;
        }
        out += text.at(i);
    }
    return out;
}

// Object names win, and they are matched even on hidden widgets. Otherwise captions are matched on
// visible widgets only. A label stands for its buddy or form field and is never returned itself; a
// button stands for itself. Want::Button ignores labels, and Want::Field keeps only checkable
// buttons, so a checkbox can be found as a field. Example: a form row labelled "&Nome" next to a
// line edit answers the key "Nome" with that edit.
QWidget* findWidget(QWidget* root, const QString& key, Want want)
{
    const QList<QWidget*> all = everything(root);
    QList<QWidget*> named;
    for (QWidget* w : all)
        if (w->objectName() == key)
            named << w;
    if (!named.isEmpty())
        return one(named, key, u"o nome"_s);

    QList<QWidget*> captioned;
    for (QWidget* w : all) {
        if (!w->isVisible())
            continue;
        if (want != Want::Button) {
            if (auto* label = qobject_cast<QLabel*>(w); label && stripAccelerator(label->text()) == key) {
                QWidget* field = label->buddy() ? label->buddy() : formPartner(label);
                // Two labels pointing at the same field add it once, so they do not look like two
                // matches.
                if (field && !captioned.contains(field))
                    captioned << field;
                continue;
            }
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && stripAccelerator(b->text()) == key) {
            if (want != Want::Field || b->isCheckable())
                captioned << b;
        }
    }
    if (!captioned.isEmpty())
        return one(captioned, key, u"o rótulo"_s);
    const QString what = want == Want::Button ? u"botão"_s : want == Want::Field ? u"campo"_s : u"componente"_s;
    fail(u"%1 \"%2\" não encontrado"_s.arg(what, key));
}

// Any widget kind is searched, so a grid can be named by its object name or by a label's caption;
// the result must then be a QAbstractItemView.
QAbstractItemView* findView(QWidget* root, const QString& key)
{
    QWidget* w = findWidget(root, key, Want::Any);
    auto* view = qobject_cast<QAbstractItemView*>(w);
    if (!view)
        fail(u"\"%1\" não é uma grade (é um %2)"_s.arg(key, kindOf(w)));
    return view;
}

// Matches visible top-level windows by object name, class name or window title. When several match
// and the active window is one of them, it is chosen; otherwise more than one match is an error.
QWidget* findWindow(const QString& key)
{
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->objectName() == key || kindOf(w) == key || w->windowTitle() == key))
            found << w;
    if (found.isEmpty())
        fail(u"janela \"%1\" não está aberta"_s.arg(key));
    if (found.size() > 1) {
        if (found.contains(QApplication::activeWindow()))
            return QApplication::activeWindow();
        fail(u"mais de uma janela \"%1\" aberta"_s.arg(key));
    }
    return found.front();
}

// isVisible is also false when an ancestor is hidden, so a field on a hidden page is not usable.
void requireUsable(QWidget* w, const QString& key)
{
    if (!w->isVisible())
        fail(u"\"%1\" não está visível"_s.arg(key));
    if (!w->isEnabled())
        fail(u"\"%1\" está desabilitado"_s.arg(key));
}

// Unless the widget's window is already active, both asks the window system to activate it and
// sets it as QApplication's active window.
void activate(QWidget* w)
{
    QWidget* window = w->window();
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
}

// Works for any edit type with isReadOnly, such as QLineEdit, QAbstractSpinBox and the text edits.
template <typename Edit>
void requireWritable(Edit* edit, const QString& key)
{
    if (edit->isReadOnly())
        fail(u"\"%1\" é somente leitura"_s.arg(key));
}

// A text control filled as a user would: focused, all selected, typed over.
template <typename Edit>
void typeOver(Edit* edit, const QString& key, const QString& value)
{
    requireWritable(edit, key);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    clearAndType(edit, value);
}

// Fills a control according to its kind, and the order of the tests matters. QDateTimeEdit is a
// QAbstractSpinBox, so it is tested first and typed section by section rather than selected and
// cleared. A non-editable combo must contain the value exactly. A checkable button takes sim or
// nao.
void fill(QWidget* w, const QString& key, const QString& value)
{
    requireUsable(w, key);
    activate(w);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        typeOver(edit, key, value);
    } else if (auto* dates = qobject_cast<QDateTimeEdit*>(w)) {
        requireWritable(dates, key);
        // Typed section by section from the first one, as after clicking into it.
        dates->setFocus(Qt::OtherFocusReason);
        // Typing starts in the first section, and nothing is deleted first.
        dates->setSelectedSection(dates->sectionAt(0));
        typeText(dates, value);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
        typeOver(spin, key, value);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        combo->setFocus(Qt::OtherFocusReason);
        if (combo->isEditable()) {
            // The line edit's text is selected so that the Delete key sent to the combo erases it.
            combo->lineEdit()->selectAll();
            clearAndType(combo, value);
            return;
        }
        const int index = combo->findText(value, Qt::MatchExactly);
        if (index < 0) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << u"\""_s + combo->itemText(i) + u"\""_s;
            fail(u"\"%1\" não tem o item \"%2\" (itens: %3)"_s.arg(key, value, items.join(u", "_s)));
        }
        // setCurrentIndex does not emit activated or textActivated, so both are emitted by hand,
        // as a user's choice would.
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
        Q_EMIT combo->textActivated(combo->itemText(index));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        typeOver(plain, key, value);
    } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        typeOver(rich, key, value);
    } else if (auto* check = qobject_cast<QAbstractButton*>(w); check && check->isCheckable()) {
        const std::optional<bool> want = yesNo(value);
        if (!want)
            fail(u"\"%1\" é uma caixa de marcar: preencha com sim ou nao"_s.arg(key));
        // The button is clicked only when its state differs, so filling sim twice leaves it
        // checked.
        if (check->isChecked() != *want) {
            if (check->focusPolicy() & Qt::ClickFocus)
                check->setFocus(Qt::MouseFocusReason);
            check->click();
        }
    } else {
        fail(u"não sei preencher \"%1\" (um %2)"_s.arg(key, kindOf(w)));
    }
}

// Looks for a button first. If none is found, or the match is not a button, the key is tried as
// the caption of a visible tab, and a match switches to that page. When no tab matches either, the
// original error is rethrown.
void click(QWidget* root, const QString& key)
{
    QAbstractButton* button = nullptr;
    try {
        QWidget* w = findWidget(root, key, Want::Button);
        button = qobject_cast<QAbstractButton*>(w);
        if (!button)
            fail(u"\"%1\" não é um botão (é um %2)"_s.arg(key, kindOf(w)));
    } catch (const ScenarioError&) {
        // A tab's caption shows its page.
        for (QWidget* w : everything(root)) {
            auto* tabs = qobject_cast<QTabWidget*>(w);
            if (!tabs || !tabs->isVisible())
                continue;
            for (int i = 0; i < tabs->count(); ++i) {
                if (stripAccelerator(tabs->tabText(i)) != key)
                    continue;
                requireUsable(tabs, key);
                if (!tabs->isTabEnabled(i))
                    fail(u"a página \"%1\" está desabilitada"_s.arg(key));
                tabs->setCurrentIndex(i);
                return;
            }
        }
        throw;
    }
    requireUsable(button, key);
    activate(button);
    // Focus moves as with a mouse click, and only when the button takes focus on click.
    if (button->focusPolicy() & Qt::ClickFocus)
        button->setFocus(Qt::MouseFocusReason);
    button->click();
}

// Looks through the actions attached to the widget, skipping separators and hidden ones, and
// triggers the first whose caption matches. The error lists the visible captions seen.
void triggerContextItem(QWidget* w, const QString& key, const QString& item)
{
    requireUsable(w, key);
    QStringList offered;
    for (QAction* a : w->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        offered << u"\""_s + stripAccelerator(a->text()) + u"\""_s;
        if (stripAccelerator(a->text()) != item)
            continue;
        if (!a->isEnabled())
            fail(u"o item \"%1\" do menu de %2 está desabilitado"_s.arg(item, key));
        a->trigger();
        return;
    }
    fail(u"o menu de %1 não tem \"%2\" (há %3)"_s.arg(key, item, offered.join(u", "_s)));
}

// Walks a path such as "Cadastros/Embalagens" from the menu bar of the first root that has one.
// Each part but the last must open a submenu; the last must be an item without one, and it is
// triggered. Captions are compared without accelerators.
void triggerMenu(QWidget* root, const QString& path)
{
    QMenuBar* bar = nullptr;
    for (QWidget* r : roots(root)) {
        if (auto* main = qobject_cast<QMainWindow*>(r); main && main->menuWidget())
            bar = qobject_cast<QMenuBar*>(main->menuWidget());
        if (!bar)
            bar = r->findChild<QMenuBar*>();
        if (bar)
            break;
    }
    if (!bar)
        fail(u"a janela não tem barra de menus"_s);
    const QStringList parts = path.split(u'/');
    QList<QAction*> actions = bar->actions();
    QString walked;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        walked += (i ? u"/"_s : QString()) + part;
        QAction* found = nullptr;
        QStringList offered;
        for (QAction* a : actions) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            offered << u"\""_s + stripAccelerator(a->text()) + u"\""_s;
            if (!found && stripAccelerator(a->text()) == part)
                found = a;
        }
        if (!found)
            fail(u"menu \"%1\" não encontrado (há %2)"_s.arg(walked, offered.join(u", "_s)));
        if (!found->isEnabled())
            fail(u"menu \"%1\" está desabilitado"_s.arg(walked));
        const bool last = i + 1 == parts.size();
        if (!last) {
            QMenu* menu = found->menu();
            if (!menu)
                fail(u"menu \"%1\" não tem itens"_s.arg(walked));
            // aboutToShow is emitted so that menus filled when shown have their items before they
            // are searched.
            Q_EMIT menu->aboutToShow();
            actions = menu->actions();
            continue;
        }
        if (found->menu())
            fail(u"menu \"%1\" abre um submenu; diga qual item"_s.arg(walked));
        activate(bar);
        found->trigger();
    }
}

// Sends a key to the focused widget when it is in the target window, else to the window itself. A
// ShortcutOverride goes first; if the widget accepts it, the key goes straight to the widget.
// Otherwise the first match among the following fires: an enabled, visible QAction with that
// shortcut, then an enabled QShortcut whose parent widget is visible, then a visible, enabled
// button with that shortcut. Only when none matches is the key event sent.
void pressKey(QWidget* root, QKeyCombination combo)
{
    QWidget* target = QApplication::focusWidget();
    QWidget* window = root ? root->window() : QApplication::activeWindow();
    if (!window)
        fail(u"nenhuma janela para receber a tecla"_s);
    if (!target || target->window() != window)
        target = window;
    activate(window);
    const int key = combo.key();
    const Qt::KeyboardModifiers modifiers = combo.keyboardModifiers();
    const QString text = keyText(combo);

    QKeyEvent override(QEvent::ShortcutOverride, key, modifiers, text);
    // The event starts ignored, so an accepted event means the widget claimed the key.
    override.ignore();
    QApplication::sendEvent(target, &override);
    if (!override.isAccepted()) {
        const QKeySequence sequence(combo);
        // Actions owned by the window plus actions attached to any descendant widget, each listed
        // once, since one action can appear in both.
        QList<QAction*> actions = window->findChildren<QAction*>();
        for (QWidget* w : window->findChildren<QWidget*>())
            for (QAction* a : w->actions())
                if (!actions.contains(a))
                    actions << a;
        for (QAction* a : actions) {
            if (a->isEnabled() && a->isVisible() && a->shortcuts().contains(sequence)) {
                a->trigger();
                return;
            }
        }
        for (QShortcut* s : window->findChildren<QShortcut*>()) {
            auto* owner = qobject_cast<QWidget*>(s->parent());
            if (s->isEnabled() && s->keys().contains(sequence) && (!owner || owner->isVisible())) {
                Q_EMIT s->activated();
                return;
            }
        }
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (b->isVisible() && b->isEnabled() && !b->shortcut().isEmpty() && b->shortcut() == sequence) {
                b->click();
                return;
            }
        }
    }
    sendKey(target, key, modifiers, text);
}

// row and column are 1-based, and rows are fetched as needed. setCurrentIndex does not emit
// clicked, so it is emitted by hand and handlers of a click on the grid run.
void selectCell(QAbstractItemView* view, const QString& key, int row, int column)
{
    requireUsable(view, key);
    requireRow(view, key, row);
    QAbstractItemModel* model = modelOf(view, key);
    if (column > model->columnCount())
        fail(u"a grade \"%1\" tem %2 coluna(s)"_s.arg(key).arg(model->columnCount()));
    const QModelIndex index = model->index(row - 1, column - 1);
    activate(view);
    view->setFocus(Qt::MouseFocusReason);
    view->setCurrentIndex(index);
    view->scrollTo(index);
    Q_EMIT view->clicked(index);
}

// column is a 1-based number or a header title: "2" picks the second column, and "Nome" the first
// column whose header reads Nome. A non-numeric key makes toInt return 0, so c starts at -1 and
// the header search runs. "0" also gives -1, but as a number, and fails the range check.
QString cellText(QAbstractItemView* view, const QString& key, int row, const QString& column)
{
    requireRow(view, key, row);
    QAbstractItemModel* model = modelOf(view, key);
    bool number = false;
    int c = column.toInt(&number) - 1;
    if (!number) {
        QStringList titles;
        for (int i = 0; i < model->columnCount() && c < 0; ++i) {
            const QString title = variantText(model->headerData(i, Qt::Horizontal, Qt::DisplayRole));
            titles << u"\""_s + title + u"\""_s;
            if (title == column)
                c = i;
        }
        if (c < 0)
            fail(u"a grade \"%1\" não tem a coluna \"%2\" (colunas: %3)"_s.arg(key, column, titles.join(u", "_s)));
    }
    if (c < 0 || c >= model->columnCount())
        fail(u"a grade \"%1\" tem %2 coluna(s)"_s.arg(key).arg(model->columnCount()));
    const QModelIndex index = model->index(row - 1, c);
    const QVariant value = index.data(Qt::DisplayRole);
    // What the grid paints: the delegate turns numbers and dates into text.
    if (auto* delegate = qobject_cast<QStyledItemDelegate*>(view->itemDelegateForIndex(index)))
        return value.isValid() ? delegate->displayText(value, view->locale()) : QString();
    return variantText(value);
}

// Counts every row, fetching all lazily loaded ones first; a view without a model has 0.
int rowCount(QAbstractItemView* view)
{
    QAbstractItemModel* model = view->model();
    return model ? fetchTo(model, std::numeric_limits<int>::max()) : 0;
}

// Returns the text the user sees for the widget's kind, testing kinds in order. A window gives its
// title first, so a dialog is read by its title. Captions lose their accelerators. Any other
// widget with a text property gives that property, and the rest fail.
QString shownText(QWidget* w, const QString& key)
{
    if (w->isWindow())
        return w->windowTitle();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->displayText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        return spin->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(w))
        return rich->toPlainText();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return stripAccelerator(button->text());
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return stripAccelerator(group->title());
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
        return stripAccelerator(tabs->tabText(tabs->currentIndex()));
    if (auto* progress = qobject_cast<QProgressBar*>(w))
        return progress->text();
    const QVariant text = w->property("text");
    if (text.isValid())
        return text.toString();
    fail(u"não sei ler o texto de \"%1\" (um %2)"_s.arg(key, kindOf(w)));
}

// state is the folded word from the script. visivel and oculto follow isVisible, so a widget under
// a hidden parent counts as oculto. marcado and desmarcado need a checkable button or group box.
bool hasState(QWidget* w, const QString& key, const QString& state)
{
    if (state == u"habilitado"_s)
        return w->isEnabled();
    if (state == u"desabilitado"_s)
        return !w->isEnabled();
    if (state == u"visivel"_s)
        return w->isVisible();
    if (state == u"oculto"_s)
        return !w->isVisible();
    if (state == u"focado"_s)
        return QApplication::focusWidget() == w;
    bool checked = false;
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
        checked = b->isChecked();
    else if (auto* g = qobject_cast<QGroupBox*>(w); g && g->isCheckable())
        checked = g->isChecked();
    else
        fail(u"\"%1\" não é de marcar (é um %2)"_s.arg(key, kindOf(w)));
    return state == u"marcado"_s ? checked : !checked;
}

}  // namespace pcp::scenario

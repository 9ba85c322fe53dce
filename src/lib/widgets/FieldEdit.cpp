/*
 * Turns form edit masks into Qt input masks, formats field values for display, and implements
 * FieldEdit, a line edit that reads its text back as a field's value. showValue() and load()
 * record the text they put in the box, so changed() and store() write only what the user altered.
 * value() goes through fieldText(), which drops the mask's blanks and, when the mask says so, its
 * literals, then converts by field type and throws DbError through refuse(). Two event filters are
 * installed on the application object as soon as it exists: Enter clicks a focused enabled push
 * button, and a click into an empty masked box moves the cursor to position 0. EnterMovesFocus is
 * a filter on one window that moves the focus to the next Tab field on a plain Enter, except
 * inside item views.
 */
#include "FieldEdit.h"

#include "DbError.h"
#include "Formats.h"
#include "LimiteNumerico.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

// ---- edit masks ----------------------------------------------------------------

namespace {
QString qtLiteral(QChar c)
{
    // These are the characters Qt reads as mask characters; a form literal among them gets a
    // backslash so Qt shows it as itself, so a form "\9" becomes Qt "\9" and not a digit position.
    static const QString qtMeta = u"AaNnXx90Dd#HhBb><![]{}\\"_s;
    return qtMeta.contains(c) ? u"\\"_s + c : QString(c);
}
}  // namespace

// Parts are taken from the end and the rest is joined again with ';'. With "!99/99/0000;1;_" the
// blank is "_", saveLiterals is true and the mask is "!99/99/0000".
EditMask parseEditMask(const QString& formMask)
{
    EditMask out;
    if (formMask.isEmpty())
        return out;
    QStringList parts = formMask.split(u';');
    QString blank = u"_"_s;
    if (parts.size() >= 3)
        blank = parts.takeLast().left(1);
    if (parts.size() >= 2)
        out.saveLiterals = parts.takeLast().trimmed() != u"0"_s;
    const QString mask = parts.join(u';');
    // An empty third part, as in "99;1;", gives a space as the blank.
    if (blank.isEmpty())
        blank = u" "_s;

    QString qt;
    // Each of these two helpers adds one Qt position and one literal entry, which keeps literal in
    // step with the positions of the displayed text. Case switches add no entry because they take
    // no position.
    auto typed = [&](QChar qtChar) {
        qt += qtChar;
        out.literal << false;
    };
    auto fixed = [&](QChar c) {
        qt += qtLiteral(c);
        out.literal << true;
    };
    // For example, "!99/99/0000" gives the Qt mask "00/00/9999;_" and 10 literal entries, with
    // true at the two slashes.
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        switch (c.unicode()) {
        case u'!': break;
        case u'>': qt += u'>'; break;
        case u'<':
            // The pair "<>" becomes Qt's '!' (case unchanged); a lone '<' means lower case.
            if (i + 1 < mask.size() && mask[i + 1] == u'>') {
                qt += u'!';
                ++i;
            } else {
                qt += u'<';
            }
            break;
        case u'\\':
            // A backslash at the very end has nothing to escape and is dropped.
            if (i + 1 < mask.size())
                fixed(mask[++i]);
            break;
        case u'0': typed(u'9'); break;
        case u'9': typed(u'0'); break;
        case u'#': typed(u'#'); break;
        case u'L': typed(u'A'); break;
        case u'l': typed(u'a'); break;
        case u'A': typed(u'N'); break;
        case u'a': typed(u'n'); break;
        case u'C': typed(u'X'); break;
        case u'c': typed(u'x'); break;
        case u'_': fixed(u' '); break;
        default: fixed(c); break;
        }
    }
    // A mask of case switches alone, such as ">", takes no position, so inputMask stays empty and
    // the box is unmasked.
    if (!out.literal.isEmpty())
        out.inputMask = qt + u';' + blank;
    return out;
}

// ---- display ---------------------------------------------------------------------

QString displayText(const QVariant& value, FieldType type, const QString& format)
{
    // A null or invalid value shows as empty text whatever the type.
    if (value.isNull() || !value.isValid())
        return {};
    switch (type) {
    case FieldType::Date: return formatDate(value.toDate());
    case FieldType::Time: return formatTime(value.toTime());
    case FieldType::DateTime: {
        // an edit mask without the seconds ("!99/99/0000 90:00;1;_") shows none
        const QString text = formatDateTime(value.toDateTime());
        // The mask's position count cuts the text: "!99/99/0000 90:00;1;_" has 16 positions, so
        // "dd/mm/yyyy HH:mm:ss" (19 characters) shows as "dd/mm/yyyy HH:mm". A count of zero, or
        // one not below the text's length, leaves the text whole.
        const qsizetype positions = format.isEmpty() ? 0 : parseEditMask(format).literal.size();
        return positions > 0 && positions < text.size() ? text.left(positions) : text;
    }
    case FieldType::Boolean: {
        // A format of exactly two names, such as "S;N", shows the first for true and the second
        // for false.
        const QStringList names = format.split(u';');
        if (names.size() == 2)
            return value.toBool() ? names[0] : names[1];
        return value.toBool() ? u"True"_s : u"False"_s;
    }
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Blob: return value.toString();
    default: break;
    }
    const bool integral = isIntegral(type);
    // A '%' format gets a long long for integral types and a double otherwise. If the value does
    // not fit the format, the code falls through to the plain text below. Any other non-empty
    // format is used as a display mask.
    if (format.startsWith(u'%')) {
        try {
            return formatText(format, {integral ? QVariant(value.toLongLong()) : QVariant(value.toDouble())});
        } catch (const ConversionError&) {
            // a format the value does not fit: show it plainly
        }
    } else if (!format.isEmpty()) {
        return formatMask(format, value.toDouble());
    }
    return integral ? QString::number(value.toLongLong()) : formatMask(QString(), value.toDouble());
}

// ---- FieldEdit -------------------------------------------------------------------

FieldEdit::FieldEdit(const FieldDef& field, QWidget* parent) : QLineEdit(parent), field_(field)
{
    setObjectName(field.name);
    // The string limit set here can be replaced later by setEditMask() and setTypingLimit().
    if (field.type == FieldType::String && field.size > 0)
        setMaxLength(field.size);
    if (isNumeric(field.type))
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void FieldEdit::setAccess(FieldAccess access)
{
    access_ = access;
    // Only ReadOnly changes the box here; InsertOnly is only kept for access().
    const bool readOnly = access == FieldAccess::ReadOnly;
    setReadOnly(readOnly);
    // Tab and Enter pass over a box the user cannot change.
    setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
}

void FieldEdit::setEditMask(const QString& formMask)
{
    formMask_ = formMask;
    mask_ = parseEditMask(formMask);
    // When no mask is left, the string field's size limit is set again, and fitLimitTo() may raise
    // it to the current text's length.
    setInputMask(mask_.inputMask);
    if (mask_.inputMask.isEmpty() && field_.type == FieldType::String && field_.size > 0)
        setMaxLength(field_.size);
    fitLimitTo(text());
    // The text as it stands under the new mask becomes the unchanged state, so setting a mask
    // alone does not make changed() true.
    shownText_ = text();
}

QString FieldEdit::fieldText() const
{
    if (mask_.inputMask.isEmpty())
        return text();
    // displayText() has one character per mask position, blanks included.
    const QString shown = displayText();
    // The blank is the last character, because parseEditMask ends the mask with ";" followed by
    // the blank.
    const QChar blank = mask_.inputMask.back();
    QString out;
    bool typedAny = false;
    // For example, with mask "00/00/9999;_", the shown text "12/__/____" and saved literals, the
    // result is "12//". With "__/__/____" nothing was typed and the result is empty. A typed
    // character equal to the blank is skipped like a blank.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const bool isLiteral = i < mask_.literal.size() && mask_.literal[i];
        if (isLiteral) {
            if (mask_.saveLiterals)
                out += shown[i];
        } else if (shown[i] != blank) {
            out += shown[i];
            typedAny = true;
        }
    }
    // Literals alone are not a value, so an untouched masked box reads as empty and value() gives
    // null.
    return typedAny ? out : QString();
}

void FieldEdit::refuse(const QString& what) const
{
    // This always throws; the message uses the trimmed field text, so it shows what was typed
    // without the mask's blanks.
    throw DbError(u"'%1' não é %2 (campo %3)"_s.arg(fieldText().trimmed(), what, field_.name));
}

QVariant FieldEdit::value() const
{
    const QString t = fieldText();
    // Whitespace-only text is null for every field type.
    if (t.trimmed().isEmpty())
        return {};
    // Only the numeric conversions are inside the try block; their ConversionError becomes a
    // DbError that names the field.
    try {
        if (isIntegral(field_.type))
            return toInteger(t);
        if (isNumeric(field_.type)) {
            const double n = toNumber(t);
            confereLimiteNumerico(field_, n, t.trimmed());  // named as typed: a double would round the digits
            return n;
        }
    } catch (const ConversionError&) {
        refuse(isIntegral(field_.type) ? u"um número inteiro válido"_s : u"um número válido"_s);
    }
    // parseDate and parseDateTime return an empty optional for text they cannot read, and refuse()
    // then throws.
    if (field_.type == FieldType::Date) {
        const auto date = parseDate(t);
        if (!date)
            refuse(u"uma data válida"_s);
        return *date;
    }
    if (field_.type == FieldType::DateTime) {
        const auto dateTime = parseDateTime(t);
        if (!dateTime)
            refuse(u"uma data e hora válidas"_s);
        return *dateTime;
    }
    // Time, string, boolean and other types go on as the text itself.
    return t;  // the table layer checks the rest (length, times, flags)
}

void FieldEdit::setTypingLimit(int n)
{
    typingLimit_ = n;
    // A positive limit takes effect at once. Zero or a negative value restores the field's size
    // limit, but only for an unmasked string field.
    if (n > 0)
        fitLimitTo(text());
    else if (mask_.inputMask.isEmpty() && field_.type == FieldType::String && field_.size > 0)
        setMaxLength(field_.size);
}

void FieldEdit::fitLimitTo(const QString& shown)
{
    if (typingLimit_ <= 0 || !mask_.inputMask.isEmpty() || field_.type != FieldType::String)
        return;
    // For example, a limit of 10 on a field of size 40 gives 10, but a 15-character value on show
    // raises maxLength to 15, so it is not cut.
    const int limit = field_.size > 0 ? std::min(typingLimit_, field_.size) : typingLimit_;
    setMaxLength(std::max(limit, int(shown.size())));
}

void FieldEdit::showValue(const QVariant& value)
{
    const QString shown = pcp::displayText(value, field_.type, field_.displayFormat);
    // The limit must fit the new text before setText, because QLineEdit truncates text longer than
    // maxLength.
    fitLimitTo(shown);
    setText(shown);
    // This takes text() and not `shown`, since a mask can alter what the box holds; changed()
    // compares against it.
    shownText_ = text();
    // The cursor goes to the start so that a long value shows its beginning.
    setCursorPosition(0);
}

void FieldEdit::load(const TableCursor& cursor) { showValue(cursor.value(field_.name)); }

void FieldEdit::store(TableCursor& cursor) const
{
    // A field with no change writes nothing. value() may throw DbError to the caller before
    // anything is written.
    if (changed())
        cursor.setValue(field_.name, value());
}

QSize FieldEdit::sizeHint() const
{
    int chars = 0;
    switch (field_.type) {
    // A string's width is its size bounded to 4..50 characters, or 30 when the size is unknown. A
    // mask's position count replaces all of these.
    case FieldType::String: chars = field_.size > 0 ? qBound(4, field_.size, 50) : 30; break;
    case FieldType::Memo: chars = 50; break;
    case FieldType::Date: chars = 10; break;
    case FieldType::Time: chars = 8; break;
    case FieldType::DateTime: chars = 19; break;
    case FieldType::SmallInt: chars = 6; break;
    case FieldType::Boolean: chars = 4; break;
    default: chars = 14; break;
    }
    if (!mask_.literal.isEmpty())
        chars = int(mask_.literal.size());
    QSize hint = QLineEdit::sizeHint();
    // The width is one '0' per character plus one spare character and 12 pixels; the height stays
    // QLineEdit's own.
    hint.setWidth(fontMetrics().horizontalAdvance(u'0') * (chars + 1) + 12);
    return hint;
}

void FieldEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Only when upper-casing changes the text is a copy of the event, with the same key,
    // modifiers, repeat and count, handled in its place.
    if (upperCase_ && typed != typed.toUpper()) {
        QKeyEvent upper(event->type(), event->key(), event->modifiers(), typed.toUpper(), event->isAutoRepeat(),
                        ushort(event->count()));
        QLineEdit::keyPressEvent(&upper);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// ---- Enter moves to the next field -------------------------------------------

namespace {
bool isPlainEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Keypad Enter counts as plain; Enter with Shift, Ctrl or Alt does not.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           !(key->modifiers() & ~Qt::KeypadModifier);
}

// Program-wide: Enter on a focused push button presses it, in every window
// and dialog, whether or not the window moves the focus on Enter.
class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!isPlainEnter(event))
            return false;
        // Keys reach a button only when it has the focus.
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->isEnabled())
            return false;
        // Returning true consumes the key after the click, so nothing else handles that Enter.
        button->click();
        return true;
    }
};

void installEnterPressesButton()
{
    // The QPointer clears itself when the application object deletes the filter, so a later
    // application object gets a new one.
    static QPointer<EnterPressesButton> installed;  // dies with the application object
    // Before a QApplication exists qApp is null and nothing is installed. The startup function
    // below covers that case.
    if (qApp && !installed) {
        installed = new EnterPressesButton(qApp);
        qApp->installEventFilter(installed);
    }
}

// Program-wide: a click into a masked box nothing was typed in puts the cursor
// at its start. Left where the click fell (past the mask's blanks), the
// digits typed next would be dropped.
class EmptyMaskStartsAtTheBeginning : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // By the release, the press has already placed the cursor, so setting it here replaces
        // that position.
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        auto* edit = qobject_cast<QLineEdit*>(watched);
        // A selection made by dragging or double-clicking is left as it is.
        if (edit && !edit->inputMask().isEmpty() && !edit->hasSelectedText() && nothingTyped(edit->text()))
            edit->setCursorPosition(0);
        // The click is never consumed; the box still gets it.
        return false;
    }

private:
    // text() of a masked box holds its literals ("//" for a date) and what was typed
    static bool nothingTyped(const QString& text)
    {
        // For example, a date mask with a space blank shows "  /  /    ", which has no letter or
        // digit, so nothing counts as typed.
        return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
    }
};

void installProgramWideKeys()
{
    installEnterPressesButton();
    static QPointer<EmptyMaskStartsAtTheBeginning> installed;
    if (qApp && !installed) {
        installed = new EmptyMaskStartsAtTheBeginning(qApp);
        qApp->installEventFilter(installed);
    }
}
}  // namespace

// Any program that links the widgets gets them as soon as its application object exists.
Q_COREAPP_STARTUP_FUNCTION(installProgramWideKeys)

void EnterMovesFocus::pressButtonsOnEnter() { installEnterPressesButton(); }

void EnterMovesFocus::install(QWidget* window)
{
    pressButtonsOnEnter();
    // A second install on the same window finds the direct child filter and adds none, so each
    // window has at most one.
    if (!window->findChild<EnterMovesFocus*>(QString(), Qt::FindDirectChildrenOnly))
        window->installEventFilter(new EnterMovesFocus(window));
}

QWidget* EnterMovesFocus::nextField(QWidget* from)
{
    QWidget* window = from->window();
    // The walk makes one full round of the focus chain and stops when it comes back to `from`, so
    // it cannot loop forever.
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        // A widget qualifies only if it is in the same window, is not the window itself, is
        // visible in it, is enabled, takes Tab focus and has no focus proxy.
        if (w->window() == window && w != window && w->isVisibleTo(window) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            return w;
    }
    return nullptr;
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the window, so it sees Enter only as the event reaches the window, as
    // explained in the header.
    if (watched != parent() || !isPlainEnter(event))
        return false;
    QWidget* focus = static_cast<QWidget*>(watched)->focusWidget();
    if (!focus)
        return false;
    // When an item view is among the focused widget's ancestors, up to the window, the Enter is
    // left to that view and its editors.
    for (QWidget* w = focus; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w))
            return false;
    if (QWidget* next = nextField(focus))
        next->setFocus(Qt::TabFocusReason);
    // The key is consumed even when no next field exists, so a plain Enter never goes further.
    return true;
}

}  // namespace pcp

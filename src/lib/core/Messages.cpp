/*
 * Routes every message and input request to one current MessageService, falling back to a stderr
 * one. It offers two implementations: StderrMessages prints the text and takes the first button.
 * ScriptedMessages checks each message against a queue of expectations consumed in order,
 * recording mismatches as failures instead of throwing. The shorthands only build a Message or
 * InputRequest and pass it on, so the current service decides what is seen and what answer comes
 * back.
 */
#include "Messages.h"

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
StderrMessages defaultService;
// Null means the default stderr service; the service pointed to is not owned.
MessageService* current = nullptr;

// Each icon's word in the log and its standard caption (none for no icon).
struct IconTexts {
    MsgIcon icon;
    const char16_t* name;
    const char16_t* caption;
};
// Looked up by a linear scan; the None entry has no caption, so standardCaption falls back to a
// fixed caption for it.
const IconTexts kIconTexts[] = {
    {MsgIcon::None, u"nenhum", nullptr},
    {MsgIcon::Information, u"informacao", u"Informação"},
    {MsgIcon::Warning, u"aviso", u"Aviso"},
    {MsgIcon::Error, u"erro", u"Erro"},
    {MsgIcon::Question, u"pergunta", u"Confirmação"},
};

const IconTexts* textsOf(MsgIcon icon)
{
    for (const IconTexts& t : kIconTexts)
        if (t.icon == icon)
            return &t;
    return nullptr;
}

QString iconName(MsgIcon icon)
{
    const IconTexts* t = textsOf(icon);
    return t ? QString::fromUtf16(t->name) : QString();
}

MsgAnswer firstAnswer(MsgButtons buttons)
{
    // The first button's answer: Ok for Ok and OkCancel, Yes for the two Yes/No kinds.
    return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok
                                                                         : MsgAnswer::Yes;
}

// The answer a dismissed box gives, used when a script fails; an Ok-only box can only answer Ok.
MsgAnswer cancelAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::OkCancel: return MsgAnswer::Cancel;
    case MsgButtons::YesNo: return MsgAnswer::No;
    case MsgButtons::YesNoCancel: return MsgAnswer::Cancel;
    }
    return MsgAnswer::Cancel;
}

bool answerFits(MsgAnswer answer, MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return answer == MsgAnswer::Ok;
    case MsgButtons::OkCancel: return answer == MsgAnswer::Ok || answer == MsgAnswer::Cancel;
    case MsgButtons::YesNo: return answer == MsgAnswer::Yes || answer == MsgAnswer::No;
    case MsgButtons::YesNoCancel: return answer != MsgAnswer::Ok;
    }
    return false;
}
}  // namespace

MessageService& messages() { return current ? *current : defaultService; }
void setMessageService(MessageService* service) { current = service; }

// Saves whatever was current, so nested scopes must end in reverse order to put back the right
// service.
MessageServiceScope::MessageServiceScope(MessageService& service) : previous_(current)
{
    current = &service;
}
MessageServiceScope::~MessageServiceScope() { current = previous_; }

QString standardCaption(MsgIcon icon)
{
    const IconTexts* t = textsOf(icon);
    return t && t->caption ? QString::fromUtf16(t->caption) : u"Velumar32"_s;
}

QString describe(const Message& m)
{
    const QString caption = m.caption.isEmpty() ? standardCaption(m.icon) : m.caption;
    return caption + u": "_s + m.text;
}

void mostraMensagem(const QString& text) { messages().show({MsgIcon::None, {}, text, MsgButtons::Ok}); }
void mostraInformacao(const QString& text, const QString& caption)
{
    messages().show({MsgIcon::Information, caption, text, MsgButtons::Ok});
}
void mostraAviso(const QString& text, const QString& caption)
{
    messages().show({MsgIcon::Warning, caption, text, MsgButtons::Ok});
}
void mostraErro(const QString& text, const QString& caption)
{
    messages().show({MsgIcon::Error, caption, text, MsgButtons::Ok});
}
bool confirma(const QString& text, const QString& caption)
{
    // True only on Yes; under StderrMessages, which answers Yes, it is always true.
    return messages().show({MsgIcon::Question, caption, text, MsgButtons::YesNo}) == MsgAnswer::Yes;
}
std::optional<QString> pedeTexto(const QString& caption, const QString& prompt,
                                 const QString& defaultValue)
{
    return messages().input({caption, prompt, defaultValue, false, InputKind::Text, {}});
}
std::optional<QString> pedeArquivoParaGravar(const QString& caption, const QString& sugerido,
                                             const QString& filtro)
{
    return messages().input({caption, {}, sugerido, false, InputKind::SaveFile, filtro});
}

MsgAnswer StderrMessages::show(const Message& message)
{
    // Only the text is printed, without the caption.
    std::fprintf(stderr, "%s\n", qUtf8Printable(message.text));
    return firstAnswer(message.buttons);
}

// Always no value, so every input reads as cancelled.
std::optional<QString> StderrMessages::input(const InputRequest&) { return std::nullopt; }

ScriptedMessages::Expectation& ScriptedMessages::expect(const QString& text, MsgAnswer answer)
{
    Expectation e;
    e.text = text;
    e.answer = answer;
    expected_.push_back(std::move(e));
    // The reference stays valid while the expectation waits, since deque push_back keeps
    // references to existing elements. The caller can set caption, icon, buttons or before on it
    // until it is consumed or clear() runs.
    return expected_.back();
}

ScriptedMessages::Expectation& ScriptedMessages::expectInput(const QString& caption,
                                                             std::optional<QString> answer)
{
    Expectation e;
    e.isInput = true;
    e.caption = caption;
    e.inputAnswer = std::move(answer);
    expected_.push_back(std::move(e));
    return expected_.back();
}

MsgAnswer ScriptedMessages::show(const Message& message)
{
    const QString seen = describe(message);
    shown_ << seen;
    // A message nobody expected, or one arriving while an input is expected, is recorded without
    // consuming the expectation and gets the box's cancel answer.
    if (expected_.empty() || expected_.front().isInput) {
        failures_ << u"mensagem inesperada [%1] %2"_s.arg(iconName(message.icon), seen);
        return cancelAnswer(message.buttons);
    }
    // From here the expectation is consumed even on mismatch, so later messages still pair with
    // the expectations after it.
    Expectation e = std::move(expected_.front());
    expected_.pop_front();
    QStringList wrong;
    if (e.text != message.text)
        wrong << u"texto esperado \"%1\""_s.arg(e.text);
    // An empty caption is compared as its standard one, so an expectation may name the standard
    // caption.
    const QString caption = message.caption.isEmpty() ? standardCaption(message.icon) : message.caption;
    if (e.caption && *e.caption != caption)
        wrong << u"titulo esperado \"%1\""_s.arg(*e.caption);
    if (e.icon && *e.icon != message.icon)
        wrong << u"icone esperado %1"_s.arg(iconName(*e.icon));
    if (e.buttons && *e.buttons != message.buttons)
        wrong << u"botoes diferentes"_s;
    // For example, a script answer Yes for an Ok box is a failure, and the box gets Ok.
    if (!answerFits(e.answer, message.buttons))
        wrong << u"a resposta do roteiro nao e um dos botoes da mensagem"_s;
    if (!wrong.isEmpty()) {
        failures_ << u"mensagem \"%1\": %2"_s.arg(seen, wrong.join(u"; "_s));
        return cancelAnswer(message.buttons);
    }
    if (e.before)
        e.before();
    return e.answer;
}

std::optional<QString> ScriptedMessages::input(const InputRequest& request)
{
    const QString seen = request.caption + u" / "_s + request.prompt;
    shown_ << seen;
    if (expected_.empty() || !expected_.front().isInput) {
        failures_ << u"pedido de texto inesperado: "_s + seen;
        return std::nullopt;
    }
    Expectation e = std::move(expected_.front());
    expected_.pop_front();
    // Only the caption of an input expectation is checked; a mismatch consumes it, and the input
    // reads as cancelled.
    if (e.caption && *e.caption != request.caption) {
        failures_ << u"pedido de texto \"%1\": titulo esperado \"%2\""_s.arg(seen, *e.caption);
        return std::nullopt;
    }
    if (e.before)
        e.before();
    return e.inputAnswer;
}

QStringList ScriptedMessages::failures() const
{
    QStringList all = failures_;
    // Expectations never met are added only when failures are read; an input one is named by its
    // caption, or by an empty text.
    for (const Expectation& e : expected_)
        all << u"mensagem esperada nao apareceu: "_s + (e.isInput ? e.caption.value_or(QString()) : e.text);
    return all;
}

void ScriptedMessages::clear()
{
    expected_.clear();
    shown_.clear();
    failures_.clear();
}

}  // namespace pcp

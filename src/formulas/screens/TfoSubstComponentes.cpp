/*
 * Replaces one component with another in the formulas. Each code field looks up its product's name
 * when editing finishes. check parses both codes, then repeats both lookups so that a name shown
 * earlier is confirmed against the current text, and keeps the two codes for run. run hands them
 * to substituiComponente, reports the formulas left out because they are in use elsewhere, and
 * returns the counts. afterRun clears all four boxes and puts the focus back on the origin code
 * for the next substitution.
 */
#include "TfoSubstComponentes.h"

#include "Messages.h"
#include "SubstituicaoComponente.h"
#include "TableRoutines.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The name box cannot be edited or focused, and its base colour is set to the window colour, so it
// reads as a grey label.
QLineEdit* caixaDeNome(const QString& nome)
{
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(320);
    QPalette cinza = e->palette();
    cinza.setColor(QPalette::Base, cinza.color(QPalette::Window));
    e->setPalette(cinza);
    return e;
}

FieldEdit* campoDeCodigo(const QString& nome)
{
    auto* e = new FieldEdit(FieldDef{nome, FieldType::Integer, 0, {}, false});
    e->setMinimumWidth(80);
    e->setMaximumWidth(90);
    return e;
}

// The code field keeps its fixed width; the name, with stretch 1, takes the rest of the row.
QWidget* linha(QWidget* codigo, QWidget* nome)
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(codigo);
    h->addWidget(nome, 1);
    return w;
}

}  // namespace

TfoSubstComponentes::TfoSubstComponentes(std::shared_ptr<Store> store, QWidget* parent)
    : ProcessScreen(u"foSubstComponentes"_s, u"Substitui Componentes nas Fórmulas"_s, u"btOK"_s, u"btCancelar"_s,
                    parent),
      edOrigem(campoDeCodigo(u"edOrigem"_s)),
      edNomeOrigem(caixaDeNome(u"edNomeOrigem"_s)),
      edDestino(campoDeCodigo(u"edDestino"_s)),
      edNomeDestino(caixaDeNome(u"edNomeDestino"_s)),
      btOK(okButton()),
      btCancelar(closeButton()),
      store_(std::move(store))
{
    btCancelar->setText(u"Cancelar"_s);
    addParameter(u"Substituir o Componente:"_s, linha(edOrigem, edNomeOrigem));
    addParameter(u"pelo Componente:"_s, linha(edDestino, edNomeDestino));
    edOrigem->setFocus(Qt::OtherFocusReason);
    setConfirmation(u"Confirma a substituição dos componentes?"_s);
    // editingFinished fires on Enter or on leaving the field, so the name follows each change of
    // the code.
    connect(edOrigem, &QLineEdit::editingFinished, this, [this] { procura(edOrigem, edNomeOrigem); });
    connect(edDestino, &QLineEdit::editingFinished, this, [this] { procura(edDestino, edNomeDestino); });
}

bool TfoSubstComponentes::procura(FieldEdit* codigo, QLineEdit* nome)
{
    // An unparsable code skips the lookup; in both failure cases the name is blanked and false is
    // returned.
    const auto c = codigoDeComponente(codigo->text());
    const auto achado = c ? nomeDoComponente(store_->db(), *c) : std::nullopt;
    nome->setText(achado.value_or(QString()));
    return achado.has_value();
}

bool TfoSubstComponentes::check()
{
    // Both codes are parsed before any lookup, so a bad destination code is reported before an
    // unknown origin.
    const auto de = codigoDeComponente(edOrigem->text());
    if (!de) {
        mostraMensagem(u"Componente Origem inválido!"_s);
        return refuseAt(edOrigem);
    }
    const auto para = codigoDeComponente(edDestino->text());
    if (!para) {
        mostraMensagem(u"Componente Destino inválido!"_s);
        return refuseAt(edDestino);
    }
    if (!procura(edOrigem, edNomeOrigem)) {
        mostraMensagem(u"Componente Origem não cadastrado!"_s);
        return refuseAt(edOrigem);
    }
    if (!procura(edDestino, edNomeDestino)) {
        mostraMensagem(u"Componente Destino não cadastrado!"_s);
        return refuseAt(edDestino);
    }
    de_ = *de;
    para_ = *para;
    return true;
}

std::optional<QString> TfoSubstComponentes::run()
{
    // Every locked record gets TentaDeNovoBloqueado without any prompt; the ones left out come
    // back in pulados.
    const ResultadoSubstituicao r =
        substituiComponente(*store_, de_, para_, [](const QString&) { return TentaDeNovoBloqueado(); });
    // The skipped list is shown even when nothing was replaced.
    if (!r.pulados.isEmpty())
        mostraInformacao(u"Em uso em outra estação, não substituídas: "_s + r.pulados.join(u", "_s) + u"."_s);
    // With no component replaced, an empty text is returned instead of the counts.
    if (r.componentes == 0)
        return QString();
    // The two counts are joined by " em ", the components first and then the formulas.
    return textoContagem(r.componentes, u"componente substituído"_s, u"componentes substituídos"_s) + u" em "_s
           + textoContagem(r.formulas, u"fórmula"_s, u"fórmulas"_s);
}

void TfoSubstComponentes::afterRun(bool completed)
{
    if (!completed)
        return;
    // The casts give the initializer list one element type, since the code fields are FieldEdit.
    for (QLineEdit* e : {static_cast<QLineEdit*>(edOrigem), edNomeOrigem, static_cast<QLineEdit*>(edDestino),
                         edNomeDestino})
        e->clear();
    edOrigem->setFocus(Qt::OtherFocusReason);
}

}  // namespace pcp

#include "PaginaObservacoes.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

PaginaObservacoes::PaginaObservacoes(RegistroDoProduto& registro, QWidget* parent)
    : PaginaDetalhe(registro, u"Observações"_s, u"Observacao"_s, u"ObseProd"_s, u"Sequencia"_s, parent)
{
    DetailEditor* e = editor();
    e->setDeleteQuestion(u"Confirma exclusão do registro?"_s);
    e->setPanelHiddenWhenClosed(false);
    e->setColumns({{u"Sequencia"_s, u"Sequência"_s, 80, {}}, {u"Observacao"_s, u"Observação"_s, 520, {}}});
    edObservacao_ = campo(u"Observação"_s, u"Observacao"_s, u"edObservacao"_s);
    edObservacao_->setMinimumWidth(edObservacao_->fontMetrics().averageCharWidth() * 72);
    // the box shows the current line while it is not being typed in
    connect(e, &DetailEditor::rowChanged, this, [this] {
        if (!editor()->panelOpen())
            edObservacao_->showValue(editor()->value(u"Observacao"_s));
    });
}

// The line goes after the product's last one, numbered when it is posted.
bool PaginaObservacoes::incluiDoPainel()
{
    incluiObservacao(produtoDoDetalhe(), edObservacao_->value().toString());
    return true;
}

}  // namespace pcp

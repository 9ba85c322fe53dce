// The formula register's components: the panel with the code, the name and
// the quantity, each change stored with its recalculation and the totals
// brought into the formula's pending edit.
#include "uCadFormula.h"

#include "BoundWidgets.h"
#include "ComponentePorNome.h"
#include "ComponentesVersao.h"
#include "DetailEditor.h"
#include "FormulaDados.h"
#include "FormulaTables.h"
#include "Messages.h"
#include "ProdutoConsultas.h"
#include "RelatorioPadrao.h"
#include "TelasSeguintes.h"
#include "VersoesFormula.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

QWidget* TfoCadFormula::montaComponentes()
{
    auto* area = new QWidget(this);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);

    // The grid, its edit panel and its buttons all live in this editor. The callbacks set below
    // run its insert, change, delete and cancel.
    componentes_ = new DetailEditor(u"Comp"_s);
    componentes_->setColumns(colunasComponentes());
    // the components' report names the formula they belong to
    registroDoRelatorio(*componentes_->grid(), [this] {
        // With no open table or no row, the report gets no title. Otherwise the title is the code
        // and COR, trimmed.
        if (!dm_.Formula.active() || dm_.Formula.isEmpty())
            return QString();
        return QString(u"Fórmula "_s + codigo() + u' ' + dm_.Formula.value(u"COR"_s).toString()).trimmed();
    });
    const TableDef def = formulaiTable();
    lbNomeComponente_ = new QLabel;
    lbNomeComponente_->setObjectName(u"lbNomeComponente"_s);
    // The name label is passed with the code field, so the name appears beside it.
    edComponente_ = componentes_->addField(u"Componente"_s, *def.findField(u"Componente"_s), u"edComponente"_s,
                                           lbNomeComponente_);
    edQuantidade_ = componentes_->addField(u"Quantidade"_s, *def.findField(u"QUANTIDADE"_s), u"edQuantidade"_s);
    // Looks up the name of whichever code is in the field. It runs when editing of the code
    // finishes and when a name is chosen from the combo.
    const auto mostraNomeComponente = [this] {
        guarded([&] {
            lbNomeComponente_->setText(
                nomeProduto(store_->db(), filial(), edComponente_->fieldText().toLongLong()));
        });
    };
    connect(edComponente_, &QLineEdit::editingFinished, this, mostraNomeComponente);
    // The name combo is tied to the code field. Choosing a name fills the code, and escolhido then
    // updates the label.
    cbNomeComponente_ = new ComponentePorNome(edComponente_, u"cbNomeComponente"_s);
    componentes_->addRow(u"Nome"_s, cbNomeComponente_);
    connect(cbNomeComponente_, &ComponentePorNome::escolhido, this, mostraNomeComponente);
    btConsultaFamilia_ = componentes_->addButton(u"btConsultaFamilia"_s, u"Consulta Componentes da Família"_s);
    connect(btConsultaFamilia_, &QPushButton::clicked, this, &TfoCadFormula::btConsultaFamiliaClick);

    // In mode "A" the fields start from the selected component. In any other mode they start
    // blank, and the name combo then follows the code field.
    componentes_->onOpen = [this](const QString& modo) {
        lbNomeComponente_->clear();
        if (modo == u"A"_s) {
            edComponente_->showValue(componentes_->value(u"Componente"_s));
            edQuantidade_->showValue(componentes_->value(u"QUANTIDADE"_s));
            lbNomeComponente_->setText(componentes_->value(u"NOME1"_s).toString());
        }
        cbNomeComponente_->acompanhaCodigo();
    };
    componentes_->onSave = [this](const QString& modo) { return gravaComponente(modo); };
    // Deleting marks the formula as changed since its last version, and brings the recalculated
    // totals into the pending edit.
    componentes_->onDelete = [this] {
        excluiComponente(store_->db(), filial(), codigo(), componentes_->value(u"OrdComp"_s).toInt(), taxa_);
        componentesMudados_ = true;
        sincronizaTotais();
    };
    // Cancelling the panel recalculates the formula in mode Q, then refreshes the totals.
    componentes_->onCancel = [this] {
        recalculaFormula(store_->db(), filial(), codigo(), taxa_, ModoRecalculo::Q);
        sincronizaTotais();
    };
    // Opening or closing the panel re-enables or disables save and cancel through updateStates.
    connect(componentes_, &DetailEditor::panelChanged, this, [this] { updateStates(); });

    edObservacao_ = new FieldMemo(u"Observacao"_s);
    edObservacao_->setMaximumHeight(90);
    auto* rotulo = new QLabel(u"Observação"_s);
    rotulo->setBuddy(edObservacao_);
    layout->addWidget(componentes_, 1);
    layout->addWidget(rotulo);
    layout->addWidget(edObservacao_);
    liga(u"Observação"_s, edObservacao_);
    return area;
}

// ---- components ------------------------------------------------------------------------

bool TfoCadFormula::gravaComponente(const QString& modo)
{
    const qint64 componente = edComponente_->value().toLongLong();
    // A non-empty text from problemaComponente rejects the code, and focus goes back to the code
    // field.
    const QString problema = problemaComponente(store_->db(), filial(), componente);
    if (!problema.isEmpty()) {
        mostraMensagem(problema);
        edComponente_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A new component passes 0 as its order. A change passes the order of the selected row.
    const int ordComp = modo == u"A"_s ? componentes_->value(u"OrdComp"_s).toInt() : 0;
    // A result of 0 means the component was not stored. The panel then stays open on the code.
    if (pcp::gravaComponente(store_->db(), filial(), codigo(), ordComp, componente,
                             edQuantidade_->value().toDouble(), taxa_) == 0) {
        edComponente_->setFocus(Qt::OtherFocusReason);  // "Componente inválido" was shown
        return false;
    }
    // Only a stored component marks the change and refreshes the totals.
    componentesMudados_ = true;
    sincronizaTotais();
    return true;
}

void TfoCadFormula::sincronizaTotais()
{
    // the recalculation stored the batch total and the cost on the formula's
    // row: the pending edit takes them, so its save does not put back the old ones
    Statement st = store_->db().prepare(u"SELECT QtdTotal, UltimoCusto FROM Formula WHERE Filial = ? AND Formula = ?"_s);
    st.bindList({filial(), codigo()});
    // If the row is not found, the pending edit and the fields are left unchanged.
    if (!st.next())
        return;
    // Writing into the pending record, not only into the widgets, is what stops the formula's save
    // from restoring the old totals.
    dm_.Formula.setValue(u"QtdTotal"_s, st.value(0));
    dm_.Formula.setValue(u"UltimoCusto"_s, st.value(1));
    edPeso_->showValue(st.value(0));
    edCusto_->showValue(st.value(1));
}

void TfoCadFormula::btConsultaFamiliaClick()
{
    const QVariant componente = componentes_->value(u"Componente"_s);
    // Nothing opens when the panel has no component selected.
    if (!componente.isNull())
        abreConsultaComponentesFamilia(componente.toLongLong());
}

}  // namespace pcp

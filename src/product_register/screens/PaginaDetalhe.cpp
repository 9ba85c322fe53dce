/*
 * Shows one detail table of the product in a DetailEditor and keeps the row opened in its panel in
 * a LinhaDetalhe. The constructor ties the editor's begin, open, save, delete and cancel callbacks
 * to that LinhaDetalhe. Each callback first checks that the LinhaDetalhe exists, because it is
 * only created when the register opens. The register's notifications about mode, showing and
 * saving all end in atualiza. atualiza reloads the product's rows only while no panel is open and
 * the product differs from produtoMostrado_. A row is identified by branch, product code and the
 * current value of the chave_ field.
 */
#include "PaginaDetalhe.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

PaginaDetalhe::PaginaDetalhe(RegistroDoProduto& registro, const QString& titulo, const QString& sufixo,
                             const QString& tabela, const QString& chave, QWidget* parent)
    : PaginaProduto(registro, titulo, parent), tabela_(tabela), chave_(chave)
{
    editor_ = new DetailEditor(sufixo);
    editor_->setPanelHiddenWhenClosed(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(editor_, 1);

    // Beginning needs a LinhaDetalhe and writable details; in mode "A" the current row must also
    // go into edit through edita, while any other mode passes on the first two checks alone.
    editor_->onBegin = [this](const QString& modo) {
        if (!linha_ || !gravavel())
            return false;
        return modo != u"A"_s || linha_->edita(chaveAtual());
    };
    // On a change, every bound field is filled from the row held by linha_, so the panel starts
    // with the stored values.
    editor_->onOpen = [this](const QString& modo) {
        if (modo == u"A"_s)
            for (BoundField* c : std::as_const(campos_))
                c->load(linha_->registro());
    };
    editor_->onSave = [this](const QString& modo) { return gravaPainel(modo); };
    editor_->onDelete = [this] {
        if (linha_)
            linha_->exclui(chaveAtual());
    };
    editor_->onCancel = [this] {
        if (linha_)
            linha_->cancela();
    };
}

FieldEdit* PaginaDetalhe::campo(const QString& rotulo, const QString& campo, const QString& nome)
{
    // The result of findField is dereferenced, so `campo` must name a field of the page's table.
    FieldEdit* e = editor_->addField(rotulo, *store()->table(tabela_).findField(campo), nome);
    campos_ << e;
    return e;
}

void PaginaDetalhe::liga(BoundField* campo, const QString& rotulo)
{
    if (!rotulo.isEmpty())
        editor_->addRow(rotulo, campo->widget());
    campos_ << campo;
}

std::shared_ptr<Store> PaginaDetalhe::store() const { return registro().store(); }

ProdutoDoDetalhe PaginaDetalhe::produtoDoDetalhe() const
{
    return {store(), filial(), registro().codigoProduto()};
}

QVariantList PaginaDetalhe::chaveAtual() const
{
    // Key order is branch, product, then the chave_ value the editor shows for its current row;
    // edita and exclui get it in this order.
    return {filial(), registro().codigoProduto(), editor_->value(chave_)};
}

bool PaginaDetalhe::gravavel() const { return alterando() && registro().detalhesGravaveis(); }

// ---- following the register ---------------------------------------------------------------

void PaginaDetalhe::aoAbrirRegistro()
{
    linha_ = std::make_unique<LinhaDetalhe>(store(), tabela_);
    // -1 stands for "nothing shown yet", so the next atualiza always runs the query.
    produtoMostrado_ = -1;
}

void PaginaDetalhe::aoFecharRegistro()
{
    editor_->closePanel();
    editor_->clear();
    if (linha_)
        linha_->fecha();
    produtoMostrado_ = -1;
}

void PaginaDetalhe::atualiza()
{
    if (registro().modo().isEmpty()) {
        // back on the list: a row left open is dropped, as "Cancelar" would
        editor_->closePanel();
        // The editor is cleared only if some product's rows were loaded.
        if (produtoMostrado_ != -1)
            editor_->clear();
        produtoMostrado_ = -1;
        editor_->setUsable(false);
        return;
    }
    const qint64 produto = registro().codigoProduto();
    // While a panel is open, a reload would replace the row in edit, so it is skipped. Example:
    // product 10 is shown and produtoMostrado_ is 10, so no query runs; after aoMostrar sets -1,
    // the same product is read again.
    if (!editor_->panelOpen() && produto != produtoMostrado_) {
        const TableDef def = store()->table(tabela_);
        editor_->setQuery(store(),
                          u"SELECT * FROM %1 WHERE Filial = ? AND Cod_Reduz = ? ORDER BY %2"_s.arg(def.name(), chave_),
                          {filial(), produto}, def);
        produtoMostrado_ = produto;
    }
    // Buttons are usable only when the details may be written and the page's own rule allows it.
    editor_->setUsable(gravavel() && liberada());
}

void PaginaDetalhe::aoMudarModo() { atualiza(); }

void PaginaDetalhe::aoMostrar()
{
    produtoMostrado_ = -1;  // what another workstation wrote meanwhile shows
    atualiza();
}

void PaginaDetalhe::aposGravar() { atualiza(); }

void PaginaDetalhe::aoCancelar(const QString& /*modo*/) { editor_->closePanel(); }

// ---- the panel ------------------------------------------------------------------------------

bool PaginaDetalhe::gravaPainel(const QString& modo)
{
    // New rows go to incluiDoPainel, whose default returns false, so pages that don't insert from
    // the panel refuse "Gravar" in mode "I".
    if (modo == u"I"_s)
        return incluiDoPainel();
    if (!linha_ || !linha_->emEdicao() || !antesDeGravar())
        return false;
    // Fields are copied into the row only after antesDeGravar accepts; a refusal leaves the row
    // untouched and the panel open.
    for (BoundField* c : std::as_const(campos_))
        c->store(linha_->registro());
    if (!linha_->grava())
        return false;
    // the row is posted: what follows failing is shown, and the panel closes all the same
    registro().guarded([this] { depoisDeGravar(); });
    return true;
}

}  // namespace pcp

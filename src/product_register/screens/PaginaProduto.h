#pragma once
// The pages of the product register: the product's own fields on
// "Principal" and "Secundário", and the detail pages after them
// ("Estatísticos", "Lista de Preço", "Região Fiscal", "Tamanho",
// "Observações", "Entradas", "Preços", "Pesquisa"). Each page is a class of
// its own; the register creates them, shows and hides their tabs, and tells
// them what happens through the hooks below. A page sees the register only
// through RegistroDoProduto.
#include "Database.h"

#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

namespace pcp {

class BoundField;
class FieldEdit;
class Store;
class TableCursor;

// What a page may ask of the register it lives in.
class RegistroDoProduto {
public:
    virtual ~RegistroDoProduto() = default;
    virtual std::shared_ptr<Store> store() const = 0;
    // The product table (Estproma), on the product shown; in edit or insert
    // mode while the product is being inserted or changed.
    virtual TableCursor& produto() = 0;
    virtual qint64 codigoProduto() const = 0;
    // "I" inserting, "A" changing, "C" consulting, "" browsing the list.
    virtual QString modo() const = 0;
    // A box of a product field on the page, loaded and stored with the product
    // like the register's own; `rotulo` names the field in messages.
    virtual FieldEdit* campoDoProduto(const QString& campo, const QString& rotulo) = 0;
    // Any other widget bound to a product field (a list, a tick box), loaded
    // and stored with the product the same way.
    virtual void ligaAoProduto(const QString& /*rotulo*/, BoundField* /*campo*/) {}
    // The value a product field has on screen (the text typed in its box, or
    // the record's value when no box shows it); null when empty.
    virtual QVariant valorNaTela(const QString& campo) const = 0;
    // Puts a value into every box of a product field (the save stores it).
    virtual void poeNaTela(const QString& campo, const QVariant& valor) = 0;
    // The price lists are locked (listaPrecoBloqueada, or the blocking permission).
    virtual bool listasBloqueadas() const = 0;
    // False when the details may not be written (access code 23 refused, abreSoParaLeitura).
    virtual bool detalhesGravaveis() const = 0;
    // Makes "Principal" the current page.
    virtual void mostraPrincipal() = 0;
    // Runs an action; a failure's text is shown (fields named by their labels).
    virtual bool guarded(const std::function<void()>& acao) = 0;
    // Positions the register's list on a product of the branch, in the order "Codigo".
    virtual void posicionaLista(qint64 codigo) = 0;
    // The month's physical stock the register computed when the entry started, as shown.
    virtual QString fisicoNaTela() const { return {}; }
    // The register's "Gravar" and "Cancelar" (none outside a register).
    virtual QWidget* botaoGravar() const { return nullptr; }
    virtual QWidget* botaoCancelar() const { return nullptr; }
};

class PaginaProduto : public QWidget {
    Q_OBJECT
public:
    PaginaProduto(RegistroDoProduto& registro, const QString& titulo, QWidget* parent = nullptr);
    const QString& titulo() const { return titulo_; }

    // ---- hooks: what happened in the register -----------------------------------
    // The register was shown and its tables opened / closed.
    virtual void aoAbrirRegistro() {}
    virtual void aoFecharRegistro() {}
    // The register's states were set again: in a mode ("I", "A", "C") or on the list ("").
    virtual void aoMudarModo() {}
    // The entry started in its mode ("I", "A", "C"), the boxes showing the product.
    virtual void aoEntrar() {}
    // The page became the current one / stopped being it.
    virtual void aoMostrar() {}
    virtual void aoDeixar() {}
    // The product's save, inside its transaction, after the boxes were stored in
    // the record and before it is posted. A DbError refuses the save.
    virtual void aoGravar(TableCursor& /*produto*/, Database& /*db*/) {}
    // After the save committed.
    virtual void aposGravar() {}
    // The entry is being dropped ("Cancelar"), before the product row is.
    virtual void aoCancelar(const QString& /*modo*/) {}

protected:
    RegistroDoProduto& registro() const { return registro_; }
    int filial() const;
    int variante() const;
    // While the product is being inserted or changed: the price rules act only then.
    bool alterando() const;
    // A box of a product field (campoDoProduto), at most `largura` pixels wide.
    FieldEdit* campo(const QString& campo, const QString& rotulo, int largura = 0);

private:
    RegistroDoProduto& registro_;
    QString titulo_;
};

}  // namespace pcp

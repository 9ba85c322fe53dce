#pragma once
// A page of the register that keeps one detail table of the product (fiscal
// regions, sizes, observation lines) in a DetailEditor: its rows follow the
// product shown, its buttons are usable only while the product is inserted
// or changed and the details are writable, and a row opened in its panel is
// held in edit (locked) until its "OK"/"Gravar" posts it or it is cancelled,
// also when the product's entry is dropped.
#include "DetalhesProduto.h"
#include "DetailEditor.h"
#include "PaginaProduto.h"

#include <memory>

namespace pcp {

class PaginaDetalhe : public PaginaProduto {
    Q_OBJECT
public:
    void aoAbrirRegistro() override;
    void aoFecharRegistro() override;
    void aoMudarModo() override;
    void aoMostrar() override;
    void aposGravar() override;
    void aoCancelar(const QString& modo) override;

    DetailEditor* editor() const { return editor_; }

protected:
    // `chave`: the field that tells the product's rows apart (REGIAOFISC, TAMANHO, Sequencia).
    PaginaDetalhe(RegistroDoProduto& registro, const QString& titulo, const QString& sufixo, const QString& tabela,
                  const QString& chave, QWidget* parent);

    // A field of the panel bound to the row in edit.
    FieldEdit* campo(const QString& rotulo, const QString& campo, const QString& nome);
    // Another widget of the panel bound to the row in edit (a list), on a row
    // of its own; with no caption the page has placed it already.
    void liga(BoundField* campo, const QString& rotulo = {});

    ProdutoDoDetalhe produtoDoDetalhe() const;
    LinhaDetalhe& linha() { return *linha_; }
    // Reads the product's rows again and sets what may be used.
    void atualiza();
    // True while the details of the product on screen may be written.
    bool gravavel() const;
    std::shared_ptr<Store> store() const;

    // ---- what each page adds -----------------------------------------------------------
    // Whether the page's own rule lets its buttons be used (an access code).
    virtual bool liberada() const { return true; }
    // "OK"/"Gravar" of a row in edit, before its post: false keeps the panel open.
    virtual bool antesDeGravar() { return true; }
    // After the row in edit was posted.
    virtual void depoisDeGravar() {}
    // "Gravar" of a new row ("I", for a page that inserts from its panel).
    virtual bool incluiDoPainel() { return false; }

private:
    QVariantList chaveAtual() const;
    bool gravaPainel(const QString& modo);

    QString tabela_;
    QString chave_;
    DetailEditor* editor_;
    std::unique_ptr<LinhaDetalhe> linha_;
    QList<BoundField*> campos_;
    qint64 produtoMostrado_ = -1;
};

}  // namespace pcp

#pragma once
// The product register ("Cadastro de Produtos"): the branch's products on the
// page "Lista" (ListaProdutos), a product's fields on "Principal" and
// "Secundário" (PaginaPrincipal, PaginaSecundario) and its details on the
// pages after them, and the actions insert, change, consult, delete and clone.
// The rules are in CadastroProduto.h and CadastroProdutoAcoes.h; the save
// copies the product to the other companies afterwards (DistribuicaoProduto.h).
#include "PaginaProduto.h"
#include "Produto.h"
#include "RegisterScreen.h"

class QPushButton;

namespace pcp {

class ListaProdutos;
class PaginasProduto;

class TFoCadProduto : public RegisterScreen, public RegistroDoProduto {
    Q_OBJECT
public:
    explicit TFoCadProduto(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TFoCadProduto() override;

public slots:
    void btConsultarClick();
    void btImprimirClick();
    void ClonarProdutoClick();
    void BotaoCancelarClick() override;

    // ---- what the pages see of the register
    std::shared_ptr<Store> store() const override { return store_; }
    TableCursor& produto() override { return Estproma_; }
    qint64 codigoProduto() const override { return codigo(); }
    QString modo() const override { return mode(); }
    FieldEdit* campoDoProduto(const QString& campo, const QString& rotulo) override;
    void ligaAoProduto(const QString& rotulo, BoundField* campo) override { bindField(rotulo, campo); }
    QVariant valorNaTela(const QString& campo) const override;
    void poeNaTela(const QString& campo, const QVariant& valor) override;
    bool listasBloqueadas() const override { return listasBloqueadas_; }
    bool detalhesGravaveis() const override { return detalhesGravaveis_; }
    void mostraPrincipal() override;
    bool guarded(const std::function<void()>& acao) override { return RegisterScreen::guarded(acao); }
    void posicionaLista(qint64 codigo) override;
    QString fisicoNaTela() const override;
    QWidget* botaoGravar() const override;
    QWidget* botaoCancelar() const override;

protected:
    void openTables() override;
    void closeTables() override;
    bool beforeInsert() override;
    std::optional<QVariantList> createRecord() override;
    bool initNewRecord(TableCursor& t) override;
    bool beforeEdit() override;
    bool prepareEdit(TableCursor& t) override;
    void entryStarted() override;
    bool validate(TableCursor& t) override;
    bool saveRecord(TableCursor& t) override;
    void afterSave() override;
    void cancelRecord(TableCursor& t) override;
    bool beforeDelete() override;
    void deleteLocked(TableCursor& t) override;
    void updateStates() override;

private:
    void criaPaginas();
    void mostraFisico(bool todosDepositos);
    void mostraFisico(const QString& texto);
    bool confereGravacao(TableCursor& t);
    bool acessoAberto();
    void posicionaNoAtual();
    void voltaALista();
    void btPrecosClick();
    int filial() const;
    int variante() const;
    qint64 codigo() const;

    std::shared_ptr<Store> store_;
    TableCursor Estproma_;
    ListaProdutos* lista_ = nullptr;

    // screen state
    QString nivel1Antigo_, nivel2Antigo_, producaoAntiga_;
    bool detalhesGravaveis_ = true;
    bool incluirBloqueado_ = false;
    bool alterarBloqueado_ = false;
    bool clonado_ = false;
    QString modoGravado_;
    qint64 codigoGravado_ = 0;
    LogDescricaoProduto logDescricao_;

    QPushButton* btConsultar_ = nullptr;
    QPushButton* btImprimir_ = nullptr;
    QPushButton* btAjuda_ = nullptr;
    PaginasProduto* paginas_ = nullptr;
    bool listasBloqueadas_ = false;
};

}  // namespace pcp

#pragma once
// The product register ("Cadastro de Produtos"): the branch's products on the
// page "Lista" (ListaProdutos), a product's fields on "Principal" and
// "Secundário", and the actions insert, change, consult, delete and clone.
// The rules are in CadastroProduto.h and CadastroProdutoAcoes.h; the save
// copies the product to the other companies afterwards (DistribuicaoProduto.h).
#include "PaginaProduto.h"
#include "Produto.h"
#include "RegisterScreen.h"

#include <QHash>

class QGridLayout;
class QGroupBox;
class QLabel;
class QComboBox;
class QFocusEvent;
class QLineEdit;
class QPushButton;

namespace pcp {

class ChoiceCombo;
class ListaDeCodigos;
class ListaProdutos;
class LookupCombo;

class TFoCadProduto : public RegisterScreen, public RegistroDoProduto {
    Q_OBJECT
public:
    explicit TFoCadProduto(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TFoCadProduto() override;

    // The values the next new product starts with (those of the last product
    // saved while the screen is open).
    struct Lembrados {
        QString Nivel1, Nivel2, Nivel3, Nivel4, Nivel5, Marca, Nome1, CLAS_FISC;
    };

public slots:
    void btAlterarProdutoClick();
    void btConsultarClick();
    void btExcluirProdutoClick();
    void btImprimirClick();
    void ClonarProdutoClick();
    void btMovimentacaoClick();
    void btImpImportacaoClick();
    void btNcmClick();
    void BotaoCancelarClick() override;

    // ---- what the detail pages see of the register
    std::shared_ptr<Store> store() const override { return store_; }
    TableCursor& produto() override { return Estproma_; }
    qint64 codigoProduto() const override { return codigo(); }
    QString modo() const override { return mode(); }
    FieldEdit* campoDoProduto(const QString& campo, const QString& rotulo) override;
    QVariant valorNaTela(const QString& campo) const override;
    void poeNaTela(const QString& campo, const QVariant& valor) override;
    bool listasBloqueadas() const override { return listasBloqueadas_; }
    bool detalhesGravaveis() const override { return detalhesGravaveis_; }
    void mostraPrincipal() override;
    bool guarded(const std::function<void()>& acao) override { return RegisterScreen::guarded(acao); }
    void posicionaLista(qint64 codigo) override;
    QString fisicoNaTela() const override;

protected:
    void openTables() override;
    void closeTables() override;
    bool beforeInsert() override;
    bool prepareEdit(TableCursor& t) override;
    bool validate(TableCursor& t) override;
    bool saveRecord(TableCursor& t) override;
    void afterSave() override;
    void cancelRecord(TableCursor& t) override;
    void updateStates() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* montaPrincipal();
    QWidget* montaSecundario();
    FieldEdit* campo(const QString& field, const QString& rotulo, int largura = 0);
    void coloca(QGridLayout* g, int linha, int coluna, const QString& rotulo, QWidget* w, int span = 1);
    void liga(const QString& rotulo, BoundField* f) { bindField(rotulo, f); }
    QLabel* rotuloDe(QWidget* w) const;
    void ajustaVariante();
    void ajustaPaginas();
    void mostraFisico(bool todosDepositos);
    void inicioDeEdicao();
    bool referenciaRecusada();
    bool confereGravacao(TableCursor& t);
    bool acessoAberto();
    void entraLista1();
    void recolheLista1();
    void saltaAoSair(QWidget* campo, QFocusEvent* evento);
    void btPrecosClick();
    QWidget* pagina(const QString& titulo) const;  // a detail page by its title
    int filial() const;
    int variante() const;
    qint64 codigo() const;

    std::shared_ptr<Store> store_;
    TableCursor Estproma_;
    TableCursor ctDubla_;
    TableCursor codListaServicos_;
    TableCursor ferramentas_;
    ListaProdutos* lista_ = nullptr;

    // screen state
    Lembrados lembrados_;
    Lembrados gravando_;
    QString nivel1Antigo_, nivel2Antigo_, producaoAntiga_;
    bool copiaNcm_ = false;
    bool mesmaReferencia_ = false;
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
    QWidget* paginaSecundario_ = nullptr;
    QList<PaginaProduto*> detalhes_;  // the detail pages, in their tabs' order
    QWidget* paginaAtual_ = nullptr;
    bool listasBloqueadas_ = false;
    QHash<QWidget*, QLabel*> rotulos_;

    FieldEdit* edNome1_ = nullptr;
    FieldEdit* edLista1_ = nullptr;
    FieldEdit* edLista1Liberada_ = nullptr;  // the twin typed in once access code 196 is granted
    FieldEdit* edUnidPad_ = nullptr;
    FieldEdit* edRefFornec_ = nullptr;
    FieldEdit* edClasFisc_ = nullptr;
    FieldEdit* edConversao_ = nullptr;
    FieldEdit* edMarca_ = nullptr;
    FieldEdit* edLocaliza_ = nullptr;
    FieldEdit* edComprimento_ = nullptr;
    FieldEdit* edTipo_ = nullptr;
    FieldEdit* edUnidDipi_ = nullptr;
    FieldEdit* edNiveis_[5] = {};
    ListaDeCodigos* cbNiveis_[5] = {};
    QLineEdit* edReferencia_ = nullptr;
    QLineEdit* edFisicoPrincipal_ = nullptr;
    QLineEdit* edFisicoSecundario_ = nullptr;
    QWidget* painelFisico_ = nullptr;
    QPushButton* btNcm_ = nullptr;
    QPushButton* btMovimentacao_ = nullptr;
    QPushButton* btImpImportacao_ = nullptr;
    QPushButton* btPrecos_ = nullptr;
    QComboBox* cbEancom_ = nullptr;
    LookupCombo* cbCT_ = nullptr;
    LookupCombo* cbCListServ_ = nullptr;
    LookupCombo* cbFerramenta_ = nullptr;
    QLabel* lbFerramenta_ = nullptr;
    FieldEdit* edFornecedores_[6] = {};
    ListaDeCodigos* cbFornecedores_[6] = {};
    bool lista1Liberada_ = false;
    bool lista1Pedindo_ = false;
    bool precosAbertos_ = false;  // "Lista de Preço" shown by "Preços"
    std::unique_ptr<TableCursor> obsFornProd_;  // observations per supplier, opened on first use
};

}  // namespace pcp

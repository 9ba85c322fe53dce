#pragma once
// The register's page "Principal": the product's names, references and
// classification, its fiscal and transport codes, measures and taxes, and
// the buttons to its movements and import taxes. It keeps what a page decides
// on its own: the labels and boxes of the installation, "Lista 1" behind
// access code 196, the reference checked against the branch's, the jumps of
// the installation, and the classification a new product repeats from the
// last one saved.
#include "PaginaProduto.h"
#include "TableCursor.h"

class QEvent;
class QFocusEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pcp {

class ListaDeCodigos;
class LookupCombo;

class PaginaPrincipal : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaPrincipal(RegistroDoProduto& registro, QWidget* parent = nullptr);

    void aoAbrirRegistro() override;
    void aoFecharRegistro() override;
    void aoMudarModo() override;
    void aoEntrar() override;
    void aoGravar(TableCursor& produto, Database& db) override;
    void aposGravar() override;
    void aoCancelar(const QString& modo) override;

    QWidget* primeiroCampo() const;
    QPushButton* botaoPrecos() const { return btPrecos_; }
    // The reference typed (it is no product field: the save derives REFERENCIA from it).
    QString referencia() const;
    // Another product of the branch has the typed reference, where the installation refuses it.
    bool referenciaRepetida() const;
    // "Referencia ja cadastrada", the page shown and the reference focused.
    void recusaReferencia();
    void mostraFisico(const QString& texto);

public slots:
    void btNcmClick();
    void btMovimentacaoClick();
    void btImpImportacaoClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The values the next new product starts with (those of the last product
    // saved while the register is open).
    struct Lembrados {
        QString Nivel1, Nivel2, Nivel3, Nivel4, Nivel5, Marca, Nome1, CLAS_FISC;
    };

    QLayout* montaNomes();
    QLayout* montaCodigos();
    QLayout* montaMedidas();
    QLayout* montaBotoes();
    void ajustaInstalacao();
    void repeteUltimo();
    void entraLista1();
    void recolheLista1();
    void saltaAoSair(QWidget* campo, QFocusEvent* evento);
    bool editando() const { return !registro().modo().isEmpty(); }

    TableCursor ctDubla_;
    TableCursor codListaServicos_;
    bool copiaNcm_ = false;
    bool mesmaReferencia_ = false;
    Lembrados lembrados_;
    Lembrados gravando_;
    bool lista1Liberada_ = false;
    bool lista1Pedindo_ = false;

    FieldEdit* edNome1_ = nullptr;
    FieldEdit* edUnidPad_ = nullptr;
    FieldEdit* edLista1_ = nullptr;
    FieldEdit* edLista1Liberada_ = nullptr;  // the twin typed in once access code 196 is granted
    FieldEdit* edRefFornec_ = nullptr;
    QLineEdit* edReferencia_ = nullptr;
    FieldEdit* edNiveis_[5] = {};
    ListaDeCodigos* cbNiveis_[5] = {};
    FieldEdit* edLocaliza_ = nullptr;
    FieldEdit* edMarca_ = nullptr;
    FieldEdit* edClasFisc_ = nullptr;
    FieldEdit* edConversao_ = nullptr;
    FieldEdit* edComprimento_ = nullptr;
    FieldEdit* edTipo_ = nullptr;
    QLabel* lbLocaliza_ = nullptr;
    QLabel* lbLista1_ = nullptr;
    QLabel* lbComprimento_ = nullptr;
    QLabel* lbTipo_ = nullptr;
    LookupCombo* cbCT_ = nullptr;
    LookupCombo* cbCListServ_ = nullptr;
    QLineEdit* edFisico_ = nullptr;
    QWidget* painelFisico_ = nullptr;
    QPushButton* btNcm_ = nullptr;
    QPushButton* btMovimentacao_ = nullptr;
    QPushButton* btImpImportacao_ = nullptr;
    QPushButton* btPrecos_ = nullptr;
};

}  // namespace pcp

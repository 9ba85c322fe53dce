#pragma once
// The register's page "Preços": the purchase-price calculator with seven
// margins (Precos), where temCalculadoraPrecos. The rules are in
// CalculadoraPrecos; the page shows the rows, takes what is typed and puts
// the edited product's new prices on the register's screen.
#include "CalculadoraPrecos.h"
#include "PaginaProduto.h"
#include "PrecosProduto.h"

#include <array>
#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace pcp {

class CursorTableModel;

class PaginaPrecos : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaPrecos(RegistroDoProduto& registro, QWidget* parent = nullptr);
    ~PaginaPrecos() override;

    void aoAbrirRegistro() override;
    void aoFecharRegistro() override;
    void aoMudarModo() override;
    void aoMostrar() override;
    void aoCancelar(const QString& modo) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* montaMargens();
    QWidget* montaPainel();
    ContextoCalculadora contexto() const;
    ProdutoNaTela naTela();
    bool ativa() const { return precos_ != nullptr; }
    bool editavel() const;
    void ajustaEstados();
    void mostraFatores();
    void preencheIndices();
    void recarrega(std::optional<qint64> codigo);
    void posiciona(std::optional<qint64> codigo);
    qint64 codigoDaLinha(int row) const;
    std::optional<qint64> codigoAtual() const;
    void linhaAtualMudou();
    bool alteraCelula(int row, const QString& campo, const QVariant& valor);
    void alteraFator(int numero);
    void usaMargem(int coluna, PrecoDaMargem qual);
    void escolheIndice(int item);
    void ordena(const QString& indice, int coluna);
    void btGravarPrecosClick();

    std::unique_ptr<TableCursor> precos_;
    CursorTableModel* modelo_ = nullptr;
    QTableView* grPrecos_ = nullptr;
    QGroupBox* gbMargens_ = nullptr;
    std::array<class FieldEdit*, 7> edMargens_{};
    QWidget* pnInferior_ = nullptr;
    QLineEdit* edPesqCodigo_ = nullptr;
    QLineEdit* edPesqDescricao_ = nullptr;
    QLineEdit* edPesqMarca_ = nullptr;
    QComboBox* cbIndices_ = nullptr;
    QPushButton* btGravarPrecos_ = nullptr;
    QLineEdit* edDescricaoLinha_ = nullptr;
    QLineEdit* edMarcaLinha_ = nullptr;
    QLineEdit* edRefFornec_ = nullptr;
    bool aplicandoFator_ = false;
    // The product's lists when its entry began: the save rewrites the client
    // prices of the lists that changed (atualizaPrecosClientes).
};

}  // namespace pcp

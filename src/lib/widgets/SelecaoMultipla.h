#pragma once
// The multiple-selection dialog: the candidates of one table, searched and
// picked up to a maximum, written back into a filter box as "3,7,12".
#include "CursorTableModel.h"
#include "SelecaoConsulta.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace pcp {

class ItensSelecionadosModel;
class ListaSelecaoModel;

class TFoSelecaoMultipla : public QDialog {
    Q_OBJECT
public:
    TFoSelecaoMultipla(std::shared_ptr<Store> store, ConsultaSelecao consulta, int maximo, QLineEdit* alvo,
                       QString aspas, QString campoChave = QStringLiteral("Codigo"), QWidget* parent = nullptr);
    ~TFoSelecaoMultipla() override;

    // "  Localizar" (and Enter in "Valor"): false when the search was refused
    // or the engine rejected it; the list then stays as it was.
    bool Localizar();
    // Picks the candidates whose codes the target's text names.
    void preseleciona();

    void SpbAdicionaClick();
    void DbgListaDblClick();
    void SpbRemoveClick();
    void SpbLimpaClick();
    void SpbInserirTodosClick();
    void SpbConfirmaClick();
    void SpbCancelaClick() { reject(); }
    // A click on a column title orders the list by it ("Codigo", "Descricao").
    void ordenaPorTitulo(int coluna);
    // A double click on the button column hides or shows "Seleção".
    void PnlBotoesDblClick();

    const ItensSelecionados& selecionados() const { return itens_; }
    // The title painted yellow: the column the list is ordered by (-1: none).
    int colunaOrdenada() const;
    const ConsultaSelecao& consulta() const { return consulta_; }

    QComboBox* CbxCampoPesquisa;
    QLineEdit* EditLocaliza;
    QComboBox* CbxFtLogico;
    QPushButton* BtLocalizar;
    QTableView* DbgLista;
    QWidget* PnlBotoes;
    QPushButton* SpbAdiciona;
    QPushButton* SpbRemove;
    QPushButton* SpbLimpa;
    QPushButton* SpbConfirma;
    QPushButton* SpbCancela;
    QPushButton* SpbInserirTodos;
    QGroupBox* GbSelecao;
    QTableView* DbgSelecionados;
    QLabel* LblRodape;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    // Adds a candidate row; false (after the maximum's message) when full.
    bool adiciona(int linha);
    void mostraMaximo();
    void atualizaInserirTodos();
    int linhaAtual() const;

    std::shared_ptr<Store> store_;
    ConsultaSelecao consulta_;
    QLineEdit* alvo_;
    QString aspas_;
    QString campoChave_;
    ItensSelecionados itens_;
    ComandoSelecao comando_;   // the list's statement now
    ListaSelecaoModel* lista_;
    ItensSelecionadosModel* escolhidos_;
    bool clicado_ = false;      // the user clicked a candidate
    bool limpoPeloUsuario_ = false;
};

// Shows the dialog over `database` and, on confirmation, writes the picked
// codes into the target, joined by ",", each between `aspas`. The base query
// and the fixed condition ("Where ...") are program text; the condition's
// values, if any, go in `parametrosCondicao`. True when confirmed.
bool AbreSelecaoMultipla(std::shared_ptr<Store> database, const QString& consultaBase, const QString& condicaoFixa,
                         int maximo, QLineEdit* alvo, const QString& aspas = {},
                         const QString& campoChave = QStringLiteral("Codigo"), const QString& colunaDescricao = {},
                         const QString& colunaCodigo = {}, const QString& ordem = {},
                         const QVariantList& parametrosCondicao = {}, QWidget* parent = nullptr);

}  // namespace pcp

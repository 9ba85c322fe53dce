#pragma once
// What the two ledger screens share: the product and month, "Iniciar" (the
// month revalued at average cost when it is still open, then the ledger
// read), the eleven-line grid with "Proximo" for the next eleven, the
// "Anterior" and closing rows, and "Imprimir" (the whole month through the
// standard grid report). Each screen declares its filters and columns.
#include "FichaEstoque.h"
#include "QueryScreen.h"

#include <memory>

class QFormLayout;
class QLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace pcp {

class FieldEdit;
class PesquisaProdutos;
class Store;

class FichaEstoqueTela : public QueryScreen {
    Q_OBJECT
public:
    // The product (its code) and the month ("MMYYYY") the ledger is for, as
    // the product register sets them before showing the screen; with no code
    // (the menu) the product is left for the user to type.
    void posiciona(qint64 codigo, const QString& mesAno);

    // The product grid with the "Codigo", "Referencia" and "Nome do produto"
    // searches; its current row is the ledger's product.
    PesquisaProdutos* pesquisa;
    QLineEdit* edCodigo;  // the grid's "Codigo" search
    QLabel* lbProduto;
    FieldEdit* meMesAno;  // "MM/YYYY"; its value is "MMYYYY"
    QTableWidget* grLinhas;
    QLabel* lbAnteriorValor;
    QLabel* lbAnteriorQtd;
    QLabel* lbFinalValor;
    QLabel* lbFinalQtd;
    QPushButton* btIniciar;
    QPushButton* btProximo;
    QPushButton* btImprimir;
    QPushButton* btFechar;

public slots:
    void btProximoClick();

protected:
    FichaEstoqueTela(std::shared_ptr<Store> store, const QString& nome, const QString& titulo,
                     const QString& rotuloMes, const QString& rotuloProximo, const QStringList& colunas);

    // Where a screen adds its filter boxes.
    QFormLayout* filtros() const { return filtros_; }
    // A screen's own boxes, between the closing row and the buttons.
    void adicionaAbaixo(QLayout* layout);
    Store& store() const { return *store_; }
    // The month is locked for the installation ("Periodo Sem Acesso").
    virtual bool periodoBloqueado(int fatModNf, const Mes& mes) const = 0;
    virtual FiltroFicha filtro() const = 0;
    // The texts of a line's columns; `linha` counts 1 to 11 on the page.
    virtual QStringList textosDaLinha(const LinhaFicha& l, int linha) const = 0;
    // The printed width of each column, in characters (the page has 100).
    virtual QList<int> largurasImpressas() const = 0;
    // After the ledger is read, before the first page (price lines, order boxes).
    virtual void aposLeitura(qint64 /*codigo*/) {}
    // "Iniciar" clears a screen's own result boxes first.
    virtual void limpaResultados() {}
    // Another product was chosen.
    virtual void produtoMudou(qint64 /*codigo*/) {}
    qint64 produto() const { return produto_; }

    // A number with that many decimals, Brazilian separators.
    static QString casas(double v, int decimais);

    // "Iniciar": the month revalued when open, the ledger read, its first page.
    bool runQuery() override;
    // "Imprimir": the whole month through the standard grid report.
    void listReport() override;
    void openTables() override;
    void closeTables() override;
    bool canClose() override;

private:
    void limpa();
    void abreProdutos();
    void produtoEscolhido(qint64 codigo);
    void mostraPagina(int pagina);
    void aguardaProximo(bool aguarda);
    // "Produto <code> <reference> <name> - Mês MM/YYYY" of the ledger listed.
    QString registroListado() const;

    std::shared_ptr<Store> store_;
    QFormLayout* filtros_;
    FichaEstoque ficha_;
    qint64 produto_ = 0;
    // The product, its caption and the month of the ledger on screen (0: none).
    qint64 produtoListado_ = 0;
    QString rotuloListado_;
    QString mesListado_;
    int pagina_ = 0;
    bool aguardando_ = false;
};

}  // namespace pcp

#pragma once
// The stock ledger ("Ficha de Estoque") of one product and one month: every
// document item that moved it, in the order the month is valued, with the
// physical balance running from the previous month's closing balance. The
// screens show it eleven lines at a time; the print lists the whole month.
#include "ContextoEstoque.h"
#include "Mes.h"
#include "RegrasInstalacao.h"
#include "Store.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pcp {

// The form class name of the ledger screen of an installation.
QString telaFichaEstoque(int fatModNf);

struct FiltroFicha {
    QString tamanho;      // empty: every size
    int depositoIni = 0;  // the warehouse filter applies only when both ends are non-zero
    int depositoFim = 0;
    bool quant2 = false;  // Fisico2 / Quantidade2 instead of Fisico / QUANTIDADE
};

// A warehouse range as typed: an empty box counts as 0 and a last warehouse
// below the first becomes the first.
FiltroFicha filtroDepositos(FiltroFicha filtro, const QString& ini, const QString& fim);

struct LinhaFicha {
    QDate data;
    qint64 numNota = 0;
    int tipoNota = 0;
    qint64 codClifor = 0;
    QString nome;            // the client's or supplier's name ("" when not registered)
    int hist = 0;            // the header's Est_Hist
    double quantidade = 0;   // QUANTIDADE, or Quantidade2 with "Quant 2"
    double precoUnitario = 0;
    double custoMedio = 0;   // VLR_MEDIO
    double saldo = 0;        // the running physical balance after this item
    bool semCabecalho = false;
};

struct FichaEstoque {
    double valorAnterior = 0;       // the previous month's Medio summed
    double quantidadeAnterior = 0;  // the previous month's Fisico (Fisico2) summed
    QList<LinhaFicha> linhas;
    double quantidadeFinal = 0;
    double valorFinal = 0;  // the closing quantity times the average cost in force
    // "Nota nao cadastrada: ..." for each item whose header is missing.
    QStringList notasSemCabecalho;
};

// "Nota nao cadastrada: " + number-type client date of an item without header.
QString textoNotaSemCabecalho(const LinhaFicha& linha);

// Reads the ledger from the stored figures (the caller revalues the month
// first when it is open). Read only.
FichaEstoque LeFichaEstoque(Store& store, const ContextoEstoque& contexto, const Mes& mes, qint64 codReduz,
                            const FiltroFicha& filtro);

struct ProdutoFicha {
    qint64 codigo = 0;
    QString referencia;
    QString nome;
};
// The branch's product of that code, if there is one.
std::optional<ProdutoFicha> produtoDaFicha(Store& store, int filial, qint64 codigo);

// The sizes of the branch's product, in key order ("TODOS" is the screen's).
QStringList tamanhosDoProduto(Store& store, int filial, qint64 codigo);
// Every colour as the list shows it: "%3.3d - Descricao".
QStringList coresDaFicha(Store& store);

// The five price lines of TFoFichadeEstoque: captions and texts (empty where
// the installation shows nothing).
struct LinhasDePreco {
    QStringList rotulos;  // "Lista 1" ... "Lista 5", or the captions of LinhasPrecoFicha::CustoEAumento
    QStringList textos;
};
LinhasDePreco linhasDePreco(Store& store, int filial, qint64 codigo, int fatModNf);

// The open quantities of the product's order lines (ordered less delivered
// less cancelled, never below 0): "Vales", "Pedidos", "Compras".
struct PedidosEmAberto {
    double vales = 0;
    double pedidos = 0;
    double compras = 0;
};
PedidosEmAberto pedidosEmAberto(Store& store, const ContextoEstoque& contexto, qint64 codigo);

inline constexpr int kLinhasPorPagina = 11;

// The lines of a page (from 0), at most eleven.
QList<LinhaFicha> paginaFicha(const FichaEstoque& ficha, int pagina);
int paginasFicha(const FichaEstoque& ficha);

}  // namespace pcp

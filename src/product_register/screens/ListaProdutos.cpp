#include "ListaProdutos.h"

#include <QTableView>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

// Minimal version: the grid over the branch's products; the list's pieces come next.
struct ListaProdutos::Impl {
    std::shared_ptr<Store> store;
    TableCursor& produtos;
    QTableView* grade;
    QWidget* tela;
    QWidget* filtros = new QWidget;
    QWidget* informacoes = new QWidget;
    QWidget* pesquisa = new QWidget;
    std::function<void()> clonar{};
};

ListaProdutos::ListaProdutos(std::shared_ptr<Store> store, TableCursor& produtos, QTableView* grade, QWidget* tela)
    : QObject(tela), d_(new Impl{std::move(store), produtos, grade, tela})
{
}

ListaProdutos::~ListaProdutos() = default;

QWidget* ListaProdutos::painelFiltros() const { return d_->filtros; }
QWidget* ListaProdutos::faixaInformacoes() const { return d_->informacoes; }
QWidget* ListaProdutos::painelPesquisa() const { return d_->pesquisa; }

QList<GridColumn> ListaProdutos::colunas() const
{
    return {{u"Filial"_s, u"Filial"_s, 40, {}},
            {u"Cod_Reduz"_s, u"Codigo"_s, 60, {}},
            {u"REFERENCIA"_s, u"Referência"_s, 90, {}},
            {u"NOME1"_s, u"Descrição"_s, 280, {}}};
}

void ListaProdutos::abre() {}
void ListaProdutos::semFiltro() {}
void ListaProdutos::aplicaOrdem() {}
void ListaProdutos::mostraCodigo(qint64) {}
void ListaProdutos::imprime() {}
void ListaProdutos::setClonar(std::function<void()> clonar) { d_->clonar = std::move(clonar); }

}  // namespace pcp

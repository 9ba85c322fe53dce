/*
 * Lists document items for the product-movement query, filtered by emission dates, lists of
 * history, product and client codes, brand and references. Quantity and value totals are shown
 * under the grid. checkFilters gathers the boxes into a FiltroMovProduto and asks
 * montaConsultaMovProduto to build the query, keeping it in consulta_. runQuery feeds that same
 * consulta_ to the grid and to the totals statement. The three "..." buttons open a
 * multiple-selection list that writes the chosen codes into their box, and setProduto and
 * setCliente preset one code box while clearing the other.
 */
#include "TfoConsultaMovProduto.h"

#include "AjudaOnline.h"
#include "ButtonRow.h"
#include "Formats.h"
#include "GridEnterNextColumn.h"
#include "Messages.h"
#include "SelecaoMultipla.h"
#include "Sessao.h"
#include "StockTables.h"
#include "Store.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// A zero width leaves the box free to grow with its column.
QLineEdit* caixa(const QString& nome, int largura = 0)
{
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    if (largura > 0)
        e->setMaximumWidth(largura);
    return e;
}

// A date box whose blank mask reads as nothing typed.
QString textoData(const QLineEdit* e)
{
    // An untouched masked box still holds its slashes. Once they are removed and the rest trimmed
    // it reads as empty and the date filter is left out, while a typed date is passed exactly as
    // shown.
    QString t = e->text();
    return QString(t).remove(u'/').trimmed().isEmpty() ? QString() : t;
}

// Types and display formats of the result columns.
TableDef layoutMovProduto()
{
    // Each result column takes its type, size and display format from the Notai definition when
    // Notai has it. Calc_TOTALITEM is a computed float with two decimals and DT_EMISSAO a date;
    // any other column gets no field here.
    const TableDef notai = notaiTable();
    TableDef t(u"MovProduto"_s);
    for (const ColunaMovProduto& c : colunasMovProduto()) {
        if (c.campo == u"Calc_TOTALITEM"_s)
            t.field(c.campo, FieldType::Float, 0, u"###,##0.00"_s);
        else if (const FieldDef* f = notai.findField(c.campo))
            t.field(c.campo, f->type, f->size, f->displayFormat);
        else if (c.campo == u"DT_EMISSAO"_s)
            t.field(c.campo, FieldType::Date);
    }
    return t;
}

QList<GridColumn> colunasDaGrade()
{
    QList<GridColumn> colunas;
    for (const ColunaMovProduto& c : colunasMovProduto())
        colunas << GridColumn{c.campo, c.titulo, c.campo == u"NOME"_s || c.campo == u"DESCR_PROD"_s ? 200 : 80, {}};
    return colunas;
}

}  // namespace

TfoConsultaMovProduto::TfoConsultaMovProduto(std::shared_ptr<Store> store, QWidget* parent)
    : QueryScreen(u"foConsultaMovProduto"_s, u"Ardeno - Consulta Movimentação de Produto :"_s,
                  Buttons::BesideFilters, parent),
      store_(std::move(store))
{
    edDtEmissaoIni = caixa(u"edDtEmissaoIni"_s, 100);
    edDtEmissaoFim = caixa(u"edDtEmissaoFim"_s, 100);
    for (QLineEdit* d : {edDtEmissaoIni, edDtEmissaoFim})
        d->setInputMask(u"99/99/9999;_"_s);
    edHistoricos = caixa(u"edHistoricos"_s);
    edProdutos = caixa(u"edProdutos"_s);
    edClientes = caixa(u"edClientes"_s);
    edMarca = caixa(u"edMarca"_s);
    edReferencia = caixa(u"edReferencia"_s);
    edRefFornecedor = caixa(u"edRefFornecedor"_s);
    addFilter(u"Dt Emissão Inicial"_s, edDtEmissaoIni, 0, 0);
    addFilter(u"Dt Emissão Final"_s, edDtEmissaoFim, 0, 2);
    // The three code lists take rows 1 to 3, the rows where the loop below puts their "..."
    // buttons in column 4.
    addFilter(u"Historicos"_s, edHistoricos, 1, 0, 3);
    addFilter(u"Produto"_s, edProdutos, 2, 0, 3);
    addFilter(u"Cliente"_s, edClientes, 3, 0, 3);
    addFilter(u"Marca"_s, edMarca, 0, 5);
    addFilter(u"Referencia"_s, edReferencia, 1, 5);
    addFilter(u"Referencia Fornecedor"_s, edRefFornecedor, 2, 5);

    DbgMovimento = addGrid(u"DbgMovimento"_s, colunasDaGrade());
    DbgMovimento->horizontalHeader()->setSectionsMovable(true);
    GridEnterNextColumn::install(DbgMovimento);
    // The order chosen by clicking a title reaches the SQL through orderField in checkFilters, so
    // a new ordering takes effect with the next check.
    setOrderByTitle(true);
    addRestoreColumnsItem();

    // each list of codes with its search, at the end of its row
    btHistoricos = makeButton(u"btHistoricos"_s, u"..."_s);
    btProdutos = makeButton(u"btProdutos"_s, u"..."_s);
    btClientes = makeButton(u"btClientes"_s, u"..."_s);
    // The counter in the init-statement starts at row 1, so the buttons land beside Historicos,
    // Produto and Cliente in rows 1, 2 and 3.
    for (int linha = 1; QPushButton* botao : {btHistoricos, btProdutos, btClientes}) {
        botao->setMaximumWidth(32);
        filters()->addWidget(botao, linha++, 4);
    }
    btConsultar = addQueryButton(u"btConsultar"_s, u"Consultar"_s);
    btListar = addListButton(u"btListar"_s, u"Listar"_s, u"Relatório de notas fiscais"_s);
    btFechar = addCloseButton();
    btAjuda = addButton(u"btAjuda"_s, u"Ajuda?"_s);
    lbQuantidade = addTotal(u"lbQuantidade"_s, u"Quantidade : 0"_s);
    lbValor = addTotal(u"lbValor"_s, u"Valor : R$ 0,00"_s);
    resize(1000, 560);

    connect(btAjuda, &QPushButton::clicked, this, &TfoConsultaMovProduto::btAjudaClick);
    connect(btHistoricos, &QPushButton::clicked, this, &TfoConsultaMovProduto::btHistoricosClick);
    connect(btProdutos, &QPushButton::clicked, this, &TfoConsultaMovProduto::btProdutosClick);
    connect(btClientes, &QPushButton::clicked, this, &TfoConsultaMovProduto::btClientesClick);
    // Only the dates, brand and references are remembered; the three code lists are not among
    // them.
    remembersFilters({edDtEmissaoIni, edDtEmissaoFim, edMarca, edReferencia, edRefFornecedor});
}

TfoConsultaMovProduto::~TfoConsultaMovProduto() = default;

// The client list is cleared so that a query opened from the product register is not narrowed by a
// leftover client. setCliente does the reverse.
void TfoConsultaMovProduto::setProduto(const QString& codigo)
{
    edProdutos->setText(codigo);
    edClientes->clear();
}

void TfoConsultaMovProduto::setCliente(const QString& codigo)
{
    edClientes->setText(codigo);
    edProdutos->clear();
}

bool TfoConsultaMovProduto::checkFilters()
{
    // The filters are gathered into a FiltroMovProduto with the session's branch.
    FiltroMovProduto f;
    f.filial = sessao().FilialAtual;
    f.dataInicial = textoData(edDtEmissaoIni);
    f.dataFinal = textoData(edDtEmissaoFim);
    f.historicos = edHistoricos->text();
    f.produtos = edProdutos->text();
    f.clientes = edClientes->text();
    f.referencia = edReferencia->text();
    f.refFornecedor = edRefFornecedor->text();
    f.marca = edMarca->text();
    f.ordem = orderField();
    MontagemMovProduto m = montaConsultaMovProduto(f);
    // A failed build leaves consulta_ empty and shows the builder's error. The check's answer is
    // whether a query now exists.
    consulta_ = std::move(m.consulta);
    if (!consulta_)
        mostraErro(m.erro);
    return consulta_.has_value();
}

bool TfoConsultaMovProduto::runQuery()
{
    // Relies on consulta_ having been set by a successful checkFilters. The grid's types and
    // formats come from layoutMovProduto.
    gridModel()->setQuery(store_, consulta_->sql, consulta_->params, layoutMovProduto());
    gridModel()->refresh();
    // The totals statement is bound with the same parameters as the grid's query.
    Statement totais = store_->db().prepare(consulta_->sqlTotais);
    totais.bindList(consulta_->params);
    // With no totals row, both totals stay 0.
    double quantidade = 0, valor = 0;
    if (totais.next()) {
        quantidade = totais.value(0).toDouble();
        valor = totais.value(1).toDouble();
    }
    lbQuantidade->setText(u"Quantidade : "_s + formatMask(u"###,###,##0.00"_s, quantidade));
    lbValor->setText(u"Valor : R$ "_s + formatMask(u"###,###,##0.00"_s, valor));
    return true;
}

void TfoConsultaMovProduto::btAjudaClick() { AbreAjudaOnline(u"TfoConsultaMovProduto"_s); }

void TfoConsultaMovProduto::btHistoricosClick()
{
    // Histories are listed without a branch filter, while products and clients are limited to the
    // session's branch by their Where clause and bound parameter.
    AbreSelecaoMultipla(store_, u" SELECT Est_Hist as Codigo, DESCR_HIST as Descricao FROM HistEst "_s, {}, 999999,
                        edHistoricos, {}, u"Codigo"_s, u"DESCR_HIST"_s, u"Est_Hist"_s, {}, {}, this);
}

void TfoConsultaMovProduto::btProdutosClick()
{
    // The Where clause and its parameter are passed separately, with the branch bound to the "?".
    AbreSelecaoMultipla(store_, u" SELECT Cod_Reduz as Codigo, Nome1 as Descricao FROM Estproma "_s,
                        u" Where filial = ?"_s, 999999, edProdutos, {}, u"Codigo"_s, u"Nome1"_s, u"Cod_Reduz"_s, {},
                        {sessao().FilialAtual}, this);
}

void TfoConsultaMovProduto::btClientesClick()
{
    AbreSelecaoMultipla(store_, u" SELECT Cod_Clifor as Codigo, Nome as Descricao FROM Clifor "_s,
                        u" Where filial = ?"_s, 1, edClientes, {}, u"Codigo"_s, u"Nome"_s, u"Cod_Clifor"_s, {},
                        {sessao().FilialAtual}, this);
}

}  // namespace pcp

#include "TfoConsultaMovProduto.h"

#include "AjudaOnline.h"
#include "ButtonRow.h"
#include "ConsultaMovProduto.h"
#include "CursorTableModel.h"
#include "FieldEdit.h"
#include "Formats.h"
#include "GridEnterNextColumn.h"
#include "LayoutGrade.h"
#include "Messages.h"
#include "RelatorioPadrao.h"
#include "ScreenActions.h"
#include "SelecaoMultipla.h"
#include "Sessao.h"
#include "StockTables.h"
#include "Store.h"
#include "TableRoutines.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

const QString kNome = u"foConsultaMovProduto"_s;

QLineEdit* caixa(QWidget* pai, const QString& nome, int largura = 0)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    if (largura > 0)
        e->setMaximumWidth(largura);
    return e;
}

// A date box whose blank mask reads as nothing typed.
QString textoData(const QLineEdit* e)
{
    QString t = e->text();
    return QString(t).remove(u'/').trimmed().isEmpty() ? QString() : t;
}

// Types and display formats of the result columns.
TableDef layoutMovProduto()
{
    const TableDef notai = notaiTable(), notas = notasTable();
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

QString iniFiltros() { return QDir(programFolder()).filePath(u"ini/"_s + kNome + u"_filtros.ini"_s); }

}  // namespace

TfoConsultaMovProduto::TfoConsultaMovProduto(std::shared_ptr<Store> store, QWidget* parent)
    : QWidget(parent, Qt::Window), store_(std::move(store)), modelo_(new CursorTableModel(this)),
      acoes_(std::make_unique<ScreenActions>())
{
    setObjectName(kNome);
    setWindowTitle(u"Ardeno - Consulta Movimentação de Produto :"_s);

    auto* filtros = new QGridLayout;
    edDtEmissaoIni = caixa(this, u"edDtEmissaoIni"_s, 100);
    edDtEmissaoFim = caixa(this, u"edDtEmissaoFim"_s, 100);
    for (QLineEdit* d : {edDtEmissaoIni, edDtEmissaoFim})
        d->setInputMask(u"99/99/9999;_"_s);
    edHistoricos = caixa(this, u"edHistoricos"_s);
    edProdutos = caixa(this, u"edProdutos"_s);
    edClientes = caixa(this, u"edClientes"_s);
    edMarca = caixa(this, u"edMarca"_s);
    edReferencia = caixa(this, u"edReferencia"_s);
    edRefFornecedor = caixa(this, u"edRefFornecedor"_s);
    btHistoricos = makeButton(u"btHistoricos"_s, u"..."_s);
    btProdutos = makeButton(u"btProdutos"_s, u"..."_s);
    btClientes = makeButton(u"btClientes"_s, u"..."_s);

    auto rotulo = [this](const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, this);
        l->setBuddy(campo);
        return l;
    };
    filtros->addWidget(rotulo(u"Dt Emissão Inicial"_s, edDtEmissaoIni), 0, 0);
    filtros->addWidget(edDtEmissaoIni, 0, 1);
    filtros->addWidget(rotulo(u"Dt Emissão Final"_s, edDtEmissaoFim), 0, 2);
    filtros->addWidget(edDtEmissaoFim, 0, 3);
    int linha = 1;
    for (auto [texto, campo, botao] : {std::tuple{u"Historicos"_s, edHistoricos, btHistoricos},
                                       {u"Produto"_s, edProdutos, btProdutos},
                                       {u"Cliente"_s, edClientes, btClientes}}) {
        filtros->addWidget(rotulo(texto, campo), linha, 0);
        filtros->addWidget(campo, linha, 1, 1, 3);
        botao->setMaximumWidth(32);
        filtros->addWidget(botao, linha, 4);
        ++linha;
    }
    filtros->addWidget(rotulo(u"Marca"_s, edMarca), 0, 5);
    filtros->addWidget(edMarca, 0, 6);
    filtros->addWidget(rotulo(u"Referencia"_s, edReferencia), 1, 5);
    filtros->addWidget(edReferencia, 1, 6);
    filtros->addWidget(rotulo(u"Referencia Fornecedor"_s, edRefFornecedor), 2, 5);
    filtros->addWidget(edRefFornecedor, 2, 6);

    btConsultar = makeButton(u"btConsultar"_s, u"Consultar"_s);
    btListar = makeButton(u"btListar"_s, u"Listar"_s);
    btFechar = makeButton(u"btFechar"_s, u"Fechar"_s);
    btAjuda = makeButton(u"btAjuda"_s, u"Ajuda?"_s);
    btListar->setEnabled(false);
    auto* botoes = new QVBoxLayout;
    for (QPushButton* b : {btConsultar, btListar, btFechar, btAjuda})
        botoes->addWidget(b);
    botoes->addStretch();

    auto* topo = new QHBoxLayout;
    topo->addLayout(filtros, 1);
    topo->addLayout(botoes);

    DbgMovimento = new QTableView(this);
    DbgMovimento->setObjectName(u"DbgMovimento"_s);
    QList<GridColumn> colunas;
    for (const ColunaMovProduto& c : colunasMovProduto())
        colunas << GridColumn{c.campo, c.titulo, c.campo == u"NOME"_s || c.campo == u"DESCR_PROD"_s ? 200 : 80, {}};
    modelo_->setColumns(colunas);
    setUpGrid(*DbgMovimento, *modelo_);
    DbgMovimento->horizontalHeader()->setSectionsMovable(true);
    DbgMovimento->horizontalHeader()->setSectionsClickable(true);
    GridEnterNextColumn::install(DbgMovimento);
    // the grid's own menu: the framework leaves a custom menu alone
    auto* restaura = new QAction(u">> Colunas do Grid - Restaurar Padrão"_s, DbgMovimento);
    restaura->setObjectName(u"acRestauraColunas"_s);
    DbgMovimento->addAction(restaura);
    DbgMovimento->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DbgMovimento, &QWidget::customContextMenuRequested, this, &TfoConsultaMovProduto::mostraMenu);
    connect(restaura, &QAction::triggered, this, &TfoConsultaMovProduto::RestauraColunasClick);
    connect(DbgMovimento->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfoConsultaMovProduto::ordenaPorTitulo);

    lbQuantidade = new QLabel(u"Quantidade : 0"_s, this);
    lbQuantidade->setObjectName(u"lbQuantidade"_s);
    lbValor = new QLabel(u"Valor : R$ 0,00"_s, this);
    lbValor->setObjectName(u"lbValor"_s);
    auto* totais = new QHBoxLayout;
    totais->addStretch();
    totais->addWidget(lbQuantidade);
    totais->addSpacing(30);
    totais->addWidget(lbValor);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(DbgMovimento, 1);
    principal->addLayout(totais);
    resize(1000, 560);

    connect(btConsultar, &QPushButton::clicked, this, &TfoConsultaMovProduto::btConsultarClick);
    connect(btListar, &QPushButton::clicked, this, &TfoConsultaMovProduto::btListarClick);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(btAjuda, &QPushButton::clicked, this, &TfoConsultaMovProduto::btAjudaClick);
    connect(btHistoricos, &QPushButton::clicked, this, &TfoConsultaMovProduto::btHistoricosClick);
    connect(btProdutos, &QPushButton::clicked, this, &TfoConsultaMovProduto::btProdutosClick);
    connect(btClientes, &QPushButton::clicked, this, &TfoConsultaMovProduto::btClientesClick);
    EnterMovesFocus::install(this);
    leFiltros();
}

TfoConsultaMovProduto::~TfoConsultaMovProduto() = default;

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

void TfoConsultaMovProduto::btConsultarClick()
{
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
    f.ordem = ordem_;
    const MontagemMovProduto m = montaConsultaMovProduto(f);
    if (!m.consulta) {
        mostraErro(m.erro);
        return;
    }
    acoes_->guarded([&] {
        const ConsultaMovProduto& c = *m.consulta;
        modelo_->setQuery(store_, c.sql, c.params, layoutMovProduto());
        modelo_->refresh();
        Statement totais = store_->db().prepare(c.sqlTotais);
        totais.bindList(c.params);
        double quantidade = 0, valor = 0;
        if (totais.next()) {
            quantidade = totais.value(0).toDouble();
            valor = totais.value(1).toDouble();
        }
        lbQuantidade->setText(u"Quantidade : "_s + formatMask(u"###,###,##0.00"_s, quantidade));
        lbValor->setText(u"Valor : R$ "_s + formatMask(u"###,###,##0.00"_s, valor));
        btListar->setEnabled(true);
    });
}

void TfoConsultaMovProduto::ordenaPorTitulo(int coluna)
{
    const auto& colunas = colunasMovProduto();
    if (coluna < 0 || coluna >= colunas.size())
        return;
    ordem_ = colunas[coluna].campo;
    modelo_->setMarkedColumn(coluna);
    btConsultarClick();
}

void TfoConsultaMovProduto::btListarClick()
{
    RelatorioPadrao(u"Relatório de notas fiscais"_s, *DbgMovimento, nomeGrade(*DbgMovimento));
}

void TfoConsultaMovProduto::btAjudaClick() { AbreAjudaOnline(u"TfoConsultaMovProduto"_s); }

void TfoConsultaMovProduto::btHistoricosClick()
{
    AbreSelecaoMultipla(store_, u" SELECT Est_Hist as Codigo, DESCR_HIST as Descricao FROM HistEst "_s, {}, 999999,
                        edHistoricos, {}, u"Codigo"_s, u"DESCR_HIST"_s, u"Est_Hist"_s, {}, {}, this);
}

void TfoConsultaMovProduto::btProdutosClick()
{
    AbreSelecaoMultipla(store_, u" SELECT Cod_Reduz as Codigo, Nome1 as Descricao FROM Estproma "_s,
                        u" Where filial = ?"_s, 999999, edProdutos, {}, u"Codigo"_s, u"Nome1"_s, u"Cod_Reduz"_s, {},
                        {sessao().FilialAtual}, this);
}

void TfoConsultaMovProduto::btClientesClick()
{
    AbreSelecaoMultipla(store_, u" SELECT Cod_Clifor as Codigo, Nome as Descricao FROM Clifor "_s,
                        u" Where filial = ?"_s, 999999, edClientes, {}, u"Codigo"_s, u"Nome"_s, u"Cod_Clifor"_s, {},
                        {sessao().FilialAtual}, this);
}

void TfoConsultaMovProduto::mostraMenu(const QPoint& ponto)
{
    QMenu::exec(DbgMovimento->actions(), DbgMovimento->viewport()->mapToGlobal(ponto), nullptr, DbgMovimento);
}

void TfoConsultaMovProduto::RestauraColunasClick()
{
    descartaLayoutAoFechar(*DbgMovimento);
    mostraMensagem(u"Para concluir esta alteração, a tela deverá ser fechada!!!"_s);
}

void TfoConsultaMovProduto::leFiltros()
{
    const QSettings ini(iniFiltros(), QSettings::IniFormat);
    for (QLineEdit* e : {edDtEmissaoIni, edDtEmissaoFim, edMarca, edReferencia, edRefFornecedor})
        e->setText(ini.value(u"Filtros/"_s + e->objectName()).toString());
}

void TfoConsultaMovProduto::gravaFiltros() const
{
    QDir().mkpath(QFileInfo(iniFiltros()).path());
    QSettings ini(iniFiltros(), QSettings::IniFormat);
    for (const QLineEdit* e : {edDtEmissaoIni, edDtEmissaoFim, edMarca, edReferencia, edRefFornecedor})
        ini.setValue(u"Filtros/"_s + e->objectName(), e == edDtEmissaoIni || e == edDtEmissaoFim ? textoData(e) : e->text());
}

void TfoConsultaMovProduto::closeEvent(QCloseEvent* event)
{
    gravaFiltros();
    QWidget::closeEvent(event);
}

}  // namespace pcp

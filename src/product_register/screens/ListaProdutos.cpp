/*
 * Builds the product list's extra panels around a grid and a cursor that the register window owns.
 * These are the collapsible additional filters, the collapsible information strip, the search bar
 * with its order combo, and the grid's context menu. Impl holds the panels and shares the
 * TableCursor with the window. A new filter returns the cursor to the product it was on and emits
 * tabelaReaberta; a change of order also emits it. A search that moves the cursor emits
 * registroMudou. User actions run through ScreenActions::guarded. abre sets the branch's initial
 * filter and the installation's order.
 */
#include "ListaProdutos.h"

#include "ConsultasProduto.h"
#include "Formats.h"
#include "LayoutGrade.h"
#include "Messages.h"
#include "PesquisaProduto.h"
#include "RegrasCadastroProduto.h"
#include "RelatorioPadrao.h"
#include "ScreenActions.h"
#include "SelecaoMultipla.h"
#include "Sessao.h"
#include "TFormSenha.h"
#include "TfoLogAlteracaoDescricao.h"
#include "uPesqAvancadaProdutos.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// A panel that shows only its header until the header is clicked; the
// header is a flat button so the keyboard and the scenarios reach it too.
class PainelRecolhivel : public QWidget {
public:
    // The header button is named "bt" plus the panel name after its first two characters:
    // "pnFiltros" gives "btFiltros".
    PainelRecolhivel(const QString& nome, const QString& titulo, int alturaRecolhido, int alturaAberto)
        : recolhido_(alturaRecolhido), aberto_(alturaAberto)
    {
        setObjectName(nome);
        cabecalho = new QPushButton(titulo, this);
        cabecalho->setObjectName(u"bt"_s + nome.mid(2));
        cabecalho->setFlat(true);
        cabecalho->setFocusPolicy(Qt::NoFocus);
        // The header takes the whole collapsed height, so a closed panel shows nothing but its
        // header.
        cabecalho->setFixedHeight(alturaRecolhido);
        cabecalho->setStyleSheet(u"text-align: left; font-weight: bold; padding-left: 4px;"_s);
        corpo = new QWidget(this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(cabecalho);
        layout->addWidget(corpo, 1);
        // Each panel starts closed.
        setAberto(false);
    }

    void setAberto(bool aberto)
    {
        aberto_agora = aberto;
        corpo->setVisible(aberto);
        // The height is fixed either way, so the surrounding layout cannot stretch a closed panel.
        setFixedHeight(aberto ? aberto_ : recolhido_);
        // the window makes room at once, not at its next layout pass
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (w->layout())
                w->layout()->activate();
    }
    bool aberto() const { return aberto_agora; }

    QPushButton* cabecalho;
    QWidget* corpo;

private:
    int recolhido_, aberto_;
    bool aberto_agora = false;
};

// One column of the information strip: its caption and the InformacoesProduto figure it shows.
struct ColunaInformacao {
    const char16_t* titulo;
    Decimal4 InformacoesProduto::*valor;
};

// The order here is the strip's column order, used both for the headers and for the values.
const ColunaInformacao kInformacoes[] = {
    {u"Estoque Fisico", &InformacoesProduto::EstqFisico},
    {u"Saldo Ped Aberto", &InformacoesProduto::SaldoPedAberto},
    {u"Estoque Minimo", &InformacoesProduto::EstqMinimo},
    {u"Ponto de Encomenda", &InformacoesProduto::EstqPtoEncomenda},
    {u"Preço de Compra", &InformacoesProduto::PrecoEntrada},
    {u"Ult Custo", &InformacoesProduto::UltCusto},
};

// A filter box of fixed width, named so that scenarios can find it.
QLineEdit* caixa(const QString& nome, int largura)
{
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    e->setFixedWidth(largura);
    return e;
}

}  // namespace

// State shared by the list's panels. produtos and grade belong to the register window; the panels'
// widgets are parented into the window's layouts.
struct ListaProdutos::Impl {
    ListaProdutos* q;
    std::shared_ptr<Store> store;
    TableCursor& produtos;
    QTableView* grade;
    QWidget* tela;
    std::function<void()> clonar;
    ScreenActions acoes;
    // shared with the grid model's computed columns, which may outlive the page
    std::shared_ptr<DerivadosDaLista> derivados;
    // The list orders by Nome until abre applies the installation's initial order.
    OrdemProduto ordem = OrdemProduto::Nome;

    PainelRecolhivel* filtros = nullptr;
    QComboBox* cbSituacao = nullptr;
    QLineEdit *edReferencia, *edRefFornecedor, *edUnidade, *edNome2, *edNome3, *edNCM, *edMarca;
    QPushButton *btFiltrar, *btSemFiltro;

    PainelRecolhivel* informacoes = nullptr;
    QTableView* grInformacoes = nullptr;
    QStandardItemModel* modeloInformacoes = nullptr;

    QWidget* pesquisa = nullptr;
    QComboBox* cbOrdem = nullptr;
    QLabel* lbPesquisa = nullptr;
    QLineEdit* edPesquisa = nullptr;
    QPushButton *btPesquisa, *btPesquisaAvancada;

    // derivados reads through the store's database and starts with no level-3 names kept.
    Impl(ListaProdutos* lista, std::shared_ptr<Store> s, TableCursor& p, QTableView* g, QWidget* t)
        : q(lista), store(std::move(s)), produtos(p), grade(g), tela(t), derivados(std::make_shared<DerivadosDaLista>(store->db()))
    {
    }

    int filial() const { return sessao().FilialAtual; }
    // The result is 0 when the cursor is closed or empty, and callers treat 0 as "no product".
    qint64 codigoAtual() const
    {
        return produtos.active() && !produtos.isEmpty() ? produtos.asInteger(u"Cod_Reduz"_s) : 0;
    }

    void montaFiltros();
    void montaInformacoes();
    void montaPesquisa();
    void montaMenu();

    void filtrar();
    void semFiltro();
    void reabre(const QString& filtro);
    // `noInicio`: the list starts again at its first product (on opening).
    void mudaOrdem(OrdemProduto nova, bool noInicio = false);
    void pesquisaDigitada(const QString& texto);
    void botaoPesquisa();
    void pesquisaAvancada();
    void posicionaNoCodigo(qint64 codigo);
    void preencheInformacoes(qint64 codigo);
    void restauraColunas();
};

void ListaProdutos::Impl::montaFiltros()
{
    // The filters panel is 20 pixels closed and 100 open.
    filtros = new PainelRecolhivel(u"pnFiltros"_s, u"... Filtros Adicionais"_s, 20, 100);
    cbSituacao = new QComboBox;
    cbSituacao->setObjectName(u"cbSituacao"_s);
    // The items follow the SituacaoProduto order, because filtrar casts the combo index straight
    // to that enum.
    cbSituacao->addItems({u"Ativos"_s, u"Inativos"_s, u"Todos"_s});
    edReferencia = caixa(u"edReferencia"_s, 100);
    edRefFornecedor = caixa(u"edRefFornecedor"_s, 100);
    edUnidade = caixa(u"edUnidade"_s, 50);
    edNome2 = caixa(u"edNome2"_s, 120);
    edNome3 = caixa(u"edNome3"_s, 120);
    edNCM = caixa(u"edNCM"_s, 80);
    edMarca = caixa(u"edMarca"_s, 100);
    btFiltrar = new QPushButton(u"Filtrar"_s);
    btFiltrar->setObjectName(u"btFiltrar"_s);
    btSemFiltro = new QPushButton(u"Sem Filtro"_s);
    btSemFiltro->setObjectName(u"btSemFiltro"_s);

    auto* g = new QGridLayout(filtros->corpo);
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(1);
    const std::pair<const char16_t*, QWidget*> campos[] = {
        {u"Situação do Produto", cbSituacao}, {u"Referência", edReferencia}, {u"Ref. Fornecedor", edRefFornecedor},
        {u"Unidade", edUnidade},              {u"Nome 2", edNome2},          {u"Nome 3", edNome3},
        {u"NCM", edNCM},                      {u"Marca", edMarca},
    };
    // Each field takes one column, with its label in row 0 and its box in row 1. The two buttons
    // follow in row 1.
    int coluna = 0;
    for (const auto& [rotulo, campo] : campos) {
        auto* l = new QLabel(QString::fromUtf16(rotulo));
        l->setBuddy(campo);
        g->addWidget(l, 0, coluna);
        g->addWidget(campo, 1, coluna++);
    }
    g->addWidget(btFiltrar, 1, coluna++);
    g->addWidget(btSemFiltro, 1, coluna++);
    // Stretching the column after the last button keeps the boxes packed to the left.
    g->setColumnStretch(coluna, 1);
    g->setRowStretch(2, 1);

    connect(filtros->cabecalho, &QPushButton::clicked, q, [this] { filtros->setAberto(!filtros->aberto()); });
    connect(btFiltrar, &QPushButton::clicked, q, [this] { acoes.guarded([this] { filtrar(); }); });
    connect(btSemFiltro, &QPushButton::clicked, q, [this] { acoes.guarded([this] { semFiltro(); }); });
}

void ListaProdutos::Impl::montaInformacoes()
{
    // The strip is 18 pixels closed and 80 open.
    informacoes = new PainelRecolhivel(u"pnInformacoes"_s, u"... Informações adicionais do item (Estatístico)"_s, 18, 80);
    // One row and one column for each kInformacoes entry, which makes six.
    modeloInformacoes = new QStandardItemModel(1, int(std::size(kInformacoes)), informacoes);
    int c = 0;
    for (const ColunaInformacao& info : kInformacoes)
        modeloInformacoes->setHorizontalHeaderItem(c++, new QStandardItem(QString::fromUtf16(info.titulo)));
    grInformacoes = new QTableView;
    grInformacoes->setObjectName(u"grInformacoes"_s);
    grInformacoes->setModel(modeloInformacoes);
    grInformacoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grInformacoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grInformacoes->verticalHeader()->hide();
    grInformacoes->horizontalHeader()->setSectionsMovable(true);
    for (int i = 0; i < modeloInformacoes->columnCount(); ++i)
        grInformacoes->setColumnWidth(i, 120);
    auto* layout = new QVBoxLayout(informacoes->corpo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grInformacoes);

    // Opening the strip fills it for the current product. Closing it leaves the last figures in
    // the model.
    connect(informacoes->cabecalho, &QPushButton::clicked, q, [this] {
        informacoes->setAberto(!informacoes->aberto());
        if (informacoes->aberto())
            acoes.guarded([this] { preencheInformacoes(codigoAtual()); });
    });
    // While the strip is open, a grid click fills it for the clicked row's product, read from the
    // model. Without a CursorTableModel it falls back to the cursor's product.
    connect(grade, &QAbstractItemView::clicked, q, [this](const QModelIndex& index) {
        if (!informacoes->aberto())
            return;
        const auto* modelo = qobject_cast<const CursorTableModel*>(grade->model());
        const qint64 codigo = modelo ? modelo->value(index.row(), u"Cod_Reduz"_s).toLongLong() : codigoAtual();
        acoes.guarded([this, codigo] { preencheInformacoes(codigo); });
    });
}

void ListaProdutos::Impl::montaPesquisa()
{
    pesquisa = new QWidget;
    pesquisa->setObjectName(u"pnPesquisa"_s);
    cbOrdem = new QComboBox;
    cbOrdem->setObjectName(u"cbOrdem"_s);
    // The items follow ordensProduto's sequence, so combo index i is ordensProduto()[i].
    for (const DefinicaoOrdem& o : ordensProduto())
        cbOrdem->addItem(o.nome);
    auto* rotuloOrdem = new QLabel(u"Ordem de Pesquisa"_s);
    rotuloOrdem->setBuddy(cbOrdem);
    edPesquisa = new QLineEdit;
    edPesquisa->setObjectName(u"edPesquisa"_s);
    lbPesquisa = new QLabel;
    lbPesquisa->setObjectName(u"lbPesquisa"_s);
    lbPesquisa->setBuddy(edPesquisa);
    btPesquisa = new QPushButton(u"..."_s);
    btPesquisa->setObjectName(u"btPesquisa"_s);
    btPesquisa->setFixedWidth(28);
    btPesquisa->setToolTip(u"Pesquisar produto"_s);
    btPesquisaAvancada = new QPushButton(u"Pesquisa Avançada"_s);
    btPesquisaAvancada->setObjectName(u"btPesquisaAvancada"_s);
    // The button stays off until the search box has text; see the textChanged connection.
    btPesquisaAvancada->setEnabled(false);

    auto* layout = new QHBoxLayout(pesquisa);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->addWidget(rotuloOrdem);
    layout->addWidget(cbOrdem);
    layout->addSpacing(12);
    layout->addWidget(lbPesquisa);
    layout->addWidget(edPesquisa, 1);
    layout->addWidget(btPesquisa);
    layout->addWidget(btPesquisaAvancada);

    connect(cbOrdem, &QComboBox::activated, q, [this](int i) {
        // QList::value gives a default DefinicaoOrdem for an index out of range, and its
        // zero-valued ordem is Codigo.
        acoes.guarded([this, i] { mudaOrdem(ordensProduto().value(i).ordem); });
    });
    // textEdited fires only on typing. The clear in mudaOrdem and the setText in posicionaNoCodigo
    // do not search; posicionaNoCodigo calls pesquisaDigitada itself.
    connect(edPesquisa, &QLineEdit::textEdited, q,
            [this](const QString& texto) { acoes.guarded([this, texto] { pesquisaDigitada(texto); }); });
    // textChanged follows every change, including changes made by code, so the advanced-search
    // button tracks the box in every case.
    connect(edPesquisa, &QLineEdit::textChanged, q,
            [this](const QString& texto) { btPesquisaAvancada->setEnabled(!texto.isEmpty()); });
    connect(btPesquisa, &QPushButton::clicked, q, [this] { acoes.guarded([this] { botaoPesquisa(); }); });
    connect(btPesquisaAvancada, &QPushButton::clicked, q, [this] { acoes.guarded([this] { pesquisaAvancada(); }); });
}

void ListaProdutos::Impl::montaMenu()
{
    // Each action is added to its widget's action list, which the custom context menu shows.
    const auto acao = [](QWidget* dono, const QString& nome, const QString& titulo) {
        auto* a = new QAction(titulo, dono);
        a->setObjectName(nome);
        dono->addAction(a);
        return a;
    };
    // A menu entry does nothing when the list has no product, that is, when codigoAtual is 0.
    const auto comProduto = [this](void (*abre)(qint64, QWidget*)) {
        return [this, abre] {
            if (const qint64 codigo = codigoAtual())
                acoes.guarded([this, abre, codigo] { abre(codigo, tela); });
        };
    };
    // Cloning needs both a callback from the window and a product under the cursor.
    connect(acao(grade, u"acClonar"_s, u"Clonar Produto"_s), &QAction::triggered, q, [this] {
        if (clonar && codigoAtual())
            clonar();
    });
    connect(acao(grade, u"acFichaEstoque"_s, u"Consulta Ficha de Estoque"_s), &QAction::triggered, q,
            comProduto(&abreFichaEstoqueProduto));
    connect(acao(grade, u"acMovimentacao"_s, u"Consulta Movimentação do Produto"_s), &QAction::triggered, q,
            comProduto(&abreMovimentacaoProduto));
    connect(acao(grade, u"acSaldoProduto"_s, u"Consulta Saldo Produto"_s), &QAction::triggered, q,
            comProduto(&abreSaldosProduto));
    connect(acao(grade, u"acLogDescricao"_s, u"Consulta Log de Alteração de Descrição do Produto"_s),
            &QAction::triggered, q, [this] {
                if (const qint64 codigo = codigoAtual())
                    acoes.guarded([this, codigo] {
                        // NOME1 is read from the cursor when the action runs, so it is the name of
                        // the product shown at that moment.
                        abreLogAlteracaoDescricao(store, filial(), codigo, produtos.asString(u"NOME1"_s), tela);
                    });
            });
    connect(acao(grade, u"acImpostoImportacao"_s, u"Cadastro de Alíquotas de Importação Por Origem"_s),
            &QAction::triggered, q, comProduto(&abreImpostoImportacao));
    // Both grids get the restore entry, and either one restores both.
    for (QTableView* g : {grade, grInformacoes}) {
        connect(acao(g, u"acRestauraColunas"_s, u">> Colunas do Grid - Restaurar Padrão"_s), &QAction::triggered, q,
                [this] { restauraColunas(); });
        // the grid's own menu: the framework leaves a custom menu alone
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, q, [g](const QPoint& ponto) {
            // The menu shows the grid's own actions at the point clicked, in global coordinates.
            QMenu::exec(g->actions(), g->viewport()->mapToGlobal(ponto), nullptr, g);
        });
    }
}

// Changing the filter moves the cursor, so the product it was on is remembered first and searched
// for again afterwards. Code 0 skips that search.
void ListaProdutos::Impl::reabre(const QString& filtro)
{
    const qint64 codigo = codigoAtual();
    produtos.setFilter(filtro);
    produtos.setFiltered(true);
    if (codigo)
        buscaProduto(produtos, filial(), codigo);
    emit q->tabelaReaberta();
}

void ListaProdutos::Impl::filtrar()
{
    // Where the installation asks it, a refused access 171 leaves the current filter in place.
    if (filtrarPedeAcesso(sessao().FatModNf) && !VerificaAcesso(171))
        return;
    FiltroProdutos f;
    // currentIndex is -1 on an empty combo; qMax turns that into Ativos.
    f.situacao = SituacaoProduto(qMax(0, cbSituacao->currentIndex()));
    f.referencia = edReferencia->text();
    f.refFornecedor = edRefFornecedor->text();
    f.unidade = edUnidade->text();
    f.nome2 = edNome2->text();
    f.nome3 = edNome3->text();
    f.ncm = edNCM->text();
    f.marca = edMarca->text();
    reabre(filtroProdutos(filial(), f));
}

void ListaProdutos::Impl::semFiltro()
{
    // Only the text boxes are cleared; the situation combo keeps its choice while the filter
    // becomes the branch alone.
    for (QLineEdit* e : {edReferencia, edRefFornecedor, edUnidade, edNome2, edNome3, edNCM, edMarca})
        e->clear();
    reabre(filtroFilial(filial()));
}

void ListaProdutos::Impl::mudaOrdem(OrdemProduto nova, bool noInicio)
{
    ordem = nova;
    // The position of the order in ordensProduto is its combo index.
    const int i = int(std::find_if(ordensProduto().begin(), ordensProduto().end(),
                                   [nova](const DefinicaoOrdem& d) { return d.ordem == nova; }) -
                      ordensProduto().begin());
    cbOrdem->setCurrentIndex(i);
    lbPesquisa->setText(definicaoOrdem(nova).nome);
    // aplicaOrdemProduto keeps the cursor on its product. With noInicio, the next step then moves
    // it to the first product.
    aplicaOrdemProduto(produtos, nova);
    if (noInicio && produtos.active())
        produtos.first();
    // Clearing the box does not search, because clear emits textChanged but not textEdited.
    edPesquisa->clear();
    edPesquisa->setFocus();
    emit q->tabelaReaberta();
}

void ListaProdutos::Impl::pesquisaDigitada(const QString& texto)
{
    // registroMudou is emitted only when the cursor actually moved. An empty text, or a search
    // with no match, leaves the grid's selection alone.
    if (posicionaProduto(produtos, ordem, filial(), texto))
        emit q->registroMudou();
}

void ListaProdutos::Impl::posicionaNoCodigo(qint64 codigo)
{
    // posicionaProduto reads the text according to the order, so a code needs the Codigo order.
    // mudaOrdem clears the box, which is why the text is set after it.
    if (ordem != OrdemProduto::Codigo)
        mudaOrdem(OrdemProduto::Codigo);
    edPesquisa->setText(QString::number(codigo));
    pesquisaDigitada(edPesquisa->text());
}

void ListaProdutos::Impl::botaoPesquisa()
{
    // The switch to Codigo comes first because mudaOrdem clears the search box, and that clearing
    // must not wipe the code the selection window returns.
    if (ordem != OrdemProduto::Codigo)
        mudaOrdem(OrdemProduto::Codigo);
    // When the selection window returns true, the box's text is searched as a code.
    if (AbreSelecaoMultipla(store, u" SELECT Cod_Reduz as Codigo, Nome1 as Descricao FROM Estproma "_s,
                            u" Where Filial = ?"_s, 1, edPesquisa, {}, u"Codigo"_s, u"Nome1"_s, u"Cod_Reduz"_s, {},
                            {filial()}, tela))
        pesquisaDigitada(edPesquisa->text());
}

void ListaProdutos::Impl::pesquisaAvancada()
{
    const QString texto = edPesquisa->text();
    // An empty text does nothing, in line with the button that is disabled on an empty box.
    if (texto.isEmpty())
        return;
    if (const std::optional<qint64> codigo = pesquisaAvancadaProdutos(store, texto, tela))
        posicionaNoCodigo(*codigo);
}

void ListaProdutos::Impl::preencheInformacoes(qint64 codigo)
{
    InformacoesProduto info;
    // With code 0 the strip shows default-constructed figures; informacoesProduto is not called at
    // all.
    if (codigo)
        info = informacoesProduto(*store, contextoDaSessao(), codigo);
    int c = 0;
    for (const ColunaInformacao& col : kInformacoes) {
        // Each figure gets four decimals with thousands grouping. setItem replaces the previous
        // item in row 0.
        auto* item = new QStandardItem(formatMask(u"###,###,##0.0000"_s, (info.*col.valor).toDouble()));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        modeloInformacoes->setItem(0, c++, item);
    }
}

void ListaProdutos::Impl::restauraColunas()
{
    // Both grids return to their default columns and drop their saved layout when the window
    // closes. The window then closes so that the defaults take effect when it opens again.
    for (QTableView* g : {grade, grInformacoes}) {
        restauraPadrao(*g);
        descartaLayoutAoFechar(*g);
    }
    mostraMensagem(u"Para concluir esta alteração, a tela será fechada!!!"_s);
    tela->close();
}

// tela parents the QObject, so the list is deleted with the window.
ListaProdutos::ListaProdutos(std::shared_ptr<Store> store, TableCursor& produtos, QTableView* grade, QWidget* tela)
    : QObject(tela), d_(new Impl(this, std::move(store), produtos, grade, tela))
{
    d_->montaFiltros();
    // montaInformacoes has to run before montaMenu, which adds the restore entry to grInformacoes.
    d_->montaInformacoes();
    d_->montaPesquisa();
    d_->montaMenu();
    // The search caption shows the default order until abre changes it.
    d_->lbPesquisa->setText(definicaoOrdem(d_->ordem).nome);
    grade->installEventFilter(this);
    // The computed columns capture DerivadosDaLista by shared pointer, so the model can outlive
    // this page and still call them.
    if (auto* modelo = qobject_cast<CursorTableModel*>(grade->model())) {
        const std::shared_ptr<Store> s = d_->store;
        const std::shared_ptr<DerivadosDaLista> d = d_->derivados;
        modelo->setComputedColumn(u"Classi"_s, [s, d](const CampoProduto& campo) { return QVariant(d->Classi(campo)); });
        modelo->setComputedColumn(u"NomeNivel3"_s,
                                  [s, d](const CampoProduto& campo) { return QVariant(d->NomeNivel3(campo)); });
    }
}

ListaProdutos::~ListaProdutos() = default;

bool ListaProdutos::eventFilter(QObject* alvo, QEvent* evento)
{
    if (alvo == d_->grade && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
            return true;  // Ctrl+Del deletes nothing from the list
    }
    // All other events, and other keys on the grid, go on as usual.
    return QObject::eventFilter(alvo, evento);
}

QWidget* ListaProdutos::painelFiltros() const { return d_->filtros; }
QWidget* ListaProdutos::faixaInformacoes() const { return d_->informacoes; }
QWidget* ListaProdutos::painelPesquisa() const { return d_->pesquisa; }

// Ten fixed columns, then LISTA1 to LISTA10, then seven more: 27 in all. Classi and NomeNivel3 are
// filled by the computed columns set in the constructor.
QList<GridColumn> ListaProdutos::colunas() const
{
    QList<GridColumn> c = {
        {u"Filial"_s, u"Filial"_s, 40, {}},
        {u"Cod_Reduz"_s, u"Codigo"_s, 60, {}},
        {u"REFERENCIA"_s, u"Referência"_s, 90, {}},
        {u"NOME1"_s, u"Descrição"_s, 280, {}},
        {u"RefFornec"_s, u"Ref. Fornec"_s, 90, {}},
        {u"MARCA"_s, u"Marca"_s, 90, {}},
        {u"QTD_EMB"_s, u"Qtd. Emb."_s, 70, {}},
        {u"CLAS_FISC"_s, u"NCM"_s, 70, {}},
        {u"PER_IPI_S"_s, u"% Ipi"_s, 50, {}},
        {u"UNID_PAD"_s, u"Unid."_s, 40, {}},
    };
    for (int i = 1; i <= 10; ++i)
        c << GridColumn{u"LISTA%1"_s.arg(i), u"Lista %1"_s.arg(i), 75, {}};
    c << GridColumn{u"LOCALIZA"_s, u"Localiza"_s, 80, {}} << GridColumn{u"Classi"_s, u"Classificação"_s, 130, {}}
      << GridColumn{u"NOME2"_s, u"Descrição 2"_s, 200, {}} << GridColumn{u"NomeNivel3"_s, u"Nivel 3"_s, 150, {}}
      << GridColumn{u"PRECO_ENTR"_s, u"Preço Entrada"_s, 80, {}} << GridColumn{u"QTD_FIS"_s, u"Saldo"_s, 80, {}}
      << GridColumn{u"OBSERV1"_s, u"Observação 1"_s, 200, {}};
    return c;
}

void ListaProdutos::abre()
{
    // Forgetting the kept level-3 names makes a reopened list read them again.
    d_->derivados->esquece();
    d_->cbSituacao->setCurrentIndex(0);
    d_->produtos.setFilter(filtroInicial(d_->filial()));
    d_->produtos.setFiltered(true);
    // noInicio puts the cursor on the first product of the installation's initial order.
    d_->mudaOrdem(ordemInicial(sessao().FatModNf), true);
    // after the window has settled the focus on its own controls
    QTimer::singleShot(0, d_->edPesquisa, [e = d_->edPesquisa] { e->setFocus(); });
}

void ListaProdutos::semFiltro() { d_->acoes.guarded([this] { d_->semFiltro(); }); }

void ListaProdutos::aplicaOrdem()
{
    // Applies the current order again; like any call to mudaOrdem, this clears the search box and
    // emits tabelaReaberta.
    d_->acoes.guarded([this] { d_->mudaOrdem(d_->ordem); });
}

// The list switches to the Codigo order and moves to the given code.
void ListaProdutos::mostraCodigo(qint64 codigo)
{
    d_->acoes.guarded([this, codigo] { d_->posicionaNoCodigo(codigo); });
}

// The report prints the grid as it stands, under the grid's own layout name.
void ListaProdutos::imprime() { RelatorioPadrao(u"Relatório de produtos"_s, *d_->grade, nomeGrade(*d_->grade)); }

void ListaProdutos::setClonar(std::function<void()> clonar) { d_->clonar = std::move(clonar); }

}  // namespace pcp

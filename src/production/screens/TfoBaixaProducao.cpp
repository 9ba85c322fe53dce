/*
 * A window for posting produced quantities against production-forecast lines. The Lista page lists
 * the branch's lines in one of three orders (rail, order, client name), with the current line's
 * formula and postings below. Incluir and Alterar start an EdicaoBaixa through iniciaInclusao or
 * iniciaAlteracao and show the Baixa page alone. Gravar or Cancelar end it through gravaBaixa or
 * cancelaBaixa, and voltaParaLista then rereads the list on the same line. Whether edicao_ holds
 * an edit drives which buttons are enabled, and TTrilho is opened on the first showing and closed
 * when the window closes.
 */
#include "TfoBaixaProducao.h"

#include "ButtonRow.h"
#include "Formats.h"
#include "LookupCombo.h"
#include "Messages.h"
#include "ProducaoTables.h"
#include "Sessao.h"
#include "TableRoutines.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Used by all four date-time fields of the Baixa page, editable and read-only alike.
const QString kMascaraDataHora = u"!99/99/0000 90:00;1;_"_s;
// The six columns that identify a forecast line; the postings grid adds Seq_Baixa to them.
const QStringList kChaveLinha{u"Filial"_s, u"Sistema"_s, u"Cod_CliFor"_s, u"Num_PdCp"_s, u"Sequencia"_s, u"Seq_Prev"_s};

// The list's layout: the forecast line and its client's name.
TableDef layoutDaLista()
{
    // The forecast table's layout with a 40-character NOME column added for the client's name the
    // list query returns.
    TableDef t = prevProdTable();
    t.string(u"NOME"_s, 40);
    return t;
}

// Day and minute, as the mask shows them.
QString textoDataHora(const QDateTime& v) { return v.isValid() ? v.toString(u"dd/MM/yyyy HH:mm"_s) : QString(); }

// Builds a DateTime field that belongs to no table column, with the day-and-minute mask; acesso
// decides whether the user can type in it.
FieldEdit* campoDataHora(const QString& nome, FieldAccess acesso)
{
    auto* e = new FieldEdit(FieldDef{nome, FieldType::DateTime, 0, {}, false});
    e->setEditMask(kMascaraDataHora);
    e->setAccess(acesso);
    return e;
}

QLabel* rotulo(const QString& texto, QWidget* campo)
{
    auto* l = new QLabel(texto);
    l->setBuddy(campo);
    return l;
}

}  // namespace

// TTrilho works on the same store over the table named Trilho and is not opened until the window
// is first shown.
TfoBaixaProducao::TfoBaixaProducao(std::shared_ptr<Store> store, QWidget* parent)
    : QWidget(parent, Qt::Window), store_(store), TTrilho(store, u"Trilho"_s)
{
    setObjectName(u"foBaixaProducao"_s);
    setWindowTitle(u"Baixa Quantidades Produzidas"_s);
    // The window survives being closed, so showing it again reopens it through showEvent, since
    // closeEvent resets aberta_.
    setAttribute(Qt::WA_DeleteOnClose, false);

    tsLista_ = montaLista();
    tsBaixa_ = montaBaixa();
    pages_ = new QTabWidget;
    pages_->setObjectName(u"pages"_s);
    pages_->addTab(tsLista_, u"Lista"_s);
    pages_->addTab(tsBaixa_, u"Baixa"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);

    actions_.nameField(u"Ini_Prod"_s, u"Data Início"_s);
    actions_.nameField(u"Fim_Prod"_s, u"Data Fim"_s);
    actions_.nameField(u"Qtd_Produz"_s, u"Qtd.Produzida"_s);
    EnterMovesFocus::install(this);
    // Only the list page is visible until an edit starts; atualizaEstados then sets the buttons
    // from the still-empty grids.
    mostraPagina(tsLista_);
    atualizaEstados();
    resize(1025, 600);
}

TfoBaixaProducao::~TfoBaixaProducao() = default;

QWidget* TfoBaixaProducao::montaLista()
{
    auto* page = new QWidget;
    page->setObjectName(u"tsLista"_s);
    auto* layout = new QVBoxLayout(page);

    // One search box per order: entering one clears the three and lists the
    // lines in its order; typing positions the list.
    auto* pesquisas = new QHBoxLayout;
    // Each box routes its focus-in through eventFilter and its typing to pesquisa; textEdited
    // fires only on user edits, not on the clear() calls in abre and entraNaPesquisa, so clearing
    // starts no search.
    auto caixa = [&](const QString& nome, const QString& texto, int largura) {
        auto* e = new QLineEdit;
        e->setObjectName(nome);
        e->setFixedWidth(largura);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString& t) { pesquisa(e, t); });
        pesquisas->addWidget(rotulo(texto, e));
        pesquisas->addWidget(e);
        pesquisas->addSpacing(12);
        return e;
    };
    edPesqTrilho = caixa(u"edPesqTrilho"_s, u"Trilho"_s, 70);
    edPesqPedido = caixa(u"edPesqPedido"_s, u"Pedido"_s, 90);
    edPesqNome = caixa(u"edPesqNome"_s, u"Cliente"_s, 260);
    pesquisas->addStretch(1);
    layout->addLayout(pesquisas);

    linhas_ = new CursorTableModel(this);
    // date-times show to the minute, as their mask enters them
    linhas_->setColumns({{u"Cod_Trilho"_s, u"Trilho"_s, 45, {}},
                         {u"Num_PdCp"_s, u"Pedido"_s, 55, {}},
                         {u"Sequencia"_s, u"Seq."_s, 38, {}},
                         {u"Seq_Prev"_s, u"Seq.Prv."_s, 58, {}},
                         {u"NOME"_s, u"Cliente"_s, 245, {}},
                         {u"Quantidade"_s, u"Quantidade"_s, 85, {}},
                         {u"Ini_Prev"_s, u"Início Previsão"_s, 142, {}},
                         {u"Fim_Prev"_s, u"Fim Previsão"_s, 142, {}},
                         {u"Qtd_Hora"_s, u"Qtd.p/Hora"_s, 78, {}},
                         {u"Qtd_Saldo"_s, u"Qtd.Saldo"_s, 85, {}}});
    linhas_->setLinkFields(kChaveLinha);
    grPrevisoes = new QTableView;
    grPrevisoes->setObjectName(u"grPrevisoes"_s);
    setUpGrid(*grPrevisoes, *linhas_);
    // Any change of current row, by keyboard, mouse or setCurrentIndex, reloads the formula and
    // postings through linhaMudou.
    connect(grPrevisoes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { actions_.guarded([&] { linhaMudou(); }); });
    layout->addWidget(grPrevisoes, 3);

    // The formula of the line's order item, and the line's postings.
    auto* formula = new QHBoxLayout;
    // Display only: linhaMudou fills it from the line's order item and nothing writes it back.
    edFormula = new FieldEdit(FieldDef{u"Formula"_s, FieldType::String, 10, {}, false});
    edFormula->setObjectName(u"edFormula"_s);
    edFormula->setAccess(FieldAccess::ReadOnly);
    formula->addWidget(rotulo(u"ST"_s, edFormula));
    formula->addWidget(edFormula);
    formula->addStretch(1);
    layout->addLayout(formula);

    baixas_ = new CursorTableModel(this);
    baixas_->setColumns({{u"Filial"_s, u"Filial"_s, 45, {}},
                         {u"Cod_CliFor"_s, u"Cliente"_s, 55, {}},
                         {u"Num_PdCp"_s, u"Pedido"_s, 60, {}},
                         {u"Sequencia"_s, u"Seq."_s, 40, {}},
                         {u"Seq_Prev"_s, u"Seq.Prv."_s, 55, {}},
                         {u"Seq_Baixa"_s, u"Seq.Bx."_s, 55, {}},
                         {u"Qtd_Produz"_s, u"Qtd.Produzida"_s, 95, {}},
                         {u"Ini_Prod"_s, u"Início Produção"_s, 142, {}},
                         {u"Fim_Prod"_s, u"Fim Produção"_s, 142, {}}});
    // A posting is identified by its line's key plus Seq_Baixa.
    baixas_->setLinkFields(QStringList(kChaveLinha) << u"Seq_Baixa"_s);
    grBaixas = new QTableView;
    grBaixas->setObjectName(u"grBaixas"_s);
    setUpGrid(*grBaixas, *baixas_);
    // Moving among postings reads nothing; it only re-enables Alterar and Excluir.
    connect(grBaixas->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { atualizaEstados(); });
    layout->addWidget(grBaixas, 2);

    auto* botoes = new ButtonRow;
    btIncluir = botoes->add(u"btIncluir"_s, u"Incluir"_s);
    btAlterar = botoes->add(u"btAlterar"_s, u"Alterar"_s);
    btExcluir = botoes->add(u"btExcluir"_s, u"Excluir"_s);
    btFechar = botoes->add(u"btFechar"_s, u"Fechar"_s);
    layout->addLayout(botoes);
    connect(btIncluir, &QPushButton::clicked, this, &TfoBaixaProducao::btIncluirClick);
    connect(btAlterar, &QPushButton::clicked, this, &TfoBaixaProducao::btAlterarClick);
    connect(btExcluir, &QPushButton::clicked, this, &TfoBaixaProducao::btExcluirClick);
    connect(btFechar, &QPushButton::clicked, this, &TfoBaixaProducao::btFecharClick);
    return page;
}

QWidget* TfoBaixaProducao::montaBaixa()
{
    auto* page = new QWidget;
    page->setObjectName(u"tsBaixa"_s);
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);

    edIniProd = campoDataHora(u"Ini_Prod"_s, FieldAccess::Editable);
    edFimProd = campoDataHora(u"Fim_Prod"_s, FieldAccess::Editable);
    // Built once per process; the quantity field takes its definition from the Qtd_Produz column
    // of the posting table.
    static const TableDef baixa = bxPrvPrdTable();
    edQtdProduz = new FieldEdit(*baixa.findField(u"Qtd_Produz"_s));
    lbProduto = new QLabel;
    lbProduto->setObjectName(u"lbProduto"_s);
    lbProduto->setMinimumWidth(360);
    // the balance lines up with the quantity above it
    lbSaldo = new QLabel;
    lbSaldo->setObjectName(u"lbSaldo"_s);
    lbSaldo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Matching the quantity field's width makes the right-aligned balance end under the quantity's
    // digits.
    lbSaldo->setFixedWidth(edQtdProduz->sizeHint().width());
    lbSaldo->setContentsMargins(0, 0, 6, 0);
    edIniPrev = campoDataHora(u"Ini_Prev"_s, FieldAccess::ReadOnly);
    edFimPrev = campoDataHora(u"Fim_Prev"_s, FieldAccess::ReadOnly);
    // A LookupCombo over Cod_Trilho and Descricao; mostraEdicao fills it from TTrilho and selects
    // the posting's rail by its code as item data.
    cbTrilho = new LookupCombo(u"Cod_Trilho"_s, u"Cod_Trilho"_s, u"Descricao"_s);
    // The balance is recomputed when the quantity field finishes editing, not on each keystroke.
    connect(edQtdProduz, &QLineEdit::editingFinished, this, [this] { mostraSaldo(); });

    form->addRow(rotulo(u"Data Início"_s, edIniProd), edIniProd);
    form->addRow(rotulo(u"Data Fim"_s, edFimProd), edFimProd);
    form->addRow(rotulo(u"Qtd.Produzida"_s, edQtdProduz), edQtdProduz);
    form->addRow(rotulo(u"Produto"_s, lbProduto), lbProduto);
    form->addRow(rotulo(u"Saldo"_s, lbSaldo), lbSaldo);
    form->addRow(rotulo(u"Previsão Inicial"_s, edIniPrev), edIniPrev);
    form->addRow(rotulo(u"Previsão Final"_s, edFimPrev), edFimPrev);
    form->addRow(rotulo(u"Funcionário"_s, cbTrilho), cbTrilho);
    layout->addLayout(form);
    layout->addStretch(1);

    auto* botoes = new ButtonRow;
    BotaoGravar = botoes->add(u"BotaoGravar"_s, u"Gravar"_s);
    BotaoCancelar = botoes->add(u"BotaoCancelar"_s, u"Cancelar"_s);
    layout->addLayout(botoes);
    connect(BotaoGravar, &QPushButton::clicked, this, &TfoBaixaProducao::BotaoGravarClick);
    connect(BotaoCancelar, &QPushButton::clicked, this, &TfoBaixaProducao::BotaoCancelarClick);

    // Tab and Enter: the fields the user types, then "Gravar".
    QWidget::setTabOrder(edIniProd, edFimProd);
    QWidget::setTabOrder(edFimProd, edQtdProduz);
    QWidget::setTabOrder(edQtdProduz, cbTrilho);
    QWidget::setTabOrder(cbTrilho, BotaoGravar);
    QWidget::setTabOrder(BotaoGravar, BotaoCancelar);
    return page;
}

// Only the branch is set, read from the session on each call, so every action uses the branch
// current at that moment.
ContextoBaixaProducao TfoBaixaProducao::contexto() const
{
    ContextoBaixaProducao c;
    c.filial = sessao().FilialAtual;
    return c;
}

// ---- opening and closing -----------------------------------------------------------------

void TfoBaixaProducao::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous shows, such as restoring a minimized window, and repeated shows while open do
    // nothing, so the list is read once per opening.
    if (event->spontaneous() || aberta_)
        return;
    aberta_ = true;
    actions_.guarded([&] { abre(); });
    // Focus goes to the list even when opening failed inside guarded.
    grPrevisoes->setFocus();
}

void TfoBaixaProducao::abre()
{
    // The index is set before opening and the range right after, which limits the rails to the
    // current branch.
    TTrilho.setIndexName(u"Descricao"_s);
    TTrilho.open();
    TTrilho.setRange({sessao().FilialAtual}, {sessao().FilialAtual});
    for (QLineEdit* e : {edPesqTrilho, edPesqPedido, edPesqNome})
        e->clear();
    mostraPagina(tsLista_);
    // Each opening starts in rail order, with all three search boxes empty.
    leLinhas(OrdemBaixas::Trilho);
}

void TfoBaixaProducao::closeEvent(QCloseEvent* event)
{
    // Closing during an edit asks before discarding typed changes; a refusal keeps the window and
    // the edit open, while an edit with no changes is cancelled without asking.
    if (editing()) {
        if (alterouCampos() && !confirma(u"Deseja descartar as alterações?"_s)) {
            event->ignore();
            return;
        }
        BotaoCancelarClick();
    }
    // aberta_ is reset after fecha so that the next showing reads everything again.
    actions_.guarded([&] { fecha(); });
    aberta_ = false;
    QWidget::closeEvent(event);
}

void TfoBaixaProducao::fecha()
{
    // Both grids are emptied and the combo cleared before the rail table it was filled from is
    // closed.
    linhas_->clear();
    baixas_->clear();
    cbTrilho->clear();
    TTrilho.close();
}

// ---- the list ----------------------------------------------------------------------------

void TfoBaixaProducao::leLinhas(OrdemBaixas ordem, const std::optional<ChaveLinhaPrevisao>& manter)
{
    // ordem_ is updated before the query so that later searches compare against the order actually
    // listed.
    ordem_ = ordem;
    linhas_->setQuery(store_, consultaLinhasBaixa(ordem), {sessao().FilialAtual}, layoutDaLista());
    // the line stays current where it still is listed
    const int row = manter ? linhaDaChave(store_->db(), sessao().FilialAtual, ordem, *manter) : 0;
    selecionaLinha(std::max(row, 0));
}

void TfoBaixaProducao::selecionaLinha(int row)
{
    // Clamped to the last row; on an empty list row becomes -1 and the index invalid, which clears
    // the current line.
    if (row >= linhas_->rowCount())
        row = linhas_->rowCount() - 1;
    const QModelIndex i = row >= 0 ? linhas_->index(row, 0) : QModelIndex();
    // setCurrentIndex emits currentRowChanged only when the index changes, so after a requery that
    // lands on the same row linhaMudou is called directly to reload the postings.
    if (grPrevisoes->currentIndex() == i)
        linhaMudou();
    else
        grPrevisoes->setCurrentIndex(i);  // linhaMudou follows
    if (i.isValid())
        grPrevisoes->scrollTo(i);
}

std::optional<ChaveLinhaPrevisao> TfoBaixaProducao::linhaAtual() const
{
    const QModelIndex i = grPrevisoes->currentIndex();
    if (!i.isValid())
        return std::nullopt;
    const int r = i.row();
    ChaveLinhaPrevisao l;
    // Keys are read as long long and narrowed to int where ChaveLinhaPrevisao holds ints.
    l.item.filial = int(linhas_->value(r, u"Filial"_s).toLongLong());
    l.item.sistema = linhas_->value(r, u"Sistema"_s).toString();
    l.item.codCliFor = linhas_->value(r, u"Cod_CliFor"_s).toLongLong();
    l.item.numPdcp = linhas_->value(r, u"Num_PdCp"_s).toLongLong();
    l.item.numItem = int(linhas_->value(r, u"Sequencia"_s).toLongLong());
    l.seqPrev = int(linhas_->value(r, u"Seq_Prev"_s).toLongLong());
    return l;
}

std::optional<ChaveBaixa> TfoBaixaProducao::baixaAtual() const
{
    const std::optional<ChaveLinhaPrevisao> l = linhaAtual();
    const QModelIndex i = grBaixas->currentIndex();
    // A posting key needs both a current line and a current posting row.
    if (!l || !i.isValid())
        return std::nullopt;
    return ChaveBaixa{*l, int(baixas_->value(i.row(), u"Seq_Baixa"_s).toLongLong())};
}

// A new current line: its item's formula and its postings.
void TfoBaixaProducao::linhaMudou()
{
    const std::optional<ChaveLinhaPrevisao> l = linhaAtual();
    // No current line: the formula and postings are emptied and the buttons are reset to match.
    if (!l) {
        edFormula->showValue({});
        baixas_->clear();
        atualizaEstados();
        return;
    }
    // The formula comes from the line's order item in Pdcpi, matched by branch, system, order
    // number, client and item number.
    edFormula->showValue(store_->db()
                             .prepare(u"SELECT Formula FROM Pdcpi WHERE Filial = ? AND SISTEMA = ? AND Num_Pdcp = ? "
                                      "AND Cod_Clifor = ? AND Num_Item = ?"_s)
                             .bindList({l->item.filial, l->item.sistema, l->item.numPdcp, l->item.codCliFor,
                                        l->item.numItem})
                             .scalar());
    baixas_->setQuery(store_, consultaBaixasDaLinha(), parametrosDaLinha(*l), bxPrvPrdTable());
    // The first posting becomes current so that Alterar and Excluir are available without a click.
    if (baixas_->rowCount() > 0)
        grBaixas->setCurrentIndex(baixas_->index(0, 0));
    atualizaEstados();
}

bool TfoBaixaProducao::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus-in on the three search boxes is handled; the event still goes on to the base
    // filter, so the box gets its focus as usual.
    if (event->type() == QEvent::FocusIn)
        for (QLineEdit* e : {edPesqTrilho, edPesqPedido, edPesqNome})
            if (watched == e)
                actions_.guarded([&] { entraNaPesquisa(e); });
    return QWidget::eventFilter(watched, event);
}

// Entering a search box clears the three and lists the lines in its order.
void TfoBaixaProducao::entraNaPesquisa(QLineEdit* caixa)
{
    for (QLineEdit* e : {edPesqTrilho, edPesqPedido, edPesqNome})
        e->clear();
    // Any box other than the rail and order boxes is taken as the name box.
    const OrdemBaixas ordem = caixa == edPesqTrilho   ? OrdemBaixas::Trilho
                              : caixa == edPesqPedido ? OrdemBaixas::Pedido
                                                      : OrdemBaixas::Nome;
    // The list is reread only when the order changes, so returning to a box of the same order
    // keeps the current line.
    if (ordem != ordem_)
        leLinhas(ordem);
}

// Typing positions the list on the first line that begins with the text.
void TfoBaixaProducao::pesquisa(QLineEdit* caixa, const QString& texto)
{
    actions_.guarded([&] {
        // The order is checked again before searching, so the row that linhaDaPesquisa finds is a
        // row of the order actually listed.
        if (caixa == edPesqTrilho && ordem_ != OrdemBaixas::Trilho)
            leLinhas(OrdemBaixas::Trilho);
        else if (caixa == edPesqPedido && ordem_ != OrdemBaixas::Pedido)
            leLinhas(OrdemBaixas::Pedido);
        else if (caixa == edPesqNome && ordem_ != OrdemBaixas::Nome)
            leLinhas(OrdemBaixas::Nome);
        // A negative row, meaning no line begins with the text, leaves the current line where it
        // is.
        const int row = linhaDaPesquisa(store_->db(), sessao().FilialAtual, ordem_, texto);
        if (row >= 0)
            selecionaLinha(row);
    });
}

// ---- states ------------------------------------------------------------------------------

void TfoBaixaProducao::mostraPagina(QWidget* pagina)
{
    // The target tab is made visible before it becomes current and the other is hidden afterwards,
    // so the current tab is never a hidden one.
    pages_->setTabVisible(pages_->indexOf(pagina), true);
    pages_->setCurrentWidget(pagina);
    for (QWidget* p : {tsLista_, tsBaixa_})
        if (p != pagina)
            pages_->setTabVisible(pages_->indexOf(p), false);
}

void TfoBaixaProducao::atualizaEstados()
{
    const bool browsing = !editing();
    const bool temLinha = grPrevisoes->currentIndex().isValid();
    // A posting counts only under a current line, since the postings shown belong to that line.
    const bool temBaixa = temLinha && baixas_->rowCount() > 0 && grBaixas->currentIndex().isValid();
    btIncluir->setEnabled(browsing && temLinha);
    btAlterar->setEnabled(browsing && temBaixa);
    btExcluir->setEnabled(browsing && temBaixa);
    btFechar->setEnabled(browsing);
    BotaoGravar->setEnabled(!browsing);
    BotaoCancelar->setEnabled(!browsing);
}

// ---- Incluir, Alterar, Excluir ---------------------------------------------------------------

void TfoBaixaProducao::btIncluirClick()
{
    // Clicks are ignored while an edit is open.
    if (editing())
        return;
    actions_.guarded([&] {
        const std::optional<ChaveLinhaPrevisao> l = linhaAtual();
        if (!l)
            return;
        // With no edit started, the list is reread keeping the line, which may by now sit
        // elsewhere or no longer be listed.
        std::optional<EdicaoBaixa> e = iniciaInclusao(*store_, contexto(), *l, QDateTime::currentDateTime());
        if (!e) {
            leLinhas(ordem_, l);  // the line may have changed meanwhile
            return;
        }
        edicao_ = std::move(*e);
        mostraEdicao();
    });
}

void TfoBaixaProducao::btAlterarClick()
{
    if (editing())
        return;
    actions_.guarded([&] {
        const std::optional<ChaveBaixa> b = baixaAtual();
        if (!b)
            return;
        // When RepeteSeBloqueado returns false, edicao_ is reset so no partial edit remains, and
        // the list is reread on the posting's line.
        const bool iniciada = RepeteSeBloqueado([&] { edicao_ = iniciaAlteracao(*store_, contexto(), *b); });
        if (!iniciada) {
            edicao_.reset();
            leLinhas(ordem_, b->linha);
            return;
        }
        mostraEdicao();
    });
}

void TfoBaixaProducao::btExcluirClick()
{
    if (editing())
        return;
    actions_.guarded([&] {
        const std::optional<ChaveBaixa> b = baixaAtual();
        if (!b || !confirma(u"Confirma eliminação deste registro ?"_s))
            return;
        // The list is reread after the delete attempt, so the postings shown match the table
        // whether or not it went through.
        RepeteSeBloqueado([&] { excluiBaixa(*store_, contexto(), *b); });
        leLinhas(ordem_, b->linha);
        grBaixas->setFocus();
    });
}

// The page "Baixa" alone, with the posting's values.
void TfoBaixaProducao::mostraEdicao()
{
    const EdicaoBaixa& e = *edicao_;
    edIniProd->setText(textoDataHora(e.baixa.iniProd));
    edFimProd->setText(textoDataHora(e.baixa.fimProd));
    // The field shows three decimals while Decimal4 holds four; qtdDigitada returns the loaded
    // value as long as this text is untouched.
    edQtdProduz->showValue(e.baixa.qtdProduz.toDouble());
    lbProduto->setText(e.produto);
    edIniPrev->setText(textoDataHora(e.iniPrev));
    edFimPrev->setText(textoDataHora(e.fimPrev));
    cbTrilho->fill(TTrilho);
    // A rail code of 0 selects nothing (index -1) instead of searching the combo for 0.
    cbTrilho->setCurrentIndex(e.baixa.codTrilho ? cbTrilho->findData(e.baixa.codTrilho) : -1);
    mostraSaldo();
    // A snapshot of the texts as shown; alterouCampos and Gravar compare against it to tell which
    // fields the user changed.
    textosDaEdicao_ = {edIniProd->text(), edFimProd->text(), edQtdProduz->text(), cbTrilho->currentText()};
    mostraPagina(tsBaixa_);
    atualizaEstados();
    edIniProd->setFocus(Qt::OtherFocusReason);
    edIniProd->selectAll();
}

// "Saldo": the balance offered minus the quantity typed.
void TfoBaixaProducao::mostraSaldo()
{
    if (!edicao_)
        return;
    Decimal4 qtd;
    try {
        qtd = qtdDigitada();
    } catch (const std::exception&) {
        return;  // "Gravar" says what is wrong with it
    }
    // For example, a balance offered of 100 with 12.5 typed shows 87.500.
    lbSaldo->setText(formatText(u"%10.3n"_s, {(edicao_->saldoOferecido - qtd).toDouble()}));
}

// The quantity: the one loaded while its text is as shown (the display has
// three decimals, the value four), else the text read.
Decimal4 TfoBaixaProducao::qtdDigitada() const
{
    // Unchanged field: the loaded four-decimal value is returned, so 12.3456 shown as 12.346 is
    // saved without rounding.
    if (!edQtdProduz->changed())
        return edicao_->baixa.qtdProduz;
    const QVariant q = edQtdProduz->value();
    // An empty field reads as null and counts as zero.
    return Decimal4::fromDouble(q.isNull() ? 0.0 : q.toDouble());
}

bool TfoBaixaProducao::alterouCampos() const
{
    // Any difference in the four texts, including the rail combo's text, counts as a change.
    return textosDaEdicao_
           != QStringList{edIniProd->text(), edFimProd->text(), edQtdProduz->text(), cbTrilho->currentText()};
}

// ---- Gravar, Cancelar --------------------------------------------------------------------------

void TfoBaixaProducao::BotaoGravarClick()
{
    if (!editing())
        return;
    actions_.guarded([&] {
        // Starts from the loaded posting, so fields the user did not change keep their exact
        // stored values.
        Baixa v = edicao_->baixa;
        // the texts first: one that is no date or number names its field
        const struct {
            FieldEdit* campo;
            QString rotulo;
            QString mostrado;
            QDateTime* valor;
        } datas[] = {{edIniProd, u"Data Início"_s, textosDaEdicao_.value(0), &v.iniProd},
                     {edFimProd, u"Data Fim"_s, textosDaEdicao_.value(1), &v.fimProd}};
        for (const auto& d : datas) {
            if (d.campo->text() == d.mostrado)
                continue;  // as loaded, to the second
            // An absent result stores an invalid QDateTime through value_or; a present but invalid
            // one stops the save with its field named and focused.
            const std::optional<QDateTime> lida = leDataHoraDigitada(d.campo->fieldText());
            if (lida && !lida->isValid()) {
                mostraErro(u"'%1' não é uma data e hora válidas (campo %2)"_s.arg(d.campo->fieldText().trimmed(),
                                                                                   d.rotulo));
                d.campo->setFocus(Qt::OtherFocusReason);
                return;
            }
            *d.valor = lida.value_or(QDateTime());
        }
        try {
            // Only DbError is caught here, while mostraSaldo swallows any std::exception from the
            // same read.
            v.qtdProduz = qtdDigitada();
        } catch (const DbError& e) {
            actions_.showError(e);
            edQtdProduz->setFocus(Qt::OtherFocusReason);
            return;
        }
        v.codTrilho = cbTrilho->chosen().toLongLong();

        const GravacaoBaixa r = gravaBaixa(*store_, contexto(), *edicao_, v);
        // On refusal the edit stays open and the focus goes to the field gravaBaixa names;
        // CampoBaixa::Nenhum moves no focus.
        if (!r.gravada) {
            switch (r.campo) {
            case CampoBaixa::DataInicio: edIniProd->setFocus(Qt::OtherFocusReason); break;
            case CampoBaixa::DataFim: edFimProd->setFocus(Qt::OtherFocusReason); break;
            case CampoBaixa::QtdProduzida: edQtdProduz->setFocus(Qt::OtherFocusReason); break;
            case CampoBaixa::Nenhum: break;
            }
            return;
        }
        // The saved posting's sequence lets the list reselect it, including a posting that was
        // just included.
        voltaParaLista(r.baixa.chave.seqBaixa);
    });
}

void TfoBaixaProducao::BotaoCancelarClick()
{
    if (!editing())
        return;
    // Only an alteration has a posting to reselect; a cancelled inclusion returns to the list with
    // none.
    const std::optional<int> seq =
        edicao_->modo == ModoBaixa::Alteracao ? std::optional<int>(edicao_->baixa.chave.seqBaixa) : std::nullopt;
    // The return to the list sits outside guarded, after cancelaBaixa has been tried.
    actions_.guarded([&] { cancelaBaixa(*store_, contexto(), *edicao_); });
    voltaParaLista(seq);
}

// Back to "Lista": the edit ends (its lock released), the list is read again
// on the same line and the focus goes to its postings.
void TfoBaixaProducao::voltaParaLista(const std::optional<int>& seqBaixa)
{
    // The line's key is copied before edicao_, which holds it, is reset.
    const ChaveLinhaPrevisao linha = edicao_->baixa.chave.linha;
    edicao_.reset();
    textosDaEdicao_.clear();
    mostraPagina(tsLista_);
    actions_.guarded([&] {
        leLinhas(ordem_, linha);
        // Scans the line's postings for the sequence; if it is no longer there, the first posting
        // that linhaMudou made current stays current.
        if (seqBaixa)
            for (int r = 0; r < baixas_->rowCount(); ++r)
                if (baixas_->value(r, u"Seq_Baixa"_s).toLongLong() == *seqBaixa)
                    grBaixas->setCurrentIndex(baixas_->index(r, 0));
    });
    atualizaEstados();
    // Focus lands on the postings grid, next to the posting just saved or cancelled.
    grBaixas->setFocus();
}

}  // namespace pcp

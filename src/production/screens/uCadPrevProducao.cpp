/*
 * Register screen for production-forecast lines (PrevProd). The list page chains three grids: the
 * orders, the current order's items, and the current item's lines in the register's own grid. Each
 * row change sets pedido_ or item_ and rereads the next level, and mostraPrimeira keeps the chain
 * moving when a level comes back empty. The entry page edits one line (rail, start, hourly rate,
 * quantity), shows the item's product, balance saldo_ and needed hours read-only, and shows the
 * rail's other lines and timeline below. Saving goes through gravaPrevisao and then relocates the
 * cursor on the stored line. Insert, edit, delete and save all need item_ to be set.
 */
#include "uCadPrevProducao.h"

#include "ButtonRow.h"
#include "DbError.h"
#include "Formats.h"
#include "LinhaTempo.h"
#include "LinhaTempoTrilhos.h"
#include "LookupCombo.h"
#include "Messages.h"
#include "ProducaoTables.h"
#include "Sessao.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QFormLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// In "90:00" the hour's first digit is optional.
const QString kMascaraDataHora = u"!99/99/0000 90:00;1;_"_s;
const QString kMascaraData = u"!99/99/0000;1;_"_s;

// The placeholders take filial, the production system, the order number and the client, in that
// order.
const QString kItensDoPedido = u"SELECT * FROM Pdcpi WHERE Filial = ? AND SISTEMA = ? AND Num_Pdcp = ? "
                               u"AND Cod_Clifor = ? ORDER BY Num_Item"_s;
// Its five placeholders follow valoresItem's order: filial, sistema, client, order, item.
const QString kLinhasDoItem = u"SELECT * FROM PrevProd WHERE Filial = ? AND Sistema = ? AND Cod_CliFor = ? "
                              u"AND Num_PdCp = ? AND Sequencia = ? ORDER BY Seq_Prev"_s;
// The rail's lines from the order's issue date on, within the
// branch, whose index on Filial, Cod_Trilho, Ini_Prev reads them in order.
const QString kLinhasDoTrilho = u"SELECT * FROM PrevProd WHERE Filial = ? AND Cod_Trilho = ? AND Ini_Prev >= ?"_s;
// Appended to kLinhasDoTrilho before kPorInicio. It excludes one line by its five key fields;
// Filial is already fixed by the first part.
const QString kMenosALinha = u" AND NOT (Sistema = ? AND Cod_CliFor = ? AND Num_PdCp = ? AND Sequencia = ? "
                             u"AND Seq_Prev = ?)"_s;
// After the start, the full key keeps lines with the same start in a fixed order.
const QString kPorInicio = u" ORDER BY Ini_Prev, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev"_s;

// These names line up by index with valoresItem's values. initNewRecord and locate pair them
// position by position.
const QStringList kChaveItem{u"Filial"_s, u"Sistema"_s, u"Cod_CliFor"_s, u"Num_PdCp"_s, u"Sequencia"_s};

QVariantList valoresItem(const ChaveItem& i) { return {i.filial, i.sistema, i.codCliFor, i.numPdcp, i.numItem}; }

QTableView* grade(const QString& nome, CursorTableModel& modelo)
{
    auto* g = new QTableView;
    g->setObjectName(nome);
    setUpGrid(*g, modelo);
    return g;
}

// A box the screen fills: shown, never typed into, passed over by Tab and Enter.
QLineEdit* mostrador(const QString& nome, int caracteres)
{
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(u'0') * (caracteres + 1) + 12);
    return e;
}

// After its model was read again (which leaves no current row): the first row
// becomes current, and the grid's row change runs `mudou`; an empty grid runs it
// with no row.
void mostraPrimeira(QTableView& grade, CursorTableModel& modelo, const std::function<void(int)>& mudou)
{
    // Setting the current index emits the selection model's row change, which calls the handler.
    // An empty model emits nothing, so the handler is called directly with -1.
    if (modelo.rowCount() > 0)
        grade.setCurrentIndex(modelo.index(0, 0));
    else
        mudou(-1);
}

// Entering a box by the user's doing, not by the window coming back to the
// front or a list closing over it.
bool entradaDoUsuario(const QEvent* event)
{
    // The cast relies on the caller having checked for a focus event first.
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(event)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

QLabel* rotulo(const QString& texto, QWidget* campo = nullptr)
{
    auto* l = new QLabel(texto);
    if (campo)
        l->setBuddy(campo);
    return l;
}

}  // namespace

TfoCadPrevProducao::TfoCadPrevProducao(std::shared_ptr<Store> store, QWidget* parent)
    : RegisterScreen(u"foCadPrevProducao"_s, u"Cadastro de Previsões de Produção"_s, Layout::TwoPages, parent),
      tbPrev(store, u"PrevProd"_s),
      TTrilho(std::move(store), u"Trilho"_s)
{
    setTable(&tbPrev);
    // the forecast lines of the current item: the register's own grid
    grid()->setObjectName(u"grPrevisoes"_s);
    // Five null parameters match no row, so the lines grid lists nothing until an item is chosen.
    setGridQuery(kLinhasDoItem, {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
                 {{u"Seq_Prev"_s, u"Seq"_s, 40, {}},
                  {u"Cod_Trilho"_s, u"Trilho"_s, 50, {}},
                  {u"Quantidade"_s, u"Quantidade"_s, 100, {}},
                  {u"Ini_Prev"_s, u"Início Previsão"_s, 120, {}},
                  {u"Fim_Prev"_s, u"Fim Previsão"_s, 120, {}},
                  {u"Qtd_Hora"_s, u"Qtd.p/Hora"_s, 90, {}},
                  {u"Qtd_Saldo"_s, u"Qtd.Saldo"_s, 100, {}}});
    listTools()->addWidget(montaLista());
    if (auto* lista = qobject_cast<QBoxLayout*>(listPage()->layout())) {
        lista->setStretch(0, 5);  // searches, orders and items
        lista->setStretch(1, 2);  // the item's lines
    }

    setEntryTitle(u"Lançamentos"_s);
    TTrilho.setIndexName(u"Descricao"_s);
    cbTrilho = new LookupCombo(u"Cod_Trilho"_s, u"Cod_Trilho"_s, u"Descricao"_s);
    btOK = makeButton(u"btOK"_s, u"OK"_s);
    addField(u"Trilho"_s, cbTrilho, btOK);
    edIniPrev = addField(u"Data Início"_s, u"Ini_Prev"_s, FieldAccess::Editable, kMascaraDataHora);
    // shown only: without the mask an empty end is a blank box (the field's
    // display format still leaves the seconds out)
    edFimPrev = addField(u"Data Fim"_s, u"Fim_Prev"_s, FieldAccess::ReadOnly);
    // The end box gets the same width as the masked start box.
    edFimPrev->setFixedWidth(edIniPrev->sizeHint().width());
    edQtdHora = addField(u"Qtd.por Hora"_s, u"Qtd_Hora"_s);
    edQuantidade = addField(u"Quantidade"_s, u"Quantidade"_s);
    edProduto = mostrador(u"edProduto"_s, 60);
    edProduto->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edProduto->setMinimumWidth(edProduto->fontMetrics().horizontalAdvance(u'M') * 30);
    entryForm()->addRow(rotulo(u"Produto"_s, edProduto), edProduto);
    edSaldo = mostrador(u"edSaldo"_s, 14);
    entryForm()->addRow(rotulo(u"Saldo"_s, edSaldo), edSaldo);
    edQtdeHoras = mostrador(u"edQtdeHoras"_s, 10);
    entryForm()->addRow(rotulo(u"Qtde. Horas"_s, edQtdeHoras), edQtdeHoras);
    edDataFim = addField(u"Data Final"_s, u"Data_Fim"_s, FieldAccess::Editable, kMascaraData);
    addEntryWidget(montaTrilho());

    connect(btOK, &QPushButton::clicked, this, &TfoCadPrevProducao::btOKClick);
    // While editing, a rail change redraws only the timeline. The rail's lines grid waits for OK.
    connect(cbTrilho, &QComboBox::currentIndexChanged, this, [this] {
        if (editing())
            guarded([&] { mostraLinhaTempo(cbTrilho->chosen()); });
    });
    // These boxes' focus changes are handled in eventFilter.
    cbTrilho->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(edIniPrev), static_cast<QWidget*>(edQtdHora),
                       static_cast<QWidget*>(edQuantidade)})
        w->installEventFilter(this);
    resize(780, 640);
}

TfoCadPrevProducao::~TfoCadPrevProducao() = default;

QWidget* TfoCadPrevProducao::montaLista()
{
    auto* painel = new QWidget;
    painel->setObjectName(u"pnPedidos"_s);
    auto* layout = new QVBoxLayout(painel);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* pesquisas = new QHBoxLayout;
    const auto caixa = [&](const QString& nome, const QString& texto, int tamanho, int estica) {
        auto* e = new QLineEdit;
        e->setObjectName(nome);
        e->setMaxLength(tamanho);
        e->installEventFilter(this);  // entering it
        // textEdited fires only on typing, not on the clear() calls in entraPesquisa, so clearing
        // the boxes starts no search.
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString& t) { pesquisa(e, t); });
        pesquisas->addWidget(rotulo(texto, e));
        pesquisas->addWidget(e, estica);
        return e;
    };
    edPesqPedido = caixa(u"edPesqPedido"_s, u"Pedido"_s, 10, 1);
    edPesqCliente = caixa(u"edPesqCliente"_s, u"Cód.Cliente"_s, 10, 1);
    edPesqNome = caixa(u"edPesqNome"_s, u"Nome Cliente"_s, 40, 2);
    layout->addLayout(pesquisas);

    qPedidos = new CursorTableModel(this);
    qPedidos->setColumns({{u"NUM_PDCP"_s, u"Pedido"_s, 80, {}},
                          {u"COD_CLIFOR"_s, u"Cód.Cliente"_s, 80, {}},
                          {u"NOME"_s, u"Nome Cliente"_s, 320, {}},
                          {u"DT_EMISSAO"_s, u"Emissão"_s, 90, {}}});
    qPedidos->setLinkFields({u"FILIAL"_s});
    grPedidos = grade(u"grPedidos"_s, *qPedidos);
    layout->addWidget(grPedidos, 3);
    // An order row change sets pedido_ and rereads the items.
    connect(grPedidos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { pedidoAtual(atual.row()); });

    qItens = new CursorTableModel(this);
    qItens->setColumns({{u"Num_Item"_s, u"Item"_s, 40, {}},
                        {u"Cod_Reduz"_s, u"Código"_s, 60, {}},
                        {u"DESCR_PROD"_s, u"Descrição"_s, 300, {}},
                        {u"QUANTIDADE"_s, u"Quantidade"_s, 110, {}},
                        {u"Cod_Deposi"_s, u"Depós."_s, 50, {}},
                        {u"TAMANHO"_s, u"Tamanho"_s, 60, {}}});
    grItens = grade(u"grItens"_s, *qItens);
    layout->addWidget(rotulo(u"Itens do pedido"_s, grItens));
    layout->addWidget(grItens, 2);
    // An item row change sets item_ and rereads the item's lines.
    connect(grItens->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { itemAtual(atual.row()); });
    layout->addWidget(rotulo(u"Previsões do item"_s, grid()));  // the register's grid follows
    return painel;
}

// The rail's lines, and below them the rail's timeline.
QWidget* TfoCadPrevProducao::montaTrilho()
{
    // The lines grid and the timeline start hidden. OK, or an edit, shows the lines, and
    // mostraLinhaTempo shows the timeline.
    pnTrilho = new QWidget;
    pnTrilho->setObjectName(u"pnTrilho"_s);
    layTrilho = new QVBoxLayout(pnTrilho);
    layTrilho->setContentsMargins(0, 0, 0, 0);
    qTrilho = new CursorTableModel(this);
    qTrilho->setColumns({{u"Num_PdCp"_s, u"Pedido"_s, 70, {}},
                         {u"Sequencia"_s, u"Seq"_s, 40, {}},
                         {u"Seq_Prev"_s, u"Seq.Prv."_s, 55, {}},
                         {u"Cod_Trilho"_s, u"Trilho"_s, 50, {}},
                         {u"Quantidade"_s, u"Quantidade"_s, 100, {}},
                         {u"Ini_Prev"_s, u"Início Previsão"_s, 120, {}},
                         {u"Fim_Prev"_s, u"Fim Previsão"_s, 120, {}}});
    grTrilho = grade(u"grTrilho"_s, *qTrilho);
    grTrilho->setFocusPolicy(Qt::ClickFocus);  // Enter goes from "Data Final" to "Gravar"
    grTrilho->hide();
    layTrilho->addWidget(grTrilho, 1);
    // The timeline reads through the same store as the register's table.
    linhaTempo = new LinhaTempoTrilhos(tbPrev.storePtr(), pnTrilho);
    linhaTempo->setMinimumHeight(160);
    linhaTempo->hide();
    layTrilho->addWidget(linhaTempo, 1);
    return pnTrilho;
}

// ---- opening and closing ----------------------------------------------------------------

void TfoCadPrevProducao::openTables()
{
    // Both bounds are the current branch, so only that branch's rails are offered.
    TTrilho.setRange({sessao().FilialAtual}, {sessao().FilialAtual});
    TTrilho.open();
    cbTrilho->fill(TTrilho);
    RegisterScreen::openTables();
    // Runs after the base opens its tables, and keeps the remembered order ordem_.
    abrePedidos(ordem_);
}

void TfoCadPrevProducao::showEvent(QShowEvent* event)
{
    RegisterScreen::showEvent(event);
    // Spontaneous shows come from the window system, for example a restore. Only a show the
    // program makes focuses the orders grid.
    if (!event->spontaneous() && !editing())
        grPedidos->setFocus();  // the planner starts from the orders
}

// Drops the chosen order and item and empties every model and search box before the base closes
// the register's tables.
void TfoCadPrevProducao::closeTables()
{
    pedido_.reset();
    item_.reset();
    escondeLinhasTrilho();
    qItens->clear();
    qPedidos->clear();
    cbTrilho->clear();
    TTrilho.close();
    for (QLineEdit* caixa : {edPesqPedido, edPesqCliente, edPesqNome})
        caixa->clear();
    RegisterScreen::closeTables();
}

// ---- tab "Lista" ---------------------------------------------------------------------------

void TfoCadPrevProducao::abrePedidos(OrdemPedidos ordem)
{
    ordem_ = ordem;
    const ConsultaPedidos c = consultaPedidos(sessao().FilialAtual, ordem);
    qPedidos->setQuery(tbPrev.storePtr(), c.sql, c.params, colunasPedidos(), c.contagem, c.paramsContagem);
    // Rereading leaves no current row, so mostraPrimeira restarts the item chain from the first
    // order.
    mostraPrimeira(*grPedidos, *qPedidos, [this](int row) { pedidoAtual(row); });
}

void TfoCadPrevProducao::pedidoAtual(int row)
{
    // Row -1 (no order) clears pedido_ and the items.
    guarded([&] {
        if (row < 0) {
            pedido_.reset();
            qItens->clear();
        } else {
            pedido_ = Pedido{int(qPedidos->value(row, u"FILIAL"_s).toLongLong()),
                             qPedidos->value(row, u"NUM_PDCP"_s).toLongLong(),
                             qPedidos->value(row, u"COD_CLIFOR"_s).toLongLong(),
                             qPedidos->value(row, u"DT_EMISSAO"_s).toDate()};
            qItens->setQuery(tbPrev.storePtr(), kItensDoPedido,
                             {pedido_->filial, kSistemaProducao, pedido_->numero, pedido_->cliente}, pdcpiTable());
        }
    });
    // This runs outside guarded, so the item level is refreshed even when reading the order
    // failed.
    mostraPrimeira(*grItens, *qItens, [this](int row) { itemAtual(row); });
}

void TfoCadPrevProducao::itemAtual(int row)
{
    // With no row or no order, the null-parameter query empties the lines grid and produto_ is
    // cleared. saldo_ is recalculated only when an item is chosen.
    guarded([&] {
        if (row < 0 || !pedido_) {
            item_.reset();
            produto_.clear();
            setGridQuery(kLinhasDoItem, {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
                         listModel()->columns());
        } else {
            item_ = ChaveItem{pedido_->filial, kSistemaProducao, pedido_->numero, pedido_->cliente,
                              int(qItens->value(row, u"Num_Item"_s).toLongLong())};
            produto_ = qItens->value(row, u"DESCR_PROD"_s).toString();
            saldo_ = saldoDoItem(tbPrev.store().db(), *item_);
            setGridQuery(kLinhasDoItem, valoresItem(*item_), listModel()->columns());
        }
    });
    // Called so that Incluir follows the new item_.
    updateStates();
}

OrdemPedidos TfoCadPrevProducao::ordemDa(const QLineEdit* caixa) const
{
    // Any box other than the first two orders the list by client name.
    return caixa == edPesqPedido    ? OrdemPedidos::Numero
           : caixa == edPesqCliente ? OrdemPedidos::CodigoCliente
                                    : OrdemPedidos::NomeCliente;
}

// Entering a search box clears all three and lists the orders in its order.
void TfoCadPrevProducao::entraPesquisa(QLineEdit* caixa)
{
    // The list is reread only when the box's order differs from ordem_ and the table is open.
    for (QLineEdit* c : {edPesqPedido, edPesqCliente, edPesqNome})
        c->clear();
    if (ordemDa(caixa) != ordem_ && tbPrev.active())
        guarded([&] { abrePedidos(ordemDa(caixa)); });
}

// Typing positions the list on the first order that begins with the text.
void TfoCadPrevProducao::pesquisa(QLineEdit* caixa, const QString& texto)
{
    if (!tbPrev.active())
        return;
    guarded([&] {
        if (ordemDa(caixa) != ordem_)
            abrePedidos(ordemDa(caixa));
        // The position comes from the database in the current order. A position at or beyond the
        // loaded row count moves nothing.
        const std::optional<qint64> linha =
            linhaDoPedido(tbPrev.store().db(), sessao().FilialAtual, ordem_, texto);
        if (!linha || *linha >= qPedidos->rowCount())
            return;  // none begins so: the list stays where it is
        const QModelIndex i = qPedidos->index(int(*linha), 0);
        grPedidos->setCurrentIndex(i);
        grPedidos->scrollTo(i, QAbstractItemView::PositionAtTop);
    });
}

// ---- Incluir, Alterar, Excluir ---------------------------------------------------------------

bool TfoCadPrevProducao::beforeInsert()
{
    if (!item_)
        return false;
    // The balance is read fresh from the database. Zero or less refuses the insert with a message.
    saldo_ = saldoDoItem(tbPrev.store().db(), *item_);
    if (saldo_ <= Decimal4()) {
        mostraMensagem(u"Toda quantidade já está programada!"_s);
        return false;
    }
    cbTrilho->fill(TTrilho);  // rails added meanwhile are offered too
    return true;
}

bool TfoCadPrevProducao::initNewRecord(TableCursor& t)
{
    // The new line takes the current item's five key values.
    const QVariantList item = valoresItem(*item_);
    for (qsizetype i = 0; i < kChaveItem.size(); ++i)
        t.setValue(kChaveItem[i], item[i]);
    // the save numbers the line again under the item's lock
    t.setValue(u"Seq_Prev"_s, proximaSeqPrev(t.store().db(), *item_));
    // Hides the previous line's rail lines and hours, so the new line starts with no rail shown.
    escondeLinhasTrilho();
    horas_.reset();
    mostraDadosDoItem();
    setFirstField(cbTrilho);
    return true;
}

bool TfoCadPrevProducao::prepareEdit(TableCursor& t)
{
    if (!item_)
        return false;
    // A line can be altered only while its quantity equals its balance, compared at four decimals.
    // With quantity 100 and balance 40 the message is "Item em produção!"; with balance 0 it is
    // "Item já produzido!".
    const Decimal4 quantidade = Decimal4::fromDouble(t.value(u"Quantidade"_s).toDouble());
    const Decimal4 saldoLinha = Decimal4::fromDouble(t.value(u"Qtd_Saldo"_s).toDouble());
    if (quantidade != saldoLinha) {
        mostraMensagem(saldoLinha.isZero() ? u"Item já produzido!"_s : u"Item em produção!"_s);
        return false;
    }
    // Unlike the insert, the balance is read with this line's Seq_Prev.
    saldo_ = saldoDoItem(t.store().db(), *item_, int(t.value(u"Seq_Prev"_s).toLongLong()));
    horas_ = horasNecessarias(t.value(u"Quantidade"_s).toDouble(), t.value(u"Qtd_Hora"_s).toDouble());
    mostraDadosDoItem();
    cbTrilho->fill(TTrilho);
    // true leaves the line being altered out of the rail's lines.
    carregaLinhasTrilho(t.value(u"Cod_Trilho"_s), true);
    // shown once the page is up: the page change may pass the focus through
    // the rail choice, whose entering hides them
    mostraTrilhoAoEntrar_ = true;
    setFirstField(edIniPrev);
    return true;
}

bool TfoCadPrevProducao::deleteRecord(TableCursor& t)
{
    if (!item_)
        return false;
    // The domain deletes the line, then the balance is reread.
    excluiPrevisao(t.store(), *item_, int(t.value(u"Seq_Prev"_s).toLongLong()));
    saldo_ = saldoDoItem(t.store().db(), *item_);
    return true;
}

// ---- tab "Lançamentos" ---------------------------------------------------------------------

void TfoCadPrevProducao::btOKClick()
{
    if (!editing())
        return;
    // With no rail chosen, the focus returns to the rail choice and nothing is loaded.
    const QVariant trilho = cbTrilho->chosen();
    if (trilho.isNull()) {
        cbTrilho->setFocus(Qt::OtherFocusReason);
        return;
    }
    guarded([&] {
        // The line itself is excluded only in alteration; an insertion has no stored line to
        // exclude.
        carregaLinhasTrilho(trilho, mode() == u"A"_s);
        grTrilho->show();
    });
    edIniPrev->setFocus(Qt::OtherFocusReason);
}

void TfoCadPrevProducao::carregaLinhasTrilho(const QVariant& codTrilho, bool semALinha)
{
    // Without a valid issue date the lower bound is year 1, so all the rail's lines in the branch
    // are listed.
    const QDate emissao = pedido_ && pedido_->emissao.isValid() ? pedido_->emissao : QDate(1, 1, 1);
    QString sql = kLinhasDoTrilho;
    QVariantList params{sessao().FilialAtual, codTrilho, emissao.toString(u"yyyy-MM-dd 00:00:00"_s)};
    if (semALinha) {
        sql += kMenosALinha;  // the line being altered is not one of the others
        // Appended in kMenosALinha's order: Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev.
        params << tbPrev.value(u"Sistema"_s) << tbPrev.value(u"Cod_CliFor"_s) << tbPrev.value(u"Num_PdCp"_s)
               << tbPrev.value(u"Sequencia"_s) << tbPrev.value(u"Seq_Prev"_s);
    }
    qTrilho->setQuery(tbPrev.storePtr(), sql + kPorInicio, params, tbPrev.def());
    mostraLinhaTempo(codTrilho);
}

void TfoCadPrevProducao::mostraLinhaTempo(const QVariant& codTrilho)
{
    // A null rail leaves the timeline as it is.
    if (codTrilho.isNull())
        return;
    QDate inicio;
    try {
        const QVariant v = edIniPrev->value();  // typed, or the line's
        // The box's value may be a QDateTime or text. For text, its first ten characters are
        // parsed as yyyy-MM-dd.
        inicio = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date()
                                                   : QDate::fromString(v.toString().left(10), u"yyyy-MM-dd"_s);
    } catch (const DbError&) {
        // text that is no date yet: "Gravar" says so
    }
    // When the start does not parse, the window is centred on today.
    const auto [desde, ate] = periodoPadrao(inicio.isValid() ? inicio : QDate::currentDate());
    linhaTempo->mostra(sessao().FilialAtual, codTrilho.toLongLong(), desde, ate);
    linhaTempo->show();
}

void TfoCadPrevProducao::escondeLinhasTrilho()
{
    grTrilho->hide();
    qTrilho->clear();
}

void TfoCadPrevProducao::recalculaHoras()
{
    std::optional<Decimal4> horas;
    try {
        // A nullopt from horasNecessarias keeps the previously shown hours.
        horas = horasNecessarias(edQuantidade->value().toDouble(), edQtdHora->value().toDouble());
    } catch (const DbError&) {
        return;  // text that is no number yet: "Gravar" says so
    }
    if (!horas)
        return;  // the previous value stays
    horas_ = horas;
    mostraDadosDoItem();
}

void TfoCadPrevProducao::mostraDadosDoItem()
{
    edProduto->setText(produto_);
    edProduto->setCursorPosition(0);
    // The balance shows three decimals, trimmed of the format's padding.
    edSaldo->setText(formatText(u"%10.3n"_s, {saldo_.toDouble()}).trimmed());
    edQtdeHoras->setText(horas_ ? horasEMinutos(*horas_).trimmed() : QString());
}

void TfoCadPrevProducao::BotaoGravarClick()
{
    if (!editing() || !item_)
        return;
    guarded([&] {
        // First copies the boxes into the cursor's buffer, which linhaDaTela then reads.
        if (!actions().storeFields(fields(), tbPrev))
            return;  // the text refused was named and its box focused
        const ModoPrevisao modo = mode() == u"A"_s ? ModoPrevisao::Alteracao : ModoPrevisao::Inclusao;
        const GravacaoPrevisao r = gravaPrevisao(tbPrev.store(), contexto(), modo, linhaDaTela());
        if (!r.gravada) {
            focaCampo(r.campo);  // the line stays in edit
            return;
        }
        tbPrev.cancel();  // the domain stored the line: the buffered record goes
        // The cursor is relocated by the key gravaPrevisao returns, because the save may give the
        // line another Seq_Prev than the one in the buffer.
        tbPrev.locate(kChaveItem + QStringList{u"Seq_Prev"_s},
                      valoresItem(r.linha.item) << r.linha.seqPrev);
        saldo_ = saldoDoItem(tbPrev.store().db(), *item_);
        escondeLinhasTrilho();
        leaveEntry();
    });
}

void TfoCadPrevProducao::BotaoCancelarClick()
{
    // Whether the screen was editing is read before the base cancel leaves edit mode. Only a real
    // cancel then hides the rail's lines and rereads the balance.
    const bool estavaEditando = editing();
    RegisterScreen::BotaoCancelarClick();
    if (!estavaEditando)
        return;
    escondeLinhasTrilho();
    if (item_)
        guarded([&] { saldo_ = saldoDoItem(tbPrev.store().db(), *item_); });
}

// Requires item_ and a buffer already filled by storeFields.
LinhaPrevisao TfoCadPrevProducao::linhaDaTela() const
{
    LinhaPrevisao l;
    l.item = *item_;
    l.seqPrev = int(tbPrev.value(u"Seq_Prev"_s).toLongLong());
    l.codTrilho = tbPrev.value(u"Cod_Trilho"_s).toLongLong();
    l.quantidade = tbPrev.value(u"Quantidade"_s).toDouble();
    l.qtdHora = tbPrev.value(u"Qtd_Hora"_s).toDouble();
    l.qtdSaldo = tbPrev.value(u"Qtd_Saldo"_s).toDouble();
    l.iniPrev = tbPrev.value(u"Ini_Prev"_s).toDateTime();
    l.fimPrev = tbPrev.value(u"Fim_Prev"_s).toDateTime();
    l.dataFim = tbPrev.value(u"Data_Fim"_s).toDate();
    return l;
}

void TfoCadPrevProducao::focaCampo(CampoPrevisao campo)
{
    QWidget* w = nullptr;
    switch (campo) {
    case CampoPrevisao::Nenhum: return;
    case CampoPrevisao::Trilho: w = cbTrilho; break;
    case CampoPrevisao::DataInicio: w = edIniPrev; break;
    case CampoPrevisao::Quantidade: w = edQuantidade; break;
    case CampoPrevisao::QtdHora: w = edQtdHora; break;
    }
    // A disabled box, such as a locked quantity, is not focused.
    if (w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

ContextoPrevisao TfoCadPrevProducao::contexto() const
{
    ContextoPrevisao c;
    c.filial = sessao().FilialAtual;
    c.nomeFilial = sessao().NomeFilial;
    return c;
}

// Decided by the session's branch name.
bool TfoCadPrevProducao::quorvela() const { return filialQuorvela(sessao().NomeFilial); }

// ---- states and focus -----------------------------------------------------------------------

void TfoCadPrevProducao::updateStates()
{
    RegisterScreen::updateStates();
    if (!edPesqPedido)
        return;  // still being built
    const bool navegando = !editing();
    // Incluir is enabled only while browsing, with an item chosen and the table open.
    insertButton()->setEnabled(navegando && item_ && tbPrev.active());
    for (QWidget* w : std::initializer_list<QWidget*>{edPesqPedido, edPesqCliente, edPesqNome, grPedidos, grItens})
        w->setEnabled(navegando);
    btOK->setEnabled(!navegando);
    // mostraTrilhoAoEntrar_ is one-shot. It is set in prepareEdit, shown on the first update while
    // editing, and cleared on every call.
    if (!navegando && mostraTrilhoAoEntrar_)
        grTrilho->show();
    mostraTrilhoAoEntrar_ = false;
    // a "QUORVELA" branch keeps the quantity of a line being altered
    if (!navegando)
        edQuantidade->setEnabled(!(mode() == u"A"_s && quorvela()));
}

bool TfoCadPrevProducao::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus the user gives counts. Entering the rail choice hides its lines, and entering a
    // search box reorders the orders.
    if (event->type() == QEvent::FocusIn && entradaDoUsuario(event)) {
        if (watched == cbTrilho)
            grTrilho->hide();  // entering the rail choice hides its lines
        else if (watched == edPesqPedido || watched == edPesqCliente || watched == edPesqNome)
            entraPesquisa(static_cast<QLineEdit*>(watched));
    } else if (event->type() == QEvent::FocusOut && editing() &&
               (watched == edIniPrev || watched == edQuantidade || watched == edQtdHora)) {
        // Leaving start, quantity or rate while editing recalculates the hours, and leaving the
        // start also redraws the timeline around it.
        recalculaHoras();
        if (watched == edIniPrev)
            guarded([&] { mostraLinhaTempo(cbTrilho->chosen()); });  // the week of the start typed
    }
    // The base filter always runs, and no event is consumed here.
    return RegisterScreen::eventFilter(watched, event);
}

}  // namespace pcp

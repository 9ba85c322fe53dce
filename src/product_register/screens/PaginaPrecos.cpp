/*
 * Builds the Preços page, used by variants where temCalculadoraPrecos holds: seven margin factors
 * at the top, a grid over the branch's rows of table Precos, and a bottom panel with search boxes,
 * a wholesale index list and the current row's details. The grid, the factors and the index list
 * can be edited only during an entry, and only while the lists are not locked. Each change is
 * written at once through RepeteSeBloqueado and the price routines, and ProdutoNaTela lets those
 * routines write to the product on screen. Showing the page during an entry prepares the row of
 * the product being edited and positions the grid on it; cancelling an insertion deletes that row.
 */
#include "PaginaPrecos.h"

#include "ButtonRow.h"
#include "CadastroProdutoTables.h"
#include "CursorTableModel.h"
#include "FieldCellDelegate.h"
#include "FieldEdit.h"
#include "PrecosClientes.h"
#include "RegrasCadastroProduto.h"
#include "TableCursor.h"
#include "TableRoutines.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

constexpr int kPrimeiraMargem = 12;  // the grid column of "20 %"; the seven margins follow

// The seven margin columns sit between "$ Base" and "$ Varejo", so "$ Base" is column 11 and
// Margem1 is column 12, as kPrimeiraMargem requires.
QList<GridColumn> colunasPrecos()
{
    QList<GridColumn> c = {
        {u"Cod_Reduz"_s, u"Código"_s, 60, {}},
        {u"Descricao"_s, u"Descrição"_s, 220, {}},
        {u"Marca"_s, u"Marca"_s, 90, {}},
        {u"PrecoCompra"_s, u"$ Compra"_s, 70, {}, true},
        {u"DescPer"_s, u"% Desc."_s, 60, {}, true},
        {u"DescVlr"_s, u"$ Desc."_s, 60, {}, true},
        {u"AcrePer"_s, u"% Acres.1"_s, 70, {}, true},
        {u"AcrePer2"_s, u"% Acres. 2"_s, 75, {}, true},
        {u"AcrePer3"_s, u"% Acres. 3"_s, 75, {}, true},
        {u"AcreVlr1"_s, u"$ Acres. 1"_s, 75, {}, true},
        {u"AcreVlr2"_s, u"$ Acres. 2"_s, 75, {}, true},
        {u"PrecoCompraLiq"_s, u"$ Base"_s, 70, {}},
    };
    for (int i = 0; i < 7; ++i)
        c << GridColumn{u"Margem%1"_s.arg(i + 1), u"%1 %"_s.arg(20 + 5 * i), 60, {}};
    c << GridColumn{u"PrecoVarejo"_s, u"$ Varejo"_s, 70, {}, true} << GridColumn{u"IndiceAtacado"_s, u"Índice"_s, 45, {}}
      << GridColumn{u"PrecoAtacado"_s, u"$ Atacado"_s, 70, {}, true};
    return c;
}

bool ehEnter(const QKeyEvent* k)
{
    // When any modifier is held, Enter does not match and is handled the usual way.
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier;
}

QLineEdit* caixa(const QString& nome, QWidget* pai, bool somenteLeitura = false)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(somenteLeitura);
    return e;
}

}  // namespace

PaginaPrecos::PaginaPrecos(RegistroDoProduto& registro, QWidget* parent)
    : PaginaProduto(registro, u"Preços"_s, parent)
{
    auto* v = new QVBoxLayout(this);
    v->addWidget(montaMargens());

    modelo_ = new CursorTableModel(this);
    modelo_->setColumns(colunasPrecos());
    // Every cell edit goes to alteraCelula, and its result tells the model whether the edit took.
    modelo_->setCellEditor([this](int row, const QString& campo, const QVariant& valor) {
        return alteraCelula(row, campo, valor);
    });
    grPrecos_ = new QTableView(this);
    grPrecos_->setObjectName(u"grPrecos"_s);
    setUpGrid(*grPrecos_, *modelo_);
    // Cells are selected rather than rows, because F11, F12 and the column kept on reload all
    // depend on the current column.
    grPrecos_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grPrecos_->setItemDelegate(new FieldCellDelegate(grPrecos_));
    grPrecos_->installEventFilter(this);
    // Both a change of row and a model reset refresh the bottom panel, so a reset also clears or
    // refills it.
    connect(grPrecos_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { linhaAtualMudou(); });
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] { linhaAtualMudou(); });
    v->addWidget(grPrecos_, 1);
    v->addWidget(montaPainel());
    // Sets the enabled state before any register is open.
    ajustaEstados();
}

PaginaPrecos::~PaginaPrecos() = default;

QWidget* PaginaPrecos::montaMargens()
{
    gbMargens_ = new QGroupBox(u" Margens "_s, this);
    gbMargens_->setObjectName(u"gbMargens"_s);
    auto* h = new QHBoxLayout(gbMargens_);
    const TableDef margens = margensTable();
    for (int i = 0; i < 7; ++i) {
        auto* rotulo = new QLabel(i == 0 ? u"Marg.1"_s : u"Marg. %1"_s.arg(i + 1), gbMargens_);
        // The margin boxes take their types from the Margem fields of margensTable and are not
        // bound to the product record.
        auto* e = new FieldEdit(*margens.findField(u"Margem%1"_s.arg(i + 1)), gbMargens_);
        e->setObjectName(u"edMargem%1"_s.arg(i + 1));
        rotulo->setBuddy(e);
        // Both leaving a box and pressing Enter in it (see eventFilter) apply its factor;
        // aplicandoFator_ stops one from running while the other is in progress.
        connect(e, &QLineEdit::editingFinished, this, [this, i] { alteraFator(i + 1); });
        e->installEventFilter(this);
        edMargens_[size_t(i)] = e;
        h->addWidget(rotulo);
        h->addWidget(e);
    }
    h->addStretch();
    return gbMargens_;
}

QWidget* PaginaPrecos::montaPainel()
{
    pnInferior_ = new QWidget(this);
    pnInferior_->setObjectName(u"pnInferior"_s);
    auto* g = new QGridLayout(pnInferior_);
    g->setContentsMargins(0, 0, 0, 0);
    const auto rotulado = [&](const QString& texto, QWidget* w, int linha, int coluna) {
        auto* r = new QLabel(texto, pnInferior_);
        r->setBuddy(w);
        g->addWidget(r, linha, coluna);
        g->addWidget(w, linha, coluna + 1);
    };
    edPesqCodigo_ = caixa(u"edPesqCodigo"_s, pnInferior_);
    edPesqDescricao_ = caixa(u"edPesqDescricao"_s, pnInferior_);
    edPesqMarca_ = caixa(u"edPesqMarca"_s, pnInferior_);
    for (QLineEdit* e : {edPesqCodigo_, edPesqDescricao_, edPesqMarca_})
        e->installEventFilter(this);
    rotulado(u"Código"_s, edPesqCodigo_, 0, 0);
    rotulado(u"Descrição"_s, edPesqDescricao_, 0, 2);
    rotulado(u"Marca"_s, edPesqMarca_, 0, 4);
    // The code box follows textChanged, so the text that aoMostrar sets also positions the grid;
    // text that is not a whole number moves nothing.
    connect(edPesqCodigo_, &QLineEdit::textChanged, this, [this](const QString& t) {
        bool ok = false;
        const qint64 codigo = t.trimmed().toLongLong(&ok);
        if (ok && ativa())
            posiciona(linhaDoCodigo(registro().store()->db(), filial(), codigo));
    });
    // The description and brand boxes react only to typing, each asking the branch's rows for a
    // code to move to.
    connect(edPesqDescricao_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (ativa())
            posiciona(linhaDaDescricao(registro().store()->db(), filial(), t));
    });
    connect(edPesqMarca_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (ativa())
            posiciona(linhaDaMarca(registro().store()->db(), filial(), t));
    });

    cbIndices_ = new QComboBox(pnInferior_);
    cbIndices_->setObjectName(u"cbIndices"_s);
    // activated is emitted only when the user picks an item, so when linhaAtualMudou sets the
    // selection, nothing is written.
    connect(cbIndices_, &QComboBox::activated, this, [this](int item) { escolheIndice(item); });
    rotulado(u"Índices"_s, cbIndices_, 1, 0);
    btGravarPrecos_ = makeButton(u"btGravarPrecos"_s, u"Gravar"_s, pnInferior_);
    connect(btGravarPrecos_, &QPushButton::clicked, this, [this] { btGravarPrecosClick(); });
    g->addWidget(btGravarPrecos_, 1, 2);

    edDescricaoLinha_ = caixa(u"edDescricaoLinha"_s, pnInferior_, true);
    edMarcaLinha_ = caixa(u"edMarcaLinha"_s, pnInferior_, true);
    edRefFornec_ = caixa(u"edRefFornec"_s, pnInferior_, true);
    g->addWidget(edDescricaoLinha_, 2, 0, 1, 4);
    g->addWidget(edMarcaLinha_, 2, 4, 1, 2);
    rotulado(u"Ref.Fornec."_s, edRefFornec_, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);
    return pnInferior_;
}

ContextoCalculadora PaginaPrecos::contexto() const { return {registro().store(), filial(), variante()}; }

ProdutoNaTela PaginaPrecos::naTela()
{
    // Outside an entry the routines receive an empty ProdutoNaTela; during an entry they receive
    // the product code and a callback that puts values on the register's screen.
    if (!alterando())
        return {};
    return {registro().codigoProduto(),
            [this](const QString& campo, const QVariant& valor) { registro().poeNaTela(campo, valor); }};
}

// Typing and choosing only while the product is inserted or changed, and not
// while the price lists are locked.
bool PaginaPrecos::editavel() const { return ativa() && alterando() && !registro().listasBloqueadas(); }

void PaginaPrecos::ajustaEstados()
{
    const bool e = editavel();
    gbMargens_->setEnabled(e);
    pnInferior_->setEnabled(e);
    // While the page is editable, any key starts editing a cell, so typing over a cell needs no
    // double click.
    grPrecos_->setEditTriggers(e ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                       QAbstractItemView::AnyKeyPressed
                                 : QAbstractItemView::NoEditTriggers);
}

// ---- hooks -----------------------------------------------------------------------------------------

void PaginaPrecos::aoAbrirRegistro()
{
    // For variants without the calculator, precos_ is never created.
    if (!temCalculadoraPrecos(variante()))
        return;
    // The branch's margins are ensured in the database before the grid's cursor is opened.
    garanteMargens(registro().store()->db());
    precos_ = std::make_unique<TableCursor>(registro().store(), u"Precos"_s);
    // The filter limits the cursor to the rows of the current branch.
    precos_->setFilter(u"Filial = %1"_s.arg(filial()));
    precos_->setFiltered(true);
    precos_->open();
    modelo_->setCursor(precos_.get());
    modelo_->setMarkedColumn(0);
    mostraFatores();
    preencheIndices();
    ajustaEstados();
}

void PaginaPrecos::aoFecharRegistro()
{
    // The model releases the cursor before the cursor is closed and destroyed.
    modelo_->clear();
    if (precos_)
        precos_->close();
    precos_.reset();
}

void PaginaPrecos::aoMudarModo() { ajustaEstados(); }

void PaginaPrecos::aoMostrar()
{
    if (!ativa())
        return;
    registro().guarded([&] {
        const qint64 codigo = registro().codigoProduto();
        // During an entry, the product's row is prepared from NOME1 and MARCA as they stand on
        // screen, not as they were last saved.
        if (alterando())
            preparaLinhaPreco(contexto(), codigo, registro().valorNaTela(u"NOME1"_s).toString(),
                              registro().valorNaTela(u"MARCA"_s).toString());
        mostraFatores();
        preencheIndices();
        // With no code given, recarrega keeps the current row; setting the code box afterwards
        // moves the grid to the register's product through textChanged.
        recarrega(std::nullopt);
        edPesqCodigo_->setText(QString::number(codigo));
    });
    ajustaEstados();
    grPrecos_->setFocus(Qt::OtherFocusReason);
}

void PaginaPrecos::aoCancelar(const QString& modo)
{
    // Cancelling an insertion deletes the price row for the code that was being inserted.
    if (modo == u"I"_s && ativa())
        excluiLinhaPreco(contexto(), registro().codigoProduto());
}

// ---- keys ------------------------------------------------------------------------------------------

// Enter stays where it is on this page: it neither moves the focus nor
// reaches the register's Enter-moves-focus.
void PaginaPrecos::keyPressEvent(QKeyEvent* event)
{
    if (ehEnter(event)) {
        event->accept();
        return;
    }
    PaginaProduto::keyPressEvent(event);
}

bool PaginaPrecos::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grPrecos_ && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // F11 takes the wholesale price from the margin in the current column and F12 the retail
        // price; outside the margin columns, usaMargem does nothing.
        if ((k->key() == Qt::Key_F11 || k->key() == Qt::Key_F12) && k->modifiers() == Qt::NoModifier) {
            usaMargem(grPrecos_->currentIndex().column(),
                      k->key() == Qt::Key_F11 ? PrecoDaMargem::Atacado : PrecoDaMargem::Varejo);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && ehEnter(static_cast<QKeyEvent*>(event))) {
        // Enter takes a factor typed and leaves the focus where it is
        for (int i = 0; i < 7; ++i)
            if (watched == edMargens_[size_t(i)]) {
                alteraFator(i + 1);
                return true;
            }
    }
    // When entered, the code box sorts by the default order and marks column 0, the description
    // box sorts by DescrMarca and marks column 1, and the brand box sorts by MarcaDescr and marks
    // column 2.
    if (event->type() == QEvent::FocusIn && ativa()) {
        // entering a search box puts the grid in its order
        if (watched == edPesqCodigo_) {
            // The emptied text does not parse as a number, so clearing the box does not move the
            // grid.
            edPesqCodigo_->clear();
            ordena({}, 0);
        } else if (watched == edPesqDescricao_) {
            ordena(u"DescrMarca"_s, 1);
        } else if (watched == edPesqMarca_) {
            ordena(u"MarcaDescr"_s, 2);
        }
    }
    return PaginaProduto::eventFilter(watched, event);
}

// ---- grid ------------------------------------------------------------------------------------------

void PaginaPrecos::recarrega(std::optional<qint64> codigo)
{
    if (!ativa())
        return;
    // The current column, or column 0 when there is none, is kept across the refresh.
    const int coluna = std::max(grPrecos_->currentIndex().column(), 0);
    if (!codigo)
        codigo = codigoAtual();
    modelo_->refresh();
    posiciona(codigo);
    if (grPrecos_->currentIndex().isValid() && coluna != grPrecos_->currentIndex().column())
        grPrecos_->setCurrentIndex(modelo_->index(grPrecos_->currentIndex().row(), coluna));
}

void PaginaPrecos::posiciona(std::optional<qint64> codigo)
{
    // The grid moves only when the branch has a row for that code and the model holds that row;
    // otherwise the current cell stays where it is.
    if (!codigo || !ativa() || !precos_->locate({u"Filial"_s, u"Cod_Reduz"_s}, {filial(), *codigo}))
        return;
    const int row = modelo_->rowOf(*precos_);
    if (row < 0)
        return;
    const int coluna = std::max(grPrecos_->currentIndex().column(), 0);
    const QModelIndex i = modelo_->index(row, coluna);
    grPrecos_->setCurrentIndex(i);
    grPrecos_->scrollTo(i);
}

void PaginaPrecos::ordena(const QString& indice, int coluna)
{
    // Asking for the index already in use does nothing, so entering a search box again keeps the
    // position.
    if (precos_->indexName() == indice)
        return;
    // The code is read before the index changes, because row numbers change with the order.
    const std::optional<qint64> codigo = codigoAtual();
    registro().guarded([&] {
        precos_->setIndexName(indice);
        modelo_->setMarkedColumn(coluna);
        recarrega(codigo);
    });
}

qint64 PaginaPrecos::codigoDaLinha(int row) const { return modelo_->value(row, u"Cod_Reduz"_s).toLongLong(); }

std::optional<qint64> PaginaPrecos::codigoAtual() const
{
    const QModelIndex i = grPrecos_->currentIndex();
    if (!i.isValid())
        return std::nullopt;
    return codigoDaLinha(i.row());
}

// The bottom panel follows the current row: its description, brand, index
// and the supplier's reference of its product.
void PaginaPrecos::linhaAtualMudou()
{
    const QModelIndex i = grPrecos_->currentIndex();
    // Without a valid row, or while the page is inactive, the panel's boxes are emptied and the
    // index list is left with no selection.
    if (!i.isValid() || !ativa()) {
        edDescricaoLinha_->clear();
        edMarcaLinha_->clear();
        edRefFornec_->clear();
        cbIndices_->setCurrentIndex(-1);
        return;
    }
    edDescricaoLinha_->setText(modelo_->value(i.row(), u"Descricao"_s).toString());
    edMarcaLinha_->setText(modelo_->value(i.row(), u"Marca"_s).toString());
    const QVariant indice = modelo_->value(i.row(), u"IndiceAtacado"_s);
    // A null index, or one not among the items, leaves the list with no selection.
    cbIndices_->setCurrentIndex(indice.isNull() ? -1 : cbIndices_->findData(indice.toLongLong()));
    registro().guarded([&] {
        Statement st = registro().store()->db().prepare(
            u"SELECT RefFornec FROM Estproma WHERE Filial = ? AND Cod_Reduz = ?"_s);
        // The supplier reference is read from Estproma using the row's branch and code; if no
        // product matches, the box is emptied.
        st.bindList({filial(), codigoDaLinha(i.row())});
        edRefFornec_->setText(st.next() ? st.textValue(0) : QString());
    });
}

bool PaginaPrecos::alteraCelula(int row, const QString& campo, const QVariant& valor)
{
    if (!editavel())
        return false;
    const qint64 codigo = codigoDaLinha(row);
    const ProdutoNaTela tela = naTela();
    // The result of RepeteSeBloqueado decides both whether the panel is refreshed and what the
    // model is told.
    const bool feito = RepeteSeBloqueado([&] { alteraCampoPreco(contexto(), codigo, campo, valor, tela); });
    if (feito)
        linhaAtualMudou();
    return feito;
}

void PaginaPrecos::usaMargem(int coluna, PrecoDaMargem qual)
{
    // The grid column maps to a margin number: column 14 ("30 %") gives 14 - 12 + 1 = 3; columns
    // outside 12 to 18 give numbers outside 1 to 7 and are refused.
    const int numero = coluna - kPrimeiraMargem + 1;
    const QModelIndex i = grPrecos_->currentIndex();
    if (!editavel() || !i.isValid() || numero < 1 || numero > 7)
        return;
    const qint64 codigo = codigoDaLinha(i.row());
    const ProdutoNaTela tela = naTela();
    if (RepeteSeBloqueado([&] { usaPrecoDaMargem(contexto(), codigo, numero, qual, tela); }))
        modelo_->rereadRows(i.row(), i.row());
}

void PaginaPrecos::escolheIndice(int item)
{
    const QModelIndex i = grPrecos_->currentIndex();
    // A negative item, as when the list is cleared, writes nothing.
    if (!editavel() || !i.isValid() || item < 0)
        return;
    const qint64 codigo = codigoDaLinha(i.row());
    const ProdutoNaTela tela = naTela();
    const QVariant indice = cbIndices_->itemData(item);
    if (RepeteSeBloqueado([&] { alteraCampoPreco(contexto(), codigo, u"IndiceAtacado"_s, indice, tela); }))
        modelo_->rereadRows(i.row(), i.row());
    // The panel is refreshed even when the write fails, so the list goes back to the index stored
    // for the row.
    linhaAtualMudou();
}

// ---- margins ---------------------------------------------------------------------------------------

void PaginaPrecos::mostraFatores()
{
    const auto fatores = fatoresMargem(registro().store()->db());
    for (int i = 0; i < 7; ++i)
        edMargens_[size_t(i)]->showValue(fatores[size_t(i)]);
}

void PaginaPrecos::preencheIndices()
{
    // Each item shows its code and its index with four decimals and carries the code as data;
    // linhaAtualMudou and escolheIndice match items by that data.
    cbIndices_->clear();
    for (const auto& [codigo, indice] : indicesAtacado(registro().store()->db()))
        cbIndices_->addItem(u"%1 - %2"_s.arg(codigo).arg(displayText(indice, FieldType::Float, u"0.0000"_s)),
                            codigo);
    // No item is selected until a row selects one.
    cbIndices_->setCurrentIndex(-1);
}

void PaginaPrecos::alteraFator(int numero)
{
    FieldEdit* e = edMargens_[size_t(numero - 1)];
    // The function stops here if a factor is already being applied, if the page is not editable,
    // or if the box is unchanged.
    if (aplicandoFator_ || !editavel() || !e->changed())
        return;
    aplicandoFator_ = true;
    const bool feito = RepeteSeBloqueado([&] {
        const QVariant valor = e->value();
        // An empty box applies a factor of 0.
        alteraFatorMargem(contexto(), numero, valor.isNull() ? 0.0 : valor.toDouble());
    });
    // a refused factor gives way to the one stored
    registro().guarded([&] {
        mostraFatores();
        if (feito)
            recarrega(std::nullopt);
    });
    aplicandoFator_ = false;
}

void PaginaPrecos::btGravarPrecosClick()
{
    // every change was written as it was typed (a cell being typed in is
    // written when the button takes the focus)
    registro().mostraPrincipal();
}

}  // namespace pcp

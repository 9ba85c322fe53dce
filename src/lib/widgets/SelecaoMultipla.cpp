/*
 * Runs a modal picker over the rows of one query. The user searches candidates in the left grid
 * and moves them into a capped list of picked codes on the right; on confirmation those codes are
 * written into a target line edit. AbreSelecaoMultipla builds the query, runs the first search
 * with Localizar, loads the codes already in the target with preseleciona, then executes the
 * dialog. The picked items live in itens_, which the right-hand model reads by reference, so each
 * change to itens_ is followed by escolhidos_->recarrega(). comando_ keeps the last successful
 * search statement so that inserting every candidate can run it again.
 */
#include "SelecaoMultipla.h"

#include "ButtonRow.h"
#include "Messages.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QComboBox>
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
// Object name of the dialog, and the key under which its position is saved and restored.
const QString kTela = u"FoSelecaoMultipla"_s;
const QString kMaximo = u"O numero máximo de registros possiveis de selecionar já foi ultrapassado!"_s;
}  // namespace

// The candidates, with the title of the column the list is ordered by in yellow.
class ListaSelecaoModel : public CursorTableModel {
public:
    using CursorTableModel::CursorTableModel;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Only the horizontal title of the ordered column gets the yellow background; while
        // ordenada is -1 no section matches.
        if (role == Qt::BackgroundRole && orientation == Qt::Horizontal && section == ordenada)
            return QColor(Qt::yellow);
        return CursorTableModel::headerData(section, orientation, role);
    }
    void ordenaPor(int section)
    {
        // The old and new titles are both announced so the view repaints both: going from column 0
        // to 1 emits for section 0, then for 1; the first ordering skips the -1.
        const int antes = ordenada;
        ordenada = section;
        if (antes >= 0)
            emit headerDataChanged(Qt::Horizontal, antes, antes);
        emit headerDataChanged(Qt::Horizontal, section, section);
    }
    int ordenada = -1;
};

// The rows picked, "Codigo" and "Descricao".
class ItensSelecionadosModel : public QAbstractTableModel {
public:
    ItensSelecionadosModel(const ItensSelecionados& itens, QObject* parent)
        : QAbstractTableModel(parent), itens_(itens) {}
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Rows come straight from the picked items held by reference; the model keeps no copy, so
        // views see a new count only after a reset.
        return parent.isValid() ? 0 : int(itens_.itens().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // checkIndex also checks row and column against the current counts, so an out-of-range
        // index yields an empty value.
        if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
            return {};
        const auto& item = itens_.itens()[index.row()];
        return index.column() == 0 ? item.codigo : item.descricao;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return QAbstractTableModel::headerData(section, orientation, role);
        return section == 0 ? u"Codigo"_s : u"Descricao"_s;
    }
    void recarrega()
    {
        // An empty reset makes attached views re-read every row and drop their selection; it must
        // follow each change to the picked items, since this model sends no finer notifications.
        beginResetModel();
        endResetModel();
    }

private:
    // Refers to the dialog's picked items; nothing is copied.
    const ItensSelecionados& itens_;
};

// Builds the widgets and wires the signals; no search runs here, so the candidate grid stays empty
// until Localizar is called.
TFoSelecaoMultipla::TFoSelecaoMultipla(std::shared_ptr<Store> store, ConsultaSelecao consulta, int maximo,
                                       QLineEdit* alvo, QString aspas, QString campoChave, QWidget* parent)
    : QDialog(parent),
      store_(std::move(store)),
      consulta_(std::move(consulta)),
      alvo_(alvo),
      aspas_(std::move(aspas)),
      campoChave_(std::move(campoChave)),
      itens_(maximo)
{
    setObjectName(kTela);
    setWindowTitle(u"Filtro de Seleção Multipla :"_s);

    auto* opcoes = new QGroupBox(u"Opções de Filtro"_s, this);
    opcoes->setObjectName(u"GbOpcoes"_s);
    CbxCampoPesquisa = new QComboBox(opcoes);
    CbxCampoPesquisa->setObjectName(u"CbxCampoPesquisa"_s);
    for (const ColunaSelecao& c : consulta_.colunas)
        CbxCampoPesquisa->addItem(c.titulo);
    // Preselects the search column by its title; a title not among the columns leaves the first
    // one chosen.
    CbxCampoPesquisa->setCurrentText(consulta_.pesquisaPadrao);
    EditLocaliza = new QLineEdit(opcoes);
    EditLocaliza->setObjectName(u"EditLocaliza"_s);
    // textEdited fires only on user edits, not on setText, so the upper-casing does not retrigger
    // itself; the cursor is restored because setText moves it to the end.
    connect(EditLocaliza, &QLineEdit::textEdited, this, [this](const QString& t) {
        // upper-case input, the cursor where it was
        const int pos = EditLocaliza->cursorPosition();
        EditLocaliza->setText(t.toUpper());
        EditLocaliza->setCursorPosition(pos);
    });
    CbxFtLogico = new QComboBox(opcoes);
    CbxFtLogico->setObjectName(u"CbxFtLogico"_s);
    CbxFtLogico->addItems({u"Iniciando"_s, u"Contendo"_s});
    // Index 1 is "Contendo"; Localizar maps index 0 to Iniciando and any other index to Contendo,
    // so the item order must match.
    CbxFtLogico->setCurrentIndex(1);
    BtLocalizar = makeButton(u"BtLocalizar"_s, u"  Localizar"_s, opcoes);
    auto* linhaOpcoes = new QHBoxLayout(opcoes);
    const auto rotulo = [&](const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, opcoes);
        l->setBuddy(campo);
        linhaOpcoes->addWidget(l);
        linhaOpcoes->addWidget(campo);
    };
    rotulo(u"Pesquisar Em"_s, CbxCampoPesquisa);
    rotulo(u"Valor"_s, EditLocaliza);
    rotulo(u"Lógico"_s, CbxFtLogico);
    linhaOpcoes->addWidget(BtLocalizar);

    lista_ = new ListaSelecaoModel(this);
    QList<GridColumn> colunas;
    for (const ColunaSelecao& c : consulta_.colunas)
        colunas << GridColumn{c.campo, c.titulo, c.largura, {}};
    lista_->setColumns(colunas);
    DbgLista = new QTableView(this);
    DbgLista->setObjectName(u"DbgLista"_s);
    setUpGrid(*DbgLista, *lista_);
    // Several rows may be marked so that ">>" can add exactly the marked ones.
    DbgLista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DbgLista->horizontalHeader()->setSectionsClickable(true);

    PnlBotoes = new QWidget(this);
    PnlBotoes->setObjectName(u"PnlBotoes"_s);
    // Double clicks on the panel are caught in eventFilter to hide or show the "Seleção" box.
    PnlBotoes->installEventFilter(this);
    auto* botoes = new QVBoxLayout(PnlBotoes);
    const auto botao = [&](const QString& nome, const QString& texto, const QString& dica) {
        QPushButton* b = makeButton(nome, texto, PnlBotoes);
        b->setToolTip(dica);
        botoes->addWidget(b);
        return b;
    };
    SpbAdiciona = botao(u"SpbAdiciona"_s, u">"_s, u"Adiciona Item P/ Filtro"_s);
    SpbRemove = botao(u"SpbRemove"_s, u"<"_s, u"Remove Item do Filtro"_s);
    SpbLimpa = botao(u"SpbLimpa"_s, u"<<"_s, u"Limpa Itens Selecionados"_s);
    SpbConfirma = botao(u"SpbConfirma"_s, u"F3"_s, u"F3 - Confirma Seleção"_s);
    SpbCancela = botao(u"SpbCancela"_s, u"Esc"_s, u"Cancela Seleção"_s);
    SpbInserirTodos = botao(u"SpbInserirTodos"_s, u">>"_s, u"Inserir Todos os Itens do Filtro"_s);
    // Hidden until atualizaInserirTodos finds search text or a multi-row selection.
    SpbInserirTodos->hide();
    botoes->addStretch();

    GbSelecao = new QGroupBox(u"Seleção"_s, this);
    GbSelecao->setObjectName(u"GbSelecao"_s);
    escolhidos_ = new ItensSelecionadosModel(itens_, this);
    DbgSelecionados = new QTableView(GbSelecao);
    DbgSelecionados->setObjectName(u"DbgSelecionados"_s);
    DbgSelecionados->setModel(escolhidos_);
    DbgSelecionados->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgSelecionados->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgSelecionados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgSelecionados->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(GbSelecao))->addWidget(DbgSelecionados);

    LblRodape = new QLabel(u"Pressione F3 para fechar tela de seleção com o resultado atual ou ESC para sair sem "
                           u"alterar a seleção atual"_s,
                           this);
    LblRodape->setObjectName(u"LblRodape"_s);

    auto* meio = new QHBoxLayout;
    meio->addWidget(DbgLista, 3);
    meio->addWidget(PnlBotoes);
    meio->addWidget(GbSelecao, 2);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(opcoes);
    tudo->addLayout(meio, 1);
    tudo->addWidget(LblRodape);
    resize(900, 480);

    auto* f3 = new QAction(this);
    f3->setShortcut(Qt::Key_F3);
    // The F3 shortcut works while focus is anywhere inside the dialog.
    f3->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(f3);
    connect(f3, &QAction::triggered, this, &TFoSelecaoMultipla::SpbConfirmaClick);

    connect(BtLocalizar, &QPushButton::clicked, this, &TFoSelecaoMultipla::Localizar);
    connect(EditLocaliza, &QLineEdit::returnPressed, this, &TFoSelecaoMultipla::Localizar);
    connect(SpbAdiciona, &QPushButton::clicked, this, &TFoSelecaoMultipla::SpbAdicionaClick);
    connect(SpbRemove, &QPushButton::clicked, this, &TFoSelecaoMultipla::SpbRemoveClick);
    connect(SpbLimpa, &QPushButton::clicked, this, &TFoSelecaoMultipla::SpbLimpaClick);
    connect(SpbConfirma, &QPushButton::clicked, this, &TFoSelecaoMultipla::SpbConfirmaClick);
    connect(SpbCancela, &QPushButton::clicked, this, &TFoSelecaoMultipla::SpbCancelaClick);
    connect(SpbInserirTodos, &QPushButton::clicked, this, &TFoSelecaoMultipla::SpbInserirTodosClick);
    // Records a single click on a candidate, which lets confirmation take the current row when
    // nothing has been picked.
    connect(DbgLista, &QTableView::clicked, this, [this] { clicado_ = true; });
    connect(DbgLista, &QTableView::doubleClicked, this, [this] { DbgListaDblClick(); });
    // Double-clicking a picked row removes it, as "<" does.
    connect(DbgSelecionados, &QTableView::doubleClicked, this, [this] { SpbRemoveClick(); });
    connect(DbgLista->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFoSelecaoMultipla::ordenaPorTitulo);
    connect(DbgLista->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFoSelecaoMultipla::atualizaInserirTodos);
}

TFoSelecaoMultipla::~TFoSelecaoMultipla() = default;

bool TFoSelecaoMultipla::Localizar()
{
    const LogicoSelecao logico =
        CbxFtLogico->currentIndex() == 0 ? LogicoSelecao::Iniciando : LogicoSelecao::Contendo;
    try {
        const ResultadoPesquisa r =
            comandoPesquisa(*store_, consulta_, {CbxCampoPesquisa->currentText(), EditLocaliza->text(), logico});
        // A refused search shows its reason and keeps the previous grid contents and statement.
        if (r.recusa) {
            mostraErro(*r.recusa);
            EditLocaliza->setFocus();
            return false;
        }
        // The grid gets the new statement before comando_ is updated, so comando_ only ever holds
        // a search that ran.
        lista_->setQuery(store_, r.comando.sql, r.comando.parametros);
        lista_->refresh();
        comando_ = r.comando;
    } catch (const DbError& e) {
        // On a database error the grid is emptied, while comando_ keeps the previous successful
        // statement.
        lista_->clear();
        mostraErro(e.message());
        return false;
    }
    // Makes the first candidate current so ">" acts on it without a click.
    if (lista_->rowCount() > 0)
        DbgLista->setCurrentIndex(lista_->index(0, 0));
    atualizaInserirTodos();
    return true;
}

void TFoSelecaoMultipla::preseleciona()
{
    if (!alvo_)
        return;
    // Each code parsed from the target's text is looked up by its own statement; the loop stops at
    // the maximum, and codes with no statement or no row are skipped.
    for (const QString& codigo : codigosDoTexto(alvo_->text(), aspas_)) {
        if (itens_.noMaximo())
            break;
        const auto comando = comandoDoCodigo(*store_, consulta_, codigo);
        if (!comando)
            continue;
        Statement st = store_->db().prepare(comando->sql);
        st.bindList(comando->parametros);
        // Only the first row is used, with column 0 as code and column 1 as description.
        if (st.next())
            itens_.inclui(st.value(0).toString(), st.value(1).toString());
        st.reset();
    }
    // One reset after the loop refreshes the picked view for all codes at once.
    escolhidos_->recarrega();
}

int TFoSelecaoMultipla::linhaAtual() const
{
    const QModelIndex i = DbgLista->currentIndex();
    return i.isValid() ? i.row() : -1;
}

bool TFoSelecaoMultipla::adiciona(int linha)
{
    if (itens_.noMaximo()) {
        mostraMaximo();
        return false;
    }
    // The code comes from the key column named at construction, and the description from the
    // "Descricao" column of the same candidate row.
    itens_.inclui(lista_->value(linha, campoChave_).toString(), lista_->value(linha, u"Descricao"_s).toString());
    return true;
}

void TFoSelecaoMultipla::mostraMaximo() { mostraInformacao(kMaximo); }

void TFoSelecaoMultipla::SpbAdicionaClick()
{
    const int linha = linhaAtual();
    if (linha < 0)
        return;
    // After a successful add the next row becomes current, so pressing ">" repeatedly walks down
    // the list; on the last row the cursor stays put.
    if (adiciona(linha) && linha + 1 < lista_->rowCount())
        DbgLista->setCurrentIndex(lista_->index(linha + 1, 0));
    escolhidos_->recarrega();
}

void TFoSelecaoMultipla::DbgListaDblClick()
{
    const int linha = linhaAtual();
    if (linha < 0)
        return;
    if (!adiciona(linha))
        return;
    escolhidos_->recarrega();
    // With a maximum of one, a double click both picks and confirms.
    if (itens_.maximo() == 1)
        SpbConfirmaClick();
}

void TFoSelecaoMultipla::SpbRemoveClick()
{
    const QModelIndex i = DbgSelecionados->currentIndex();
    if (!i.isValid())
        return;
    // Removes by the row shown in the picked grid, which is itens_ order because the model reads
    // it directly.
    itens_.remove(i.row());
    escolhidos_->recarrega();
}

void TFoSelecaoMultipla::SpbLimpaClick()
{
    itens_.limpa();
    escolhidos_->recarrega();
    if (lista_->rowCount() > 0)
        DbgLista->setCurrentIndex(lista_->index(0, 0));
    // Marks the empty list as deliberate, so confirming does not add the current candidate on its
    // own.
    limpoPeloUsuario_ = true;
}

void TFoSelecaoMultipla::SpbInserirTodosClick()
{
    const QModelIndexList marcadas = DbgLista->selectionModel()->selectedRows();
    // With two or more rows marked, only those are added, stopping at the first one the maximum
    // refuses; with fewer, every row of the last search is added.
    if (marcadas.size() > 1) {
        for (const QModelIndex& i : marcadas)
            if (!adiciona(i.row()))
                break;
        escolhidos_->recarrega();
        return;
    }
    // every candidate of the search, read straight from the store (not through the grid's pages)
    Statement st = store_->db().prepare(comando_.sql);
    st.bindList(comando_.parametros);
    while (st.next()) {
        const QString codigo = st.value(0).toString();
        // Codes already picked are skipped, so running it after partial adds brings in only the
        // missing ones.
        if (itens_.contem(codigo))
            continue;
        // The maximum is checked only for a code about to be added, so already-picked codes never
        // raise the message; the statement is reset before leaving early.
        if (itens_.noMaximo()) {
            st.reset();
            escolhidos_->recarrega();
            mostraMaximo();
            return;
        }
        itens_.inclui(codigo, st.value(1).toString());
    }
    escolhidos_->recarrega();
}

void TFoSelecaoMultipla::SpbConfirmaClick()
{
    const int linha = linhaAtual();
    // When nothing is picked, "<<" was not used, a candidate was clicked and a row is current,
    // that row becomes the choice; a refusal is ignored and confirmation goes on.
    if (itens_.itens().isEmpty() && !limpoPeloUsuario_ && clicado_ && linha >= 0)
        adiciona(linha);
    if (alvo_)
        alvo_->setText(itens_.texto(aspas_));
    accept();
}

void TFoSelecaoMultipla::ordenaPorTitulo(int coluna)
{
    // QList::value gives an empty title for an out-of-range section, which the check below
    // rejects; only the "Codigo" and "Descricao" titles order the list.
    const QString titulo = consulta_.colunas.value(coluna).titulo;
    if (titulo != u"Codigo"_s && titulo != u"Descricao"_s)
        return;
    // The order clause uses the column behind the title; then the yellow marker moves and the
    // search runs again with it.
    consulta_.ordem = u"Order by "_s + colunaDoTitulo(consulta_, titulo);
    lista_->ordenaPor(coluna);
    Localizar();
}

int TFoSelecaoMultipla::colunaOrdenada() const { return lista_->ordenada; }

void TFoSelecaoMultipla::PnlBotoesDblClick() { GbSelecao->setVisible(GbSelecao->isHidden()); }

void TFoSelecaoMultipla::atualizaInserirTodos()
{
    // Shown when there is search text or at least two rows are marked; it is re-evaluated on
    // selection changes and after each search, not while typing.
    SpbInserirTodos->setVisible(!EditLocaliza->text().isEmpty() ||
                                DbgLista->selectionModel()->selectedRows().size() > 1);
}

void TFoSelecaoMultipla::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A saved position is restored; without one the dialog is centred.
    if (!restorePlacement(*this, kTela))
        centreOnScreen(*this);
    // Removes any row highlight left by the first search; the resulting selection change
    // re-evaluates the ">>" button.
    DbgLista->clearSelection();
}

void TFoSelecaoMultipla::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Unmodified Enter never reaches QDialog's own handling, so it cannot press a default button
    // or close the dialog.
    if (enter && event->modifiers() == Qt::NoModifier) {
        // Enter in "Valor" searches; elsewhere it confirms once something is picked
        if (focusWidget() != EditLocaliza && !itens_.itens().isEmpty())
            SpbConfirmaClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFoSelecaoMultipla::eventFilter(QObject* watched, QEvent* event)
{
    // Double clicks on the button panel are consumed; other events go on as usual.
    if (watched == PnlBotoes && event->type() == QEvent::MouseButtonDblClick) {
        PnlBotoesDblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFoSelecaoMultipla::done(int result)
{
    // accept and reject both pass through done, so the position is saved however the dialog
    // closes.
    savePlacement(*this, kTela);
    QDialog::done(result);
}

bool AbreSelecaoMultipla(std::shared_ptr<Store> database, const QString& consultaBase, const QString& condicaoFixa,
                         int maximo, QLineEdit* alvo, const QString& aspas, const QString& campoChave,
                         const QString& colunaDescricao, const QString& colunaCodigo, const QString& ordem,
                         const QVariantList& parametrosCondicao, QWidget* parent)
{
    // Empty column names fall back to "Codigo" and "Descricao".
    ConsultaSelecao consulta = montaConsultaSelecao(
        consultaBase, condicaoFixa, ordem, colunaCodigo.isEmpty() ? u"Codigo"_s : colunaCodigo,
        colunaDescricao.isEmpty() ? u"Descricao"_s : colunaDescricao, parametrosCondicao);
    TFoSelecaoMultipla dialogo(std::move(database), std::move(consulta), maximo, alvo, aspas, campoChave,
                               parent ? parent : (alvo ? alvo->window() : nullptr));
    // If the first search fails, the dialog is never shown and false is returned.
    if (!dialogo.Localizar())
        return false;
    // Codes already in the target are loaded before the dialog shows.
    dialogo.preseleciona();
    return dialogo.exec() == QDialog::Accepted;
}

}  // namespace pcp

/*
 * Implements the product search panel declared in the header. The constructor creates the three
 * boxes and the grid, and lays out only the boxes named in `rotulos`. Each of those boxes is
 * filtered by `eventFilter` and sends typed text to `pesquisa`. Nothing is searched until `abre`
 * opens the `Estproma` cursor on a branch; `fecha` empties the model and closes the cursor.
 * `entra`, `ordena` and `pesquisa` move the cursor and turn its position into a grid row through
 * `mostra`. `linhaAtual` keeps `produto_` in step with the current row and emits `produtoMudou`
 * only when the code actually changes.
 */
#include "PesquisaProdutos.h"

#include "Database.h"
#include "PrefixoProduto.h"
#include "ScreenActions.h"
#include "TextoSemAcento.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The index of each order, and the field a text search compares.
QString indiceDa(PesquisaProdutos::Caixa c)
{
    // Codigo uses an empty index name, while Nome and Referencia use named indexes; the final
    // return is reached only by a value outside the enum.
    switch (c) {
    case PesquisaProdutos::Caixa::Codigo: return {};
    case PesquisaProdutos::Caixa::Nome: return u"Nome"_s;
    case PesquisaProdutos::Caixa::Referencia: return u"referencia do produto"_s;
    }
    return {};
}

QString campoDa(PesquisaProdutos::Caixa c)
{
    // This is only called for Nome and Referencia, so every other value falls to REFERENCIA.
    return c == PesquisaProdutos::Caixa::Nome ? u"NOME1"_s : u"REFERENCIA"_s;
}

// Focus that the user moved there (a click, Tab, a shortcut), not the window
// coming back to the front.
bool entradaDoUsuario(const QEvent* event)
{
    // Window activation and popup closing are excluded, so coming back to the window does not
    // clear the boxes or reorder the grid.
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(event)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

}  // namespace

PesquisaProdutos::PesquisaProdutos(std::shared_ptr<Store> store, const QList<GridColumn>& colunas,
                                   const QList<Rotulo>& rotulos, bool limpaTodas, QWidget* parent)
    : QWidget(parent),
      edCodigo(new QLineEdit),
      edNome(new QLineEdit),
      edReferencia(new QLineEdit),
      grProdutos(new QTableView),
      Estproma(std::move(store), u"Estproma"_s),
      modelo_(new CursorTableModel(this)),
      limpaTodas_(limpaTodas)
{
    setObjectName(u"pnProdutos"_s);
    edCodigo->setObjectName(u"edCodigo"_s);
    edNome->setObjectName(u"edNome"_s);
    edReferencia->setObjectName(u"edReferencia"_s);
    edCodigo->setMaxLength(10);
    edNome->setMaxLength(60);
    edReferencia->setMaxLength(20);
    grProdutos->setObjectName(u"grProdutos"_s);
    modelo_->setColumns(colunas);
    setUpGrid(*grProdutos, *modelo_);
    grProdutos->horizontalHeader()->setStretchLastSection(true);

    auto* caixas = new QHBoxLayout;
    for (const Rotulo& r : rotulos) {
        // A box missing from `rotulos` is never laid out, filtered or connected.
        QLineEdit* e = r.caixa == Caixa::Codigo ? edCodigo : r.caixa == Caixa::Nome ? edNome : edReferencia;
        auto* l = new QLabel(r.texto);
        l->setBuddy(e);
        caixas->addWidget(l);
        // The name box gets three times the stretch of the others.
        caixas->addWidget(e, r.caixa == Caixa::Nome ? 3 : 1);
        e->installEventFilter(this);
        const Caixa c = r.caixa;
        // `textEdited` fires only on user edits, not on `setText` or `clear`, so programmatic
        // changes never trigger a search.
        connect(e, &QLineEdit::textEdited, this, [this, c](const QString& t) { pesquisa(c, t); });
    }
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addLayout(caixas);
    raiz->addWidget(grProdutos, 1);

    // An invalid index, meaning no current row, is reported as -1, so `produto_` becomes 0.
    connect(grProdutos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { linhaAtual(atual.isValid() ? atual.row() : -1); });
}

PesquisaProdutos::~PesquisaProdutos() = default;

void PesquisaProdutos::abre(int filial, Caixa ordem)
{
    filial_ = filial;
    ordem_ = ordem;
    Estproma.setIndexName(indiceDa(ordem));
    // The range on the branch keeps other branches' rows out of the grid and out of every later
    // search.
    Estproma.setRange({filial}, {filial});
    // A cursor that is already open is reused, so `abre` may be called again for another branch or
    // order.
    if (!Estproma.active())
        Estproma.open();
    modelo_->setCursor(&Estproma);
    modelo_->refresh();
    mostra(modelo_->rowCount() > 0 ? 0 : -1);
}

void PesquisaProdutos::fecha()
{
    // The model is cleared before the cursor closes because the model reads through the cursor.
    modelo_->clear();
    Estproma.close();
    linhaAtual(-1);
}

QVariant PesquisaProdutos::valor(const QString& campo) const
{
    const QModelIndex i = grProdutos->currentIndex();
    // The value is read from the grid's current row, not from wherever the cursor last stood.
    return i.isValid() ? modelo_->value(i.row(), campo) : QVariant();
}

bool PesquisaProdutos::posiciona(qint64 codigo)
{
    // `setText` does not emit `textEdited`, so the search below is run by hand.
    edCodigo->setText(QString::number(codigo));
    // In code order the exact-key search is used; in other orders, `locate` finds the row and
    // `rowOf` maps the cursor position to a grid row.
    if (ordem_ == Caixa::Codigo) {
        pesquisa(Caixa::Codigo, edCodigo->text());
    } else if (Estproma.active()) {
        ScreenActions().guarded([&] {
            mostra(Estproma.locate({u"Filial"_s, u"Cod_Reduz"_s}, {filial_, codigo}) ? modelo_->rowOf(Estproma) : -1);
        });
    }
    // Code 0 is always false because `produto_` 0 means no product.
    return produto_ == codigo && codigo != 0;
}

PesquisaProdutos::Caixa PesquisaProdutos::caixaDe(const QObject* caixa) const
{
    return caixa == edCodigo ? Caixa::Codigo : caixa == edNome ? Caixa::Nome : Caixa::Referencia;
}

bool PesquisaProdutos::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edCodigo && watched != edNome && watched != edReferencia)
        return QWidget::eventFilter(watched, event);
    // Only focus moved by the user enters a box.
    if (event->type() == QEvent::FocusIn && entradaDoUsuario(event)) {
        entra(caixaDe(watched));
    } else if (event->type() == QEvent::KeyPress &&
               isSignalConnected(QMetaMethod::fromSignal(&PesquisaProdutos::enterNaPesquisa))) {
        // the screen says where Enter goes; the window's own Enter handling
        // (the next field) does not see it
        const auto* k = static_cast<QKeyEvent*>(event);
        // Plain Enter or keypad Enter is consumed; with Shift or Ctrl the key goes on to the
        // window.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            emit enterNaPesquisa();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Entering a box empties it (or all of them) and lists the products in its order.
void PesquisaProdutos::entra(Caixa caixa)
{
    // `clear` does not emit `textEdited`, so clearing starts no search.
    for (QLineEdit* e : {edCodigo, edNome, edReferencia})
        if (limpaTodas_ || caixaDe(e) == caixa)
            e->clear();
    // Reordering happens only when a cursor is open and the box's order differs from the current
    // one.
    if (Estproma.active() && caixa != ordem_)
        ScreenActions().guarded([&] { ordena(caixa); });
}

// The grid in another order, the same product still current.
void PesquisaProdutos::ordena(Caixa caixa)
{
    // Saved before the refresh, which may move the current row.
    const qint64 atual = produto_;
    ordem_ = caixa;
    Estproma.setIndexName(indiceDa(caixa));
    Estproma.setRange({filial_}, {filial_});
    modelo_->refresh();
    // When the product is not found in the new order, the first row is shown, or none when the
    // grid is empty.
    if (atual != 0 && Estproma.locate({u"Filial"_s, u"Cod_Reduz"_s}, {filial_, atual}))
        mostra(modelo_->rowOf(Estproma));
    else
        mostra(modelo_->rowCount() > 0 ? 0 : -1);
}

// Typing in the code box finds exactly that code (none: no product); in the
// others, the first name or reference that begins with the text, or else the
// nearest one after it.
void PesquisaProdutos::pesquisa(Caixa caixa, const QString& texto)
{
    // Before `abre`, typing does nothing.
    if (!Estproma.active())
        return;
    ScreenActions().guarded([&] {
        if (caixa != ordem_)
            ordena(caixa);
        if (caixa == Caixa::Codigo) {
            bool ok = false;
            // For example, " 42 " gives 42, while "4a" fails and leaves no product current.
            const qint64 codigo = texto.trimmed().toLongLong(&ok);
            if (!ok || !Estproma.findKey({filial_, codigo})) {
                mostra(-1);
                return;
            }
        } else if (texto.isEmpty()) {
            // An empty name or reference goes to the first row in the box's order.
            Estproma.first();
        } else if (const auto linha = primeiroProdutoPorPrefixo(Estproma.store().db(), campoDa(caixa),
                                                               u"\"Filial\" = ?"_s, {filial_}, texto);
                   linha && Estproma.gotoBookmark({*linha})) {
            // the first row of that value in the grid's order
            Estproma.findNearest({filial_, Estproma.value(campoDa(caixa))});
        } else if (!Estproma.findNearest({filial_, textoSemAcento(texto)})) {
            Estproma.last();
        }
        mostra(Estproma.isEmpty() ? -1 : modelo_->rowOf(Estproma));
    });
}

void PesquisaProdutos::mostra(int linha)
{
    if (linha < 0) {
        // Both the selection and the current index are cleared, so the grid shows nothing chosen.
        grProdutos->selectionModel()->clear();
        grProdutos->setCurrentIndex({});
        linhaAtual(-1);
        return;
    }
    const QModelIndex i = modelo_->index(linha, 0);
    grProdutos->setCurrentIndex(i);
    // The found row is scrolled to the top, so the rows that follow it are visible.
    grProdutos->scrollTo(i, QAbstractItemView::PositionAtTop);
    linhaAtual(linha);
}

void PesquisaProdutos::linhaAtual(int linha)
{
    const qint64 codigo = linha >= 0 ? modelo_->value(linha, u"Cod_Reduz"_s).toLongLong() : 0;
    // Moving between rows that share a code emits nothing.
    if (codigo == produto_)
        return;
    produto_ = codigo;
    emit produtoMudou(codigo);
}

}  // namespace pcp

/*
 * Runs a modal dialog that lists products whose NOME1 contains a text and returns the one the user
 * picks. `pesquisaAvancadaProdutos` builds the dialog, sets the query, runs `exec` and returns the
 * code only when a row was chosen. A double click or Enter on the grid records the code and
 * accepts. The Fechar button rejects. `done` clears the model on every close and resets the code
 * on any close that is not an accept.
 */
#include "uPesqAvancadaProdutos.h"

#include "EstpromaTable.h"
#include "PadraoLike.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

TfoPesqAvancadaProdutos::TfoPesqAvancadaProdutos(std::shared_ptr<Store> store, QWidget* parent)
    : QDialog(parent),
      store_(std::move(store)),
      model_(new CursorTableModel(this)),
      grPesquisa(new QTableView),
      btFechar(new QPushButton(u"Fechar"_s))
{
    setObjectName(u"foPesqAvancadaProdutos"_s);
    setWindowTitle(u"Pesquisa Avançada de Produtos"_s);
    // Column names are matched to the SELECT list in `setNomeContendo`; the numbers are pixel
    // widths.
    model_->setColumns({{u"COD_REDUZ"_s, u"Código"_s, 70, {}},
                        {u"NOME1"_s, u"Descrição"_s, 330, {}},
                        {u"UNID_PAD"_s, u"Unidade"_s, 60, {}}});
    grPesquisa->setObjectName(u"grPesquisa"_s);
    setUpGrid(*grPesquisa, *model_);
    // The filter lets Enter on the grid pick a row instead of reaching the dialog.
    grPesquisa->installEventFilter(this);
    btFechar->setObjectName(u"btFechar"_s);
    btFechar->setAutoDefault(false);  // Enter on the grid picks; it never closes

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grPesquisa, 1);
    layout->addLayout(buttons);
    resize(520, 380);

    connect(grPesquisa, &QTableView::doubleClicked, this, &TfoPesqAvancadaProdutos::grPesquisaDblClick);
    connect(btFechar, &QPushButton::clicked, this, &TfoPesqAvancadaProdutos::btFecharClick);
}

TfoPesqAvancadaProdutos::~TfoPesqAvancadaProdutos() = default;

void TfoPesqAvancadaProdutos::setQuery(const QString& sql, const QVariantList& params)
{
    // When the query fails inside `guarded`, the grid is left empty rather than holding stale
    // rows.
    if (!actions_.guarded([&] { model_->setQuery(store_, sql, params, estpromaTable()); }))
        model_->clear();
    // The first row is made current so that Enter works at once.
    if (model_->rowCount() > 0)
        grPesquisa->setCurrentIndex(model_->index(0, 0));
}

void TfoPesqAvancadaProdutos::setNomeContendo(const QString& texto)
{
    // ordered, so that the grid's pages follow one another
    // the typed text is plain characters, as in every other search box
    setQuery(u"SELECT FILIAL, COD_REDUZ, NOME1, UNID_PAD FROM ESTPROMA WHERE NOME1 LIKE ?"_s
                 + QString::fromUtf16(kEscapeLike) + u" ORDER BY NOME1, FILIAL, COD_REDUZ"_s,
             {QVariant(u"%"_s + textoLiteralLike(texto) + u"%"_s)});
}

void TfoPesqAvancadaProdutos::grPesquisaDblClick(const QModelIndex& index)
{
    // Enter on an empty grid gives an invalid index, and the dialog stays open.
    if (!index.isValid())
        return;
    codigo_ = model_->value(index.row(), u"COD_REDUZ"_s).toLongLong();
    resultado_ = Resultado::Escolhido;
    accept();
}

void TfoPesqAvancadaProdutos::btFecharClick() { reject(); }

void TfoPesqAvancadaProdutos::done(int result)
{
    // Escape, closing the window and Fechar all arrive here as not accepted, so `codigoEscolhido`
    // reads 0 after them.
    if (result != Accepted) {
        resultado_ = Resultado::Fechado;
        codigo_ = 0;
    }
    model_->clear();
    QDialog::done(result);
}

void TfoPesqAvancadaProdutos::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The dialog is centred only on its first show, so a later show keeps where the user moved it.
    if (centred_)
        return;
    centred_ = true;
    if (const QScreen* s = screen()) {
        QRect frame = frameGeometry();
        // The frame geometry includes the title bar, so the whole window is centred on the
        // screen's available area.
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

bool TfoPesqAvancadaProdutos::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grPesquisa && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is taken with any modifiers.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            grPesquisaDblClick(grPesquisa->currentIndex());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<qint64> pesquisaAvancadaProdutos(std::shared_ptr<Store> store, const QString& texto, QWidget* parent)
{
    TfoPesqAvancadaProdutos dialog(std::move(store), parent);
    dialog.setNomeContendo(texto);
    dialog.exec();
    // Any other result, including a failed query, yields no value.
    if (dialog.resultado() == TfoPesqAvancadaProdutos::Resultado::Escolhido)
        return dialog.codigoEscolhido();
    return std::nullopt;
}

}  // namespace pcp

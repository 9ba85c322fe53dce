#include "PaginaPesquisa.h"

#include "CursorTableModel.h"
#include "PrefixoProduto.h"
#include "Store.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

QString indiceDa(PaginaPesquisa::Ordem o)
{
    switch (o) {
    case PaginaPesquisa::Ordem::Codigo: return u"Pesquisa Codigo"_s;
    case PaginaPesquisa::Ordem::Nome1: return u"Pesquisa Nome1"_s;
    case PaginaPesquisa::Ordem::Nome3: return u"Pesquisa Nome3"_s;
    }
    return {};
}

QString campoDa(PaginaPesquisa::Ordem o) { return o == PaginaPesquisa::Ordem::Nome1 ? u"NOME1"_s : u"NOME3"_s; }

// Focus the user moved there, not the window coming back to the front.
bool entradaDoUsuario(const QEvent* event)
{
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(event)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

}  // namespace

PaginaPesquisa::PaginaPesquisa(RegistroDoProduto& registro, QWidget* parent)
    : PaginaProduto(registro, u"Pesquisa"_s, parent),
      edCodigo(new QLineEdit),
      edNome1(new QLineEdit),
      edNome3(new QLineEdit),
      grPesquisa(new QTableView),
      modelo_(new CursorTableModel(this))
{
    edCodigo->setObjectName(u"edPesqCodigo"_s);
    edNome1->setObjectName(u"edPesqNome1"_s);
    edNome3->setObjectName(u"edPesqNome3"_s);
    edCodigo->setMaxLength(10);
    grPesquisa->setObjectName(u"grPesquisa"_s);
    modelo_->setColumns({{u"Cod_Reduz"_s, u"Código"_s, 70, {}},
                         {u"NOME1"_s, u"Nome 1"_s, 380, {}},
                         {u"NOME3"_s, u"Nome 3"_s, 380, {}}});
    setUpGrid(*grPesquisa, *modelo_);
    grPesquisa->horizontalHeader()->setStretchLastSection(true);

    auto* caixas = new QGridLayout;
    const std::pair<QLineEdit*, QString> rotulos[] = {
        {edCodigo, u"Código"_s}, {edNome1, u"Nome 1"_s}, {edNome3, u"Nome 3"_s}};
    int coluna = 0;
    for (const auto& [caixa, texto] : rotulos) {
        auto* l = new QLabel(texto);
        l->setBuddy(caixa);
        caixas->addWidget(l, 0, coluna);
        caixas->addWidget(caixa, 1, coluna);
        caixas->setColumnStretch(coluna, caixa == edCodigo ? 1 : 4);
        ++coluna;
        caixa->installEventFilter(this);
    }
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(grPesquisa, 1);
    raiz->addLayout(caixas);
    // Enter in a box goes on to the next one and from the last to the grid
    setTabOrder(edCodigo, edNome1);
    setTabOrder(edNome1, edNome3);
    setTabOrder(edNome3, grPesquisa);

    connect(edCodigo, &QLineEdit::textEdited, this, [this](const QString& t) { pesquisa(Ordem::Codigo, t); });
    connect(edNome1, &QLineEdit::textEdited, this, [this](const QString& t) { pesquisa(Ordem::Nome1, t); });
    connect(edNome3, &QLineEdit::textEdited, this, [this](const QString& t) { pesquisa(Ordem::Nome3, t); });
    connect(grPesquisa, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { duploClique(i.isValid() ? i.row() : -1); });
    grPesquisa->installEventFilter(this);
}

PaginaPesquisa::~PaginaPesquisa() = default;

void PaginaPesquisa::aoMostrar()
{
    registro().guarded([this] { abre(Ordem::Nome3); });
}

void PaginaPesquisa::aoFecharRegistro() { fecha(); }

void PaginaPesquisa::fecha()
{
    modelo_->clear();
    if (Estproma)
        Estproma->close();
}

void PaginaPesquisa::abre(Ordem ordem)
{
    if (!Estproma || &Estproma->store() != registro().store().get())
        Estproma = std::make_unique<TableCursor>(registro().store(), u"Estproma"_s);
    ordem_ = ordem;
    Estproma->setIndexName(indiceDa(ordem));
    if (!Estproma->active())
        Estproma->open();
    modelo_->setCursor(Estproma.get());
    modelo_->refresh();
    mostraLinha(modelo_->rowCount() > 0 ? 0 : -1);
}

bool PaginaPesquisa::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grPesquisa && event->type() == QEvent::KeyPress) {
        // Enter on a row does what a double click does
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            const QModelIndex i = grPesquisa->currentIndex();
            duploClique(i.isValid() ? i.row() : -1);
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn && entradaDoUsuario(event)) {
        if (watched == edCodigo)
            entra(Ordem::Codigo);
        else if (watched == edNome1)
            entra(Ordem::Nome1);
        else if (watched == edNome3)
            entra(Ordem::Nome3);
    }
    return PaginaProduto::eventFilter(watched, event);
}

// Entering a box empties the three and lists the products in its order.
void PaginaPesquisa::entra(Ordem ordem)
{
    for (QLineEdit* e : {edCodigo, edNome1, edNome3})
        e->clear();
    if (ordem != ordem_ || !Estproma || !Estproma->active())
        registro().guarded([&] { abre(ordem); });
}

// The code box finds that code (the first branch that has it); a name box
// the first name that begins with the text. Nothing found: the grid stays.
void PaginaPesquisa::pesquisa(Ordem ordem, const QString& texto)
{
    registro().guarded([&] {
        if (ordem != ordem_ || !Estproma || !Estproma->active())
            abre(ordem);
        if (texto.trimmed().isEmpty())
            return;
        if (ordem == Ordem::Codigo) {
            bool ok = false;
            const qint64 codigo = texto.trimmed().toLongLong(&ok);
            if (!ok || !Estproma->findNearest({codigo}) || Estproma->asInteger(u"Cod_Reduz"_s) != codigo)
                return;
        } else {
            const QString campo = campoDa(ordem);
            const auto linha = primeiroProdutoPorPrefixo(Estproma->store().db(), campo, u"1 = 1"_s, {}, texto);
            if (!linha || !Estproma->gotoBookmark({*linha}))
                return;
            // the first row of that name in the grid's order
            Estproma->findNearest({Estproma->value(campo)});
        }
        mostraLinha(modelo_->rowOf(*Estproma));
    });
}

void PaginaPesquisa::mostraLinha(int linha)
{
    if (linha < 0) {
        grPesquisa->setCurrentIndex({});
        return;
    }
    const QModelIndex i = modelo_->index(linha, 0);
    grPesquisa->setCurrentIndex(i);
    grPesquisa->scrollTo(i, QAbstractItemView::PositionAtTop);
}

// A double click (or Enter) shows the product in the register's list, in the order "Codigo". Only while
// browsing: during an entry the list stays on the product being entered.
void PaginaPesquisa::duploClique(int linha)
{
    if (linha < 0 || !registro().modo().isEmpty())
        return;
    const qint64 codigo = modelo_->value(linha, u"Cod_Reduz"_s).toLongLong();
    if (codigo != 0)
        registro().posicionaLista(codigo);
}

}  // namespace pcp

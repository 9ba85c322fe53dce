/*
 * Shows three grids that follow each other: the branch's orders, the items of the current order
 * and the components of the current item's service order. A change of current row in the order
 * grid reads the items again, and a change in the item grid reads the components again. In the
 * "Baixa" mode, marking a component locks its Osi record, opens the lot entry dialog for it and
 * closes its mixing when nothing is left to write off. Both grids then re-read what they show.
 */
#include "TfoConsPedidoProducao.h"

#include "BaixaLote.h"
#include "DbError.h"
#include "PecasTela.h"
#include "Messages.h"
#include "Sessao.h"
#include "TextoErro.h"
#include "TfoRecLoteEntrada.h"

#include <QApplication>
#include <functional>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The "Misturado" column: red while the component is not mixed, black after.
class MisturadoDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The same color goes into Text and HighlightedText, so a selected row keeps its red or black.
    // Any text other than "Sim", including an empty cell, is drawn red.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QColor cor = index.data().toString() == u"Sim"_s ? QColor(Qt::black) : QColor(Qt::red);
        option->palette.setColor(QPalette::Text, cor);
        option->palette.setColor(QPalette::HighlightedText, cor);
    }
};

}  // namespace

// The edit starts at "0". The focus hook below clears it the first time the user enters it.
TfoConsPedidoProducao::TfoConsPedidoProducao(std::shared_ptr<Store> store, QWidget* parent)
    : QueryScreen(u"foConsPedidoProducao"_s, u"Consulta pedidos para produção"_s, Buttons::Below, parent),
      edPedido(new QLineEdit(u"0"_s)), store_(std::move(store)), pedidos_(new CursorTableModel(this)),
      itens_(new CursorTableModel(this)), componentes_(new CursorTableModel(this))
{
    edPedido->setObjectName(u"edPedido"_s);
    addFilter(u"Pedido"_s, edPedido);
    dbgPedidos = novaGrade(u"dbgPedidos"_s, pedidos_,
                       {{u"Num_PdCp"_s, u"Pedido"_s, 70, {}},
                        {u"Fantasia"_s, u"Cliente"_s, 220, {}},
                        {u"Dt_FimEnt"_s, u"Entrega"_s, 80, {}},
                        {u"HoraEntrega"_s, u"Hora"_s, 50, {}}});
    dbgItens = novaGrade(u"dbgItens"_s, itens_,
                     {{u"Cod_Reduz"_s, u"Codigo"_s, 60, {}},
                      {u"DESCR_PROD"_s, u"Descrição"_s, 260, {}},
                      {u"QUANTIDADE"_s, u"quantidade"_s, 100, u"###,###,##0.0000"_s},
                      {u"Formula"_s, u"Formula"_s, 80, {}},
                      {u"QT_PRODUCAO"_s, u"produzido"_s, 90, u"###,##0.0000"_s}});
    dbgComponentes = novaGrade(u"dbgComponentes"_s, componentes_,
                           {{u"NumOrdServ"_s, u"Numero"_s, 60, {}},
                            {u"OrdComp"_s, u"Seq"_s, 35, {}},
                            {u"Componente"_s, u"Compo"_s, 60, {}},
                            {u"QUANTIDADE"_s, u"Quantidade"_s, 100, u"###,###,##0.0000"_s},
                            {u"NOME1"_s, u"Descricao"_s, 240, {}},
                            {u"MisturaPronta"_s, u"Misturado"_s, 70, {}}});
    // These fields are read by name further down (pedidoAtual reads the order's keys, marca reads
    // Misturado and Baixado), although no grid column shows them.
    pedidos_->setLinkFields({u"Filial"_s, u"Sistema"_s, u"Cod_Clifor"_s});
    itens_->setLinkFields({u"NumOrdServ"_s, u"Num_Item"_s});
    componentes_->setLinkFields({u"Misturado"_s, u"Baixado"_s});
    // Column 5 is "MisturaPronta", counted from 0 in the list above. If columns are added or
    // reordered, this index must follow.
    dbgComponentes->setItemDelegateForColumn(5, new MisturadoDelegate(dbgComponentes));

    auto* resultado = new QWidget;
    auto* layout = new QVBoxLayout(resultado);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dbgPedidos, 3);
    layout->addWidget(new QLabel(u"Itens"_s));
    layout->addWidget(dbgItens, 2);
    layout->addWidget(new QLabel(u"Componentes"_s));
    layout->addWidget(dbgComponentes, 3);
    setResult(resultado);
    btFechar = addCloseButton();

    // Changing the current row is what drives the cascade. pedidoAtual reads the items, and that
    // makes an item current, which in turn runs itemAtual.
    connect(dbgPedidos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfoConsPedidoProducao::pedidoAtual);
    connect(dbgItens->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfoConsPedidoProducao::itemAtual);
    connect(dbgComponentes, &QTableView::doubleClicked, this, &TfoConsPedidoProducao::dbgComponentesDblClick);
    connect(dbgItens, &QTableView::doubleClicked, this, &TfoConsPedidoProducao::dbgItensDblClick);
    dbgItens->installEventFilter(this);
    dbgComponentes->installEventFilter(this);
    connect(edPedido, &QLineEdit::textEdited, this, &TfoConsPedidoProducao::pesquisaPedido);
    // Listens to focus changes for the whole application, so the box is cleared on every entry,
    // whether by mouse or by Tab.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora == edPedido)
            edPedido->clear();  // entering the box clears it
    });
    resize(780, 620);
}

// Only the value 1 gives Baixa. A missing property reads as 0 through toInt, so it gives Consulta,
// as any other number does.
ModoConsultaPedido TfoConsPedidoProducao::modo() const
{
    return property("Modo").toInt() == 1 ? ModoConsultaPedido::Baixa : ModoConsultaPedido::Consulta;
}

// The layout only gives Dt_FimEnt a date type and edit mask. The order list is filtered by the
// session's current branch.
void TfoConsPedidoProducao::openTables()
{
    TableDef layout;
    layout.field(u"Dt_FimEnt"_s, FieldType::Date, 0, u"!99/99/0000;1;_"_s);
    pedidos_->setQuery(store_, consultaPedidosParaProducao(), {sessao().FilialAtual}, layout);
    tornaAtual(dbgPedidos, 0, [this] { pedidoAtual(); });
}

// Return and keypad Enter are consumed (true) so the grid does not also move its cursor. Every
// other key goes on to QueryScreen.
bool TfoConsPedidoProducao::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (watched == dbgComponentes) {
                dbgComponentesDblClick();
                return true;
            }
            if (watched == dbgItens) {
                dbgItensDblClick();
                return true;
            }
        }
    }
    return QueryScreen::eventFilter(watched, event);
}

void TfoConsPedidoProducao::closeTables()
{
    componentes_->clear();
    itens_->clear();
    pedidos_->clear();
}

// With no current order (row -1), both lower grids are emptied, so they never show a previous
// order's rows. The item query is keyed by the order's Filial, Sistema, Num_PdCp and Cod_Clifor,
// in that order.
void TfoConsPedidoProducao::pedidoAtual()
{
    const int l = linhaAtual(dbgPedidos);
    if (l < 0) {
        itens_->clear();
        componentes_->clear();
        return;
    }
    itens_->setQuery(store_, consultaItensDoPedido(),
                     {pedidos_->value(l, u"Filial"_s), pedidos_->value(l, u"Sistema"_s),
                      pedidos_->value(l, u"Num_PdCp"_s), pedidos_->value(l, u"Cod_Clifor"_s)});
    tornaAtual(dbgItens, 0, [this] { itemAtual(); });
}

// The components are keyed by the session's branch and the item's service order number, so all
// items of one service order show the same components.
void TfoConsPedidoProducao::itemAtual()
{
    const int l = linhaAtual(dbgItens);
    if (l < 0) {
        componentes_->clear();
        return;
    }
    componentes_->setQuery(store_, consultaComponentesDaOs(),
                           {sessao().FilialAtual, itens_->value(l, u"NumOrdServ"_s)});
}

// The match is exact, not a prefix match. Typing "12" selects order 12 if the grid has it, and
// only "123" reaches order 123. Empty text leaves the current row alone.
void TfoConsPedidoProducao::pesquisaPedido(const QString& texto)
{
    // the rows the grid shows, as it read them
    if (texto.isEmpty())
        return;
    for (int l = 0; l < pedidos_->rowCount(); ++l)
        if (pedidos_->value(l, u"Num_PdCp"_s).toString() == texto) {
            tornaAtual(dbgPedidos, l, [this] { pedidoAtual(); });
            return;
        }
}

// recusaMarcacao decides from the mode, the Misturado flag and the quantity against what was
// written off. Any non-empty text is a refusal and is shown as given. Quantities go through double
// into Decimal4. guarded's result is marca's result, so a thrown DbError, such as the lock error,
// makes it return false.
bool TfoConsPedidoProducao::marca(int linha)
{
    const QString recusa =
        recusaMarcacao(modo(), componentes_->value(linha, u"Misturado"_s).toBool(),
                       Decimal4::fromDouble(componentes_->value(linha, u"QUANTIDADE"_s).toDouble()),
                       Decimal4::fromDouble(componentes_->value(linha, u"Baixado"_s).toDouble()));
    if (!recusa.isEmpty()) {
        mostraMensagem(recusa);
        return false;
    }
    const ComponenteOs c{sessao().FilialAtual, componentes_->value(linha, u"NumOrdServ"_s).toLongLong(),
                         componentes_->value(linha, u"OrdComp"_s).toInt()};
    return guarded([&] {
        // the component stays in edit (locked) while it is written off
        RecordLock trava = store_->locks().tryLock(u"Osi"_s, {c.filial, c.numOrdServ, c.ordComp});
        if (!trava.held())
            throw DbError(u"Registro bloqueado por outro usuário"_s, DbErrorKind::RecordLocked);
        TfoRecLoteEntrada lotes(store_, c, this);
        lotes.exec();
        // nothing was left to write off when it opened: the mixing ends here
        if (restanteDoComponente(store_->db(), c) <= Decimal4())
            concluiMistura(*store_, c, QDate::currentDate());
    });
}

// After marking, the components are read again so the Misturado and Baixado columns are current.
// The cursor is then put back on the same row number.
void TfoConsPedidoProducao::dbgComponentesDblClick()
{
    const int l = linhaAtual(dbgComponentes);
    if (l < 0)
        return;
    marca(l);
    itemAtual();
    tornaAtual(dbgComponentes, l, [] {});
}

// In Consulta mode nothing is written. Otherwise the loop works from the component rows as read
// before it starts: QUANTIDADE 10 with Baixado 4 leaves 6 and is marked, while Baixado 10 leaves 0
// and is skipped. Each marked component opens its own lot dialog, and marca can still refuse a
// component.
void TfoConsPedidoProducao::dbgItensDblClick()
{
    if (modo() == ModoConsultaPedido::Consulta) {
        mostraMensagem(u"Na opção consulta a baixa não é realizada..."_s);
        return;
    }
    if (linhaAtual(dbgItens) < 0 || !confirma(u"Confirma baixa do item"_s))
        return;
    for (int l = 0; l < componentes_->rowCount(); ++l) {
        const Decimal4 resta = Decimal4::fromDouble(componentes_->value(l, u"QUANTIDADE"_s).toDouble()) -
                               Decimal4::fromDouble(componentes_->value(l, u"Baixado"_s).toDouble());
        if (!componentes_->value(l, u"Misturado"_s).toBool() && resta > Decimal4())
            marca(l);
    }
    itemAtual();
}

}  // namespace pcp

/*
 * Dialog that lists the lots offered for one service-order component and writes that component off
 * step by step. The constructor fills the grid through abreLotes and schedules baixaAutomatica 100
 * ms later. baixaAutomatica accepts at once when nothing remains; otherwise it repeats
 * btBaixarClick until that returns false. Each step runs passoBaixaLote, counts itself in passos_
 * and rereads the lots so the grid shows the new balances. The step that ends with Concluido
 * accepts the dialog.
 */
#include "TfoRecLoteEntrada.h"

#include "CursorTableModel.h"
#include "DbError.h"
#include "Messages.h"
#include "TextoErro.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

TfoRecLoteEntrada::TfoRecLoteEntrada(std::shared_ptr<Store> store, const ComponenteOs& componente, QWidget* parent)
    : QDialog(parent), dbgLotes(new QTableView(this)), btBaixar(new QPushButton(u"Baixar"_s, this)),
      btFechar(new QPushButton(u"Fechar"_s, this)), store_(std::move(store)), componente_(componente),
      lotes_(new CursorTableModel(this))
{
    setObjectName(u"foRecLoteEntrada"_s);
    setWindowTitle(u"Seleciona lote de entrada da matéria prima"_s);
    dbgLotes->setObjectName(u"dbgLotes"_s);
    btBaixar->setObjectName(u"btBaixar"_s);
    btFechar->setObjectName(u"btFechar"_s);
    // Saldo shows four decimals; the key columns identify the entry document item each lot came
    // from.
    lotes_->setColumns({{u"OCodClifor"_s, u"Fornecedor"_s, 80, {}},
                        {u"ONum_Nota"_s, u"Nota"_s, 70, {}},
                        {u"OTipo_Nota"_s, u"TP"_s, 30, {}},
                        {u"OData_Ent"_s, u"Data"_s, 80, {}},
                        {u"ONum_Item"_s, u"Item"_s, 40, {}},
                        {u"Nome1"_s, u"Nome1"_s, 220, {}},
                        {u"Saldo"_s, u"Saldo"_s, 90, u"###,###,##0.0000"_s}});
    setUpGrid(*dbgLotes, *lotes_);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btBaixar);
    botoes->addWidget(btFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dbgLotes);
    layout->addLayout(botoes);
    resize(640, 300);

    connect(btBaixar, &QPushButton::clicked, this, [this] { btBaixarClick(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    abreLotes();
    // The delay makes the steps run from the event loop after the constructor has returned, not
    // inside it.
    QTimer::singleShot(100, this, &TfoRecLoteEntrada::baixaAutomatica);
}

void TfoRecLoteEntrada::abreLotes()
{
    TableDef layout;
    layout.field(u"OData_Ent"_s, FieldType::Date);
    // Only OData_Ent needs a type in the layout, so it shows as a date.
    lotes_->setQuery(store_, consultaLotesOferecidos(), parametrosLotesOferecidos(store_->db(), componente_), layout);
}

// Returns true only when a step wrote something and more remains. An error, NadaABaixar or
// Concluido returns false, which ends baixaAutomatica's loop. NadaABaixar leaves passos_
// unchanged.
bool TfoRecLoteEntrada::btBaixarClick()
{
    PassoLote p;
    try {
        p = passoBaixaLote(*store_, componente_, QDateTime::currentDateTime());
    } catch (const DbError& e) {
        mostraErro(mensagemParaUsuario(e));
        return false;
    }
    if (p.resultado == ResultadoPassoLote::NadaABaixar) {
        mostraMensagem(u"OS já está com baixa total"_s);
        return false;
    }
    ++passos_;
    // Rereads the lots after each counted step so the grid follows the new balances.
    abreLotes();
    if (p.resultado == ResultadoPassoLote::Concluido) {
        accept();
        return false;
    }
    return true;
}

void TfoRecLoteEntrada::baixaAutomatica()
{
    // Nothing left at opening: the screen closes at once, the marking ends the mixing.
    if (restanteDoComponente(store_->db(), componente_) <= Decimal4()) {
        accept();
        return;
    }
    while (btBaixarClick()) {
    }
}

}  // namespace pcp

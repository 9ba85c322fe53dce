/*
 * Builds the lot-traceability query screen around one ConsultaRastreio held in consulta_. The
 * direction combo enables either the lot's five boxes or the order item's three. checkFilters
 * reads the enabled boxes in a fixed order and stores the built query in consulta_. runQuery lays
 * out the grid from that query's columns, runs it, and writes the line count and quantity sum into
 * lbResultado. runQuery uses whatever the last successful checkFilters stored, so a refused check
 * leaves the previous query in place.
 */
#include "TfoRastreabilidadeLote.h"

#include "CursorTableModel.h"
#include "DbError.h"
#include "Formats.h"
#include "Messages.h"
#include "ProcessScreen.h"
#include "Sessao.h"
#include "TableDef.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The types and display forms of the columns the two queries share.
TableDef layoutRastreio()
{
    // Only Data, Entrada and Quantidade get a type here. Quantidade's four-decimal mask matches
    // the one the total line uses in runQuery.
    TableDef t(u"Rastreio"_s);
    t.field(u"Data"_s, FieldType::Date)
        .field(u"Entrada"_s, FieldType::Date)
        .field(u"Quantidade"_s, FieldType::Float, 0, u"###,##0.0000"_s);
    return t;
}

// Column width in pixels, looked up by column name so that both directions' column lists share one
// table.
int largura(const QString& coluna)
{
    static const QHash<QString, int> larguras{
        {u"NomeCliente"_s, 180}, {u"DescrProduto"_s, 200}, {u"DescrComponente"_s, 200},
        {u"NomeFornecedor"_s, 170}, {u"Quantidade"_s, 80}, {u"Data"_s, 84}, {u"Entrada"_s, 84},
        {u"Lote"_s, 80}, {u"Componente"_s, 80}, {u"Fornecedor"_s, 70}, {u"Tipo"_s, 28},
        {u"ItemPedido"_s, 28}, {u"ItemNota"_s, 36}, {u"Cliente"_s, 56}, {u"Produto"_s, 56}};
    // Any column not in the table, for example one only a single query returns, gets 52.
    return larguras.value(coluna, 52);
}

}  // namespace

TfoRastreabilidadeLote::TfoRastreabilidadeLote(std::shared_ptr<Store> store, QWidget* parent)
    : QueryScreen(u"foRastreabilidadeLote"_s, u"Rastreabilidade de Lote"_s, Buttons::Below, parent),
      cbSentido(new QComboBox),
      store_(std::move(store))
{
    // Index 0 is the lot direction, and doLote tests exactly that index.
    cbSentido->setObjectName(u"cbSentido"_s);
    cbSentido->addItems({u"Do lote aos pedidos"_s, u"Do pedido aos lotes"_s});
    // the lot's boxes at the left, the order item's at the right
    addFilter(u"Rastrear"_s, cbSentido, 0, 0, 3);
    // Puts a typed box at a row and column of the filter grid and returns it, so each member keeps
    // its box. The lot's boxes go down column 0 (rows 1–5) and the order item's boxes go down
    // column 2 (rows 1–3).
    const auto caixa = [this](const QString& rotulo, const QString& nome, FieldType tipo, int linha, int coluna,
                              const QString& mascara = {}) {
        FieldEdit* e = typedEdit(rotulo, nome, tipo, mascara);
        addFilter(rotulo, e, linha, coluna);
        return e;
    };
    edFornecedor = caixa(u"Fornecedor"_s, u"edFornecedor"_s, FieldType::Integer, 1, 0);
    edNota = caixa(u"Nota"_s, u"edNota"_s, FieldType::Integer, 2, 0);
    edTipo = caixa(u"Tipo Nota"_s, u"edTipo"_s, FieldType::SmallInt, 3, 0);
    edData = caixa(u"Data Entrada"_s, u"edData"_s, FieldType::Date, 4, 0, u"!99/99/0000;1;_"_s);
    edItemNota = caixa(u"Item Nota"_s, u"edItemNota"_s, FieldType::SmallInt, 5, 0);
    edPedido = caixa(u"Pedido"_s, u"edPedido"_s, FieldType::Integer, 1, 2);
    edCliente = caixa(u"Cliente"_s, u"edCliente"_s, FieldType::Integer, 2, 2);
    edItemPedido = caixa(u"Item Pedido"_s, u"edItemPedido"_s, FieldType::SmallInt, 3, 2);
    // Column 4 takes the spare width, so the boxes stay packed at the left.
    filters()->setColumnStretch(4, 1);
    grRastreio = addGrid(u"grRastreio"_s, {});
    lbResultado = addTotal(u"lbResultado"_s);
    addQueryButton(u"btConsultar"_s, u"Consultar"_s);
    addListButton(u"btListar"_s, u"Listar"_s, u"RASTREABILIDADE DE LOTE"_s);
    addCloseButton();
    connect(cbSentido, &QComboBox::currentIndexChanged, this, [this] { mostraSentido(); });
    // The signal fires only on a change, so the initial enabled state for index 0 is set by
    // calling mostraSentido directly.
    mostraSentido();
    resize(1000, 560);
}

TfoRastreabilidadeLote::~TfoRastreabilidadeLote() = default;

bool TfoRastreabilidadeLote::doLote() const { return cbSentido->currentIndex() == 0; }

// Enables one group of boxes and disables the other. It also clears the grid and the total, so
// rows found in one direction never remain shown under the other direction's boxes.
void TfoRastreabilidadeLote::mostraSentido()
{
    for (FieldEdit* e : {edFornecedor, edNota, edTipo, edData, edItemNota})
        e->setEnabled(doLote());
    for (FieldEdit* e : {edPedido, edCliente, edItemPedido})
        e->setEnabled(!doLote());
    gridModel()->clear();
    lbResultado->clear();
}

// The whole number in the box, or the message and the focus on it.
std::optional<qint64> TfoRastreabilidadeLote::numero(FieldEdit* box, const QString& nome)
{
    // A DbError from reading the box shows that error's own message instead of the "Informe" text.
    QVariant v;
    try {
        v = box->value();
    } catch (const DbError& e) {
        mostraAviso(e.message());
        refuseAt(box);
        return std::nullopt;
    }
    // Zero and negatives are refused like an empty box: 0 or -3 both show "Informe …" and move the
    // focus to the box.
    if (v.isNull() || v.toLongLong() <= 0) {
        mostraAviso(u"Informe %1"_s.arg(nome));
        refuseAt(box);
        return std::nullopt;
    }
    return v.toLongLong();
}

// Each box is read only after the previous one passed, so only the first bad box shows a message.
// The lot order is fornecedor, nota, tipo, data entrada, item. The order-item order is pedido,
// cliente, item.
bool TfoRastreabilidadeLote::checkFilters()
{
    const int filial = sessao().FilialAtual;
    if (!doLote()) {
        const auto pedido = numero(edPedido, u"o pedido"_s);
        const auto cliente = pedido ? numero(edCliente, u"o cliente"_s) : std::nullopt;
        const auto item = cliente ? numero(edItemPedido, u"o item do pedido"_s) : std::nullopt;
        if (!item)
            return false;
        consulta_ = consultaDoItemPedido(filial, {*pedido, *cliente, *item});
        return true;
    }
    const auto fornecedor = numero(edFornecedor, u"o fornecedor"_s);
    const auto nota = fornecedor ? numero(edNota, u"a nota"_s) : std::nullopt;
    const auto tipo = nota ? numero(edTipo, u"o tipo da nota"_s) : std::nullopt;
    if (!tipo)
        return false;
    // The date is parsed from the raw text as dd/MM/yyyy. A blank masked box, or one with an
    // impossible day, gives an invalid QDate and the "Data Entrada inválida" message.
    const QDate data = QDate::fromString(edData->text(), u"dd/MM/yyyy"_s);
    if (!data.isValid()) {
        mostraAviso(u"Data Entrada inválida"_s);
        return refuseAt(edData);
    }
    const auto item = numero(edItemNota, u"o item da nota"_s);
    if (!item)
        return false;
    consulta_ = consultaDoLote(filial, {*fornecedor, *nota, *tipo, data, *item});
    return true;
}

// Builds the grid columns by pairing consulta_.colunas and consulta_.titulos by index, each with
// its width from largura, then runs the query through the grid model.
bool TfoRastreabilidadeLote::runQuery()
{
    QList<GridColumn> colunas;
    for (qsizetype i = 0; i < consulta_.colunas.size(); ++i)
        colunas << GridColumn{consulta_.colunas[i], consulta_.titulos[i], largura(consulta_.colunas[i]), {}};
    CursorTableModel* m = gridModel();
    m->setColumns(colunas);
    m->setQuery(store_, consulta_.sql, consulta_.params, layoutRastreio());
    for (qsizetype i = 0; i < colunas.size(); ++i)
        grRastreio->setColumnWidth(int(i), colunas[i].width);
    // the total reads the rows once more: a lot is seldom taken by more than
    // a few thousand items
    double total = 0;
    // The total reads the rows through leRastreio, separately from the grid model.
    const QList<QVariantList> linhas = leRastreio(store_->db(), consulta_);
    // If the query has no Quantidade column, q is -1, QList::value(-1) returns an invalid
    // QVariant, and every row adds 0.
    const qsizetype q = consulta_.colunas.indexOf(u"Quantidade"_s);
    for (const QVariantList& l : linhas)
        total += l.value(q).toDouble();
    const QString contagem = textoContagem(linhas.size(), u"linha"_s, u"linhas"_s);
    // An empty count text shows ProcessScreen's nothing-to-process text. Otherwise the result
    // reads like "3 linhas, quantidade 12,5000".
    lbResultado->setText(contagem.isEmpty() ? ProcessScreen::nadaAProcessar()
                                            : contagem + u", quantidade "_s + formatMask(u"###,##0.0000"_s, total));
    // The first row is selected only when the grid has rows.
    if (m->rowCount() > 0)
        grRastreio->selectRow(0);
    return true;
}

}  // namespace pcp

/*
 * Lists the products of one component's family in a read-only four-column grid of code,
 * description, unit and unit cost. The constructor only builds the grid. openTables reads the
 * dollar rate into taxa_ once and then fills the grid. setComponente stores the component and
 * refills the grid only while the window is open. leFamilia gets the rows from
 * componentesDaFamilia for the session's branch and selects the component's own row. closeTables
 * empties the grid.
 */
#include "uConsCompFamilia.h"

#include "ComponentesFamilia.h"
#include "FormulaDados.h"
#include "Formats.h"
#include "Messages.h"
#include "Sessao.h"
#include "Store.h"

#include <QHeaderView>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

TfoConsCompFamilia::TfoConsCompFamilia(std::shared_ptr<Store> store, QWidget* parent)
    : QueryScreen(u"foConsCompFamilia"_s, u"Consulta Componentes da Mesma Família"_s, Buttons::Below, parent),
      store_(std::move(store))
{
    // a family is a few products: the rows are read whole, priced by the domain
    grFamilia = new QTableWidget(0, 4);
    grFamilia->setObjectName(u"grFamilia"_s);
    grFamilia->setHorizontalHeaderLabels({u"Código"_s, u"Descrição"_s, u"Unid."_s, u"Custo Unit."_s});
    grFamilia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grFamilia->setSelectionBehavior(QAbstractItemView::SelectRows);
    grFamilia->setSelectionMode(QAbstractItemView::SingleSelection);
    grFamilia->verticalHeader()->hide();
    // Each row is the font's height plus 6 pixels, so rows follow the font in use.
    grFamilia->verticalHeader()->setDefaultSectionSize(grFamilia->fontMetrics().height() + 6);
    for (int c = 0; const int largura : {70, 300, 50, 100})
        grFamilia->setColumnWidth(c++, largura);
    setResult(grFamilia);
    btFechar = addCloseButton();
    resize(600, 400);
}

TfoConsCompFamilia::~TfoConsCompFamilia() = default;

void TfoConsCompFamilia::setComponente(qint64 componente)
{
    componente_ = componente;
    // A closed window is filled by openTables when it next opens, so only an open window is read
    // again here, inside guarded.
    if (isOpen())
        guarded([this] { leFamilia(); });
}

void TfoConsCompFamilia::openTables()
{
    const std::optional<double> taxa = taxaDolar(store_->db());
    // A missing rate becomes 0 and is still passed to componentesDaFamilia; the message only
    // warns, and the list is read anyway.
    taxa_ = taxa.value_or(0);
    if (!taxa)
        mostraMensagem(u"Valor do dolar não cadastrado"_s);
    leFamilia();
}

void TfoConsCompFamilia::closeTables() { grFamilia->setRowCount(0); }

void TfoConsCompFamilia::leFamilia()
{
    const QList<ProdutoDaFamilia> familia = componentesDaFamilia(store_->db(), sessao().FilialAtual, componente_, taxa_);
    // Setting the count drops the rows of the previous component before the new ones are written.
    grFamilia->setRowCount(int(familia.size()));
    for (int linha = 0; linha < familia.size(); ++linha) {
        const ProdutoDaFamilia& p = familia[linha];
        const QStringList textos{QString::number(p.codigo), p.nome, p.unidade, formatMask(u"###,##0.00"_s, p.custoUnitario)};
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            // Columns 0 and 3 hold the code and the formatted cost, which are right-aligned as
            // numbers.
            if (c == 0 || c == 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grFamilia->setItem(linha, c, item);
        }
        // If the component is not among the returned products, no row is selected.
        if (p.codigo == componente_)
            grFamilia->selectRow(linha);
    }
}

}  // namespace pcp

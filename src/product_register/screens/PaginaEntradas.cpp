/*
 * Lists the product's entries from a date typed in "Desde" up to today, in a read-only grid with
 * seven columns. pesquisa clears the grid and checks the date. It then asks entradasDoProduto for
 * the rows of the current branch and product and writes each row as formatted text. The grid is
 * emptied on opening or closing the register, on leaving the page and on going back to the list.
 * Each time the page is shown, the search runs again if the box holds text.
 */
#include "PaginaEntradas.h"

#include "EntradasProduto.h"
#include "FieldEdit.h"
#include "Formats.h"
#include "Messages.h"
#include "Store.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Display mask used for quantity, cost and price.
const QString kValor = u"###,###,##0.00"_s;

struct Coluna {
    QString titulo;
    int largura;
    bool numero;
};
// The order of this table must match the texts built in pesquisa; `numero` selects right alignment
// and `largura` the initial column width.
const Coluna kColunas[] = {{u"Codigo"_s, 60, true},      {u"Nome"_s, 260, false},   {u"Nota"_s, 70, true},
                           {u"Entrada"_s, 70, false},    {u"Quantidade"_s, 100, true}, {u"Custo"_s, 100, true},
                           {u"Preço"_s, 100, true}};

}  // namespace

PaginaEntradas::PaginaEntradas(RegistroDoProduto& registro, QWidget* parent)
    : PaginaProduto(registro, u"Entradas"_s, parent),
      edDesde(new FieldEdit(FieldDef{u"Desde"_s, FieldType::Date, 0, {}, false})),
      btPesquisar(new QPushButton(u"Pesquisar"_s)),
      grEntradas(new QTableWidget(0, int(std::size(kColunas))))
{
    edDesde->setObjectName(u"edDesde"_s);
    edDesde->setEditMask(u"99/99/9999;1;_"_s);
    edDesde->setMaximumWidth(100);
    btPesquisar->setObjectName(u"btPesquisar"_s);
    grEntradas->setObjectName(u"grEntradas"_s);
    grEntradas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grEntradas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grEntradas->setSelectionMode(QAbstractItemView::SingleSelection);
    grEntradas->verticalHeader()->hide();
    grEntradas->verticalHeader()->setDefaultSectionSize(20);
    QStringList titulos;
    for (int c = 0; c < int(std::size(kColunas)); ++c) {
        titulos << kColunas[c].titulo;
        grEntradas->setColumnWidth(c, kColunas[c].largura);
    }
    grEntradas->setHorizontalHeaderLabels(titulos);

    auto* rotulo = new QLabel(u"Desde"_s);
    rotulo->setBuddy(edDesde);
    auto* barra = new QHBoxLayout;
    barra->addWidget(rotulo);
    barra->addWidget(edDesde);
    barra->addWidget(btPesquisar);
    barra->addStretch(1);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(grEntradas, 1);
    raiz->addLayout(barra);

    connect(btPesquisar, &QPushButton::clicked, this, [this] { pesquisa(); });
}

void PaginaEntradas::aoAbrirRegistro()
{
    // Only the default "Desde" date is set here; the grid stays empty until the page is shown or
    // "Pesquisar" is pressed.
    edDesde->showValue(desdePadraoEntradas(variante(), QDate::currentDate()));
    limpa();
}

void PaginaEntradas::aoFecharRegistro() { limpa(); }

void PaginaEntradas::aoMudarModo()
{
    if (registro().modo().isEmpty())
        limpa();
}

void PaginaEntradas::aoMostrar()
{
    // Reruns the search on every show, so entries written meanwhile appear.
    if (!edDesde->fieldText().trimmed().isEmpty())
        pesquisa();
}

void PaginaEntradas::aoDeixar() { limpa(); }

void PaginaEntradas::limpa() { grEntradas->setRowCount(0); }

void PaginaEntradas::pesquisa()
{
    // Clearing first means an empty box, an invalid date or a failed query leaves an empty grid
    // rather than the previous results.
    limpa();
    const QString texto = edDesde->fieldText().trimmed();
    if (texto.isEmpty())
        return;
    const std::optional<QDate> desde = parseDate(texto);
    if (!desde) {
        // The message quotes the box's raw text, not the trimmed one that was parsed.
        mostraErro(u"Data inválida em \"Desde\": %1. Informe a data como dd/mm/aaaa."_s.arg(edDesde->text()));
        edDesde->setFocus();
        return;
    }
    // The query and the grid filling run inside registro().guarded, which wraps the query and the
    // filling of the grid; the lambda captures `desde` by reference.
    registro().guarded([&] {
        const QList<EntradaProduto> linhas = entradasDoProduto(
            {registro().store()->db(), filial(), registro().codigoProduto(), *desde, QDate::currentDate()});
        // Rows are sized before setItem fills them; an empty result leaves zero rows.
        grEntradas->setRowCount(int(linhas.size()));
        for (int r = 0; r < linhas.size(); ++r) {
            const EntradaProduto& e = linhas[r];
            const QString textos[] = {QString::number(e.codClifor),
                                      e.nome,
                                      QString::number(e.numNota),
                                      e.entrada.toString(u"dd/MM/yy"_s),
                                      formatMask(kValor, e.quantidade),
                                      formatMask(kValor, e.custo.toDouble()),
                                      formatMask(kValor, e.preco.toDouble())};
            for (int c = 0; c < int(std::size(textos)); ++c) {
                auto* item = new QTableWidgetItem(textos[c]);
                // Code, invoice, quantity, cost and price are right-aligned, while name and date
                // keep the default alignment.
                if (kColunas[c].numero)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grEntradas->setItem(r, c, item);
            }
        }
    });
}

}  // namespace pcp

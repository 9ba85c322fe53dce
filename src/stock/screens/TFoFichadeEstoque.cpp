/*
 * Implements the stock ledger screen on FichaEstoqueTela, with filters for a deposit range, a size
 * and "Quant 2", and eight columns. Below the closing row it shows open vales, orders and
 * purchases, plus five price-list boxes. The base class calls its overrides: filtro when reading,
 * textosDaLinha for each row on screen and in print, aposLeitura after the read, and
 * limpaResultados when starting over.
 */
#include "TFoFichadeEstoque.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

QLineEdit* deposito(const QString& nome)
{
    // Both deposit boxes start at 1, so by default the range is deposit 1 alone; typing is limited
    // to 0 to 99999.
    auto* e = new QLineEdit(u"1"_s);
    e->setObjectName(nome);
    e->setValidator(new QIntValidator(0, 99999, e));
    e->setMaximumWidth(60);
    return e;
}

QLabel* caixa(const QString& nome)
{
    auto* l = new QLabel;
    l->setObjectName(nome);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(100);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

}  // namespace

TFoFichadeEstoque::TFoFichadeEstoque(std::shared_ptr<Store> store, QWidget* parent)
    : FichaEstoqueTela(std::move(store), u"FoFichadeEstoque"_s, u"Ficha de Estoque"_s, u"Mes/Ano"_s,
                       u"Proximo"_s,
                       {u"Dia"_s, u"Nota"_s, u"Cliente / Fornecedor"_s, u"Hst"_s, u"Quantidade"_s,
                        u"Preço Un."_s, u"Custo Medio"_s, u"Saldo Fisico"_s}),
      edDepIni(deposito(u"edDepIni"_s)),
      edDepFim(deposito(u"edDepFim"_s)),
      edTamanho(new QLineEdit),
      ckQuant2(new QCheckBox(u"Quant 2"_s)),
      lbVales(caixa(u"lbVales"_s)),
      lbPedidos(caixa(u"lbPedidos"_s)),
      lbCompras(caixa(u"lbCompras"_s))
{
    // Passing the current flags keeps the window type the base class set; setParent with a parent
    // alone would drop it.
    setParent(parent, windowFlags());
    edTamanho->setObjectName(u"edTamanho"_s);
    edTamanho->setMaxLength(4);
    ckQuant2->setObjectName(u"ckQuant2"_s);
    auto* depositos = new QHBoxLayout;
    depositos->addWidget(edDepIni);
    depositos->addWidget(new QLabel(u"A"_s));
    depositos->addWidget(edDepFim);
    depositos->addStretch();
    filtros()->addRow(u"Deposito"_s, depositos);
    filtros()->addRow(u"Tamanho"_s, edTamanho);
    filtros()->addRow(QString(), ckQuant2);
    auto* extras = new QGridLayout;
    const QList<std::pair<QString, QLabel*>> pedidos{
        {u"Vales"_s, lbVales}, {u"Pedidos"_s, lbPedidos}, {u"Compras"_s, lbCompras}};
    for (int i = 0; i < pedidos.size(); ++i) {
        extras->addWidget(new QLabel(pedidos[i].first), 0, 2 * i);
        extras->addWidget(pedidos[i].second, 0, 2 * i + 1);
    }
    // The five lists fill three pairs per row: i = 0 to 2 go on row 1 at columns 0, 2 and 4, and i
    // = 3 and 4 go on row 2, e.g. i = 4 puts the label at column 2 and the box at column 3.
    for (int i = 0; i < 5; ++i) {
        rotulosLista << new QLabel(u"Lista %1"_s.arg(i + 1));
        lbListas << caixa(u"lbLista%1"_s.arg(i + 1));
        extras->addWidget(rotulosLista[i], 1 + i / 3, 2 * (i % 3));
        extras->addWidget(lbListas[i], 1 + i / 3, 2 * (i % 3) + 1);
    }
    adicionaAbaixo(extras);
    // Only columns 0 to 3 are sized here; the base class gives the rest 95 pixels.
    grLinhas->setColumnWidth(0, 35);
    grLinhas->setColumnWidth(1, 70);
    grLinhas->setColumnWidth(2, 200);
    grLinhas->setColumnWidth(3, 40);
}

bool TFoFichadeEstoque::periodoBloqueado(int fatModNf, const Mes& mes) const
{
    return periodoBloqueadoFicha(ModeloFicha::Ficha, fatModNf, mes);
}

void TFoFichadeEstoque::limpaResultados()
{
    for (QLabel* l : lbListas)
        l->clear();
    lbVales->clear();
    lbPedidos->clear();
    lbCompras->clear();
}

void TFoFichadeEstoque::aposLeitura(qint64 codigo)
{
    const ContextoEstoque contexto = contextoDaSessao();
    const LinhasDePreco precos = linhasDePreco(store(), contexto.filial, codigo, contexto.fatModNf);
    // The captions come from the price lines as well, so the "Lista n" labels change with each
    // product read.
    for (int i = 0; i < 5; ++i) {
        rotulosLista[i]->setText(precos.rotulos[i]);
        lbListas[i]->setText(precos.textos[i]);
    }
    const PedidosEmAberto p = pedidosEmAberto(store(), contexto, codigo);
    lbVales->setText(casas(p.vales, 4));
    lbPedidos->setText(casas(p.pedidos, 4));
    lbCompras->setText(casas(p.compras, 4));
}

FiltroFicha TFoFichadeEstoque::filtro() const
{
    FiltroFicha f;
    // The size is trimmed, while the deposit texts go to filtroDepositos as typed.
    f.tamanho = edTamanho->text().trimmed();
    f.quant2 = ckQuant2->isChecked();
    return filtroDepositos(f, edDepIni->text(), edDepFim->text());
}

// These widths add up to 99 characters.
QList<int> TFoFichadeEstoque::largurasImpressas() const { return {4, 9, 30, 4, 13, 13, 13, 13}; }

// The day is zero-padded to two digits (5 becomes "05"). Code and name share one column, and
// history is blank on lines without a header. Quantity and average cost get four places, the unit
// price two.
QStringList TFoFichadeEstoque::textosDaLinha(const LinhaFicha& l, int linha) const
{
    // The last line of a page shows the balance to three places.
    return {u"%1"_s.arg(l.data.day(), 2, 10, QChar(u'0')),
            QString::number(l.numNota),
            QString::number(l.codClifor) + u" "_s + l.nome,
            l.semCabecalho ? QString() : QString::number(l.hist),
            casas(l.quantidade, 4),
            casas(l.precoUnitario, 2),
            casas(l.custoMedio, 4),
            casas(l.saldo, linha == kLinhasPorPagina ? 3 : 4)};
}

}  // namespace pcp

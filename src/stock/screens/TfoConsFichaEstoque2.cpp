#include "TfoConsFichaEstoque2.h"

#include "PesquisaProdutos.h"
#include "Sessao.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

const QString kTodos = u"TODOS"_s;

}  // namespace

TfoConsFichaEstoque2::TfoConsFichaEstoque2(std::shared_ptr<Store> store, QWidget* parent)
    : FichaEstoqueTela(std::move(store), u"foConsFichaEstoque2"_s, u"Ficha de Estoque"_s, u"Mês/Ano"_s,
                       u"Próximo"_s,
                       {u"Dia"_s, u"Documento"_s, u"Cliente"_s, u"Hst"_s, u"Quantidade"_s, u"Custo Médio"_s,
                        u"Saldo Físico"_s}),
      cbTamanho(new QComboBox),
      cbCor(new QComboBox)
{
    setParent(parent, windowFlags());
    cbTamanho->setObjectName(u"cbTamanho"_s);
    cbCor->setObjectName(u"cbCor"_s);
    cbTamanho->addItem(kTodos);
    cbCor->addItem(u"000 - TODAS"_s);
    cbCor->addItems(coresDaFicha(this->store()));
    // The sizes are read again each time the list is entered.
    cbTamanho->installEventFilter(this);
    filtros()->addRow(u"Tamanho"_s, cbTamanho);
    filtros()->addRow(u"Cor"_s, cbCor);
    // Enter moves to the next control, and Tab and Enter go from the month to
    // both lists (made after the month, they would come last)
    setEnterMovesFocus(true);
    setTabOrder(meMesAno, cbTamanho);
    setTabOrder(cbTamanho, cbCor);
    grLinhas->setColumnWidth(0, 35);
    grLinhas->setColumnWidth(1, 80);
    grLinhas->setColumnWidth(2, 220);
    grLinhas->setColumnWidth(3, 40);
    // Enter in a search box moves on, as in the rest of this screen
    connect(pesquisa, &PesquisaProdutos::enterNaPesquisa, this, [this] { focusNextChild(); });
}

bool TfoConsFichaEstoque2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cbTamanho && event->type() == QEvent::FocusIn)
        recarregaTamanhos();
    return FichaEstoqueTela::eventFilter(watched, event);
}

void TfoConsFichaEstoque2::recarregaTamanhos()
{
    const QString atual = cbTamanho->currentText();
    cbTamanho->clear();
    cbTamanho->addItem(kTodos);
    if (produto() != 0)
        cbTamanho->addItems(tamanhosDoProduto(store(), sessao().FilialAtual, produto()));
    cbTamanho->setCurrentIndex(std::max(0, cbTamanho->findText(atual)));
}

void TfoConsFichaEstoque2::produtoMudou(qint64 /*codigo*/)
{
    cbTamanho->clear();
    cbTamanho->addItem(kTodos);
    cbCor->setCurrentIndex(0);
}

bool TfoConsFichaEstoque2::periodoBloqueado(int fatModNf, const Mes& mes) const
{
    return periodoBloqueadoFicha(ModeloFicha::ConsFicha2, fatModNf, mes);
}

FiltroFicha TfoConsFichaEstoque2::filtro() const
{
    // The colour is the warehouse: its code, compared for equality, none for "000".
    FiltroFicha f;
    if (cbTamanho->currentText() != kTodos)
        f.tamanho = cbTamanho->currentText();
    const int cor = cbCor->currentText().left(3).toInt();
    f.depositoIni = cor;
    f.depositoFim = cor;
    return f;
}

QList<int> TfoConsFichaEstoque2::largurasImpressas() const { return {4, 10, 34, 4, 14, 14, 14}; }

QStringList TfoConsFichaEstoque2::textosDaLinha(const LinhaFicha& l, int linha) const
{
    return {u"%1"_s.arg(l.data.day(), 2, 10, QChar(u'0')),
            QString::number(l.numNota),
            l.nome,
            l.semCabecalho ? QString() : QString::number(l.hist),
            casas(l.quantidade, 4),
            casas(l.custoMedio, 4),
            casas(l.saldo, linha == kLinhasPorPagina ? 3 : 4)};
}

}  // namespace pcp

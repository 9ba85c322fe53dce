/*
 * Builds the stock-ledger screen that subclasses share: a product search grid, a month box, the
 * subclass's filter form, a page grid of kLinhasPorPagina rows, and the opening and closing
 * balance boxes. runQuery clears the screen, checks the month, the period lock and the product,
 * revalues an open month, reads the whole ledger into ficha_ and shows page 0. mostraPagina then
 * fills one page at a time, and aguardaProximo locks the inputs while later pages remain.
 * produtoListado_, rotuloListado_ and mesListado_ record what is on screen, so choosing another
 * product clears it and the report names it. Subclasses supply the lock rule, the filter, the
 * column texts and the printed widths.
 */
#include "FichaEstoqueTela.h"

#include "FieldEdit.h"
#include "Formats.h"
#include "L_Estoque.h"
#include "Messages.h"
#include "PesquisaProdutos.h"
#include "RelatorioPadrao.h"
#include "Sessao.h"
#include "Store.h"
#include "TDMFilial.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QHBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Every box of a layout, nested layouts included.
void habilitaCaixas(QLayout* layout, bool habilita)
{
    // Items that are neither a widget nor a layout, such as stretches, are skipped.
    for (int i = 0; i < layout->count(); ++i) {
        if (QWidget* w = layout->itemAt(i)->widget())
            w->setEnabled(habilita);
        else if (QLayout* l = layout->itemAt(i)->layout())
            habilitaCaixas(l, habilita);
    }
}

// A framed, right-aligned number box, named so it can be found by object name; it is used for the
// four balance boxes.
QLabel* valor(const QString& nome)
{
    auto* l = new QLabel;
    l->setObjectName(nome);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

}  // namespace

// Members are built in header order, so edCodigo is taken from pesquisa only after pesquisa
// exists. store_ is declared after pesquisa, so store is moved only after the search grid has been
// given it. The grid gets kLinhasPorPagina rows and one column per caption.
FichaEstoqueTela::FichaEstoqueTela(std::shared_ptr<Store> store, const QString& nome, const QString& titulo,
                                   const QString& rotuloMes, const QString& rotuloProximo,
                                   const QStringList& colunas)
    : QueryScreen(nome, titulo, Buttons::BelowLeft),
      pesquisa(new PesquisaProdutos(store,
                                    {{u"Cod_Reduz"_s, u"Codigo"_s, 70, {}},
                                     {u"REFERENCIA"_s, u"Referencia"_s, 120, {}},
                                     {u"NOME1"_s, u"Nome"_s, 300, {}}},
                                    {{PesquisaProdutos::Caixa::Codigo, u"Codigo"_s},
                                     {PesquisaProdutos::Caixa::Referencia, u"Referencia"_s},
                                     {PesquisaProdutos::Caixa::Nome, u"Nome do produto"_s}},
                                    false)),
      edCodigo(pesquisa->edCodigo),
      lbProduto(new QLabel),
      meMesAno(new FieldEdit(FieldDef{u"meMesAno"_s, FieldType::String, 0, {}, false})),
      grLinhas(new QTableWidget(kLinhasPorPagina, int(colunas.size()))),
      lbAnteriorValor(valor(u"lbAnteriorValor"_s)),
      lbAnteriorQtd(valor(u"lbAnteriorQtd"_s)),
      lbFinalValor(valor(u"lbFinalValor"_s)),
      lbFinalQtd(valor(u"lbFinalQtd"_s)),
      store_(std::move(store)),
      filtros_(new QFormLayout)
{
    setEnterMovesFocus(false);
    setRemembersPlacement(true);
    pesquisa->setMaximumHeight(190);
    lbProduto->setObjectName(u"lbProduto"_s);
    meMesAno->setObjectName(u"meMesAno"_s);
    meMesAno->setEditMask(u"00/0000;0;_"_s);
    // The field value carries no slash, so the current month goes in as MMyyyy, e.g. "072024" is
    // shown as 07/2024.
    meMesAno->showValue(QDate::currentDate().toString(u"MMyyyy"_s));
    grLinhas->setObjectName(u"grLinhas"_s);
    grLinhas->setHorizontalHeaderLabels(colunas);
    grLinhas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grLinhas->verticalHeader()->hide();
    grLinhas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grLinhas->horizontalHeader()->setStretchLastSection(true);
    // Rows are sized first so that rowHeight(0) is real; the minimum height then fits the header,
    // every row and a 4-pixel frame, e.g. 25 + 11 × 30 + 4 = 359. With a full page always visible,
    // the vertical scroll bar is turned off.
    grLinhas->resizeRowsToContents();
    grLinhas->setMinimumHeight(grLinhas->horizontalHeader()->sizeHint().height() +
                               kLinhasPorPagina * grLinhas->rowHeight(0) + 4);

    // Product and month sit on the left and the subclass's filters on the right, with equal
    // stretch.
    auto* topo = new QFormLayout;
    topo->addRow(u"Produto"_s, lbProduto);
    topo->addRow(rotuloMes, meMesAno);
    auto* cabecalho = new QHBoxLayout;
    cabecalho->addLayout(topo, 1);
    cabecalho->addLayout(filtros_, 1);

    auto* saldos = new QGridLayout;
    saldos->addWidget(new QLabel(u"Anterior"_s), 0, 0);
    saldos->addWidget(lbAnteriorValor, 0, 1);
    saldos->addWidget(lbAnteriorQtd, 0, 2);
    // The stretch in column 3 packs the opening boxes to the left, while the stretch in column 0
    // below pushes the closing boxes to the right.
    saldos->setColumnStretch(3, 1);

    auto* final_ = new QGridLayout;
    final_->addWidget(lbFinalValor, 0, 1);
    final_->addWidget(lbFinalQtd, 0, 2);
    final_->setColumnStretch(0, 1);

    filters()->addWidget(pesquisa, 0, 0);
    filters()->addLayout(cabecalho, 1, 0);
    filters()->addLayout(saldos, 2, 0);
    setResult(grLinhas);
    belowResult()->addLayout(final_);
    btIniciar = addQueryButton(u"btIniciar"_s, u"Iniciar"_s);
    btProximo = addButton(u"btProximo"_s, rotuloProximo);
    btImprimir = addListButton(u"btImprimir"_s, u"Imprimir"_s, u"Ficha de Estoque"_s);
    btFechar = addCloseButton();

    // Proximo stays off until a page is shown that has more pages after it.
    btProximo->setEnabled(false);
    connect(btProximo, &QPushButton::clicked, this, &FichaEstoqueTela::btProximoClick);
    connect(pesquisa, &PesquisaProdutos::produtoMudou, this, &FichaEstoqueTela::produtoEscolhido);
    // Columns from 4 on get 95 pixels; the subclass sizes columns 0 to 3.
    for (int c = 4; c < grLinhas->columnCount(); ++c)
        grLinhas->setColumnWidth(c, 95);
    // The lambda reads registroListado when the report runs, so the record names the ledger listed
    // then.
    registroDoRelatorio(*grLinhas, [this] { return registroListado(); });
    resize(860, 720);
}

// The product table is opened first so that positioning has rows to search; a code of 0 leaves the
// grid where it is.
void FichaEstoqueTela::posiciona(qint64 codigo, const QString& mesAno)
{
    abreProdutos();
    if (codigo != 0)
        pesquisa->posiciona(codigo);
    meMesAno->showValue(mesAno);
}

void FichaEstoqueTela::abreProdutos()
{
    // The table is opened only once, on the session's current branch, starting on the name search.
    if (!pesquisa->aberta())
        pesquisa->abre(sessao().FilialAtual, PesquisaProdutos::Caixa::Nome);
}

// A code of 0, or one produtoDaFicha does not find, leaves produto_ at 0 with an empty caption.
// Choosing the product already listed again keeps its lines.
void FichaEstoqueTela::produtoEscolhido(qint64 codigo)
{
    const std::optional<ProdutoFicha> p =
        codigo ? produtoDaFicha(*store_, sessao().FilialAtual, codigo) : std::nullopt;
    produto_ = p ? p->codigo : 0;
    lbProduto->setText(p ? p->referencia + u"  "_s + p->nome : QString());
    // the lines on screen were another product's
    if (produto_ != produtoListado_)
        limpa();
    // The subclass hook runs on every choice, even when the product did not change.
    produtoMudou(produto_);
}

void FichaEstoqueTela::adicionaAbaixo(QLayout* layout) { belowResult()->addLayout(layout); }

// Builds a printf-style format from the count, e.g. 4 gives "%.4f".
QString FichaEstoqueTela::casas(double v, int decimais)
{
    return formatText(u"%.%1f"_s.arg(decimais), {v});
}

// With produtoListado_ at 0, registroListado returns empty until another ledger is read.
void FichaEstoqueTela::limpa()
{
    grLinhas->clearContents();
    ficha_ = {};
    produtoListado_ = 0;
    rotuloListado_.clear();
    mesListado_.clear();
    pagina_ = 0;
    btImprimir->setEnabled(false);
    lbFinalValor->clear();
    lbFinalQtd->clear();
    limpaResultados();
}

bool FichaEstoqueTela::runQuery()
{
    // Clearing comes first, so a failed start never leaves the previous product's lines on screen.
    limpa();
    // The check order is month, then period lock, then product. The month is parsed from the
    // slash-free value, but the error shows the text as typed.
    const std::optional<Mes> mes = Mes::deMesAno(meMesAno->fieldText());
    if (!mes) {
        mostraErro(u"Mês/Ano inválido: "_s + meMesAno->displayText());
        meMesAno->setFocus();
        return false;
    }
    const ContextoEstoque contexto = contextoDaSessao();
    if (periodoBloqueado(contexto.fatModNf, *mes)) {
        mostraMensagem(u"Periodo Sem Acesso"_s);
        return false;
    }
    if (produto_ == 0) {
        mostraErro(u"Produto não cadastrado: "_s + edCodigo->text().trimmed());
        edCodigo->setFocus();
        return false;
    }
    // An open month is valued again first, so the ledger shows today's costs;
    // a closed one is listed as it stands.
    if (DataProcessamentoOk(u"ESTOQUE"_s, mes->primeiroDia()))
        AtualizaCustoMedio(*store_, contexto, *mes, produto_, produto_);
    ficha_ = LeFichaEstoque(*store_, contexto, *mes, produto_, filtro());
    // What is listed is recorded before the subclass hook and the first page, so the report and
    // later product changes compare against it.
    produtoListado_ = produto_;
    rotuloListado_ = lbProduto->text();
    mesListado_ = meMesAno->displayText();
    lbAnteriorValor->setText(casas(ficha_.valorAnterior, 4));
    lbAnteriorQtd->setText(casas(ficha_.quantidadeAnterior, 4));
    aposLeitura(produto_);
    mostraPagina(0);
    return true;
}

void FichaEstoqueTela::btProximoClick()
{
    if (aguardando_)
        mostraPagina(pagina_ + 1);
}

// Clearing before filling keeps a short last page from showing rows left over from the page
// before.
void FichaEstoqueTela::mostraPagina(int pagina)
{
    pagina_ = pagina;
    grLinhas->clearContents();
    const QList<LinhaFicha> linhas = paginaFicha(ficha_, pagina);
    for (int i = 0; i < linhas.size(); ++i) {
        // Each line without a header adds two messages, its note and then "Saldo incorreto".
        if (linhas[i].semCabecalho) {
            mostraMensagem(textoNotaSemCabecalho(linhas[i]));
            mostraMensagem(u"Saldo incorreto"_s);
        }
        const QStringList textos = textosDaLinha(linhas[i], i + 1);
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            // Only column 2, the name column, stays left-aligned.
            if (c != 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grLinhas->setItem(i, c, item);
        }
    }
    // With 3 pages, page 2 gives 3 >= 3 and is the last. A ledger reporting 0 pages is last at
    // page 0, so its closing balance shows at once.
    const bool ultima = pagina + 1 >= paginasFicha(ficha_);
    if (ultima) {
        lbFinalValor->setText(casas(ficha_.valorFinal, 4));
        lbFinalQtd->setText(casas(ficha_.quantidadeFinal, 4));
    }
    aguardaProximo(!ultima);
}

void FichaEstoqueTela::aguardaProximo(bool aguarda)
{
    // While the next eleven lines wait, nothing else starts from the screen,
    // and the product, the month and the filters stay those being listed.
    aguardando_ = aguarda;
    btProximo->setEnabled(aguarda);
    btIniciar->setEnabled(!aguarda);
    btFechar->setEnabled(!aguarda);
    pesquisa->setEnabled(!aguarda);
    meMesAno->setEnabled(!aguarda);
    habilitaCaixas(filtros_, !aguarda);
    if (aguarda)
        btProximo->setFocus();
}

// simplified collapses the two spaces between reference and name, e.g. "R10  Camisa" becomes "R10
// Camisa".
QString FichaEstoqueTela::registroListado() const
{
    if (produtoListado_ == 0)
        return {};
    return u"Produto %1 %2 - Mês %3"_s.arg(produtoListado_).arg(rotuloListado_.simplified(), mesListado_);
}

void FichaEstoqueTela::listReport()
{
    // The whole month, not only the page on screen, between the opening and
    // the closing rows, under the product and the month.
    const int colunas = grLinhas->columnCount();
    // The balance quantity goes in the last column.
    const int saldo = colunas - 1;
    QStandardItemModel modelo(0, colunas);
    for (int c = 0; c < colunas; ++c)
        modelo.setHeaderData(c, Qt::Horizontal, grLinhas->horizontalHeaderItem(c)->text());
    auto linha = [&](const QStringList& textos) {
        QList<QStandardItem*> itens;
        for (const QString& t : textos)
            itens << new QStandardItem(t);
        modelo.appendRow(itens);
    };
    auto saldoDoMes = [&](const QString& rotulo, double valor, double quantidade) {
        // The list starts with colunas empty strings, so only the caption column and the balance
        // column get text.
        QStringList textos(colunas);
        textos[2] = rotulo + u" - VALOR "_s + casas(valor, 4);
        textos[saldo] = casas(quantidade, 4);
        linha(textos);
    };
    saldoDoMes(u"ANTERIOR"_s, ficha_.valorAnterior, ficha_.quantidadeAnterior);
    for (int r = 0; r < ficha_.linhas.size(); ++r)
        linha(textosDaLinha(ficha_.linhas[r], r % kLinhasPorPagina + 1));
    saldoDoMes(u"FINAL"_s, ficha_.valorFinal, ficha_.quantidadeFinal);
    QTableView grade;
    grade.setModel(&modelo);
    const QList<int> larguras = largurasImpressas();
    for (int c = 0; c < colunas && c < larguras.size(); ++c)
        grade.setColumnWidth(c, larguras[c] * 6);
    registroDoRelatorio(grade, [this] { return registroListado(); });
    RelatorioPadrao(u"Ficha de Estoque"_s, grade, objectName());
}

void FichaEstoqueTela::openTables() { abreProdutos(); }

void FichaEstoqueTela::closeTables() { pesquisa->fecha(); }

// Closing is refused while later pages wait.
bool FichaEstoqueTela::canClose() { return !aguardando_ && QueryScreen::canClose(); }

}  // namespace pcp

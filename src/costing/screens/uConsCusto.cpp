/*
 * A cost query screen. The top area shows one of the branch's products with its cost and five
 * price values in reais, and lets the user change that product's LISTA6 cost in place. The lower
 * area shows a formula picked by code, its components, its totals and the rolled-up totals, each
 * also given without ICMS. All data and arithmetic come from dm_, which openTables opens and
 * closeTables closes; the widgets only display its results. formula_ holds the formula on show and
 * is set only through mostraFormula, which calculaCustoFormula depends on. A typed dollar value is
 * passed to dm_, and then both costs are recalculated.
 */
#include "uConsCusto.h"

#include "ButtonRow.h"
#include "Formats.h"
#include "Messages.h"
#include "Sessao.h"
#include "TFormSenha.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Display mask for the component costs, with four decimals.
const QString kCusto = u"##,##0.0000"_s;

struct Coluna {
    QString titulo;
    int largura;
};
// Column order of the component grid; mostraFormula fills each row's cells in this same order.
const Coluna colunas[] = {{u"Perc"_s, 60},  {u"Produto"_s, 260}, {u"Custo"_s, 90},
                          {u"Custo Rolado"_s, 95}, {u"Valor"_s, 90}, {u"C.Iterm."_s, 90}};

QLabel* rotulo(const QString& texto, QWidget* campo = nullptr)
{
    auto* r = new QLabel(texto);
    if (campo)
        r->setBuddy(campo);
    return r;
}

}  // namespace

TfoConsCusto::TfoConsCusto(std::shared_ptr<Store> store, QWidget* parent)
    : QueryScreen(u"foConsCusto"_s, u"Consulta de Custos"_s, Buttons::Below, parent), store_(store),
      dm_(store, sessao().FilialAtual)
{
    actions().nameField(u"LISTA6"_s, u"Custo"_s);
    filters()->addWidget(montaProduto(), 0, 0);
    setResult(montaFormula());
    btFechar = addCloseButton();

    // the search list drops over the components, below the search box
    codigos = new QStringListModel(this);
    // The list is a child of the screen and is not placed in any layout. It floats over the
    // components and is placed under the formula box in edFormulaChange.
    lbFormulas = new QListView(this);
    lbFormulas->setObjectName(u"lbFormulas"_s);
    lbFormulas->setModel(codigos);
    lbFormulas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbFormulas->hide();
    connect(lbFormulas, &QListView::doubleClicked, this, &TfoConsCusto::lbFormulasDblClick);
    // A double-click and activation (Enter on an item) both pick the formula.
    connect(lbFormulas, &QListView::activated, this, &TfoConsCusto::lbFormulasDblClick);
    resize(980, 640);
}

TfoConsCusto::~TfoConsCusto() = default;

QLineEdit* TfoConsCusto::valor(const QString& nome, int largura)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(largura);
    return e;
}

QWidget* TfoConsCusto::montaProduto()
{
    auto* area = new QWidget(this);
    auto* g = new QGridLayout(area);
    g->setContentsMargins(0, 0, 0, 0);
    cbProduto = new QComboBox(area);
    cbProduto->setObjectName(u"cbProduto"_s);
    cbProduto->setMinimumWidth(300);
    edGrupo = valor(u"edGrupo"_s, 50);
    edGrupo->setAlignment(Qt::AlignLeft);
    edGrupo->setMaximumWidth(60);
    edCodigo = valor(u"edCodigo"_s, 70);
    edCodigo->setMaximumWidth(90);
    edST = valor(u"edST"_s, 80);
    edST->setAlignment(Qt::AlignLeft);
    edST->setMaximumWidth(100);
    // The cost editor is built from the LISTA6 definition in dm_.Estproma. It stays read-only
    // until "Alterar" starts an edit.
    edCusto = new FieldEdit(*dm_.Estproma.def().findField(u"LISTA6"_s), area);
    edCusto->setObjectName(u"edCusto"_s);
    edCusto->setAccess(FieldAccess::ReadOnly);
    edCusto->setAlignment(Qt::AlignRight);
    edCusto->setMaximumWidth(120);
    btAlterar = makeButton(u"btAlterar"_s, u"Alterar"_s, area);
    edDolar = new QLineEdit(area);
    edDolar->setObjectName(u"edDolar"_s);
    edDolar->setAlignment(Qt::AlignRight);
    edDolar->setMaximumWidth(100);
    lbData = new QLabel(area);
    lbData->setObjectName(u"lbData"_s);

    int c = 0;
    // Each call puts a label on row 0 and its field on row 1 at column c, then moves c past the
    // field's width.
    auto coloca = [&](const QString& texto, QWidget* campo, int largura = 1) {
        g->addWidget(rotulo(texto, campo), 0, c);
        g->addWidget(campo, 1, c, 1, largura);
        c += largura;
    };
    coloca(u"Produto"_s, cbProduto);
    coloca(u"Grupo"_s, edGrupo);
    coloca(u"Codigo"_s, edCodigo);
    coloca(u"ST"_s, edST);
    coloca(u"Custo"_s, edCusto);
    g->addWidget(btAlterar, 1, c++);
    // An empty stretching column pushes the dollar value and its date to the right edge.
    g->setColumnStretch(c++, 1);
    coloca(u"Dolar"_s, edDolar);
    g->addWidget(rotulo(u"Data"_s), 0, c);
    g->addWidget(lbData, 1, c);

    // the product line
    edCustoReais = valor(u"edCustoReais"_s);
    g->addWidget(rotulo(u"Custo Reais"_s), 2, 0, Qt::AlignRight);
    auto* linha = new QHBoxLayout;
    linha->addWidget(edCustoReais);
    for (int i = 0; i < 5; ++i) {
        edwPr[size_t(i)] = valor(u"edwPr%1"_s.arg(i + 1));
        linha->addWidget(rotulo(u"wPr%1"_s.arg(i + 1)));
        linha->addWidget(edwPr[size_t(i)]);
    }
    linha->addStretch(1);
    // The price line starts at column 1, to the right of its label in column 0, and spans every
    // column used so far.
    g->addLayout(linha, 2, 1, 1, c);

    connect(cbProduto, &QComboBox::activated, this, &TfoConsCusto::cbProdutoChange);
    connect(btAlterar, &QPushButton::clicked, this, &TfoConsCusto::btAlterarClick);
    connect(edDolar, &QLineEdit::textEdited, this, &TfoConsCusto::edDolarChange);
    connect(edDolar, &QLineEdit::editingFinished, this, &TfoConsCusto::edDolarExit);
    return area;
}

QWidget* TfoConsCusto::montaFormula()
{
    auto* grupo = new QGroupBox(this);
    grupo->setObjectName(u"pnFormula"_s);
    auto* v = new QVBoxLayout(grupo);
    auto* cab = new QHBoxLayout;
    edFormula = new QLineEdit(grupo);
    edFormula->setObjectName(u"edFormula"_s);
    edFormula->setMaxLength(10);
    edFormula->setMaximumWidth(110);
    edCor = valor(u"edCor"_s, 220);
    edCor->setAlignment(Qt::AlignLeft);
    edNomeProduto = valor(u"edNomeProduto"_s, 300);
    edNomeProduto->setAlignment(Qt::AlignLeft);
    cab->addWidget(rotulo(u"Formula"_s, edFormula));
    cab->addWidget(edFormula);
    cab->addWidget(rotulo(u"Cor"_s));
    cab->addWidget(edCor, 1);
    cab->addWidget(edNomeProduto, 2);
    v->addLayout(cab);
    connect(edFormula, &QLineEdit::textEdited, this, &TfoConsCusto::edFormulaChange);
    connect(edFormula, &QLineEdit::returnPressed, this, &TfoConsCusto::edFormulaEnter);

    componentes = new QStandardItemModel(0, int(std::size(colunas)), this);
    grComponentes = new QTableView(grupo);
    grComponentes->setObjectName(u"grComponentes"_s);
    grComponentes->setModel(componentes);
    grComponentes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grComponentes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grComponentes->setSelectionMode(QAbstractItemView::SingleSelection);
    grComponentes->verticalHeader()->hide();
    for (int i = 0; i < int(std::size(colunas)); ++i) {
        componentes->setHeaderData(i, Qt::Horizontal, colunas[i].titulo);
        grComponentes->setColumnWidth(i, colunas[i].largura);
    }
    grComponentes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    v->addWidget(grComponentes, 1);

    auto* totais = new QHBoxLayout;
    edValorTotal = valor(u"edValorTotal"_s, 110);
    edValorTotalLiq = valor(u"edValorTotalLiq"_s, 110);
    edValorTotalRolado = valor(u"edValorTotalRolado"_s, 110);
    edValorTotalRoladoLiq = valor(u"edValorTotalRoladoLiq"_s, 110);
    totais->addStretch(1);
    totais->addWidget(rotulo(u"Valor Total"_s));
    totais->addWidget(edValorTotal);
    totais->addWidget(edValorTotalLiq);
    totais->addSpacing(20);
    totais->addWidget(rotulo(u"Valor Total Rolado"_s));
    totais->addWidget(edValorTotalRolado);
    totais->addWidget(edValorTotalRoladoLiq);
    v->addLayout(totais);
    v->addWidget(montaLinhasFormula());
    return grupo;
}

// Row 1 holds the gross values, row 2 the same values without ICMS, and row 3 the rolled-up
// values. Column 1 holds the cost in reais, column 2 the density (row 1 only), and columns 3 to 7
// the five prices.
QWidget* TfoConsCusto::montaLinhasFormula()
{
    auto* area = new QWidget(this);
    auto* g = new QGridLayout(area);
    g->setContentsMargins(0, 0, 0, 0);
    edCustoReaisF = valor(u"edCustoReaisF"_s);
    edCustoReaisFLiq = valor(u"edCustoReaisFLiq"_s);
    edCustoReaisRolado = valor(u"edCustoReaisRolado"_s);
    edDensidade = valor(u"edDensidade"_s);
    g->addWidget(rotulo(u"Custo Reais"_s), 0, 1);
    g->addWidget(rotulo(u"Densidade"_s), 0, 2);
    g->addWidget(edCustoReaisF, 1, 1);
    g->addWidget(edDensidade, 1, 2);
    g->addWidget(edCustoReaisFLiq, 2, 1);
    g->addWidget(rotulo(u"Rolado"_s), 3, 0);
    g->addWidget(edCustoReaisRolado, 3, 1);
    for (int i = 0; i < 5; ++i) {
        const size_t k = size_t(i);
        g->addWidget(rotulo(u"wPrF%1"_s.arg(i + 1)), 0, 3 + i);
        edwPrF[k] = valor(u"edwPrF%1"_s.arg(i + 1));
        edwPrFLiq[k] = valor(u"edwPrF%1Liq"_s.arg(i + 1));
        edwPrFRolado[k] = valor(u"edwPrF%1Rolado"_s.arg(i + 1));
        g->addWidget(edwPrF[k], 1, 3 + i);
        g->addWidget(edwPrFLiq[k], 2, 3 + i);
        g->addWidget(edwPrFRolado[k], 3, 3 + i);
    }
    return area;
}

// ---- opening and closing ---------------------------------------------------------------------

void TfoConsCusto::openTables()
{
    bool ok = false;
    // ok becomes true only when abreTabelas runs to the end and succeeds. Otherwise the close is
    // queued with a zero timer, so it runs after openTables has returned.
    guarded([&] { ok = abreTabelas(); });
    if (!ok)
        QTimer::singleShot(0, this, &QWidget::close);
}

// The order matters: dm_ is opened first, then the dollar and its date are shown, the products
// listed and the first one shown, and the formula codes listed and the first formula shown with
// the warning about zero values. The access check runs after all of this, and a refusal still
// closes the screen.
bool TfoConsCusto::abreTabelas()
{
    if (!dm_.abre())
        return false;
    edDolar->setText(formatMask(u"###,##0.0000"_s, dm_.valorDolar()));
    lbData->setText(formatDate(TDMConsCusto::dataDolar()));
    cbProduto->clear();
    for (const ProdutoConsCusto& p : dm_.produtos())
        cbProduto->addItem(p.nome1, p.codReduz);
    // With no products the index is -1, produtoAtual finds nothing, and every product box is left
    // blank.
    cbProduto->setCurrentIndex(dm_.produtos().isEmpty() ? -1 : 0);
    mostraProduto();
    QStringList lista;
    for (const FormulaDaLista& f : dm_.formulas())
        lista << f.formula;
    codigos->setStringList(lista);
    mostraFormula(dm_.formulas().isEmpty() ? QString() : dm_.formulas().first().formula, true);
    if (!VerificaAcesso(*store_, 81))
        return false;
    calculaCustoFormula();
    return true;
}

bool TfoConsCusto::canClose()
{
    // A pending product edit is saved first, and a failed save keeps the screen open.
    if (dm_.editandoProduto() && !gravaProduto())
        return false;
    return QueryScreen::canClose();
}

void TfoConsCusto::closeTables() { dm_.fecha(); }

// ---- the product ---------------------------------------------------------------------------

const ProdutoConsCusto* TfoConsCusto::produtoAtual() const
{
    const int i = dm_.indiceProduto(cbProduto->currentData().toLongLong());
    // dm_.indiceProduto returns a negative value when the code is not in the list, which gives
    // nullptr here.
    return i < 0 ? nullptr : &dm_.produtos()[i];
}

void TfoConsCusto::cbProdutoChange() { guarded([&] { mostraProduto(); }); }

// With no current product every box is blanked and "Alterar" is disabled. The cost is then
// recalculated from the default CustoProdutoReais.
void TfoConsCusto::mostraProduto()
{
    const ProdutoConsCusto* p = produtoAtual();
    edGrupo->setText(p ? p->nivel2 : QString());
    edCodigo->setText(p ? QString::number(p->codReduz) : QString());
    edST->setText(p ? p->formula : QString());
    edCusto->showValue(p ? QVariant(p->lista6) : QVariant());
    btAlterar->setEnabled(p != nullptr);
    calculaCustoProduto();
}

void TfoConsCusto::calculaCustoProduto()
{
    const ProdutoConsCusto* p = produtoAtual();
    const CustoProdutoReais c = p ? dm_.custoDoProduto(*p) : CustoProdutoReais{};
    edCustoReais->setText(formataCusto(10, c.reais));
    for (size_t i = 0; i < 5; ++i)
        edwPr[i]->setText(formataCusto(10, c.precos[i]));
}

// The one button toggles between two roles. While an edit is open it saves; otherwise it opens an
// edit of the current product in dm_. During the edit the combo is disabled, so the product cannot
// change.
void TfoConsCusto::btAlterarClick()
{
    guarded([&] {
        if (dm_.editandoProduto()) {
            gravaProduto();
            return;
        }
        const ProdutoConsCusto* p = produtoAtual();
        if (!p || !dm_.editaProduto(p->codReduz))
            return;  // given up: the screen stays in "Alterar"
        edCusto->load(dm_.Estproma);
        edCusto->setAccess(FieldAccess::Editable);
        btAlterar->setText(u"Gravar"_s);
        cbProduto->setEnabled(false);
        edCusto->setFocus();
        edCusto->selectAll();
    });
}

// The edited cost is stored into dm_.Estproma and saved through dm_. If either step fails, the
// screen stays in "Gravar" mode and false is returned. On success the combo is refilled and the
// same product is picked again by code. The formula is then reread, because its component costs
// are recalculated from the product data. The zero-value warning is repeated only when the search
// list is hidden.
bool TfoConsCusto::gravaProduto()
{
    bool gravou = false;
    guarded([&] {
        if (!actions().storeFields({edCusto}, dm_.Estproma) || !dm_.gravaProduto())
            return;
        gravou = true;
        const qint64 codigo = cbProduto->currentData().toLongLong();
        cbProduto->clear();
        for (const ProdutoConsCusto& p : dm_.produtos())
            cbProduto->addItem(p.nome1, p.codReduz);
        cbProduto->setCurrentIndex(dm_.indiceProduto(codigo));
        btAlterar->setText(u"Alterar"_s);
        cbProduto->setEnabled(true);
        edCusto->setAccess(FieldAccess::ReadOnly);
        mostraProduto();
        mostraFormula(formula_.formula, !lbFormulas->isVisible());
        calculaCustoFormula();
    });
    return gravou;
}

// ---- the dollar ----------------------------------------------------------------------------

void TfoConsCusto::edDolarChange() { lbData->setText(u"Digitado"_s); }

void TfoConsCusto::edDolarExit()
{
    // lendoDolar_ stops a second editingFinished from re-entering, for instance one raised while
    // the error message holds focus. isModified is true only after the user has typed, and it is
    // reset here, so later exits do not read the value again.
    if (lendoDolar_ || !edDolar->isModified())
        return;
    lendoDolar_ = true;
    edDolar->setModified(false);
    try {
        dm_.setValorDolar(leValorDolar(edDolar->text()));
        // Remembers that the value in force was typed, so a later rejected entry puts the label
        // back to "Digitado" instead of the stored date.
        dolarDigitado_ = true;
        edDolar->setText(formatMask(u"###,##0.0000"_s, dm_.valorDolar()));
    } catch (const ConversionError& e) {
        // the value in force stays
        edDolar->setText(formatMask(u"###,##0.0000"_s, dm_.valorDolar()));
        lbData->setText(dolarDigitado_ ? u"Digitado"_s : formatDate(TDMConsCusto::dataDolar()));
        mostraErro(e.message());
    }
    lendoDolar_ = false;
    // Both costs are recalculated whether the entry was accepted or not.
    guarded([&] {
        calculaCustoProduto();
        calculaCustoFormula();
    });
}

// ---- the formula ---------------------------------------------------------------------------

void TfoConsCusto::edFormulaChange(const QString& texto)
{
    // Placed just under the formula box in screen coordinates, 40 pixels wider than the box and
    // 200 pixels tall, then raised above the widgets it covers.
    lbFormulas->setGeometry(QRect(edFormula->mapTo(this, QPoint(0, edFormula->height())),
                                  QSize(edFormula->width() + 40, 200)));
    lbFormulas->raise();
    lbFormulas->show();
    // A typed prefix that matches no code leaves the current selection and the product name
    // unchanged.
    const int i = dm_.formulaComPrefixo(texto);
    if (i < 0)
        return;
    lbFormulas->setCurrentIndex(codigos->index(i));
    edNomeProduto->setText(dm_.nomeDoProduto(dm_.formulas()[i].produto));
}

void TfoConsCusto::edFormulaEnter()
{
    // Enter acts only while the search list is open.
    if (!lbFormulas->isVisible())
        return;
    int i = dm_.formulaMaisProxima(edFormula->text());
    if (i < 0)
        i = int(dm_.formulas().size()) - 1;  // past the last code: the last formula
    if (i >= 0)
        guarded([&] { mostraFormula(dm_.formulas()[i].formula, false); });
    fechaLista();
}

void TfoConsCusto::lbFormulasDblClick(const QModelIndex& item)
{
    if (item.isValid())
        guarded([&] { mostraFormula(item.data().toString(), false); });
    fechaLista();
}

// The formula box is put back to the code actually shown, so any partial code that was not picked
// is dropped.
void TfoConsCusto::fechaLista()
{
    lbFormulas->hide();
    edFormula->setText(formula_.formula);
    calculaCustoFormula();
}

void TfoConsCusto::mostraFormula(const QString& codigo, bool avisaZerados)
{
    // An empty code gives an empty formula without calling dm_. Otherwise dm_ reads the formula,
    // and the warning about zero values appears only when avisaZerados is set.
    formula_ = codigo.isEmpty() ? FormulaConsCusto{} : dm_.leFormula(codigo, avisaZerados);
    edFormula->setText(formula_.formula);
    edCor->setText(formula_.cor);
    edNomeProduto->setText(formula_.nomeProduto);
    edDensidade->setText(formula_.formula.isEmpty() ? QString() : formatMask(u"###,##0.0000"_s, formula_.densidade));
    componentes->setRowCount(0);
    for (const ComponenteConsCusto& c : formula_.componentes) {
        const QStringList textos = {formatMask(u"##0.00"_s, c.percentual), c.nomeProduto,
                                    formatMask(kCusto, c.custoDolar), formatMask(kCusto, c.custoRolado),
                                    formatMask(kCusto, c.valor.toDouble()), formatMask(kCusto, c.custoInter)};
        QList<QStandardItem*> linha;
        for (int k = 0; k < textos.size(); ++k) {
            auto* item = new QStandardItem(textos[k]);
            // Every column except the product name is right-aligned.
            if (k != 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            linha << item;
        }
        componentes->appendRow(linha);
    }
    calculaCustoFormula();
}

// Values come from dm_.custoDaFormula applied to the formula's total, and the "Liq" boxes show the
// same values through semIcms. When no formula is shown every box is blank. A formula that reaches
// itself shows "ciclo" in the rolled-up total and leaves the rest of that line blank.
void TfoConsCusto::calculaCustoFormula()
{
    const bool vazia = formula_.formula.isEmpty();
    const CustoFormulaReais c = dm_.custoDaFormula(formula_.total);
    edValorTotal->setText(vazia ? QString() : formataCusto(12, c.total));
    edValorTotalLiq->setText(vazia ? QString() : formataCusto(12, semIcms(c.total)));
    edCustoReaisF->setText(vazia ? QString() : formataCusto(10, c.reais));
    edCustoReaisFLiq->setText(vazia ? QString() : formataCusto(10, semIcms(c.reais)));
    for (size_t i = 0; i < 5; ++i) {
        edwPrF[i]->setText(vazia ? QString() : formataCusto(10, c.precos[i]));
        edwPrFLiq[i]->setText(vazia ? QString() : formataCusto(10, semIcms(c.precos[i])));
    }
    // the rolled-up line: nothing for a formula that reaches itself
    const bool semRolado = vazia || formula_.emCiclo;
    const CustoFormulaReais r = dm_.custoDaFormula(formula_.totalRolado);
    edValorTotalRolado->setText(vazia ? QString() : formula_.emCiclo ? u"ciclo"_s : formataCusto(12, r.total));
    edValorTotalRoladoLiq->setText(semRolado ? QString() : formataCusto(12, semIcms(r.total)));
    edCustoReaisRolado->setText(semRolado ? QString() : formataCusto(10, r.reais));
    for (size_t i = 0; i < 5; ++i)
        edwPrFRolado[i]->setText(semRolado ? QString() : formataCusto(10, r.precos[i]));
}

}  // namespace pcp

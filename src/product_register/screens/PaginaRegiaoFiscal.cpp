/*
 * Edits the product's rows of AliqBase per fiscal region through the detail editor of
 * PaginaDetalhe, with rate boxes and choice lists bound to the row and a stamp picked from the
 * Carimbo table. Beside the grid, three read-only memos show the stamp's three description lines,
 * refreshed whenever the row, the panel or the chosen stamp changes. Writing is gated twice:
 * aoMostrar asks access code 165 once per opening of the register while the product is inserted or
 * changed, and antesDeGravar asks code 58 on each "OK". The " X " button raises carimboLimpo_,
 * which is what makes the save write a null COD_CARIMB.
 */
#include "PaginaRegiaoFiscal.h"

#include "BoundWidgets.h"
#include "Messages.h"
#include "TFormSenha.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The field name doubles as the object name, so each list can be found by the column it edits.
ChoiceCombo* lista(const QString& campo, const QList<Choice>& itens)
{
    auto* c = new ChoiceCombo(campo);
    c->setObjectName(campo);
    c->setChoices(itens);
    return c;
}

// In this and the next two lists the stored value is the leading code, and the shown text repeats
// it before its description.
const QList<Choice> kModBc = {
    {u"0"_s, u"0 Margem Valor Agregado (%)"_s},
    {u"1"_s, u"1 Pauta (Valor)"_s},
    {u"2"_s, u"2 Preço Tabelado Max. (Valor)"_s},
    {u"3"_s, u"3 Valor da Operação"_s},
};

const QList<Choice> kModBcST = {
    {u"0"_s, u"0 Preço Tabelado ou Máximo Sugerido"_s},
    {u"1"_s, u"1 Lista Negativa (Valor)"_s},
    {u"2"_s, u"2 Lista Positiva (Valor)"_s},
    {u"3"_s, u"3 Lista Neutra (Valor)"_s},
    {u"4"_s, u"4 Margem Valor Agregado (%)"_s},
    {u"5"_s, u"5 Pauta (Valor)"_s},
};

const QList<Choice> kCstIcms = {
    {u"00"_s, u"00 Trib Integral"_s},
    {u"10"_s, u"10 Trib c/ cob. ICMS p/ ST"_s},
    {u"20"_s, u"20 Com redução de base de cálculo"_s},
    {u"30"_s, u"30 Isenta ou não tributada e c/ cob. ICMS ST"_s},
    {u"40"_s, u"40 Isenta"_s},
    {u"41"_s, u"41 Não tributada"_s},
    {u"50"_s, u"50 Suspensão"_s},
    {u"51"_s, u"51 Diferimento"_s},
    {u"60"_s, u"60 ICMS cob. anteriormente p/ ST"_s},
    {u"70"_s, u"70 C/ red. base de cálc. e cob. ICMS ST"_s},
    {u"90"_s, u"90 Outras"_s},
};

}  // namespace

PaginaRegiaoFiscal::PaginaRegiaoFiscal(RegistroDoProduto& registro, QWidget* parent)
    : PaginaDetalhe(registro, u"Região Fiscal"_s, u"Regiao"_s, u"AliqBase"_s, u"REGIAOFISC"_s, parent)
{
    DetailEditor* e = editor();
    e->btGravar()->setText(u"OK"_s);
    e->setDeleteQuestion(u"Confirma eliminação desta regiao fiscal ?"_s);
    e->setColumns({{u"Cod_Reduz"_s, u"Produto"_s, 70, {}},
                   {u"REGIAOFISC"_s, u"Região Fiscal"_s, 90, {}},
                   {u"ALIQUOTA"_s, u"% Aliquota"_s, 80, {}},
                   {u"BASEICMS"_s, u"% Base Icms"_s, 80, {}},
                   {u"ALIQCUPOM"_s, u"% Aliq Cupom"_s, 90, {}},
                   {u"PercSubst"_s, u"% MVA"_s, 70, {}}});
    e->model()->setLinkFields({u"Filial"_s, u"Cod_Reduz"_s, u"REGIAOFISC"_s, u"COD_CARIMB"_s});  // the stamp shown beside
    campo(u"Aliquota"_s, u"ALIQUOTA"_s, u"edAliquota"_s);
    campo(u"Base Icms"_s, u"BASEICMS"_s, u"edBaseIcms"_s);
    campo(u"Aliq. Cupom"_s, u"ALIQCUPOM"_s, u"edAliqCupom"_s);
    campo(u"% MVA"_s, u"PercSubst"_s, u"edPercSubst"_s);

    auto* carimbo = new QWidget;
    auto* linhaCarimbo = new QHBoxLayout(carimbo);
    linhaCarimbo->setContentsMargins(0, 0, 0, 0);
    // Starts with no choices; aoAbrirRegistro fills it from Carimbo at every opening of the
    // register.
    cbCarimbo_ = lista(u"COD_CARIMB"_s, {});
    cbCarimbo_->setMinimumWidth(280);
    btLimpaCarimbo_ = new QPushButton(u" X "_s);
    btLimpaCarimbo_->setObjectName(u"btLimpaCarimbo"_s);
    btLimpaCarimbo_->setToolTip(u"Clique aqui para remover o carimbo da região fiscal selecionada"_s);
    // Wide enough for the text " X " plus 16 pixels, so the button stays small beside the list.
    btLimpaCarimbo_->setFixedWidth(btLimpaCarimbo_->fontMetrics().horizontalAdvance(u" X "_s) + 16);
    linhaCarimbo->addWidget(cbCarimbo_);
    linhaCarimbo->addWidget(btLimpaCarimbo_);
    linhaCarimbo->addStretch(1);
    e->addRow(u"Carimbo"_s, carimbo);
    liga(cbCarimbo_);
    liga(lista(u"ModBc"_s, kModBc), u"Mod. Base Calc Icms"_s);
    liga(lista(u"ModBcST"_s, kModBcST), u"Mod. Base Calc Icms ST"_s);
    liga(lista(u"CstICMS"_s, kCstIcms), u"Associar Automaticamente CST Icms"_s);
    // a new region is posted at once, then its panel opens on "Aliquota"
    e->onInsert = [this]() -> QVariantMap {
        // A cancelled prompt, or no region coming back from incluiRegiaoFiscal, returns an empty
        // map; otherwise the map carries the new region's code under REGIAOFISC.
        const std::optional<QString> texto = pedeTexto(u"Incluir Nova"_s, u"Regiao Fiscal"_s);
        if (!texto)
            return {};
        const std::optional<QString> regiao = incluiRegiaoFiscal(produtoDoDetalhe(), *texto);
        if (!regiao)
            return {};
        return {{u"REGIAOFISC"_s, *regiao}};
    };
    connect(btLimpaCarimbo_, &QPushButton::clicked, this, &PaginaRegiaoFiscal::btLimpaCarimboClick);
    connect(cbCarimbo_, &QComboBox::currentIndexChanged, this, [this](int indice) {
        // A real pick drops a pending " X " clearing: clearing, then choosing the stamp at index
        // 2, gives false && ... = false; an index of -1 keeps the flag as it was.
        carimboLimpo_ = carimboLimpo_ && indice < 0;
        mostraCarimbo();
    });
    connect(e, &DetailEditor::rowChanged, this, [this] { mostraCarimbo(); });
    connect(e, &DetailEditor::panelChanged, this, [this](bool aberto) {
        // Opening the panel on a row starts with no pending clearing, so one row's " X " does not
        // carry into the next.
        if (aberto)
            carimboLimpo_ = false;
        mostraCarimbo();
    });

    // the three lines of the current row's stamp, beside the grid
    auto* memos = new QWidget;
    auto* colunaMemos = new QVBoxLayout(memos);
    colunaMemos->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        auto* m = new QPlainTextEdit;
        m->setObjectName(u"CAR_DESC%1"_s.arg(i + 1));
        m->setReadOnly(true);
        m->setFocusPolicy(Qt::NoFocus);
        // Two text lines high plus 12 pixels for the frame.
        m->setFixedHeight(m->fontMetrics().lineSpacing() * 2 + 12);
        mmCarimbo_[i] = m;
        colunaMemos->addWidget(m);
    }
    colunaMemos->addStretch(1);
    memos->setFixedWidth(memos->fontMetrics().averageCharWidth() * 48);
    e->addBesideGrid(memos);
}

void PaginaRegiaoFiscal::aoAbrirRegistro()
{
    PaginaDetalhe::aoAbrirRegistro();
    // Reset so that each opening of the register asks for access code 165 again.
    acessoConcedido_ = false;
    QList<Choice> carimbos;
    // The list shows each stamp's first description line, in that order, and stores Car_Codigo.
    Statement st = store()->db().prepare(u"SELECT Car_Codigo, CAR_DESC1 FROM Carimbo ORDER BY CAR_DESC1"_s);
    while (st.next())
        carimbos << Choice{st.value(0), st.textValue(1)};
    cbCarimbo_->setChoices(carimbos);
}

void PaginaRegiaoFiscal::aoMostrar()
{
    PaginaDetalhe::aoMostrar();
    // nothing to grant while the details are not writable (access code 23 refused)
    if (!alterando() || acessoConcedido_ || !registro().detalhesGravaveis())
        return;
    // the buttons stay disabled unless access code 165 is granted; refused, the next showing asks again
    acessoConcedido_ = VerificaAcesso(*store(), 165);
    // Runs after the answer is stored, so the page redraws with the new acessoConcedido_, which
    // liberada() returns.
    atualiza();
}

bool PaginaRegiaoFiscal::antesDeGravar()
{
    // Asked on every "OK"; refused, false is returned before the row is touched, so a pending
    // stamp clearing is not written.
    if (!VerificaAcesso(*store(), 58))
        return false;
    // a list left blank keeps what the row had; " X " is what empties it
    if (carimboLimpo_)
        linha().registro().setValue(u"COD_CARIMB"_s, QVariant());
    return true;
}

void PaginaRegiaoFiscal::btLimpaCarimboClick()
{
    // Declining leaves both the list and the flag as they were.
    if (!confirma(u"Tem certeza que deseja deixar o carimbo desta região fiscal em branco ?"_s))
        return;
    // The index change this causes runs the slot before the flag is set on the next line, so the
    // slot cannot undo it.
    cbCarimbo_->choose(QVariant());
    carimboLimpo_ = true;
}

void PaginaRegiaoFiscal::mostraCarimbo()
{
    // With the panel open the stamp comes from the list being edited, else from the grid's current
    // row, so the memos follow unsaved choices.
    const QVariant codigo = editor()->panelOpen() ? cbCarimbo_->chosen() : editor()->value(u"COD_CARIMB"_s);
    // Three empty lines are kept when there is no stamp or Car_Codigo matches no row, which clears
    // the memos' old text.
    QStringList linhas(3);
    if (!codigo.isNull()) {
        Statement st = store()->db().prepare(
            u"SELECT CAR_DESC1, CAR_DESC2, CAR_DESC3 FROM Carimbo WHERE Car_Codigo = ?"_s);
        st.bindList({codigo});
        if (st.next())
            linhas = {st.textValue(0), st.textValue(1), st.textValue(2)};
    }
    for (int i = 0; i < 3; ++i)
        mmCarimbo_[i]->setPlainText(linhas[i]);
}

}  // namespace pcp

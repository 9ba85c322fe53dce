/*
 * Implements the formula register screen on top of RegisterScreen. It shows a branch-filtered list
 * with a chosen order and a search box, a header page laid out on a grid, and a versions page.
 * openTables loads parameters, lookups, the product and client choices, and then opens the formula
 * table under the first order. Entering an edit loads the components, versions and product details
 * through carregaDetalhes. saveRecord records the mode and code before calling dm_.grava, and
 * afterSave uses those values to copy the formula to other companies and open its labels. The flag
 * componentesMudados_ is set by component changes and cleared at each save, cancel or edit start.
 * It lets cancelling or closing offer a save first.
 */
#include "uCadFormula.h"

#include "BoundWidgets.h"
#include "ComponentePorNome.h"
#include "CopiaFormula.h"
#include "DetailEditor.h"
#include "FormulaTables.h"
#include "ComponentesVersao.h"
#include "LookupCombo.h"
#include "Messages.h"
#include "Parametros.h"
#include "ProdutoConsultas.h"
#include "Sessao.h"
#include "TFormSenha.h"
#include "TableRoutines.h"
#include "TelasSeguintes.h"
#include "VersoesFormula.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The list's orders: the index of the formula table and the grid's order.
struct Ordem {
    // The combo text. Its position in ordens is the combo index used everywhere.
    QString nome;
    // The index name given to setIndexName. For FORMULA it is an empty name.
    QString indice;
    // Appended to consultaLista, which ends in "ORDER BY ".
    QString orderBy;
};
const Ordem ordens[] = {
    {u"FORMULA"_s, QString(), u"f.Formula"_s},
    {u"CLIENTE"_s, u"Cod_Clifor/Formula"_s, u"f.Cod_Clifor, f.Formula"_s},
    {u"PRODUTO"_s, u"Cod_Reduz/Formula"_s, u"f.Cod_Reduz, f.Formula"_s},
};

// The LEFT JOINs keep formulas whose matizador, product, client or responsible has no matching
// row. The joined names are null for those rows.
const QString consultaLista =
    u"SELECT f.*, m.Nome AS NomeMatizador, p.NOME1 AS NomeProduto, c.NOME AS NomeCliente, r.Nome AS NomeResp"
    " FROM Formula f"
    " LEFT JOIN Matizador m ON m.Codigo = f.CodMatizador"
    " LEFT JOIN Estproma p ON p.Filial = f.Filial AND p.Cod_Reduz = f.Cod_Reduz"
    " LEFT JOIN Clifor c ON c.Filial = f.Filial AND c.Cod_Clifor = f.Cod_Clifor"
    " LEFT JOIN Resptec r ON r.Codigo = f.CodResp"
    " WHERE f.Filial = ? ORDER BY "_s;

// The client list's orders: the ORDER BY column and the columns shown, in order.
struct OrdemCliente {
    QString nome;
    QString coluna;
    // Each row's text is these columns joined with " - ". In the Nome order a client shows as
    // "Nome - Cod_Clifor - Fantasia".
    QList<int> colunas;  // of Cod_Clifor (0), Nome (1), Fantasia (2)
};
const OrdemCliente ordensCliente[] = {
    {u"Codigo"_s, u"Cod_Clifor"_s, {0, 1, 2}},
    {u"Nome"_s, u"Nome"_s, {1, 0, 2}},
    {u"Fantasia"_s, u"Fantasia"_s, {2, 0, 1}},
};

}  // namespace

TfoCadFormula::TfoCadFormula(std::shared_ptr<Store> store, QWidget* parent)
    : RegisterScreen(u"foCadFormula"_s, u"Cadastro de Formulas"_s, Layout::TwoPages, parent), store_(store),
      dm_(store), resptec_(store, u"Resptec"_s), matizador_(store, u"Matizador"_s)
{
    // The list and the entry pages both work on dm_.Formula.
    setTable(&dm_.Formula);
    setInsertStyle(InsertStyle::DomainCreates);  // the formula's number comes from the branch's counter
    setDeleteQuestion(u"Confirma exclusao do registro"_s);

    // ---- page "Lista"
    cbOrdem_ = new QComboBox;
    cbOrdem_->setObjectName(u"cbOrdem"_s);
    for (const Ordem& o : ordens)
        cbOrdem_->addItem(o.nome);
    edPesquisa_ = new QLineEdit;
    edPesquisa_->setObjectName(u"edPesquisa"_s);
    auto* rotuloOrdem = new QLabel(u"Ordem"_s);
    rotuloOrdem->setBuddy(cbOrdem_);
    auto* rotuloPesquisa = new QLabel(u"Pesquisa"_s);
    rotuloPesquisa->setBuddy(edPesquisa_);
    listTools()->addWidget(rotuloOrdem);
    listTools()->addWidget(cbOrdem_);
    listTools()->addWidget(rotuloPesquisa);
    listTools()->addWidget(edPesquisa_, 1);
    connect(cbOrdem_, &QComboBox::activated, this, &TfoCadFormula::cbOrdemChange);
    connect(edPesquisa_, &QLineEdit::textEdited, this, &TfoCadFormula::edPesquisaChange);
    btAnalises_ = addButton(u"btAnalises"_s, u"Análises"_s);
    connect(btAnalises_, &QPushButton::clicked, this, &TfoCadFormula::btAnalisesClick);
    // The combo already holds its three items, so index 0 gives the FORMULA order.
    mostraLista();

    // ---- page "Fórmula"
    setEntryTitle(u"Fórmula"_s);
    entryForm()->parentWidget()->hide();  // the header is laid out in columns below
    addEntryWidget(montaCabecalho(), 0);
    addEntryWidget(montaComponentes());

    // ---- page "Versões"
    versoes_ = new VersoesFormula(store_);
    // versoes_ is built last. updateStates checks it to tell whether construction has finished.
    addEntryPage(versoes_, u"Versões"_s);
    resize(900, 680);
}

TfoCadFormula::~TfoCadFormula() = default;

// The session's current branch. It is the first key of every query and range on this screen.
int TfoCadFormula::filial() const { return sessao().FilialAtual; }

QString TfoCadFormula::codigo() const { return dm_.Formula.value(u"Formula"_s).toString(); }

// Puts a right-aligned label in `coluna` and the field in the next column, spanning `largura`
// columns. For example, coloca(g, 1, 0, "Cliente", cb, 3) places the label in column 0 and the
// combo across columns 1 to 3.
void TfoCadFormula::coloca(QGridLayout* grade, int linha, int coluna, const QString& rotulo, QWidget* campo,
                           int largura)
{
    auto* r = new QLabel(rotulo);
    r->setBuddy(campo);
    r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grade->addWidget(r, linha, coluna);
    grade->addWidget(campo, linha, coluna + 1, 1, largura);
}

// The label text is what bindField receives together with the field.
void TfoCadFormula::liga(const QString& rotulo, BoundField* campo) { bindField(rotulo, campo); }

QWidget* TfoCadFormula::montaCabecalho()
{
    const TableDef& def = dm_.Formula.def();
    // Builds an editor from the Formula table's definition of the named field. A name that is not
    // in the definition would dereference a null result from findField.
    auto edit = [&](const QString& campo, FieldAccess acesso = FieldAccess::Editable) {
        auto* e = new FieldEdit(*def.findField(campo));
        e->setAccess(acesso);
        e->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);  // as wide as the field needs
        return e;
    };
    auto* cabecalho = new QWidget(this);  // in the window from the start, for the Tab order
    cabecalho->setObjectName(u"cabecalho"_s);
    auto* g = new QGridLayout(cabecalho);
    g->setContentsMargins(0, 0, 0, 0);

    // the code, its prefix as its label
    FieldEdit* edFormula = edit(u"Formula"_s, FieldAccess::ReadOnly);
    // openTables replaces this text with the branch's prefix from prefixoFormula.
    lbPrefixo_ = new QLabel(u"ST"_s);
    lbPrefixo_->setObjectName(u"lbPrefixo"_s);
    lbPrefixo_->setBuddy(edFormula);
    lbPrefixo_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(lbPrefixo_, 0, 0);
    g->addWidget(edFormula, 0, 1);
    liga(u"Formula"_s, edFormula);
    FieldEdit* edData = edit(u"DATACAD"_s);
    edData->setEditMask(u"!99/99/0000;1;_"_s);
    coloca(g, 0, 2, u"Data"_s, edData);
    liga(u"Data"_s, edData);
    ckAmostra_ = new FieldCheck(u"Amostra"_s, u"Amostra"_s);
    FieldEdit* edDataAmostra = edit(u"DataAmostra"_s);
    edDataAmostra->setEditMask(u"!99/99/0000;1;_"_s);
    g->addWidget(ckAmostra_, 0, 4, Qt::AlignRight);
    g->addWidget(edDataAmostra, 0, 5);
    liga(u"Amostra"_s, ckAmostra_);
    liga(u"Data da amostra"_s, edDataAmostra);
    auto* ckSenha = new FieldCheck(u"Senha"_s, u"Senha"_s);
    g->addWidget(ckSenha, 0, 6);
    liga(u"Senha"_s, ckSenha);

    // Its choices come from cbOrdemClienteChange, which runs again each time the client order
    // changes.
    cbCliente_ = new ChoiceCombo(u"Cod_Clifor"_s);
    cbCliente_->setMinimumContentsLength(40);
    coloca(g, 1, 0, u"Cliente"_s, cbCliente_, 3);
    liga(u"Cliente"_s, cbCliente_);
    cbOrdemCliente_ = new QComboBox;
    cbOrdemCliente_->setObjectName(u"cbOrdemCliente"_s);
    for (const OrdemCliente& o : ordensCliente)
        cbOrdemCliente_->addItem(o.nome);
    coloca(g, 1, 4, u"Ordem"_s, cbOrdemCliente_);
    connect(cbOrdemCliente_, &QComboBox::activated, this, &TfoCadFormula::cbOrdemClienteChange);

    edProduto_ = edit(u"Cod_Reduz"_s);
    coloca(g, 2, 0, u"Produto"_s, edProduto_);
    liga(u"Produto"_s, edProduto_);
    cbNomeProduto_ = new QComboBox;
    cbNomeProduto_->setObjectName(u"cbNomeProduto"_s);
    cbNomeProduto_->setMinimumContentsLength(30);
    g->addWidget(cbNomeProduto_, 2, 2, 1, 2);
    // From the code, Tab goes to the product name combo.
    QWidget::setTabOrder(edProduto_, cbNomeProduto_);
    connect(edProduto_, &QLineEdit::editingFinished, this, &TfoCadFormula::produtoEscolhido);
    // Each item's data is the product's Cod_Reduz. Picking a name copies that code into the code
    // field and then runs the same handler as typing a code.
    connect(cbNomeProduto_, &QComboBox::activated, this, [this] {
        edProduto_->setText(cbNomeProduto_->currentData().toString());
        produtoEscolhido();
    });
    edGrupo_ = new QLineEdit;
    edGrupo_->setObjectName(u"edGrupo"_s);
    edNome2_ = new QLineEdit;
    edNome2_->setObjectName(u"edNome2"_s);
    // These two fields only display the product's group and second name. With no focus they are
    // left out of the Tab chain.
    for (QLineEdit* e : {edGrupo_, edNome2_}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    coloca(g, 2, 4, u"Grupo"_s, edGrupo_);
    coloca(g, 3, 0, u"Nome 2"_s, edNome2_, 3);
    FieldEdit* edCor = edit(u"COR"_s);
    coloca(g, 3, 4, u"Caract."_s, edCor, 3);
    liga(u"Caract."_s, edCor);

    cbResp_ = new LookupCombo(u"CodResp"_s, u"Codigo"_s, u"Nome"_s);
    cbResp_->setObjectName(u"cbResp"_s);
    coloca(g, 4, 0, u"Resp.Téc."_s, cbResp_, 3);
    liga(u"Resp.Téc."_s, cbResp_);
    cbMatizador_ = new LookupCombo(u"CodMatizador"_s, u"Codigo"_s, u"Nome"_s);
    cbMatizador_->setObjectName(u"cbMatizador"_s);
    coloca(g, 4, 4, u"Matizador"_s, cbMatizador_, 3);
    liga(u"Matizador"_s, cbMatizador_);

    auto* cbOrigem = new ChoiceCombo(u"Origem"_s);
    // the field keeps 10 characters: "REPRESENTANTE" is stored as "REPRESENTA"
    cbOrigem->setChoices({{u"CLIENTE"_s, u"CLIENTE"_s}, {u"REPRESENTA"_s, u"REPRESENTANTE"_s}});
    coloca(g, 5, 0, u"Origem"_s, cbOrigem);
    liga(u"Origem"_s, cbOrigem);
    FieldEdit* edPreco = edit(u"Preco"_s);
    coloca(g, 5, 2, u"Pr.Esp."_s, edPreco);
    liga(u"Pr.Esp."_s, edPreco);
    edDensidade_ = edit(u"Densidade"_s);
    coloca(g, 5, 4, u"Dens."_s, edDensidade_);
    liga(u"Dens."_s, edDensidade_);
    // The weight and the cost are only shown here. sincronizaTotais refreshes them after each
    // component change.
    edPeso_ = edit(u"QtdTotal"_s, FieldAccess::ReadOnly);
    coloca(g, 6, 0, u"Peso"_s, edPeso_);
    liga(u"Peso"_s, edPeso_);
    edCusto_ = edit(u"UltimoCusto"_s, FieldAccess::ReadOnly);
    coloca(g, 6, 2, u"Custo"_s, edCusto_);
    liga(u"Custo"_s, edCusto_);
    // Only the empty column 7 stretches, so the field columns keep their natural widths.
    g->setColumnStretch(7, 1);
    setFirstField(edData);
    return cabecalho;
}

// ---- opening and closing -----------------------------------------------------------------

void TfoCadFormula::openTables()
{
    Database& db = store_->db();
    // Read once per opening, for the current branch. afterSave copies to other companies only when
    // this flag is set.
    copia_ = LeParametroLogico(db, QString::number(filial()), u"ClonarFichaTecnicaNaGravacao"_s);
    const std::optional<double> taxa = pcp::taxaDolar(db);
    // A missing rate becomes 0. The message is shown, and opening goes on with that rate for the
    // component and version calculations.
    taxa_ = taxa.value_or(0);
    if (!taxa)
        mostraMensagem(u"Valor do dolar não cadastrado"_s);

    lbPrefixo_->setText(prefixoFormula(sessao().NomeFilial).trimmed());
    resptec_.open();
    matizador_.open();
    dm_.Estproma.open();
    cbResp_->fill(resptec_);
    cbMatizador_->fill(matizador_);
    cbNomeProduto_->clear();
    // the products a formula can make: the branch's active ones, by name
    Statement st = db.prepare(u"SELECT Cod_Reduz, NOME1 FROM Estproma WHERE Filial = ? AND SITUACAO = '1' ORDER BY "_s +
                              db.textoDobrado(u"NOME1"_s) + u", Cod_Reduz"_s);
    // Lists only the branch's products whose SITUACAO is '1'. The code is stored as item data, and
    // mostraProduto looks it up with findData.
    st.bindList({filial()});
    while (st.next())
        cbNomeProduto_->addItem(st.textValue(1), st.value(0).toLongLong());
    // Nothing is selected until a formula's product is shown.
    cbNomeProduto_->setCurrentIndex(-1);
    cbNomeComponente_->carrega(db, filial());
    versoes_->carregaComponentes(filial());
    // setCurrentIndex does not emit activated, so the handler is called directly to fill the
    // client choices in the Fantasia order.
    cbOrdemCliente_->setCurrentIndex(2);  // Fantasia
    cbOrdemClienteChange();

    // The table must be open before cbOrdemChange, which applies the index and the branch range
    // only when it is active.
    dm_.Formula.open();
    cbOrdem_->setCurrentIndex(0);
    cbOrdemChange();
    RegisterScreen::openTables();
}

void TfoCadFormula::closeTables()
{
    // The versions and the component grid are emptied before the base class closes the table they
    // were read from.
    versoes_->encerra();
    componentes_->clear();
    RegisterScreen::closeTables();
    resptec_.close();
    matizador_.close();
    dm_.Estproma.close();
    edPesquisa_->clear();
}

// ---- list order and search ---------------------------------------------------------------

void TfoCadFormula::mostraLista()
{
    // qMax turns an index of -1 (no item chosen) into the first order.
    const Ordem& o = ordens[qMax(0, cbOrdem_->currentIndex())];
    // Each column entry gives the field name, the header and the width in pixels. The branch is
    // the only bound parameter.
    setGridQuery(consultaLista + o.orderBy, {filial()},
                 {{u"Formula"_s, u"FORMULA"_s, 80, {}},
                  {u"COR"_s, u"COR"_s, 140, {}},
                  {u"NomeMatizador"_s, u"MATIZADOR"_s, 100, {}},
                  {u"Cod_Reduz"_s, u"PRODUTO"_s, 65, {}},
                  {u"NomeProduto"_s, u"Nome"_s, 200, {}},
                  {u"Cod_Clifor"_s, u"CLIENTE"_s, 65, {}},
                  {u"NomeCliente"_s, u"Nome"_s, 200, {}},
                  {u"NomeResp"_s, u"RESPONSAVEL"_s, 120, {}}});
}

void TfoCadFormula::cbOrdemChange()
{
    guarded([&] {
        if (dm_.Formula.active()) {
            // The index changes with the order, and the range limits the table cursor to the
            // current branch under that index.
            dm_.Formula.setIndexName(ordens[cbOrdem_->currentIndex()].indice);
            dm_.Formula.setRange({filial()}, {filial()});
        }
        mostraLista();
    });
    // The search text is cleared because its meaning depends on the order just chosen.
    edPesquisa_->clear();
    edPesquisa_->setFocus();
}

void TfoCadFormula::edPesquisaChange(const QString& text)
{
    // Searching is ignored while a record is being edited, so it cannot move the cursor away from
    // the pending change.
    if (text.isEmpty() || !dm_.Formula.active() || editing())
        return;
    guarded([&] {
        const bool porCodigo = cbOrdem_->currentIndex() == 0;
        // In the FORMULA order the text is matched as typed. In the other orders it becomes an
        // integer key, so with CLIENTE chosen " 123" seeks {branch, 123}. Text that is not a
        // number gives 0.
        dm_.Formula.findNearest({filial(), porCodigo ? QVariant(text) : QVariant(text.trimmed().toInt())});
        showTableRecord();
    });
}

void TfoCadFormula::cbOrdemClienteChange()
{
    const OrdemCliente& o = ordensCliente[qMax(0, cbOrdemCliente_->currentIndex())];
    guarded([&] {
        Statement st = store_->db().prepare(u"SELECT Cod_Clifor, Nome, Fantasia FROM Clifor"
                                            " WHERE Filial = ? AND Cod_Clifor < 950000 ORDER BY "_s + o.coluna);
        st.bindList({filial()});
        QList<Choice> clientes;
        while (st.next()) {
            QStringList partes;
            for (int c : o.colunas)
                partes << st.textValue(c).trimmed();
            // The stored value is always Cod_Clifor. Only the displayed text follows the order, as
            // in "Fantasia - 15 - Nome" for the Fantasia order.
            clientes.append({st.value(0), partes.join(u" - "_s)});
        }
        cbCliente_->setChoices(clientes);
    });
}

// ---- the formula -----------------------------------------------------------------------

std::optional<QVariantList> TfoCadFormula::createRecord()
{
    std::optional<QString> nova;
    // The number is drawn through RepeteSeBloqueado. If that call returns false, or no number
    // comes back, the record is not created and nullopt is returned.
    if (!RepeteSeBloqueado([&] { nova = novaFormula(*store_, filial(), sessao().NomeFilial, QDate::currentDate()); }) ||
        !nova)
        return std::nullopt;
    // The key of the new row is {branch, new code}.
    return QVariantList{filial(), *nova};
}

bool TfoCadFormula::initNewRecord(TableCursor&)
{
    componentesMudados_ = false;
    carregaDetalhes();
    return true;
}

bool TfoCadFormula::prepareEdit(TableCursor& t)
{
    // A formula marked with Senha needs access 107 in the FORMULA context, checked through
    // VerificaAcesso. A refusal keeps the record out of edit.
    if (t.value(u"Senha"_s).toBool()) {
        contextoAcesso() = {u"FORMULA"_s, u"Formula: "_s + codigo(), u"A"_s};
        if (!VerificaAcesso(*store_, 107))
            return false;
    }
    componentesMudados_ = false;
    carregaDetalhes();
    return true;
}

void TfoCadFormula::carregaDetalhes()
{
    // Everything is loaded for the current row's code. For a new record that is the number just
    // drawn by createRecord.
    componentes_->setQuery(store_, consultaComponentes(false), {filial(), codigo()}, formulaiTable());
    versoes_->mostra(filial(), codigo(), taxa_);
    mostraProduto(dm_.Formula.value(u"Cod_Reduz"_s).toLongLong(), false);
}

void TfoCadFormula::produtoEscolhido()
{
    const qint64 produto = edProduto_->fieldText().trimmed().toLongLong();
    // leaving the field without choosing another product keeps what was typed
    if (!editing() || produto == produtoMostrado_)
        return;
    // The product's observations fill the memo only when inserting, so an existing formula's
    // observation is not replaced.
    guarded([&] { mostraProduto(produto, mode() == u"I"_s); });
}

void TfoCadFormula::mostraProduto(qint64 produto, bool trazObservacao)
{
    // The code is remembered even when no product matches. A code missing from the combo leaves it
    // with no selection, since findData returns -1.
    produtoMostrado_ = produto;
    const int i = cbNomeProduto_->findData(produto);
    cbNomeProduto_->setCurrentIndex(i);
    edGrupo_->clear();
    edNome2_->clear();
    // An unknown product leaves the group and the second name blank.
    if (!buscaProduto(dm_.Estproma, filial(), produto))
        return;
    edGrupo_->setText(dm_.Estproma.value(u"Nivel2"_s).toString());
    edNome2_->setText(dm_.Estproma.value(u"Nome2"_s).toString());
    if (trazObservacao)
        edObservacao_->setPlainText(observacoesProduto(store_->db(), filial(), produto).join(u"\n"_s));
}

bool TfoCadFormula::saveRecord(TableCursor&)
{
    // The mode and code are kept before dm_.grava, because afterSave copies and labels the formula
    // from these values.
    modoGravado_ = mode();
    gravada_ = codigo();
    dm_.grava(taxa_, QDate::currentDate());
    return true;
}

void TfoCadFormula::afterSave()
{
    componentesMudados_ = false;
    versoes_->encerra();
    componentes_->clear();
    // A failed copy only shows a message. The save itself is already committed.
    if (copia_)
        guarded([&] {
            const ResultadoCopiaFormula r =
                copiaFormulaOutrasEmpresas(*store_, filial(), gravada_, modoGravado_ == u"A"_s,
                                           sessao().ListaEmpresas, sessao().CodigoEmpresa);
            if (!r.ok())
                mostraErro(mensagemCopiaFormula(r, sessao().ListaEmpresas));
        });
    // Every save, whether an insert or a change, ends by opening the saved formula's labels.
    abreRotulosDaFormula(gravada_);
}

void TfoCadFormula::cancelRecord(TableCursor& t)
{
    componentes_->closePanel();
    versoes_->encerra();
    componentes_->clear();
    // The code is read before t.cancel() discards the pending row. That way cancelaNovaFormula
    // still receives the number of the cancelled new formula.
    const QString formula = codigo();
    componentesMudados_ = false;
    t.cancel();
    if (mode() == u"I"_s)
        cancelaNovaFormula(*store_, filial(), formula);
}

// A change whose components were changed since its save offers to save it
// with its version before it is left; true when the change may go on being
// left as it is (No, or nothing to ask).
bool TfoCadFormula::gravaAntesDeSair()
{
    if (!editing() || mode() != u"A"_s || !componentesMudados_)
        return true;
    // Answering No drops the flag, so the cancel or close goes on. Answering Yes starts the save
    // and returns false, which stops the caller.
    if (!confirma(u"Deseja gravar a fórmula?"_s)) {
        componentesMudados_ = false;
        return true;
    }
    BotaoGravarClick();
    return false;
}

void TfoCadFormula::BotaoCancelarClick()
{
    // The base cancel runs only when nothing had to be saved, or when the user declined the save.
    if (gravaAntesDeSair())
        RegisterScreen::BotaoCancelarClick();
}

bool TfoCadFormula::canClose()
{
    if (!gravaAntesDeSair())
        return !editing();  // saved, or the save refused and the change kept open
    return RegisterScreen::canClose();
}

bool TfoCadFormula::deleteRecord(TableCursor&)
{
    // The formula's rows are removed by excluiFormula. This method always reports success.
    excluiFormula(store_->db(), filial(), codigo());
    return true;
}

void TfoCadFormula::btAnalisesClick()
{
    // Needs a selected list row and no pending edit, so codigo() names the formula under the
    // cursor.
    if (!editing() && grid()->currentIndex().isValid())
        abreAnalisesDaFormula(codigo());
}

void TfoCadFormula::updateStates()
{
    RegisterScreen::updateStates();
    if (!versoes_)
        return;  // still being built
    const bool painel = componentes_->panelOpen();
    componentes_->setUsable(editing());
    versoes_->setUsable(editing());
    // While the component panel is open, the formula cannot be saved or cancelled with a component
    // left half-edited.
    saveButton()->setEnabled(editing() && !painel);
    cancelButton()->setEnabled(editing() && !painel);
    // a formula marked as a sample stays one
    ckAmostra_->setEnabled(editing() && !(mode() == u"A"_s && ckAmostra_->loadedChecked()));
    btAnalises_->setEnabled(!editing() && grid()->currentIndex().isValid());
    // Order and search would move the cursor, so they are off during an edit.
    cbOrdem_->setEnabled(!editing());
    edPesquisa_->setEnabled(!editing());
}

}  // namespace pcp

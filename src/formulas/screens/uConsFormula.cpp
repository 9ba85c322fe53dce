/*
 * Query screen for the branch's formulas. The constructor lays the filters out on grid rows 0 to 5
 * and adds the result grid. openTables fills the product, client and tinting-machine combos and,
 * on first use, sets the period to the last month. checkFilters gathers the widget values into a
 * FiltroConsultaFormula and gives them to montaConsultaFormula. It keeps the query that comes back
 * in consulta_, or refuses at the widget the refusal names. runQuery reads consulta_ without
 * testing it, so it needs a successful checkFilters before it.
 */
#include "uConsFormula.h"

#include "BoundWidgets.h"
#include "FormulaTables.h"
#include "Messages.h"
#include "Sessao.h"
#include "Store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Edit mask shared by both period edits.
const QString kMascaraData = u"!99/99/0000;1;_"_s;

// Every box made here starts checked, so its choice starts disabled once habilitaEscolhas runs at
// the end of the constructor.
QCheckBox* caixaTodos(const QString& nome, const QString& texto = u"Todos"_s)
{
    auto* c = new QCheckBox(texto);
    c->setObjectName(nome);
    c->setChecked(true);
    return c;
}

// Builds one choice per result row, with the key from column 0 and the shown text from column 1;
// an empty result gives an empty list.
QList<Choice> escolhas(Database& db, const QString& sql, const QVariantList& params)
{
    Statement st = db.prepare(sql);
    st.bindList(params);
    QList<Choice> lista;
    while (st.next())
        lista.append({st.value(0), st.textValue(1)});
    return lista;
}

std::optional<qint64> escolhido(const ChoiceCombo* c, const QCheckBox* todos)
{
    if (todos->isChecked() || !c->chosen().isValid() || c->chosen().isNull())
        return std::nullopt;
    return c->chosen().toLongLong();
}

// Field names and string sizes that the grid model reads for each row; they match the column names
// given to addGrid.
TableDef layoutConsulta()
{
    TableDef t(u"ConsFormula"_s);
    t.string(u"Formula"_s, 10).field(u"DATACAD"_s, FieldType::Date).string(u"COR"_s, 30);
    t.string(u"FANTASIA"_s, 40).string(u"NOME1"_s, 45);
    return t;
}

}  // namespace

TfoConsFormula::TfoConsFormula(std::shared_ptr<Store> store, QWidget* parent)
    : QueryScreen(u"foConsFormula"_s, u"Consulta de Formulas"_s, Buttons::BesideFilters, parent),
      store_(std::move(store))
{
    cbProduto = new ChoiceCombo(u"Cod_Reduz"_s);
    cbProduto->setObjectName(u"cbProduto"_s);
    ckTodosProdutos = caixaTodos(u"ckTodosProdutos"_s);
    cbCliente = new ChoiceCombo(u"Cod_Clifor"_s);
    cbCliente->setObjectName(u"cbCliente"_s);
    ckTodosClientes = caixaTodos(u"ckTodosClientes"_s);
    ckCompanias = caixaTodos(u"ckCompanias"_s, u"Companias"_s);
    // Unlike the other boxes, "Companias" starts unchecked.
    ckCompanias->setChecked(false);
    edCor = new QLineEdit;
    edCor->setObjectName(u"edCor"_s);
    edCor->setMaxLength(30);
    edFormula = new QLineEdit;
    edFormula->setObjectName(u"edFormula"_s);
    edFormula->setMaxLength(10);
    cbOrigem = new QComboBox;
    cbOrigem->setObjectName(u"cbOrigem"_s);
    cbOrigem->addItems({u"CLIENTE"_s, u"REPRESENTANTE"_s});
    ckTodasOrigens = caixaTodos(u"ckTodasOrigens"_s);
    cbMatizador = new ChoiceCombo(u"CodMatizador"_s);
    cbMatizador->setObjectName(u"cbMatizador"_s);
    ckTodosMatizadores = caixaTodos(u"ckTodosMatizadores"_s);
    edDataIni = typedEdit(u"Periodo"_s, u"edDataIni"_s, FieldType::Date, kMascaraData);
    edDataFim = typedEdit(u"A"_s, u"edDataFim"_s, FieldType::Date, kMascaraData);

    addFilter(u"Produto"_s, cbProduto, 0, 0, 3);
    filters()->addWidget(ckTodosProdutos, 0, 4);
    addFilter(u"Cliente"_s, cbCliente, 1, 0, 3);
    filters()->addWidget(ckTodosClientes, 1, 4);
    filters()->addWidget(ckCompanias, 1, 5);
    addFilter(u"Cor"_s, edCor, 2, 0);
    addFilter(u"Formula"_s, edFormula, 2, 2);
    addFilter(u"Origem"_s, cbOrigem, 3, 0);
    filters()->addWidget(ckTodasOrigens, 3, 2);
    addFilter(u"Matizador"_s, cbMatizador, 4, 0, 3);
    filters()->addWidget(ckTodosMatizadores, 4, 4);
    addFilter(u"Periodo"_s, edDataIni, 5, 0);
    addFilter(u"A"_s, edDataFim, 5, 2);

    grFormulas = addGrid(u"grFormulas"_s, {{u"Formula"_s, u"Formula"_s, 80, {}},
                                          {u"DATACAD"_s, u"Data"_s, 80, {}},
                                          {u"COR"_s, u"Cor"_s, 200, {}},
                                          {u"FANTASIA"_s, u"Fantasia"_s, 200, {}},
                                          {u"NOME1"_s, u"Produto"_s, 280, {}}});
    btOK = addQueryButton(u"btOK"_s, u"OK"_s);
    btFechar = addCloseButton();
    resize(940, 560);

    // Any toggle reapplies every enable rule, because the client combo depends on two boxes.
    for (QCheckBox* c : {ckTodosProdutos, ckTodosClientes, ckCompanias, ckTodasOrigens, ckTodosMatizadores})
        connect(c, &QCheckBox::toggled, this, &TfoConsFormula::habilitaEscolhas);
    habilitaEscolhas();
}

TfoConsFormula::~TfoConsFormula() = default;

void TfoConsFormula::habilitaEscolhas()
{
    cbProduto->setEnabled(!ckTodosProdutos->isChecked());
    cbCliente->setEnabled(!ckTodosClientes->isChecked() && !ckCompanias->isChecked());
    cbOrigem->setEnabled(!ckTodasOrigens->isChecked());
    cbMatizador->setEnabled(!ckTodosMatizadores->isChecked());
}

void TfoConsFormula::openTables()
{
    Database& db = store_->db();
    const int filial = sessao().FilialAtual;
    // Only products that have at least one formula in the same branch are offered; the branch is
    // bound once for each placeholder.
    cbProduto->setChoices(escolhas(db,
                                   u"SELECT Cod_Reduz, NOME1 FROM Estproma WHERE Filial = ?"
                                   " AND Cod_Reduz IN (SELECT Cod_Reduz FROM Formula WHERE Filial = ?) ORDER BY NOME1"_s,
                                   {filial, filial}));
    cbCliente->setChoices(escolhas(db, u"SELECT Cod_Clifor, FANTASIA FROM Clifor WHERE Filial = ? ORDER BY FANTASIA"_s,
                                   {filial}));
    // Tinting machines are not restricted by branch.
    cbMatizador->setChoices(escolhas(db, u"SELECT Codigo, Nome FROM Matizador ORDER BY Nome"_s, {}));
    // The dates are set only while the start is empty, so reopening keeps a typed period. Qt's
    // addMonths clamps to the month's end, so a 31 March opening gives 28 or 29 February to 31
    // March.
    if (edDataIni->fieldText().isEmpty()) {
        edDataIni->showValue(QDate::currentDate().addMonths(-1));
        edDataFim->showValue(QDate::currentDate());
    }
}

bool TfoConsFormula::checkFilters()
{
    FiltroConsultaFormula f;
    f.filial = sessao().FilialAtual;
    // The dates go on as typed text, and montaConsultaFormula judges them; its other refusals
    // focus edDataIni below.
    f.dataInicial = edDataIni->text();
    f.dataFinal = edDataFim->text();
    f.produto = escolhido(cbProduto, ckTodosProdutos);
    f.todosClientes = ckTodosClientes->isChecked();
    f.companias = ckCompanias->isChecked();
    if (cbCliente->chosen().isValid() && !cbCliente->chosen().isNull())
        f.cliente = cbCliente->chosen().toLongLong();
    f.cor = edCor->text();
    f.formula = edFormula->text();
    if (!ckTodasOrigens->isChecked())
        f.origem = cbOrigem->currentIndex();
    f.matizador = escolhido(cbMatizador, ckTodosMatizadores);
    MontagemConsultaFormula m = montaConsultaFormula(f);
    // consulta_ is replaced on every check, so a refused check leaves it empty.
    consulta_ = std::move(m.consulta);
    if (consulta_)
        return true;
    mostraMensagem(m.erro);
    // OpcoesClientes focuses "Companias", Cliente focuses the client combo, and any other refusal
    // focuses the start date.
    switch (m.recusado) {
    case MontagemConsultaFormula::Filtro::OpcoesClientes:
        return refuseAt(ckCompanias);
    case MontagemConsultaFormula::Filtro::Cliente:
        return refuseAt(cbCliente);
    default:
        return refuseAt(edDataIni);
    }
}

bool TfoConsFormula::runQuery()
{
    // The row query and the count query take the same parameters.
    gridModel()->setQuery(store_, consulta_->sql, consulta_->params, layoutConsulta(), consulta_->sqlContagem,
                          consulta_->params);
    gridModel()->refresh();
    return true;
}

}  // namespace pcp

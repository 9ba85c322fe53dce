/*
 * Label screen for a formula of the session's branch. To the left of the base label fields it puts
 * a code box over a list of the branch's formulas, and it adds a client combo among the fields.
 * openTables loads the list and the clients. Typing a code moves the list through posiciona.
 * setModoFormula positions the list and locks both controls, and closeTables unlocks them and
 * clears the list. rotulo takes the list's current code, the options and any picked client, and
 * gets the texts from rotuloDaFormula.
 */
#include "uRelRotuloFormula.h"

#include "BoundWidgets.h"
#include "CursorTableModel.h"
#include "Messages.h"
#include "Sessao.h"
#include "Store.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The branch's formulas with their product's name, cut to 35 characters.
const QString kFormulas = u"SELECT Formula.Formula, substr(Estproma.NOME1, 1, 35) AS NOME FROM Formula"
                          " LEFT JOIN Estproma ON Estproma.Filial = Formula.Filial"
                          " AND Estproma.Cod_Reduz = Formula.Cod_Reduz"
                          " WHERE Formula.Filial = ? ORDER BY Formula.Formula"_s;

// Sizes match the query: a 10-character code and a name cut to 35; a formula without a product
// gets a null NOME from the left join.
TableDef layoutLista()
{
    TableDef t(u"RotuloFormulas"_s);
    t.string(u"Formula"_s, 10).string(u"NOME"_s, 35);
    return t;
}

}  // namespace

TfoRelRotuloFormula::TfoRelRotuloFormula(std::shared_ptr<Store> store, QWidget* parent)
    : TelaRotulos(u"foRelRotuloFormula"_s, u"Emissão Rótulo de Amostra "_s, u"Peso"_s, parent),
      store_(std::move(store)),
      model_(new CursorTableModel(this))
{
    auto* esquerda = new QVBoxLayout;
    auto* busca = new QFormLayout;
    edFormula = new QLineEdit;
    edFormula->setObjectName(u"edFormula"_s);
    edFormula->setMaxLength(10);
    busca->addRow(u"Fórmula"_s, edFormula);
    esquerda->addLayout(busca);
    model_->setColumns({{u"Formula"_s, u"FORMULA"_s, 80, {}}, {u"NOME"_s, u"NOME"_s, 250, {}}});
    grFormulas = new QTableView;
    grFormulas->setObjectName(u"grFormulas"_s);
    setUpGrid(*grFormulas, *model_);
    grFormulas->setMinimumWidth(360);
    esquerda->addWidget(grFormulas);
    // Inserting at position 0 places the list to the left of the base body.
    corpo()->insertLayout(0, esquerda);

    cbCliente = new ChoiceCombo(u"Cod_Clifor"_s);
    cbCliente->setObjectName(u"cbCliente"_s);
    cbCliente->setMinimumContentsLength(30);
    addCampo(u"Cliente"_s, cbCliente);
    resize(760, 460);
    connect(edFormula, &QLineEdit::textEdited, this, &TfoRelRotuloFormula::edFormulaChange);
}

TfoRelRotuloFormula::~TfoRelRotuloFormula() = default;

void TfoRelRotuloFormula::openTables()
{
    TelaRotulos::openTables();
    model_->setQuery(store_, kFormulas, {sessao().FilialAtual}, layoutLista());
    model_->refresh();
    if (model_->rowCount() > 0)
        grFormulas->selectRow(0);
    // no client picked: the formula's own
    QList<Choice> clientes{{QVariant(), QString()}};
    // Only clients of the session's branch are listed after the empty entry.
    Statement st = store_->db().prepare(u"SELECT Cod_Clifor, FANTASIA FROM Clifor WHERE Filial = ? ORDER BY FANTASIA"_s);
    st.bindList({sessao().FilialAtual});
    while (st.next())
        clientes.append({st.value(0), st.textValue(1)});
    cbCliente->setChoices(clientes);
    // Index 0 is the empty entry, so each opening starts with no client picked.
    cbCliente->setCurrentIndex(0);
    edFormula->setFocus(Qt::OtherFocusReason);
}

void TfoRelRotuloFormula::closeTables()
{
    // leaving formula mode
    edFormula->setEnabled(true);
    grFormulas->setEnabled(true);
    model_->clear();
    TelaRotulos::closeTables();
}

void TfoRelRotuloFormula::setModoFormula(const QString& formula)
{
    edFormula->setText(formula);
    // setText does not emit textEdited, so the list is positioned here directly; posiciona reads
    // model_, so it finds the row only after openTables has loaded the list.
    posiciona(formula);
    edFormula->setEnabled(false);
    grFormulas->setEnabled(false);
}

bool TfoRelRotuloFormula::posiciona(const QString& inicio)
{
    // the first formula of the branch whose code is not below the text
    Statement st = store_->db().prepare(u"SELECT COUNT(*) FROM Formula WHERE Filial = ? AND Formula < ?"_s);
    st.bindList({sessao().FilialAtual, inicio});
    const int linha = st.next() ? int(st.intValue(0)) : -1;
    st.reset();
    // Counts that point past the loaded rows, or to a row not starting with the typed text, leave
    // the selection as it was.
    if (linha < 0 || linha >= model_->rowCount()
        || !model_->value(linha, u"Formula"_s).toString().startsWith(inicio))
        return false;
    grFormulas->selectRow(linha);
    grFormulas->scrollTo(model_->index(linha, 0));
    return true;
}

void TfoRelRotuloFormula::edFormulaChange(const QString& texto)
{
    guarded([&] { posiciona(texto); });
}

QString TfoRelRotuloFormula::formulaAtual() const
{
    const QModelIndex i = grFormulas->currentIndex();
    // No current row gives an empty code, which rotulo refuses.
    return i.isValid() ? model_->value(i.row(), u"Formula"_s).toString() : QString();
}

std::optional<Rotulo> TfoRelRotuloFormula::rotulo()
{
    const QString formula = formulaAtual();
    if (formula.isEmpty()) {
        mostraMensagem(u"Escolha a fórmula na lista."_s);
        return std::nullopt;
    }
    OpcoesRotuloFormula o = opcoes();
    // The empty entry's null key leaves the client as opcoes gave it.
    if (cbCliente->chosen().isValid() && !cbCliente->chosen().isNull())
        o.cliente = cbCliente->chosen().toLongLong();
    std::optional<Rotulo> r = rotuloDaFormula(store_->db(), sessao().FilialAtual, formula, o);
    // rotuloDaFormula returning nothing is reported as the formula no longer existing.
    if (!r)
        mostraMensagem(u"A fórmula %1 não existe mais."_s.arg(formula));
    return r;
}

QWidget* TfoRelRotuloFormula::campoInicial() { return edFormula; }

}  // namespace pcp

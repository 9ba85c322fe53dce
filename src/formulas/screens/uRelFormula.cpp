/*
 * Report screen that prints formula sheets. The list shows the Formula rows of every branch,
 * ordered by code and then branch, with the branch kept as a hidden link field. Typing the initial
 * code copies it to the final code and moves the list to the first row with exactly that code.
 * check needs a current row and asks for access 107 when that formula has a nonzero Senha.
 * writeReport gives imprimeFichasFormula the current row's branch and code and the typed range.
 */
#include "uRelFormula.h"

#include "CursorTableModel.h"
#include "FichaFormula.h"
#include "L_AutSen.h"
#include "Messages.h"
#include "Sessao.h"
#include "Store.h"
#include "TFormSenha.h"

#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Every formula, as the list shows them; the branch after the code keeps
// the order of one code's branches fixed.
const QString kFormulas = u"SELECT FILIAL, FORMULA, COD_CLIFOR, COD_REDUZ, COR, DATACAD FROM Formula"
                          " ORDER BY FORMULA, FILIAL"_s;

TableDef layoutLista()
{
    TableDef t(u"Formulas"_s);
    t.field(u"FILIAL"_s, FieldType::SmallInt).string(u"FORMULA"_s, 10).field(u"COD_CLIFOR"_s, FieldType::Integer);
    t.field(u"COD_REDUZ"_s, FieldType::Integer).string(u"COR"_s, 30).field(u"DATACAD"_s, FieldType::Date);
    return t;
}

}  // namespace

TfoRelFormula::TfoRelFormula(std::shared_ptr<Store> store, QWidget* parent)
    : ReportScreen(u"foRelFormula"_s, u"Impressão da Fórmula"_s, u"btImprimir"_s, u"btFechar"_s, parent),
      edFormulaIni(addParameter(u"Fórmula Inicial"_s, u"edFormulaIni"_s)),
      edFormulaFim(addParameter(u"Fórmula Final"_s, u"edFormulaFim"_s)),
      store_(std::move(store)),
      model_(new CursorTableModel(this))
{
    for (FieldEdit* e : {edFormulaIni, edFormulaFim}) {
        e->setUpperCase(true);
        e->setMaxLength(10);
    }
    model_->setColumns({{u"FORMULA"_s, u"FORMULA"_s, 80, {}},
                        {u"COD_CLIFOR"_s, u"CLIENTE"_s, 70, {}},
                        {u"COD_REDUZ"_s, u"PRODUTO"_s, 70, {}},
                        {u"COR"_s, u"COR"_s, 200, {}},
                        {u"DATACAD"_s, u"DATA"_s, 80, {}}});
    // FILIAL is not a shown column but stays readable per row, for check and writeReport.
    model_->setLinkFields({u"FILIAL"_s});  // the formula's branch, kept with each row
    grFormulas = new QTableView;
    grFormulas->setObjectName(u"grFormulas"_s);
    setUpGrid(*grFormulas, *model_);
    grFormulas->setMinimumSize(540, 300);
    grFormulas->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    addParameter(QString(), grFormulas);
    // The page width comes from the sheet printer's column count, kColunasFichaFormula.
    setPageWidth(kColunasFichaFormula);
    resize(600, 480);
    // textEdited fires only on user edits, so the setText of the final code does not trigger
    // anything.
    connect(edFormulaIni, &QLineEdit::textEdited, this, &TfoRelFormula::edFormulaIniChange);
}

TfoRelFormula::~TfoRelFormula() = default;

void TfoRelFormula::openTables()
{
    model_->setQuery(store_, kFormulas, {}, layoutLista());
    model_->refresh();
    if (model_->rowCount() > 0)
        grFormulas->selectRow(0);
    edFormulaIni->setFocus(Qt::OtherFocusReason);
}

void TfoRelFormula::closeTables() { model_->clear(); }

int TfoRelFormula::linhaAtual() const
{
    const QModelIndex i = grFormulas->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TfoRelFormula::edFormulaIniChange(const QString& texto)
{
    edFormulaFim->setText(texto);
    // Because the list is ordered by code and then branch, the first row with code X comes after
    // every row whose code is below X. For example, with codes A, A, B, B, B, C and typing "B",
    // antes is 5 and iguais is 3, which gives row 2.
    guarded([&] {
        // the row of the first formula with exactly that code: the formulas before it
        Statement st = store_->db().prepare(u"SELECT COUNT(*), SUM(CASE WHEN FORMULA = ? THEN 1 ELSE 0 END)"
                                            " FROM Formula WHERE FORMULA <= ?"_s);
        st.bindList({texto, texto});
        if (!st.next())
            return;
        const qint64 antes = st.intValue(0), iguais = st.intValue(1);
        st.reset();
        // Without an exact match the selection stays where it was.
        if (iguais > 0)
            grFormulas->selectRow(int(antes - iguais));
    });
}

bool TfoRelFormula::check()
{
    const int linha = linhaAtual();
    // An empty list, or no current row, stops the print here.
    if (linha < 0) {
        mostraMensagem(u"Nenhuma fórmula na lista."_s);
        return false;
    }
    const int filial = model_->value(linha, u"FILIAL"_s).toInt();
    const QString formula = model_->value(linha, u"FORMULA"_s).toString();
    Statement st = store_->db().prepare(u"SELECT Senha FROM Formula WHERE Filial = ? AND Formula = ?"_s);
    st.bindList({filial, formula});
    // A missing row, or a Senha of 0, counts as unprotected.
    const bool protegida = st.next() && st.intValue(0) != 0;
    st.reset();
    if (!protegida)
        return true;
    // The access context is filled before VerificaAcesso runs, so the check is made for this
    // formula.
    contextoAcesso() = {u"FORMULA"_s, u"Formula: "_s + formula, u"I"_s};
    return VerificaAcesso(*store_, 107);
}

void TfoRelFormula::writeReport(RelatorioTexto& report)
{
    const int linha = linhaAtual();
    // The session's branch and the starting row's branch go in separately; the sheet range starts
    // at the selected row.
    FaixaFichas faixa;
    faixa.filialAtual = sessao().FilialAtual;
    faixa.filialInicio = model_->value(linha, u"FILIAL"_s).toInt();
    faixa.inicio = model_->value(linha, u"FORMULA"_s).toString();
    faixa.inicial = edFormulaIni->text();
    faixa.final = edFormulaFim->text();
    imprimeFichasFormula(report, store_->db(), faixa);
}

}  // namespace pcp

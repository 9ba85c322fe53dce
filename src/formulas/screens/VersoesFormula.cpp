/*
 * Drives the versions page. mostra loads a formula's versions and picks the last one; through the
 * grid's current-row signal this reaches versaoEscolhida, which loads that version's observation,
 * components, cost and differences. The components editor writes through its onSave, onDelete and
 * onCancel callbacks, which store or recalculate the version with the kept rate and then refresh
 * what is shown. The observation is stored on focus loss, on a change of version and in encerra,
 * and only when its text differs from what was shown. filial_, formula_, taxa_ and versao_ are the
 * keys every query uses; versao_ 0 means no version and blocks editing.
 */
#include "VersoesFormula.h"

#include "ComponentePorNome.h"
#include "ComponentesVersao.h"
#include "DetailEditor.h"
#include "DiferencaVersoes.h"
#include "FormulaDados.h"
#include "FormulaTables.h"
#include "Messages.h"
#include "ProdutoConsultas.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

// The column names are fields that consultaComponentes returns, so both grids can use these
// columns.
QList<GridColumn> colunasComponentes()
{
    return {{u"OrdComp"_s, u"Seq."_s, 40, {}},
            {u"Componente"_s, u"Código"_s, 60, {}},
            {u"QUANTIDADE"_s, u"Quant."_s, 90, {}},
            {u"Percentual"_s, u"%"_s, 70, {}},
            {u"UNID_PAD"_s, u"Un."_s, 35, {}},
            {u"NOME1"_s, u"Descrição do Componente"_s, 260, {}},
            {u"CustoItem"_s, u"Vlr.Custo"_s, 80, {}},
            {u"PercCusto"_s, u"% Custo"_s, 70, {}}};
}

// With versao false this gives "SELECT c.*, p.UNID_PAD, p.NOME1 FROM Formulai c LEFT JOIN Estproma
// p ... WHERE c.Filial = ? AND c.Formula = ? ORDER BY c.OrdComp" with two binds; true reads
// FormulaiVersao and adds "AND c.Versao = ?" as a third bind. The LEFT JOIN keeps components that
// have no product row, with UNID_PAD and NOME1 null.
QString consultaComponentes(bool versao)
{
    return u"SELECT c.*, p.UNID_PAD, p.NOME1 FROM "_s + (versao ? u"FormulaiVersao"_s : u"Formulai"_s)
           + u" c LEFT JOIN Estproma p ON p.Filial = c.Filial AND p.Cod_Reduz = c.Componente"
             " WHERE c.Filial = ? AND c.Formula = ?"_s
           + (versao ? u" AND c.Versao = ?"_s : QString()) + u" ORDER BY c.OrdComp"_s;
}

namespace {
// The four-decimal format of the quantities and percentages in the differences grid.
QString quatroCasas(double v) { return displayText(v, FieldType::Float, u"###,##0.0000"_s); }
}  // namespace

VersoesFormula::VersoesFormula(std::shared_ptr<Store> store, QWidget* parent)
    : QWidget(parent), store_(std::move(store))
{
    setObjectName(u"tsVersoes"_s);
    versoes_ = new CursorTableModel(this);
    versoes_->setColumns({{u"Versao"_s, u"Versão"_s, 50, {}}, {u"Data"_s, u"Data"_s, 80, {}}});
    grVersoes_ = new QTableView;
    grVersoes_->setObjectName(u"grVersoes"_s);
    setUpGrid(*grVersoes_, *versoes_);
    // An invalid index gives row -1, which versaoEscolhida treats as no version.
    connect(grVersoes_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { versaoEscolhida(i.row()); });

    edObservacao_ = new QPlainTextEdit;
    edObservacao_->setObjectName(u"edObsVersao"_s);
    edObservacao_->setTabChangesFocus(true);
    // The filter is there to catch the observation box losing focus, which stores the text.
    edObservacao_->installEventFilter(this);
    edCustoTotal_ = new QLineEdit;
    edCustoTotal_->setObjectName(u"edCustoTotal"_s);
    edCustoTotal_->setReadOnly(true);
    edCustoTotal_->setFocusPolicy(Qt::NoFocus);

    componentes_ = new DetailEditor(u"CompVersao"_s);
    componentes_->setColumns(colunasComponentes());
    const TableDef def = formulaiVersaoTable();
    edComponente_ = componentes_->addField(u"Componente"_s, *def.findField(u"Componente"_s), u"edCompVersao"_s);
    edQuantidade_ = componentes_->addField(u"Quantidade"_s, *def.findField(u"QUANTIDADE"_s), u"edQtdVersao"_s);
    cbNomeComponente_ = new ComponentePorNome(edComponente_, u"cbNomeCompVersao"_s);
    componentes_->addRow(u"Nome"_s, cbNomeComponente_);
    componentes_->setDeleteQuestion(u"Confirma exclusão do registro"_s);
    // In mode "A" the entry fields show the current row's code and quantity; in any mode the name
    // box is then made to follow the code.
    componentes_->onOpen = [this](const QString& modo) {
        if (modo == u"A"_s) {
            edComponente_->showValue(componentes_->value(u"Componente"_s));
            edQuantidade_->showValue(componentes_->value(u"QUANTIDADE"_s));
        }
        cbNomeComponente_->acompanhaCodigo();
    };
    componentes_->onSave = [this](const QString& modo) { return gravaComponente(modo); };
    // The row to remove is identified by its OrdComp, and the rate is passed along; cost and
    // differences are refreshed afterwards.
    componentes_->onDelete = [this] {
        excluiComponenteVersao(store_->db(), filial_, formula_, versao_,
                               componentes_->value(u"OrdComp"_s).toInt(), taxa_);
        mostraCusto();
        mostraDiferencas();
    };
    // Cancel recalculates the version with the kept rate and refreshes only the cost.
    componentes_->onCancel = [this] {
        recalculaVersao(store_->db(), filial_, formula_, versao_, taxa_);
        mostraCusto();
    };

    lbDiferencas_ = new QLabel;
    lbDiferencas_->setObjectName(u"lbDiferencas"_s);
    grDiferencas_ = new QTableWidget(0, 7);
    grDiferencas_->setObjectName(u"grDiferencas"_s);
    grDiferencas_->setHorizontalHeaderLabels({u"Situação"_s, u"Código"_s, u"Descrição"_s, u"Quant. anterior"_s,
                                              u"Quant. nova"_s, u"% anterior"_s, u"% novo"_s});
    grDiferencas_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grDiferencas_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grDiferencas_->verticalHeader()->hide();
    // The differences rows take the row height of the versions grid.
    grDiferencas_->verticalHeader()->setDefaultSectionSize(grVersoes_->verticalHeader()->defaultSectionSize());
    grDiferencas_->setColumnWidth(2, 220);

    auto* topo = new QHBoxLayout;
    topo->addWidget(grVersoes_, 1);
    auto* lado = new QFormLayout;
    lado->addRow(u"Observação"_s, edObservacao_);
    lado->addRow(u"Custo Total"_s, edCustoTotal_);
    topo->addLayout(lado, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo, 2);
    layout->addWidget(componentes_, 3);
    layout->addWidget(lbDiferencas_);
    layout->addWidget(grDiferencas_, 2);
}

void VersoesFormula::mostra(int filial, const QString& formula, double taxa)
{
    filial_ = filial;
    formula_ = formula;
    taxa_ = taxa;
    // versao_ is zeroed before the new list is read, so the guardaObservacao inside
    // versaoEscolhida stores nothing under the new formula's keys.
    versao_ = 0;
    versoes_->setQuery(store_, u"SELECT * FROM FormulaVersao WHERE Filial = ? AND Formula = ? ORDER BY Versao"_s,
                       {filial, formula}, formulaVersaoTable());
    // Choosing the last row reaches versaoEscolhida through currentRowChanged; with no rows the
    // call is made directly with -1.
    const int ultima = versoes_->rowCount() - 1;
    if (ultima >= 0)
        grVersoes_->setCurrentIndex(versoes_->index(ultima, 0));
    else
        versaoEscolhida(-1);
}

void VersoesFormula::carregaComponentes(int filial) { cbNomeComponente_->carrega(store_->db(), filial); }

void VersoesFormula::setUsable(bool on)
{
    usable_ = on;
    // Components and observation can be edited only while usable and with a version chosen;
    // usable_ is kept so versaoEscolhida can reapply it.
    componentes_->setUsable(on && versao_ > 0);
    edObservacao_->setReadOnly(!on || versao_ == 0);
}

void VersoesFormula::encerra()
{
    // The panel is closed and the observation stored while versao_ still names the version; the
    // keys are cleared only afterwards.
    componentes_->closePanel();
    guardaObservacao();
    versao_ = 0;
    versoes_->clear();
    componentes_->clear();
    edObservacao_->clear();
    observacaoMostrada_.clear();
    edCustoTotal_->clear();
    lbDiferencas_->clear();
    grDiferencas_->setRowCount(0);
}

bool VersoesFormula::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edObservacao_ && event->type() == QEvent::FocusOut)
        guardaObservacao();
    return QWidget::eventFilter(watched, event);
}

void VersoesFormula::guardaObservacao()
{
    const QString texto = edObservacao_->toPlainText();
    // Nothing is written without a version or when the text is unchanged.
    if (versao_ == 0 || texto == observacaoMostrada_)
        return;
    try {
        gravaObservacaoVersao(store_->db(), filial_, formula_, versao_, texto);
        // observacaoMostrada_ moves only after a successful write, so after a DbError the next
        // trigger tries the same text again.
        observacaoMostrada_ = texto;
    } catch (const DbError& e) {
        mostraErro(e.message());
    }
}

void VersoesFormula::versaoEscolhida(int row)
{
    // The outgoing version's observation is stored before versao_ changes.
    guardaObservacao();
    versao_ = row >= 0 ? versoes_->value(row, u"Versao"_s).toInt() : 0;
    observacaoMostrada_ = leObservacao();
    edObservacao_->setPlainText(observacaoMostrada_);
    // Even with no version the query runs with Versao 0, so the grid is replaced rather than left
    // on the previous version.
    componentes_->setQuery(store_, consultaComponentes(true), {filial_, formula_, versao_}, formulaiVersaoTable());
    mostraCusto();
    mostraDiferencas();
    setUsable(usable_);
}

// Read from the table, not the list: the list holds the versions as they
// were when it was read, before any observation was stored from here.
QString VersoesFormula::leObservacao() const
{
    if (versao_ == 0)
        return {};
    return store_->db()
        .prepare(u"SELECT Observacao FROM FormulaVersao WHERE Filial = ? AND Formula = ? AND Versao = ?"_s)
        .bindList({filial_, formula_, versao_})
        .scalar()
        .toString();
}

void VersoesFormula::mostraCusto()
{
    const QVariant custo =
        versao_ == 0 ? QVariant()
                     : store_->db()
                           .prepare(u"SELECT CustoTotal FROM FormulaVersao WHERE Filial = ? AND Formula = ? AND Versao = ?"_s)
                           .bindList({filial_, formula_, versao_})
                           .scalar();
    // A null cost, either with no version or from a null column, leaves the box empty.
    edCustoTotal_->setText(custo.isNull() ? QString() : displayText(custo, FieldType::Float, u"#,###,##0.00"_s));
}

void VersoesFormula::mostraDiferencas()
{
    grDiferencas_->setRowCount(0);
    if (versao_ == 0) {
        lbDiferencas_->clear();
        return;
    }
    const DiferencaVersao d = diferencaVersao(store_->db(), filial_, formula_, versao_);
    // versaoAnterior 0 means there is nothing to compare against; otherwise the label says whether
    // anything changed from that version.
    if (d.versaoAnterior == 0)
        lbDiferencas_->setText(u"Primeira versão: não há versão anterior para comparar"_s);
    else if (d.itens.isEmpty())
        lbDiferencas_->setText(u"Nada mudou em relação à versão %1"_s.arg(d.versaoAnterior));
    else
        lbDiferencas_->setText(u"Mudanças em relação à versão %1"_s.arg(d.versaoAnterior));
    grDiferencas_->setRowCount(int(d.itens.size()));
    for (int i = 0; i < d.itens.size(); ++i) {
        const DiferencaComponente& c = d.itens[i];
        // An included component has no "before" values and a removed one has no "after" values;
        // e.g. a removed row shows only the previous quantity and percentage, and its new columns
        // stay blank.
        const bool antes = c.tipo != TipoDiferenca::Incluido, depois = c.tipo != TipoDiferenca::Removido;
        const QStringList textos{nomeDiferenca(c.tipo),
                                 QString::number(c.componente),
                                 c.nome,
                                 antes ? quatroCasas(c.quantidadeAntes) : QString(),
                                 depois ? quatroCasas(c.quantidadeDepois) : QString(),
                                 antes ? quatroCasas(c.percentualAntes) : QString(),
                                 depois ? quatroCasas(c.percentualDepois) : QString()};
        for (int col = 0; col < textos.size(); ++col)
            grDiferencas_->setItem(i, col, new QTableWidgetItem(textos[col]));
    }
}

bool VersoesFormula::gravaComponente(const QString& modo)
{
    const qint64 componente = edComponente_->value().toLongLong();
    // A non-empty message from problemaComponente refuses the save and returns the focus to the
    // code.
    const QString problema = problemaComponente(store_->db(), filial_, componente);
    if (!problema.isEmpty()) {
        mostraMensagem(problema);
        edComponente_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Mode "A" rewrites the edited row's OrdComp; any other mode passes 0.
    const int ordComp = modo == u"A"_s ? componentes_->value(u"OrdComp"_s).toInt() : 0;
    // A result of 0 refuses the save with the focus on the code, and no message is shown here.
    if (pcp::gravaComponenteVersao(store_->db(), filial_, formula_, versao_, ordComp, componente,
                                   edQuantidade_->value().toDouble(), taxa_) == 0) {
        edComponente_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    mostraCusto();
    mostraDiferencas();
    return true;
}

}  // namespace pcp

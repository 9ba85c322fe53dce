/*
 * Shows the raw material needs for a horizon of days, a range of rails and a depot, working from
 * the session's branch and today's date. runQuery validates the filter texts with
 * criticaNecessidades, computes resultado_ with calculaNecessidades and fills the material grid
 * and the lines-without-formula grid. Moving in the material grid makes mostraMaterial fill the
 * consuming lines and the projection chart for that material. Printing and CSV export both read
 * the same resultado_, so their buttons stay disabled until a query has succeeded.
 */
#include "TfoNecessidadesMateriaPrima.h"

#include "FieldEdit.h"
#include "Formats.h"
#include "GraficoProjecao.h"
#include "ImpressaoRelatorio.h"
#include "Messages.h"
#include "Sessao.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

QString quantidade(double v) { return formatMask(u"#,###,##0.000"_s, v); }
QString dia(const std::optional<QDate>& d) { return d ? d->toString(u"dd/MM/yyyy"_s) : QString(); }

QTableWidget* grade(const QString& nome, const QStringList& titulos)
{
    // Read-only grid with one whole row selected at a time, compact rows (font height plus 6) and
    // no row header.
    auto* g = new QTableWidget(0, int(titulos.size()));
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The rows of a grid, each a list of texts; the columns from `numericas` on the right.
void preenche(QTableWidget* g, const QList<QStringList>& linhas, const QList<int>& numericas)
{
    // Setting the count to 0 first drops every old item before the new rows are made; a row
    // shorter than the headers leaves its last cells empty.
    g->setRowCount(0);
    g->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i)
        for (int c = 0; c < linhas[i].size(); ++c) {
            auto* item = new QTableWidgetItem(linhas[i][c]);
            if (numericas.contains(c))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(i, c, item);
        }
    g->resizeColumnsToContents();
}

QStringList linhaDaPrevisao(const LinhaNecessidade& l)
{
    // These five columns are shared by both detail grids; the lines-without-formula grid adds the
    // reason after them.
    return {QString::number(l.pedido), QString::number(l.cliente) + u" - "_s + l.nomeCliente,
            QString::number(l.trilho), l.inicio.toString(u"dd/MM/yyyy"_s), quantidade(l.quantidade)};
}

}  // namespace

TfoNecessidadesMateriaPrima::TfoNecessidadesMateriaPrima(std::shared_ptr<Store> store, QWidget* parent)
    : QueryScreen(u"foNecessidadesMateriaPrima"_s, u"Necessidades de Matéria-Prima"_s, Buttons::Below, parent),
      edHorizonte(typedEdit(u"Horizonte (dias)"_s, u"edHorizonte"_s)),
      edTrilhoDe(typedEdit(u"Trilho de"_s, u"edTrilhoDe"_s)),
      edTrilhoAte(typedEdit(u"Trilho até"_s, u"edTrilhoAte"_s)),
      edDeposito(typedEdit(u"Depósito"_s, u"edDeposito"_s)),
      btConsultar(nullptr),
      grMateriais(grade(u"grMateriais"_s, {u"Código"_s, u"Nome"_s, u"Un."_s, u"Estoque Hoje"_s, u"Necessário"_s,
                                           u"1ª Falta"_s, u"Falta"_s})),
      pcDetalhe(new QTabWidget),
      grLinhas(grade(u"grLinhas"_s, {u"Pedido"_s, u"Cliente"_s, u"Trilho"_s, u"Início"_s, u"Quantidade"_s})),
      grSemFormula(grade(u"grSemFormula"_s, {u"Pedido"_s, u"Cliente"_s, u"Trilho"_s, u"Início"_s,
                                             u"Quantidade"_s, u"Motivo"_s})),
      grafico(new GraficoProjecao),
      lbResumo(nullptr),
      btImprimir(nullptr),
      btExportar(nullptr),
      btFechar(nullptr),
      store_(std::move(store))
{
    auto* filtros = new QHBoxLayout;
    for (const auto& [rotulo, campo, largura] :
         {std::tuple{u"Horizonte (dias)"_s, edHorizonte, 5}, {u"Trilho de"_s, edTrilhoDe, 5},
          {u"até"_s, edTrilhoAte, 5}, {u"Depósito"_s, edDeposito, 5}}) {
        auto* l = new QLabel(rotulo);
        l->setBuddy(campo);
        // The width is measured in digits: a width of 5 allows the space of 8 zeros.
        campo->setMaximumWidth(campo->fontMetrics().horizontalAdvance(u'0') * (largura + 3));
        filtros->addWidget(l);
        filtros->addWidget(campo);
        filtros->addSpacing(8);
    }
    btConsultar = addQueryButton(u"btConsultar"_s, u"Consultar"_s, filtros);
    filtros->addStretch(1);
    filters()->addLayout(filtros, 0, 0);

    pcDetalhe->setObjectName(u"pcDetalhe"_s);
    pcDetalhe->addTab(grLinhas, u"Linhas que consomem"_s);
    pcDetalhe->addTab(grSemFormula, u"Linhas sem fórmula"_s);
    auto* baixo = new QSplitter(Qt::Horizontal);
    baixo->addWidget(pcDetalhe);
    baixo->addWidget(grafico);
    baixo->setStretchFactor(0, 3);
    baixo->setStretchFactor(1, 2);
    auto* divisao = new QSplitter(Qt::Vertical);
    divisao->addWidget(grMateriais);
    divisao->addWidget(baixo);
    setResult(divisao);
    lbResumo = addTotal(u"lbResumo"_s);
    btImprimir = addButton(u"btImprimir"_s, u"Imprimir"_s);
    btExportar = addButton(u"btExportar"_s, u"Exportar"_s);
    btFechar = addCloseButton();
    // In the material grid the name column stretches instead of the last one.
    grMateriais->horizontalHeader()->setStretchLastSection(false);
    grMateriais->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Disabled until runQuery has filled resultado_.
    btImprimir->setEnabled(false);
    btExportar->setEnabled(false);

    edHorizonte->setText(u"30"_s);
    edDeposito->setText(u"1"_s);
    connect(grMateriais, &QTableWidget::currentCellChanged, this, [this] { mostraMaterial(); });
    connect(btImprimir, &QPushButton::clicked, this, &TfoNecessidadesMateriaPrima::imprime);
    connect(btExportar, &QPushButton::clicked, this, &TfoNecessidadesMateriaPrima::exporta);
    resize(1100, 640);
}

TfoNecessidadesMateriaPrima::~TfoNecessidadesMateriaPrima() = default;

bool TfoNecessidadesMateriaPrima::runQuery()
{
    const CriticaNecessidades critica =
        criticaNecessidades(store_->db(), sessao().FilialAtual, QDate::currentDate(), edHorizonte->text(),
                            edTrilhoDe->text(), edTrilhoAte->text(), edDeposito->text());
    if (!critica.parametros) {
        mostraErro(critica.erro);
        FieldEdit* const campos[] = {edHorizonte, edTrilhoDe, edTrilhoAte, edDeposito};
        // critica.campo indexes the four fields in the order their texts were passed, from 0 for
        // the horizon to 3 for the depot.
        return refuseAt(campos[critica.campo]);
    }
    resultado_ = calculaNecessidades(store_->db(), contextoDaSessao(), *critica.parametros);
    QList<QStringList> linhas;
    for (const NecessidadeMP& m : resultado_.materiais)
        linhas << QStringList{QString::number(m.codigo), m.nome,           m.unidade,
                              quantidade(m.estoqueHoje), quantidade(m.necessario), dia(m.primeiraFalta),
                              quantidade(m.falta)};
    // Columns 0, 3, 4 and 6 (code, stock, need, shortfall) are right-aligned; the first-shortfall
    // date in column 5 is not.
    preenche(grMateriais, linhas, {0, 3, 4, 6});
    linhas.clear();
    for (const LinhaNecessidade& l : resultado_.semFormula)
        linhas << linhaDaPrevisao(l) + QStringList{l.motivo};
    preenche(grSemFormula, linhas, {0, 2, 4});
    // The tab shows the count, for example "Linhas sem fórmula (3)" for three lines.
    pcDetalhe->setTabText(1, u"Linhas sem fórmula (%1)"_s.arg(resultado_.semFormula.size()));
    lbResumo->setText(resumoNecessidades(resultado_));
    btImprimir->setEnabled(true);
    btExportar->setEnabled(true);
    // An empty result leaves no current cell; mostraMaterial is also called directly, because
    // currentCellChanged does not fire when the current cell stays at row 0 after a new query.
    grMateriais->setCurrentCell(resultado_.materiais.empty() ? -1 : 0, 0);
    mostraMaterial();
    return true;
}

void TfoNecessidadesMateriaPrima::mostraMaterial()
{
    const int linha = grMateriais->currentRow();
    // A row outside resultado_ clears the detail grid and the chart.
    if (linha < 0 || size_t(linha) >= resultado_.materiais.size()) {
        preenche(grLinhas, {}, {});
        grafico->limpa();
        return;
    }
    const NecessidadeMP& m = resultado_.materiais[size_t(linha)];
    QList<QStringList> linhas;
    for (const LinhaNecessidade& l : m.linhas)
        linhas << linhaDaPrevisao(l);
    preenche(grLinhas, linhas, {0, 2, 4});
    grafico->mostra(u"%1 - %2 (%3)"_s.arg(m.codigo).arg(m.nome, m.unidade), resultado_.parametros.hoje,
                    m.estoqueHoje, m.projecao(), m.minimo);
}

void TfoNecessidadesMateriaPrima::imprime()
{
    auto impressao = std::make_unique<ImpressaoRelatorio>(this, windowTitle());
    if (!impressao->escolhe())
        return;
    // The report object is kept in impressao_ only after a printer is chosen, replacing the
    // previous one, and it is released if printing fails.
    impressao_ = std::move(impressao);
    const bool impresso = guarded([&] {
        listaNecessidades(impressao_->AbreImpressao(136), resultado_);
        impressao_->FechaImpressao();
    });
    if (!impresso)
        impressao_.reset();
}

void TfoNecessidadesMateriaPrima::exporta()
{
    const std::optional<QString> arquivo =
        pedeArquivoParaGravar(u"Exportar"_s, u"necessidades.csv"_s, u"CSV (*.csv)"_s);
    if (!arquivo)
        return;
    // An empty error text means the file was written, and the summary then names the file.
    if (const QString erro = gravaCsvNecessidades(*arquivo, resultado_); !erro.isEmpty())
        mostraErro(erro);
    else
        lbResumo->setText(resumoNecessidades(resultado_) + u" - exportado para "_s + *arquivo);
}

}  // namespace pcp

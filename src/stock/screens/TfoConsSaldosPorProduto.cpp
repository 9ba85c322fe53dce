/*
 * Shows one product's month-end balances per warehouse (colour) and size in a grid fed from the
 * temporary table Tmp019. checkFilters takes the product from the PesquisaProdutos search and the
 * month from edMesAno, keeping them in produto_ and anoMes_. runQuery rebuilds Tmp019 through
 * SaldosPorProduto, reading this store and, when the user is allowed and ticks the box, each other
 * store of the installation while the progress bar advances. The grid columns are rebuilt from the
 * size titles each run finds, and mostraColunas hides those beyond the titles or those the check
 * boxes ask to hide.
 */
#include "TfoConsSaldosPorProduto.h"

#include "CursorTableModel.h"
#include "DbError.h"
#include "L_AutSen.h"
#include "Mes.h"
#include "Messages.h"
#include "PesquisaProdutos.h"
#include "ProcessScreen.h"
#include "ResultadoExecucao.h"
#include "SaldosPorProduto.h"
#include "Sessao.h"
#include "TableRoutines.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QProgressBar>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Builds an unparented check box carrying its object name, so it can be found by name like the
// other controls.
QCheckBox* marca(const QString& nome, const QString& texto)
{
    auto* c = new QCheckBox(texto);
    c->setObjectName(nome);
    return c;
}

// The data root above this company's folder: the folder without its `Diretorio`.
QString raizDados(const Sessao& s)
{
    // Searches the session's company list for its own company. If the company is not there,
    // DiretorioEmpresa is returned as it is.
    for (const EmpresaLista& e : s.ListaEmpresas)
        if (e.codigo == s.CodigoEmpresa) {
            QString pasta = e.pasta;
            QString dir = e.diretorio;
            // The directory is normalised to forward slashes with no trailing separator so it can
            // match the folder's end. For example, folder "C:/pcp/Dados/Matriz" with directory
            // "Dados\Matriz\" becomes "Dados/Matriz", and chopping its 12 characters leaves
            // "C:/pcp/".
            dir.replace(u'\\', u'/');
            while (dir.endsWith(u'/'))
                dir.chop(1);
            // An empty directory, or a folder that does not end with it (compared
            // case-insensitively), leaves the folder whole.
            if (!dir.isEmpty() && pasta.endsWith(dir, Qt::CaseInsensitive))
                pasta.chop(dir.size());
            return pasta;
        }
    return s.DiretorioEmpresa;
}

}  // namespace

// The product search gets four grid columns and three search boxes. edCodigo is its code box,
// where checkFilters puts the focus back.
TfoConsSaldosPorProduto::TfoConsSaldosPorProduto(std::shared_ptr<Store> store, QWidget* parent)
    : QueryScreen(u"foConsSaldosPorProduto"_s, u"Consulta de Saldos por Produto"_s, Buttons::Below, parent),
      pesquisa(new PesquisaProdutos(store,
                                    {{u"Cod_Reduz"_s, u"Código"_s, 70, {}},
                                     {u"NOME1"_s, u"Descrição"_s, 260, {}},
                                     {u"REFERENCIA"_s, u"Referência"_s, 110, {}},
                                     {u"LISTA1"_s, u"Preço"_s, 90, {}}},
                                    {{PesquisaProdutos::Caixa::Codigo, u"Codigo"_s},
                                     {PesquisaProdutos::Caixa::Nome, u"Descrição"_s},
                                     {PesquisaProdutos::Caixa::Referencia, u"Referência"_s}},
                                    true)),
      edCodigo(pesquisa->edCodigo),
      ckTodasLojas(marca(u"ckTodasLojas"_s, u"Todas as Lojas"_s)),
      ckOcultaCor(marca(u"ckOcultaCor"_s, u"Ocultar Coluna Cor"_s)),
      ckOcultaTamanhos(marca(u"ckOcultaTamanhos"_s, u"Ocultar tamanhos"_s)),
      store_(std::move(store)), tmp019_(store_, tmp019Table())
{
    addFilter(u"Produtos :"_s, pesquisa);
    // The box text keeps the slash, which checkFilters removes before parsing.
    edMesAno = addFilter(u"Mês/Ano"_s, u"edMesAno"_s, FieldType::String, u"!99/0000;1;_"_s);
    for (QCheckBox* c : {ckTodasLojas, ckOcultaCor, ckOcultaTamanhos})
        addFilter({}, c);
    grSaldos = addGrid(u"grSaldos"_s, {}, u"Saldo de Estoque:"_s);
    grSaldos->verticalHeader()->setDefaultSectionSize(22);
    pbAndamento = addProgressBar(u"pbAndamento"_s);
    lbResultado = new QLabel;  // the status line of a run, under the bar
    lbResultado->setObjectName(u"lbResultado"_s);
    belowResult()->addWidget(lbResultado);
    addQueryButton(u"btOK"_s, u"OK"_s);
    addCloseButton();
    filterForm()->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    // The box stays hidden until abreProdutos decides whether this user may see the other stores.
    ckTodasLojas->setVisible(false);
    // Toggling either hide box reapplies column visibility at once, with no new query.
    connect(ckOcultaCor, &QCheckBox::toggled, this, [this] { mostraColunas(); });
    connect(ckOcultaTamanhos, &QCheckBox::toggled, this, [this] { mostraColunas(); });
    // Enter in the search jumps straight to the query button.
    connect(pesquisa, &PesquisaProdutos::enterNaPesquisa, this, [this] { queryButton()->setFocus(); });
    // The screen starts on the current month, e.g. "03/2025".
    edMesAno->setText(QDate::currentDate().toString(u"MM/yyyy"_s));
    resize(900, 640);
}

TfoConsSaldosPorProduto::~TfoConsSaldosPorProduto() = default;

// The search is opened first so that posiciona has rows to move to. A zero code only opens it.
void TfoConsSaldosPorProduto::setProduto(qint64 codigo)
{
    abreProdutos();
    if (codigo != 0)
        pesquisa->posiciona(codigo);
}

// The permission is asked only when the search is being opened. While it stays open, todasLojas_
// keeps its value.
void TfoConsSaldosPorProduto::abreProdutos()
{
    if (pesquisa->aberta())
        return;
    pesquisa->abre(sessao().FilialAtual);
    // After an external login a grant is needed as well, asked with the fixed
    // level "USU" so that a "SUP" user is not let through by level alone.
    const Sessao& s = sessao();
    // Both conditions must hold. runQuery then relies on todasLojas_ rather than on the box's
    // visibility.
    todasLojas_ = todasAsLojasVisivel(s.FatModNf, s.NivelUsuario) &&
                  PermitidoNaSessao(u"AcessoCnsSldProdTodasLjs"_s, false, u"USU"_s);
    ckTodasLojas->setVisible(todasLojas_);
    // A box that is not offered is also unticked, so no earlier tick can linger.
    if (!todasLojas_)
        ckTodasLojas->setChecked(false);
}

// Tmp019 is recreated and the grid cleared, so the screen opens with no rows from an earlier use.
void TfoConsSaldosPorProduto::openTables()
{
    abreProdutos();
    CriaTabelaTemp(u"Tmp019.db"_s, tmp019_);
    gridModel()->clear();
}

// The grid is cleared before the cursor it reads from is closed.
void TfoConsSaldosPorProduto::closeTables()
{
    gridModel()->clear();
    pesquisa->fecha();
    tmp019_.close();
}

bool TfoConsSaldosPorProduto::checkFilters()
{
    // The product is the search's current row. Zero or a negative code counts as none chosen.
    produto_ = pesquisa->produto();
    if (produto_ <= 0) {
        mostraAviso(u"Informe o código do produto"_s);
        return refuseAt(edCodigo);
    }
    const std::optional<Mes> mes = Mes::deMesAno(edMesAno->text().remove(u'/'));
    if (!mes) {
        mostraAviso(u"Mês/Ano inválido: "_s + edMesAno->text());
        return refuseAt(edMesAno);
    }
    anoMes_ = mes->anoMes();
    return true;
}

bool TfoConsSaldosPorProduto::runQuery()
{
    const Sessao& s = sessao();
    CursorTableModel* saldos = gridModel();
    // The status line and the grid are emptied before Tmp019 is recreated, so nothing shows the
    // old table while it is rebuilt.
    lbResultado->clear();
    saldos->clear();
    CriaTabelaTemp(u"Tmp019.db"_s, tmp019_);
    SaldosPorProduto consulta(store_->db(), s.FilialAtual, produto_, anoMes_);
    // This store is read on every run, under the session company's name, before any other.
    consulta.leEstaLoja(lojaDestaEmpresa(s.FatModNf, s.LojaEmpresa), s.NomeEmpresa);
    if (todasLojas_ && ckTodasLojas->isChecked()) {
        // Every registered company goes in with its store number, name and folder. outrasLojas
        // chooses among them for this installation rule.
        QList<LojaInstalacao> empresas;
        for (const EmpresaLista& e : s.ListaEmpresas)
            empresas << LojaInstalacao{e.loja.toInt(), e.nome, e.pasta};
        const QList<LojaInstalacao> lojas = outrasLojas(s.FatModNf, s.LojaEmpresa, raizDados(s), empresas);
        // Progress is reported before each store and set to full after the last. With 3 stores the
        // bar shows 0/3, 1/3, 2/3, then 3/3.
        for (int i = 0; i < lojas.size(); ++i) {
            progress(i, int(lojas.size()));
            consulta.leOutraLoja(lojas[i]);  // a store that cannot be read stops here, named
        }
        progress(int(lojas.size()), int(lojas.size()));
    }
    // Tmp019 is written once, after every store has been read.
    gravaTmp019(tmp019_.store().db(), u"Tmp019"_s, consulta.linhas());
    titulos_ = consulta.titulos();
    // The columns are colour and store, then a size and condition pair for each of kColunasTamanho
    // slots, then the store name. titulos_.value gives an empty heading for slots past the sizes
    // found.
    QList<GridColumn> colunas{{u"Cor"_s, u"Cor"_s, 130, {}}, {u"Loja"_s, u"Lj."_s, 30, {}}};
    for (int i = 1; i <= kColunasTamanho; ++i) {
        colunas << GridColumn{u"Tamanho%1"_s.arg(i), titulos_.value(i - 1), 55, {}}
                << GridColumn{u"T%1Condic"_s.arg(i), u"Con"_s, 40, {}};
    }
    colunas << GridColumn{u"CalcNomeLoja"_s, u"Nome Loja"_s, 160, {}};
    saldos->setColumns(colunas);
    // The widths listed in colunas are applied to the view column by column, in the same order.
    for (int i = 0; i < colunas.size(); ++i)
        grSaldos->setColumnWidth(i, colunas[i].width);
    tmp019_.open();
    saldos->setCursor(&tmp019_);
    saldos->refresh();
    // Visibility depends on the titles just read, so it is applied only after they are stored.
    mostraColunas();
    if (saldos->rowCount() > 0)
        grSaldos->selectRow(0);
    // said as a run says its count, here and on the menu's status bar
    QString linhas = textoContagem(saldos->rowCount(), u"linha"_s, u"linhas"_s);
    // When textoContagem gives an empty text, the label shows nadaAProcessar instead. The same
    // text goes to the menu status line with the window title.
    lbResultado->setText(linhas.isEmpty() ? ProcessScreen::nadaAProcessar() : linhas);
    mostraResultadoExecucao(windowTitle() + u": "_s + lbResultado->text());
    return true;
}

// Column 0 is the colour and column 1 the store. Size i sits at column 2+2i with its condition at
// 3+2i.
void TfoConsSaldosPorProduto::mostraColunas()
{
    const bool semTamanhos = ckOcultaTamanhos->isChecked();
    grSaldos->setColumnHidden(0, ckOcultaCor->isChecked());
    for (int i = 0; i < kColunasTamanho; ++i) {
        // columns of sizes the product does not have stay out of the way
        const bool vazio = i >= titulos_.size();
        // For example, with two titles and "Ocultar tamanhos" ticked, only Tamanho1 stays visible.
        // Its condition column and every column of size 2 onward are hidden.
        grSaldos->setColumnHidden(2 + 2 * i, vazio || (semTamanhos && i > 0));
        grSaldos->setColumnHidden(3 + 2 * i, vazio || semTamanhos);
    }
}

}  // namespace pcp

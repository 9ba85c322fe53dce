#include "TfoConsSaldosPorProduto.h"

#include "CursorTableModel.h"
#include "DbError.h"
#include "L_AutSen.h"
#include "Mes.h"
#include "Messages.h"
#include "PesquisaProdutos.h"
#include "SaldosPorProduto.h"
#include "Sessao.h"
#include "TableRoutines.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QProgressBar>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

QTableView* grade(const QString& nome, CursorTableModel* model)
{
    auto* g = new QTableView;
    g->setObjectName(nome);
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(22);
    g->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return g;
}

// The data root above this company's folder: the folder without its `Diretorio`.
QString raizDados(const Sessao& s)
{
    for (const EmpresaLista& e : s.ListaEmpresas)
        if (e.codigo == s.CodigoEmpresa) {
            QString pasta = e.pasta;
            QString dir = e.diretorio;
            dir.replace(u'\\', u'/');
            while (dir.endsWith(u'/'))
                dir.chop(1);
            if (!dir.isEmpty() && pasta.endsWith(dir, Qt::CaseInsensitive))
                pasta.chop(dir.size());
            return pasta;
        }
    return s.DiretorioEmpresa;
}

}  // namespace

TfoConsSaldosPorProduto::TfoConsSaldosPorProduto(std::shared_ptr<Store> store, QWidget* parent)
    : ProcessScreen(u"foConsSaldosPorProduto"_s, u"Consulta de Saldos por Produto"_s, u"btOK"_s, u"btFechar"_s,
                    parent),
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
      store_(std::move(store)), tmp019_(store_, tmp019Table()), saldos_(new CursorTableModel(this))
{
    addParameter(u"Produtos :"_s, pesquisa);
    edMesAno = addParameter(u"Mês/Ano"_s, u"edMesAno"_s, FieldType::String, u"!99/0000;1;_"_s);
    ckTodasLojas = new QCheckBox(u"Todas as Lojas"_s);
    ckTodasLojas->setObjectName(u"ckTodasLojas"_s);
    ckOcultaCor = new QCheckBox(u"Ocultar Coluna Cor"_s);
    ckOcultaCor->setObjectName(u"ckOcultaCor"_s);
    ckOcultaTamanhos = new QCheckBox(u"Ocultar tamanhos"_s);
    ckOcultaTamanhos->setObjectName(u"ckOcultaTamanhos"_s);
    addParameter({}, ckTodasLojas);
    addParameter({}, ckOcultaCor);
    addParameter({}, ckOcultaTamanhos);
    grSaldos = grade(u"grSaldos"_s, saldos_);
    addParameter(u"Saldo de Estoque:"_s, grSaldos);
    pbAndamento = addProgressBar(u"pbAndamento"_s);
    parameterForm()->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    ckTodasLojas->setVisible(false);
    connect(ckOcultaCor, &QCheckBox::toggled, this, [this] { mostraColunas(); });
    connect(ckOcultaTamanhos, &QCheckBox::toggled, this, [this] { mostraColunas(); });
    connect(pesquisa, &PesquisaProdutos::enterNaPesquisa, this, [this] { okButton()->setFocus(); });
    edMesAno->setText(QDate::currentDate().toString(u"MM/yyyy"_s));
    resize(900, 640);
}

TfoConsSaldosPorProduto::~TfoConsSaldosPorProduto() = default;

void TfoConsSaldosPorProduto::setProduto(qint64 codigo)
{
    abreProdutos();
    pesquisa->posiciona(codigo);
}

void TfoConsSaldosPorProduto::abreProdutos()
{
    if (pesquisa->aberta())
        return;
    pesquisa->abre(sessao().FilialAtual);
    // After an external login a grant is needed as well, asked with the fixed
    // level "USU" so that a "SUP" user is not let through by level alone.
    const Sessao& s = sessao();
    todasLojas_ = todasAsLojasVisivel(s.FatModNf, s.NivelUsuario) &&
                  PermitidoNaSessao(u"AcessoCnsSldProdTodasLjs"_s, false, u"USU"_s);
    ckTodasLojas->setVisible(todasLojas_);
    if (!todasLojas_)
        ckTodasLojas->setChecked(false);
}

void TfoConsSaldosPorProduto::openTables()
{
    abreProdutos();
    CriaTabelaTemp(u"Tmp019.db"_s, tmp019_);
    saldos_->clear();
}

void TfoConsSaldosPorProduto::closeTables()
{
    saldos_->clear();
    pesquisa->fecha();
    tmp019_.close();
}

bool TfoConsSaldosPorProduto::check()
{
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

std::optional<QString> TfoConsSaldosPorProduto::run()
{
    const Sessao& s = sessao();
    saldos_->clear();
    CriaTabelaTemp(u"Tmp019.db"_s, tmp019_);
    SaldosPorProduto consulta(store_->db(), s.FilialAtual, produto_, anoMes_);
    consulta.leEstaLoja(lojaDestaEmpresa(s.FatModNf, s.LojaEmpresa), s.NomeEmpresa);
    int lidas = 0, outras = 0;  // other stores read, of those to read
    if (todasLojas_ && ckTodasLojas->isChecked()) {
        QList<LojaInstalacao> empresas;
        for (const EmpresaLista& e : s.ListaEmpresas)
            empresas << LojaInstalacao{e.loja.toInt(), e.nome, e.pasta};
        const QList<LojaInstalacao> lojas = outrasLojas(s.FatModNf, s.LojaEmpresa, raizDados(s), empresas);
        outras = int(lojas.size());
        for (; lidas < outras; ++lidas) {
            progress(lidas, outras);
            if (interrupcao().pedida())
                break;  // the grid shows the stores read
            consulta.leOutraLoja(lojas[lidas]);  // a store that cannot be read stops here, named
        }
        progress(lidas, outras);
    }
    gravaTmp019(tmp019_.store().db(), u"Tmp019"_s, consulta.linhas());
    titulos_ = consulta.titulos();
    QList<GridColumn> colunas{{u"Cor"_s, u"Cor"_s, 130, {}}, {u"Loja"_s, u"Lj."_s, 30, {}}};
    for (int i = 1; i <= kColunasTamanho; ++i) {
        colunas << GridColumn{u"Tamanho%1"_s.arg(i), titulos_.value(i - 1), 55, {}}
                << GridColumn{u"T%1Condic"_s.arg(i), u"Con"_s, 40, {}};
    }
    colunas << GridColumn{u"CalcNomeLoja"_s, u"Nome Loja"_s, 160, {}};
    saldos_->setColumns(colunas);
    for (int i = 0; i < colunas.size(); ++i)
        grSaldos->setColumnWidth(i, colunas[i].width);
    tmp019_.open();
    saldos_->setCursor(&tmp019_);
    saldos_->refresh();
    mostraColunas();
    if (saldos_->rowCount() > 0)
        grSaldos->selectRow(0);
    if (lidas < outras)
        return interrompidoApos(textoParcial(lidas, outras, u"outra loja"_s, u"outras lojas"_s));
    return textoContagem(saldos_->rowCount(), u"linha"_s, u"linhas"_s);
}

void TfoConsSaldosPorProduto::mostraColunas()
{
    const bool semTamanhos = ckOcultaTamanhos->isChecked();
    grSaldos->setColumnHidden(0, ckOcultaCor->isChecked());
    for (int i = 0; i < kColunasTamanho; ++i) {
        // columns of sizes the product does not have stay out of the way
        const bool vazio = i >= titulos_.size();
        grSaldos->setColumnHidden(2 + 2 * i, vazio || (semTamanhos && i > 0));
        grSaldos->setColumnHidden(3 + 2 * i, vazio || semTamanhos);
    }
}

}  // namespace pcp

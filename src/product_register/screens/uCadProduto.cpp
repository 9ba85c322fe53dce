#include "uCadProduto.h"

#include "BoundWidgets.h"
#include "ButtonRow.h"
#include "CadastroProduto.h"
#include "CadastroProdutoAcoes.h"
#include "CamposProduto.h"
#include "CheckOnShow.h"
#include "ConsultasProduto.h"
#include "DistribuicaoProduto.h"
#include "L_AutSen.h"
#include "ListaProdutos.h"
#include "PaginasProduto.h"
#include "PrecosProduto.h"
#include "RegrasCadastroProduto.h"
#include "LookupCombo.h"
#include "Messages.h"
#include "Parametros.h"
#include "SelecaoMultipla.h"
#include "Sessao.h"
#include "TFormSenha.h"
#include "TableRoutines.h"
#include "uRecebeObsFornProd.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

const QString kCaption = u"Cadastro de Produtos"_s;

const QStringList kUnidadesEancom{
    u"            - Sem Unidade"_s, u"CMT   - Centimetro"_s, u"CJ       - Conjunto"_s,  u"GLI      - Galao"_s,
    u"GRM  - Grama"_s,              u"GR      - Grosa"_s,    u"YRD   - Jarda"_s,        u"KWH  - Kwh"_s,
    u"LTR    - Litro"_s,            u"MTR   - Metro"_s,      u"MTQ   - Metro Cubico"_s, u"MTK    - Metro Quadrado"_s,
    u"MIL      - Milheiro"_s,       u"MMT   - Milimetro"_s,  u"INH      - Polegada"_s,  u"KGM    - Quilograma"_s,
    u"NRL     - Rolo"_s,            u"TNE     - Tonelada"_s, u"PCE     - Peca"_s,       u"PAR     - Par"_s,
    u"EA        - Unidade"_s,       u"MLT     - Mililitro"_s, u"FOT     - Pe"_s};

const QList<Choice> kTiposItemSped{
    {u"00"_s, u"00 Mercadoria para Revenda;"_s}, {u"01"_s, u"01 Matéria-Prima;"_s},
    {u"02"_s, u"02 Embalagem;"_s},               {u"03"_s, u"03 Produto em Processo;"_s},
    {u"04"_s, u"04 Produto Acabado;"_s},         {u"05"_s, u"05 Subproduto;"_s},
    {u"06"_s, u"06 Produto Intermediário;"_s},   {u"07"_s, u"07 Material de Uso e Consumo;"_s},
    {u"08"_s, u"08 Ativo Imobilizado;"_s},       {u"09"_s, u"09 Serviços;"_s},
    {u"10"_s, u"10 Outros insumos;"_s},          {u"99"_s, u"99 Outras;"_s}};

QLineEdit* caixaCalculada(const QString& nome)
{
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(130);
    return e;
}

}  // namespace

TFoCadProduto::TFoCadProduto(std::shared_ptr<Store> store, QWidget* parent)
    : RegisterScreen(u"FoCadProduto"_s, kCaption, Layout::TwoPages, parent), store_(store),
      Estproma_(store, u"Estproma"_s), ctDubla_(store, u"CTDubla"_s), codListaServicos_(store, u"CodListaServicos"_s),
      ferramentas_(store, u"Ferramentas"_s)
{
    setTable(&Estproma_);
    setInsertStyle(InsertStyle::PostThenEdit);

    // ---- page "Lista": the list's own pieces around the grid
    lista_ = new ListaProdutos(store_, Estproma_, grid(), this);
    setGridColumns(lista_->colunas());
    listTools()->addWidget(lista_->painelFiltros(), 1);
    listBelowGrid()->addWidget(lista_->faixaInformacoes());
    listBelowGrid()->addWidget(lista_->painelPesquisa());
    connect(lista_, &ListaProdutos::tabelaReaberta, this, [this] { refreshGrid(); });
    connect(lista_, &ListaProdutos::registroMudou, this, [this] { showTableRecord(); });
    lista_->setClonar([this] { ClonarProdutoClick(); });

    // the buttons in their order: Incluir, Alterar, Excluir, Consultar, Imprimir, (Gravar, Cancelar), Ajuda?, Fechar
    btConsultar_ = addButton(u"btConsultar"_s, u"Consultar"_s);
    btImprimir_ = addButton(u"btImprimir"_s, u"Imprimir"_s);
    btAjuda_ = addButton(u"btAjuda"_s, u"Ajuda?"_s);
    connect(btConsultar_, &QPushButton::clicked, this, &TFoCadProduto::btConsultarClick);
    connect(btImprimir_, &QPushButton::clicked, this, &TFoCadProduto::btImprimirClick);
    // one row along the bottom for every page, as the users know it
    auto* barra = new ButtonRow;
    qobject_cast<QBoxLayout*>(layout())->addLayout(barra);
    for (QPushButton* b : {insertButton(), alterButton(), deleteButton(), btConsultar_, btImprimir_, saveButton(),
                           cancelButton(), btAjuda_, closeButton()})
        barra->place(b);
    disconnect(alterButton(), &QPushButton::clicked, this, &RegisterScreen::btAlterarClick);
    connect(alterButton(), &QPushButton::clicked, this, &TFoCadProduto::btAlterarProdutoClick);
    disconnect(deleteButton(), &QPushButton::clicked, this, &RegisterScreen::btExcluirClick);
    connect(deleteButton(), &QPushButton::clicked, this, &TFoCadProduto::btExcluirProdutoClick);

    // ---- entry pages
    setEntryTitle(u"Principal"_s);
    entryForm()->parentWidget()->hide();  // the fields are laid out in columns below
    addEntryWidget(montaPrincipal(), 0);
    paginaSecundario_ = montaSecundario();
    addEntryPage(paginaSecundario_, u"Secundário"_s);
    detalhes_ = criaPaginasDetalhe(*this, this);
    for (PaginaProduto* p : std::as_const(detalhes_))
        addEntryPage(p, p->titulo());
    setFirstField(edNome1_);
    connect(pages(), &QTabWidget::currentChanged, this, [this] {
        QWidget* atual = pages()->currentWidget();
        if (atual == paginaAtual_)
            return;
        QWidget* anterior = std::exchange(paginaAtual_, atual);
        QWidget* precos = pagina(u"Lista de Preço"_s);
        if (precosAbertos_ && atual != precos) {
            precosAbertos_ = false;
            pages()->setTabVisible(pages()->indexOf(precos), false);
        }
        for (PaginaProduto* p : std::as_const(detalhes_)) {
            if (p == anterior)
                guarded([p] { p->aoDeixar(); });
            if (p == atual)
                guarded([p] { p->aoMostrar(); });
        }
    });

    checkOnShow(this, [this] { return acessoAberto(); });
    resize(1060, 640);
}

TFoCadProduto::~TFoCadProduto() = default;

int TFoCadProduto::filial() const { return sessao().FilialAtual; }
int TFoCadProduto::variante() const { return sessao().FatModNf; }
qint64 TFoCadProduto::codigo() const { return Estproma_.active() ? Estproma_.asInteger(u"Cod_Reduz"_s) : 0; }

// ---- building the pages ---------------------------------------------------------------------

FieldEdit* TFoCadProduto::campo(const QString& field, const QString& rotulo, int largura)
{
    auto* e = new FieldEdit(*Estproma_.def().findField(field), this);
    if (largura > 0)
        e->setMaximumWidth(largura);
    e->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    liga(rotulo, e);
    return e;
}

void TFoCadProduto::coloca(QGridLayout* g, int linha, int coluna, const QString& rotulo, QWidget* w, int span)
{
    auto* r = new QLabel(rotulo);
    r->setBuddy(w);
    r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(r, linha, coluna);
    g->addWidget(w, linha, coluna + 1, 1, span);
    rotulos_.insert(w, r);
}

QLabel* TFoCadProduto::rotuloDe(QWidget* w) const { return rotulos_.value(w); }

QWidget* TFoCadProduto::montaPrincipal()
{
    auto* pagina = new QWidget(this);  // in the window from the start, for the Tab order
    pagina->setObjectName(u"tsPrincipal"_s);
    auto* colunas = new QHBoxLayout(pagina);
    colunas->setContentsMargins(0, 0, 0, 0);

    // first column: names, observations, references, classification
    auto* a = new QGridLayout;
    FieldEdit* edCodigo = campo(u"Cod_Reduz"_s, u"Codigo"_s, 90);
    edCodigo->setAccess(FieldAccess::ReadOnly);
    coloca(a, 0, 0, u"Codigo"_s, edCodigo);
    edNome1_ = campo(u"NOME1"_s, u"Nome"_s);
    coloca(a, 1, 0, u"Nome"_s, edNome1_, 3);
    edUnidPad_ = campo(u"UNID_PAD"_s, u"Unidade"_s, 50);
    edUnidPad_->installEventFilter(this);
    coloca(a, 2, 0, u"Unidade"_s, edUnidPad_);
    coloca(a, 3, 0, u"Nome 2"_s, campo(u"NOME2"_s, u"Nome 2"_s), 3);
    coloca(a, 4, 0, u"Nome 3"_s, campo(u"NOME3"_s, u"Nome 3"_s), 3);
    edLista1_ = campo(u"LISTA1"_s, u"Lista 1"_s, 120);
    edLista1_->installEventFilter(this);
    coloca(a, 5, 0, u"Lista 1"_s, edLista1_);
    edLista1Liberada_ = campo(u"LISTA1"_s, u"Lista 1"_s, 120);
    edLista1Liberada_->setObjectName(u"edLista1Liberada"_s);
    edLista1Liberada_->installEventFilter(this);
    edLista1Liberada_->hide();
    a->addWidget(edLista1Liberada_, 5, 1);  // in the place of the first box
    coloca(a, 6, 0, u"Observacao 1"_s, campo(u"OBSERV1"_s, u"Observacao 1"_s), 3);
    coloca(a, 7, 0, u"Observacao 2"_s, campo(u"OBSERV2"_s, u"Observacao 2"_s), 3);
    edRefFornec_ = campo(u"RefFornec"_s, u"Ref.Fornec."_s, 150);
    coloca(a, 8, 0, u"Ref.Fornec."_s, edRefFornec_);
    connect(edRefFornec_, &QLineEdit::editingFinished, this, [this] {
        if (editing() && referenciaCopiaRefFornec(variante()))
            edReferencia_->setText(edRefFornec_->text());
    });
    edReferencia_ = new QLineEdit(this);
    edReferencia_->setObjectName(u"edReferencia"_s);
    edReferencia_->setMaxLength(Estproma_.def().findField(u"REFERENCIA"_s)->size);
    edReferencia_->setMaximumWidth(170);
    edReferencia_->installEventFilter(this);
    coloca(a, 9, 0, u"Referencia"_s, edReferencia_);
    QWidget::setTabOrder(edRefFornec_, edReferencia_);

    auto* grupo = new QGroupBox(u"Classificação"_s, this);
    grupo->setObjectName(u"gbClassificacao"_s);
    auto* gc = new QGridLayout(grupo);
    for (int n = 1; n <= 5; ++n) {
        const QString nivel = u"Nivel%1"_s.arg(n);
        FieldEdit* e = campo(nivel, u"Nivel %1"_s.arg(n));
        e->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* lista = new ListaDeCodigos(u"cbNivel%1"_s.arg(n), e, this);
        lista->setRele([this, n] {
            QList<QPair<QString, QString>> itens;
            Statement st = store_->db().prepare(u"SELECT Nivel%1, Descric%1 FROM Estniv%1 WHERE Filial = ?"
                                                " ORDER BY Descric%1"_s.arg(n));
            st.bindList({filial()});
            while (st.next())
                itens.append({st.textValue(0), st.textValue(1)});
            return itens;
        });
        coloca(gc, n - 1, 0, u"Nivel %1"_s.arg(n), e);
        gc->addWidget(lista, n - 1, 2);
        edNiveis_[n - 1] = e;
        cbNiveis_[n - 1] = lista;
    }
    cbNiveis_[2]->installEventFilter(this);
    connect(cbNiveis_[4], &ListaDeCodigos::codigoEscolhido, this, [this] {
        if (marcaSegueNivel5(variante()))
            edMarca_->setText(cbNiveis_[4]->currentText());
    });
    gc->setColumnStretch(2, 1);
    a->addWidget(grupo, 10, 0, 1, 4);
    a->setRowStretch(11, 1);
    a->setColumnStretch(3, 1);
    colunas->addLayout(a, 1);

    // second column: location, fiscal classification, transport and fiscal codes
    auto* b = new QGridLayout;
    edLocaliza_ = campo(u"LOCALIZA"_s, u"Localização"_s, 170);
    coloca(b, 0, 0, u"Localização"_s, edLocaliza_);
    edMarca_ = campo(u"MARCA"_s, u"Marca"_s, 170);
    coloca(b, 1, 0, u"Marca"_s, edMarca_);
    edClasFisc_ = campo(u"CLAS_FISC"_s, u"Class.Fiscal - NCM"_s, 90);
    edClasFisc_->installEventFilter(this);
    btNcm_ = makeButton(u"btNcm"_s, u"!"_s);
    btNcm_->setFixedWidth(28);
    connect(btNcm_, &QPushButton::clicked, this, &TFoCadProduto::btNcmClick);
    auto* ncm = new QHBoxLayout;
    ncm->addWidget(edClasFisc_);
    ncm->addWidget(btNcm_);
    ncm->addStretch(1);
    auto* rotuloNcm = new QLabel(u"Class.Fiscal - NCM"_s);
    rotuloNcm->setBuddy(edClasFisc_);
    rotuloNcm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    b->addWidget(rotuloNcm, 2, 0);
    rotulos_.insert(edClasFisc_, rotuloNcm);
    b->addLayout(ncm, 2, 1);
    edConversao_ = campo(u"CONVERSAO"_s, u"Conversão"_s, 110);
    coloca(b, 3, 0, u"Conversão"_s, edConversao_);
    coloca(b, 4, 0, u"Multiplicador"_s, campo(u"Multiplicador"_s, u"Multiplicador"_s, 110));
    cbCT_ = new LookupCombo(u"CodCT"_s, u"Codigo"_s, u"Nome"_s, FieldAccess::Editable, this);
    liga(u"CT"_s, cbCT_);
    auto* ct = new QHBoxLayout;
    ct->addWidget(cbCT_, 1);
    ct->addWidget(campo(u"CT"_s, u"CT"_s, 80));
    auto* rotuloCT = new QLabel(u"CT"_s);
    rotuloCT->setBuddy(cbCT_);
    rotuloCT->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    b->addWidget(rotuloCT, 5, 0);
    b->addLayout(ct, 5, 1);
    coloca(b, 6, 0, u"Classe"_s, campo(u"Classe"_s, u"Classe"_s, 50));
    coloca(b, 7, 0, u"Cod. ONU"_s, campo(u"Cod_Onu"_s, u"Cod. ONU"_s, 70));
    coloca(b, 8, 0, u"Classe de Risco"_s, campo(u"ClasseDeRisco"_s, u"Classe de Risco"_s, 80));
    coloca(b, 9, 0, u"Grupo Embalagem"_s, campo(u"GrupoEmbalagem"_s, u"Grupo Embalagem"_s, 80));
    auto* cbSitTrib = new ChoiceCombo(u"SIT_TRIBUT"_s, FieldAccess::Editable, this);
    cbSitTrib->setChoices({{u"0"_s, u"0 - Nacional"_s},
                           {u"1"_s, u"1 - Estrangeira Importação direta"_s},
                           {u"2"_s, u"2 - Estrangeira Adquirida no mercado interno"_s}});
    liga(u"Sit.Trib(Origem)"_s, cbSitTrib);
    coloca(b, 10, 0, u"Sit.Trib(Origem)"_s, cbSitTrib);
    auto* cbTipoItem = new ChoiceCombo(u"TipoItemSped"_s, FieldAccess::Editable, this);
    cbTipoItem->setChoices(kTiposItemSped);
    liga(u"Tipo Produto"_s, cbTipoItem);
    coloca(b, 11, 0, u"Tipo Produto"_s, cbTipoItem);
    auto* cbComplemento = new ChoiceCombo(u"TipoComplementoNfe"_s, FieldAccess::Editable, this);
    cbComplemento->setChoices(
        {{0, u"0 - Sem Complemento"_s}, {1, u"1 - Veículos"_s}, {2, u"2 - Medicamentos"_s}});
    liga(u"Complementar Nf-e"_s, cbComplemento);
    coloca(b, 12, 0, u"Complementar Nf-e"_s, cbComplemento);
    coloca(b, 13, 0, u"Codigo EAN"_s, campo(u"GTIN_cEAN"_s, u"Codigo EAN"_s, 150));
    b->setRowStretch(14, 1);
    colunas->addLayout(b, 0);

    // third column: measures, lot, units, taxes
    auto* c = new QGridLayout;
    edComprimento_ = campo(u"Comprimento"_s, u"Comprimento"_s, 110);
    coloca(c, 0, 0, u"Comprimento"_s, edComprimento_);
    coloca(c, 1, 0, u"Largura"_s, campo(u"Largura"_s, u"Largura"_s, 110));
    coloca(c, 2, 0, u"Altura"_s, campo(u"Altura"_s, u"Altura"_s, 110));
    coloca(c, 3, 0, u"Lote"_s, campo(u"Lote"_s, u"Lote"_s, 110));
    FieldEdit* edDataLote = campo(u"DataLote"_s, u"Data"_s, 110);
    edDataLote->setEditMask(u"!99/99/0000;1;_"_s);
    coloca(c, 4, 0, u"Data"_s, edDataLote);
    coloca(c, 5, 0, u"Din"_s, campo(u"DIN"_s, u"Din"_s, 70));
    coloca(c, 6, 0, u"Unid.Consumo"_s, campo(u"Unid_Consumo"_s, u"Unid.Consumo"_s, 50));
    coloca(c, 7, 0, u"Qtd.Conversão"_s, campo(u"Qtd_Conv"_s, u"Qtd.Conversão"_s, 110));
    // named by its field in messages: the required-field texts say "Campo tipo do produto"
    edTipo_ = campo(u"TIPO"_s, u"TIPO"_s, 40);
    coloca(c, 8, 0, u"Grade Secund."_s, edTipo_);

    auto* tributacao = new QGroupBox(u"Tributação :"_s, this);
    tributacao->setObjectName(u"gbTributacao"_s);
    auto* t = new QGridLayout(tributacao);
    coloca(t, 0, 0, u"Aliquota Pis"_s, campo(u"PercPis"_s, u"Aliquota Pis"_s, 80));
    auto* ckPis = new FieldTextCheck(u"PisAliqQtd"_s, u"Pis Aliq. em R$"_s, u"R"_s, QString(), this);
    liga(u"Pis Aliq. em R$"_s, ckPis);
    t->addWidget(ckPis, 0, 2);
    coloca(t, 1, 0, u"Aliquota Cofins"_s, campo(u"PercCofins"_s, u"Aliquota Cofins"_s, 80));
    auto* ckCofins = new FieldTextCheck(u"CofinsAliqQtd"_s, u"Cofins Aliq. em R$"_s, u"R"_s, QString(), this);
    liga(u"Cofins Aliq. em R$"_s, ckCofins);
    t->addWidget(ckCofins, 1, 2);
    coloca(t, 2, 0, u"Subst.Tribut."_s, campo(u"SUBST_TRIB"_s, u"Subst.Tribut."_s, 40));
    coloca(t, 3, 0, u"Aliquota Ipi"_s, campo(u"PER_IPI_S"_s, u"Aliquota Ipi"_s, 80));
    cbCListServ_ = new LookupCombo(u"CListServ"_s, u"CListServ"_s, u"Descricao"_s, FieldAccess::Editable, this);
    cbCListServ_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbCListServ_->setMinimumContentsLength(16);
    liga(u"Cod Lista Serviços"_s, cbCListServ_);
    auto* rotuloServ = new QLabel(u"Cod Lista Serviços (Serviço \\ Mão de Obra)"_s);
    rotuloServ->setBuddy(cbCListServ_);
    t->addWidget(rotuloServ, 4, 0, 1, 3);
    t->addWidget(cbCListServ_, 5, 0, 1, 3);
    auto* ckIssqn = new FieldTextCheck(u"IssqnRetido"_s, u"Retenção de ISSQN"_s, u"S"_s, u"N"_s, this);
    liga(u"Retenção de ISSQN"_s, ckIssqn);
    t->addWidget(ckIssqn, 6, 0, 1, 3);
    c->addWidget(tributacao, 9, 0, 1, 2);

    painelFisico_ = new QWidget(this);
    painelFisico_->setObjectName(u"pnFisico"_s);
    auto* pf = new QGridLayout(painelFisico_);
    pf->setContentsMargins(0, 0, 0, 0);
    edFisicoPrincipal_ = caixaCalculada(u"edFisicoPrincipal"_s);
    coloca(pf, 0, 0, u"Fisico"_s, edFisicoPrincipal_);
    coloca(pf, 1, 0, u"Comissão"_s, campo(u"PER_COMIS1"_s, u"Comissão"_s, 80));
    c->addWidget(painelFisico_, 10, 0, 1, 2);
    c->setRowStretch(11, 1);
    colunas->addLayout(c, 0);

    // the buttons of the page, under the columns
    auto* pagina2 = new QWidget(this);
    auto* v = new QVBoxLayout(pagina2);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(pagina);
    auto* botoes = new QHBoxLayout;
    btMovimentacao_ = makeButton(u"btMovimentacao"_s, u"Movimentação"_s);
    btImpImportacao_ = makeButton(u"btImpImportacao"_s, u"Imp Importação"_s);
    btPrecos_ = makeButton(u"btPrecos"_s, u"Preços"_s);
    connect(btMovimentacao_, &QPushButton::clicked, this, &TFoCadProduto::btMovimentacaoClick);
    connect(btImpImportacao_, &QPushButton::clicked, this, &TFoCadProduto::btImpImportacaoClick);
    connect(btPrecos_, &QPushButton::clicked, this, &TFoCadProduto::btPrecosClick);
    btPrecos_->hide();
    for (QPushButton* bt : {btMovimentacao_, btImpImportacao_, btPrecos_})
        botoes->addWidget(bt);
    botoes->addStretch(1);
    v->addLayout(botoes);
    return pagina2;
}

QWidget* TFoCadProduto::montaSecundario()
{
    auto* pagina = new QWidget(this);
    pagina->setObjectName(u"tsSecundario"_s);
    auto* colunas = new QHBoxLayout(pagina);

    auto* a = new QGridLayout;
    coloca(a, 0, 0, u"Peso Liquido"_s, campo(u"PESO"_s, u"Peso Liquido"_s, 130));
    coloca(a, 1, 0, u"Peso Bruto"_s, campo(u"PESOBRUTO"_s, u"Peso Bruto"_s, 130));
    edFisicoSecundario_ = caixaCalculada(u"edFisicoSecundario"_s);
    coloca(a, 2, 0, u"Fisico"_s, edFisicoSecundario_);
    edUnidDipi_ = campo(u"UNID_DIPI"_s, u"Unidade DIPI"_s, 50);
    coloca(a, 3, 0, u"Unidade DIPI"_s, edUnidDipi_);
    cbEancom_ = new QComboBox;
    cbEancom_->setObjectName(u"cbEancom"_s);
    cbEancom_->addItems(kUnidadesEancom);
    cbEancom_->setCurrentIndex(-1);
    connect(cbEancom_, &QComboBox::activated, this,
            [this](int i) { edUnidDipi_->setText(cbEancom_->itemText(i).left(3)); });
    coloca(a, 4, 0, u"EANCOM"_s, cbEancom_);
    auto* cbSituacao = new ChoiceCombo(u"SITUACAO"_s, FieldAccess::Editable, this);
    cbSituacao->setChoices({{u"1"_s, u"1 - Ativo"_s}, {u"0"_s, u"0 - Inativo"_s}});
    liga(u"Situacao"_s, cbSituacao);
    coloca(a, 5, 0, u"Situacao"_s, cbSituacao);
    coloca(a, 6, 0, u"Produção"_s, campo(u"Producao"_s, u"Produção"_s, 40));
    coloca(a, 7, 0, u"Tempo"_s, campo(u"TempoOperacao"_s, u"Tempo"_s, 110));
    coloca(a, 8, 0, u"Transf.Icms"_s, campo(u"TRANSF_ICM"_s, u"Transf.Icms"_s, 110));
    coloca(a, 9, 0, u"Densidade"_s, campo(u"Densidade"_s, u"Densidade"_s, 110));
    coloca(a, 10, 0, u"Validade"_s, campo(u"Validade"_s, u"Validade"_s, 70));
    auto* cbTipoValidade = new ChoiceCombo(u"TipoValidade"_s, FieldAccess::Editable, this);
    cbTipoValidade->setChoices({{u"D"_s, u"Dias"_s}, {u"M"_s, u"Meses"_s}, {u"A"_s, u"Anos"_s}});
    liga(u"Tipo Validade"_s, cbTipoValidade);
    coloca(a, 11, 0, u"Tipo Validade"_s, cbTipoValidade);
    coloca(a, 12, 0, u"Formula"_s, campo(u"Formula"_s, u"Formula"_s, 110));
    coloca(a, 13, 0, u"Origem"_s, campo(u"Origem"_s, u"Origem"_s, 40));
    a->setRowStretch(14, 1);
    a->setColumnStretch(2, 1);
    colunas->addLayout(a, 2);

    auto* b = new QGridLayout;
    coloca(b, 0, 0, u"Contrato"_s, campo(u"CONTRCOMOD"_s, u"Contrato"_s, 130));
    coloca(b, 1, 0, u"Contr.Qualidade"_s, campo(u"CONTRCOMOD"_s, u"Contr.Qualidade"_s, 130));
    coloca(b, 2, 0, u"Margem"_s, campo(u"Margem"_s, u"Margem"_s, 110));
    cbFerramenta_ = new LookupCombo(u"Cod_Ferramenta"_s, u"Codigo"_s, u"Descricao"_s, FieldAccess::Editable, this);
    liga(u"Ferramenta"_s, cbFerramenta_);
    coloca(b, 3, 0, u"Ferramenta"_s, cbFerramenta_);
    coloca(b, 4, 0, u"Custo Intermed."_s, campo(u"CustoIntermediario"_s, u"Custo Intermed."_s, 130));
    coloca(b, 5, 0, u"Registo MS"_s, campo(u"RegistroMS"_s, u"Registo MS"_s, 130));
    coloca(b, 6, 0, u"Codigo DCB"_s, campo(u"CodigoDCB"_s, u"Codigo DCB"_s, 70));
    auto* ckControlado = new FieldCheck(u"ProdutoControlado"_s, u"Produto controlado"_s, this);
    liga(u"Produto controlado"_s, ckControlado);
    b->addWidget(ckControlado, 7, 1);

    auto* fornecedores = new QGroupBox(u"FORNECEDORES"_s, this);
    fornecedores->setObjectName(u"gbFornecedores"_s);
    auto* gf = new QGridLayout(fornecedores);
    for (int i = 0; i < 6; ++i) {
        FieldEdit* e = campo(u"Cod_For%1"_s.arg(i + 1), u"Fornecedor %1"_s.arg(i + 1), 90);
        auto* lista = new ListaDeCodigos(u"cbFornecedor%1"_s.arg(i + 1), e, this);
        lista->setMinimumContentsLength(30);
        lista->setRele([this] {
            QList<QPair<QString, QString>> itens;
            Statement st = store_->db().prepare(
                u"SELECT Cod_Clifor, Nome FROM Clifor WHERE Filial = ? ORDER BY Nome"_s);
            st.bindList({filial()});
            while (st.next())
                itens.append({st.textValue(0), st.textValue(0) + u" - "_s + st.textValue(1)});
            return itens;
        });
        e->installEventFilter(this);
        coloca(gf, i, 0, u"%1"_s.arg(i + 1), e);
        gf->addWidget(lista, i, 2);
        edFornecedores_[i] = e;
        cbFornecedores_[i] = lista;
    }
    gf->setColumnStretch(2, 1);
    b->addWidget(fornecedores, 8, 0, 1, 3);
    b->setRowStretch(9, 1);
    b->setColumnStretch(2, 1);
    colunas->addLayout(b, 3);
    return pagina;
}

// ---- opening and closing -------------------------------------------------------------------------

bool TFoCadProduto::acessoAberto()
{
    if (VerificaAcesso(*store_, 23)) {
        detalhesGravaveis_ = true;
        return true;
    }
    if (!abreSoParaLeitura(variante()))
        return false;
    detalhesGravaveis_ = false;
    updateStates();
    return true;
}

void TFoCadProduto::openTables()
{
    const Sessao& s = sessao();
    Database& db = store_->db();
    GravaLogSistema(*store_, QDateTime::currentDateTime(), filial(), QString::fromUtf16(kJanelaCadProduto), u"A"_s,
                    QString::fromUtf16(kAuditoriaAcesso), u"Estproma"_s, s.UsuarioAtual);
    const QString fil = QString::number(filial());
    copiaNcm_ = LeParametroLogico(db, fil, u"CopiaClassFiscCadNovoProduto"_s);
    mesmaReferencia_ = LeParametroLogico(db, fil, u"PermiteCadProdMesmaRef"_s);
    deleteButton()->setVisible(LeParametroLogico(db, fil, u"PermiteExcluirProdutos"_s) ||
                               exclusaoLiberadaNaEmpresa(variante(), s.NomeEmpresa));
    if (janelaNoCanto(variante()))
        move(0, 0);
    ajustaVariante();

    ctDubla_.open();
    cbCT_->fill(ctDubla_);
    codListaServicos_.open();
    cbCListServ_->fill(codListaServicos_);
    const bool ferramenta = ferramentaVisivel(variante(), s.NomeFilial);
    cbFerramenta_->setVisible(ferramenta);
    if (QLabel* r = rotuloDe(cbFerramenta_))
        r->setVisible(ferramenta);
    if (ferramenta) {
        ferramentas_.open();
        cbFerramenta_->fill(ferramentas_);
    }
    for (ListaDeCodigos* l : cbNiveis_)
        l->rele();
    for (ListaDeCodigos* l : cbFornecedores_)
        l->rele();

    RegisterScreen::openTables();
    lista_->abre();

    // head-office rules
    const bool nivelPleno = s.NivelUsuario == u"ADM"_s || s.NivelUsuario == u"SUP"_s;
    const bool soMatriz = cadastroSoNaMatriz(variante(), s.EmpresaMatriz, nivelPleno);
    incluirBloqueado_ = soMatriz || (s.ProdutoUnico && s.LojaEmpresa != 0);
    alterarBloqueado_ = soMatriz;
    // the blocking permission locks when it is granted, and is only asked after an external login
    listasBloqueadas_ =
        listaPrecoBloqueada(variante()) ||
        (s.LoginExterno && PermitidoNaSessao(u"Bloqueia(o)AltListaPrCadProd"_s, false));
    lembrados_ = {};
    for (PaginaProduto* p : std::as_const(detalhes_))
        p->aoAbrirRegistro();
    ajustaPaginas();
    updateStates();
}

void TFoCadProduto::closeTables()
{
    for (PaginaProduto* p : std::as_const(detalhes_))
        p->aoFecharRegistro();
    RegisterScreen::closeTables();
    ctDubla_.close();
    codListaServicos_.close();
    ferramentas_.close();
    obsFornProd_.reset();
    edReferencia_->clear();
}

void TFoCadProduto::ajustaVariante()
{
    const int v = variante();
    if (QLabel* r = rotuloDe(edLocaliza_))
        r->setText(rotuloLocalizacao(v));
    if (QLabel* r = rotuloDe(edComprimento_))
        r->setText(rotuloComprimento(v));
    if (QLabel* r = rotuloDe(edLista1_))
        r->setText(rotuloLista1(v, sessao().LojaEmpresa));
    edNome1_->setMaxLength(tamanhoNome1(v).value_or(Estproma_.def().findField(u"NOME1"_s)->size));
    painelFisico_->setVisible(fisicoNaPrincipal(v));
    edTipo_->setVisible(tipoVisivel(v));
    if (QLabel* r = rotuloDe(edTipo_))
        r->setVisible(tipoVisivel(v));
    cbEancom_->setVisible(unidadeEancomVisivel(v));
    if (QLabel* r = rotuloDe(cbEancom_))
        r->setVisible(unidadeEancomVisivel(v));
}

// Which pages show in the present mode and installation.
void TFoCadProduto::ajustaPaginas()
{
    QTabWidget* abas = pages();
    const int v = variante();
    const auto mostra = [&](const QString& titulo, bool visivel) {
        if (QWidget* p = pagina(titulo))
            abas->setTabVisible(abas->indexOf(p), visivel);
    };
    mostra(u"Pesquisa"_s, paginaPesquisaVisivel(v));
    if (!editing())
        return;
    mostra(u"Preços"_s, temCalculadoraPrecos(v));
    const QString m = mode();
    if (m != u"I"_s && !PermitidoNaSessao(u"AcessoAltPrecoCadProd"_s, false))
        mostra(u"Lista de Preço"_s, false);
    if (m == u"A"_s && listaPrecoOcultaNaAlteracao(v))
        mostra(u"Lista de Preço"_s, false);
    if (lojaDeVarejo(v, sessao().LojaEmpresa)) {
        abas->setTabVisible(abas->indexOf(paginaSecundario_), false);
        for (const QString& t : {u"Estatísticos"_s, u"Lista de Preço"_s, u"Região Fiscal"_s, u"Tamanho"_s,
                                 u"Observações"_s, u"Entradas"_s})
            mostra(t, false);
    }
    if (usuarioSemPrecos(v, sessao().NivelUsuario)) {
        mostra(u"Estatísticos"_s, false);
        if (m != u"C"_s)
            mostra(u"Lista de Preço"_s, false);
    }
    abas->setCurrentWidget(entryPage());
}

QWidget* TFoCadProduto::pagina(const QString& titulo) const
{
    for (PaginaProduto* p : detalhes_)
        if (p->titulo() == titulo)
            return p;
    return nullptr;
}

// ---- what the detail pages see --------------------------------------------------------------

FieldEdit* TFoCadProduto::campoDoProduto(const QString& campo, const QString& rotulo)
{
    return this->campo(campo, rotulo);
}

QVariant TFoCadProduto::valorNaTela(const QString& campo) const
{
    FieldEdit* primeiro = nullptr;
    for (BoundField* f : fields())
        if (auto* e = dynamic_cast<FieldEdit*>(f); e && e->fieldName().compare(campo, Qt::CaseInsensitive) == 0) {
            if (e->changed())
                return e->value();
            if (!primeiro)
                primeiro = e;
        }
    if (primeiro)
        return primeiro->value();
    return Estproma_.active() ? Estproma_.value(campo) : QVariant();
}

void TFoCadProduto::poeNaTela(const QString& campo, const QVariant& valor)
{
    bool naTela = false;
    for (BoundField* f : fields())
        if (auto* e = dynamic_cast<FieldEdit*>(f); e && e->fieldName().compare(campo, Qt::CaseInsensitive) == 0) {
            e->setText(displayText(valor, e->field().type, e->field().displayFormat));
            naTela = true;
        }
    if (!naTela && editing())
        Estproma_.setValue(campo, valor);
}

void TFoCadProduto::mostraPrincipal() { pages()->setCurrentWidget(entryPage()); }

void TFoCadProduto::posicionaLista(qint64 codigo) { lista_->mostraCodigo(codigo); }

QString TFoCadProduto::fisicoNaTela() const { return edFisicoSecundario_->text(); }

// ---- states --------------------------------------------------------------------------------------

void TFoCadProduto::updateStates()
{
    RegisterScreen::updateStates();
    if (!btConsultar_ || !edReferencia_)
        return;  // still being built
    const bool navegando = !editing();
    const bool consultando = mode() == u"C"_s;
    const bool temProduto = navegando && deleteButton()->isEnabled();  // the base: browsing on a product
    insertButton()->setEnabled(insertButton()->isEnabled() && !incluirBloqueado_ && detalhesGravaveis_);
    alterButton()->setEnabled(temProduto && !alterarBloqueado_);
    btConsultar_->setEnabled(temProduto);
    btImprimir_->setEnabled(navegando);
    saveButton()->setEnabled(editing() && !consultando);
    cancelButton()->setEnabled(editing() && !clonado_);
    if (consultando)
        for (BoundField* f : fields())
            f->widget()->setEnabled(false);
    const bool editavel = editing() && !consultando;
    edReferencia_->setEnabled(editavel && referenciaDigitavel(variante()));
    btNcm_->setEnabled(editavel);
    for (ListaDeCodigos* l : cbNiveis_)
        l->setEnabled(editavel);
    for (ListaDeCodigos* l : cbFornecedores_)
        l->setEnabled(editavel);
    cbEancom_->setEnabled(editavel);
    if (mode() == u"A"_s && lista1TravadaNaAlteracao(variante(), sessao().NivelUsuario))
        edLista1_->setEnabled(false);
    if (listasBloqueadas_) {
        edLista1_->setEnabled(false);
        edLista1Liberada_->setEnabled(false);
    }
    for (PaginaProduto* p : std::as_const(detalhes_))
        p->aoMudarModo();
}

bool TFoCadProduto::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && observacaoPorFornecedor(variante()) && editing() &&
        std::find(std::begin(edFornecedores_), std::end(edFornecedores_), watched) != std::end(edFornecedores_)) {
        guarded([&] {
            if (!obsFornProd_) {
                obsFornProd_ = std::make_unique<TableCursor>(store_, u"ObsFornProd"_s);
                obsFornProd_->open();
            }
            RecebeObsFornProd(*obsFornProd_, filial(), codigo(), this);
        });
        return true;
    }
    if (event->type() == QEvent::FocusIn && editing()) {
        if (watched == edClasFisc_ && ncmPedeAcesso(variante()) && !VerificaAcesso(*store_, 128)) {
            edConversao_->setFocus(Qt::OtherFocusReason);
            return false;
        }
        const auto razao = static_cast<QFocusEvent*>(event)->reason();
        // the focus coming back with the window (after a message or the password box) asks nothing
        if (watched == edLista1_ && lista1PedeAcesso(mode()) && razao != Qt::ActiveWindowFocusReason &&
            razao != Qt::PopupFocusReason && !lista1Pedindo_) {
            // asked once the focus has settled: the box is swapped for its twin
            lista1Pedindo_ = true;
            QMetaObject::invokeMethod(this, &TFoCadProduto::entraLista1, Qt::QueuedConnection);
            return false;
        }
    }
    if (event->type() == QEvent::FocusOut && editing()) {
        auto* saida = static_cast<QFocusEvent*>(event);
        if (watched == edLista1Liberada_ && saida->reason() != Qt::ActiveWindowFocusReason &&
            saida->reason() != Qt::PopupFocusReason) {
            edLista1_->setText(edLista1Liberada_->text());
            recolheLista1();
        }
        saltaAoSair(qobject_cast<QWidget*>(watched), saida);
    }
    if (watched == edReferencia_ && event->type() == QEvent::FocusOut && editing() && mode() != u"C"_s) {
        // leaving towards "Cancelar" checks nothing (the entry is being dropped), nor
        // towards "Gravar", whose checks include this one
        QWidget* destino = QApplication::focusWidget();
        if (destino != cancelButton() && destino != saveButton() && referenciaRecusada())
            QMetaObject::invokeMethod(edReferencia_, [this] { edReferencia_->setFocus(Qt::OtherFocusReason); },
                                      Qt::QueuedConnection);
    }
    return RegisterScreen::eventFilter(watched, event);
}

// Entering "Lista 1" of a product already saved: access code 196 gives the
// twin box, typed in until it is left; a refusal moves on to "Ref.Fornec.".
void TFoCadProduto::entraLista1()
{
    lista1Pedindo_ = false;
    if (!editing() || !edLista1_->hasFocus())
        return;
    if (!lista1Liberada_) {
        contextoAcesso() = {u"ESTPROMA"_s, u"Produto: "_s + QString::number(codigo()), mode()};
        lista1Liberada_ = VerificaAcesso(*store_, 196);
        activateWindow();  // back from the password box, the focus set below is this window's
    }
    if (!lista1Liberada_) {
        edRefFornec_->setFocus(Qt::OtherFocusReason);
        return;
    }
    edLista1Liberada_->setText(edLista1_->text());
    edLista1Liberada_->show();
    edLista1Liberada_->setEnabled(true);
    edLista1Liberada_->setFocus(Qt::OtherFocusReason);
    edLista1Liberada_->selectAll();
    edLista1_->hide();
}

void TFoCadProduto::recolheLista1()
{
    if (edLista1Liberada_->isHidden())
        return;
    edLista1_->show();
    edLista1Liberada_->hide();
}

// The installation's jumps (saltoAoSair), on a move forward by keyboard (Tab or
// Enter): a click goes where the user pointed.
void TFoCadProduto::saltaAoSair(QWidget* campo, QFocusEvent* evento)
{
    if (evento->reason() != Qt::TabFocusReason || !campo)
        return;
    std::optional<CampoComSalto> qual;
    if (campo == edUnidPad_)
        qual = CampoComSalto::Unidade;
    else if (campo == edLista1_ || campo == edLista1Liberada_)
        qual = CampoComSalto::Lista1;
    else if (campo == cbNiveis_[2] || campo->parentWidget() == cbNiveis_[2])
        qual = CampoComSalto::Nivel3;
    if (!qual)
        return;
    QWidget* destino = nullptr;
    switch (saltoAoSair(variante(), sessao().LojaEmpresa, *qual)) {
    case DestinoSalto::Nenhum: return;
    case DestinoSalto::Lista1: destino = edLista1_; break;
    case DestinoSalto::Classificacao: destino = edNiveis_[0]; break;
    case DestinoSalto::Gravar: destino = saveButton(); break;
    }
    QMetaObject::invokeMethod(
        destino, [this, destino] { if (editing() && destino->isEnabled()) destino->setFocus(Qt::TabFocusReason); },
        Qt::QueuedConnection);
}

// "Lista de Preço" during a change, where the button "Preços" opens it, behind
// access code 196; it hides again when another page is chosen.
void TFoCadProduto::btPrecosClick()
{
    if (!botaoPrecosVisivel(variante(), mode()) || !VerificaAcesso(*store_, 196))
        return;
    QWidget* precos = pagina(u"Lista de Preço"_s);
    pages()->setTabVisible(pages()->indexOf(precos), true);
    pages()->setCurrentWidget(precos);
    precosAbertos_ = true;
}

// "Referencia ja cadastrada" when another product of the branch has the typed reference.
bool TFoCadProduto::referenciaRecusada()
{
    if (!confereReferenciaDuplicada(variante(), mesmaReferencia_))
        return false;
    bool recusada = false;
    guarded([&] {
        recusada = referenciaJaCadastrada(store_->db(), filial(), codigo(), edReferencia_->text(), variante());
    });
    if (recusada)
        mostraErro(u"Referencia ja cadastrada"_s);
    return recusada;
}

// ---- insert, change, consult -------------------------------------------------------------------------

bool TFoCadProduto::beforeInsert()
{
    const qint64 atual = codigo();
    lista_->semFiltro();
    Estproma_.locate({u"Filial"_s, u"Cod_Reduz"_s}, {filial(), atual});
    if (!PermitidoNaSessao(u"IncProdutos"_s))
        return false;
    edReferencia_->clear();
    QString central;
    for (const EmpresaLista& e : sessao().ListaEmpresas)
        if (e.loja.toInt() == 0 && !sessao().DiretorioCentral.isEmpty())
            central = e.pasta;
    const qint64 proposta = propoeCodigoProduto(store_->db(), filial(), variante(), central);
    const std::optional<QString> texto = pedeTexto(u"Incluir Novo"_s, u"Codigo"_s, QString::number(proposta));
    if (!texto)
        return false;
    const std::optional<qint64> novo = codigoDigitado(*texto);
    if (!novo)
        return false;  // not a whole number: nothing changes
    if (const QString problema = problemaCodigoNovo(*novo); !problema.isEmpty()) {
        mostraErro(problema);
        return false;
    }
    if (!insereProdutoNovo(Estproma_, filial(), *novo, variante())) {
        refreshGrid();
        return false;
    }
    if (!EditaRegistro(Estproma_)) {
        refreshGrid();
        return false;
    }
    logDescricao_.esquece();
    nivel1Antigo_.clear();
    nivel2Antigo_.clear();
    producaoAntiga_ = Estproma_.asString(u"Producao"_s);
    enterEntry(u"I"_s);
    ajustaPaginas();
    edFisicoPrincipal_->clear();
    edFisicoSecundario_->clear();
    if (inclusaoRepeteUltimo(variante())) {
        const QString* valores[] = {&lembrados_.Nivel1, &lembrados_.Nivel2, &lembrados_.Nivel3, &lembrados_.Nivel4,
                                    &lembrados_.Nivel5};
        for (int i = 0; i < 5; ++i)
            if (!valores[i]->isEmpty())
                edNiveis_[i]->setText(*valores[i]);
        if (!lembrados_.Marca.isEmpty())
            edMarca_->setText(lembrados_.Marca);
        if (!lembrados_.Nome1.isEmpty())
            edNome1_->setText(lembrados_.Nome1);
        if (copiaNcm_ && !lembrados_.CLAS_FISC.isEmpty())
            edClasFisc_->setText(lembrados_.CLAS_FISC);
    }
    edNome1_->setFocus(Qt::OtherFocusReason);
    return false;  // the new product is in edit already: nothing for the base to insert
}

void TFoCadProduto::btAlterarProdutoClick()
{
    if (editing() || !alterButton()->isEnabled())
        return;
    guarded([&] {
        const qint64 atual = codigo();
        lista_->semFiltro();
        Estproma_.locate({u"Filial"_s, u"Cod_Reduz"_s}, {filial(), atual});
        showTableRecord();
        if (!PermitidoNaSessao(u"EditarProduto"_s))
            return;
        if (alteracaoPedeAcesso(variante()) && !VerificaAcesso(*store_, 142))
            return;
        inicioDeEdicao();
    });
}

// The change itself: the lock, the figures, the pages (also after a clone).
void TFoCadProduto::inicioDeEdicao()
{
    edReferencia_->clear();
    RegisterScreen::btAlterarClick();
    if (mode() != u"A"_s)
        return;
    btPrecos_->setVisible(botaoPrecosVisivel(variante(), mode()));
    ajustaPaginas();
    mostraFisico(fisicoDeTodosDepositos(variante()));
}

bool TFoCadProduto::prepareEdit(TableCursor& t)
{
    logDescricao_.lembra(t);
    nivel1Antigo_ = t.asString(u"Nivel1"_s);
    nivel2Antigo_ = t.asString(u"Nivel2"_s);
    producaoAntiga_ = t.asString(u"Producao"_s);
    t.setValue(u"QTD_EMP1"_s, quantidadeReservadaOrcamentos(store_->db(), filial(), codigo()));
    if (t.isNull(u"ProdutoControlado"_s))
        t.setValue(u"ProdutoControlado"_s, false);
    edReferencia_->setText(t.asString(u"REFERENCIA"_s));
    lista1Liberada_ = false;
    recolheLista1();
    return true;
}

void TFoCadProduto::btConsultarClick()
{
    if (editing() || !btConsultar_->isEnabled())
        return;
    guarded([&] {
        const qint64 atual = codigo();
        lista_->semFiltro();
        Estproma_.locate({u"Filial"_s, u"Cod_Reduz"_s}, {filial(), atual});
        showTableRecord();
        nivel1Antigo_ = Estproma_.asString(u"Nivel1"_s);
        nivel2Antigo_ = Estproma_.asString(u"Nivel2"_s);
        edReferencia_->setText(Estproma_.asString(u"REFERENCIA"_s));
        enterEntry(u"C"_s);
        ajustaPaginas();
        mostraFisico(false);
    });
}

void TFoCadProduto::mostraFisico(bool todosDepositos)
{
    guarded([&] {
        const double fisico = fisicoDoMes(*store_, contextoDaSessao(), *Mes::daData(QDate::currentDate()), codigo(),
                                          todosDepositos);
        edFisicoPrincipal_->setText(textoFisico(fisico));
        edFisicoSecundario_->setText(textoFisico(fisico));
    });
}

// ---- save ---------------------------------------------------------------------------------------------

bool TFoCadProduto::validate(TableCursor& t)
{
    if (confereGravacao(t))
        return true;
    // the row now holds what the boxes showed: shown again, a box typed back to
    // its first text is still seen as changed and stored by the next "Gravar"
    loadFields();
    return false;
}

bool TFoCadProduto::confereGravacao(TableCursor& t)
{
    if (!confereCamposObrigatorios(t))
        return false;
    if (const std::optional<ValorInvalido> v = valorNegativo(t)) {
        mostraErro(v->mensagem);
        for (BoundField* f : fields())
            if (f->fieldName().compare(v->campo, Qt::CaseInsensitive) == 0 && f->widget()->isVisible())
                f->widget()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (confereReferenciaDuplicada(variante(), mesmaReferencia_) &&
        referenciaJaCadastrada(store_->db(), filial(), codigo(), edReferencia_->text(), variante())) {
        mostraErro(u"Referencia ja cadastrada"_s);
        pages()->setCurrentWidget(entryPage());
        edReferencia_->setFocus(Qt::OtherFocusReason);
        return false;
    }

    // the audit rows are written before the checks that may still refuse the save
    const Sessao& s = sessao();
    const QString janela = QString::fromUtf16(kJanelaCadProduto);
    const QDateTime agora = QDateTime::currentDateTime();
    const bool inclusao = mode() == u"I"_s;
    GravaLogSistema(*store_, agora, filial(), janela, inclusao ? u"I"_s : u"E"_s, textoAuditoriaGravacao(mode(), t),
                    u"Estproma"_s, s.UsuarioAtual);
    if (!inclusao && t.asString(u"Producao"_s) != producaoAntiga_)
        GravaLogSistema(*store_, agora, filial(), janela, u"E"_s,
                        textoAuditoriaProducao(producaoAntiga_, t.asString(u"Producao"_s)), u"Estproma"_s,
                        s.UsuarioAtual);

    // the save gate: access code 58
    const int v = variante();
    switch (acessoGravacao(v)) {
    case AcessoGravacao::SoNaAlteracao:
        if (!inclusao && !VerificaAcesso(*store_, 58))
            return false;
        break;
    case AcessoGravacao::SoUsuarioComum:
        if (s.NivelUsuario == u"USU"_s && !VerificaAcesso(*store_, 58))
            return false;
        break;
    case AcessoGravacao::Sempre:
        contextoAcesso() = {u"ESTPROMA"_s, u"Produto: "_s + QString::number(codigo()), mode()};
        if (!VerificaAcesso(*store_, 58))
            return false;
        break;
    }

    if (t.asString(u"SITUACAO"_s).trimmed() == u"0"_s) {
        const QStringList bloqueio =
            bloqueioDesativacao(store_->db(), filial(), codigo(), *Mes::daData(QDate::currentDate()), v);
        for (const QString& m : bloqueio)
            mostraMensagem(m);
        if (!bloqueio.isEmpty())
            return false;
    }
    return true;
}

bool TFoCadProduto::saveRecord(TableCursor& t)
{
    aplicaInvariantes(t);
    t.setValue(u"REFERENCIA"_s, referenciaAGravar(variante(), edReferencia_->text(), t));
    if (avisaReferenciaAlterada(variante(), mode(), nivel1Antigo_, nivel2Antigo_, t))
        mostraMensagem(QString::fromUtf16(kReferenciaAlterada));
    if (const QString aviso = avisoMarkupZerado(variante(), Decimal4::fromDouble(t.asFloat(u"LISTA6"_s)));
        !aviso.isEmpty())
        mostraMensagem(aviso);
    modoGravado_ = mode();
    codigoGravado_ = codigo();
    for (PaginaProduto* p : std::as_const(detalhes_))
        p->aoGravar(t, store_->db());
    if (!GravaRegistro(t))
        return false;
    logDescricao_.aposGravar(t);
    gravando_ = {t.asString(u"Nivel1"_s), t.asString(u"Nivel2"_s), t.asString(u"Nivel3"_s), t.asString(u"Nivel4"_s),
                 t.asString(u"Nivel5"_s), t.asString(u"MARCA"_s),  t.asString(u"NOME1"_s),  t.asString(u"CLAS_FISC"_s)};
    return true;
}

void TFoCadProduto::afterSave()
{
    lembrados_ = gravando_;
    clonado_ = false;
    btPrecos_->hide();
    precosAbertos_ = false;
    recolheLista1();
    lista_->aplicaOrdem();
    ajustaPaginas();
    updateStates();
    for (PaginaProduto* p : std::as_const(detalhes_))
        guarded([p] { p->aposGravar(); });
    guarded([&] {
        distribuiProduto(*store_, ContextoDistribuicao::daSessao(), filial(), codigoGravado_, modoGravado_ == u"A"_s,
                         [this](const QString& legenda) {
                             setWindowTitle(legenda.isEmpty() ? u"Cadastro de produtos"_s : legenda);
                             QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                         });
    });
}

// ---- cancel, delete, clone ---------------------------------------------------------------------------------

void TFoCadProduto::cancelRecord(TableCursor& t)
{
    logDescricao_.esquece();
    for (PaginaProduto* p : std::as_const(detalhes_))
        p->aoCancelar(mode());
    if (mode() == u"I"_s)
        descartaProdutoNovo(t);
    else if (mode() == u"A"_s)
        t.cancel();
}

void TFoCadProduto::BotaoCancelarClick()
{
    if (!editing())
        return;
    RegisterScreen::BotaoCancelarClick();
    clonado_ = false;
    btPrecos_->hide();
    precosAbertos_ = false;
    recolheLista1();
    lista_->aplicaOrdem();
    ajustaPaginas();
    updateStates();
}

void TFoCadProduto::btExcluirProdutoClick()
{
    if (editing() || !deleteButton()->isEnabled() || deleteButton()->isHidden())
        return;
    guarded([&] {
        if (!PermitidoNaSessao(u"ExcluirProduto"_s))
            return;
        if (!confirma(u"Confirma exclusao do registro?\r\rNa tela a seguir, informe o motivo da exclusão com no "
                      u"mínimo 10 caracteres..."_s))
            return;
        const QString motivo = pedeTexto(u"Informe o motivo da exclusão :"_s, u"Motivo :"_s).value_or(QString());
        const qint64 produto = codigo();
        std::optional<ResultadoExclusao> r;
        RepeteSeBloqueado(
            [&] { r = excluiProduto(*store_, filial(), produto, motivo, {sessao().UsuarioAtual}); });
        if (r == ResultadoExclusao::MotivoCurto)
            mostraErro(QString::fromUtf16(kMotivoExclusaoCurto));
        else if (r == ResultadoExclusao::ComMovimento)
            mostraErro(QString::fromUtf16(kProdutoComMovimento));
        else if (r == ResultadoExclusao::Excluido)
            mostraInformacao(QString::fromUtf16(kProdutoExcluido));
        refreshGrid();
    });
}

void TFoCadProduto::ClonarProdutoClick()
{
    if (editing() || !Estproma_.active() || !grid()->currentIndex().isValid())
        return;
    if (!confirma(u"Tem certeza que deseja clonar o registro selecionado?"_s))
        return;
    if (!PermitidoNaSessao(u"IncProdutos"_s) || !PermitidoNaSessao(u"EditarProduto"_s))
        return;
    std::optional<qint64> novo;
    try {
        novo = clonaProduto(store_, filial(), codigo());
    } catch (const DbError& e) {
        mostraErro(u"Erro ao clonar produto!\r\r"_s + e.message());
        return;
    }
    if (!novo) {
        mostraErro(u"Erro ao clonar produto!\r\rErro ao posicionar no produto para copia!"_s);
        return;
    }
    guarded([&] {
        Estproma_.refresh();
        lista_->mostraCodigo(*novo);
        Estproma_.locate({u"Filial"_s, u"Cod_Reduz"_s}, {filial(), *novo});
        refreshGrid();
        mostraInformacao(u"Registro clonado com sucesso! Clique em GRAVAR na próxima tela para concluir!"_s);
        inicioDeEdicao();
        clonado_ = mode() == u"A"_s;
        updateStates();
    });
}

// ---- the other buttons ---------------------------------------------------------------------------------------

void TFoCadProduto::btImprimirClick()
{
    if (!editing())
        guarded([&] { lista_->imprime(); });
}

void TFoCadProduto::btMovimentacaoClick()
{
    if (editing())
        guarded([&] { abreMovimentacaoProduto(codigo(), this); });
}

void TFoCadProduto::btImpImportacaoClick() { guarded([&] { abreImpostoImportacao(codigo(), this); }); }

void TFoCadProduto::btNcmClick()
{
    if (!editing() || mode() == u"C"_s)
        return;
    guarded([&] {
        AbreSelecaoMultipla(store_, u" SELECT NCM as Codigo, Descricao as Descricao FROM EstpromaNCM "_s, QString(), 1,
                            edClasFisc_, QString(), u"Codigo"_s, QString(), QString(), QString(), {}, this);
    });
    edClasFisc_->setFocus(Qt::OtherFocusReason);
}

}  // namespace pcp

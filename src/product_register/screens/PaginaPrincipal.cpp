/*
 * Builds the register's main product page and reacts to the register's moments. The constructor
 * lays out three columns of fields bound through campo and colocaComRotulo, plus a row of buttons.
 * aoAbrirRegistro reads branch parameters, relabels for the installation and fills the lookup
 * combos; aoMudarModo and aoEntrar set what can be typed for the current mode. The reference box
 * is unbound, so the page loads and clears it itself and checks it for duplicates when it is left.
 * An event filter asks for access codes on some fields, swaps "Lista 1" for a twin box once code
 * 196 is granted, and runs the installation's Tab jumps. Values captured in aoGravar are promoted
 * in aposGravar and prefill the next inclusion.
 */
#include "PaginaPrincipal.h"

#include "BoundWidgets.h"
#include "ButtonRow.h"
#include "CadastroProduto.h"
#include "CamposProduto.h"
#include "ConsultasProduto.h"
#include "LookupCombo.h"
#include "Messages.h"
#include "Parametros.h"
#include "RegrasCadastroProduto.h"
#include "RegrasPrecoTela.h"
#include "SelecaoMultipla.h"
#include "Sessao.h"
#include "TFormSenha.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Choices for the "Tipo Produto" combo bound to TipoItemSped; each pair stores the two-digit code
// as the value and shows that code followed by its description.
const QList<Choice> kTiposItemSped{
    {u"00"_s, u"00 Mercadoria para Revenda;"_s}, {u"01"_s, u"01 Matéria-Prima;"_s},
    {u"02"_s, u"02 Embalagem;"_s},               {u"03"_s, u"03 Produto em Processo;"_s},
    {u"04"_s, u"04 Produto Acabado;"_s},         {u"05"_s, u"05 Subproduto;"_s},
    {u"06"_s, u"06 Produto Intermediário;"_s},   {u"07"_s, u"07 Material de Uso e Consumo;"_s},
    {u"08"_s, u"08 Ativo Imobilizado;"_s},       {u"09"_s, u"09 Serviços;"_s},
    {u"10"_s, u"10 Outros insumos;"_s},          {u"99"_s, u"99 Outras;"_s}};

// Shared by recusaReferencia and the focus-out check in eventFilter, so both refusals show the
// same text.
const QString kReferenciaJaCadastrada = u"Referencia ja cadastrada"_s;

}  // namespace

// Both tables are built on the register's store here, opened in aoAbrirRegistro before they fill
// the CT and service-list combos, and closed in aoFecharRegistro.
PaginaPrincipal::PaginaPrincipal(RegistroDoProduto& registro, QWidget* parent)
    : PaginaProduto(registro, u"Principal"_s, parent), ctDubla_(registro.store(), u"CTDubla"_s),
      codListaServicos_(registro.store(), u"CodListaServicos"_s)
{
    // Three columns side by side, with only the first stretching (factor 1) and the other two at
    // natural width; the button row goes under them.
    auto* pagina = new QVBoxLayout(this);
    pagina->setContentsMargins(0, 0, 0, 0);
    auto* colunas = new QHBoxLayout;
    pagina->addLayout(colunas);
    colunas->addLayout(montaNomes(), 1);
    colunas->addLayout(montaCodigos(), 0);
    colunas->addLayout(montaMedidas(), 0);
    pagina->addLayout(montaBotoes());
}

// First column: names, observations, references, classification.
QLayout* PaginaPrincipal::montaNomes()
{
    auto* a = new QGridLayout;
    // The code is shown but set read-only, so it is never typed.
    FieldEdit* edCodigo = campo(u"Cod_Reduz"_s, u"Codigo"_s, 90);
    edCodigo->setAccess(FieldAccess::ReadOnly);
    colocaComRotulo(a, 0, 0, u"Codigo"_s, edCodigo);
    edNome1_ = campo(u"NOME1"_s, u"Nome"_s);
    colocaComRotulo(a, 1, 0, u"Nome"_s, edNome1_, 3);
    edUnidPad_ = campo(u"UNID_PAD"_s, u"Unidade"_s, 50);
    // Filtered so that leaving the unit by Tab can trigger the installation's jump in saltaAoSair.
    edUnidPad_->installEventFilter(this);
    colocaComRotulo(a, 2, 0, u"Unidade"_s, edUnidPad_);
    colocaComRotulo(a, 3, 0, u"Nome 2"_s, campo(u"NOME2"_s, u"Nome 2"_s), 3);
    colocaComRotulo(a, 4, 0, u"Nome 3"_s, campo(u"NOME3"_s, u"Nome 3"_s), 3);
    edLista1_ = campo(u"LISTA1"_s, u"Lista 1"_s, 120);
    edLista1_->installEventFilter(this);
    lbLista1_ = colocaComRotulo(a, 5, 0, u"Lista 1"_s, edLista1_);
    // A twin bound to the same LISTA1 field, hidden until access code 196 is granted; it sits in
    // the first box's grid cell so swapping the two does not move the layout.
    edLista1Liberada_ = campo(u"LISTA1"_s, u"Lista 1"_s, 120);
    edLista1Liberada_->setObjectName(u"edLista1Liberada"_s);
    edLista1Liberada_->installEventFilter(this);
    edLista1Liberada_->hide();
    a->addWidget(edLista1Liberada_, 5, 1);  // in the place of the first box
    colocaComRotulo(a, 6, 0, u"Observacao 1"_s, campo(u"OBSERV1"_s, u"Observacao 1"_s), 3);
    colocaComRotulo(a, 7, 0, u"Observacao 2"_s, campo(u"OBSERV2"_s, u"Observacao 2"_s), 3);
    edRefFornec_ = campo(u"RefFornec"_s, u"Ref.Fornec."_s, 150);
    colocaComRotulo(a, 8, 0, u"Ref.Fornec."_s, edRefFornec_);
    // Only while editing, and only where referenciaCopiaRefFornec says so for this installation,
    // finishing Ref.Fornec. overwrites whatever Referencia held.
    connect(edRefFornec_, &QLineEdit::editingFinished, this, [this] {
        if (editando() && referenciaCopiaRefFornec(variante()))
            edReferencia_->setText(edRefFornec_->text());
    });
    // Referencia is a plain QLineEdit rather than a bound field; its maximum length comes from the
    // REFERENCIA field's size in the product definition, so the definition must contain that
    // field.
    edReferencia_ = new QLineEdit(this);
    edReferencia_->setObjectName(u"edReferencia"_s);
    edReferencia_->setMaxLength(registro().produto().def().findField(u"REFERENCIA"_s)->size);
    edReferencia_->setMaximumWidth(170);
    edReferencia_->installEventFilter(this);
    colocaComRotulo(a, 9, 0, u"Referencia"_s, edReferencia_);
    // Makes Tab go from Ref.Fornec. straight to Referencia.
    QWidget::setTabOrder(edRefFornec_, edReferencia_);

    auto* grupo = new QGroupBox(u"Classificação"_s, this);
    grupo->setObjectName(u"gbClassificacao"_s);
    auto* gc = new QGridLayout(grupo);
    // Five classification levels, each a bound edit with a ListaDeCodigos next to it; for n = 3
    // the reload function reads Nivel3 and Descric3 from Estniv3 for the current branch, ordered
    // by db.textoDobrado of Descric3.
    for (int n = 1; n <= 5; ++n) {
        FieldEdit* e = campo(u"Nivel%1"_s.arg(n), u"Nivel %1"_s.arg(n));
        e->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* lista = new ListaDeCodigos(u"cbNivel%1"_s.arg(n), e, this);
        lista->setRele([this, n] {
            QList<QPair<QString, QString>> itens;
            Database& db = registro().store()->db();
            Statement st = db.prepare(u"SELECT Nivel%1, Descric%1 FROM Estniv%1 WHERE Filial = ? ORDER BY %2"_s.arg(
                QString::number(n), db.textoDobrado(u"Descric%1"_s.arg(n))));
            st.bindList({filial()});
            while (st.next())
                itens.append({st.textValue(0), st.textValue(1)});
            return itens;
        });
        colocaComRotulo(gc, n - 1, 0, u"Nivel %1"_s.arg(n), e);
        gc->addWidget(lista, n - 1, 2);
        // Kept so repeteUltimo can fill the levels and aoMudarModo and saltaAoSair can reach the
        // lists.
        edNiveis_[n - 1] = e;
        cbNiveis_[n - 1] = lista;
    }
    // Only the third list is filtered, because it is where the Nivel3 jump starts.
    cbNiveis_[2]->installEventFilter(this);
    // Choosing a level-5 code copies the list's shown text into Marca, only where marcaSegueNivel5
    // holds for the installation.
    connect(cbNiveis_[4], &ListaDeCodigos::codigoEscolhido, this, [this] {
        if (marcaSegueNivel5(variante()))
            edMarca_->setText(cbNiveis_[4]->currentText());
    });
    gc->setColumnStretch(2, 1);
    a->addWidget(grupo, 10, 0, 1, 4);
    a->setRowStretch(11, 1);
    a->setColumnStretch(3, 1);
    return a;
}

// Second column: location, fiscal classification, transport and fiscal codes.
QLayout* PaginaPrincipal::montaCodigos()
{
    auto* b = new QGridLayout;
    // The label is kept because ajustaInstalacao renames it per installation; the same holds for
    // the Lista 1, Comprimento and Tipo labels.
    edLocaliza_ = campo(u"LOCALIZA"_s, u"Localização"_s, 170);
    lbLocaliza_ = colocaComRotulo(b, 0, 0, u"Localização"_s, edLocaliza_);
    edMarca_ = campo(u"MARCA"_s, u"Marca"_s, 170);
    colocaComRotulo(b, 1, 0, u"Marca"_s, edMarca_);
    edClasFisc_ = campo(u"CLAS_FISC"_s, u"Class.Fiscal - NCM"_s, 90);
    // Filtered so that entering the NCM can require access code 128 (see eventFilter).
    edClasFisc_->installEventFilter(this);
    btNcm_ = makeButton(u"btNcm"_s, u"!"_s);
    btNcm_->setFixedWidth(28);
    connect(btNcm_, &QPushButton::clicked, this, &PaginaPrincipal::btNcmClick);
    auto* ncm = new QHBoxLayout;
    ncm->addWidget(edClasFisc_);
    ncm->addWidget(btNcm_);
    ncm->addStretch(1);
    auto* rotuloNcm = new QLabel(u"Class.Fiscal - NCM"_s);
    rotuloNcm->setBuddy(edClasFisc_);
    rotuloNcm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    b->addWidget(rotuloNcm, 2, 0);
    b->addLayout(ncm, 2, 1);
    edConversao_ = campo(u"CONVERSAO"_s, u"Conversão"_s, 110);
    colocaComRotulo(b, 3, 0, u"Conversão"_s, edConversao_);
    colocaComRotulo(b, 4, 0, u"Multiplicador"_s, campo(u"Multiplicador"_s, u"Multiplicador"_s, 110));
    // Filled from ctDubla_ when the register opens; the bound CT edit sits beside the combo.
    cbCT_ = new LookupCombo(u"CodCT"_s, u"Codigo"_s, u"Nome"_s, FieldAccess::Editable, this);
    registro().ligaAoProduto(u"CT"_s, cbCT_);
    auto* ct = new QHBoxLayout;
    ct->addWidget(cbCT_, 1);
    ct->addWidget(campo(u"CT"_s, u"CT"_s, 80));
    auto* rotuloCT = new QLabel(u"CT"_s);
    rotuloCT->setBuddy(cbCT_);
    rotuloCT->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    b->addWidget(rotuloCT, 5, 0);
    b->addLayout(ct, 5, 1);
    colocaComRotulo(b, 6, 0, u"Classe"_s, campo(u"Classe"_s, u"Classe"_s, 50));
    colocaComRotulo(b, 7, 0, u"Cod. ONU"_s, campo(u"Cod_Onu"_s, u"Cod. ONU"_s, 70));
    colocaComRotulo(b, 8, 0, u"Classe de Risco"_s, campo(u"ClasseDeRisco"_s, u"Classe de Risco"_s, 80));
    colocaComRotulo(b, 9, 0, u"Grupo Embalagem"_s, campo(u"GrupoEmbalagem"_s, u"Grupo Embalagem"_s, 80));
    auto* cbSitTrib = new ChoiceCombo(u"SIT_TRIBUT"_s, FieldAccess::Editable, this);
    cbSitTrib->setChoices({{u"0"_s, u"0 - Nacional"_s},
                           {u"1"_s, u"1 - Estrangeira Importação direta"_s},
                           {u"2"_s, u"2 - Estrangeira Adquirida no mercado interno"_s}});
    registro().ligaAoProduto(u"Sit.Trib(Origem)"_s, cbSitTrib);
    colocaComRotulo(b, 10, 0, u"Sit.Trib(Origem)"_s, cbSitTrib);
    auto* cbTipoItem = new ChoiceCombo(u"TipoItemSped"_s, FieldAccess::Editable, this);
    cbTipoItem->setChoices(kTiposItemSped);
    registro().ligaAoProduto(u"Tipo Produto"_s, cbTipoItem);
    colocaComRotulo(b, 11, 0, u"Tipo Produto"_s, cbTipoItem);
    auto* cbComplemento = new ChoiceCombo(u"TipoComplementoNfe"_s, FieldAccess::Editable, this);
    // These choices use integer values, whereas the other combos store text codes.
    cbComplemento->setChoices(
        {{0, u"0 - Sem Complemento"_s}, {1, u"1 - Veículos"_s}, {2, u"2 - Medicamentos"_s}});
    registro().ligaAoProduto(u"Complementar Nf-e"_s, cbComplemento);
    colocaComRotulo(b, 12, 0, u"Complementar Nf-e"_s, cbComplemento);
    colocaComRotulo(b, 13, 0, u"Codigo EAN"_s, campo(u"GTIN_cEAN"_s, u"Codigo EAN"_s, 150));
    b->setRowStretch(14, 1);
    return b;
}

// Third column: measures, lot, units, taxes.
QLayout* PaginaPrincipal::montaMedidas()
{
    auto* c = new QGridLayout;
    edComprimento_ = campo(u"Comprimento"_s, u"Comprimento"_s, 110);
    lbComprimento_ = colocaComRotulo(c, 0, 0, u"Comprimento"_s, edComprimento_);
    colocaComRotulo(c, 1, 0, u"Largura"_s, campo(u"Largura"_s, u"Largura"_s, 110));
    colocaComRotulo(c, 2, 0, u"Altura"_s, campo(u"Altura"_s, u"Altura"_s, 110));
    colocaComRotulo(c, 3, 0, u"Lote"_s, campo(u"Lote"_s, u"Lote"_s, 110));
    FieldEdit* edDataLote = campo(u"DataLote"_s, u"Data"_s, 110);
    edDataLote->setEditMask(u"!99/99/0000;1;_"_s);
    colocaComRotulo(c, 4, 0, u"Data"_s, edDataLote);
    colocaComRotulo(c, 5, 0, u"Din"_s, campo(u"DIN"_s, u"Din"_s, 70));
    colocaComRotulo(c, 6, 0, u"Unid.Consumo"_s, campo(u"Unid_Consumo"_s, u"Unid.Consumo"_s, 50));
    colocaComRotulo(c, 7, 0, u"Qtd.Conversão"_s, campo(u"Qtd_Conv"_s, u"Qtd.Conversão"_s, 110));
    // named by its field in messages: the required-field texts say "Campo tipo do produto"
    edTipo_ = campo(u"TIPO"_s, u"TIPO"_s, 40);
    // The edit and its label are shown or hidden together by ajustaInstalacao (tipoVisivel).
    lbTipo_ = colocaComRotulo(c, 8, 0, u"Grade Secund."_s, edTipo_);

    auto* tributacao = new QGroupBox(u"Tributação :"_s, this);
    tributacao->setObjectName(u"gbTributacao"_s);
    auto* t = new QGridLayout(tributacao);
    colocaComRotulo(t, 0, 0, u"Aliquota Pis"_s, campo(u"PercPis"_s, u"Aliquota Pis"_s, 80));
    auto* ckPis = new FieldTextCheck(u"PisAliqQtd"_s, u"Pis Aliq. em R$"_s, u"R"_s, QString(), this);
    registro().ligaAoProduto(u"Pis Aliq. em R$"_s, ckPis);
    t->addWidget(ckPis, 0, 2);
    colocaComRotulo(t, 1, 0, u"Aliquota Cofins"_s, campo(u"PercCofins"_s, u"Aliquota Cofins"_s, 80));
    auto* ckCofins = new FieldTextCheck(u"CofinsAliqQtd"_s, u"Cofins Aliq. em R$"_s, u"R"_s, QString(), this);
    registro().ligaAoProduto(u"Cofins Aliq. em R$"_s, ckCofins);
    t->addWidget(ckCofins, 1, 2);
    colocaComRotulo(t, 2, 0, u"Subst.Tribut."_s, campo(u"SUBST_TRIB"_s, u"Subst.Tribut."_s, 40));
    colocaComRotulo(t, 3, 0, u"Aliquota Ipi"_s, campo(u"PER_IPI_S"_s, u"Aliquota Ipi"_s, 80));
    cbCListServ_ = new LookupCombo(u"CListServ"_s, u"CListServ"_s, u"Descricao"_s, FieldAccess::Editable, this);
    cbCListServ_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbCListServ_->setMinimumContentsLength(16);
    registro().ligaAoProduto(u"Cod Lista Serviços"_s, cbCListServ_);
    auto* rotuloServ = new QLabel(u"Cod Lista Serviços (Serviço \\ Mão de Obra)"_s);
    rotuloServ->setBuddy(cbCListServ_);
    t->addWidget(rotuloServ, 4, 0, 1, 3);
    t->addWidget(cbCListServ_, 5, 0, 1, 3);
    auto* ckIssqn = new FieldTextCheck(u"IssqnRetido"_s, u"Retenção de ISSQN"_s, u"S"_s, u"N"_s, this);
    registro().ligaAoProduto(u"Retenção de ISSQN"_s, ckIssqn);
    t->addWidget(ckIssqn, 6, 0, 1, 3);
    c->addWidget(tributacao, 9, 0, 1, 2);

    // Shown only where fisicoNaPrincipal holds; edFisico_ is a computed box that is written
    // through mostraFisico rather than bound to a field.
    painelFisico_ = new QWidget(this);
    painelFisico_->setObjectName(u"pnFisico"_s);
    auto* pf = new QGridLayout(painelFisico_);
    pf->setContentsMargins(0, 0, 0, 0);
    edFisico_ = caixaCalculada(u"edFisicoPrincipal"_s);
    colocaComRotulo(pf, 0, 0, u"Fisico"_s, edFisico_);
    colocaComRotulo(pf, 1, 0, u"Comissão"_s, campo(u"PER_COMIS1"_s, u"Comissão"_s, 80));
    c->addWidget(painelFisico_, 10, 0, 1, 2);
    c->setRowStretch(11, 1);
    return c;
}

// The buttons of the page, under the columns.
QLayout* PaginaPrincipal::montaBotoes()
{
    auto* botoes = new QHBoxLayout;
    btMovimentacao_ = makeButton(u"btMovimentacao"_s, u"Movimentação"_s);
    btImpImportacao_ = makeButton(u"btImpImportacao"_s, u"Imp Importação"_s);
    btPrecos_ = makeButton(u"btPrecos"_s, u"Preços"_s);
    connect(btMovimentacao_, &QPushButton::clicked, this, &PaginaPrincipal::btMovimentacaoClick);
    connect(btImpImportacao_, &QPushButton::clicked, this, &PaginaPrincipal::btImpImportacaoClick);
    // Hidden until aoEntrar in mode "A" shows it as botaoPrecosVisivel decides; saving and
    // cancelling hide it again. No click handler is connected here.
    btPrecos_->hide();
    for (QPushButton* bt : {btMovimentacao_, btImpImportacao_, btPrecos_})
        botoes->addWidget(bt);
    botoes->addStretch(1);
    return botoes;
}

// The field the register puts the focus on first.
QWidget* PaginaPrincipal::primeiroCampo() const { return edNome1_; }

// ---- the register's moments ----------------------------------------------------------------------

void PaginaPrincipal::aoAbrirRegistro()
{
    Database& db = registro().store()->db();
    const QString fil = QString::number(filial());
    // Both parameters are read per branch: one lets repeteUltimo copy the NCM, the other feeds the
    // duplicate-reference check.
    copiaNcm_ = LeParametroLogico(db, fil, u"CopiaClassFiscCadNovoProduto"_s);
    mesmaReferencia_ = LeParametroLogico(db, fil, u"PermiteCadProdMesmaRef"_s);
    ajustaInstalacao();
    // Each table is opened before its combo is filled from it.
    ctDubla_.open();
    cbCT_->fill(ctDubla_);
    codListaServicos_.open();
    cbCListServ_->fill(codListaServicos_);
    for (ListaDeCodigos* l : cbNiveis_)
        l->rele();
    // Forgetting the remembered values means the first inclusion after an opening gets no prefill
    // from repeteUltimo.
    lembrados_ = {};
}

void PaginaPrincipal::aoFecharRegistro()
{
    ctDubla_.close();
    codListaServicos_.close();
    // Referencia is unbound, so nothing else clears it when the register closes.
    edReferencia_->clear();
}

void PaginaPrincipal::ajustaInstalacao()
{
    const int v = variante();
    lbLocaliza_->setText(rotuloLocalizacao(v));
    lbComprimento_->setText(rotuloComprimento(v));
    lbLista1_->setText(rotuloLista1(v, sessao().LojaEmpresa));
    // When tamanhoNome1 gives no size for this installation, the limit passed is 0.
    edNome1_->setTypingLimit(tamanhoNome1(v).value_or(0));
    painelFisico_->setVisible(fisicoNaPrincipal(v));
    edTipo_->setVisible(tipoVisivel(v));
    lbTipo_->setVisible(tipoVisivel(v));
}

void PaginaPrincipal::aoMudarModo()
{
    // Only the unbound widgets and the lists are switched here. Lista 1 is then disabled in mode
    // "A" when lista1TravadaNaAlteracao holds for the user's level, and both Lista 1 boxes are
    // disabled when the register's lists are blocked.
    const bool editavel = alterando();
    edReferencia_->setEnabled(editavel && referenciaDigitavel(variante()));
    btNcm_->setEnabled(editavel);
    for (ListaDeCodigos* l : cbNiveis_)
        l->setEnabled(editavel);
    if (registro().modo() == u"A"_s && lista1TravadaNaAlteracao(variante(), sessao().NivelUsuario))
        edLista1_->setEnabled(false);
    if (registro().listasBloqueadas()) {
        edLista1_->setEnabled(false);
        edLista1Liberada_->setEnabled(false);
    }
}

void PaginaPrincipal::aoEntrar()
{
    const QString modo = registro().modo();
    // An inclusion starts with an empty reference, takes the remembered classification, and
    // focuses Nome; the other modes load the reference from the product's REFERENCIA.
    if (modo == u"I"_s) {
        edReferencia_->clear();
        repeteUltimo();
        edNome1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    edReferencia_->setText(registro().produto().asString(u"REFERENCIA"_s));
    if (modo == u"A"_s) {
        // Resetting the grant means each new alteration asks for code 196 again; the twin is
        // folded in case it was left open.
        lista1Liberada_ = false;
        recolheLista1();
        btPrecos_->setVisible(botaoPrecosVisivel(variante(), modo));
    }
}

// The new product starts where the last saved one was classified.
void PaginaPrincipal::repeteUltimo()
{
    if (!inclusaoRepeteUltimo(variante()))
        return;
    // Empty remembered values never overwrite a field: if the last save had Nivel1 "01" and an
    // empty Nivel2, only Nivel1 is filled.
    const QString* valores[] = {&lembrados_.Nivel1, &lembrados_.Nivel2, &lembrados_.Nivel3, &lembrados_.Nivel4,
                                &lembrados_.Nivel5};
    for (int i = 0; i < 5; ++i)
        if (!valores[i]->isEmpty())
            edNiveis_[i]->setText(*valores[i]);
    if (!lembrados_.Marca.isEmpty())
        edMarca_->setText(lembrados_.Marca);
    if (!lembrados_.Nome1.isEmpty())
        edNome1_->setText(lembrados_.Nome1);
    // The NCM is copied only when CopiaClassFiscCadNovoProduto is set for the branch.
    if (copiaNcm_ && !lembrados_.CLAS_FISC.isEmpty())
        edClasFisc_->setText(lembrados_.CLAS_FISC);
}

void PaginaPrincipal::aoGravar(TableCursor& t, Database&)
{
    // Captured from the cursor being saved and promoted to lembrados_ only in aposGravar, so a
    // save that stops between the two leaves the remembered values unchanged.
    gravando_ = {t.asString(u"Nivel1"_s), t.asString(u"Nivel2"_s), t.asString(u"Nivel3"_s), t.asString(u"Nivel4"_s),
                 t.asString(u"Nivel5"_s), t.asString(u"MARCA"_s),  t.asString(u"NOME1"_s),  t.asString(u"CLAS_FISC"_s)};
}

void PaginaPrincipal::aposGravar()
{
    lembrados_ = gravando_;
    btPrecos_->hide();
    recolheLista1();
}

void PaginaPrincipal::aoCancelar(const QString&)
{
    btPrecos_->hide();
    recolheLista1();
}

// ---- the reference -------------------------------------------------------------------------------

QString PaginaPrincipal::referencia() const { return edReferencia_->text(); }

bool PaginaPrincipal::referenciaRepetida() const
{
    // The lookup runs only when confereReferenciaDuplicada, given the PermiteCadProdMesmaRef
    // parameter, asks for it; it receives the branch, the current product code and the typed text.
    return confereReferenciaDuplicada(variante(), mesmaReferencia_) &&
           referenciaJaCadastrada(registro().store()->db(), filial(), registro().codigoProduto(),
                                  edReferencia_->text(), variante());
}

void PaginaPrincipal::recusaReferencia()
{
    mostraErro(kReferenciaJaCadastrada);
    // Returns the register to the main page first, so that the focus lands on a visible box.
    registro().mostraPrincipal();
    edReferencia_->setFocus(Qt::OtherFocusReason);
}

void PaginaPrincipal::mostraFisico(const QString& texto) { edFisico_->setText(texto); }

// ---- focus: access codes, "Lista 1", the installation's jumps ---------------------------------

bool PaginaPrincipal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && editando()) {
        // If the installation protects the NCM and access 128 is refused, the focus skips to
        // Conversão; returning false lets the event reach the field anyway.
        if (watched == edClasFisc_ && ncmPedeAcesso(variante()) &&
            !VerificaAcesso(*registro().store(), 128)) {
            edConversao_->setFocus(Qt::OtherFocusReason);
            return false;
        }
        const auto razao = static_cast<QFocusEvent*>(event)->reason();
        // the focus coming back with the window (after a message or the password box) asks nothing
        if (watched == edLista1_ && lista1PedeAcesso(registro().modo()) && razao != Qt::ActiveWindowFocusReason &&
            razao != Qt::PopupFocusReason && !lista1Pedindo_) {
            // asked once the focus has settled: the box is swapped for its twin
            lista1Pedindo_ = true;
            // Queued so that the password box opens after this focus change completes;
            // lista1Pedindo_ stops a second request while one is still pending.
            QMetaObject::invokeMethod(this, &PaginaPrincipal::entraLista1, Qt::QueuedConnection);
            return false;
        }
    }
    if (event->type() == QEvent::FocusOut && editando()) {
        auto* saida = static_cast<QFocusEvent*>(event);
        // Leaving the twin for real (not because a message or popup took the window) copies its
        // text back to the first box and folds it.
        if (watched == edLista1Liberada_ && saida->reason() != Qt::ActiveWindowFocusReason &&
            saida->reason() != Qt::PopupFocusReason) {
            edLista1_->setText(edLista1Liberada_->text());
            recolheLista1();
        }
        // Runs for every filtered widget that loses the focus; saltaAoSair itself decides whether
        // the widget has a jump.
        saltaAoSair(qobject_cast<QWidget*>(watched), saida);
    }
    if (watched == edReferencia_ && event->type() == QEvent::FocusOut && editando() &&
        registro().modo() != u"C"_s) {
        // leaving towards "Cancelar" checks nothing (the entry is being dropped), nor
        // towards "Gravar", whose checks include this one
        QWidget* destino = QApplication::focusWidget();
        bool repetida = false;
        if (destino != registro().botaoCancelar() && destino != registro().botaoGravar())
            registro().guarded([&] { repetida = referenciaRepetida(); });
        if (repetida) {
            mostraErro(kReferenciaJaCadastrada);
            // Queued so the focus returns to Referencia only after the move to the destination has
            // finished; a direct call would be overridden by that move.
            QMetaObject::invokeMethod(
                edReferencia_, [this] { edReferencia_->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        }
    }
    return PaginaProduto::eventFilter(watched, event);
}

// Entering "Lista 1" of a product already saved: access code 196 gives the
// twin box, typed in until it is left; a refusal moves on to "Ref.Fornec.".
void PaginaPrincipal::entraLista1()
{
    // Cleared first so a later focus entry can queue a new request, even when this one returns
    // early.
    lista1Pedindo_ = false;
    // The queued call may arrive after the user has moved on or the entry has ended; in that case
    // it does nothing.
    if (!editando() || !edLista1_->hasFocus())
        return;
    if (!lista1Liberada_) {
        // The context is set before VerificaAcesso, naming the table, the product code and the
        // mode.
        contextoAcesso() = {u"ESTPROMA"_s, u"Produto: "_s + QString::number(registro().codigoProduto()),
                            registro().modo()};
        lista1Liberada_ = VerificaAcesso(*registro().store(), 196);
        // Without reactivating the window, the focus set below could go to the password box's
        // window.
        window()->activateWindow();  // back from the password box, the focus set below is this window's
    }
    if (!lista1Liberada_) {
        edRefFornec_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The twin takes the current text, fully selected, and replaces the first box until it is
    // left.
    edLista1Liberada_->setText(edLista1_->text());
    edLista1Liberada_->show();
    edLista1Liberada_->setEnabled(true);
    edLista1Liberada_->setFocus(Qt::OtherFocusReason);
    edLista1Liberada_->selectAll();
    edLista1_->hide();
}

void PaginaPrincipal::recolheLista1()
{
    // Does nothing when the twin is already folded.
    if (edLista1Liberada_->isHidden())
        return;
    edLista1_->show();
    edLista1Liberada_->hide();
}

// The installation's jumps (saltoAoSair), on a move forward by keyboard (Tab or
// Enter): a click goes where the user pointed.
void PaginaPrincipal::saltaAoSair(QWidget* campo, QFocusEvent* evento)
{
    // Only a Tab move jumps.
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
    // The installation and the store (LojaEmpresa) pick the destination; Nenhum leaves Qt's own
    // Tab move in place.
    switch (saltoAoSair(variante(), sessao().LojaEmpresa, *qual)) {
    case DestinoSalto::Nenhum: return;
    case DestinoSalto::Lista1: destino = edLista1_; break;
    case DestinoSalto::Classificacao: destino = edNiveis_[0]; break;
    case DestinoSalto::Gravar: destino = registro().botaoGravar(); break;
    }
    if (!destino)
        return;
    // Queued so it runs after Qt's own Tab move and overrides it; editing and the destination's
    // enabled state are checked again because either may have changed meanwhile.
    QMetaObject::invokeMethod(
        destino, [this, destino] { if (editando() && destino->isEnabled()) destino->setFocus(Qt::TabFocusReason); },
        Qt::QueuedConnection);
}

// ---- the buttons ---------------------------------------------------------------------------------

void PaginaPrincipal::btNcmClick()
{
    // Only while altering: a multiple selection over EstpromaNCM writes the chosen Codigo into the
    // NCM box, and the focus then returns there.
    if (!alterando())
        return;
    registro().guarded([&] {
        AbreSelecaoMultipla(registro().store(), u" SELECT NCM as Codigo, Descricao as Descricao FROM EstpromaNCM "_s,
                            QString(), 1, edClasFisc_, QString(), u"Codigo"_s, QString(), QString(), QString(), {},
                            window());
    });
    edClasFisc_->setFocus(Qt::OtherFocusReason);
}

void PaginaPrincipal::btMovimentacaoClick()
{
    // Movement opens only while editing; Imp Importação (below) has no such condition.
    if (editando())
        registro().guarded([&] { abreMovimentacaoProduto(registro().codigoProduto(), window()); });
}

void PaginaPrincipal::btImpImportacaoClick()
{
    registro().guarded([&] { abreImpostoImportacao(registro().codigoProduto(), window()); });
}

}  // namespace pcp

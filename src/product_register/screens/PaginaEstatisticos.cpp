/*
 * Builds the Estatísticos page as three grouped columns of boxes bound to product fields: the last
 * purchase and sale, the stock quantities, and the cost and markup fields. Leaving a cost, price
 * or markup box runs aplicaRegraPreco with that box's own EventoPreco, and showing the page in
 * mode "A" runs EntraEstatisticos. The markup is stored as a code in a hidden box and chosen from
 * a list of the branch's markups, which is reloaded when the register opens and after the markup
 * register closes. Reserved quantity 1 stays read-only until, in mode "A" and where the variant
 * requires it, access code 58 opens it.
 */
#include "PaginaEstatisticos.h"

#include "CamposProduto.h"
#include "L_AutSen.h"
#include "RegrasCadastroProduto.h"
#include "RegrasPrecoTela.h"
#include "ScreenRegistry.h"
#include "TFormSenha.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Only creates and names the group; the caller gives it a layout and places it in the page's
// columns.
QGroupBox* grupo(const QString& nome, QWidget* pai)
{
    auto* g = new QGroupBox(pai);
    g->setObjectName(nome);
    return g;
}

}  // namespace

// With stretches of 3, 2 and 3, the statistics and markup groups get equal widths, each one and a
// half times the width of the stock group.
PaginaEstatisticos::PaginaEstatisticos(RegistroDoProduto& registro, QWidget* parent)
    : PaginaProduto(registro, u"Estatísticos"_s, parent)
{
    auto* colunas = new QHBoxLayout(this);
    colunas->addWidget(montaEstatisticas(), 3);
    colunas->addWidget(montaEstoque(), 2);
    colunas->addWidget(montaMarkup(), 3);
}

// Every box here comes from the register bound to a product field, so its value follows the
// record; this only caps its width, at 110 unless another width is given.
FieldEdit* PaginaEstatisticos::caixa(const QString& campo, const QString& rotulo, int largura)
{
    FieldEdit* e = registro().campoDoProduto(campo, rotulo);
    e->setMaximumWidth(largura);
    return e;
}

// Date boxes are 100 wide and take the same edit mask that PaginaListaPreco gives its date fields.
FieldEdit* PaginaEstatisticos::data(const QString& campo, const QString& rotulo)
{
    FieldEdit* e = caixa(campo, rotulo, 100);
    e->setEditMask(u"!99/99/0000;1;_"_s);
    return e;
}

// The last purchase on the left, the last sale on the right.
QWidget* PaginaEstatisticos::montaEstatisticas()
{
    QGroupBox* g = grupo(u"gbEstatisticas"_s, this);
    auto* l = new QGridLayout(g);
    colocaComRotulo(l, 0, 0, u"Fornecedor"_s, caixa(u"Cod_Ult_Fo"_s, u"Fornecedor"_s, 90));
    colocaComRotulo(l, 1, 0, u"Ord.Compra"_s, data(u"DATA_ORDC"_s, u"Ord.Compra"_s));
    colocaComRotulo(l, 2, 0, u"Entrada"_s, data(u"DATA_ENTR"_s, u"Entrada"_s));
    colocaComRotulo(l, 3, 0, u"Preço entrada"_s, caixa(u"PRECO_ENTR"_s, u"Preço entrada"_s));
    colocaComRotulo(l, 4, 0, u"Quantidade"_s, caixa(u"QTD_ENTR"_s, u"Quantidade"_s));
    colocaComRotulo(l, 0, 2, u"Cliente"_s, caixa(u"Cod_Ult_Cl"_s, u"Cliente"_s, 90));
    colocaComRotulo(l, 1, 2, u"Pedido"_s, data(u"DATA_PED"_s, u"Pedido"_s));
    colocaComRotulo(l, 2, 2, u"Saida"_s, data(u"DATA_VEND"_s, u"Saida"_s));
    colocaComRotulo(l, 3, 2, u"Preço"_s, caixa(u"PRECO_VEND"_s, u"Preço"_s));
    colocaComRotulo(l, 4, 2, u"Quantidade"_s, caixa(u"QTD_VEND"_s, u"Quantidade"_s));
    // Row 5 takes the spare height, keeping the five rows at the top of the group.
    l->setRowStretch(5, 1);
    return g;
}

QWidget* PaginaEstatisticos::montaEstoque()
{
    QGroupBox* g = grupo(u"gbEstoque"_s, this);
    auto* l = new QGridLayout(g);
    colocaComRotulo(l, 0, 0, u"Embalagem"_s, caixa(u"QTD_EMB"_s, u"Embalagem"_s));
    colocaComRotulo(l, 1, 0, u"Minima"_s, caixa(u"QTD_MIN"_s, u"Minima"_s));
    colocaComRotulo(l, 2, 0, u"Encomenda"_s, caixa(u"QTD_ENC"_s, u"Encomenda"_s));
    colocaComRotulo(l, 3, 0, u"Pedido"_s, caixa(u"QTD_PED"_s, u"Pedido"_s));
    // what open service budgets reserve: the register sets it at every change
    edQtdEmp1_ = caixa(u"QTD_EMP1"_s, u"Empenho 1"_s);
    // Read-only by default; only entraEmpenho makes it editable, and aoMudarModo makes it
    // read-only again at each change of mode.
    edQtdEmp1_->setAccess(FieldAccess::ReadOnly);
    // On focus entry, the conditions that entraEmpenho checks again are checked here first, so no
    // request is queued when the box could not be opened anyway.
    aoEntrarEm(edQtdEmp1_, [this] {
        if (!pedindoEmpenho_ && empenhoPedeAcesso(variante()) && registro().modo() == u"A"_s && edQtdEmp1_->isReadOnly()) {
            pedindoEmpenho_ = true;  // asked once the focus has settled
            // pedindoEmpenho_ stays true until entraEmpenho runs, so focus entering again before
            // then queues nothing more.
            QMetaObject::invokeMethod(this, &PaginaEstatisticos::entraEmpenho, Qt::QueuedConnection);
        }
    });
    colocaComRotulo(l, 4, 0, u"Empenho 1"_s, edQtdEmp1_);
    colocaComRotulo(l, 5, 0, u"Empenho 2"_s, caixa(u"QTD_EMP2"_s, u"Empenho 2"_s));
    colocaComRotulo(l, 6, 0, u"Pto Encomenta"_s, caixa(u"QTD_PTOENC"_s, u"Pto Encomenta"_s));
    colocaComRotulo(l, 7, 0, u"Comprador"_s, caixa(u"COMPRADOR"_s, u"Comprador"_s, 70));
    l->setRowStretch(8, 1);
    // Column 2 takes the spare width, keeping the labels and boxes at the left.
    l->setColumnStretch(2, 1);
    return g;
}

QWidget* PaginaEstatisticos::montaMarkup()
{
    QGroupBox* g = grupo(u"gbMarkup"_s, this);
    auto* l = new QGridLayout(g);
    // named apart from the boxes of the same fields on the other pages
    const auto lista = [this](const QString& campo, const QString& rotulo, const QString& nome) {
        FieldEdit* e = caixa(campo, rotulo, 130);
        e->setObjectName(nome);
        // aoMudarModo disables the boxes collected in listas_ when the register locks the price
        // lists.
        listas_ << e;
        return e;
    };
    FieldEdit* ultimoCusto = caixa(u"ULTIMOCUST"_s, u"Ultimo Custo"_s, 130);
    // Each cost, price or markup box passes its own EventoPreco to regra on exit.
    aoSairDe(ultimoCusto, [this] { regra(EventoPreco::SaiUltimoCusto); });
    colocaComRotulo(l, 0, 0, u"Ultimo Custo"_s, ultimoCusto);

    // the code lives in a hidden box; the list shows the branch's markups by description
    edCodigoMarkup_ = caixa(u"Codigo_Markup"_s, u"Markup"_s, 60);
    edCodigoMarkup_->hide();
    cbMarkup_ = new ListaDeCodigos(u"cbMarkup"_s, edCodigoMarkup_, this);
    // The loader returns (code, description) pairs for the current branch's markups, sorted by the
    // expression textoDobrado builds over Descricao; rele() runs it again when the register opens
    // and when the markup register closes.
    cbMarkup_->setRele([this] {
        QList<QPair<QString, QString>> itens;
        Database& db = registro().store()->db();
        Statement st = db.prepare(u"SELECT Codigo_Markup, Descricao FROM Markup WHERE Filial = ? ORDER BY "_s +
                                  db.textoDobrado(u"Descricao"_s));
        st.bindInt(1, filial());
        while (st.next())
            itens.append({st.textValue(0), st.textValue(1)});
        return itens;
    });
    btMarkup_ = new QPushButton(u"$"_s, this);
    btMarkup_->setObjectName(u"btMarkup"_s);
    btMarkup_->setToolTip(u"Acesso ao Cadastro de Markup"_s);
    btMarkup_->setFixedWidth(28);
    connect(btMarkup_, &QPushButton::clicked, this, &PaginaEstatisticos::btMarkupClick);
    auto* markup = new QHBoxLayout;
    markup->addWidget(cbMarkup_, 1);
    markup->addWidget(btMarkup_);
    auto* rotuloMarkup = new QLabel(u"Markup"_s);
    rotuloMarkup->setBuddy(cbMarkup_);
    rotuloMarkup->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->addWidget(rotuloMarkup, 1, 0);
    l->addLayout(markup, 1, 1);

    FieldEdit* custoInterm = caixa(u"CustoIntermediario"_s, u"Custo interm"_s, 130);
    custoInterm->setObjectName(u"edCustoInterm"_s);
    colocaComRotulo(l, 2, 0, u"Custo interm"_s, custoInterm);
    FieldEdit* precoVenda = lista(u"LISTA1"_s, u"Preço venda"_s, u"edPrecoVenda"_s);
    aoSairDe(precoVenda, [this] { regra(EventoPreco::SaiPrecoVenda); });
    colocaComRotulo(l, 3, 0, u"Preço venda"_s, precoVenda);
    FieldEdit* markupPercentual = lista(u"LISTA6"_s, u"Mark up"_s, u"edMarkup"_s);
    aoSairDe(markupPercentual, [this] { regra(EventoPreco::SaiMarkup); });
    colocaComRotulo(l, 4, 0, u"Mark up"_s, markupPercentual);
    // Not bound to a field and takes no focus: it only shows registro().fisicoNaTela(), which
    // aoMostrar copies in each time the page is shown.
    edFisico_ = new QLineEdit(this);
    edFisico_->setObjectName(u"edFisicoEstatisticos"_s);
    edFisico_->setReadOnly(true);
    edFisico_->setFocusPolicy(Qt::NoFocus);
    edFisico_->setAlignment(Qt::AlignRight);
    edFisico_->setMaximumWidth(130);
    colocaComRotulo(l, 5, 0, u"Fisico"_s, edFisico_);
    FieldEdit* custo = caixa(u"Pr_cus_zun"_s, u"Custo"_s, 130);
    aoSairDe(custo, [this] { regra(EventoPreco::SaiCusto); });
    colocaComRotulo(l, 6, 0, u"Custo"_s, custo);

    // temSegundoMarkup: a second markup over the last cost, for list 2
    pnMarkup2_ = grupo(u"pnMarkup2"_s, this);
    auto* p = new QGridLayout(pnMarkup2_);
    FieldEdit* markup2 = lista(u"LISTA7"_s, u"Mark Up 2"_s, u"edMarkup2"_s);
    aoSairDe(markup2, [this] { regra(EventoPreco::SaiMarkup2); });
    colocaComRotulo(p, 0, 0, u"Mark Up 2"_s, markup2);
    FieldEdit* precoVenda2 = lista(u"LISTA2"_s, u"Preço Venda 2"_s, u"edPrecoVenda2"_s);
    aoSairDe(precoVenda2, [this] { regra(EventoPreco::SaiPrecoVenda2); });
    colocaComRotulo(p, 1, 0, u"Preço Venda 2"_s, precoVenda2);
    p->setColumnStretch(2, 1);
    // Hidden at build; aoAbrirRegistro shows it when temSegundoMarkup holds for the variant.
    pnMarkup2_->hide();
    // Placed in row 7, spanning both columns, below the cost box.
    l->addWidget(pnMarkup2_, 7, 0, 1, 2);
    l->setRowStretch(8, 1);
    l->setColumnStretch(1, 1);
    return g;
}

// Every price event on this page goes through this function, so aplicaRegraPreco always receives
// the register's current variant.
void PaginaEstatisticos::regra(EventoPreco evento) { aplicaRegraPreco(registro(), variante(), evento); }

void PaginaEstatisticos::aoAbrirRegistro()
{
    // Checked again at each opening of the register, together with a reload of the markup list for
    // the branch in use.
    pnMarkup2_->setVisible(temSegundoMarkup(variante()));
    registro().guarded([this] { cbMarkup_->rele(); });
}

void PaginaEstatisticos::aoMudarModo()
{
    // The markup list and its button can be used only while alterando() holds.
    const bool editavel = alterando();
    cbMarkup_->setEnabled(editavel);
    btMarkup_->setEnabled(editavel);
    // Only a real change of mode resets the reserved quantity, so repeated calls within one mode
    // keep open a box that code 58 has opened.
    if (registro().modo() != modoVisto_) {
        modoVisto_ = registro().modo();
        edQtdEmp1_->setAccess(FieldAccess::ReadOnly);  // access code 58 opens it for one entry at most
        if (empenhoPedeAcesso(variante()) && modoVisto_ == u"A"_s)
            edQtdEmp1_->setFocusPolicy(Qt::StrongFocus);  // reached by Tab, to ask for the code
    }
    // the boxes of lists on this page are the same price lists: locked with them
    if (registro().listasBloqueadas())
        for (FieldEdit* e : std::as_const(listas_))
            e->setEnabled(false);
}

void PaginaEstatisticos::aoMostrar()
{
    // The physical quantity is copied in each time the page is shown, because the box is not bound
    // to a field.
    edFisico_->setText(registro().fisicoNaTela());
    // In mode "A", the EntraEstatisticos rule runs every time the page comes up.
    if (registro().modo() == u"A"_s)
        regra(EventoPreco::EntraEstatisticos);
}

// empenhoPedeAcesso: the reserved quantity is typed over only behind access code 58.
void PaginaEstatisticos::entraEmpenho()
{
    // Cleared first, so the next focus entry can queue a new request whatever happens below.
    pedindoEmpenho_ = false;
    // Checked again because the mode, the focus or the box's access may have changed between
    // queueing and running.
    if (registro().modo() != u"A"_s || !edQtdEmp1_->hasFocus() || !edQtdEmp1_->isReadOnly())
        return;
    // If access is refused, nothing changes here; if it is granted, the box becomes editable and
    // takes the focus again.
    if (VerificaAcesso(*registro().store(), 58)) {
        edQtdEmp1_->setAccess(FieldAccess::Editable);
        edQtdEmp1_->setFocus(Qt::OtherFocusReason);
    }
}

void PaginaEstatisticos::btMarkupClick()
{
    // Opens the markup register only during an entry, and only when the session permits
    // AcessoCadMarkup.
    if (!alterando() || !PermitidoNaSessao(u"AcessoCadMarkup"_s))
        return;
    registro().guarded([this] {
        const QString nome = u"TfoCadMarkup"_s;
        // If the registry returns no screen, the click ends with nothing opened.
        QWidget* tela = ScreenRegistry::instance().create(nome);
        if (!tela)
            return;
        // Because the screen is application-modal, the register cannot be used until it closes.
        tela->setWindowModality(Qt::ApplicationModal);
        // closed, the list shows what was added or renamed there
        connect(tela, &QObject::destroyed, cbMarkup_, [this] { registro().guarded([this] { cbMarkup_->rele(); }); });
        // Opened by name only after the destroyed connection is in place.
        ScreenRegistry::instance().open(nome);
    });
}

}  // namespace pcp

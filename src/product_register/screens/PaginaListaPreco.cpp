/*
 * Builds the Lista de Preço page: ten rows of price, date and commission bound to the product's
 * LISTA, DATA_L and PER_COMIS fields, the supplier reference, the print flag, and a price-factor
 * panel shown only when fatorPrecoVisivel holds for the variant. Leaving list 1 recalculates the
 * other lists from the branch's percentages, and leaving the kilo price or the factor runs that
 * box's EventoPreco. When the register opens, the list labels take the branch's names. At the
 * start of an entry mode the price fields are saved as a snapshot, which aoGravar passes to
 * gravaRegrasPreco.
 */
#include "PaginaListaPreco.h"

#include "FieldEdit.h"
#include "PrecosClientes.h"
#include "RegrasCadastroProduto.h"
#include "RegrasPrecoTela.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

PaginaListaPreco::PaginaListaPreco(RegistroDoProduto& registro, QWidget* parent)
    : PaginaProduto(registro, u"Lista de Preço"_s, parent)
{
    // The two groups get no stretch and a trailing stretch follows them, so they keep their
    // natural width on the left.
    auto* colunas = new QHBoxLayout(this);
    colunas->addWidget(montaListas(), 0);
    colunas->addWidget(montaFatorPreco(), 0);
    colunas->addStretch(1);
}

FieldEdit* PaginaListaPreco::caixa(const QString& campo, const QString& rotulo, int largura)
{
    FieldEdit* e = registro().campoDoProduto(campo, rotulo);
    e->setMaximumWidth(largura);
    // The date mask depends on the field's type, so every DATA_L box gets it here without the
    // caller asking.
    if (e->field().type == FieldType::Date)
        e->setEditMask(u"!99/99/0000;1;_"_s);
    return e;
}

// Ten rows of price, date and commission; the reference and the print flag beside them.
QWidget* PaginaListaPreco::montaListas()
{
    auto* g = new QGroupBox(this);
    g->setObjectName(u"gbListas"_s);
    auto* l = new QGridLayout(g);
    // Row n-1 holds list n; for n = 3, LISTA3 is placed at column 0, DATA_L3 at column 2 and
    // PER_COMIS3 at column 4, each placed with its label by colocaComRotulo.
    for (int n = 1; n <= 10; ++n) {
        const QString lista = u"Lista %1"_s.arg(n);
        FieldEdit* preco = caixa(u"LISTA%1"_s.arg(n), lista, 130);
        preco->setObjectName(u"edLista%1"_s.arg(n));
        // edListas_ and lbListas_ are indexed by n-1; aoAbrirRegistro renames the labels per
        // branch.
        edListas_[n - 1] = preco;
        lbListas_[n - 1] = colocaComRotulo(l, n - 1, 0, lista, preco);
        colocaComRotulo(l, n - 1, 2, u"Data %1"_s.arg(n), caixa(u"DATA_L%1"_s.arg(n), u"Data %1"_s.arg(n), 100));
        FieldEdit* comissao = caixa(u"PER_COMIS%1"_s.arg(n), u"Comissão %1"_s.arg(n), 80);
        comissao->setObjectName(u"edComissao%1"_s.arg(n));
        colocaComRotulo(l, n - 1, 4, u"Comissão %1"_s.arg(n), comissao);
    }
    // Only list 1 reacts when left; the other lists are plain fields on this page.
    aoSairDe(edListas_[0], [this] { saiLista1(); });

    FieldEdit* refFornec = caixa(u"RefFornec"_s, u"Ref.Fornec."_s, 150);
    refFornec->setObjectName(u"edRefFornecLista"_s);
    colocaComRotulo(l, 10, 0, u"Ref.Fornec."_s, refFornec);
    // the flag is a one-letter field ("S" prints the product on the price list),
    // kept in a hidden box the tick box writes
    FieldEdit* flag = caixa(u"LISTAPRECO"_s, u"Imprimir na Lista"_s, 30);
    flag->hide();
    ckListaPreco_ = new QCheckBox(u"Imprimir na Lista"_s, this);
    ckListaPreco_->setObjectName(u"ckListaPreco"_s);
    connect(ckListaPreco_, &QCheckBox::toggled, flag, [flag](bool marcado) {
        // Ticking the box writes "S" and unticking writes "N" into the hidden field box.
        flag->setText(marcado ? u"S"_s : u"N"_s);
    });
    connect(flag, &QLineEdit::textChanged, ckListaPreco_, [this](const QString& texto) {
        // The blocker stops this programmatic tick from emitting toggled and writing the flag
        // back; any text other than "S" unticks the box, including an empty text, while case and
        // surrounding spaces are ignored.
        const QSignalBlocker bloqueio(ckListaPreco_);
        ckListaPreco_->setChecked(texto.trimmed().compare(u"S"_s, Qt::CaseInsensitive) == 0);
    });
    l->addWidget(ckListaPreco_, 11, 1, 1, 3);
    l->setRowStretch(12, 1);
    return g;
}

// Pricing by the kilo (fatorPrecoVisivel): list 2 is the kilo price times the price factor.
QWidget* PaginaListaPreco::montaFatorPreco()
{
    pnFatorPreco_ = new QGroupBox(this);
    pnFatorPreco_->setObjectName(u"pnFatorPreco"_s);
    auto* l = new QGridLayout(pnFatorPreco_);
    // The boxes for LISTA1, LISTA2 and LISTA7 to LISTA10 repeat fields from the list group under
    // their own object names; listasFator_ keeps them so aoMudarModo can lock them as well.
    const auto lista = [&](const QString& campo, const QString& rotulo, const QString& nome) {
        FieldEdit* e = caixa(campo, rotulo, 110);
        e->setObjectName(nome);
        listasFator_ << e;
        return e;
    };
    const auto nomeada = [&](const QString& campo, const QString& rotulo, const QString& nome, int largura) {
        FieldEdit* e = caixa(campo, rotulo, largura);
        e->setObjectName(nome);
        return e;
    };
    colocaComRotulo(l, 0, 0, u"Custo"_s, lista(u"LISTA1"_s, u"Custo"_s, u"edCustoFator"_s));
    colocaComRotulo(l, 0, 2, u"Atualização"_s, nomeada(u"DATA_L1"_s, u"Atualização"_s, u"edDataCustoFator"_s, 100));
    colocaComRotulo(l, 1, 0, u"Proporção"_s, nomeada(u"Proporcao"_s, u"Proporção"_s, u"edProporcao"_s, 110));
    // The CT field is shown as the kilo price and Densidade as the price factor; leaving either
    // box runs its own price rule.
    FieldEdit* precoKg = nomeada(u"CT"_s, u"Pr.KG"_s, u"edPrecoKg"_s, 110);
    aoSairDe(precoKg, [this] { regra(EventoPreco::SaiPrecoKg); });
    colocaComRotulo(l, 2, 0, u"Pr.KG"_s, precoKg);
    FieldEdit* fator = nomeada(u"Densidade"_s, u"Fator preço"_s, u"edFatorPreco"_s, 110);
    aoSairDe(fator, [this] { regra(EventoPreco::SaiFatorPreco); });
    colocaComRotulo(l, 3, 0, u"Fator preço"_s, fator);
    colocaComRotulo(l, 4, 0, u"Venda"_s, lista(u"LISTA2"_s, u"Venda"_s, u"edVendaFator"_s));
    colocaComRotulo(l, 4, 2, u"Atualização"_s, nomeada(u"DATA_L2"_s, u"Atualização"_s, u"edDataVendaFator"_s, 100));
    colocaComRotulo(l, 5, 0, u"Com.Rep."_s, nomeada(u"PER_COMIS2"_s, u"Com.Rep."_s, u"edComRep"_s, 80));
    colocaComRotulo(l, 5, 2, u"Com.Int."_s, nomeada(u"PER_COMIS1"_s, u"Com.Int."_s, u"edComInt"_s, 80));
    // lists 7 to 10 with their commissions, unlabelled
    for (int n = 7; n <= 10; ++n) {
        // List n goes in row n-1, that is rows 6 to 9, with the list at column 1 and its
        // commission at column 3, both without labels.
        l->addWidget(lista(u"LISTA%1"_s.arg(n), u"Lista %1"_s.arg(n), u"edLista%1Fator"_s.arg(n)), n - 1, 1);
        l->addWidget(nomeada(u"PER_COMIS%1"_s.arg(n), u"Comissão %1"_s.arg(n), u"edComissao%1Fator"_s.arg(n), 80),
                     n - 1, 3);
    }
    l->setRowStretch(10, 1);
    // Hidden at build; aoAbrirRegistro shows it according to the variant.
    pnFatorPreco_->hide();
    return pnFatorPreco_;
}

void PaginaListaPreco::regra(EventoPreco evento) { aplicaRegraPreco(registro(), variante(), evento); }

// Lists 2 to 6 from list 1 and the branch's percentages as they are now.
void PaginaListaPreco::saiLista1()
{
    // Nothing happens while browsing; the branch's percentages are read from the database on every
    // exit.
    if (!alterando())
        return;
    registro().guarded([this] {
        const PercentuaisListas p = percentuaisDaFilial(registro().store()->db(), filial());
        aplicaRegraPreco(registro(), variante(), EventoPreco::SaiLista1, p);
    });
}

// The lists take the names the branch gives them.
void PaginaListaPreco::aoAbrirRegistro()
{
    pnFatorPreco_->setVisible(fatorPrecoVisivel(variante()));
    // The default labels are restored first, so a name from an earlier opening does not remain
    // where this branch has none.
    for (int n = 1; n <= 9; ++n)
        lbListas_[n - 1]->setText(u"Lista %1"_s.arg(n));
    registro().guarded([this] {
        Statement st = registro().store()->db().prepare(
            u"SELECT Lista, Descricao FROM NomLista WHERE Filial = ? AND Lista BETWEEN 1 AND 9"_s);
        st.bindInt(1, filial());
        while (st.next())
            if (const QString nome = st.textValue(1).trimmed(); !nome.isEmpty())
                lbListas_[st.intValue(0) - 1]->setText(nome);
    });
}

void PaginaListaPreco::aoMudarModo()
{
    const QString modo = registro().modo();
    // The snapshot is taken once per change of mode rather than on every call, so it keeps the
    // values from the start of the entry.
    if (modo != modoVisto_) {
        modoVisto_ = modo;
        if (alterando())
            registro().guarded([this] { antes_ = camposPrecoDe(registro().produto()); });
    }
    ckListaPreco_->setEnabled(alterando());
    // While the register locks the lists, both the list boxes and their repeats on the factor
    // panel are disabled.
    if (registro().listasBloqueadas()) {
        for (FieldEdit* e : edListas_)
            e->setEnabled(false);
        for (FieldEdit* e : std::as_const(listasFator_))
            e->setEnabled(false);
    }
}

void PaginaListaPreco::aoMostrar()
{
    // The focus moves to list 1 only when that box can take it.
    if (edListas_[0]->isVisible() && edListas_[0]->isEnabled())
        edListas_[0]->setFocus(Qt::OtherFocusReason);
}

void PaginaListaPreco::aoGravar(TableCursor& produto, Database& db)
{
    // Passes the snapshot taken in aoMudarModo along with the record being written.
    gravaRegrasPreco(produto, db, variante(), filial(), antes_);
}

}  // namespace pcp

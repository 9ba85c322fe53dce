/*
 * Keeps the register's pages in tab order, with Principal first so that comAba can drop index 0,
 * and routes the register's events to them. acompanha must run before mudouDeAba, mostra, ajusta
 * or abreListaDePreco, because they all use abas_. A tab switch runs aoDeixar on the page left and
 * aoMostrar on the page entered. ajusta hides tabs by mode and by session rules, and avisa passes
 * one hook to every page in turn.
 */
#include "PaginasProduto.h"

#include "L_AutSen.h"
#include "PaginaEntradas.h"
#include "PaginaEstatisticos.h"
#include "PaginaListaPreco.h"
#include "PaginaObservacoes.h"
#include "PaginaPesquisa.h"
#include "PaginaPrecos.h"
#include "PaginaPrincipal.h"
#include "PaginaRegiaoFiscal.h"
#include "PaginaSecundario.h"
#include "PaginaTamanho.h"
#include "RegrasCadastroProduto.h"
#include "Sessao.h"

#include <QTabWidget>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

PaginasProduto::PaginasProduto(RegistroDoProduto& registro, QWidget* janela)
    : QObject(janela), registro_(registro), principal_(new PaginaPrincipal(registro, janela)),
      secundario_(new PaginaSecundario(registro, janela))
{
    // This order is the order of todas_, which comAba, mudouDeAba and every avisa follow;
    // principal_ must stay first.
    todas_ << principal_ << secundario_;
    todas_ << new PaginaEstatisticos(registro, janela);
    todas_ << new PaginaListaPreco(registro, janela);
    todas_ << new PaginaRegiaoFiscal(registro, janela);
    todas_ << new PaginaTamanho(registro, janela);
    todas_ << new PaginaObservacoes(registro, janela);
    todas_ << new PaginaEntradas(registro, janela);
    todas_ << new PaginaPrecos(registro, janela);
    todas_ << new PaginaPesquisa(registro, janela);
}

PaginaProduto* PaginasProduto::pagina(const QString& titulo) const
{
    // This is a linear search by title in which the first match wins; an unknown title gives
    // nullptr, and mostra then does nothing.
    for (PaginaProduto* p : todas_)
        if (p->titulo() == titulo)
            return p;
    return nullptr;
}

void PaginasProduto::acompanha(QTabWidget* abas, QWidget* entrada)
{
    abas_ = abas;
    entrada_ = entrada;
    connect(abas_, &QTabWidget::currentChanged, this, &PaginasProduto::mudouDeAba);
}

void PaginasProduto::mudouDeAba()
{
    QWidget* atual = abas_->currentWidget();
    // A currentChanged that lands on the page already current is ignored, so no page is left and
    // shown again.
    if (atual == atual_)
        return;
    // atual_ starts null, so the first switch tells no page that it was left.
    QWidget* anterior = std::exchange(atual_, atual);
    QWidget* precos = pagina(u"Lista de Preço"_s);
    // The price list hides again only if abreListaDePreco opened it and the user then moves to
    // another tab; a visit made any other way leaves precosAbertos_ false and the tab as it was.
    if (precosAbertos_ && atual != precos) {
        precosAbertos_ = false;
        abas_->setTabVisible(abas_->indexOf(precos), false);
    }
    // Both hooks run in one pass over todas_, so the left page's aoDeixar runs before the new
    // page's aoMostrar only when the left page comes earlier in tab order.
    for (PaginaProduto* p : std::as_const(todas_)) {
        if (p == anterior)
            registro_.guarded([p] { p->aoDeixar(); });
        if (p == atual)
            registro_.guarded([p] { p->aoMostrar(); });
    }
}

void PaginasProduto::mostra(const QString& titulo, bool visivel)
{
    if (QWidget* p = pagina(titulo))
        abas_->setTabVisible(abas_->indexOf(p), visivel);
}

void PaginasProduto::ajusta(const QString& modo)
{
    const int v = sessao().FatModNf;
    mostra(u"Pesquisa"_s, paginaPesquisaVisivel(v));
    // An empty mode (the list) applies only the Pesquisa rule and forgets an opened price list;
    // the other tabs keep whatever visibility they had.
    if (modo.isEmpty()) {
        precosAbertos_ = false;
        return;
    }
    mostra(u"Preços"_s, temCalculadoraPrecos(v));
    // ajusta only ever hides "Lista de Preço", so once hidden it returns only through
    // abreListaDePreco.
    if (modo != u"I"_s && !PermitidoNaSessao(u"AcessoAltPrecoCadProd"_s, false))
        mostra(u"Lista de Preço"_s, false);
    if (modo == u"A"_s && listaPrecoOcultaNaAlteracao(v))
        mostra(u"Lista de Preço"_s, false);
    if (lojaDeVarejo(v, sessao().LojaEmpresa))
        for (const QString& t : {u"Secundário"_s, u"Estatísticos"_s, u"Lista de Preço"_s, u"Região Fiscal"_s,
                                 u"Tamanho"_s, u"Observações"_s, u"Entradas"_s})
            mostra(t, false);
    // Users without prices lose Estatísticos, and also Lista de Preço except in consult mode "C".
    if (usuarioSemPrecos(v, sessao().NivelUsuario)) {
        mostra(u"Estatísticos"_s, false);
        if (modo != u"C"_s)
            mostra(u"Lista de Preço"_s, false);
    }
    // Every call with a mode ends on the entry page, which triggers mudouDeAba if another tab was
    // current.
    abas_->setCurrentWidget(entrada_);
}

void PaginasProduto::abreListaDePreco()
{
    QWidget* precos = pagina(u"Lista de Preço"_s);
    abas_->setTabVisible(abas_->indexOf(precos), true);
    abas_->setCurrentWidget(precos);
    // From here on, the next move to another tab hides this tab again (see mudouDeAba).
    precosAbertos_ = true;
}

// gancho is a pointer to a PaginaProduto member. With cadaUm, each page's call gets its own
// registro_.guarded; without it, the calls run bare, one after another.
void PaginasProduto::avisa(void (PaginaProduto::*gancho)(), bool cadaUm)
{
    for (PaginaProduto* p : std::as_const(todas_)) {
        if (cadaUm)
            registro_.guarded([p, gancho] { (p->*gancho)(); });
        else
            (p->*gancho)();
    }
}

// saveRecord calls this before GravaRegistro, so every page writes its part into the product row
// and the database before the row is stored.
void PaginasProduto::avisaGravacao(TableCursor& produto, Database& db)
{
    for (PaginaProduto* p : std::as_const(todas_))
        p->aoGravar(produto, db);
}

// modo is the mode being cancelled; cancelRecord tells the pages before it discards or cancels the
// row.
void PaginasProduto::avisaCancelamento(const QString& modo)
{
    for (PaginaProduto* p : std::as_const(todas_))
        p->aoCancelar(modo);
}

}  // namespace pcp

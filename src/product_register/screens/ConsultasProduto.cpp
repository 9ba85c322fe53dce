/*
 * Opens the product register's query screens through ScreenRegistry. Each function checks the
 * session's group permission where it has one, then builds or fetches the screen by name. It sets
 * the product and, for some screens, the current month, and then opens the screen modal or not. A
 * screen that cannot be built, or cast to its class, opens nothing.
 */
#include "ConsultasProduto.h"

#include "FichaEstoque.h"
#include "FichaEstoqueTela.h"
#include "L_AutSen.h"
#include "ScreenRegistry.h"
#include "Sessao.h"
#include "TfoConsSaldosPorProduto.h"
#include "TfoConsultaMovProduto.h"
#include "uCadImpostoImportacaoPorOrigem.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Builds the screen (or takes the one already open) without showing it yet.
template <class Tela>
Tela* criaTela(const QString& nome)
{
    // The result is null when the registry gives no screen, or a screen of another class; callers
    // return in that case.
    return qobject_cast<Tela*>(ScreenRegistry::instance().create(nome));
}

// Modal: the register waits behind it, the user cannot act on it meanwhile.
void mostra(const QString& nome, QWidget* tela, bool modal)
{
    if (!tela)
        return;
    // Modality is set before opening, so it already applies when the window shows.
    tela->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    ScreenRegistry::instance().open(nome);
}

}  // namespace

void abreFichaEstoqueProduto(qint64 codigo, QWidget*)
{
    if (!PermitidoNaSessao(u"AcessoConsultaFichaEstoque"_s))
        return;
    // The ledger screen's name depends on the installation code. The same name is used both to
    // build the screen and to open it.
    const QString nome = telaFichaEstoque(sessao().FatModNf);
    auto* ficha = criaTela<FichaEstoqueTela>(nome);
    if (!ficha)
        return;
    // Month and year go in as six digits, month first.
    ficha->posiciona(codigo, QDate::currentDate().toString(u"MMyyyy"_s));
    mostra(nome, ficha, false);
}

void abreMovimentacaoProduto(qint64 codigo, QWidget*)
{
    if (!PermitidoNaSessao(u"AcessoConsMovProduto"_s))
        return;
    auto* mov = criaTela<TfoConsultaMovProduto>(u"TfoConsultaMovProduto"_s);
    if (!mov)
        return;
    // A product of 0 becomes an empty text, which leaves the screen's product box blank for the
    // user.
    mov->setProduto(codigo != 0 ? QString::number(codigo) : QString());
    mostra(u"TfoConsultaMovProduto"_s, mov, true);
}

void abreSaldosProduto(qint64 codigo, QWidget*)
{
    if (!PermitidoNaSessao(u"AcessoConsultaSaldoProduto"_s))
        return;
    auto* saldos = criaTela<TfoConsSaldosPorProduto>(u"TfoConsSaldosPorProduto"_s);
    if (!saldos)
        return;
    saldos->setProduto(codigo);
    // The month box takes the current month with a slash, month first.
    saldos->edMesAno->setText(QDate::currentDate().toString(u"MM/yyyy"_s));
    mostra(u"TfoConsSaldosPorProduto"_s, saldos, false);
}

void abreImpostoImportacao(qint64 codigo, QWidget*)
{
    const QString nome = u"TFoCadImpostoImportacaoPorOrigem"_s;
    auto* tela = criaTela<TFoCadImpostoImportacaoPorOrigem>(nome);
    if (!tela)
        return;
    // With 0 nothing is set here, and the screen keeps its own product state.
    if (codigo != 0)
        tela->setProduto(codigo);
    mostra(nome, tela, true);
}

}  // namespace pcp

#include "ConsultasProduto.h"

#include "FichaEstoque.h"
#include "FichaEstoqueTela.h"
#include "L_AutSen.h"
#include "ScreenRegistry.h"
#include "Sessao.h"
#include "TfoConsSaldosPorProduto.h"
#include "TfoConsultaMovProduto.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Builds the screen (or takes the one already open) without showing it yet.
template <class Tela>
Tela* criaTela(const QString& nome)
{
    return qobject_cast<Tela*>(ScreenRegistry::instance().create(nome));
}

// Modal: the register waits behind it, the user cannot act on it meanwhile.
void mostra(QWidget* tela, bool modal)
{
    if (!tela)
        return;
    tela->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    ScreenRegistry::instance().open(tela->objectName());
}

}  // namespace

void abreFichaEstoqueProduto(qint64 codigo, QWidget*)
{
    if (!PermitidoNaSessao(u"AcessoConsultaFichaEstoque"_s))
        return;
    auto* ficha = criaTela<FichaEstoqueTela>(telaFichaEstoque(sessao().FatModNf));
    if (!ficha)
        return;
    ficha->posiciona(codigo, QDate::currentDate().toString(u"MMyyyy"_s));
    mostra(ficha, false);
}

void abreMovimentacaoProduto(qint64 codigo, QWidget*)
{
    if (!PermitidoNaSessao(u"AcessoConsMovProduto"_s))
        return;
    auto* mov = criaTela<TfoConsultaMovProduto>(u"TfoConsultaMovProduto"_s);
    if (!mov)
        return;
    mov->setProduto(QString::number(codigo));
    mostra(mov, true);
}

void abreSaldosProduto(qint64 codigo, QWidget*)
{
    if (!PermitidoNaSessao(u"AcessoConsultaSaldoProduto"_s))
        return;
    auto* saldos = criaTela<TfoConsSaldosPorProduto>(u"TfoConsSaldosPorProduto"_s);
    if (!saldos)
        return;
    saldos->setProduto(codigo);
    saldos->edMesAno->setText(QDate::currentDate().toString(u"MM/yyyy"_s));
    mostra(saldos, false);
}

void abreImpostoImportacao(QWidget*)
{
    mostra(ScreenRegistry::instance().create(u"TFoCadImpostoImportacaoPorOrigem"_s), true);
}

}  // namespace pcp

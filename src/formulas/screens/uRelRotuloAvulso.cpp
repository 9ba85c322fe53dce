/*
 * Loose-label screen built on TelaRotulos. It adds free product, colour and client boxes of up to
 * 40 characters each. rotulo fills a Rotulo from those boxes and from the shared label options,
 * and it always returns a label.
 */
#include "uRelRotuloAvulso.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

QLineEdit* caixa(const QString& nome)
{
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    e->setMaxLength(40);
    return e;
}

}  // namespace

TfoRelRotuloAvulso::TfoRelRotuloAvulso(QWidget* parent)
    : TelaRotulos(u"foRelRotuloAvulso"_s, u"Emissão de Rótulo Avulso"_s, u" Peso "_s, parent),
      edProduto(caixa(u"edProduto"_s)),
      edCor(caixa(u"edCor"_s)),
      edCliente(caixa(u"edCliente"_s))
{
    addCampo(u"Produto"_s, edProduto);
    addCampo(u"Cor"_s, edCor);
    addCampo(u"Cliente"_s, edCliente);
    resize(420, 460);
}

TfoRelRotuloAvulso::~TfoRelRotuloAvulso() = default;

void TfoRelRotuloAvulso::openTables()
{
    // The base setup runs first; the focus is then set on the product box.
    TelaRotulos::openTables();
    edProduto->setFocus(Qt::OtherFocusReason);
}

std::optional<Rotulo> TfoRelRotuloAvulso::rotulo()
{
    const OpcoesRotuloFormula o = opcoes();
    Rotulo r;
    r.nome1 = edProduto->text();
    r.nome2 = edCor->text();
    // The third name is built by nome3Avulso from the sample option, not typed.
    r.nome3 = nome3Avulso(o.amostra);
    r.dataFab = o.dataFab;
    r.dataVal = o.dataVal;
    r.lote = o.lote;
    r.cliente = edCliente->text();
    r.pesoL = o.pesoL;
    r.pesoB = o.pesoB;
    return r;
}

}  // namespace pcp

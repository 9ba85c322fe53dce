/*
 * Builds orders in memory and writes them through GravadorPedidos, which keeps cursors on Pdcps
 * and Pdcpi for reuse across orders. grava inserts the header, then numbers the items 1, 2, ...
 * under the header's key, and each item takes its product's name and formula. gravaNovaPrevisao
 * and gravaNovaBaixa call the forecast and posting routines with a RecusasComoErro in scope, so
 * any message those routines show becomes a DbError.
 */
#include "ConstrutorPedido.h"

#include "Registro.h"
#include "TransacaoSeNecessaria.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

// These four fields are also the key that grava copies into every item. Changing one of them
// through campo changes the items' key too.
NovoPedido::NovoPedido(qint64 numero, qint64 cliente, int filial)
    : campos_{{u"Filial"_s, filial}, {u"SISTEMA"_s, u"0"_s}, {u"Num_PdCp"_s, numero}, {u"Cod_Clifor"_s, cliente}}
{
}

NovoPedido& NovoPedido::campo(const QString& nome, const QVariant& valor)
{
    campos_.insert(nome, valor);
    return *this;
}

NovoPedido& NovoPedido::item(qint64 produto, double quantidade, const QVariantMap& campos)
{
    itens_.push_back({produto, quantidade, campos});
    return *this;
}

void NovoPedido::grava(Store& store) const { GravadorPedidos(store).grava(*this); }

GravadorPedidos::GravadorPedidos(Store& store)
    : store_(store), pedidos_(semPosse(store), u"Pdcps"_s), itens_(semPosse(store), u"Pdcpi"_s)
{
}

// The header and all its items share one TransacaoSeNecessaria. A throw before commit, such as an
// unknown product, leaves that transaction uncommitted.
void GravadorPedidos::grava(const NovoPedido& pedido)
{
    const QVariantMap& campos = pedido.campos_;
    TransacaoSeNecessaria tx(store_.db());
    insereRegistro(pedidos_, campos);
    ChaveItem item{campos.value(u"Filial"_s).toInt(), campos.value(u"SISTEMA"_s).toString(),
                   campos.value(u"Num_PdCp"_s).toLongLong(), campos.value(u"Cod_Clifor"_s).toLongLong(), 0};
    for (const NovoPedido::Item& it : pedido.itens_) {
        // numItem starts at 0 and is raised before each item, so the first item is 1.
        ++item.numItem;
        gravaItem(item, it.produto, it.quantidade, it.campos);
    }
    tx.commit();
}

void GravadorPedidos::gravaItem(const ChaveItem& item, qint64 produto, double quantidade, const QVariantMap& outros)
{
    QVariantMap campos{{u"Filial"_s, item.filial},   {u"SISTEMA"_s, item.sistema},   {u"Num_Pdcp"_s, item.numPdcp},
                       {u"Cod_Clifor"_s, item.codCliFor}, {u"Num_Item"_s, item.numItem}, {u"QUANTIDADE"_s, quantidade}};
    if (produto != 0) {
        // The lookup uses the order's branch, so a product registered only on another branch is
        // refused.
        Statement& p = store_.db().cached(u"SELECT NOME1, Formula FROM Estproma WHERE Filial = ? AND Cod_Reduz = ?"_s);
        p.bindList({item.filial, produto});
        const bool existe = p.next();
        const QVariant nome = existe ? p.value(0) : QVariant(), formula = existe ? p.value(1) : QVariant();
        // The cached statement is reset before the throw or the insert, so the next item can bind
        // it again.
        p.reset();
        if (!existe)
            throw DbError(u"Pedido %1: produto %2 não cadastrado"_s.arg(item.numPdcp).arg(produto), DbErrorKind::Refused);
        campos.insert(u"Cod_Reduz"_s, produto);
        campos.insert(u"DESCR_PROD"_s, nome);
        campos.insert(u"Formula"_s, formula);
    }
    // The fields in outros are applied last. They override the key, QUANTIDADE and the product
    // values set above.
    for (auto c = outros.begin(); c != outros.end(); ++c)
        campos.insert(c.key(), c.value());
    insereRegistro(itens_, campos);
}

void gravaItemPedido(Store& store, const ChaveItem& item, qint64 produto, double quantidade, const QVariantMap& campos)
{
    GravadorPedidos(store).gravaItem(item, produto, quantidade, campos);
}

LinhaPrevisao gravaNovaPrevisao(Store& store, const ContextoPrevisao& contexto, const LinhaPrevisao& linha)
{
    // Declared first so it collects every message gravaPrevisao shows. confere throws with those
    // texts before the gravada flag is looked at.
    RecusasComoErro recusas;
    const GravacaoPrevisao g = gravaPrevisao(store, contexto, ModoPrevisao::Inclusao, linha);
    recusas.confere(u"Previsão do pedido %1"_s.arg(linha.item.numPdcp));
    if (!g.gravada)
        throw DbError(u"Previsão do pedido %1 não gravada"_s.arg(linha.item.numPdcp), DbErrorKind::Refused);
    return g.linha;
}

Baixa gravaNovaBaixa(Store& store, const ContextoBaixaProducao& contexto, const ChaveLinhaPrevisao& linha,
                     const QDateTime& inicio, const QDateTime& fim, double quantidade)
{
    RecusasComoErro recusas;
    const QString oQue = u"Baixa do pedido %1"_s.arg(linha.item.numPdcp);
    // Each step is checked twice: first for shown messages, then for its own result. The edition's
    // Baixa is copied, and only the start, end and quantity are replaced before the save.
    const std::optional<EdicaoBaixa> edicao = iniciaInclusao(store, contexto, linha, fim);
    recusas.confere(oQue);
    if (!edicao)
        throw DbError(oQue, DbErrorKind::Refused);
    Baixa valores = edicao->baixa;
    valores.iniProd = inicio;
    valores.fimProd = fim;
    valores.qtdProduz = Decimal4::fromDouble(quantidade);
    const GravacaoBaixa g = gravaBaixa(store, contexto, *edicao, valores);
    recusas.confere(oQue);
    if (!g.gravada)
        throw DbError(oQue + u" não gravada"_s, DbErrorKind::Refused);
    return g.baixa;
}

}  // namespace pcp

/*
 * Turns each planned demo document into a NovoDocumento and writes it through
 * GravadorNovosDocumentos, in the deque's order. The partners' states are read once per call. Each
 * document then gets its header, and each line gets an item map filled from the product catalogue.
 * A line whose product is missing from `produtos` throws DbError, after the earlier documents have
 * already been passed to grava. Production entries also stamp each item's formula with the
 * document date as DtaUltProd.
 */
#include "DemoDocumentos.h"

#include "ConstrutorDocumento.h"
#include "DbError.h"
#include "DemoCadastrosEstoque.h"
#include "L_Critica.h"
#include "Registro.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp::demo {

namespace {

double q2(double v) { return Arredonda(2, v); }
// Zero becomes a null QVariant, so a zero price or cost is stored as null rather than 0.
QVariant nulo(double v) { return v != 0 ? QVariant(v) : QVariant(); }

// The states of the partners, which the invoices carry.
QHash<int, QString> estados(Database& db, int filial)
{
    QHash<int, QString> e;
    // Only the given branch's partners; a partner without a row gets an empty state from
    // QHash::value.
    Statement st = db.prepare(u"SELECT Cod_Clifor, ESTADO FROM Clifor WHERE Filial = ?"_s);
    st.bindInt(1, filial);
    while (st.next())
        e.insert(int(st.intValue(0)), st.textValue(1));
    return e;
}

QVariantMap cabecalho(const Documento& d, const QString& estado)
{
    double total = 0;
    // Each line is rounded to cents before summing, e.g. 3 × 1.333 = 3.999 adds 4.00.
    for (const Item& it : d.itens)
        total += q2(it.quantidade * it.preco);
    // Internal documents get a null total, series and state; every other type is treated as an
    // invoice.
    const bool nota = d.tipo != kInterna;
    return {{u"Nat_Oper"_s, d.natOper ? QVariant(d.natOper) : QVariant()},
            {u"Est_Hist"_s, d.historico},
            {u"SISTEMA"_s, d.sistema},
            {u"DT_LANCAM"_s, d.lancamento},
            {u"DT_EMISSAO"_s, d.data},
            {u"VLR_NOTA"_s, nota ? QVariant(q2(total)) : QVariant()},
            {u"Vlr_TotProd"_s, nota ? QVariant(q2(total)) : QVariant()},
            {u"COMPLNATOP"_s, d.complemento},
            {u"SERIE"_s, nota ? u"1"_s : QString()},
            {u"ESTADO"_s, nota ? QVariant(estado) : QVariant()},
            {u"OBSERVACAO"_s, d.observacao}};
}

NovoItem item(const Documento& d, const Item& it, const Produto& p)
{
    NovoItem item{{{u"Parametro"_s, it.parametro ? QVariant(it.parametro) : QVariant()},
                   {u"Cod_Reduz"_s, it.produto},
                   {u"Cod_Deposi"_s, it.deposito},
                   {u"DESCR_PROD"_s, p.nome},
                   {u"TAMANHO"_s, it.tamanho},
                   {u"QUANTIDADE"_s, it.quantidade},
                   {u"PRECO_UNIT"_s, nulo(it.preco)},
                   {u"VLR_CUSTO"_s, nulo(it.custo)},
                   {u"DT_LANCAM"_s, d.lancamento},
                   {u"CUSTO_INF"_s, nulo(it.custoInf)},
                   {u"Unid_Pad"_s, p.unidade},
                   {u"FORMULA"_s, it.formula},
                   {u"Quantidade2"_s, nulo(it.quantidade2)},
                   {u"Nat_Oper"_s, d.natOper ? QVariant(d.natOper) : QVariant()},
                   {u"ComplNatOp"_s, d.complemento},
                   {u"Dt_Validade"_s, it.validade},
                   {u"Lote"_s, it.lote}},
                  {}};
    // The NOTAI3 dependent row carries the product's classification and flags that the item moves
    // no balances.
    if (it.naoAtualiza)
        item.dependentes.push_back({u"NOTAI3"_s, {{u"Ncm"_s, p.clasFisc}, {u"NaoAtualizaSaldos"_s, u"S"_s}}});
    return item;
}

}  // namespace

void gravaDocumentos(Store& store, int filial, const std::deque<Documento>& documentos,
                     const QHash<int, Produto>& produtos)
{
    GravadorNovosDocumentos gravador(store.db());
    const QHash<int, QString> estado = estados(store.db(), filial);
    for (const Documento& d : documentos) {
        NovoDocumento doc;
        // The key is branch, number, type, partner and ISO date, so documents are numbered before
        // they reach this call.
        doc.chave = {filial, d.numero, d.tipo, d.clifor, d.data.toString(Qt::ISODate)};
        doc.cabecalho = cabecalho(d, estado.value(d.clifor));
        for (const Item& it : d.itens) {
            const auto p = produtos.constFind(it.produto);
            if (p == produtos.cend())
                throw DbError(u"Estoque da demonstracao: produto %1 fora do catalogo"_s.arg(it.produto));
            doc.itens.push_back(item(d, it, *p));
            // the formula's last production, which the register shows
            if (d.historico == Hist::EntradaProducao)
                alteraRegistro(store, u"Formula"_s, {filial, it.formula}, {{u"DtaUltProd"_s, d.data}});
        }
        gravador.grava(doc);
    }
}

}  // namespace pcp::demo

// The product list's rules over a small company: each search order moves to
// the product a typed text points at, the additional filters match their
// boxes exactly, and the figures of the information strip.
#include "ListaFixture.h"
#include "Mes.h"
#include "PesquisaProduto.h"

using namespace Qt::Literals::StringLiterals;
using namespace pcp;

namespace {

class ListaPesquisa : public test::ListaFixture {
protected:
    // The codes the cursor shows, in its order.
    static QList<qint64> codigos(TableCursor& c)
    {
        QList<qint64> out;
        for (c.first(); !c.eof(); c.next())
            out << c.asInteger(u"Cod_Reduz"_s);
        return out;
    }
    void pedido(int filial, const QString& sistema, int numero, qint64 codigo, double saldo)
    {
        linha(u"Pdcpi"_s, {{u"Filial"_s, filial}, {u"SISTEMA"_s, sistema}, {u"Num_Pdcp"_s, numero},
                           {u"Cod_Clifor"_s, 1}, {u"Num_Item"_s, 1}, {u"Cod_Reduz"_s, codigo}, {u"Saldo"_s, saldo}});
    }
};

struct CasoPesquisa {
    OrdemProduto ordem;
    QString texto;
    qint64 esperado;  // 0: the list does not move
    SituacaoProduto situacao = SituacaoProduto::Ativos;
    OrdemProduto antes = OrdemProduto::Codigo;  // the order "Formula" inherits
};

TEST_F(ListaPesquisa, EachOrderMovesToTheProductTheTypedTextPointsAt)
{
    using O = OrdemProduto;
    using S = SituacaoProduto;
    const CasoPesquisa casos[] = {
        {O::Codigo, u"25"_s, 30},
        {O::Codigo, u"abc"_s, 10},                      // not a number: the branch's first product
        {O::Classificacao, u"01002"_s, 30},             // Nivel1 01, Nivel2 002, then the lowest Nivel3
        {O::ClassificacaoFiscal, u"3208"_s, 30},        // the first NCM at or after the digits
        {O::Marca, u"aur"_s, 20},
        {O::Marca, u"BRI"_s, 30},                       // stored in small letters
        {O::NivelAlfa, u"010020003"_s, 20},
        {O::Nome, u"agua"_s, 20},                       // "ÁGUA RAZ" typed without accent nor capitals
        {O::Nome, u"agua"_s, 20, S::Todos},             // "ÁGUA RAZ" before "AGUARRAS", accents set aside
        {O::Nome, u"água s"_s, 40, S::Todos},
        {O::Nome, u"casa"_s, 30},                       // no name starts so: the nearest one after it
        {O::Referencia, u"a2"_s, 30},
        {O::RefFornecedor, u"F-2"_s, 30},               // "f-200"
        {O::Formula, u"st 00"_s, 20},                   // "st 0045" and "ST 0099": the first by code
        {O::Formula, u"st 00"_s, 20, S::Ativos, O::Nome},  // ... or by name ("ÁGUA RAZ" first) when the list is by name
        {O::Formula, u"zz"_s, 0},
    };
    for (const CasoPesquisa& c : casos) {
        SCOPED_TRACE(QString(definicaoOrdem(c.ordem).nome + u" \""_s + c.texto + u'"').toStdString());
        TableCursor produtos(store, u"Estproma"_s);
        FiltroProdutos filtro;
        filtro.situacao = c.situacao;
        produtos.setFilter(filtroProdutos(1, filtro));
        produtos.setFiltered(true);
        produtos.open();
        aplicaOrdemProduto(produtos, c.antes);
        aplicaOrdemProduto(produtos, c.ordem);
        produtos.last();
        const qint64 antes = produtos.asInteger(u"Cod_Reduz"_s);
        EXPECT_EQ(posicionaProduto(produtos, c.ordem, 1, c.texto), c.esperado != 0);
        EXPECT_EQ(produtos.asInteger(u"Filial"_s), 1);
        EXPECT_EQ(produtos.asInteger(u"Cod_Reduz"_s), c.esperado ? c.esperado : antes);
    }
}

// Names are ordered and found as a reader expects, whatever their case and
// accents: "Nivel / Alfa" finds "ÁGUA ..." and "agua d..." from any spelling,
// and the texts stay as they were typed.
TEST_F(ListaPesquisa, NamesAreOrderedAndFoundWithoutCaseAndAccents)
{
    const QStringList niveis{u"01"_s, u"002"_s, u"0003"_s, u"004"_s, u"000001"_s};
    const std::pair<qint64, QString> nomes[] = {
        {61, u"ÁGUA SANITÁRIA"_s}, {62, u"agua destilada"_s}, {63, u"BREU"_s}, {64, u"Óleo de linhaça"_s}};
    for (const auto& [codigo, nome] : nomes) {
        NovoProduto p(codigo, 1);
        p.nome(nome);
        for (int i = 0; i < niveis.size(); ++i)
            p.campo(u"Nivel%1"_s.arg(i + 1), niveis[i]);
        p.grava(*store);
    }
    const QString prefixo = niveis.join(QString());
    struct Caso {
        OrdemProduto ordem;
        QString texto;
        qint64 esperado;
    };
    const Caso casos[] = {
        {OrdemProduto::NivelAlfa, prefixo + u"agua d"_s, 62},
        {OrdemProduto::NivelAlfa, prefixo + u"ÁGUA S"_s, 61},
        {OrdemProduto::NivelAlfa, prefixo + u"AGUA"_s, 62},
        {OrdemProduto::NivelAlfa, prefixo + u"oleo"_s, 64},
        {OrdemProduto::Nome, u"Água sa"_s, 40},
        {OrdemProduto::Nome, u"ÓLEO DE"_s, 64},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        TableCursor produtos(store, u"Estproma"_s);
        produtos.setFilter(filtroFilial(1));
        produtos.setFiltered(true);
        produtos.open();
        aplicaOrdemProduto(produtos, c.ordem);
        EXPECT_TRUE(posicionaProduto(produtos, c.ordem, 1, c.texto));
        EXPECT_EQ(produtos.asInteger(u"Cod_Reduz"_s), c.esperado);
    }
    TableCursor produtos(store, u"Estproma"_s);
    produtos.setFilter(filtroFilial(1));
    produtos.setFiltered(true);
    produtos.open();
    aplicaOrdemProduto(produtos, OrdemProduto::Nome);
    EXPECT_EQ(codigos(produtos), (QList<qint64>{62, 20, 40, 61, 50, 63, 30, 64, 10}));
    ASSERT_TRUE(posicionaProduto(produtos, OrdemProduto::Nome, 1, u"agua d"_s));
    EXPECT_EQ(produtos.asString(u"NOME1"_s), u"agua destilada"_s);
}

TEST_F(ListaPesquisa, ChangingTheOrderKeepsTheProductAndFormulaKeepsTheIndex)
{
    TableCursor produtos(store, u"Estproma"_s);
    produtos.setFilter(filtroInicial(1));
    produtos.setFiltered(true);
    produtos.open();
    ASSERT_TRUE(posicionaProduto(produtos, OrdemProduto::Codigo, 1, u"20"_s));
    aplicaOrdemProduto(produtos, OrdemProduto::Nome);
    EXPECT_EQ(produtos.asInteger(u"Cod_Reduz"_s), 20);
    EXPECT_EQ(codigos(produtos), (QList<qint64>{20, 30, 10}));  // "ÁGUA RAZ" among the A
    aplicaOrdemProduto(produtos, OrdemProduto::Formula);
    EXPECT_EQ(produtos.indexName(), u"Nome"_s);
    EXPECT_FALSE(posicionaProduto(produtos, OrdemProduto::Nome, 1, {}));  // an empty box moves nothing
}

TEST_F(ListaPesquisa, FiltersMatchTheFilledBoxesExactlyWithinTheSituation)
{
    // no situation counts as not active; a reference with an asterisk or a quote is only text
    produto(1, 60, u"ÁGUA OXIGENADA"_s, u"A1"_s, u"AURORA"_s, u"F-600"_s, u"28470000"_s, u"01"_s, u"001"_s,
            u"0003"_s, {}, {});
    produto(1, 70, u"ACETONA"_s, u"A1*"_s, u"SOLAR"_s, u"F-700"_s, u"29141100"_s, u"01"_s, u"001"_s, u"0004"_s,
            {}, u"0"_s);
    produto(1, 80, u"THINNER"_s, u"O'1"_s, u"SOLAR"_s, u"F-800"_s, u"38140000"_s, u"01"_s, u"001"_s, u"0005"_s,
            {}, u"1"_s);
    struct Caso {
        SituacaoProduto situacao;
        QString referencia, marca, ncm;
        QList<qint64> esperados;
    };
    const Caso casos[] = {
        {SituacaoProduto::Inativos, u"A1"_s, {}, {}, {40, 60}},
        {SituacaoProduto::Inativos, u"A1*"_s, {}, {}, {70}},
        {SituacaoProduto::Ativos, u"O'1"_s, {}, {}, {80}},
        {SituacaoProduto::Todos, u" A1 "_s, u"AURORA"_s, {}, {20, 40, 60}},
        {SituacaoProduto::Ativos, {}, {}, u"27101990"_s, {20}},
        {SituacaoProduto::Todos, {}, {}, {}, {10, 20, 30, 40, 50, 60, 70, 80}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.referencia.toStdString());
        FiltroProdutos f;
        f.situacao = c.situacao;
        f.referencia = c.referencia;
        f.marca = c.marca;
        f.ncm = c.ncm;
        TableCursor produtos(store, u"Estproma"_s);
        produtos.setFilter(filtroProdutos(1, f));
        produtos.setFiltered(true);
        produtos.open();
        EXPECT_EQ(codigos(produtos), c.esperados);
    }
}

TEST_F(ListaPesquisa, OpenOrderBalanceSumsOnlyThePositiveBalancesOfTheBranchsSalesOrders)
{
    EXPECT_EQ(saldoPedidosEmAberto(store->db(), 1, 20), Decimal4());
    pedido(1, u"0"_s, 1, 20, 3.5);
    pedido(1, u"0"_s, 2, 20, 1.25);
    pedido(1, u"0"_s, 3, 20, -2);     // delivered beyond the order
    pedido(1, u"1"_s, 4, 20, 7);      // another system's order
    pedido(2, u"0"_s, 5, 20, 11);     // another branch
    pedido(1, u"0"_s, 6, 30, 13);     // another product
    EXPECT_EQ(saldoPedidosEmAberto(store->db(), 1, 20), Decimal4::fromDouble(4.75));
    EXPECT_EQ(saldoPedidosEmAberto(store->db(), 1, 10), Decimal4());
}

TEST_F(ListaPesquisa, InformationFiguresSumEverySizeAndWarehouseOfTheMonth)
{
    const QDate hoje(2026, 5, 14);
    const QString mes = Mes::daData(hoje)->anoMes();
    const auto saldo = [&](const QString& anoMes, const QString& tamanho, int deposito, double fisico) {
        linha(u"Sldpr"_s, {{u"Filial"_s, 1}, {u"Ano_Mes"_s, anoMes}, {u"Cod_Reduz"_s, 20}, {u"Tamanho"_s, tamanho},
                           {u"Cod_Deposi"_s, deposito}, {u"Fisico"_s, fisico}});
    };
    saldo(mes, u"P"_s, 1, 5);
    saldo(mes, u"G"_s, 2, 7);
    saldo(u"202604"_s, u"G"_s, 2, 100);  // last month's closing is not this month's stock
    store->db().prepare(u"UPDATE Estproma SET ULTIMOCUST = 2.5, QTD_MIN = 3, QTD_PTOENC = 4, PRECO_ENTR = 6.125 "
                        u"WHERE Filial = 1 AND Cod_Reduz = 20"_s).run();
    pedido(1, u"0"_s, 1, 20, 9);

    const InformacoesProduto info = informacoesProduto(*store, ContextoEstoque{1, 0}, 20, hoje);
    EXPECT_EQ(info.EstqFisico, Decimal4::fromInt(12));
    EXPECT_EQ(info.SaldoPedAberto, Decimal4::fromInt(9));
    EXPECT_EQ(info.UltCusto, Decimal4::fromDouble(2.5));
    EXPECT_EQ(info.EstqMinimo, Decimal4::fromInt(3));
    EXPECT_EQ(info.EstqPtoEncomenda, Decimal4::fromInt(4));
    EXPECT_EQ(info.PrecoEntrada, Decimal4::fromDouble(6.125));
    // QTD_FIS is left as it was
    EXPECT_TRUE(sql(u"SELECT QTD_FIS FROM Estproma WHERE Filial = 1 AND Cod_Reduz = 20"_s).isNull());
}

}  // namespace

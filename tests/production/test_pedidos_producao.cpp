// The forecast screen's order list: the three orders, and the row a search
// positions on, checked against the list itself read row by row.
#include "CliforTables.h"
#include "ConstrutorParceiro.h"
#include "ConstrutorPedido.h"
#include "Linhas.h"
#include "PedidosProducao.h"
#include "PrevisaoProducao.h"
#include "ProducaoTables.h"
#include "ScriptedTest.h"
#include "Store.h"
#include "Transaction.h"
#include "TextoSemAcento.h"

namespace pcp::test {
namespace {

using namespace Qt::Literals::StringLiterals;

class PedidosProducao : public ScriptedTest {
protected:
    void SetUp() override
    {
        Catalog c;
        declareProductionTables(c);
        c.add(cliforTable());
        store = Store::openCompany(tmp.path(), c);
        // names that sort alike whatever the engine's collation (capitals,
        // accents only after the first letter), some repeated over clients
        const QStringList nomes{u"AURORA TINTAS"_s, u"BORRACHARIA ZÉ"_s,  u"CASA DAS CORES"_s,
                                u"CASA DAS CORES"_s, u"DROGARIA SÃO JOÃO"_s, u"ESTÂNCIA VELHA"_s,
                                u"ESTACAO NOVA"_s,   u"FERRO E AÇO"_s};
        Transaction tx(db());
        for (int c = 1; c <= 40; ++c)
            if (c % 13 != 0)  // clients 13, 26, 39 are not registered: their orders are not listed
                NovoParceiro(c * 3, nomes[c % nomes.size()]).grava(*store);
        insereLinha(db(), u"Clifor"_s, {{u"Filial"_s, 1}, {u"Cod_Clifor"_s, 200}});  // no name
        const auto pedido = [&](int num, int cliente, int filial = 1, const QString& sistema = u"0"_s) {
            if (filial == 1 && sistema == u"0"_s && cliente % 39 != 0)
                ++listados;
            NovoPedido(num, cliente, filial).campo(u"SISTEMA"_s, sistema).emissao(QDate(2024, 6, 1)).grava(*store);
        };
        for (int n = 1; n <= 700; ++n)
            pedido(n * 7 % 1009 + (n % 5 == 0 ? 20000 : 0), (n % 40 + 1) * 3);
        pedido(15, 200);
        pedido(1500, 3, 2);                  // another branch
        pedido(1501, 3, 1, u"1"_s);          // another kind of order
        pedido(2147483647, 6);               // the highest number a field holds
        tx.commit();
    }
    Database& db() { return store->db(); }

    qsizetype listados = 0;  // orders of branch 1, kind "0", whose client is registered
    // The list read row by row: number, client code and name of each row.
    QList<QStringList> lista(OrdemPedidos ordem)
    {
        const ConsultaPedidos c = consultaPedidos(1, ordem);
        Statement st = db().prepare(c.sql);
        st.bindList(c.params);
        QList<QStringList> r;
        while (st.next())
            r << QStringList{st.value(2).toString(), st.value(3).toString(), st.value(5).toString()};
        return r;
    }
    static std::optional<qint64> primeiraQueComeca(const QList<QStringList>& linhas, int coluna,
                                                   const QString& texto)
    {
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (textoSemAcento(linhas[i][coluna]).startsWith(textoSemAcento(texto)))
                return i;
        return std::nullopt;
    }

    std::shared_ptr<Store> store;
};

TEST_F(PedidosProducao, ListsTheBranchsOrdersOfKindZeroWithARegisteredClient)
{
    for (OrdemPedidos o : {OrdemPedidos::Numero, OrdemPedidos::CodigoCliente, OrdemPedidos::NomeCliente}) {
        EXPECT_EQ(lista(o).size(), listados) << int(o);
        // what the grid counts without the join
        const ConsultaPedidos c = consultaPedidos(1, o);
        EXPECT_EQ(db().prepare(c.contagem).bindList(c.paramsContagem).scalar().toLongLong(), listados);
    }
    // number, then client; client, then number (numerically)
    const auto crescente = [](const QList<QStringList>& l, int a, int b) {
        for (qsizetype i = 1; i < l.size(); ++i) {
            const auto antes = std::pair{l[i - 1][a].toLongLong(), l[i - 1][b].toLongLong()};
            const auto depois = std::pair{l[i][a].toLongLong(), l[i][b].toLongLong()};
            if (!(antes < depois))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(crescente(lista(OrdemPedidos::Numero), 0, 1));
    EXPECT_TRUE(crescente(lista(OrdemPedidos::CodigoCliente), 1, 0));
    EXPECT_EQ(lista(OrdemPedidos::Numero).back().at(0), u"2147483647"_s);
    EXPECT_EQ(lista(OrdemPedidos::NomeCliente).front().at(0), u"15"_s) << "a client without a name comes first";
}

TEST_F(PedidosProducao, ASearchFindsTheFirstRowThatBeginsWithTheText)
{
    struct Caso {
        OrdemPedidos ordem;
        int coluna;
        QStringList textos;
    };
    const Caso casos[] = {
        {OrdemPedidos::Numero, 0,
         {u""_s, u"1"_s, u"2"_s, u"7"_s, u"10"_s, u"100"_s, u"1008"_s, u"2000"_s, u"20007"_s, u"9"_s, u"0"_s,
          u"05"_s, u"214748"_s, u"2147483647"_s, u"21474836470"_s, u"abc"_s, u"-1"_s, u"1 "_s, u"99999"_s}},
        {OrdemPedidos::CodigoCliente, 1,
         {u""_s, u"1"_s, u"3"_s, u"39"_s, u"4"_s, u"12"_s, u"120"_s, u"200"_s, u"7"_s, u"x"_s}},
        {OrdemPedidos::NomeCliente, 2,
         {u""_s, u"a"_s, u"AÇ"_s, u"aco"_s, u"casa das"_s, u"CASA DAS CORES"_s, u"drogaria sao joao"_s,
          u"ESTANCIA"_s, u"estação"_s, u"ferro e aco"_s, u"Z"_s, u"%"_s, u"_"_s, u"' or 1=1 --"_s}},
    };
    for (const Caso& c : casos) {
        const QList<QStringList> l = lista(c.ordem);
        for (const QString& t : c.textos) {
            SCOPED_TRACE(u"ordem %1, \"%2\""_s.arg(int(c.ordem)).arg(t).toStdString());
            std::optional<qint64> esperada = primeiraQueComeca(l, c.coluna, t);
            EXPECT_EQ(linhaDoPedido(db(), 1, c.ordem, t), esperada);
        }
    }
}

}  // namespace
}  // namespace pcp::test

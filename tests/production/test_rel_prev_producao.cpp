// The forecast report's page byte for byte on a small case: two rails, a
// client change within the first, postings under a line, whole quantities
// cut toward zero (12.9 prints as 12 and adds 12), and the totals some
// branches add.
#include "CliforTables.h"
#include "ImprimeQt.h"
#include "Linhas.h"
#include "ProducaoTables.h"
#include "ProductTables.h"
#include "RelPrevProducao.h"
#include "ScriptedTest.h"
#include "Store.h"

#include <QBuffer>

namespace pcp::test {
namespace {

using namespace Qt::Literals::StringLiterals;

class RelPrevProducao : public ScriptedTest {
protected:
    void SetUp() override
    {
        Catalog c;
        declareProductionTables(c);
        declareProductTables(c);
        c.add(cliforTable());
        // Opens a company in the temporary directory with the catalog's tables.
        store = Store::openCompany(tmp.path(), c);
        linha(u"Trilho"_s, {{u"Filial"_s, 1}, {u"Cod_Trilho"_s, 1}, {u"Descricao"_s, u"MISTURADOR"_s}});
        linha(u"Trilho"_s, {{u"Filial"_s, 1}, {u"Cod_Trilho"_s, 2}, {u"Descricao"_s, u"ENVASE"_s}});
        linha(u"Clifor"_s, {{u"Filial"_s, 1}, {u"Cod_Clifor"_s, 7}, {u"FANTASIA"_s, u"TINTAS SOL"_s}});
        linha(u"Clifor"_s, {{u"Filial"_s, 1}, {u"Cod_Clifor"_s, 8}, {u"FANTASIA"_s, u"CASA DAS CORES"_s}});
        linha(u"Estproma"_s, {{u"Filial"_s, 1}, {u"Cod_Reduz"_s, 2003}, {u"NOME1"_s, u"TINTA ACRILICA PALHA"_s}});
        linha(u"Estproma"_s, {{u"Filial"_s, 1}, {u"Cod_Reduz"_s, 2004}, {u"NOME1"_s, u"ESMALTE AZUL"_s}});
        item(501, 7, 2003, 10.5, u"2026-06-20"_s);
        item(502, 8, 2004, 20, u"2026-06-25"_s);
        previsao(1, 501, 7, 1, 12.9, 2.9, u"2026-06-03"_s);
        previsao(1, 502, 8, 1, 30, 30, u"2026-06-05"_s);
        previsao(2, 501, 7, 2, 7, 7, u"2026-06-06"_s);
        previsao(2, 501, 7, 3, 5, 5, u"2026-07-01"_s);  // after the range
        baixa(1, 5, u"2026-06-03"_s);
        baixa(2, 5, u"2026-06-04"_s);
    }
    void linha(const QString& tabela, const QVariantMap& campos) { insereLinha(store->db(), tabela, campos); }
    void item(qint64 pedido, qint64 cliente, qint64 produto, double preco, const QString& entrega)
    {
        linha(u"Pdcpi"_s, {{u"Filial"_s, 1}, {u"SISTEMA"_s, u"0"_s}, {u"Num_Pdcp"_s, pedido},
                           {u"Cod_Clifor"_s, cliente}, {u"Num_Item"_s, 1}, {u"Cod_Reduz"_s, produto},
                           {u"PRECO_UNIT"_s, preco}, {u"DT_ENTPREV"_s, entrega}});
    }
    // Every line ends on 30 June, which some branches print in place of the delivery date.
    void previsao(int trilho, qint64 pedido, qint64 cliente, int seq, double qtd, double saldo, const QString& inicio)
    {
        linha(u"PrevProd"_s, {{u"Filial"_s, 1}, {u"Sistema"_s, u"0"_s}, {u"Cod_CliFor"_s, cliente},
                              {u"Num_PdCp"_s, pedido}, {u"Sequencia"_s, 1}, {u"Seq_Prev"_s, seq},
                              {u"Cod_Trilho"_s, trilho}, {u"Quantidade"_s, qtd}, {u"Qtd_Saldo"_s, saldo},
                              {u"Data_Inicio"_s, inicio}, {u"Data_Fim"_s, u"2026-06-30"_s}});
    }
    void baixa(int seq, double qtd, const QString& data)
    {
        linha(u"BxPrvPrd"_s, {{u"Filial"_s, 1}, {u"Sistema"_s, u"0"_s}, {u"Cod_CliFor"_s, 7}, {u"Num_PdCp"_s, 501},
                              {u"Sequencia"_s, 1}, {u"Seq_Prev"_s, 1}, {u"Seq_Baixa"_s, seq},
                              {u"Qtd_Produz"_s, qtd}, {u"Data_Prod"_s, data}});
    }

    // The lines of the page below the standard header, as sent.
    QList<QByteArray> corpo(const FiltroRelPrevisao& f)
    {
        // 66 lines per page, and a current line already past them.
        ConfigImpressao c;
        c.larguraCaracter = 15;
        c.larguraPagina = kLarguraRelPrevisao;
        c.linhasPorPagina = c.linhasPagina = 66;
        c.linhaAtual = 99;
        QBuffer saida;
        saida.open(QIODevice::WriteOnly);
        // A fixed clock keeps the header's date and time the same on every run.
        RelatorioTexto r(c, {u"PCP"_s, f.nomeFilial, [] { return QDateTime(QDate(2026, 6, 10), QTime(8, 0)); }});
        r.setSaida(&saida);
        r.LimpaPagina();
        relatorioPrevisaoProducao(r, store->db(), f);
        r.ImprimePagina();
        // Lines end in CR LF; splitting at LF leaves the CR, which chop removes.
        QList<QByteArray> linhas = saida.data().split('\n');
        for (QByteArray& l : linhas)
            l.chop(1);  // the CR
        // Skips the four header lines and keeps the 14 lines the first test expects.
        return linhas.mid(4, 14);
    }
    // Branch 1, all of June 2026, with postings; the typed dates are kept beside the parsed ones
    // as the user entered them.
    static FiltroRelPrevisao filtro(const QString& nomeFilial = u"MATRIZ"_s)
    {
        FiltroRelPrevisao f;
        f.filial = 1;
        f.nomeFilial = nomeFilial;
        f.dataIni = QDate(2026, 6, 1);
        f.dataFim = QDate(2026, 6, 30);
        f.dataIniDigitada = u"01/06/2026"_s;
        f.dataFimDigitada = u"30/06/2026"_s;
        f.baixas = true;
        return f;
    }
    // A line of the page: the texts at their columns, blanks to the width.
    static QByteArray em(const QList<std::pair<int, QString>>& textos)
    {
        // Columns are 1-based: column 4 writes from index 3.
        QString l(kLarguraRelPrevisao, u' ');
        for (const auto& [coluna, texto] : textos)
            l.replace(coluna - 1, texto.size(), texto);
        // Latin-1, one byte per character.
        return l.toLatin1();
    }

    std::shared_ptr<Store> store;
};

TEST_F(RelPrevProducao, QuebrasDeTrilhoEClienteEBaixasByteAByte)
{
    // A blank line is sent as a single space, not padded to the width.
    const QByteArray branca = " ";
    const QList<QByteArray> esperado{
        em({{4, u"PEDIDO"_s}, {11, u"IT"_s}, {14, u"SQ"_s}, {17, u"CLIENTE"_s}, {41, u"DESCRICAO"_s},
            {77, u"QUANT.     SALDO                     INICIO     PREV.ENTR."_s}}),
        QByteArray(kLarguraRelPrevisao, '-'),
        em({{1, u"TRILHO: MISTURADOR"_s}}),
        em({{4, u"501"_s}, {11, u"1"_s}, {14, u"1"_s}, {17, u"TINTAS SOL"_s}, {41, u"TINTA ACRILICA PALHA"_s},
            {74, u"       12"_s}, {84, u"        2"_s}, {114, u"03/06/2026"_s}, {125, u"20/06/2026"_s}}),
        em({{14, u"=> BAIXAS: "_s}, {26, u"        5"_s}, {38, u"03/06/2026"_s}}),
        em({{26, u"        5"_s}, {38, u"04/06/2026"_s}}),
        branca,
        em({{4, QString(131, u'-')}}),
        em({{4, u"502"_s}, {11, u"1"_s}, {14, u"1"_s}, {17, u"CASA DAS CORES"_s}, {41, u"ESMALTE AZUL"_s},
            {74, u"       30"_s}, {84, u"       30"_s}, {114, u"05/06/2026"_s}, {125, u"25/06/2026"_s}}),
        em({{4, QString(131, u'-')}}),
        branca,
        em({{1, u"TRILHO: ENVASE"_s}}),
        em({{4, u"501"_s}, {11, u"1"_s}, {14, u"2"_s}, {17, u"TINTAS SOL"_s}, {41, u"TINTA ACRILICA PALHA"_s},
            {74, u"        7"_s}, {84, u"        7"_s}, {114, u"06/06/2026"_s}, {125, u"20/06/2026"_s}}),
        em({{57, u"TOTAL GERAL --->"_s}, {84, u"       39"_s}}),
    };
    EXPECT_EQ(corpo(filtro()), esperado);
}

TEST_F(RelPrevProducao, TotaisDasFiliaisEValor)
{
    // 12.9 adds 12 to the planned totals; the open value is the price times
    // the whole open quantity
    FiltroRelPrevisao f = filtro(u"TINTAS QUORVELA ZANDORIVEL"_s);
    // No postings, rails up to 1 only, value columns on; the branch name given to filtro is what
    // brings the per-client totals and the line end date.
    f.baixas = false;
    f.trilhoFim = 1;
    f.valor = true;
    const QList<QByteArray> l = corpo(f);
    EXPECT_EQ(l.value(0), em({{4, u"PEDIDO"_s}, {11, u"IT"_s}, {14, u"SQ"_s}, {17, u"CLIENTE"_s},
                              {41, u"DESCRICAO"_s},
                              {77, u"QUANT.     SALDO  VLR.UN.  VLR.TOTAL INICIO     PREV.ENTR."_s}}));
    // From offset 93: unit price 10,50 and value 21,00 = 10.50 × 2, the whole part of the 2.9
    // balance.
    EXPECT_EQ(l.value(3).mid(93, 20), "   10,50      21,00 ");
    EXPECT_EQ(l.value(3).mid(124, 10), "30/06/2026");  // the line's end in these branches
    EXPECT_EQ(l.value(4), em({{62, u"TOTAIS --->"_s}, {74, u"       12"_s}, {84, u"        2"_s},
                              {103, u"     21,00"_s}}));
    EXPECT_EQ(l.value(5), em({{4, QString(131, u'-')}}));
    EXPECT_EQ(l.value(7), em({{62, u"TOTAIS --->"_s}, {74, u"       30"_s}, {84, u"       30"_s},
                              {103, u"    600,00"_s}}));
    EXPECT_EQ(l.value(8), " ");
    // Balances 2 + 30 = 32; values 21,00 + 600,00 (20 × 30).
    EXPECT_EQ(l.value(9), em({{57, u"TOTAL GERAL --->"_s}, {84, u"       32"_s}, {103, u"    621,00"_s}}));
    // Planned quantities 12 + 30 = 42, the 12.9 adding as 12.
    EXPECT_EQ(l.value(10), em({{62, u"TOTAIS --->"_s}, {74, u"       42"_s}}));
}

TEST_F(RelPrevProducao, SelecaoEmAbertoEProduzidas)
{
    FiltroRelPrevisao f = filtro();
    f.baixas = false;
    ConfigImpressao c;
    // Prints with the chosen selection and returns how many lines were listed; the current line is
    // reset on every call.
    const auto listadas = [&](ImprimirPrevisao i) {
        f.imprimir = i;
        c.linhaAtual = 99;
        QBuffer saida;
        saida.open(QIODevice::WriteOnly);
        RelatorioTexto r(c, {u"PCP"_s, f.nomeFilial});
        r.setSaida(&saida);
        return relatorioPrevisaoProducao(r, store->db(), f);
    };
    // the line produced in part is under both
    linha(u"PrevProd"_s, {{u"Filial"_s, 1}, {u"Sistema"_s, u"0"_s}, {u"Cod_CliFor"_s, 8}, {u"Num_PdCp"_s, 502},
                          {u"Sequencia"_s, 1}, {u"Seq_Prev"_s, 2}, {u"Cod_Trilho"_s, 1}, {u"Quantidade"_s, 4},
                          {u"Qtd_Saldo"_s, 0}, {u"Data_Inicio"_s, u"2026-06-08"_s}});
    // Four lines start in June: 501/1, 502/1, 501/2 and the added 502/2.
    EXPECT_EQ(listadas(ImprimirPrevisao::Todas), 4);
    // Balance above zero: 501/1, 502/1 and 501/2.
    EXPECT_EQ(listadas(ImprimirPrevisao::EmAberto), 3);
    // Balance below quantity: 501/1 (2.9 of 12.9) and 502/2 (0 of 4).
    EXPECT_EQ(listadas(ImprimirPrevisao::Produzidas), 2);
}

}  // namespace
}  // namespace pcp::test

// The formula sheet on its 33 x 80 text page: the first page byte for byte,
// the range of codes walked from the formula the list stands on, and a long
// formula carried over to a second page that repeats the header.
#include "CadFormulaFixture.h"

#include "ConsultaFormula.h"
#include "FichaFormula.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace pcp;
using namespace pcp::test;

namespace {

class FichaFormula : public CadFormulaFixture {
protected:
    void SetUp() override
    {
        CadFormulaFixture::SetUp();
        for (const QString& codigo : {u"ST 130"_s, u"ST 131"_s, u"ST 132"_s})
            NovaFormula(codigo)
                .cliente(7)
                .produto(500)
                .cor(u"AZUL CEU"_s)
                .campo(u"CodResp"_s, 117)
                .campo(u"CodMatizador"_s, 1)
                .campo(u"Observacao"_s, u"MISTURAR 10 MIN"_s)
                .componente(10, 60)
                .componente(11, 40)
                .em(QDate(2026, 5, 4))
                .taxa(3.0)
                .grava(*store);
    }

    // Prints the sheets into bytes, as a text printer gets them.
    QByteArray imprime(const FaixaFichas& faixa, int* fichas = nullptr)
    {
        ConfigImpressao config;
        config.larguraCaracter = 0;  // no control sequence before the page
        config.pagina = 0;
        QBuffer saida;
        saida.open(QIODevice::WriteOnly);
        RelatorioTexto r(config, ContextoImpressao{u"PCP"_s, u"MATRIZ"_s});
        r.setSaida(&saida);
        const int n = imprimeFichasFormula(r, store->db(), faixa);
        r.ImprimePagina();
        if (fichas)
            *fichas = n;
        return saida.data();
    }
    static FaixaFichas faixa(const QString& inicio, const QString& inicial, const QString& final)
    {
        return {1, 1, inicio, inicial, final};
    }
    // The page's lines as sent: padded to 80 columns, a blank line as one blank, CR LF.
    static QByteArray bytes(const QStringList& linhas)
    {
        QByteArray b;
        for (const QString& l : linhas)
            b += (l.isEmpty() ? u" "_s : l.leftJustified(kColunasFichaFormula)).toLatin1() + "\r\n";
        return b;
    }
};

TEST_F(FichaFormula, FirstPageByteForByte)
{
    QStringList esperado{
        u"+==============================================================================+"_s,
        u"| FORMULA                              Data:                        04/05/2026 |"_s,
        u"|==============================================================================|"_s,
        u"| Formula...: ST 130                                       Resp.: JOAO         |"_s,
        u"| Dt.Formula: 04/05/2026                                   Cor..: AZUL CEU     |"_s,
        u"| Cliente...: 000007 - ANA TINTAS LTDA                                         |"_s,
        u"| Produto...: 000500 - TINTA AZUL                                              |"_s,
        u"| Gr/Classe.: 10 /                                         Matiz: MAQ 1        |"_s,
        u"|==============================================================================|"_s,
        u"|GR.ITEM        QUANT UN.  DESCRICAO DOS PRODUTOS                          PERC|"_s,
        u"+==============================================================================+"_s,
        u" 01 00010  60,000000  KG   RESINA                                         60,00"_s,
        u" 01 00011  40,000000  KG   SOLVENTE                                       40,00"_s,
        u""_s,
        u"Observ. Da Formula:"_s,
        u"MISTURAR 10 MIN"_s,
    };
    while (esperado.size() < 30)
        esperado << QString();
    esperado << u" PESO TOTAL:   100,000"_s << QString() << QString();
    EXPECT_EQ(imprime(faixa(u"ST 130"_s, u"ST 130"_s, u"ST 130"_s)), bytes(esperado));
}

// The walk starts at the list's formula and stops at the first code outside
// the range: a start below the initial code prints nothing.
TEST_F(FichaFormula, RangeFromTheListsFormula)
{
    struct Caso {
        const char16_t* inicio;
        const char16_t* inicial;
        const char16_t* final;
        int fichas;
    };
    for (const Caso& c : {Caso{u"ST 131", u"ST 131", u"ST 131", 1}, Caso{u"ST 130", u"ST 131", u"ST 132", 0},
                          Caso{u"ST 131", u"ST 130", u"ST 132", 2}, Caso{u"ST 130", u"ST 130", u"ST 999", 3}}) {
        SCOPED_TRACE(QString::fromUtf16(c.inicio).toStdString());
        int fichas = -1;
        const QByteArray saida = imprime(faixa(QString::fromUtf16(c.inicio), QString::fromUtf16(c.inicial),
                                               QString::fromUtf16(c.final)), &fichas);
        EXPECT_EQ(fichas, c.fichas);
        EXPECT_EQ(saida.count("\r\n"), c.fichas * kLinhasFichaFormula);
    }
    const QByteArray uma = imprime(faixa(u"ST 131"_s, u"ST 131"_s, u"ST 131"_s));
    EXPECT_TRUE(uma.contains("| Formula...: ST 131 "));
}

// 25 components do not fit above line 31: the sheet goes on over a second
// page with the same header, and the total weight closes the last page.
TEST_F(FichaFormula, LongFormulaContinuesOnNextPageWithHeader)
{
    NovaFormula longa(u"ST 140"_s);
    longa.cliente(7).produto(500).em(QDate(2026, 5, 4)).taxa(3.0).campo(u"Observacao"_s, u"LINHA A\nLINHA B"_s);
    for (int i = 0; i < 25; ++i)
        longa.componente(10 + i % 2, 4);
    longa.grava(*store);

    const QList<QByteArray> linhas = imprime(faixa(u"ST 140"_s, u"ST 140"_s, u"ST 140"_s)).split('\n');
    ASSERT_EQ(linhas.size() - 1, 2 * kLinhasFichaFormula);
    const auto linha = [&](int pagina, int n) { return linhas[(pagina - 1) * kLinhasFichaFormula + n - 1].trimmed(); };
    for (int n = 1; n <= 11; ++n)
        EXPECT_EQ(linha(2, n), linha(1, n)) << "linha " << n;
    EXPECT_TRUE(linha(1, 30).startsWith("01 00010"));  // the 19th component
    EXPECT_EQ(linha(1, 31), "CONTINUA NA PROXIMA FOLHA");
    EXPECT_TRUE(linha(2, 12).startsWith("01 00011"));  // the 20th
    EXPECT_EQ(linha(2, 18), "");
    EXPECT_EQ(linha(2, 19), "Observ. Da Formula:");
    EXPECT_EQ(linha(2, 21), "LINHA B");
    EXPECT_EQ(linha(2, 31), "PESO TOTAL:   100,000");
}

// The statement runs as built on the store: the group's companies are the
// clients whose trade name begins with "*"; a formula whose product is gone
// is still listed (and counted alike, so the grid has no blank rows).
TEST_F(FichaFormula, ConsultationOnTheStore)
{
    NovoParceiro(8, u"IRMA TINTAS"_s).fantasia(u"*IRMA"_s).grava(*store);
    NovaFormula(u"ST 150"_s).cliente(8).produto(500).cor(u"VERDE"_s).em(QDate(2026, 5, 20)).taxa(3.0).grava(*store);
    NovaFormula(u"ST 151"_s).cliente(7).produto(999).em(QDate(2026, 5, 21)).taxa(3.0).grava(*store);
    NovaFormula(u"ST 152"_s).cliente(7).produto(500).em(QDate(2026, 6, 1)).taxa(3.0).grava(*store);
    struct Caso {
        const char* nome;
        bool todos, companias;
        std::optional<qint64> cliente;
        QString formula;
        QStringList esperadas;
    };
    for (const Caso& c : {Caso{"todos", true, false, {}, {}, {u"ST 130"_s, u"ST 131"_s, u"ST 132"_s, u"ST 150"_s, u"ST 151"_s}},
                          Caso{"companias", false, true, {}, {}, {u"ST 150"_s}},
                          Caso{"um cliente", false, false, 7, {}, {u"ST 130"_s, u"ST 131"_s, u"ST 132"_s, u"ST 151"_s}},
                          Caso{"um codigo", true, false, {}, u"ST 131"_s, {u"ST 131"_s}}}) {
        SCOPED_TRACE(c.nome);
        FiltroConsultaFormula f;
        f.filial = 1;
        f.dataInicial = u"01/05/2026"_s;
        f.dataFinal = u"31/05/2026"_s;
        f.todosClientes = c.todos;
        f.companias = c.companias;
        f.cliente = c.cliente;
        f.formula = c.formula;
        const MontagemConsultaFormula m = montaConsultaFormula(f);
        ASSERT_TRUE(m.consulta);
        Statement st = store->db().prepare(m.consulta->sql);
        st.bindList(m.consulta->params);
        QStringList achadas;
        while (st.next())
            achadas << st.textValue(0);
        EXPECT_EQ(achadas, c.esperadas);
        EXPECT_EQ(store->db().prepare(m.consulta->sqlContagem).bindList(m.consulta->params).scalar().toInt(),
                  c.esperadas.size());
    }
}

TEST(ObservacaoFicha, MemoLinesCutInto80ColumnPieces)
{
    const QString longa = QString(85, u'x');
    EXPECT_EQ(corpoFichaFormula({u"C1"_s}, u"AB\r\n\r\n"_s + longa + u"\n"_s),
              (QStringList{u"C1"_s, {}, u"Observ. Da Formula:"_s, u"AB"_s, {}, QString(80, u'x'), u"xxxxx"_s}));
}

// Every filter is bound; the client boxes refuse to be both checked, and
// the search does not run without both dates.
TEST(ConsultaFormula, FiltersAreBoundAndChecked)
{
    FiltroConsultaFormula f;
    f.filial = 1;
    f.dataInicial = u"01/05/2026"_s;
    f.dataFinal = u"31/05/2026"_s;
    f.produto = 500;
    f.todosClientes = false;
    f.cliente = 7;
    f.cor = u"AZUL'; DROP TABLE Formula; --"_s;
    f.origem = 1;
    const MontagemConsultaFormula m = montaConsultaFormula(f);
    ASSERT_TRUE(m.consulta) << m.erro.toStdString();
    EXPECT_FALSE(m.consulta->sql.contains(u"AZUL"_s));
    EXPECT_EQ(m.consulta->params,
              (QVariantList{1, QDate(2026, 5, 1), QDate(2026, 5, 31), qint64(500), qint64(7), f.cor, u"REPRESENTA"_s}));
    EXPECT_FALSE(m.consulta->sqlContagem.contains(u"AZUL"_s));

    struct Caso {
        QString ini, fim;
        bool todos, companias;
        QString erro;
    };
    for (const Caso& c : {Caso{u"01/05/2026"_s, u"31/05/2026"_s, true, true, u"Selecione apenas uma das opcoes de Clientes"_s},
                          Caso{u"__/__/____"_s, u"31/05/2026"_s, true, false, u"Informe um período válido (dd/mm/aaaa A dd/mm/aaaa)."_s},
                          Caso{u"31/02/2026"_s, u"31/05/2026"_s, true, false, u"Informe um período válido (dd/mm/aaaa A dd/mm/aaaa)."_s}}) {
        FiltroConsultaFormula g;
        g.dataInicial = c.ini;
        g.dataFinal = c.fim;
        g.todosClientes = c.todos;
        g.companias = c.companias;
        const MontagemConsultaFormula r = montaConsultaFormula(g);
        EXPECT_FALSE(r.consulta);
        EXPECT_EQ(r.erro, c.erro);
    }
}

}  // namespace

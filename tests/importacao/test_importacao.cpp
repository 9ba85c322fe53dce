// The import of the old program's Paradox tables, on files these tests write.
#include "CodigoPagina.h"
#include "GeradorParadox.h"
#include "ImportacaoParadox.h"
#include "LeitorParadox.h"
#include "ScriptedTest.h"
#include "Store.h"

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace pcp {
namespace {

using teste::CampoGerado;
using teste::geraTabela;
using teste::OpcoesGerador;

// A small catalogue of its own: one table with a field of every kind, a
// register with a short key, and a monthly family.
Catalog catalogoDeTeste()
{
    // Each fixture instance calls this for its own member, so a test that adds a table to its
    // catalogue changes no other test's catalogue.
    Catalog c;
    // Amostra declares one field for each FieldType these tests import, in the same order as
    // kCamposAmostra, and is keyed on Codigo.
    c.add(TableDef(u"Amostra"_s)
              .field(u"Codigo"_s, FieldType::Integer)
              .field(u"Curto"_s, FieldType::SmallInt)
              .string(u"Nome"_s, 20)
              .field(u"Qtd"_s, FieldType::Float)
              .field(u"Preco"_s, FieldType::Currency)
              .field(u"Fator"_s, FieldType::Currency)
              .field(u"Ativo"_s, FieldType::Boolean)
              .field(u"Data"_s, FieldType::Date)
              .field(u"Hora"_s, FieldType::Time)
              .field(u"Momento"_s, FieldType::DateTime)
              .field(u"Obs"_s, FieldType::Memo)
              .field(u"Figura"_s, FieldType::Blob)
              .key({u"Codigo"_s}));
    // Cadastro's Nome holds 5 characters, so a longer name that the Paradox file accepts is
    // refused here, on import.
    c.add(TableDef(u"Cadastro"_s).field(u"Codigo"_s, FieldType::Integer).string(u"Nome"_s, 5).key({u"Codigo"_s}));
    // Textos has no key, so the code-page test can import the same record again after clearing the
    // table.
    c.add(TableDef(u"Textos"_s).field(u"Codigo"_s, FieldType::Integer).field(u"Nome"_s, FieldType::Memo));
    // The AutoInc key lets a test check which number the store gives after the imported ones.
    c.add(TableDef(u"Numerada"_s).field(u"Id"_s, FieldType::AutoInc).string(u"Nome"_s, 10).key({u"Id"_s}));
    // Any file named Log plus four digits lands in a table of its own with this layout: LOG0512.DB
    // arrives in Log0512, matched without regard to case.
    c.addFamily(u"Log"_s, u"[0-9]{4}"_s, TableDef(u"Log"_s).field(u"Seq"_s, FieldType::Integer).string(u"Texto"_s, 30));
    return c;
}

// The names differ in case from the catalogue, as with CODIGO and curto, and the first test
// expects their values in Codigo and Curto. The third number is 20 characters for Nome; for Obs
// and Figura it is the part kept in the record, which the long memo and the 5003-byte figure
// exceed.
const QList<CampoGerado> kCamposAmostra = {
    {u"CODIGO"_s, pxfLong, 0},       {u"curto"_s, pxfShort, 0},     {u"Nome"_s, pxfAlpha, 20},
    {u"Qtd"_s, pxfNumber, 0},        {u"Preco"_s, pxfCurrency, 0},  {u"Fator"_s, pxfBCD, 4},
    {u"Ativo"_s, pxfLogical, 0},     {u"Data"_s, pxfDate, 0},       {u"Hora"_s, pxfTime, 0},
    {u"Momento"_s, pxfTimestamp, 0}, {u"Obs"_s, pxfMemoBLOb, 20},   {u"Figura"_s, pxfBLOb, 15},
};

// Each test gets a source folder, antigo, for the Paradox files it writes, and a company store
// opened on the same temporary folder with the test catalogue.
class ImportacaoTest : public test::ScriptedTest {
protected:
    void SetUp() override
    {
        origem = tmp.filePath(u"antigo"_s);
        QDir().mkpath(origem);
        // the test's folder: a schema of the test server in the server run
        store = Store::openCompany(tmp.path(), catalogo);
    }
    // Path of a Paradox file inside the source folder.
    QString arquivo(const QString& nome) const { return QDir(origem).filePath(nome); }
    // The options arrive by value so origem can be set without touching the caller's copy. The
    // report is written into relatorio through a text stream, and linhasDoRelatorio reads it after
    // the import.
    ResumoImportacao importa(OpcoesImportacao op = {})
    {
        op.origem = origem;
        // Cleared so each import's report stands alone: the strict run in the refusal test would
        // otherwise also see the first run's refusals.
        relatorio.clear();
        QTextStream rel(&relatorio);
        return importaParadox(*store, catalogo, op, rel);
    }
    // Each row comes back as a list of column values in SELECT order. Integer and boolean columns
    // compare as qlonglong, which is why the tests write 1LL.
    QList<QVariantList> linhas(const QString& sql)
    {
        QList<QVariantList> out;
        Statement st = store->db().prepare(sql);
        while (st.next()) {
            QVariantList l;
            for (int i = 0; i < st.columnCount(); ++i)
                l << st.value(i);
            out << l;
        }
        return out;
    }
    // Report lines are tab-separated with their kind first, so a kind matches only when a tab
    // follows it.
    QStringList linhasDoRelatorio(const QString& tipo) const
    {
        QStringList out;
        for (const QString& l : relatorio.split(u'\n'))
            if (l.startsWith(tipo + u'\t'))
                out << l;
        return out;
    }

    // Initialized before SetUp, which opens the store with it. The damaged-files test adds
    // Numerada2 and then reopens the store so the new table exists.
    Catalog catalogo = catalogoDeTeste();
    QString origem;
    std::shared_ptr<Store> store;
    QString relatorio;
};

// Row 1 fills every field, row 2 holds edge values, and row 3 gives only its key.
TEST_F(ImportacaoTest, CadaTipoChegaComSeuValorEUmCampoVazioFicaNulo)
{
    // More than 300 characters, far past the 20 the memo keeps in the record, so the rest must
    // come from the memo's own storage.
    const QString longo = u"Observação longa que não cabe no registro: "_s + QString(300, u'x');
    // 5003 bytes, past the 15 the blob field keeps in the record.
    const QByteArray figura = QByteArray(5000, '\x7f') + QByteArray("\x00\x01\xff", 3);
    ASSERT_TRUE(geraTabela(arquivo(u"Amostra.DB"_s), kCamposAmostra,
                           {{1, -7, u"Tinta Azul Ção"_s, 0.1, 1234.5678, u"-12.3456"_s, true, QDate(2003, 12, 12),
                             QTime(13, 45, 30), QDateTime(QDate(1999, 1, 31), QTime(23, 59, 59)), u"curta"_s,
                             QByteArray("abc")},
                            {2, 0, u"  espaços  "_s, -2.5, 0.0, u"0.0001"_s, false, QDate(1, 1, 1), QTime(0, 0, 0),
                             QDateTime(QDate(2024, 2, 29), QTime(0, 0, 1)), longo, figura},
                            {3, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}}}));
    const ResumoImportacao r = importa();
    ASSERT_EQ(r.tabelas.size(), 1);
    // An empty falha means the table was imported without a failure of the whole table.
    EXPECT_EQ(r.tabelas[0].falha, QString());
    EXPECT_EQ(r.lidas(), 3);
    EXPECT_EQ(r.gravadas(), 3);
    EXPECT_EQ(r.recusadas(), 0);

    const auto l = linhas(u"SELECT Codigo, Curto, Nome, Qtd, Preco, Fator, Ativo, Data, Hora, Momento, Obs, Figura "
                          u"FROM Amostra ORDER BY Codigo"_s);
    ASSERT_EQ(l.size(), 3);
    // Booleans come back as 1 or 0, Currency and BCD as doubles, dates and times as ISO text, and
    // the blob as bytes. Row 2 checks that surrounding spaces are kept and that QDate(1, 1, 1)
    // becomes 0001-01-01.
    const QVariantList esperado1 = {1LL, -7LL, u"Tinta Azul Ção"_s, 0.1, 1234.5678, -12.3456, 1LL, u"2003-12-12"_s,
                                    u"13:45:30"_s, u"1999-01-31 23:59:59"_s, u"curta"_s, QByteArray("abc")};
    const QVariantList esperado2 = {2LL, 0LL, u"  espaços  "_s, -2.5, 0.0, 0.0001, 0LL, u"0001-01-01"_s,
                                    u"00:00:00"_s, u"2024-02-29 00:00:01"_s, longo, figura};
    // From column 1 on, row 3 must be null because only Codigo was written; column 0 is its key,
    // 3.
    for (int i = 0; i < esperado1.size(); ++i) {
        EXPECT_EQ(l[0][i], esperado1[i]) << "campo " << i << ": " << l[0][i].toString().toStdString();
        // left(80) keeps the failure message short when the long memo differs.
        EXPECT_EQ(l[1][i], esperado2[i]) << "campo " << i << ": " << l[1][i].toString().left(80).toStdString();
        if (i > 0) {
            EXPECT_TRUE(l[2][i].isNull()) << "campo vazio " << i << " veio " << l[2][i].toString().toStdString();
        }
    }
}

TEST_F(ImportacaoTest, TextosAcentuadosNosDoisCodigosDePagina)
{
    // gravado is how the text's bytes are encoded, noCabecalho is the code page the header names,
    // and pedido, when set, overrides the header.
    struct Caso {
        CodigoPagina gravado;
        int noCabecalho;
        std::optional<CodigoPagina> pedido;
    };
    const QString texto = u"AÇÃO é à õ ü ÿ"_s;
    // a header naming another page (437) is read as 850, the format's default
    for (const Caso& c : {Caso{CodigoPagina::Cp850, 437, {}}, Caso{CodigoPagina::Cp850, 850, {}},
                          Caso{CodigoPagina::Cp1252, 1252, {}}, Caso{CodigoPagina::Cp1252, 437, CodigoPagina::Cp1252},
                          Caso{CodigoPagina::Cp850, 1252, CodigoPagina::Cp850}}) {
        // The same file name is rewritten each round, so the previous case's row is removed to
        // leave this case's row alone at value(0).
        store->db().exec(u"DELETE FROM Textos"_s);
        OpcoesGerador g;
        g.codigo = c.gravado;
        g.codigoNoCabecalho = c.noCabecalho;
        ASSERT_TRUE(geraTabela(arquivo(u"Textos.db"_s), {{u"Codigo"_s, pxfLong, 0}, {u"Nome"_s, pxfMemoBLOb, 30}},
                               {{1, texto}}, g));
        OpcoesImportacao op;
        op.codigo = c.pedido;
        const ResumoImportacao r = importa(op);
        // The report is printed when the count is wrong, to show why the record was refused.
        EXPECT_EQ(r.gravadas(), 1) << relatorio.toStdString();
        EXPECT_EQ(linhas(u"SELECT Nome FROM Textos"_s).value(0).value(0).toString(), texto)
            << "código " << c.noCabecalho;
    }
}

TEST_F(ImportacaoTest, LinhasRecusadasVaoAoRelatorioEAsOutrasEntram)
{
    // The file declares Nome with 20 characters, so the 12-character "longo demais" passes the
    // file and is refused by Cadastro's 5. The third record repeats key 1.
    ASSERT_TRUE(geraTabela(arquivo(u"Cadastro.DB"_s), {{u"Codigo"_s, pxfLong, 0}, {u"Nome"_s, pxfAlpha, 20}},
                           {{1, u"curto"_s}, {2, u"longo demais"_s}, {1, u"dup"_s}, {3, u"ok"_s}}));
    const ResumoImportacao r = importa();
    EXPECT_EQ(r.lidas(), 4);
    EXPECT_EQ(r.gravadas(), 2);
    EXPECT_EQ(r.recusadas(), 2);
    EXPECT_EQ(linhas(u"SELECT Codigo, Nome FROM Cadastro ORDER BY Codigo"_s),
              (QList<QVariantList>{{1LL, u"curto"_s}, {3LL, u"ok"_s}}));
    const QStringList recusas = linhasDoRelatorio(u"registro recusado"_s);
    ASSERT_EQ(recusas.size(), 2) << relatorio.toStdString();
    // Fields are kind, table, record number counted from 1 in file order, field name and value,
    // then the message. "longo demais" is the 2nd record.
    EXPECT_TRUE(recusas[0].startsWith(u"registro recusado\tCadastro\t2\tNome\tlongo demais\t"_s))
        << recusas[0].toStdString();
    // The duplicate is the 3rd record. Its refusal names the key field and its value, then the key
    // violation.
    EXPECT_TRUE(recusas[1].startsWith(u"registro recusado\tCadastro\t3\tCodigo\t1\tKey violation."_s))
        << recusas[1].toStdString();

    // In strict mode one refused record fails the whole table and nothing of it is written, so the
    // table is emptied first to show that none of the good rows come back.
    store->db().exec(u"DELETE FROM Cadastro"_s);
    OpcoesImportacao estrito;
    estrito.estrito = true;
    const ResumoImportacao e = importa(estrito);
    EXPECT_FALSE(e.tabelas.value(0).falha.isEmpty());
    EXPECT_EQ(e.gravadas(), 0);
    EXPECT_TRUE(linhas(u"SELECT * FROM Cadastro"_s).isEmpty());
}

TEST_F(ImportacaoTest, CamposETabelasNaoDeclaradosSaoListadosEArquivosDanificadosPulados)
{
    // Extra is not in the catalogue. 2.0 and 0.0 count as values and the null does not, hence "2
    // registros com valor". The three records still arrive.
    ASSERT_TRUE(geraTabela(arquivo(u"Cadastro.DB"_s),
                           {{u"Codigo"_s, pxfLong, 0}, {u"Nome"_s, pxfAlpha, 5}, {u"Extra"_s, pxfNumber, 0}},
                           {{1, u"a"_s, 2.0}, {2, u"b"_s, {}}, {3, u"c"_s, 0.0}}));
    // No table is declared for this file, so it is listed in naoDeclaradas and counted in no
    // failure.
    ASSERT_TRUE(geraTabela(arquivo(u"Desconhecida.DB"_s), {{u"X"_s, pxfLong, 0}}, {{1}}));
    // An empty file imports nothing and does not fail.
    ASSERT_TRUE(geraTabela(arquivo(u"Numerada.DB"_s), {{u"Id"_s, pxfAutoInc, 0}, {u"Nome"_s, pxfAlpha, 10}}, {}));
    ASSERT_TRUE(geraTabela(arquivo(u"LOG0512.DB"_s), {{u"Seq"_s, pxfLong, 0}, {u"Texto"_s, pxfAlpha, 30}},
                           {{1, u"entrou"_s}}));
    // a cut file and one whose header was zeroed
    ASSERT_TRUE(geraTabela(arquivo(u"Amostra.DB"_s), kCamposAmostra, {{1}, {2}, {3}}));
    QFile cortado(arquivo(u"Amostra.DB"_s));
    // Cut to 2100 bytes, past its header but short of its records, so the import fails on this
    // table.
    ASSERT_TRUE(cortado.resize(2100));
    ASSERT_TRUE(geraTabela(tmp.filePath(u"zerado.DB"_s), {{u"Codigo"_s, pxfLong, 0}}, {{1}}));
    QFile zerado(tmp.filePath(u"zerado.DB"_s));
    ASSERT_TRUE(zerado.open(QIODevice::ReadWrite));
    // Overwrites the first 128 bytes, the file's header, with zeros.
    zerado.write(QByteArray(128, '\0'));
    zerado.close();
    ASSERT_TRUE(QFile::rename(tmp.filePath(u"zerado.DB"_s), arquivo(u"Numerada2.DB"_s)));
    // Declared and the store reopened so Numerada2 fails as a damaged file instead of being listed
    // as undeclared.
    catalogo.add(TableDef(u"Numerada2"_s).field(u"Codigo"_s, FieldType::Integer));
    store = Store::openCompany(tmp.path(), catalogo);

    const ResumoImportacao r = importa();
    EXPECT_EQ(r.naoDeclaradas, QStringList{u"Desconhecida.DB"_s});
    EXPECT_EQ(r.camposNaoDeclarados(), 1);
    EXPECT_EQ(linhasDoRelatorio(u"campo não declarado"_s),
              QStringList{u"campo não declarado\tCadastro\tExtra\tnúmero\t2 registros com valor"_s});
    QStringList falhas;
    for (const ResultadoTabela& t : r.tabelas)
        if (!t.falha.isEmpty())
            falhas << t.arquivo;
    // Expects Amostra.DB to come before Numerada2.DB in tabelas.
    EXPECT_EQ(falhas, (QStringList{u"Amostra.DB"_s, u"Numerada2.DB"_s}));
    EXPECT_EQ(linhas(u"SELECT count(*) FROM Cadastro"_s).value(0).value(0), 3LL);
    EXPECT_EQ(linhas(u"SELECT Seq, Texto FROM Log0512"_s), (QList<QVariantList>{{1LL, u"entrou"_s}}));
    EXPECT_EQ(linhas(u"SELECT count(*) FROM Numerada"_s).value(0).value(0), 0LL);
    // Only the two damaged files count; the undeclared table does not.
    EXPECT_EQ(r.falhas(), 2);
}

TEST_F(ImportacaoTest, TabelaComSenhaEhLidaSemASenha)
{
    OpcoesGerador g;
    g.senha = "segredo";
    // "oculto".left(5) is "ocult", which fits the 5-character field.
    ASSERT_TRUE(geraTabela(arquivo(u"Cadastro.DB"_s), {{u"Codigo"_s, pxfLong, 0}, {u"Nome"_s, pxfAlpha, 5}},
                           {{1, u"sigil"_s}, {2, u"oculto"_s.left(5)}}, g));
    QFile bruto(arquivo(u"Cadastro.DB"_s));
    ASSERT_TRUE(bruto.open(QIODevice::ReadOnly));
    // The name's plain bytes are absent from the file, so its blocks are not stored as written.
    ASSERT_FALSE(bruto.readAll().contains("sigil")) << "the file's blocks are encrypted";
    EXPECT_TRUE(LeitorParadox(arquivo(u"Cadastro.DB"_s)).criptografada());
    // The import is given no password and still reads the plain values.
    importa();
    EXPECT_EQ(linhas(u"SELECT Codigo, Nome FROM Cadastro ORDER BY Codigo"_s),
              (QList<QVariantList>{{1LL, u"sigil"_s}, {2LL, u"ocult"_s}}));
}

TEST_F(ImportacaoTest, NumeracaoAutomaticaContinuaDepoisDaMaiorImportada)
{
    ASSERT_TRUE(geraTabela(arquivo(u"Numerada.DB"_s), {{u"Id"_s, pxfAutoInc, 0}, {u"Nome"_s, pxfAlpha, 10}},
                           {{5, u"a"_s}, {9, u"b"_s}}));
    importa();
    store->db().exec(u"INSERT INTO Numerada (Nome) VALUES ('novo')"_s);
    // The next number follows the largest imported value: 9 + 1 = 10, and not the row count of 2
    // plus 1.
    EXPECT_EQ(linhas(u"SELECT Id FROM Numerada WHERE Nome = 'novo'"_s).value(0).value(0), 10LL);
}

TEST(CodigoPagina, DecodificaEReescreveOsDoisCodigos)
{
    struct Caso {
        CodigoPagina cp;
        QByteArray bytes;
        QString texto;
    };
    for (const Caso& c : {Caso{CodigoPagina::Cp850, "\x80\x87\xc7\xc6\xe4\xe5\x90\x82\xa0\xb5", u"ÇçÃãõÕÉéáÁ"_s},
                          Caso{CodigoPagina::Cp850, "\xb0\xfe\xff", u"░■\u00a0"_s},
                          Caso{CodigoPagina::Cp1252, "\xc7\xe7\xc3\xe3\x80\x93\x94", u"ÇçÃã€“”"_s},
                          Caso{CodigoPagina::Cp1252, "abc", u"abc"_s}}) {
        // Each case must decode to the text and encode back to exactly the same bytes.
        EXPECT_EQ(decodifica(c.cp, c.bytes), c.texto);
        EXPECT_EQ(codifica(c.cp, c.texto), c.bytes);
    }
    // A character with no place in code page 850 encodes as a question mark.
    EXPECT_EQ(codifica(CodigoPagina::Cp850, u"€"_s), QByteArray("?"));
    // A name is taken with or without the CP prefix, and an unknown name gives an empty optional.
    EXPECT_EQ(codigoPaginaDoNome(u"CP850"_s), CodigoPagina::Cp850);
    EXPECT_EQ(codigoPaginaDoNome(u"1252"_s), CodigoPagina::Cp1252);
    EXPECT_FALSE(codigoPaginaDoNome(u"utf8"_s));
}

}  // namespace
}  // namespace pcp

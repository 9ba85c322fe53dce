// The balances grid of one product: warehouses x sizes with what is out on
// approval, and the other stores of the installation read one by one.
#include "DbError.h"
#include "Linhas.h"
#include "ProductTables.h"
#include "SaldosPorProduto.h"
#include "StockTables.h"
#include "Store.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace pcp;
using pcp::test::insereLinha;

namespace {

// Each test makes its company folders inside one temporary directory that lives as long as the
// fixture.
class SaldosFixture : public ::testing::Test {
protected:
    // Makes the folder, then opens a company store on it with the stock and product tables
    // declared, so every test starts from empty tables.
    std::shared_ptr<Store> empresa(const QString& pasta)
    {
        QDir(tmp.path()).mkpath(pasta);
        Catalog c;
        declareStockTables(c);
        declareProductTables(c);
        return Store::openCompany(tmp.filePath(pasta), c);
    }
    // Writes one Sldpr row for branch 1, product 100. The month defaults to 202403, which is the
    // month every grid here is built for.
    static void saldo(Database& db, const QString& tam, int dep, double fisico, const QString& mes = u"202403"_s)
    {
        insereLinha(db, u"Sldpr"_s, {{u"Filial"_s, 1}, {u"Ano_Mes"_s, mes}, {u"Cod_Reduz"_s, 100},
                                     {u"Tamanho"_s, tam}, {u"Cod_Deposi"_s, dep}, {u"Fisico"_s, fisico}});
    }
    // One document of history `hist` with one item.
    static void nota(Database& db, int num, int hist, const QString& tam, int dep, double qtd)
    {
        // The header and the item are built from the same key fields, so the item belongs to its
        // header; the history code goes on the header only.
        const QVariantMap chave{{u"Filial"_s, 1}, {u"Num_Nota"_s, num}, {u"Tipo_Nota"_s, 3},
                                {u"Cod_Clifor"_s, 9}, {u"DT_ENTRADA"_s, u"2023-11-05"_s}};
        QVariantMap cab = chave;
        cab.insert(u"Est_Hist"_s, hist);
        insereLinha(db, u"Notas"_s, cab);
        QVariantMap item = chave;
        item.insert(u"Num_Item"_s, 1);
        item.insert(u"Cod_Reduz"_s, 100);
        item.insert(u"TAMANHO"_s, tam);
        item.insert(u"Cod_Deposi"_s, dep);
        item.insert(u"QUANTIDADE"_s, qtd);
        insereLinha(db, u"Notai"_s, item);
    }
    // Registers sizes for product 100 in the order given; these become the grid's column titles.
    static void tamanhos(Database& db, const QStringList& t)
    {
        for (const QString& s : t)
            insereLinha(db, u"Tamanho"_s, {{u"Filial"_s, 1}, {u"Cod_Reduz"_s, 100}, {u"TAMANHO"_s, s}});
    }
    QTemporaryDir tmp;
};

TEST_F(SaldosFixture, TwoWarehousesByThreeSizesWithOneItemOutOnApproval)
{
    auto s = empresa(u"matriz"_s);
    Database& db = s->db();
    tamanhos(db, {u"P"_s, u"M"_s, u"G"_s});
    insereLinha(db, u"Cores"_s, {{u"Codigo"_s, 1}, {u"Descricao"_s, u"Branco"_s}});
    saldo(db, u"P"_s, 1, 10);
    saldo(db, u"M"_s, 1, 20);
    saldo(db, u"G"_s, 1, 30);
    saldo(db, u"P"_s, 2, 4);
    saldo(db, u"G"_s, 2, 6);
    // Only 202403 rows count, so this 99 is ignored and size M in warehouse 2 reads 0.
    saldo(db, u"M"_s, 2, 99, u"202402"_s);  // another month
    nota(db, 1, 54, u"M"_s, 2, 3);           // out on approval
    // Only history 54 counts as out on approval, so M in warehouse 2 shows 3 and not 11.
    nota(db, 2, 51, u"M"_s, 2, 8);           // an ordinary sale is not

    // Built for branch 1, product 100 and month 202403; its rows are filled only by leEstaLoja.
    SaldosPorProduto grade(db, 1, 100, u"202403"_s);
    grade.leEstaLoja(1);
    const QStringList titulos = grade.titulos();
    ASSERT_EQ(titulos.size(), 3);
    ASSERT_EQ(grade.linhas().size(), 2);
    const auto& branco = grade.linhas()[0];
    const auto& semCor = grade.linhas()[1];
    // The label is the colour's description with its code in parentheses.
    EXPECT_EQ(branco.cor, u"Branco (1)"_s);
    EXPECT_EQ(semCor.cor, QString());  // warehouse 2 is not in Cores
    // Columns are found by title, not by position, so the test does not depend on the order in
    // which the sizes are shown.
    auto col = [&](const QString& t) { return size_t(titulos.indexOf(t)); };
    EXPECT_EQ(branco.tamanho[col(u"P"_s)], 10);
    EXPECT_EQ(branco.tamanho[col(u"M"_s)], 20);
    EXPECT_EQ(branco.tamanho[col(u"G"_s)], 30);
    EXPECT_EQ(semCor.tamanho[col(u"P"_s)], 4);
    EXPECT_EQ(semCor.tamanho[col(u"M"_s)], 0);
    EXPECT_EQ(semCor.tamanho[col(u"G"_s)], 6);
    EXPECT_EQ(semCor.condicional[col(u"M"_s)], 3);
    EXPECT_EQ(branco.condicional[col(u"M"_s)], 0);
}

TEST_F(SaldosFixture, ProductWithoutSizesUsesTheQtdColumnAndTwelveSizesShowTen)
{
    auto s = empresa(u"matriz"_s);
    // The balance written after construction is still read, so the values come from leEstaLoja.
    SaldosPorProduto semTamanhos(s->db(), 1, 100, u"202403"_s);
    saldo(s->db(), {}, 1, 7);
    semTamanhos.leEstaLoja(1);
    EXPECT_EQ(semTamanhos.titulos(), QStringList{u"Qtd"_s});
    ASSERT_EQ(semTamanhos.linhas().size(), 1);
    EXPECT_EQ(semTamanhos.linhas()[0].tamanho[0], 7);

    // Twelve sizes T01 to T12; the titles are capped at kColunasTamanho.
    QStringList doze;
    for (int i = 1; i <= 12; ++i)
        doze << u"T%1"_s.arg(i, 2, 10, QChar(u'0'));
    tamanhos(s->db(), doze);
    SaldosPorProduto muitos(s->db(), 1, 100, u"202403"_s);
    EXPECT_EQ(muitos.titulos().size(), kColunasTamanho);
}

TEST_F(SaldosFixture, AllStoresReadsEachStoreAndAMissingFolderNamesItsStore)
{
    // Three company folders under Dados stand for the stores, and the current store is Loja1.
    auto atual = empresa(u"Dados/Loja1"_s);
    auto loja2 = empresa(u"Dados/Loja2"_s);
    auto loja3 = empresa(u"Dados/Loja3"_s);
    tamanhos(atual->db(), {u"P"_s});
    saldo(atual->db(), u"P"_s, 1, 1);
    saldo(loja2->db(), u"P"_s, 1, 2);
    nota(loja2->db(), 5, 55, u"P"_s, 1, 1.5);
    saldo(loja3->db(), u"P"_s, 3, 3);
    const QList<LojaInstalacao> lista{{1, u"Matriz"_s, tmp.filePath(u"Dados/Loja1"_s)},
                                      {2, u"Centro"_s, tmp.filePath(u"Dados/Loja2"_s)},
                                      {3, u"Bairro"_s, tmp.filePath(u"Dados/Loja3"_s)}};
    // With code 207 the list passed in is used and the current store 1 is dropped, which leaves
    // two.
    const QList<LojaInstalacao> outras = outrasLojas(207, 1, tmp.path(), lista);
    ASSERT_EQ(outras.size(), 2);

    SaldosPorProduto grade(atual->db(), 1, 100, u"202403"_s);
    // For code 207, lojaDestaEmpresa gives back the company number, 1 here, so the first row is
    // this store's.
    grade.leEstaLoja(lojaDestaEmpresa(207, 1), u"Matriz"_s);
    for (const LojaInstalacao& l : outras)
        grade.leOutraLoja(l);
    ASSERT_EQ(grade.linhas().size(), 3);
    EXPECT_EQ(grade.linhas()[1].loja, 2);
    EXPECT_EQ(grade.linhas()[1].nomeLoja, u"Centro"_s);
    EXPECT_EQ(grade.linhas()[1].tamanho[0], 2);
    // The 1.5 of history 55 at store 2 shows as out on approval, read from that store's own
    // tables.
    EXPECT_EQ(grade.linhas()[1].condicional[0], 1.5);
    EXPECT_EQ(grade.linhas()[2].loja, 3);
    EXPECT_EQ(grade.linhas()[2].tamanho[0], 3);
    // the other stores were only read, and are detached again
    EXPECT_EQ(atual->db().prepare(u"SELECT count(*) FROM pragma_database_list"_s).scalar().toInt(), 1);

    // Loja4 is never created, so reading it throws; the message must start with the store number
    // as two digits and its name, then mention the folder.
    const LojaInstalacao sumida{4, u"Praia"_s, tmp.filePath(u"Dados/Loja4"_s)};
    try {
        grade.leOutraLoja(sumida);
        FAIL() << "a missing store folder was read";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith(u"Loja 04 (Praia): "_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"Loja4"_s));
    }
}

TEST(SaldosRegras, StoresAndVisibilityByInstallationCode)
{
    struct Caso {
        const char* nome;
        int fatModNf;
        QString nivel;
        bool visivel;
        int lojas;  // other stores read when the current one is store 2
        QString pastaPrimeira;
    };
    const QList<LojaInstalacao> lista{{1, u"A"_s, u"/d/a"_s}, {2, u"B"_s, u"/d/b"_s}, {3, u"C"_s, u"/d/c"_s}};
    // Code 51 gives six other stores under fixed folders below the root whatever the level, 167
    // gives five with another folder layout, and 207 and code 1 give the list passed in minus
    // store 2.
    for (const Caso& c : {Caso{"51 administrator", 51, u"ADM"_s, true, 6, u"/r/ARDENO/LOJA01"_s},
                          Caso{"51 user", 51, u"USU"_s, false, 6, u"/r/ARDENO/LOJA01"_s},
                          Caso{"167 skips store 5", 167, u"USU"_s, true, 5, u"/r/ARDENO/LOJAS/LOJA01"_s},
                          Caso{"207 company list", 207, u"USU"_s, true, 2, u"/d/a"_s},
                          Caso{"other", 1, u"SUP"_s, false, 2, u"/d/a"_s}}) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(todasAsLojasVisivel(c.fatModNf, c.nivel), c.visivel);
        const auto lojas = outrasLojas(c.fatModNf, 2, u"/r"_s, lista);
        ASSERT_EQ(lojas.size(), c.lojas);
        EXPECT_EQ(lojas[0].pasta, c.pastaPrimeira);
        for (const auto& l : lojas)
            EXPECT_NE(l.loja, 2);
    }
    // Code 1 gives store 1 whatever the company, while 207 gives the company's own number.
    EXPECT_EQ(lojaDestaEmpresa(1, 7), 1);
    EXPECT_EQ(lojaDestaEmpresa(207, 7), 7);
}

TEST_F(SaldosFixture, AttachedReadOnlyRefusesWrites)
{
    auto atual = empresa(u"a"_s);
    auto outra = empresa(u"b"_s);
    // The second company is attached read-only under the alias "loja", so a DELETE through its
    // qualified table name must throw DbError.
    AttachedStore anexa(atual->db(), companyStorePath(tmp.filePath(u"b"_s)), u"loja"_s,
                        AttachedStore::Access::ReadOnly);
    EXPECT_THROW(atual->db().exec(u"DELETE FROM "_s + anexa.table(u"Sldpr"_s)), DbError);
}

}  // namespace

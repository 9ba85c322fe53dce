// The installations that distribute products to fixed store folders: the
// folders come from distribuicao.ini, only branch 1's product and sizes go.
#include "DistribuicaoFixture.h"
#include "Sessao.h"
#include "TableRoutines.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace pcp;
using namespace pcp::test;

namespace {

// Three stores are made in folders LOJA00 to LOJA02 of the temporary folder, numbered 0 to 2, and
// the group list is not used: copies reach them only through pastasFixas, keyed by store number.
class PastasFixas : public DistribuicaoFixture {
protected:
    void SetUp() override
    {
        loja0 = empresa(u"LOJA00"_s, 0);
        loja1 = empresa(u"LOJA01"_s, 1);
        loja2 = empresa(u"LOJA02"_s, 2);
        contexto.empresas.clear();  // these installations name their folders, not the group
        // The central directory is emptied as well; the group path needs it, as the case
        // WithoutACentralCompanyNothing shows, so only the fixed folders can receive copies here.
        contexto.diretorioCentral.clear();
        // Key n names the folder that empresa() made for store n, so key 2 is tmp/LOJA02.
        for (int n = 0; n <= 2; ++n)
            contexto.pastasFixas.insert(n, tmp.filePath(u"LOJA0%1"_s.arg(n)));
    }
    std::shared_ptr<Store> loja0, loja1, loja2;
};

// Variant 123 saving in store 1: stores 0 and 2 get the product of branch 1
// whatever the branch on screen, with its sizes; their fiscal-region rates
// stay their own.
TEST_F(PastasFixas, Variant123SkipsItsOwnStoreAndCopiesProductAndSizesOfBranchOne)
{
    contexto.fatModNf = 123;
    contexto.lojaEmpresa = 1;
    produto(*loja1, kCodigo, u"VERNIZ"_s, {u"P"_s, u"G"_s}, {u"1"_s});
    // Store 2 already holds an older copy, with size XX and a rate for region 7, so the test can
    // show that the product and sizes are replaced while the rates are kept.
    produto(*loja2, kCodigo, u"VELHO"_s, {u"XX"_s}, {u"7"_s});
    const QString aliquotasLoja2 = linhas(*loja2, u"AliqBase"_s);

    const ResultadoDistribuicao r = distribui(*loja1, true, kCodigo, 4);

    EXPECT_EQ(r.empresas, 2);
    for (Store* s : {loja0.get(), loja2.get()}) {
        EXPECT_EQ(linhas(*s, u"Estproma"_s), linhas(*loja1, u"Estproma"_s));
        EXPECT_EQ(linhas(*s, u"Tamanho"_s), linhas(*loja1, u"Tamanho"_s));
    }
    // Store 0 had no product before, so an empty AliqBase shows that variant 123 copies no rates
    // at all.
    EXPECT_EQ(linhas(*loja0, u"AliqBase"_s), QString());
    EXPECT_EQ(linhas(*loja2, u"AliqBase"_s), aliquotasLoja2);
    // The captions carry the pastasFixas keys, 0 and 2, and skip 1, which is lojaEmpresa. Because
    // alterando is true, each store gets an "atualizando" caption and then a "gravando" one. The
    // final empty string clears the caption.
    EXPECT_EQ(legendas, (QStringList{u"Cadastro de produtos atualizando lojas: 0"_s,
                                     u"Cadastro de produtos gravando lojas: 0"_s,
                                     u"Cadastro de produtos atualizando lojas: 2"_s,
                                     u"Cadastro de produtos gravando lojas: 2"_s, QString()}));
}

// Variant 160 names two folders; the first error ends the distribution with
// its own message. One of its folders may be this very store: it is not
// written over (removing the old copy there would remove the product).
TEST_F(PastasFixas, Variant160StopsAtTheFirstErrorAndNeverWritesOverItsOwnStore)
{
    contexto.fatModNf = 160;
    contexto.lojaEmpresa = 0;
    // Key 1 is the origin's own folder, key 2 a folder that is never created, and key 3 is LOJA02.
    // Key 3 is never reached because the failure at key 2 ends the run.
    contexto.pastasFixas = {{1, tmp.filePath(u"LOJA00"_s)}, {2, tmp.filePath(u"SUMIDA"_s)},
                            {3, tmp.filePath(u"LOJA02"_s)}};
    produto(*loja0, kCodigo, u"VERNIZ"_s, {u"P"_s}, {});
    const QString antes = tudo(*loja0);
    const QString sumida = tmp.filePath(u"SUMIDA"_s);
    // When inserting, the failing statement is the INSERT into the missing folder, and the message
    // joins the text, the Sql and the Mensagem with double carriage returns.
    script.expect(u"Erro ao distribuir produtos nas demais bases!\r\rSql INSERT INTO \""_s + sumida
                  + u"/Estproma\" SELECT * FROM \""_s + tmp.filePath(u"LOJA00"_s)
                  + u"/Estproma\" WHERE FILIAL = 1 AND COD_REDUZ = 731\r\rMensagem : Pasta nao encontrada: "_s
                  + sumida);

    const ResultadoDistribuicao r = distribui(*loja0, false);

    // No store counts as written: key 1 is skipped because it is this store, and the run stops at
    // key 2.
    EXPECT_EQ(r.empresas, 0);
    EXPECT_EQ(tudo(*loja0), antes);
    EXPECT_EQ(linhas(*loja2, u"Estproma"_s), QString());
    // Only the caption for key 2 appears before the run ends, followed by the empty one that
    // clears it.
    EXPECT_EQ(legendas, (QStringList{u"Cadastro de produtos gravando lojas: 2"_s, QString()}));
}

TEST_F(PastasFixas, OtherVariantsAndAnInstallationWithoutFoldersWriteNothing)
{
    produto(*loja0, kCodigo, u"VERNIZ"_s, {u"P"_s}, {});
    // Variant 1 still has folders that it does not use, and variant 51 has none. Neither writes
    // anything, and neither shows a caption.
    for (const auto& [fatModNf, pastas] :
         {std::pair{1, contexto.pastasFixas}, std::pair{51, QMap<int, QString>{}}}) {
        contexto.fatModNf = fatModNf;
        contexto.pastasFixas = pastas;
        const ResultadoDistribuicao r = distribui(*loja0, false);
        EXPECT_EQ(r.empresas, 0) << fatModNf;
    }
    EXPECT_EQ(linhas(*loja1, u"Estproma"_s), QString());
    EXPECT_TRUE(legendas.isEmpty());
}

// Only the [DISTRIBUICAO] section is read. Keys match regardless of case and spaces, a comment
// line is skipped, and an empty value such as Loja5 is dropped. A relative path resolves against
// the given folder and loses its trailing slash. A folder with no ini file gives an empty map.
TEST(PastasFixasConfiguradas, ReadFromTheProgramFolderByStoreNumber)
{
    QTemporaryDir programa;
    QFile ini(QDir(programa.path()).filePath(u"distribuicao.ini"_s));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Outra]\nLoja3=/nao/esta\n"
              "[DISTRIBUICAO]\n; lojas da rede\nLoja0=/srv/ardeno/LOJA00\nloja2 = lojas/LOJA02/\nLoja5=\n");
    ini.close();
    const QMap<int, QString> pastas = pastasFixasConfiguradas(programa.path());
    EXPECT_EQ(pastas, (QMap<int, QString>{{0, u"/srv/ardeno/LOJA00"_s},
                                          {2, QDir(programa.path()).filePath(u"lojas/LOJA02"_s)}}));
    EXPECT_TRUE(pastasFixasConfiguradas(QDir(programa.path()).filePath(u"sem"_s)).isEmpty());
}

}  // namespace

namespace {

TEST(ContextoDaSessao, TakesTheGroupFromTheSessionAndTheFixedFoldersOnlyWhereTheVariantUsesThem)
{
    QTemporaryDir programa;
    QFile ini(QDir(programa.path()).filePath(u"distribuicao.ini"_s));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The section name is written in a different case here than in the test above, and it is still
    // read.
    ini.write("[Distribuicao]\nLoja1=/srv/LOJA01\n");
    ini.close();
    const QString antes = programFolder();
    setProgramFolder(programa.path());
    Sessao& s = sessao();
    // The shared session is reset before and after the test so that no other test sees these
    // values.
    s = {};
    s.ProdutoUnico = true;
    s.LojaEmpresa = 2;
    s.DiretorioCentral = u"\\Dados\\Matriz"_s;
    // In each entry, the fourth field becomes the store number and the fifth the folder, while the
    // second, which uses backslashes, is not taken as the folder.
    s.ListaEmpresas = {{u"00"_s, u"\\Dados\\Matriz"_s, u"MATRIZ"_s, 1, u"/d/Matriz"_s},
                       {u"02"_s, u"\\Dados\\Sul"_s, u"SUL"_s, 2, u"/d/Sul"_s}};
    for (const auto& [fatModNf, fixas] : {std::pair{0, 0}, std::pair{123, 1}}) {
        s.FatModNf = fatModNf;
        const ContextoDistribuicao c = ContextoDistribuicao::daSessao();
        EXPECT_TRUE(c.produtoUnico);
        EXPECT_EQ(c.lojaEmpresa, 2);
        EXPECT_EQ(c.diretorioCentral, s.DiretorioCentral);
        ASSERT_EQ(c.empresas.size(), 2);
        EXPECT_EQ(c.empresas[1].loja, 2);
        EXPECT_EQ(c.empresas[1].pasta, u"/d/Sul"_s);
        EXPECT_EQ(c.empresas[1].nome, u"SUL"_s);
        // Fixed folders are read only for variant 123, so variant 0 gets none and 123 gets the one
        // Loja1 line.
        EXPECT_EQ(c.pastasFixas.size(), fixas) << fatModNf;
    }
    s = {};
    // The program folder is put back for the tests that follow.
    setProgramFolder(antes);
}

}  // namespace

// A product saved in one company of a group is copied, with its sizes and
// fiscal-region rates, into every other company of the group: each company
// whole or not at all, the one that fails named and left as it was.
#include "DistribuicaoFixture.h"

#include "RecordLocks.h"
#include "RecusaNoBanco.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace pcp;
using namespace pcp::test;

namespace {

class Distribuicao : public DistribuicaoFixture {
protected:
    void SetUp() override
    {
        matriz = empresa(u"Matriz"_s, 0);
        sul = empresa(u"Sul"_s, 1);
        norte = empresa(u"Norte"_s, 2);
        contexto.produtoUnico = true;
        contexto.lojaEmpresa = 0;
        produto(*matriz, kCodigo, u"ESMALTE AZUL"_s, {u"P"_s, u"M"_s, u"G"_s}, {u"1"_s, u"2"_s});
    }
    QString pasta(const QString& nome) const { return tmp.filePath(nome); }

    std::shared_ptr<Store> matriz, sul, norte;
};

TEST_F(Distribuicao, InsertCopiesTheProductSizesAndRatesIntoEveryOtherCompany)
{
    // what the targets hold of other products, or of another branch, is not touched
    produto(*sul, 5, u"OUTRO"_s, {u"U"_s}, {u"1"_s});
    produto(*norte, kCodigo, u"OUTRA FILIAL"_s, {u"U"_s}, {u"3"_s}, 2);
    const QString outroProduto = tudo(*sul, 5);
    const QString outraFilial = tudo(*norte, kCodigo, 2);

    const ResultadoDistribuicao r = distribui(*matriz, false);

    EXPECT_EQ(r.empresas, 2);
    EXPECT_TRUE(r.erros.isEmpty());
    const QString esperado = tudo(*matriz);
    ASSERT_TRUE(esperado.contains(u"ESMALTE AZUL"_s));
    EXPECT_EQ(tudo(*sul), esperado);
    EXPECT_EQ(tudo(*norte), esperado);
    EXPECT_EQ(tudo(*sul, 5), outroProduto);
    EXPECT_EQ(tudo(*norte, kCodigo, 2), outraFilial);
    // store 0 is this company; the others are numbered by their place in the list
    EXPECT_EQ(legendas, (QStringList{u"Cadastro de produtos gravando lojas: 2"_s,
                                     u"Cadastro de produtos gravando lojas: 3"_s, QString()}));
}

TEST_F(Distribuicao, ChangeReplacesTheCopiesSoARemovedSizeDisappearsThere)
{
    distribui(*matriz, false);
    legendas.clear();
    Database& m = matriz->db();
    m.exec(u"DELETE FROM Tamanho WHERE TAMANHO = 'G'"_s);
    m.exec(u"UPDATE Estproma SET NOME1 = 'ESMALTE AZUL BRILHANTE'"_s);
    m.exec(u"UPDATE AliqBase SET ALIQUOTA = 18 WHERE REGIAOFISC = '2'"_s);

    const ResultadoDistribuicao r = distribui(*matriz, true);

    EXPECT_EQ(r.empresas, 2);
    for (Store* s : {sul.get(), norte.get()}) {
        EXPECT_EQ(tudo(*s), tudo(*matriz));
        EXPECT_EQ(colunaJunta(s->db(), u"SELECT TAMANHO FROM Tamanho ORDER BY TAMANHO"_s), u"M P"_s);
    }
    EXPECT_EQ(legendas, (QStringList{u"Cadastro de produtos atualizando lojas: 2"_s,
                                     u"Cadastro de produtos gravando lojas: 2"_s,
                                     u"Cadastro de produtos atualizando lojas: 3"_s,
                                     u"Cadastro de produtos gravando lojas: 3"_s, QString()}));
}

// A new product never removes another store's product kept under the same
// code: that store fails on the key and keeps its own; the next one is written.
TEST_F(Distribuicao, InsertMeetingAnotherProductOfThatCodeLeavesItAndGoesOn)
{
    produto(*sul, kCodigo, u"PRODUTO DO SUL"_s, {u"XX"_s, u"M"_s}, {u"5"_s});
    const QString doSul = tudo(*sul);
    GuardaMensagens guarda;
    MessageServiceScope escopo(guarda);

    const ResultadoDistribuicao r = distribui(*matriz, false);

    EXPECT_EQ(tudo(*sul), doSul);
    EXPECT_EQ(tudo(*norte), tudo(*matriz));
    EXPECT_EQ(r.empresas, 1);
    ASSERT_EQ(guarda.mostradas.size(), 1);
    EXPECT_EQ(guarda.mostradas[0].icon, MsgIcon::Error);
    const QString insere = u"INSERT INTO \""_s + pasta(u"Sul"_s) + u"/Estproma\" SELECT * FROM \""_s
                           + pasta(u"Matriz"_s) + u"/Estproma\" WHERE FILIAL = 1 AND COD_REDUZ = 731"_s;
    EXPECT_TRUE(guarda.mostradas[0].text.startsWith(erroGrupo(insere, QString())))
        << guarda.mostradas[0].text.toStdString();

    // a change of the product does replace Sul's rows
    const ResultadoDistribuicao troca = distribui(*matriz, true);
    EXPECT_EQ(troca.empresas, 2);
    EXPECT_EQ(tudo(*sul), tudo(*matriz));
}

struct CasoQuem {
    const char* nome;
    bool produtoUnico;
    int fatModNf;
    bool semCentral;
    int lojaEmpresa;  // the company the save happened in: 0 Matriz, 1 Sul
    QStringList escritas;
    QStringList legendas;
};
void PrintTo(const CasoQuem& c, std::ostream* os) { *os << c.nome; }

class QuemRecebe : public Distribuicao, public ::testing::WithParamInterface<CasoQuem> {};

TEST_P(QuemRecebe, OnlyTheOtherCompaniesOfAGroupWithACentralRegister)
{
    const CasoQuem& c = GetParam();
    contexto.produtoUnico = c.produtoUnico;
    contexto.fatModNf = c.fatModNf;
    contexto.lojaEmpresa = c.lojaEmpresa;
    if (c.semCentral)
        contexto.diretorioCentral.clear();
    std::shared_ptr<Store> origem = c.lojaEmpresa == 0 ? matriz : sul;
    if (c.lojaEmpresa != 0) {
        // a product new to the group, entered in Sul
        for (const QString& t : {u"Estproma"_s, u"Tamanho"_s, u"AliqBase"_s})
            matriz->db().exec(u"DELETE FROM %1"_s.arg(t));
        produto(*sul, kCodigo, u"DO SUL"_s, {u"P"_s}, {u"1"_s});
    }

    const ResultadoDistribuicao r = distribui(*origem, false);

    QStringList escritas;
    const std::pair<QString, std::shared_ptr<Store>> todas[] = {
        {u"Matriz"_s, matriz}, {u"Sul"_s, sul}, {u"Norte"_s, norte}};
    for (const auto& [nome, s] : todas)
        if (s != origem && !linhas(*s, u"Estproma"_s).isEmpty()) {
            EXPECT_EQ(tudo(*s), tudo(*origem)) << nome.toStdString();
            escritas << nome;
        }
    EXPECT_EQ(escritas, c.escritas);
    EXPECT_EQ(r.empresas, c.escritas.size());
    EXPECT_EQ(legendas, c.legendas);
}

const QString kGrava = u"Cadastro de produtos gravando lojas: "_s;

INSTANTIATE_TEST_SUITE_P(
    Distribuicao, QuemRecebe,
    ::testing::Values(
        CasoQuem{"FromAnotherStoreSkipsOnlyItself", true, 0, false, 1, {u"Matriz"_s, u"Norte"_s},
                 {kGrava + u"1"_s, kGrava + u"3"_s, QString()}},
        CasoQuem{"WithoutACentralCompanyNothing", true, 0, true, 0, {}, {}},
        CasoQuem{"WithoutASingleRegisterNothing", false, 0, false, 0, {}, {}},
        CasoQuem{"Variant172WithoutASingleRegister", false, 172, false, 0, {u"Sul"_s, u"Norte"_s},
                 {kGrava + u"2"_s, kGrava + u"3"_s, QString()}},
        // both hold: one pass, not the same copies written and the same errors shown twice
        CasoQuem{"Variant172AndASingleRegisterOnce", true, 172, false, 0, {u"Sul"_s, u"Norte"_s},
                 {kGrava + u"2"_s, kGrava + u"3"_s, QString()}}),
    [](const auto& info) { return std::string(info.param.nome); });

// A company listed under another store code but kept in this very store:
// removing the old copy there would remove the product itself.
TEST_F(Distribuicao, ACompanyListedTwiceOverThisStoreIsNotWrittenOver)
{
    contexto.empresas.append({5, pasta(u"Matriz"_s), u"Matriz de novo"_s});
    const QString antes = tudo(*matriz);
    const ResultadoDistribuicao r = distribui(*matriz, true);
    EXPECT_EQ(r.empresas, 2);
    EXPECT_EQ(tudo(*matriz), antes);
}

struct CasoFalha {
    const char* nome;
    bool alterando;
    // Makes Sul (the second entry of the list) fail; returns the statement
    // and the error the message names.
    std::pair<QString, QString> (*prepara)(const QString& raiz, QList<ContextoDistribuicao::Empresa>& empresas,
                                           Store& sul, std::optional<RecordLock>& trava);
};
void PrintTo(const CasoFalha& c, std::ostream* os) { *os << c.nome; }

class FalhaNumaEmpresa : public Distribuicao, public ::testing::WithParamInterface<CasoFalha> {};

TEST_P(FalhaNumaEmpresa, ShowsTheMessageLeavesThatCompanyAsItWasAndWritesTheOthers)
{
    const CasoFalha& c = GetParam();
    // each company already holds an older copy
    for (Store* s : {sul.get(), norte.get()})
        produto(*s, kCodigo, u"COPIA VELHA"_s, {u"XX"_s}, {u"5"_s});
    std::optional<RecordLock> trava;
    const auto [sql, erro] = c.prepara(tmp.path(), contexto.empresas, *sul, trava);
    const QString antes = tudo(*sul);

    GuardaMensagens guarda;
    MessageServiceScope escopo(guarda);
    const ResultadoDistribuicao r = distribui(*matriz, c.alterando);

    ASSERT_EQ(guarda.mostradas.size(), 1);
    EXPECT_EQ(guarda.mostradas[0].icon, MsgIcon::Error);
    // the engine may follow its text with the statement it ran
    EXPECT_TRUE(guarda.mostradas[0].text.startsWith(erroGrupo(sql, erro))) << guarda.mostradas[0].text.toStdString();
    EXPECT_EQ(r.erros, QStringList{guarda.mostradas[0].text});
    EXPECT_EQ(r.empresas, 1);
    EXPECT_EQ(tudo(*sul), antes);
    EXPECT_EQ(tudo(*norte), tudo(*matriz));
    EXPECT_EQ(legendas.last(), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Distribuicao, FalhaNumaEmpresa,
    ::testing::Values(
        CasoFalha{"EngineRefusesARate", true,
                  [](const QString& raiz, QList<ContextoDistribuicao::Empresa>&, Store& s,
                     std::optional<RecordLock>&) {
                      recusaNoBanco(s.db(), u"recusa"_s, u"BEFORE INSERT ON AliqBase"_s, {}, u"disco cheio"_s);
                      return std::pair<QString, QString>{u"INSERT INTO \""_s + raiz + u"/Sul/AliqBase\" SELECT * FROM \""_s + raiz
                                           + u"/Matriz/AliqBase\" WHERE FILIAL = 1 AND COD_REDUZ = 731"_s,
                                       u"disco cheio"_s};
                  }},
        CasoFalha{"ProductBeingChangedThere", true,
                  [](const QString& raiz, QList<ContextoDistribuicao::Empresa>&, Store& s,
                     std::optional<RecordLock>& trava) {
                      // another workstation of Sul has the product in edit
                      trava = s.locks().separate()->tryLock(u"Estproma"_s, {1, 731});
                      return std::pair<QString, QString>{u"DELETE FROM \""_s + raiz
                                           + u"/Sul/Estproma\" WHERE FILIAL = 1 AND COD_REDUZ = 731"_s,
                                       u"Registro bloqueado por outro usuário"_s};
                  }},
        CasoFalha{"FolderGone", true,
                  [](const QString& raiz, QList<ContextoDistribuicao::Empresa>& empresas, Store&,
                     std::optional<RecordLock>&) {
                      const QString sumida = raiz + u"/Sumida"_s;
                      empresas[1].pasta = sumida;  // Sul's entry now names a folder that is not there
                      return std::pair<QString, QString>{u"DELETE FROM \""_s + sumida
                                           + u"/Estproma\" WHERE FILIAL = 1 AND COD_REDUZ = 731"_s,
                                       u"Pasta nao encontrada: "_s + sumida};
                  }}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Distribuicao, AFolderWithoutAStoreFailsAndNoStoreIsCreated)
{
    const QString vazia = pasta(u"Vazia"_s);
    QDir().mkpath(vazia);
    contexto.empresas.append({3, vazia, u"Vazia"_s});
    GuardaMensagens guarda;
    MessageServiceScope escopo(guarda);
    const ResultadoDistribuicao r = distribui(*matriz, false);
    EXPECT_EQ(r.empresas, 2);
    ASSERT_EQ(r.erros.size(), 1);
    EXPECT_TRUE(r.erros[0].contains(u"Banco de dados nao encontrado: "_s)) << r.erros[0].toStdString();
    EXPECT_EQ(QDir(vazia).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

}  // namespace

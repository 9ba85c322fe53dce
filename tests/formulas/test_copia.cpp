// The copy of a saved formula to the other companies: mode 'I' inserts, mode
// 'A' replaces, versions stay home, and the first failing company stops the
// rest without a half-copied company anywhere.
#include "FormulaFixture.h"

#include "CopiaFormula.h"
#include "RecordLocks.h"
#include "RecusaNoBanco.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace pcp;
using namespace pcp::test;

namespace {

// What a copy must carry of the formula, and of its components.
const QString kCabecalho = u"SELECT Formula, Cod_Clifor, COR, DATACAD, Densidade, Observacao, Amostra, Senha,"
                           " UltimoCusto FROM Formula WHERE Filial = 1 ORDER BY Formula"_s;
// Seeds a source company whose formula kCodigo has two components, adds destination companies that
// each have their own store, and checks what copiaFormulaOutrasEmpresas leaves in each one.
// kCabecalho and kItens read the header and component rows of branch 1 in a fixed order. The tests
// compare their joined text between source and destination. Companies are tried in list order, so
// the failure and lock cases add a fourth company after the failing third to show that nothing
// reaches it. The result's copiadas, falhou and erro also feed mensagemCopiaFormula, whose text is
// checked word for word.
const QString kItens =
    u"SELECT Formula, OrdComp, Componente, QUANTIDADE, Percentual, CustoItem FROM Formulai WHERE Filial = 1"
    " ORDER BY Formula, OrdComp"_s;

class Copia : public FormulaFixture {
protected:
    void SetUp() override
    {
        // The fixture base runs first, so the source store and its database exist before any row
        // is written.
        FormulaFixture::SetUp();
        formula({{10, 1}, {11, 2}});
        // The UPDATE has no WHERE, so every Formula row of the source takes these header values
        // and a copy has non-empty fields to carry.
        db().prepare(u"UPDATE Formula SET Cod_Clifor = 7, COR = 'AZUL', DATACAD = ?, Senha = 1"_s)
            .bindList({QDate(2026, 5, 4)})
            .run();
        // The formula is recalculated and then saved with a version before any copy runs. The
        // inclusion test relies on that version staying behind in the source.
        recalculaFormula(db(), 1, kCodigo, 3.0, ModoRecalculo::Q);
        gravaFormula(db(), 1, kCodigo, 3.0, QDate(2026, 5, 4));
        // The current company heads the list with code 1 and the source folder. copia passes 1 as
        // the current code, so this entry has to be skipped rather than copied onto itself.
        empresas << EmpresaLista{u"01"_s, u"atual"_s, u"Atual"_s, 1, tmp.path()};
    }
    // A company of the installation with its own store, listed after the others.
    Database& empresa(int codigo)
    {
        // Each company gets a folder named after its code under outras, opened with only the
        // formula tables declared.
        const QString pasta = QDir(outras.path()).filePath(QString::number(codigo));
        QDir().mkpath(pasta);
        preparaPastaDeTeste(pasta);
        Catalog c;
        declareFormulaTables(c);
        // The store is kept in lojas, which keeps the returned Database& alive and its locks
        // reachable. When companies 2 and 3 are made first, lojas[1] is company 3.
        lojas.append(Store::openCompany(pasta, c));
        // The first field is the code padded to two digits, so 3 becomes "03". The position in the
        // list is the order in which the copy tries the companies.
        empresas << EmpresaLista{u"%1"_s.arg(codigo, 2, 10, QChar(u'0')), QString::number(codigo),
                                 u"Empresa %1"_s.arg(codigo), codigo, pasta};
        return lojas.last()->db();
    }
    ResultadoCopiaFormula copia(bool alteracao)
    {
        // Copies branch 1's kCodigo from the source store to every listed company. alteracao true
        // is mode 'A' (replace) and false is mode 'I' (insert); the final 1 is the current
        // company's code.
        return copiaFormulaOutrasEmpresas(*store, 1, kCodigo, alteracao, empresas, 1);
    }
    // A destination already holding "ST 1" with three components and "ST 9" beside it.
    static void formulaAntiga(Database& d)
    {
        // Both formulas get COR 'VELHA' and components 21 to 23, so replaced rows can be told
        // apart from untouched ones.
        for (const QString& codigo : {kCodigo, u"ST 9"_s}) {
            insereLinha(d, u"Formula"_s, {{u"Filial"_s, 1}, {u"Formula"_s, codigo}, {u"COR"_s, u"VELHA"_s}});
            for (int ord = 1; ord <= 3; ++ord)
                insereLinha(d, u"Formulai"_s, {{u"Filial"_s, 1}, {u"Formula"_s, codigo}, {u"OrdComp"_s, ord},
                                               {u"Componente"_s, 20 + ord}, {u"QUANTIDADE"_s, 1.0}});
        }
        // A version row that a replace must leave in place.
        insereLinha(d, u"FormulaVersao"_s, {{u"Filial"_s, 1}, {u"Formula"_s, kCodigo}, {u"Versao"_s, 4}});
    }

    // The root for destination folders, kept apart from the fixture's own tmp folder.
    QTemporaryDir outras;
    QList<std::shared_ptr<Store>> lojas;
    // SetUp puts the current company first and each empresa() call appends its company after it.
    QList<EmpresaLista> empresas;
};

TEST_F(Copia, InclusionInsertsTheFormulaWithoutItsVersions)
{
    Database& b = empresa(2);
    Database& c = empresa(3);
    const ResultadoCopiaFormula r = copia(false);
    EXPECT_TRUE(r.ok()) << r.erro.toStdString();
    // copiadas holds codes in list order and leaves out the current company 1.
    EXPECT_EQ(r.copiadas, (QList<int>{2, 3}));
    for (Database* d : {&b, &c}) {
        EXPECT_EQ(linhasJuntas(*d, kCabecalho), linhasJuntas(db(), kCabecalho));
        EXPECT_EQ(linhasJuntas(*d, kItens), linhasJuntas(db(), kItens));
        // No FormulaVersao row reaches either destination, because versions stay in the source.
        EXPECT_EQ(d->prepare(u"SELECT COUNT(*) FROM FormulaVersao"_s).scalar().toInt(), 0);
    }
    // the current company is skipped, not copied onto itself
    EXPECT_EQ(campo(u"SELECT COUNT(*) FROM Formula"_s).toInt(), 1);
}

TEST_F(Copia, AlterationReplacesTheRowsOfThatFormulaOnly)
{
    Database& b = empresa(2);
    formulaAntiga(b);
    const ResultadoCopiaFormula r = copia(true);
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    // The ST 1 header now matches the source, and ST 9 still follows with its old COR and empty
    // fields, so only kCodigo's rows were replaced.
    EXPECT_EQ(linhasJuntas(b, kCabecalho), linhasJuntas(db(), kCabecalho) + u" ST 9||VELHA||||||"_s);
    // the third component, gone from the source, is gone there too
    EXPECT_EQ(colunaJunta(b, u"SELECT OrdComp FROM Formulai WHERE Formula = 'ST 1' ORDER BY OrdComp"_s), u"1 2"_s);
    EXPECT_EQ(colunaJunta(b, u"SELECT Componente FROM Formulai WHERE Formula = 'ST 9' ORDER BY OrdComp"_s),
              u"21 22 23"_s);
    // Version 4 is still there, so a replace touches Formula and Formulai only.
    EXPECT_EQ(colunaJunta(b, u"SELECT Versao FROM FormulaVersao"_s), u"4"_s);
}

// One way to make company 3 fail, together with the copy mode it runs under.
struct CasoFalha {
    const char* nome;
    bool alteracao;
    // Makes the company listed last (code 3, `terceira`) fail.
    void (*prepara)(QList<EmpresaLista>& empresas, Database& terceira);
};

class FalhaTest : public Copia, public ::testing::WithParamInterface<CasoFalha> {};

TEST_P(FalhaTest, FirstFailingCompanyStopsTheRestAndKeepsItsRows)
{
    const CasoFalha& caso = GetParam();
    Database& b = empresa(2);
    Database& c = empresa(3);
    // Company 3 gets old rows first, so the check can prove that a failed company keeps them
    // exactly.
    formulaAntiga(c);
    const QString antes = linhasJuntas(c, kCabecalho) + linhasJuntas(c, kItens);
    // This runs before company 4 is added, so empresas.last() in FolderMissing is still company 3.
    caso.prepara(empresas, c);
    // Company 4 is listed after the failing one, and its empty Formula table shows that the copy
    // stopped at company 3.
    Database& d = empresa(4);

    const ResultadoCopiaFormula r = copia(caso.alteracao);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.falhou->codigo, 3);
    EXPECT_FALSE(r.erro.isEmpty());
    EXPECT_EQ(r.copiadas, QList<int>{2});
    EXPECT_EQ(linhasJuntas(b, kItens), linhasJuntas(db(), kItens));
    EXPECT_EQ(linhasJuntas(c, kCabecalho) + linhasJuntas(c, kItens), antes);
    EXPECT_EQ(d.prepare(u"SELECT COUNT(*) FROM Formula"_s).scalar().toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Copia, FalhaTest,
    ::testing::Values(CasoFalha{"EngineRefusesAComponent", true,
                                [](QList<EmpresaLista>&, Database& c) {
                                    // A trigger refuses inserts into Formulai. The test expects
                                    // company 3's header rows unchanged as well, so the failed
                                    // replace may leave nothing half-done.
                                    recusaNoBanco(c, u"recusa"_s, u"BEFORE INSERT ON Formulai"_s, {},
                                                  u"disco cheio"_s);
                                }},
                      CasoFalha{"FormulaAlreadyThereOnInclusion", false, [](QList<EmpresaLista>&, Database&) {}},
                      CasoFalha{"FolderMissing", true,
                                [](QList<EmpresaLista>& empresas, Database&) { empresas.last().pasta += u"-sumiu"_s; }}),
    [](const auto& info) { return std::string(info.param.nome); });

// A workstation of company 3 has the formula in "Alterar": its edit is not
// wiped; the copy stops there and says which companies already have it.
TEST_F(Copia, AFormulaInEditInAnotherCompanyStopsTheCopyThereUntouched)
{
    Database& b = empresa(2);
    Database& c = empresa(3);
    formulaAntiga(c);
    const QString antes = linhasJuntas(c, kCabecalho) + linhasJuntas(c, kItens);
    Database& d = empresa(4);
    // A lock taken through a separate lock holder on company 3's store (lojas[1]) stands for
    // another workstation editing branch 1's kCodigo.
    RecordLock outra = lojas[1]->locks().separate()->tryLock(u"Formula"_s, {1, kCodigo});
    ASSERT_TRUE(outra.held());

    const ResultadoCopiaFormula r = copia(true);

    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.falhou->codigo, 3);
    EXPECT_EQ(r.erro, u"Registro bloqueado por outro usuário"_s);
    EXPECT_EQ(linhasJuntas(c, kCabecalho) + linhasJuntas(c, kItens), antes);
    EXPECT_EQ(linhasJuntas(b, kItens), linhasJuntas(db(), kItens));
    EXPECT_EQ(d.prepare(u"SELECT COUNT(*) FROM Formula"_s).scalar().toInt(), 0);
    // The message names the failing company by code and name, then lists the companies already
    // copied, with "\r\r" between the two parts.
    EXPECT_EQ(mensagemCopiaFormula(r, empresas),
              u"A fórmula não foi copiada para a empresa 3 (Empresa 3): Registro bloqueado por outro usuário"
              "\r\rA cópia parou nesta empresa. Já copiada para: 2 (Empresa 2)."_s);

    // once it is let go the copy goes through
    outra.release();
    // Mode 'A' again: company 2 is replaced with identical rows, and company 3 now loses its third
    // component.
    EXPECT_TRUE(copia(true).ok());
    EXPECT_EQ(colunaJunta(c, u"SELECT OrdComp FROM Formulai WHERE Formula = 'ST 1' ORDER BY OrdComp"_s), u"1 2"_s);
}

TEST_F(Copia, AFailureAtTheFirstCompanySaysNoneWasCopied)
{
    // Company 5 comes before any company that exists, and its folder is never made, so the very
    // first company fails. Company 6 follows it.
    empresas << EmpresaLista{u"05"_s, u"x"_s, u"Sumida"_s, 5, QDir(outras.path()).filePath(u"sumida"_s)};
    empresa(6);
    const ResultadoCopiaFormula r = copia(true);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(mensagemCopiaFormula(r, empresas).endsWith(u"\r\rA cópia parou nesta empresa; nenhuma outra foi copiada."_s));
}

TEST_F(Copia, CompanyWithoutAStoreIsAFailureAndNoStoreIsCreated)
{
    // The folder exists but is empty. The copy must fail on it and must not create a store inside
    // it.
    const QString pasta = QDir(outras.path()).filePath(u"vazia"_s);
    QDir().mkpath(pasta);
    empresas << EmpresaLista{u"05"_s, u"vazia"_s, u"Vazia"_s, 5, pasta};
    const ResultadoCopiaFormula r = copia(false);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.falhou->codigo, 5);
    EXPECT_EQ(QDir(pasta).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

}  // namespace

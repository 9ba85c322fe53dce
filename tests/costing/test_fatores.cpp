// The factor register: the branch's Pcpcfg row appended when missing, locked
// before the access check, and the factors it refuses.
#include "CustoFixture.h"
#include "RecordLocks.h"

using namespace pcp;
using namespace pcp::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture for the factor register; its only addition reads the Pcpcfg rows with every factor and
// UltimaFormula, so a test can check that no column changed.
class Fatores : public CustoFixture {
protected:
    // No filter on Filial: the tests that use it seed a single row, so the result is that row,
    // with an empty factor as an empty field between the '|' separators.
    QString linhaFilial()
    {
        return linhas(u"SELECT Filial, Fator1, Fator2, Fator3, Fator4, Fator5, UltimaFormula FROM Pcpcfg"_s);
    }
};

// No row exists for branch 1, yet the confere-sql right after opening counts one, so the screen
// appends it on opening, before anything is typed. Values typed with a decimal comma ("1,5") come
// back from the table with a point.
TEST_F(Fatores, TheBranchRowIsAppendedWhenMissingAndSavedByOk)
{
    // The row of branch 2 makes the append depend on the branch: without it, any existing row
    // could satisfy the count.
    linha(u"Pcpcfg"_s, {{u"Filial"_s, 2}, {u"Fator1"_s, 9}});
    run(uR"S(
        abre TfoCadFatores
        confere-titulo "Cadastro de Fatores"
        confere-sql "select count(*) from Pcpcfg where Filial = 1" "1"
        preenche Fator1 "1,5"
        preenche Fator2 "1,35"
        preenche Fator5 "1"
        preenche UltimaFormula "120"
        clica btOK
    )S"_s);
    EXPECT_EQ(linhas(u"SELECT Filial, Fator1, Fator2, Fator5, UltimaFormula FROM Pcpcfg WHERE Filial = 1"_s),
              u"1|1.5|1.35|1|120"_s);
    EXPECT_FALSE(ui.isOpen(u"TfoCadFatores"_s));
}

// Fator1 is shown as "2,00", with two decimals and a comma; the 3 typed before Cancelar never
// reaches the table.
TEST_F(Fatores, CancelarLeavesTheRowAsItWasAndReleasesIt)
{
    linha(u"Pcpcfg"_s, {{u"Filial"_s, 1}, {u"Fator1"_s, 2}, {u"UltimaFormula"_s, 7}});
    run(uR"S(
        abre TfoCadFatores
        confere Fator1 "2,00"
        preenche Fator1 "3"
        clica btCancelar
    )S"_s);
    EXPECT_EQ(texto(u"SELECT Fator1 FROM Pcpcfg"_s), u"2"_s);
    // A separate lock set acts as another workstation: getting the lock on key {1} shows that the
    // screen let the row go on closing.
    EXPECT_TRUE(store->locks().separate()->tryLock(u"Pcpcfg"_s, {1}).held());
}

// The row is locked elsewhere, so the lock message is expected with no password title scripted
// first: the lock is tried before access code 82 is checked.
TEST_F(Fatores, ARowAnotherWorkstationHoldsGetsTheLockMessageBeforeAnyPassword)
{
    linha(u"Pcpcfg"_s, {{u"Filial"_s, 1}, {u"Fator1"_s, 2}});
    senha(82, u"chave"_s);
    const auto outra = store->locks().separate();
    RecordLock trava = outra->tryLock(u"Pcpcfg"_s, {1});
    ASSERT_TRUE(trava.held());
    // The message is scripted before "abre" because the screen raises it while opening; answering
    // Cancelar leaves the screen closed.
    run(uR"S(
        mensagem "Existe outro usuário alterando este registro" titulo "Registro bloqueado" botoes OKCancelar responde Cancelar
        abre TfoCadFatores
        aguarda 20 ms
    )S"_s);
    EXPECT_FALSE(ui.isOpen(u"TfoCadFatores"_s));
    // Freeing the row lets the second run lock it, and only then is the password for code 82
    // asked.
    trava.release();
    // once free, the row is the user's and then the password is asked
    run(uR"S(
        abre TfoCadFatores
        confere-titulo "Entre com a senha 82"
        preenche EdSenha "chave"
        clica OK
        preenche Fator3 "1,2"
        clica btOK
    )S"_s);
    EXPECT_EQ(texto(u"SELECT Fator3 FROM Pcpcfg"_s), u"1.2"_s);
}

// Each case types one bad value, expects its error on btOK, then cancels; the row must be
// unchanged after each case.
TEST_F(Fatores, BadFactorsAreRefusedAndNothingIsWritten)
{
    linha(u"Pcpcfg"_s, {{u"Filial"_s, 1}, {u"Fator1"_s, 2}, {u"UltimaFormula"_s, 7}});
    // campo is the field typed into, digitado the text and mensagem the error expected on saving.
    struct Caso {
        QString campo, digitado, mensagem;
    };
    const QList<Caso> casos = {
        {u"Fator1"_s, u"abc"_s, u"'abc' não é um número válido (campo Fator 1)"_s},
        {u"Fator4"_s, u"-0,5"_s, u"O campo Fator 4 não pode ser negativo."_s},
        {u"UltimaFormula"_s, u"1,5"_s, u"'1,5' não é um número inteiro válido (campo UltimaFormula)"_s},
        {u"UltimaFormula"_s, u"-1"_s, u"O campo UltimaFormula não pode ser negativo."_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        run(uR"S(
            abre TfoCadFatores
            preenche %1 "%2"
            mensagem "%3" icone erro
            clica btOK
            clica btCancelar
        )S"_s.arg(c.campo, c.digitado, c.mensagem));
        // Fator4 stays empty and UltimaFormula stays 7, so a refused value is not written even in
        // part.
        EXPECT_EQ(linhaFilial(), u"1|2|||||7"_s);
    }
}

}  // namespace

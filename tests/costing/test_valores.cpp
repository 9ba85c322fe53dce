// The exchange-value register: one value per currency and date, and what it
// refuses before anything is written.
#include "CustoFixture.h"

using namespace pcp;
using namespace pcp::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture for the exchange-value register; every test starts with one value stored.
class Valores : public CustoFixture {
protected:
    // The base SetUp runs first, so its setup is done before the row is seeded.
    void SetUp() override
    {
        CustoFixture::SetUp();
        // Currency 1 on 2003-12-12 with 2.93: the row every test must find unchanged or beside its
        // own.
        linha(u"VALORES"_s, {{u"Cod_Moeda"_s, 1}, {u"DATA"_s, QDate(2003, 12, 12)}, {u"VALOR"_s, 2.93}});
    }
    QString valores() { return linhas(u"SELECT Cod_Moeda, DATA, VALOR FROM VALORES ORDER BY Cod_Moeda, DATA"_s); }
};

// EURO is stored with code 2. The grid shows 5,4321 as "5,43", two decimals, while the table keeps
// the value. On editing, currency and date are disabled, so only VALOR can change.
TEST_F(Valores, ANewValueIsSavedAndOnlyTheValueCanBeAltered)
{
    run(uR"S(
        abre TFoCadastroValores
        confere-titulo "Cadastro de Valores"
        clica btIncluir
        preenche cbMoeda "EURO"
        preenche DATA "05/03/2024"
        preenche VALOR "5,4321"
        clica BotaoGravar
        confere-celula grid 2 "VALOR" "5,43"
        seleciona grid 2 1
        clica btAlterar
        confere-estado cbMoeda desabilitado
        confere-estado DATA desabilitado
        preenche VALOR "5,50"
        clica BotaoGravar
    )S"_s);
    // The seeded row plus EURO's, whose value is the altered 5.5.
    EXPECT_EQ(valores(), u"1|2003-12-12|2.93 2|2024-03-05|5.5"_s);
}

// The same currency and date as the seeded row is refused with an informational message. The
// inclusion is then dropped, not left open: Gravar is disabled, Incluir enabled and the grid back
// to one row.
TEST_F(Valores, ASecondValueOnTheSameDateSaysDataJaExisteAndIsDropped)
{
    run(uR"S(
        abre TFoCadastroValores
        clica btIncluir
        preenche cbMoeda "DOLAR AMERICANO"
        preenche DATA "12/12/2003"
        preenche VALOR "3"
        mensagem "Data ja existe" icone informacao
        clica BotaoGravar
        confere-estado BotaoGravar desabilitado
        confere-estado btIncluir habilitado
        confere-linhas grid 1
    )S"_s);
    EXPECT_EQ(valores(), u"1|2003-12-12|2.93"_s);
}

// Each case types a full record with one bad piece. After the error, Gravar stays enabled, so the
// record stays open for correcting, before it is cancelled and the screen closed.
TEST_F(Valores, BadInputIsRefusedWithItsMessageAndWritesNothing)
{
    struct Caso {
        QString nome, moeda, data, valor, mensagem;
    };
    // 31/02/2024 has the right form but is not a date, so it has a message of its own, apart from
    // the empty date.
    const QList<Caso> casos = {
        {u"letters"_s, u"EURO"_s, u"01/04/2024"_s, u"abc"_s, u"'abc' não é um número válido (campo Valor)"_s},
        {u"negative"_s, u"EURO"_s, u"01/04/2024"_s, u"-1"_s, u"O campo Valor não pode ser negativo."_s},
        {u"impossible date"_s, u"EURO"_s, u"31/02/2024"_s, u"1"_s,
         u"'31/02/2024' não é uma data válida (campo Data)"_s},
        {u"no date"_s, u"EURO"_s, u""_s, u"1"_s, u"Informe a data."_s},
        {u"no value"_s, u"EURO"_s, u"01/04/2024"_s, u""_s, u"Informe o valor."_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        run(uR"S(
            abre TFoCadastroValores
            clica btIncluir
            preenche cbMoeda "%1"
            preenche DATA "%2"
            preenche VALOR "%3"
            mensagem "%4" icone erro
            clica BotaoGravar
            confere-estado BotaoGravar habilitado
            clica BotaoCancelar
            fecha
        )S"_s.arg(c.moeda, c.data, c.valor, c.mensagem));
        // Only the seeded row remains after each case: no refused record was written.
        EXPECT_EQ(valores(), u"1|2003-12-12|2.93"_s);
    }
}

}  // namespace

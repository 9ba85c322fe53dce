// What the product register's boxes show is what its save checks and
// keeps: a list showing blank is an empty required field, and a stored name
// longer than an installation's typing limit is never cut.
#include "CadastroFixture.h"

using namespace pcp;
using namespace pcp::test;
using namespace Qt::Literals::StringLiterals;

namespace {

class CadastroCampos : public CadastroFixture {};

// An origin or a type stored outside the lists shows blank boxes: the save
// asks for them as for empty ones.
TEST_F(CadastroCampos, ACodeOutsideTheListCountsAsEmptyForTheRequiredFields)
{
    produtoCompleto(10, u"BASE"_s, {{u"SIT_TRIBUT"_s, u"7"_s}, {u"TipoItemSped"_s, u"11"_s}});
    run(uR"S(
        abre TFoCadProduto
        clica Alterar
        confere SIT_TRIBUT ""
        mensagem "Campo origem do produto deve ser preenchido!"
        clica BotaoGravar
        preenche SIT_TRIBUT "0 - Nacional"
        mensagem "Campo tipo do produto deve ser preenchido!"
        clica BotaoGravar
        preenche TipoItemSped "04 Produto Acabado;"
        clica BotaoGravar
    )S"_s);
    EXPECT_EQ(linhas(u"SELECT SIT_TRIBUT, TipoItemSped FROM Estproma"_s), u"0|04"_s);
}

// Variant 8 types at most 35 characters in the name; a longer name stored
// before is shown whole and saved as the user left it, never cut.
TEST_F(CadastroCampos, Variant8TypesThirtyFiveCharactersButKeepsALongerStoredName)
{
    sessao().FatModNf = 8;
    const QString longo = u"TINTA ACRILICA PREMIUM FOSCA BRANCO GELO 18L"_s;  // 44
    produtoCompleto(10, longo);
    run(uR"S(
        abre TFoCadProduto
        clica Alterar
        confere NOME1 "TINTA ACRILICA PREMIUM FOSCA BRANCO GELO 18L"
        preenche NOME1 "TINTA ACRILICA PREMIUM FOSCA BRANCO NEVE 18L"
        clica BotaoGravar
        entrada "Incluir Novo" responde "58"
        clica Incluir
        preenche NOME1 "ESMALTE SINTETICO BRILHANTE AZUL FRANCA"
        confere NOME1 "ESMALTE SINTETICO BRILHANTE AZUL FR"
        clica BotaoCancelar
    )S"_s);
    EXPECT_EQ(texto(u"SELECT NOME1 FROM Estproma WHERE Cod_Reduz = 10"_s),
              u"TINTA ACRILICA PREMIUM FOSCA BRANCO NEVE 18L"_s);
}

}  // namespace

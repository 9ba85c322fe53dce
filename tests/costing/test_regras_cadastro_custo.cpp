// The rules of the cost registers, without their screens.
#include "CadastroCusto.h"
#include "CriticaCadastroCusto.h"
#include "CustoFixture.h"

using namespace pcp;
using namespace pcp::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// A typed currency code is trimmed of spaces and taken only as a whole number from 1 to 32767.
// Zero, negatives, 32768, a number too long for an int, a decimal comma and the exponent form
// "1e3" are all refused.
TEST(CodigoMoeda, OnlyAnIntegerACurrencyCanTakeIsACode)
{
    const QList<std::pair<QString, std::optional<int>>> casos = {
        {u"1"_s, 1},           {u" 12 "_s, 12},         {u"32767"_s, 32767},    {u"abc"_s, std::nullopt},
        {u""_s, std::nullopt}, {u"1,5"_s, std::nullopt}, {u"0"_s, std::nullopt}, {u"-2"_s, std::nullopt},
        {u"32768"_s, std::nullopt}, {u"9999999999999"_s, std::nullopt}, {u"1e3"_s, std::nullopt},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(codigoMoedaDigitado(texto), esperado) << texto.toStdString();
}

// A code of only a space counts as blank; each missing piece adds one line, and the wrapping text
// joins them with \n between a fixed header and footer. A rate of zero passes, and a negative one
// gives only "Aliquota negativa".
TEST(ErrosAliquota, EachMissingPieceIsALineOfTheMessage)
{
    EXPECT_EQ(mensagemErrosGravacao(errosAliquotaImportacao(u" "_s, {}, {})),
              u"Erros encontrados impedem a gravação do registro : \n\nCodigo do Pais em branco\n"
              u"Nome do Pais em branco\nAliquota em branco\n\nFavor conferir e tentar novamente"_s);
    EXPECT_EQ(errosAliquotaImportacao(u"0230"_s, u"ALEMANHA"_s, 0.0), QStringList());
    EXPECT_EQ(errosAliquotaImportacao(u"0230"_s, u"ALEMANHA"_s, -0.5), QStringList{u"Aliquota negativa"_s});
}

class RegrasMarkup : public CustoFixture {
protected:
    void markup(int filial, int codigo, const QString& descricao)
    {
        linha(u"Markup"_s, {{u"Filial"_s, filial}, {u"Codigo_Markup"_s, codigo}, {u"Descricao"_s, descricao}});
    }
};

// The next code is the branch's highest plus one, 1 for a branch with none, so branch 1 gets 8 and
// branch 2 gets 41. A branch already at 2147483647 throws DbError rather than giving a code past
// the int range.
TEST_F(RegrasMarkup, CodesFollowTheHighestOfTheBranch)
{
    EXPECT_EQ(proximoCodigoMarkup(store->db(), 1), 1);
    markup(2, 40, u"OUTRA"_s);
    markup(1, 3, u"A"_s);
    markup(1, 7, u"B"_s);
    EXPECT_EQ(proximoCodigoMarkup(store->db(), 1), 8);
    EXPECT_EQ(proximoCodigoMarkup(store->db(), 2), 41);
    markup(3, 2147483647, u"CHEIA"_s);
    EXPECT_THROW(proximoCodigoMarkup(store->db(), 3), DbError);
}

// Matching is by the start of the description and ignores case; among matches, code 2 wins over 5.
// "%" and "_" are taken literally: "Varejo 50%" finds code 1, while "_%" finds nothing, though as
// wildcards it would match every row.
TEST_F(RegrasMarkup, TheDescriptionSearchIgnoresCaseAndTakesTheLowestCode)
{
    markup(1, 5, u"REVENDA NORTE"_s);
    markup(1, 2, u"REVENDA SUL"_s);
    markup(1, 1, u"VAREJO 50%"_s);
    markup(2, 1, u"REVENDA"_s);
    EXPECT_EQ(markupPorDescricao(store->db(), 1, u"revenda"_s), 2);
    EXPECT_EQ(markupPorDescricao(store->db(), 1, u"Varejo 50%"_s), 1);
    EXPECT_EQ(markupPorDescricao(store->db(), 1, u"NORTE"_s), std::nullopt);  // the start only
    EXPECT_EQ(markupPorDescricao(store->db(), 1, u"_%"_s), std::nullopt);
}

}  // namespace

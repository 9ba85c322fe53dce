// The import tax by country of origin: the product it works on, the three
// error lines, the country code and list that show the same country, the log.
#include "CustoFixture.h"
#include "ScreenRegistry.h"
#include "uCadImpostoImportacaoPorOrigem.h"

using namespace pcp;
using namespace pcp::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// as a script writes the message: its line breaks as \n
const QString kErros =
    u"Erros encontrados impedem a gravação do registro : \\n\\n%1\\n\\nFavor conferir e tentar novamente"_s;

// Fixture for the import-tax screen; aliquotas lists every rate row, ordered by product and
// country code.
class ImpostoImportacao : public CustoFixture {
protected:
    QString aliquotas()
    {
        return linhas(u"SELECT Filial, Cod_Reduz, CodPais, Operacao, PercImpImportacao FROM ALIQBASE_Importacao "
                      u"ORDER BY Cod_Reduz, CodPais"_s);
    }
};

// btIncluir stays disabled until a product is loaded. The first save, with nothing filled, lists
// three lines and puts focus on CodPais. The second, with code 9999 (no country name found) and
// rate -1, lists two lines: the missing name and the negative rate.
TEST_F(ImpostoImportacao, SavingWithEverythingEmptyListsThreeErrorLines)
{
    // Each %n is kErros with its own error lines, so the two expected messages differ only in the
    // lines between the fixed header and footer.
    run(uR"S(
        abre TFoCadImpostoImportacaoPorOrigem
        confere-titulo "Ardeno - Imposto de Importação Por Origem (País) :"
        confere-estado btIncluir desabilitado
        preenche edProduto "1101"
        tecla Enter
        confere NOME1 "DIOXIDO DE TITANIO"
        confere REFERENCIA "REF-1101"
        clica btIncluir
        mensagem "%1" icone erro
        clica BotaoGravar
        confere-estado CodPais focado
        preenche CodPais "9999"
        preenche PercImpImportacao "-1"
        mensagem "%2" icone erro
        clica BotaoGravar
        clica BotaoCancelar
    )S"_s.arg(kErros.arg(u"Codigo do Pais em branco\\nNome do Pais em branco\\nAliquota em branco"_s),
              kErros.arg(u"Nome do Pais em branco\\nAliquota negativa"_s)));
    // An empty result means no rate row and no audit entry: refused saves write nothing.
    EXPECT_EQ(aliquotas(), QString());
    EXPECT_EQ(auditoria(), "");
}

// A rate of product 1104 is seeded while the test works on product 1101, so 1101's grid starts
// empty and the seeded row must survive its deletion. Typing code 1600 shows CHINA in the lookup,
// and picking INDIA in the lookup puts 3611 in CodPais: code and list follow each other both ways.
TEST_F(ImpostoImportacao, RatesOfTheProductAreSavedAlteredAndDeletedWithTheirLog)
{
    linha(u"ALIQBASE_Importacao"_s, {{u"Filial"_s, 1}, {u"Cod_Reduz"_s, 1104}, {u"CodPais"_s, u"0230"_s},
                                     {u"Operacao"_s, u"I"_s}, {u"PercImpImportacao"_s, 14}});
    // After the alteration the grid shows the rate with two decimals, "12,00"; the deletion is
    // confirmed with Sim and leaves the grid empty.
    run(uR"S(
        abre TFoCadImpostoImportacaoPorOrigem
        preenche edProduto "1101"
        tecla Enter
        confere-linhas grid 0
        clica btIncluir
        preenche CodPais "1600"
        confere LkpNomePaises "CHINA"
        preenche LkpNomePaises "INDIA"
        confere CodPais "3611"
        preenche PercImpImportacao "10,8"
        clica BotaoGravar
        confere-celula grid 1 "Nome Pais" "INDIA"
        clica btAlterar
        preenche PercImpImportacao "12"
        clica BotaoGravar
        confere-celula grid 1 "% Imp Importação" "12,00"
        mensagem "Confirma exclusao do registro" botoes SimNao responde Sim
        clica btExcluir
        confere-linhas grid 0
        preenche edProduto "1104"
        tecla Enter
        confere-linhas grid 1
        confere-celula grid 1 "Nome Pais" "ALEMANHA"
        clica Sair
    )S"_s);
    // Only the seeded row of 1104 remains, since 1101's row was deleted.
    EXPECT_EQ(aliquotas(), u"1|1104|0230|I|14"_s);
    // %1 is the operation letter and %2 its word; the double space before the '|' is part of the
    // logged text. Every entry names country 3611.
    const QString log = u"FoCadImpostoImportacaoPorOrigem|%1|U01|ALIQBASE_Importacao|%2 de Aliquota de Imp de "
                        u"Importação  |Pais 3611"_s;
    // Three entries in the order of the actions: inclusion I, alteration E and exclusion X.
    EXPECT_EQ(auditoria(), QStringList({log.arg(u"I"_s, u"Inclusão"_s), log.arg(u"E"_s, u"Alteração"_s),
                                        log.arg(u"X"_s, u"Exclusão"_s)})
                               .join(u'\n')
                               .toStdString());
}

// No product is typed before NOME1 is checked, so the screen opened by the script is the one given
// product 1104 here, with btIncluir enabled at once and no rate rows.
TEST_F(ImpostoImportacao, TheProductGivenByTheCallerCannotBeChangedAndAnUnknownOneIsRefused)
{
    auto* tela = static_cast<TFoCadImpostoImportacaoPorOrigem*>(screens.create(u"TFoCadImpostoImportacaoPorOrigem"_s));
    ASSERT_NE(tela, nullptr);
    tela->setProduto(1104);
    run(uR"S(
        abre TFoCadImpostoImportacaoPorOrigem
        confere NOME1 "AZUL FTALOCIANINA"
        confere-estado btIncluir habilitado
        confere-sql "select count(*) from ALIQBASE_Importacao" "0"
        fecha
    )S"_s);
    // The "fecha" closed that screen, so the next "abre" starts without a given product.
    ASSERT_FALSE(ui.isOpen(u"TFoCadImpostoImportacaoPorOrigem"_s));
    // Product 777 is not found: the message comes, the name is cleared and btIncluir disabled. The
    // text "abc" is refused with its own message.
    run(uR"S(
        abre TFoCadImpostoImportacaoPorOrigem
        preenche edProduto "777"
        mensagem "Produto 777 não cadastrado nesta filial." icone erro
        tecla Enter
        confere NOME1 ""
        confere-estado btIncluir desabilitado
        preenche edProduto "abc"
        mensagem "Codigo de produto invalido: abc" icone erro
        tecla Enter
    )S"_s);
}

}  // namespace

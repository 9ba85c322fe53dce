// The cost query driven as a user would: the lines it shows, the typed
// dollar value (never stored), the formula search, the product's dollar
// cost changed under its record lock, and the refusals.
#include "ConsCustoFixture.h"
#include "RecordLocks.h"

namespace pcp::test {
namespace {

class ConsultaCusto : public ConsCustoFixture {
protected:
    void SetUp() override
    {
        ConsCustoFixture::SetUp();
        produto(10, u"RESINA"_s, 2.5);
        produto(11, u"PIGMENTO"_s, 1.0);
        produto(12, u"BASE BRANCA"_s, 0.5, u"ST 2"_s);
        formula(u"ST 1"_s, 13, {{10, 60}, {11, 40}});
        formula(u"ST 2"_s, 12, {{10, 50}, {11, 50}});
        formula(u"ST 3"_s, 14, {{12, 50}, {11, 50}}, u"CINZA"_s);
        dolar(3.0);
        fatores({1.5, 2.0});
    }
};

// 60 % at 2.5000 and 40 % at 1.0000, dollar 3.0000, Fator1 1.5; the first
// product by name is PIGMENTO (1.0000: 3.21 in local money).
TEST_F(ConsultaCusto, ShowsTheProductAndTheFirstFormula)
{
    ASSERT_TRUE(run(uR"(
abre TfoConsCusto
confere-titulo "Consulta de Custos"
confere lbData "12/12/2003"
confere edDolar "3,0000"
confere cbProduto "BASE BRANCA"
confere edST "ST 2"
confere edCustoReais "    1,6100"
confere edwPr1 "    2,4200"
confere edFormula "ST 1"
confere-linhas grComponentes 2
confere-celula grComponentes 1 "Perc" "60,00"
confere-celula grComponentes 1 "Produto" "RESINA"
confere-celula grComponentes 1 "Valor" "1,5000"
confere-celula grComponentes 2 "Valor" "0,4000"
confere edValorTotal "      1,9000"
confere edValorTotalLiq "      1,5770"
confere edCustoReaisF "    6,1000"
confere edCustoReaisFLiq "    5,0630"
confere edwPrF1 "    9,1500"
confere edwPrF1Liq "    7,5945"
confere edwPrF2 "   12,2000"
confere edDensidade "1,2500"
confere edValorTotalRolado "      1,9000"
fecha
)"_s));
}

// A typed value is used until the screen closes and is never stored; bad
// text keeps the value in force.
TEST_F(ConsultaCusto, UsesATypedDollarValueWithoutStoringIt)
{
    ASSERT_TRUE(run(uR"(
abre TfoConsCusto
preenche edDolar "4"
confere lbData "Digitado"
tecla Enter
confere lbData "Digitado"
confere edCustoReaisF "    8,1300"
confere edwPrF1 "   12,1950"
confere edCustoReais "    2,1400"
preenche edDolar "abc"
mensagem "'abc' não é um número válido" icone erro
tecla Enter
confere edDolar "4,0000"
confere lbData "Digitado"
confere edCustoReaisF "    8,1300"
preenche edDolar "-2"
mensagem "O valor do dolar deve ser maior que zero" icone erro
tecla Enter
confere edDolar "4,0000"
confere-sql "select count(*) from VALORES" "1"
confere-sql "select VALOR from VALORES" "3"
fecha
)"_s));
    EXPECT_EQ(sql(u"SELECT count(*) FROM Estproma WHERE LISTA6 IS NULL"_s).toInt(), 0);
}

// Typing moves the list to the first code starting with the text; Enter
// shows that formula (or the next in key order) without the zero-cost
// messages. The rolled-up column takes the base's formula.
TEST_F(ConsultaCusto, SearchesTheFormulaAndShowsTheRolledUpCost)
{
    ASSERT_TRUE(run(uR"(
abre TfoConsCusto
preenche edFormula "st 2"
confere-estado lbFormulas visivel
confere edNomeProduto "BASE BRANCA"
preenche edFormula "st 3"
tecla Enter
confere-estado lbFormulas oculto
confere edFormula "ST 3"
confere edCor "CINZA"
confere-celula grComponentes 1 "Custo" "0,5000"
confere-celula grComponentes 1 "Custo Rolado" "1,7500"
confere edValorTotal "      0,7500"
confere edValorTotalRolado "      1,3750"
confere edCustoReaisRolado "    4,4100"
preenche edFormula "ST 2A"
tecla Enter
confere edFormula "ST 3"
fecha
)"_s));
}

TEST_F(ConsultaCusto, SaysWhichComponentHasNoCost)
{
    exec(u"UPDATE Estproma SET LISTA6 = NULL WHERE Cod_Reduz = 11"_s);
    exec(u"UPDATE Formulai SET Percentual = 0 WHERE Formula = 'ST 1' AND OrdComp = 1"_s);
    ASSERT_TRUE(run(uR"(
mensagem "Custo zerado no componente numero: 1"
mensagem "Custo zerado no componente numero: 2"
abre TfoConsCusto
confere edValorTotal "      0,0000"
fecha
)"_s));
}

// "Alterar" locks the product and opens its cost; "Fechar" saves it first.
// A negative cost is refused and the screen stays in edit.
TEST_F(ConsultaCusto, ChangesTheProductsDollarCostUnderItsLock)
{
    ASSERT_TRUE(run(uR"(
abre TfoConsCusto
preenche cbProduto "RESINA"
confere edCusto "2,5000"
clica btAlterar
confere btAlterar "Gravar"
confere-estado cbProduto desabilitado
preenche edCusto "-1"
mensagem "O custo em dolar não pode ser negativo" icone erro
clica btAlterar
confere btAlterar "Gravar"
preenche edCusto "3,5"
clica btAlterar
confere btAlterar "Alterar"
confere-estado cbProduto habilitado
confere cbProduto "RESINA"
confere edCustoReais "   11,2400"
confere edValorTotal "      2,5000"
clica btAlterar
preenche edCusto "4"
clica btFechar
)"_s));
    EXPECT_FALSE(ui.isOpen(u"TfoConsCusto"_s));
    EXPECT_EQ(sql(u"SELECT LISTA6 FROM Estproma WHERE Cod_Reduz = 10"_s).toDouble(), 4.0);
}

TEST_F(ConsultaCusto, AnotherWorkstationHoldingTheProductKeepsAlterar)
{
    RecordLock trava = store->locks().separate()->tryLock(u"Estproma"_s, {1, 11});
    ASSERT_TRUE(trava.held());
    ASSERT_TRUE(run(uR"(
abre TfoConsCusto
preenche cbProduto "PIGMENTO"
mensagem "Existe outro usuário alterando este registro" titulo "Registro bloqueado" responde Cancelar
clica btAlterar
confere btAlterar "Alterar"
confere-estado cbProduto habilitado
fecha
)"_s));
    EXPECT_EQ(sql(u"SELECT LISTA6 FROM Estproma WHERE Cod_Reduz = 11"_s).toDouble(), 1.0);
}

TEST_F(ConsultaCusto, ClosesWithoutTheDollarOrTheAccessCode)
{
    exec(u"INSERT INTO Acesso (Codigo, Conteudo, Descricao) VALUES (81, 'custo', 'Consulta de custos')"_s);
    ASSERT_TRUE(run(uR"(
abre TfoConsCusto
confere-titulo "Entre com a senha 81"
preenche EdSenha "errada"
mensagem "Senha invalida" icone erro
clica OK
aguarda 50 ms
)"_s));
    EXPECT_FALSE(ui.isOpen(u"TfoConsCusto"_s));
    ASSERT_TRUE(run(uR"(
abre TfoConsCusto
preenche EdSenha "custo"
clica OK
confere edFormula "ST 1"
fecha
)"_s));

    exec(u"DELETE FROM VALORES"_s);
    ASSERT_TRUE(run(uR"(
mensagem "Valor do dolar não cadastrado"
abre TfoConsCusto
aguarda 50 ms
)"_s));
    EXPECT_FALSE(ui.isOpen(u"TfoConsCusto"_s));
}

}  // namespace
}  // namespace pcp::test

// Service orders made from an order item's formula and deleted whole, the
// position of a new component, and the time programming's item balance
// through inclusions, a refused step, an alteration and its cancellation.
#include "ConstrutorProduto.h"
#include "FormulaTables.h"
#include "Linhas.h"
#include "OrdemServico.h"
#include "ProducaoTables.h"
#include "ProductTables.h"
#include "ProgramacaoTempos.h"
#include "ScriptedTest.h"
#include "Store.h"

namespace pcp::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Opens a company store with the product, formula and production tables in the temporary
// directory. linhas joins a query's result into one string: columns separated by "|" and rows by a
// space.
class OrdemServicoTest : public ScriptedTest {
protected:
    void SetUp() override
    {
        Catalog c;
        declareProductTables(c);
        declareFormulaTables(c);
        declareProductionTables(c);
        store = Store::openCompany(tmp.path(), c);
    }
    Database& db() { return store->db(); }
    QString linhas(const QString& sql) { return linhasJuntas(db(), sql); }

    std::shared_ptr<Store> store;
};

// The formula rows are inserted out of position order, and the order is checked by ORDER BY. The
// component quantities are the item's 12.5 split by the percentages, in grams: 12.5 × 25% = 3.125,
// which is 3125, and 12.5 × 75% = 9375. The new number 31 is also written back on the order item.
TEST_F(OrdemServicoTest, AnItemsServiceOrderWeighsItsFormulaInGramsAndIsDeletedWhole)
{
    NovoProduto(900, 1).nome(u"ESMALTE AZUL"_s).grava(*store);
    insereLinha(db(), u"Formulai"_s, {{u"Filial"_s, 1}, {u"Formula"_s, u"ST 7"_s}, {u"OrdComp"_s, 2},
                                      {u"Componente"_s, 502}, {u"Percentual"_s, 75.0}});
    insereLinha(db(), u"Formulai"_s, {{u"Filial"_s, 1}, {u"Formula"_s, u"ST 7"_s}, {u"OrdComp"_s, 1},
                                      {u"Componente"_s, 501}, {u"Percentual"_s, 25.0}});
    insereLinha(db(), u"Pdcpi"_s, {{u"Filial"_s, 1}, {u"SISTEMA"_s, u"0"_s}, {u"Num_Pdcp"_s, 10},
                                   {u"Cod_Clifor"_s, 7}, {u"Num_Item"_s, 2}, {u"Cod_Reduz"_s, 900},
                                   {u"QUANTIDADE"_s, 12.5}, {u"Formula"_s, u"ST 7"_s}});
    criaOrdemServicoDoItem(db(), {1, u"0"_s, 10, 7, 2}, 31);
    EXPECT_EQ(linhas(u"SELECT NumOrdServ, Pedido, Item, Cod_Clifor, Cod_Reduz FROM Os"_s), u"31|10|2|7|900"_s);
    EXPECT_EQ(linhas(u"SELECT OrdComp, Componente, QUANTIDADE, Baixado, Pedido, Item FROM Osi ORDER BY 1"_s),
              u"1|501|3125|0|10|2 2|502|9375|0|10|2"_s);
    EXPECT_EQ(linhas(u"SELECT NumOrdServ FROM Pdcpi"_s), u"31"_s);

    // Deletion is keyed by branch, number and item. Asking for item 1 finds no header, returns
    // false and leaves the components in place.
    EXPECT_FALSE(excluiOrdemServico(db(), 1, 31, 1)) << "no header of item 1: nothing is deleted";
    EXPECT_EQ(linhas(u"SELECT count(*) FROM Osi"_s), u"2"_s);
    EXPECT_TRUE(excluiOrdemServico(db(), 1, 31, 2));
    EXPECT_EQ(linhas(u"SELECT (SELECT count(*) FROM Os) + (SELECT count(*) FROM Osi)"_s), u"0"_s);
}

// The position must be a whole number not already used by that service order. OS 31 already has
// position 2, so "2" is refused. ordComp is checked only when there is no refusal.
TEST_F(OrdemServicoTest, ANewComponentsPositionIsAWholeNumberNotInUse)
{
    insereLinha(db(), u"Osi"_s, {{u"Filial"_s, 1}, {u"NumOrdServ"_s, 31}, {u"OrdComp"_s, 2}});
    const struct {
        const char* texto;
        int ordComp;
        const char* recusa;
    } casos[] = {
        {"3", 3, ""},
        {"abc", 0, "Codigo do Componente invalido"},
        {"", 0, "Codigo do Componente invalido"},
        {"2,5", 0, "Codigo do Componente invalido"},
        {"2", 2, "Componente ja existe"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const PosicaoComponente p = confereNovaPosicao(db(), 1, 31, QString::fromUtf8(c.texto));
        EXPECT_EQ(p.recusa, QString::fromUtf8(c.recusa));
        if (p.recusa.isEmpty()) {
            EXPECT_EQ(p.ordComp, c.ordComp);
        }
    }
}

// The item's header starts with a quantity of 100 and a balance of 100. The fixture's item value
// fills the same branch, client, order and sequence as that row.
class ProgramacaoTest : public OrdemServicoTest {
protected:
    const ItemProgramacao item{1, 7, 10, 1};

    void SetUp() override
    {
        OrdemServicoTest::SetUp();
        insereLinha(db(), u"PrgTempC"_s, {{u"Filial"_s, 1}, {u"Cod_CliFor"_s, 7}, {u"Num_PdCp"_s, 10},
                                          {u"Sequencia"_s, 1}, {u"Quantidade"_s, 100}, {u"Qtd_Saldo"_s, 100}});
    }
    // Starts an inclusion, takes the proposed step, sets rail 2 and the quantity, and saves it.
    // The result is empty when the step is saved, otherwise the refusal message.
    std::optional<QString> inclui(double qtd)
    {
        EdicaoProgramacao e = iniciaInclusaoProgramacao(*store, item);
        PassoProgramacao v = e.passo;
        v.trilho = 2;
        v.quantidade = Decimal4::fromDouble(qtd);
        return gravaPassoProgramacao(*store, e, v);
    }
    // Shows the header's balance, then each step as "sequence|quantity".
    QString estado()
    {
        return linhas(u"SELECT Qtd_Saldo FROM PrgTempC"_s) + u" / "_s +
               linhas(u"SELECT Seq_Prog, Quantidade FROM PrgTempI ORDER BY 1"_s);
    }
};

// After 30 and 50 the balance is 100 − 80 = 20, so 25 is refused. Altering step 2 offers 20 + 50 =
// 70 while the table still holds 20. 71 is refused and 70 is saved, which brings the balance to 0.
// Deleting step 1 gives back its 30.
TEST_F(ProgramacaoTest, TheItemsBalanceIsItsQuantityLessItsStepsWhateverTheEdit)
{
    EXPECT_EQ(inclui(30), std::nullopt);
    EXPECT_EQ(inclui(50), std::nullopt);
    EXPECT_EQ(estado(), u"20 / 1|30 2|50"_s);
    EXPECT_EQ(inclui(25), u"Quantidade maior que o saldo!"_s);
    EXPECT_EQ(estado(), u"20 / 1|30 2|50"_s) << "the refused step writes nothing";

    // altering the step of 50 offers 70, in memory only
    EdicaoProgramacao e = iniciaAlteracaoProgramacao(*store, item, 2);
    EXPECT_EQ(e.saldo, Decimal4::fromInt(70));
    EXPECT_EQ(estado(), u"20 / 1|30 2|50"_s) << "a workstation dying now leaves the balance right";
    cancelaPassoProgramacao(*store, e);
    EXPECT_EQ(estado(), u"20 / 1|30 2|50"_s) << "cancelling leaves it as before the alteration";

    e = iniciaAlteracaoProgramacao(*store, item, 2);
    PassoProgramacao v = e.passo;
    v.quantidade = Decimal4::fromInt(71);
    EXPECT_EQ(gravaPassoProgramacao(*store, e, v), u"Quantidade maior que o saldo!"_s);
    v.quantidade = Decimal4::fromInt(70);
    EXPECT_EQ(gravaPassoProgramacao(*store, e, v), std::nullopt);
    EXPECT_EQ(estado(), u"0 / 1|30 2|70"_s);

    excluiPassoProgramacao(*store, item, 1);
    EXPECT_EQ(estado(), u"30 / 2|70"_s);
    // The next step is numbered 3, after the last step (2); the freed number 1 is not reused.
    EXPECT_EQ(iniciaInclusaoProgramacao(*store, item).passo.seqProg, 3) << "the last step's number plus one";
}

// A blank date mask gives no value. An impossible or unreadable date gives an invalid QDate
// instead, so a blank field can be told apart from a wrong one. A leading space before the hour is
// accepted.
TEST_F(ProgramacaoTest, TypedDatesAndTimesAreReadOrRefused)
{
    EXPECT_EQ(leDataProgramacao(u"05/06/2024"_s), QDate(2024, 6, 5));
    EXPECT_EQ(leDataProgramacao(u"  /  /    "_s), std::nullopt);
    EXPECT_FALSE(leDataProgramacao(u"31/02/2024"_s)->isValid());
    EXPECT_FALSE(leDataProgramacao(u"ab/cd/efgh"_s)->isValid());
    EXPECT_EQ(leHoraProgramacao(u"07:30"_s), QTime(7, 30));
    EXPECT_EQ(leHoraProgramacao(u" 7:30"_s), QTime(7, 30));
    EXPECT_FALSE(leHoraProgramacao(u"25:00"_s)->isValid());
}

}  // namespace
}  // namespace pcp::test

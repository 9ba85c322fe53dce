// The builders write as the screens save, and what a screen would refuse
// stops them with an error, writing nothing.
#include "AccessTables.h"
#include "ConstrutorDocumento.h"
#include "ConstrutorFormula.h"
#include "ConstrutorPedido.h"
#include "ConstrutorProduto.h"
#include "FormulaTables.h"
#include "Linhas.h"
#include "ProducaoTables.h"
#include "ProductTables.h"
#include "ScriptedTest.h"
#include "StockTables.h"
#include "TDMFilial.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp::test {
namespace {

class Construtores : public ScriptedTest {
protected:
    void SetUp() override
    {
        // Only the tables these builders write are declared.
        Catalog c;
        declareBranchTables(c);
        declareAccessTables(c);
        declareProductTables(c);
        declareFormulaTables(c);
        declareStockTables(c);
        declareProductionTables(c);
        store = Store::openCompany(tmp.path(), c);
        // Branch 1 and its settings. The last formula number, 120, makes the next formula ST 121.
        insereLinha(db(), u"Filial"_s, {{u"Filial"_s, 1}, {u"NOME"_s, u"MATRIZ"_s}});
        insereLinha(db(), u"Pcpcfg"_s, {{u"Filial"_s, 1}, {u"UltimaFormula"_s, 120}});
    }
    Database& db() { return store->db(); }
    // Joins columns with '|' and rows with a space, so "1|2 3|4" means two rows.
    QString linhas(const QString& sql) { return linhasJuntas(db(), sql); }

    std::shared_ptr<Store> store;
};

TEST_F(Construtores, AProductGetsTheRegistersDefaultsSizesAndInvariants)
{
    // The asked Nivel6 999999 is stored as 000007, the product code. GRADE becomes 1 because sizes
    // were given.
    NovoProduto(7).nome(u"ESMALTE"_s).tamanhos({u"P"_s, u"G"_s}).campo(u"Nivel6"_s, u"999999"_s).grava(*store);
    EXPECT_EQ(linhas(u"SELECT NOME1, GRADE, Nivel5, Nivel6, SITUACAO, CONVERSAO FROM Estproma"_s),
              u"ESMALTE|1|000001|000007|1|1"_s);
    EXPECT_EQ(linhas(u"SELECT TAMANHO FROM Tamanho ORDER BY TAMANHO"_s), u"G P"_s);
    // a complete product needs every required field, as the register's save asks
    try {
        // completo() applies the register's required fields. The missing type is refused, and the
        // message names the product.
        NovoProduto(8).nome(u"SEM TIPO"_s).unidade(u"KG"_s).completo().grava(*store);
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), u"Produto 8: Campo tipo do produto deve ser preenchido!"_s);
    }
    // The refused product leaves no row.
    EXPECT_EQ(linhas(u"SELECT count(*) FROM Estproma WHERE Cod_Reduz = 8"_s), u"0"_s);
}

TEST_F(Construtores, AFormulaIsNumberedRecalculatedAndSavedAtTheDollar)
{
    // One unit of currency 1 is worth 2.0. Every cost below is multiplied by it.
    insereLinha(db(), u"VALORES"_s, {{u"Cod_Moeda"_s, 1}, {u"DATA"_s, QDate(2003, 12, 12)}, {u"VALOR"_s, 2.0}});
    NovoProduto(10).densidade(1.2).lista6(3.0).niveis(u"01"_s, u"001"_s).grava(*store);
    NovoProduto(11).densidade(1.0).lista6(1.0).niveis(u"01"_s, u"001"_s).grava(*store);
    // Version 1 holds 75 of 10 and 20 of 11. The adjustment makes a version 2 with 25 of 11.
    const QString codigo = NovaFormula()
                               .componente(10, 75)
                               .componente(11, 20)
                               .ajuste({{2, 11, 25}})
                               .em(QDate(2026, 1, 5))
                               .grava(*store);
    EXPECT_EQ(codigo, u"ST 121"_s);
    // Version 2 totals 75 + 25 = 100. Its cost is 0.75 × 3.0 × 2.0 + 0.25 × 1.0 × 2.0 = 4.5 + 0.5
    // = 5.
    EXPECT_EQ(linhas(u"SELECT QtdTotal, UltimoCusto FROM Formula"_s), u"100|5"_s);
    // Version 2 is stored one week after the date given with em.
    EXPECT_EQ(linhas(u"SELECT Versao, Data FROM FormulaVersao ORDER BY Versao"_s),
              u"1|2026-01-05 2|2026-01-12"_s);
    EXPECT_EQ(linhas(u"SELECT Percentual, CustoItem FROM FormulaiVersao WHERE Versao = 2 ORDER BY OrdComp"_s),
              u"75|4.5 25|0.5"_s);
}

TEST_F(Construtores, WhatTheRegisterRefusesStopsTheFormulaAndWritesNothing)
{
    // a base kept for the tinting machines may not be a component
    NovoProduto(20).niveis(u"01"_s, u"080"_s).grava(*store);
    try {
        // Product 20, on levels 01/080, is refused as a component. The message names the formula.
        NovaFormula(u"ST 7"_s).componente(20, 10).grava(*store);
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), u"Formula ST 7: Componente inválido"_s);
        // The refusal is of kind Refused.
        EXPECT_EQ(e.kind(), DbErrorKind::Refused);
    }
    EXPECT_EQ(linhas(u"SELECT count(*) FROM Formula"_s), u"0"_s);
}

// A document's items may name different fields: each leaves the others blank,
// and the writer numbers them and takes ANO_MES from the date.
TEST_F(Construtores, ADocumentsItemsNameTheirOwnFields)
{
    NovoDocumento d;
    // The date in the key gives ANO_MES 202502.
    d.chave = {1, 5, 3, 9, u"2025-02-10"_s};
    d.cabecalho = {{u"Est_Hist"_s, 1}};
    d.itens = {{{{u"Cod_Reduz"_s, 1}, {u"QUANTIDADE"_s, 2}}, {}},
               {{{u"Cod_Reduz"_s, 2}, {u"TAMANHO"_s, u"G"_s}}, {{u"NOTAI3"_s, {{u"NaoAtualizaSaldos"_s, u"S"_s}}}}}};
    gravaDocumento(db(), d);
    // Items are numbered from 1 in order. A field an item does not name stays blank, so item 1 has
    // no TAMANHO and item 2 no QUANTIDADE.
    EXPECT_EQ(linhas(u"SELECT Num_Item, ANO_MES, Cod_Reduz, TAMANHO, QUANTIDADE FROM Notai ORDER BY Num_Item"_s),
              u"1|202502|1||2 2|202502|2|G|"_s);
    // The extra table's row belongs only to the item that gave it, item 2.
    EXPECT_EQ(linhas(u"SELECT Num_Item, NaoAtualizaSaldos FROM NOTAI3"_s), u"2|S"_s);
}

// An order's items take the product's name and formula; a line outside the
// shifts is refused with the forecast screen's words and nothing is stored.
TEST_F(Construtores, AnOrderAndALineRefusedOutsideTheShifts)
{
    NovoProduto(30).nome(u"VERNIZ"_s).formula(u"ST 3"_s).grava(*store);
    // Item 1 takes product 30's name and formula. Item 2, with product 0, keeps its own
    // description and leaves code and formula blank.
    NovoPedido(44, 7).emissao(QDate(2024, 6, 1)).item(30, 100).item(0, 5, {{u"DESCR_PROD"_s, u"AVULSO"_s}}).grava(*store);
    EXPECT_EQ(linhas(u"SELECT Num_Item, Cod_Reduz, DESCR_PROD, Formula, QUANTIDADE FROM Pdcpi ORDER BY Num_Item"_s),
              u"1|30|VERNIZ|ST 3|100 2||AVULSO||5"_s);
    // The only shift on 2024-06-03 runs from 07:00 to 11:00.
    insereLinha(db(), u"CALENDAR"_s,
                {{u"Filial"_s, 1}, {u"Data"_s, u"2024-06-03"_s}, {u"Hora_Ini"_s, u"07:00:00"_s}, {u"Hora_Fim"_s, u"11:00:00"_s}});
    LinhaPrevisao linha;
    linha.item = {1, u"0"_s, 44, 7, 1};
    linha.codTrilho = 1;
    linha.quantidade = 40;
    linha.qtdHora = 10;
    linha.iniPrev = QDateTime(QDate(2024, 6, 3), QTime(12, 0));
    // Starting at 12:00 falls outside the shift, so the forecast is refused and no PrevProd row is
    // left.
    try {
        gravaNovaPrevisao(*store, {1, u"MATRIZ"_s}, linha);
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), u"Previsão do pedido 44: A Data Início está fora dos turnos cadastrados!"_s);
    }
    EXPECT_EQ(linhas(u"SELECT count(*) FROM PrevProd"_s), u"0"_s);
    linha.iniPrev = QDateTime(QDate(2024, 6, 3), QTime(7, 0));
    // From 07:00, 40 units at 10 per hour take 4 hours and end at 11:00, inside the shift. The
    // first forecast gets sequence 1, with all 40 units still to make.
    const LinhaPrevisao gravada = gravaNovaPrevisao(*store, {1, u"MATRIZ"_s}, linha);
    EXPECT_EQ(gravada.seqPrev, 1);
    EXPECT_EQ(linhas(u"SELECT Seq_Prev, Qtd_Saldo, Fim_Prev FROM PrevProd"_s), u"1|40|2024-06-03 11:00:00"_s);
}

}  // namespace
}  // namespace pcp::test

// The stock ledger read straight from the domain: the opening balance from the
// previous month's closing rows, the running balance by movement class, the
// filters, an item without its header, and the pages of eleven lines.
#include "EstoqueFixture.h"
#include "FichaEstoque.h"
#include "ProducaoTables.h"

namespace pcp::test {
namespace {

class Ficha : public EstoqueFixture {
protected:
    // Reads the ledger of product 100 for one month, January 2005 unless another year-month is
    // given. The default filter takes every size and warehouse.
    FichaEstoque ficha(const FiltroFicha& filtro = {}, const QString& anoMes = u"200501"_s)
    {
        return LeFichaEstoque(*store, contexto, mesDe(Mes::deAnoMes(anoMes)), 100, filtro);
    }
    // Twelve entries of one unit on consecutive days of January 2005.
    void dozeEntradas()
    {
        // The day is zero-padded to two digits so each date is a valid yyyy-MM-dd: notes 1 to 12
        // fall on days 1 to 12.
        for (int i = 1; i <= 12; ++i)
            grava(Mov{.nota = i, .data = u"2005-01-%1"_s.arg(i, 2, 10, QChar(u'0')), .qtd = 1});
    }
};

// With an opening of 10 and one unit a day, the first page holds eleven lines with balances 11 to
// 21. The second page holds note 12 alone at 22, and a page past the last comes back empty.
TEST_F(Ficha, TwelveItemsMakeTwoPagesAndTheSecondCarriesTheBalance)
{
    saldo(u"200412"_s, 10, 50);
    dozeEntradas();
    const FichaEstoque f = ficha();
    ASSERT_EQ(paginasFicha(f), 2);
    const QList<LinhaFicha> primeira = paginaFicha(f, 0), segunda = paginaFicha(f, 1);
    ASSERT_EQ(primeira.size(), 11);
    EXPECT_EQ(primeira.first().saldo, 11);
    EXPECT_EQ(primeira.last().saldo, 21);
    ASSERT_EQ(segunda.size(), 1);
    EXPECT_EQ(segunda.first().numNota, 12);
    EXPECT_EQ(segunda.first().data, QDate(2005, 1, 12));
    EXPECT_EQ(segunda.first().saldo, 22);
    EXPECT_EQ(f.quantidadeFinal, 22);
    EXPECT_TRUE(paginaFicha(f, 2).isEmpty());
}

// Each case clears both movement tables, so the month holds one movement of 5 units. Entries add,
// exits subtract, and class 50 is listed without moving the balance.
TEST_F(Ficha, TheRunningBalanceFollowsTheMovementClass)
{
    struct Caso {
        const char* nome;
        int hist;
        double saldo;  // after 5 units on an opening of 10
    };
    const Caso casos[] = {
        {"entry", kEntrada, 15},
        {"quantity-only entry", kSoQuantidade, 15},
        {"class 50 is listed and leaves the balance", kNeutro, 10},
        {"exit", kSaida, 5},
        {"a history missing from HistEst counts as an entry", kSemHistorico, 15},
    };
    saldo(u"200412"_s, 10, 40);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db().prepare(u"DELETE FROM Notai"_s).run();
        db().prepare(u"DELETE FROM Notas"_s).run();
        grava(Mov{.nota = 1, .data = u"2005-01-10"_s, .hist = c.hist, .qtd = 5});
        const FichaEstoque f = ficha();
        ASSERT_EQ(f.linhas.size(), 1);
        EXPECT_EQ(f.linhas[0].hist, c.hist);
        EXPECT_EQ(f.linhas[0].saldo, c.saldo);
        EXPECT_EQ(f.quantidadeFinal, c.saldo);
    }
}

// The three December rows of product 100 give quantity and value of (10, 40), (6, 30) and (4, 20),
// quantity 2 of 3, 2 and 1, sizes P, G, P and warehouses 1, 1, 3. The rows of product 200 and of
// November must never count.
TEST_F(Ficha, OpeningBalanceFromThePreviousMonthWithinTheFilters)
{
    saldo(u"200412"_s, 10, 40, 3, 100, u"P"_s, 1);
    saldo(u"200412"_s, 6, 30, 2, 100, u"G"_s, 1);
    saldo(u"200412"_s, 4, 20, 1, 100, u"P"_s, 3);
    saldo(u"200412"_s, 99, 99, 99, 200);       // another product
    saldo(u"200411"_s, 99, 99, 99);            // another month
    struct Caso {
        const char* nome;
        FiltroFicha filtro;
        double quantidade, valor;
    };
    // All rows give 10 + 6 + 4 = 20 and 90. Size P keeps rows one and three (14, 60), and
    // warehouse 1 keeps rows one and two (16, 70). A range with a zero end is no filter. Quant 2
    // swaps the quantity for 3 + 2 + 1 = 6 but keeps the value 90.
    const Caso casos[] = {
        {"every size and warehouse", {}, 20, 90},
        {"one size", {u"P"_s, 0, 0, false}, 14, 60},
        {"warehouses 1 to 1", {{}, 1, 1, false}, 16, 70},
        {"only one end of the range: no warehouse filter", {{}, 0, 1, false}, 20, 90},
        {"size and warehouse", {u"P"_s, 3, 3, false}, 4, 20},
        {"Quant 2", {{}, 0, 0, true}, 6, 90},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const FichaEstoque f = ficha(c.filtro);
        EXPECT_EQ(f.quantidadeAnterior, c.quantidade);
        EXPECT_EQ(f.valorAnterior, c.valor);
        // No items: the closing quantity is the opening one, at the opening average.
        EXPECT_EQ(f.quantidadeFinal, c.quantidade);
        EXPECT_NEAR(f.valorFinal, c.valor, 1e-9);
    }
}

// An empty month with no previous rows gives zero figures and zero pages.
TEST_F(Ficha, NothingAtAllGivesZeroes)
{
    const FichaEstoque f = ficha();
    EXPECT_EQ(f.quantidadeAnterior, 0);
    EXPECT_EQ(f.valorAnterior, 0);
    EXPECT_TRUE(f.linhas.isEmpty());
    EXPECT_EQ(f.quantidadeFinal, 0);
    EXPECT_EQ(f.valorFinal, 0);
    EXPECT_EQ(paginasFicha(f), 0);
}

TEST_F(Ficha, ItemsOutsideTheFiltersAreLeftOut)
{
    // Only notes 1, 2 and 3 are product 100 in January, so all filters give 1 + 2 + 4 = 7. Size P
    // keeps notes 1 and 3 (5), and warehouse 2 keeps note 3 (4).
    grava({Mov{.nota = 1, .data = u"2005-01-02"_s, .qtd = 1, .tam = u"P"_s, .dep = 1},
           Mov{.nota = 2, .data = u"2005-01-03"_s, .qtd = 2, .tam = u"G"_s, .dep = 1},
           Mov{.nota = 3, .data = u"2005-01-04"_s, .qtd = 4, .tam = u"P"_s, .dep = 2},
           Mov{.nota = 4, .data = u"2005-01-05"_s, .qtd = 8, .tam = u"P"_s, .dep = 1, .cod = 200},
           Mov{.nota = 5, .data = u"2005-02-01"_s, .qtd = 16, .tam = u"P"_s, .dep = 1}});
    EXPECT_EQ(ficha().quantidadeFinal, 7);
    EXPECT_EQ(ficha({u"P"_s, 0, 0, false}).quantidadeFinal, 5);
    EXPECT_EQ(ficha({{}, 2, 2, false}).quantidadeFinal, 4);
}

TEST_F(Ficha, LinesAreInTheValuationOrderWithPriceAndQuantity2)
{
    grava({Mov{.nota = 7, .data = u"2005-01-20"_s, .qtd = 4, .qtd2 = 40, .tam = u"G"_s},
           Mov{.nota = 8, .data = u"2005-01-25"_s, .qtd = 2, .qtd2 = 20},
           Mov{.nota = 9, .data = u"2005-01-05"_s, .qtd = 0, .qtd2 = 5, .tam = u"G"_s}});
    // Only notes 7 and 9 get a value and an average cost. Note 9 shows the zero-quantity rule, and
    // note 7, listed last, sets the closing average.
    db().prepare(u"UPDATE Notai SET BT_ICMS = 10, BI_ICMS = 1, BO_ICMS = 1, VLR_MEDIO = 2.5 WHERE Num_Nota IN (7, 9)"_s)
        .run();
    const FichaEstoque f = ficha({{}, 0, 0, true});
    ASSERT_EQ(f.linhas.size(), 3);
    // the blank size before "G", then each size by date
    EXPECT_EQ(f.linhas[0].numNota, 8);
    EXPECT_EQ(f.linhas[1].numNota, 9);
    EXPECT_EQ(f.linhas[2].numNota, 7);
    EXPECT_EQ(f.linhas[2].quantidade, 40);
    EXPECT_EQ(f.linhas[2].precoUnitario, 3);  // (10 + 1 + 1) / 4: the price is of QUANTIDADE
    EXPECT_EQ(f.linhas[1].precoUnitario, 0);  // no quantity, no price
    // Quant 2 lists the second quantity, so the closing 65 is 40 + 20 + 5.
    EXPECT_EQ(f.quantidadeFinal, 65);
    EXPECT_EQ(f.valorFinal, 65 * 2.5);  // at the last item's average cost
}

// From an opening of 10, the exit of 3 gives 7. Note 2 has no header, so it is listed and flagged
// but the balance stays at 7. The entry of 1 ends at 8, and the missing header is reported once.
TEST_F(Ficha, AnItemWithoutItsHeaderIsListedReportedAndLeavesTheBalance)
{
    saldo(u"200412"_s, 10, 40);
    grava({Mov{.nota = 1, .data = u"2005-01-02"_s, .hist = kSaida, .qtd = 3},
           Mov{.nota = 2, .data = u"2005-01-03"_s, .qtd = 5, .cabecalho = false},
           Mov{.nota = 3, .data = u"2005-01-04"_s, .qtd = 1}});
    const FichaEstoque f = ficha();
    ASSERT_EQ(f.linhas.size(), 3);
    EXPECT_TRUE(f.linhas[1].semCabecalho);
    EXPECT_EQ(f.linhas[1].saldo, 7);
    EXPECT_EQ(f.quantidadeFinal, 8);
    EXPECT_EQ(f.notasSemCabecalho, QStringList{u"Nota nao cadastrada: 2-3 9 03/01/2005"_s});
}

TEST_F(Ficha, WarehouseRangeAndScreenChoice)
{
    struct Caso {
        QString ini, fim;
        int depIni, depFim;
    };
    // Equal ends stay as they are. A start above the end uses the start for both. An empty start
    // stays 0 and keeps the end, while an empty end takes the start.
    for (const Caso& c : {Caso{u"1"_s, u"1"_s, 1, 1}, Caso{u"3"_s, u"1"_s, 3, 3}, Caso{u""_s, u"2"_s, 0, 2},
                          Caso{u"2"_s, u""_s, 2, 2}, Caso{u"1"_s, u"4"_s, 1, 4}}) {
        const FiltroFicha f = filtroDepositos({}, c.ini, c.fim);
        EXPECT_EQ(f.depositoIni, c.depIni) << c.ini.toStdString() << ".." << c.fim.toStdString();
        EXPECT_EQ(f.depositoFim, c.depFim) << c.ini.toStdString() << ".." << c.fim.toStdString();
    }
    // The installations in the first list open TfoConsFichaEstoque2; the others, zero included,
    // open TFoFichadeEstoque.
    for (int fat : {51, 132, 142, 148, 167, 277})
        EXPECT_EQ(telaFichaEstoque(fat), u"TfoConsFichaEstoque2"_s) << fat;
    for (int fat : {0, 10, 112, 207})
        EXPECT_EQ(telaFichaEstoque(fat), u"TFoFichadeEstoque"_s) << fat;
}

TEST_F(Ficha, EarlyMonthsLockedByInstallation)
{
    struct Caso {
        ModeloFicha modelo;
        int fat;
        QString ultimoBloqueado, primeiroLivre;  // "yyyymm"
    };
    // Each case gives the last locked month and the first free one for that model and
    // installation. Pairs outside this table lock nothing, even in 1990.
    const Caso casos[] = {
        {ModeloFicha::Ficha, 112, u"200312"_s, u"200401"_s},
        {ModeloFicha::Ficha, 177, u"200312"_s, u"200401"_s},
        {ModeloFicha::Ficha, 160, u"200712"_s, u"200801"_s},
        {ModeloFicha::ConsFicha2, 51, u"200312"_s, u"200401"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fat);
        EXPECT_TRUE(periodoBloqueadoFicha(c.modelo, c.fat, mesDe(Mes::deAnoMes(c.ultimoBloqueado))));
        EXPECT_FALSE(periodoBloqueadoFicha(c.modelo, c.fat, mesDe(Mes::deAnoMes(c.primeiroLivre))));
    }
    EXPECT_FALSE(periodoBloqueadoFicha(ModeloFicha::Ficha, 51, mesDe(Mes::deAnoMes(u"199001"_s))));
    EXPECT_FALSE(periodoBloqueadoFicha(ModeloFicha::ConsFicha2, 112, mesDe(Mes::deAnoMes(u"199001"_s))));
}

TEST_F(Ficha, PriceLinesByInstallation)
{
    // Product 100 gets a last cost and six price lists. Each installation formats its five price
    // lines differently, and installation 0 shows none.
    NovoProduto(100)
        .campos({{u"ULTIMOCUST"_s, 8.0}, {u"LISTA1"_s, 1234.5}, {u"LISTA2"_s, 2.0}, {u"LISTA3"_s, 3.0},
                 {u"LISTA4"_s, 4.0}, {u"LISTA5"_s, 5.0}, {u"LISTA6"_s, 6.25}})
        .grava(*store);
    struct Caso {
        int fat;
        QStringList textos;
    };
    const Caso casos[] = {
        {8, {u"1.234,50"_s, {}, {}, {}, {}}},
        {10, {u"C2,0000"_s, u"B3,0000"_s, u"A4,0000"_s, u"a5,0000"_s, u"Q6,2500"_s}},
        {113, {u"8,0000"_s, u"1234,5000"_s, u"0,0065"_s, {}, {}}},
        {191, {u"1234,50"_s, u"2,00"_s, u"3,00"_s, u"4,00"_s, {}}},
        {0, {{}, {}, {}, {}, {}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fat);
        EXPECT_EQ(linhasDePreco(*store, 1, 100, c.fat).textos, c.textos);
    }
    // For 113 only the first three lines carry labels; the last two are blank.
    EXPECT_EQ(linhasDePreco(*store, 1, 100, 113).rotulos,
              (QStringList{u"Pr.Custo"_s, u"% Aumento"_s, u"Pr.vda"_s, {}, {}}));
    // no third line for 113 unless both prices are there
    db().prepare(u"UPDATE Estproma SET ULTIMOCUST = 0"_s).run();
    EXPECT_EQ(linhasDePreco(*store, 1, 100, 113).textos[2], QString());
}

TEST_F(Ficha, OpenOrderQuantitiesNeverCountBelowZero)
{
    // The order tables are created here before their rows are written.
    store->ensure(pdcpsTable());
    store->ensure(pdcpiTable());
    struct Linha {
        QString sistema, tipo;
        int num;
        double qtd, entregue, cancelada;
        qint64 cod = 100;
    };
    const Linha linhas[] = {
        {u"0"_s, u"VAL"_s, 1, 10, 3, 2},   // 5 open
        {u"0"_s, u"RES"_s, 2, 8, 1, 0},    // 7 open
        {u"0"_s, u"PED"_s, 3, 4, 3, 3},    // over-delivered: 0, not -2
        {u"1"_s, u"PED"_s, 4, 20, 5, 0},   // a purchase: 15
        {u"0"_s, u"PED"_s, 5, 50, 0, 0, 200},  // another product
    };
    for (const Linha& l : linhas) {
        linha(u"Pdcps"_s, {{u"Filial"_s, 1}, {u"SISTEMA"_s, l.sistema}, {u"Num_PdCp"_s, l.num},
                           {u"Cod_Clifor"_s, 9}, {u"Tipo"_s, l.tipo}});
        linha(u"Pdcpi"_s, {{u"Filial"_s, 1}, {u"SISTEMA"_s, l.sistema}, {u"Num_Pdcp"_s, l.num},
                           {u"Cod_Clifor"_s, 9}, {u"Num_Item"_s, 1}, {u"Cod_Reduz"_s, l.cod},
                           {u"QUANTIDADE"_s, l.qtd}, {u"QT_ENTREGE"_s, l.entregue}, {u"QT_CANCELA"_s, l.cancelada}});
    }
    // Open quantity is ordered minus delivered minus cancelled, floored at zero, and counted only
    // for product 100. For the default installation, pedidos sums every system 0 line, vale
    // included: 5 + 7 + 0 = 12. compras takes the system 1 line, 20 - 5 = 15.
    PedidosEmAberto p = pedidosEmAberto(*store, contexto, 100);
    EXPECT_EQ(p.vales, 5);
    EXPECT_EQ(p.pedidos, 12);  // every customer order
    EXPECT_EQ(p.compras, 15);
    p = pedidosEmAberto(*store, ContextoEstoque{1, 10}, 100);
    EXPECT_EQ(p.pedidos, 7);  // installation 10: reservations only
}

}  // namespace
}  // namespace pcp::test

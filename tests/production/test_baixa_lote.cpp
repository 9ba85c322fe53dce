// The write-off of service-order components from raw-material lots: which
// lots feed which items, the service order's document of the day, the
// production posted with the first step, the component marked mixed, and two
// workstations mixing from the same lots at once.
#include "BaixaLote.h"
#include "ConstrutorProduto.h"
#include "DocumentoEstoque.h"
#include "Linhas.h"
#include "ProducaoTables.h"
#include "ProductTables.h"
#include "ScriptedTest.h"
#include "StockTables.h"
#include "TfoRecLoteEntrada.h"
#include "Store.h"

#include <sys/wait.h>
#include <unistd.h>

namespace pcp::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Every write-off here runs at this moment: its date is what the document of the day, the
// consumption rows and DT_PRODUCA are checked against, and its time ends the posting of the first
// step.
const QDateTime kAgora(QDate(2024, 6, 5), QTime(16, 45, 30));
// The supplier of every entry document, the client of every service order, and the two components;
// product 900 is what each service order makes.
constexpr qint64 kFornecedor = 500, kCliente = 7, kPigmento = 501, kResina = 502;

class BaixaLoteTest : public ScriptedTest {
protected:
    void SetUp() override
    {
        abre();
        // The products exist before any test so the document of the day can carry their names,
        // which DESCR_PROD is checked against.
        NovoProduto(kPigmento, 1).nome(u"PIGMENTO AZUL"_s).grava(*store);
        NovoProduto(kResina, 1).nome(u"RESINA ALQUIDICA"_s).grava(*store);
        NovoProduto(900, 1).nome(u"ESMALTE AZUL"_s).grava(*store);
    }
    // Built anew on each call so a forked workstation can open the same company on its own.
    static Catalog catalogo()
    {
        Catalog c;
        declareStockTables(c);
        declareProductTables(c);
        declareProductionTables(c);
        return c;
    }
    void abre() { store = Store::openCompany(tmp.path(), catalogo()); }
    Database& db() { return store->db(); }
    QString linhas(const QString& sql) { return linhasJuntas(db(), sql); }

    // A lot: entry document `nota` (item 1) of the product with `qtd`, its lot row with that balance.
    void lote(int nota, qint64 produto, double qtd)
    {
        GravadorDocumentos g(db(), {u"Est_Hist"_s}, {u"Cod_Reduz"_s, u"QUANTIDADE"_s});
        DocumentoEstoque d;
        d.chave = {1, nota, 0, kFornecedor, u"2024-05-02"_s};
        d.cabecalho = {1};
        d.itens.push_back({{produto, qtd}, {}, 1});
        g.grava(d);
        // A row with no destination is the lot itself, starting whole with Saldo equal to its
        // quantity; consumption rows fill the D columns, and saldos and consumos read the two
        // kinds apart by DNum_Nota.
        insereLinha(db(), u"Benef"_s,
                    {{u"Filial"_s, 1}, {u"Chave"_s, nota}, {u"OCodClifor"_s, kFornecedor}, {u"ONum_Nota"_s, nota},
                     {u"OTipo_Nota"_s, 0}, {u"OData_Ent"_s, u"2024-05-02"_s}, {u"ONum_Item"_s, 1},
                     {u"Cod_Reduz"_s, produto}, {u"Quantidade"_s, qtd}, {u"Saldo"_s, qtd}});
    }
    // Service order `os` for item 1 of order 10, and its components (product, grams, already written off).
    void ordem(int os, const QList<std::tuple<qint64, double, double>>& componentes)
    {
        // Every service order belongs to item 1 of order 10 of kCliente and makes product 900.
        insereLinha(db(), u"Os"_s, {{u"Filial"_s, 1}, {u"NumOrdServ"_s, os}, {u"Pedido"_s, 10}, {u"Item"_s, 1},
                                    {u"Cod_Clifor"_s, kCliente}, {u"Cod_Reduz"_s, 900}});
        // Components are numbered 1, 2, ... in the order given; that OrdComp is the last value of
        // the key {1, os, ord} passed to baixaComponente.
        int ord = 0;
        for (auto [produto, gramas, baixado] : componentes)
            insereLinha(db(), u"Osi"_s, {{u"Filial"_s, 1}, {u"NumOrdServ"_s, os}, {u"OrdComp"_s, ++ord},
                                         {u"Componente"_s, produto}, {u"QUANTIDADE"_s, gramas},
                                         {u"Baixado"_s, baixado}});
    }
    // Order 10 of the client, item 1 of 10 units with one forecast line not yet posted.
    void pedido()
    {
        // Status 2 is the order before any posting; the first step is expected to move it to 4.
        insereLinha(db(), u"Pdcps"_s, {{u"Filial"_s, 1}, {u"SISTEMA"_s, u"0"_s}, {u"Num_PdCp"_s, 10},
                                       {u"Cod_Clifor"_s, kCliente}, {u"SITUACAO"_s, u"2"_s}});
        insereLinha(db(), u"Pdcpi"_s, {{u"Filial"_s, 1}, {u"SISTEMA"_s, u"0"_s}, {u"Num_Pdcp"_s, 10},
                                       {u"Cod_Clifor"_s, kCliente}, {u"Num_Item"_s, 1}, {u"QUANTIDADE"_s, 10},
                                       {u"DT_ENTPREV"_s, u"2024-06-03"_s}, {u"QT_PRODUCAO"_s, 0}});
        // The line has no start and sits on rail 4; the first step's posting is checked to end up
        // on rail 1 with the line.
        insereLinha(db(), u"PrevProd"_s, {{u"Filial"_s, 1}, {u"Sistema"_s, u"0"_s}, {u"Cod_CliFor"_s, kCliente},
                                          {u"Num_PdCp"_s, 10}, {u"Sequencia"_s, 1}, {u"Seq_Prev"_s, 1},
                                          {u"Cod_Trilho"_s, 4}, {u"Quantidade"_s, 10}, {u"Qtd_Saldo"_s, 10}});
    }
    // Num_Item|Cod_Reduz|QUANTIDADE of the service order's document of the day.
    QString itens(int os = 1)
    {
        // Tipo_Nota 3 marks the service order's document, numbered after the service order, so os
        // selects it.
        return linhas(u"SELECT Num_Item, Cod_Reduz, QUANTIDADE FROM Notai WHERE Tipo_Nota = 3 AND Num_Nota = %1 "
                      "ORDER BY Num_Item"_s.arg(os));
    }
    // Lot rows only, as entry document|balance, rows joined by spaces.
    QString saldos() { return linhas(u"SELECT ONum_Nota, Saldo FROM Benef WHERE DNum_Nota IS NULL ORDER BY 1"_s); }
    // origin document -> destination item
    QString consumos()
    {
        // Ordered by destination item so each consumption lines up with the document item it fed.
        return linhas(u"SELECT ONum_Nota, DNum_Nota, DTipo_Nota, DCodClifor, DData_Ent, DNum_Item FROM Benef "
                      "WHERE DNum_Nota IS NOT NULL ORDER BY DNum_Item"_s);
    }
    QString componente(int ord = 1)
    {
        // Always service order 1; Misturado stays empty until the component is marked mixed.
        return linhas(u"SELECT Baixado, Misturado FROM Osi WHERE NumOrdServ = 1 AND OrdComp = %1"_s.arg(ord));
    }

    std::shared_ptr<Store> store;
};

// One case of the lot table: lots in the order they are created, and four expected strings whose
// rows are joined by spaces and columns by "|".
struct CasoLotes {
    const char* nome;
    QList<std::pair<int, double>> lotes;  // entry document, balance
    double baixado;                       // already written off before
    const char* itens;
    const char* saldos;
    const char* consumos;
    const char* componente;
};

TEST_F(BaixaLoteTest, LotsAreTakenLowestEntryDocumentFirstAndEachFeedsItsItem)
{
    const QString dia = u"2024-06-05"_s;
    // 2500 g come out as 2.5: lot 100, created second, is taken first for its lower number, giving
    // item 1 of 1 and emptying it, then lot 200 gives item 2 of 1.5 and keeps 2.5. With 2.0
    // already written off only 0.5 is left; with 2.5 nothing is, so no item is written.
    const CasoLotes casos[] = {
        {"2500 g from lots of 1.0 and 4.0", {{200, 4.0}, {100, 1.0}}, 0, "1|501|1 2|501|1.5", "100|0 200|2.5",
         "100|1|3|7|2024-06-05|1 200|1|3|7|2024-06-05|2", "2.5|1"},
        {"no lot: one item, no consumption row", {}, 0, "1|501|2.5", "", "", "2.5|1"},
        {"a lot of exactly R", {{100, 2.5}}, 0, "1|501|2.5", "100|0", "100|1|3|7|2024-06-05|1", "2.5|1"},
        {"the rest of a component begun before", {{100, 4.0}}, 2.0, "1|501|0.5", "100|3.5",
         "100|1|3|7|2024-06-05|1", "2.5|1"},
        {"nothing left at opening: no step, marked mixed", {{100, 4.0}}, 2.5, "", "100|4", "", "2.5|1"},
    };
    for (const CasoLotes& c : casos) {
        SCOPED_TRACE(c.nome);
        // Rows of the previous case go first so each case sees only its own lots and service
        // order.
        for (const char* t : {"Notas", "Notai", "Benef", "Os", "Osi"})
            db().exec(u"DELETE FROM "_s + QString::fromLatin1(t));
        for (auto [nota, qtd] : c.lotes)
            lote(nota, kPigmento, qtd);
        ordem(1, {{kPigmento, 2500, c.baixado}});
        // One call does the whole component; even the last case, with no step, marks the component
        // mixed.
        baixaComponente(*store, {1, 1, 1}, kAgora);
        EXPECT_EQ(itens(), QString::fromUtf8(c.itens));
        EXPECT_EQ(saldos(), QString::fromUtf8(c.saldos));
        EXPECT_EQ(consumos(), QString::fromUtf8(c.consumos).replace(u"2024-06-05"_s, dia));
        EXPECT_EQ(componente(), QString::fromUtf8(c.componente));
        // DT_PRODUCA gets the day in every case, the one with no step included.
        EXPECT_EQ(linhas(u"SELECT DT_PRODUCA FROM Os"_s), dia);
    }
}

TEST_F(BaixaLoteTest, TheDocumentOfTheDayCarriesTheInternalDocumentFields)
{
    lote(100, kPigmento, 1.0);
    ordem(1, {{kPigmento, 1500, 0}, {kResina, 700, 0}});
    baixaComponente(*store, {1, 1, 1}, kAgora);
    // Both components land on one document: the pigment needs 1.5 against a lot of 1.0, so it
    // splits into 1 from the lot and 0.5 with none left, and the resin, having no lot, takes item
    // 3 whole.
    baixaComponente(*store, {1, 1, 2}, kAgora);
    EXPECT_EQ(linhas(u"SELECT Num_Nota, Tipo_Nota, Cod_Clifor, DT_ENTRADA, Nat_Oper, COMPLNATOP, Est_Hist, SISTEMA, "
                     "DT_LANCAM, DT_EMISSAO, OBSERVACAO FROM Notas WHERE Tipo_Nota = 3"_s),
              u"1|3|7|2024-06-05|5902|D|73|E|2024-06-05|2024-06-05|BA PCP"_s)
        << "two components of one service order on one day share one document";
    EXPECT_EQ(linhas(u"SELECT Num_Item, Cod_Reduz, DESCR_PROD, QUANTIDADE, Parametro, Cod_Deposi, DT_LANCAM, ANO_MES "
                     "FROM Notai WHERE Tipo_Nota = 3 ORDER BY Num_Item"_s),
              u"1|501|PIGMENTO AZUL|1|51|1|2024-06-05|202406 2|501|PIGMENTO AZUL|0.5|51|1|2024-06-05|202406 "
              "3|502|RESINA ALQUIDICA|0.7|51|1|2024-06-05|202406"_s);

    // the next day opens a document of its own
    insereLinha(db(), u"Osi"_s, {{u"Filial"_s, 1}, {u"NumOrdServ"_s, 1}, {u"OrdComp"_s, 3},
                                 {u"Componente"_s, kResina}, {u"QUANTIDADE"_s, 100}});
    // A third component written off a day later opens a document of its own, so the day after
    // shows one item against three.
    baixaComponente(*store, {1, 1, 3}, kAgora.addDays(1));
    EXPECT_EQ(linhas(u"SELECT DT_ENTRADA, count(*) FROM Notai WHERE Tipo_Nota = 3 GROUP BY DT_ENTRADA ORDER BY 1"_s),
              u"2024-06-05|3 2024-06-06|1"_s);
}

TEST_F(BaixaLoteTest, TheFirstStepPostsTheOrderItemsWholeForecastBalance)
{
    pedido();
    lote(100, kPigmento, 1.0);
    lote(200, kPigmento, 4.0);
    ordem(1, {{kPigmento, 2500, 0}});
    // The return is 2, the steps taken: 1.0 from lot 100, then 1.5 from lot 200.
    EXPECT_EQ(baixaComponente(*store, {1, 1, 1}, kAgora), 2);
    // The posting runs from the item's expected delivery date at midnight to kAgora and takes the
    // line's whole balance of 10, unrelated to the grams.
    EXPECT_EQ(linhas(u"SELECT Seq_Baixa, Ini_Prod, Fim_Prod, Qtd_Produz, Cod_Trilho FROM BxPrvPrd"_s),
              u"1|2024-06-03 00:00:00|2024-06-05 16:45:30|10|1"_s)
        << "one posting, at the first step only";
    // With the balance posted the line is at 0 and on rail 1, the item has produced 10 with today
    // as its end date, and the order goes from 2 to 4.
    EXPECT_EQ(linhas(u"SELECT Qtd_Saldo, Cod_Trilho FROM PrevProd"_s), u"0|1"_s);
    EXPECT_EQ(linhas(u"SELECT QT_PRODUCAO, DataFimProd FROM Pdcpi"_s), u"10|2024-06-05"_s);
    EXPECT_EQ(linhas(u"SELECT SITUACAO FROM Pdcps"_s), u"4"_s);
}

TEST_F(BaixaLoteTest, AStepWithNothingLeftWritesNothing)
{
    lote(100, kPigmento, 4.0);
    ordem(1, {{kPigmento, 2500, 2.5}});
    // A single step only; with 2.5 of the 2500 g already written off it reports NadaABaixar.
    const PassoLote p = passoBaixaLote(*store, {1, 1, 1}, kAgora);
    EXPECT_EQ(p.resultado, ResultadoPassoLote::NadaABaixar);
    EXPECT_EQ(linhas(u"SELECT count(*) FROM Notas"_s), u"1"_s) << "only the entry document";
    EXPECT_EQ(componente(), u"2.5|"_s) << "a single step does not mark the component";
}

// The lot dialog writes off by itself 100 ms after it opens and closes when
// done; with nothing left at opening it closes at once without a step.
TEST_F(BaixaLoteTest, TheLotDialogRunsItsStepsAndClosesByItself)
{
    lote(100, kPigmento, 1.0);
    lote(200, kPigmento, 4.0);
    // Component 2 needs 500 g and already has 0.5, so its dialog takes no step.
    ordem(1, {{kPigmento, 2500, 0}, {kResina, 500, 0.5}});
    const struct {
        int ordComp;
        int passos;
        const char* baixado;
    } casos[] = {{1, 2, "2.5"}, {2, 0, "0.5"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ordComp);
        // The dialog is run modally and must come back Accepted by itself, as no button is
        // pressed.
        TfoRecLoteEntrada dialogo(store, {1, 1, c.ordComp});
        EXPECT_EQ(dialogo.exec(), QDialog::Accepted);
        EXPECT_EQ(dialogo.passos(), c.passos);
        EXPECT_EQ(linhas(u"SELECT Baixado FROM Osi WHERE OrdComp = %1"_s.arg(c.ordComp)),
                  QString::fromUtf8(c.baixado));
    }
    // Only component 1 drew on the lots: 100 is emptied and 200 keeps 2.5.
    EXPECT_EQ(saldos(), u"100|0 200|2.5"_s);
}

// Two workstations mix, at the same time, components that draw on the same
// lots: no quantity is taken twice, every lot's balance is its entry minus
// what its consumption rows' items took.
TEST_F(BaixaLoteTest, TwoWorkstationsMixingFromTheSameLotsNeverTakeTheSameQuantityTwice)
{
    // Twenty lots of 0.5 hold 10; two service orders of 4000 g need 8, so 2 must be left whatever
    // the interleaving.
    constexpr int kLotes = 20;
    for (int n = 1; n <= kLotes; ++n)
        lote(n, kPigmento, 0.5);
    ordem(1, {{kPigmento, 4000, 0}});
    ordem(2, {{kPigmento, 4000, 0}});
    store.reset();  // each workstation opens the store on its own

    QList<pid_t> filhos;
    for (int os = 1; os <= 2; ++os) {
        // Each child writes off its own service order's only component and leaves with _exit, 0 on
        // success and 2 on any exception, without running the parent's teardown.
        const pid_t filho = fork();
        ASSERT_GE(filho, 0);
        if (filho == 0) {
            try {
                StderrMessages mensagens;
                // Messages raised in the child go to stderr under a service of its own.
                MessageServiceScope escopo(mensagens);
                auto proprio = Store::openCompany(tmp.path(), catalogo());
                baixaComponente(*proprio, {1, os, 1}, kAgora);
            } catch (...) {
                _exit(2);
            }
            _exit(0);
        }
        filhos << filho;
    }
    // Both children must have exited normally with status 0.
    for (pid_t f : filhos) {
        int estado = 0;
        waitpid(f, &estado, 0);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    }
    // Reopened only once both children are done, so the checks read what they left.
    abre();
    // Each service order ends with 4 written off and marked mixed.
    EXPECT_EQ(linhas(u"SELECT NumOrdServ, Baixado, Misturado FROM Osi ORDER BY 1"_s), u"1|4|1 2|4|1"_s);
    EXPECT_EQ(linhas(u"SELECT sum(Saldo) FROM Benef WHERE DNum_Nota IS NULL"_s), u"2"_s);
    // For each lot, entry quantity minus balance must equal, within 0.00001, the sum of the
    // document items its consumption rows point at.
    EXPECT_EQ(linhas(u"SELECT count(*) FROM Benef L WHERE L.DNum_Nota IS NULL AND abs(L.Quantidade - L.Saldo - "
                     "(SELECT coalesce(sum(I.QUANTIDADE), 0) FROM Benef C, Notai I WHERE C.DNum_Nota IS NOT NULL "
                     "AND C.ONum_Nota = L.ONum_Nota AND I.Tipo_Nota = 3 AND I.Num_Nota = C.DNum_Nota "
                     "AND I.Num_Item = C.DNum_Item)) > 0.00001"_s),
              u"0"_s)
        << "a lot whose balance does not match its consumptions";
    // No lot goes below zero.
    EXPECT_EQ(linhas(u"SELECT count(*) FROM Benef WHERE Saldo < 0"_s), u"0"_s);
}

}  // namespace
}  // namespace pcp::test

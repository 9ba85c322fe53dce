// The demo's stock: its formulas, documents and rolled balances hold together,
// whatever day the demo is created on.
#include "DemoCatalogo.h"
#include "DemoEstoque.h"
#include "DemoFormulas.h"
#include "FormulaDados.h"
#include "DemoInstalacao.h"
#include "L_Estoque.h"
#include "Linhas.h"
#include "ScriptedTest.h"
#include "ServidorTeste.h"
#include "Sessao.h"
#include "Store.h"
#include "Tabelas.h"
#include "Transaction.h"

#include <QDir>
#include <cmath>
#include <map>
#include <vector>

using namespace pcp;
using namespace pcp::test;
using namespace Qt::Literals::StringLiterals;

namespace {

using Linhas = std::vector<QVariantList>;

// Runs a query and keeps every row as a list of its column values, in the order the statement
// returns them.
Linhas linhas(Database& db, const QString& sql, const QVariantList& params = {})
{
    Linhas r;
    Statement st = db.prepare(sql);
    st.bindList(params);
    while (st.next()) {
        QVariantList l;
        for (int c = 0; c < st.columnCount(); ++c)
            l << st.value(c);
        r.push_back(l);
    }
    return r;
}

// Returns the first column of the first row, through Statement::scalar.
QVariant escalar(Database& db, const QString& sql, const QVariantList& params = {})
{
    return db.prepare(sql).bindList(params).scalar();
}

// Joins a row for failure messages, writing nulls as "null" so they differ from empty text. For
// example, (7, null, "A") gives "7 | null | A".
QString descreve(const QVariantList& l)
{
    QStringList t;
    for (const QVariant& v : l)
        t << (v.isNull() ? u"null"_s : v.toString());
    return t.join(u" | "_s);
}

// "yyyymm" of a date read from the store ("yyyy-mm-dd").
QString anoMes(const QVariant& data)
{
    // Takes year and month out of the ISO date text, e.g. "2026-08-05" gives "202608".
    const QString t = data.toString();
    return t.left(4) + t.mid(5, 2);
}

// Each query lists the rows that break a rule; none may come back.
void nenhuma(Database& db, const char* regra, const QString& sql, const QVariantList& params = {})
{
    // Each returned row is reported as a separate failure naming the rule, so every offending row
    // is listed rather than only the first.
    for (const QVariantList& l : linhas(db, sql, params))
        ADD_FAILURE() << regra << ": " << descreve(l).toStdString();
}

// The five months before the month of `hoje`, as "yyyymm".
QStringList mesesAntes(QDate hoje)
{
    // The loop counts down from five so the list comes out oldest first. For example, 2027-01-15
    // gives 202608 through 202612, crossing the year end.
    QStringList r;
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    for (int m = 5; m >= 1; --m)
        r << primeiro.addMonths(-m).toString(u"yyyyMM"_s);
    return r;
}

// An item with its header, the header's movement class and the item's flag.
const QString kItens = uR"(
  FROM Notai i
  JOIN Notas n ON n.Filial = i.Filial AND n.Num_Nota = i.Num_Nota AND n.Tipo_Nota = i.Tipo_Nota
       AND n.Cod_Clifor = i.Cod_Clifor AND n.DT_ENTRADA = i.DT_ENTRADA
  JOIN HistEst h ON h.Est_Hist = n.Est_Hist
  LEFT JOIN NOTAI3 x ON x.Filial = i.Filial AND x.Num_Nota = i.Num_Nota AND x.Tipo_Nota = i.Tipo_Nota
       AND x.Cod_Clifor = i.Cod_Clifor AND x.DT_ENTRADA = i.DT_ENTRADA AND x.Num_Item = i.Num_Item)"_s;

// Matches an item to a balance row on branch, product, warehouse and size. IS NOT DISTINCT FROM
// lets items and balances without a size match, which = would not do for two nulls.
const QString kMesmaChave =
    u"i.Filial = s.Filial AND i.Cod_Reduz = s.Cod_Reduz AND i.TAMANHO IS NOT DISTINCT FROM s.Tamanho AND i.Cod_Deposi = s.Cod_Deposi"_s;

// Checks that the documents span exactly the given months, that each item's month agrees with its
// entry date, that every reference resolves and that sizes fit the product. Every movement class
// must occur.
void confereDocumentos(Database& db, const QStringList& meses)
{
    // The distinct item months, joined with commas in order, must be exactly the five months and
    // no others.
    EXPECT_EQ(colunaJunta(db, u"SELECT DISTINCT ANO_MES FROM Notai ORDER BY 1"_s, u","_s), meses.join(u","_s));
    for (const QVariantList& l : linhas(db, u"SELECT Num_Nota, Tipo_Nota, Num_Item, ANO_MES, DT_ENTRADA FROM Notai"_s))
        EXPECT_EQ(l[3].toString(), anoMes(l[4])) << "ANO_MES is the month of DT_ENTRADA: " << descreve(l).toStdString();
    // The LEFT JOINs leave a null _rowid_ where an item's header, history, product or warehouse
    // row is missing.
    nenhuma(db, "item without its header, history, product or warehouse",
            uR"(SELECT i.Num_Nota, i.Tipo_Nota, i.Num_Item, i.Cod_Reduz FROM Notai i
                  LEFT JOIN Notas n ON n.Filial = i.Filial AND n.Num_Nota = i.Num_Nota AND n.Tipo_Nota = i.Tipo_Nota
                       AND n.Cod_Clifor = i.Cod_Clifor AND n.DT_ENTRADA = i.DT_ENTRADA
                  LEFT JOIN HistEst h ON h.Est_Hist = n.Est_Hist
                  LEFT JOIN Estproma e ON e.Filial = i.Filial AND e.Cod_Reduz = i.Cod_Reduz
                  LEFT JOIN Deposito d ON d.Filial = i.Filial AND d.Cod_Deposi = i.Cod_Deposi
                 WHERE n._rowid_ IS NULL OR h._rowid_ IS NULL OR e._rowid_ IS NULL OR d._rowid_ IS NULL)"_s);
    nenhuma(db, "document whose partner is not registered",
            u"SELECT n.Num_Nota, n.Tipo_Nota, n.Cod_Clifor FROM Notas n LEFT JOIN Clifor c "
            "ON c.Filial = n.Filial AND c.Cod_Clifor = n.Cod_Clifor WHERE c._rowid_ IS NULL"_s);
    nenhuma(db, "document without items",
            u"SELECT n.Num_Nota, n.Tipo_Nota FROM Notas n WHERE NOT EXISTS (SELECT 1 FROM Notai i "
            "WHERE i.Filial = n.Filial AND i.Num_Nota = n.Num_Nota AND i.Tipo_Nota = n.Tipo_Nota "
            "AND i.Cod_Clifor = n.Cod_Clifor AND i.DT_ENTRADA = n.DT_ENTRADA)"_s);
    // A size must be null exactly when the product has no size rows, and comparing the two
    // booleans catches both mismatches. The second test catches a size the product does not list.
    nenhuma(db, "size that does not match the product's sizes",
            u"SELECT i.Num_Nota, i.Num_Item, i.Cod_Reduz, i.TAMANHO FROM Notai i WHERE "
            "(i.TAMANHO IS NULL) = EXISTS (SELECT 1 FROM Tamanho t WHERE t.Filial = i.Filial "
            "AND t.Cod_Reduz = i.Cod_Reduz) "
            "OR (i.TAMANHO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tamanho t WHERE t.Filial = i.Filial "
            "AND t.Cod_Reduz = i.Cod_Reduz AND t.TAMANHO = i.TAMANHO))"_s);
    // every movement class the engine knows is moved by some document
    EXPECT_EQ(colunaJunta(db,
                          u"SELECT DISTINCT CASE WHEN h.Param_Hist = 2 THEN 'media' "
                          "WHEN h.Param_Hist < 49 THEN 'entrada' WHEN h.Param_Hist = 49 THEN 'quantidade' "
                          "WHEN h.Param_Hist = 50 THEN 'neutro' ELSE 'saida' END "_s +
                              kItens + u" ORDER BY 1"_s,
                          u","_s),
              u"entrada,media,neutro,quantidade,saida"_s);
    // At least one item is flagged not to update balances, so the balance checks also meet an item
    // left aside.
    EXPECT_GE(escalar(db, u"SELECT count(*) FROM NOTAI3 WHERE NaoAtualizaSaldos = 'S'"_s).toInt(), 1);
}

// Checks the formulas: shares and totals add up, components are numbered and priced from valid
// products, the latest version mirrors the components and codes stay within the register's
// counter.
void confereFormulas(Database& db)
{
    // Sums are compared with a 1e-9 tolerance, so floating shares such as 33.3333 + 33.3333 +
    // 33.3334 still count as 100.
    nenhuma(db, "formula whose shares do not add up to 100 or whose total is not the sum of its quantities",
            u"SELECT f.Formula, sum(c.Percentual), f.QtdTotal, sum(c.QUANTIDADE) FROM Formula f "
            "JOIN Formulai c ON c.Filial = f.Filial AND c.Formula = f.Formula GROUP BY f.Filial, f.Formula, f.QtdTotal "
            "HAVING abs(sum(c.Percentual) - 100) > 1e-9 OR abs(f.QtdTotal - sum(c.QUANTIDADE)) > 1e-9"_s);
    // Requiring min 1 and max equal to the count fails numbering such as 1, 2, 4, where max 4
    // differs from count 3.
    nenhuma(db, "components not numbered 1..n",
            u"SELECT Formula, min(OrdComp), max(OrdComp), count(*) FROM Formulai GROUP BY Filial, Formula "
            "HAVING min(OrdComp) <> 1 OR max(OrdComp) <> count(*)"_s);
    // The allowed gap grows with the component count, 0.0001 times (1 + n). For four components
    // that is 0.0005, which leaves room for rounding residue put on the last share.
    nenhuma(db, "share that is not the component's quantity over the batch (to 4 places, residue on the last)",
            u"SELECT c.Formula, c.OrdComp, c.Percentual, c.QUANTIDADE * 100 / f.QtdTotal FROM Formulai c "
            "JOIN Formula f ON f.Filial = c.Filial AND f.Formula = c.Formula "
            "WHERE abs(c.Percentual - c.QUANTIDADE * 100 / f.QtdTotal) > 0.0001 * "
            "(1 + (SELECT count(*) FROM Formulai o WHERE o.Filial = c.Filial AND o.Formula = c.Formula))"_s);
    // a finished paint may be the base of another (a colour tinted from it):
    // its own formula then prices it inside the colour's
    nenhuma(db, "component that is neither an active raw material nor a paint made by its own formula",
            u"SELECT c.Formula, c.Componente FROM Formulai c LEFT JOIN Estproma e ON e.Filial = c.Filial "
            "AND e.Cod_Reduz = c.Componente LEFT JOIN Formula b ON b.Filial = e.Filial AND b.Formula = e.Formula "
            "WHERE e._rowid_ IS NULL OR e.SITUACAO <> '1' OR NOT (e.Nivel1 = '01' OR "
            "(e.Nivel1 = '02' AND b.Cod_Reduz = e.Cod_Reduz AND b.Formula <> c.Formula))"_s);
    // In these queries Nivel1 '02' is a finished paint and '01' a raw material. A paint must have
    // a formula that makes that same product.
    nenhuma(db, "finished paint without a formula, or whose own formula makes another product",
            u"SELECT e.Cod_Reduz, e.Formula FROM Estproma e LEFT JOIN Formula f ON f.Filial = e.Filial "
            "AND f.Formula = e.Formula WHERE e.Nivel1 = '02' AND (f._rowid_ IS NULL OR f.Cod_Reduz <> e.Cod_Reduz)"_s);
    nenhuma(db, "formula without components or with a density that is not positive",
            u"SELECT f.Formula, f.Densidade FROM Formula f WHERE NOT (f.Densidade > 0) OR NOT EXISTS "
            "(SELECT 1 FROM Formulai c WHERE c.Filial = f.Filial AND c.Formula = f.Formula)"_s);
    // The latest version, found with max(Versao), must hold an identical row for every current
    // component. The next rule checks the reverse direction, so the two sets must be equal.
    nenhuma(db, "last version that is not a copy of the components",
            u"SELECT c.Formula, c.OrdComp FROM Formulai c LEFT JOIN FormulaiVersao v ON v.Filial = c.Filial "
            "AND v.Formula = c.Formula AND v.OrdComp = c.OrdComp AND v.Componente = c.Componente "
            "AND v.QUANTIDADE = c.QUANTIDADE AND v.Percentual = c.Percentual AND v.Versao = (SELECT max(x.Versao) "
            "FROM FormulaVersao x WHERE x.Filial = c.Filial AND x.Formula = c.Formula) WHERE v._rowid_ IS NULL"_s);
    nenhuma(db, "last version with a component the formula no longer has",
            u"SELECT v.Formula, v.Versao, v.OrdComp FROM FormulaiVersao v LEFT JOIN Formulai c ON c.Filial = v.Filial "
            "AND c.Formula = v.Formula AND c.OrdComp = v.OrdComp WHERE c._rowid_ IS NULL AND v.Versao = "
            "(SELECT max(x.Versao) FROM FormulaVersao x WHERE x.Filial = v.Filial AND x.Formula = v.Formula)"_s);
    // Formula codes are "ST " followed by a number that must not exceed Pcpcfg.UltimaFormula. With
    // 124, "ST 121" passes and "ST 130" fails.
    for (const QVariantList& l :
         linhas(db, u"SELECT f.Formula, p.UltimaFormula FROM Formula f JOIN Pcpcfg p ON p.Filial = f.Filial"_s)) {
        const QString codigo = l[0].toString();
        bool numero = false;
        const int n = codigo.mid(3).trimmed().toInt(&numero);
        EXPECT_TRUE(codigo.startsWith(u"ST "_s) && numero && n <= l[1].toInt())
            << "formula code the register would still hand out: " << descreve(l).toStdString();
    }
    // Only Tipo_Nota 1 items are checked, the type that confereBaixas uses for sales invoices.
    nenhuma(db, "finished paint on a document with a formula of another product, or none",
            u"SELECT i.Num_Nota, i.Tipo_Nota, i.Num_Item, i.Cod_Reduz, i.FORMULA FROM Notai i "
            "JOIN Estproma e ON e.Filial = i.Filial AND e.Cod_Reduz = i.Cod_Reduz "
            "LEFT JOIN Formula f ON f.Filial = i.Filial AND f.Formula = i.FORMULA "
            "WHERE e.Nivel1 = '02' AND i.Tipo_Nota = 1 AND (f._rowid_ IS NULL OR f.Cod_Reduz <> i.Cod_Reduz)"_s);
}

// The write-offs are what "Baixa Estoque Materia Prima" makes of the sales
// invoices: under the invoice's key, each sold line times its formula's shares.
void confereBaixas(Database& db, const QStringList& meses)
{
    // Histories are found by their description, so the checks do not depend on their codes.
    const QVariant venda = escalar(db, u"SELECT Est_Hist FROM HistEst WHERE DESCR_HIST = 'VENDA'"_s);
    const QVariant baixa = escalar(db, u"SELECT Est_Hist FROM HistEst WHERE DESCR_HIST = 'BAIXA MATERIA PRIMA'"_s);
    ASSERT_FALSE(venda.isNull());
    ASSERT_FALSE(baixa.isNull());
    // Write-offs are branch 1 documents of Tipo_Nota 3 under the write-off history, in date and
    // number order.
    const Linhas docs = linhas(db,
                               u"SELECT Num_Nota, Cod_Clifor, DT_ENTRADA, SISTEMA, OBSERVACAO FROM Notas WHERE "
                               "Filial = 1 AND Tipo_Nota = 3 AND Est_Hist = ? ORDER BY DT_ENTRADA, Num_Nota"_s,
                               {baixa});
    ASSERT_FALSE(docs.empty());
    for (const QVariantList& d : docs) {
        SCOPED_TRACE(descreve(d).toStdString());
        // SISTEMA "E" and the fixed observation are what the write-off stamps on its documents.
        EXPECT_EQ(d[3].toString(), u"E"_s);
        EXPECT_EQ(d[4].toString(), u"BAIXA MATERIA PRIMA"_s);
        // Exactly one sales invoice shares the write-off's number and entry date.
        EXPECT_EQ(escalar(db, u"SELECT count(*) FROM Notas WHERE Filial = 1 AND Tipo_Nota = 1 AND Num_Nota = ? "
                              "AND DT_ENTRADA = ? AND Est_Hist = ?"_s,
                          {d[0], d[2], venda})
                      .toInt(),
                  1);
        // Each sold item is multiplied by each of its formula's shares, item by item and component
        // by component. For example, 20 units with a 25% share of a component give 5 of that
        // component.
        const Linhas esperado = linhas(
            db, uR"(SELECT c.Componente, v.QUANTIDADE * c.Percentual / 100 FROM Notai v
                      JOIN Notas n ON n.Filial = v.Filial AND n.Num_Nota = v.Num_Nota AND n.Tipo_Nota = v.Tipo_Nota
                           AND n.Cod_Clifor = v.Cod_Clifor AND n.DT_ENTRADA = v.DT_ENTRADA
                      JOIN Formulai c ON c.Filial = v.Filial AND c.Formula = v.FORMULA
                     WHERE v.Filial = 1 AND v.Tipo_Nota = 1 AND v.Num_Nota = ? AND v.DT_ENTRADA = ?
                       AND n.Est_Hist = ?
                     ORDER BY v.Num_Item, c.OrdComp)"_s,
            {d[0], d[2], venda});
        const Linhas gravado = linhas(db, u"SELECT Cod_Reduz, QUANTIDADE, Num_Item, Parametro, Cod_Deposi, TAMANHO "
                                          "FROM Notai WHERE Filial = 1 AND Tipo_Nota = 3 AND Num_Nota = ? "
                                          "AND Cod_Clifor = ? AND DT_ENTRADA = ? ORDER BY Num_Item"_s,
                                          {d[0], d[1], d[2]});
        // The counts must match before the index loop compares line k with line k.
        ASSERT_EQ(gravado.size(), esperado.size());
        for (size_t k = 0; k < gravado.size(); ++k) {
            EXPECT_EQ(gravado[k][0].toInt(), esperado[k][0].toInt()) << k;
            EXPECT_NEAR(gravado[k][1].toDouble(), esperado[k][1].toDouble(), 1e-9) << k;
            // Lines are numbered from 1 in the expected order, with Parametro 51, warehouse 1 and
            // no size.
            EXPECT_EQ(gravado[k][2].toInt(), int(k + 1));
            EXPECT_EQ(gravado[k][3].toInt(), 51);
            EXPECT_EQ(gravado[k][4].toInt(), 1);
            EXPECT_TRUE(gravado[k][5].isNull());
        }
    }
    // every sales invoice has its write-off except those of the last month,
    // which are left for the user to run
    const QString ultimo = meses.last();
    // Sales of the last month have no write-off, and every earlier sale has exactly one.
    for (const QVariantList& v :
         linhas(db, u"SELECT n.Num_Nota, n.DT_ENTRADA, "
                    "(SELECT count(*) FROM Notas b WHERE b.Filial = n.Filial AND b.Tipo_Nota = 3 "
                    "AND b.Num_Nota = n.Num_Nota AND b.DT_ENTRADA = n.DT_ENTRADA AND b.Est_Hist = ?) "
                    "FROM Notas n WHERE n.Filial = 1 AND n.Tipo_Nota = 1 AND n.Est_Hist = ?"_s,
                {baixa, venda}))
        EXPECT_EQ(v[2].toInt(), anoMes(v[1]) == ultimo ? 0 : 1) << descreve(v).toStdString();
}

// Checks the balances: every moved key has a row per month, Fisico and Medio follow the movements,
// nothing goes negative, costs are valued and in range, and the engine's recomputation agrees.
void confereSaldos(Store& store, const QStringList& meses)
{
    Database& db = store.db();
    // Balances must exist for the same five months as the items.
    EXPECT_EQ(colunaJunta(db, u"SELECT DISTINCT Ano_Mes FROM Sldpr ORDER BY 1"_s, u","_s), meses.join(u","_s));
    // every key moved gets a row in each month from its first movement on
    nenhuma(db, "balance key missing a month",
            uR"(SELECT k.Cod_Reduz, k.TAMANHO, k.Cod_Deposi, k.primeiro FROM (SELECT Filial, Cod_Reduz, TAMANHO,
                       Cod_Deposi, min(ANO_MES) primeiro FROM Notai GROUP BY Filial, Cod_Reduz, TAMANHO, Cod_Deposi) k
                 WHERE (SELECT count(*) FROM Sldpr s WHERE s.Filial = k.Filial AND s.Cod_Reduz = k.Cod_Reduz
                           AND s.Tamanho IS NOT DISTINCT FROM k.TAMANHO AND s.Cod_Deposi = k.Cod_Deposi AND s.Ano_Mes >= k.primeiro)
                       <> (SELECT count(DISTINCT ANO_MES) FROM Notai WHERE ANO_MES >= k.primeiro))"_s);
    // Fisico of each month is every earlier item by the physical rule: entries
    // in, exits out, neutral and flagged items left aside
    nenhuma(db, "Fisico that is not the sum of the movements so far",
            u"SELECT * FROM (SELECT s.Ano_Mes, s.Cod_Reduz, s.Tamanho, s.Cod_Deposi, s.Fisico, (SELECT "
            "coalesce(sum(CASE WHEN h.Param_Hist < 50 THEN i.QUANTIDADE WHEN h.Param_Hist > 50 THEN -i.QUANTIDADE "
            "ELSE 0 END), 0) "_s +
                kItens + u" WHERE "_s + kMesmaChave +
                u" AND i.ANO_MES <= s.Ano_Mes AND x.NaoAtualizaSaldos IS DISTINCT FROM 'S') AS t FROM Sldpr s) AS q "
                "WHERE abs(Fisico - t) > 0.01"_s);
    // Medio moves by the cost of the month's entries and exits
    nenhuma(db, "Medio that is not the previous one plus the entries and minus the exits",
            u"SELECT * FROM (SELECT s.Ano_Mes, s.Cod_Reduz, s.Tamanho, s.Cod_Deposi, s.Medio, coalesce((SELECT p.Medio FROM Sldpr p "
            "WHERE p.Filial = s.Filial AND p.Cod_Reduz = s.Cod_Reduz AND p.Tamanho IS NOT DISTINCT FROM s.Tamanho "
            "AND p.Cod_Deposi = s.Cod_Deposi AND p.Ano_Mes < s.Ano_Mes ORDER BY p.Ano_Mes DESC LIMIT 1), 0) + "
            "(SELECT coalesce(sum(CASE WHEN h.Param_Hist < 49 THEN i.VLR_CUSTO WHEN h.Param_Hist > 50 "
            "THEN -i.VLR_CUSTO ELSE 0 END), 0) "_s +
                kItens + u" WHERE "_s + kMesmaChave +
                u" AND i.ANO_MES = s.Ano_Mes) AS t FROM Sldpr s) AS q WHERE abs(Medio - t) > 0.01"_s);
    // Fisico and Medio must both be positive or both zero, so a cost left without quantity fails
    // the last test.
    nenhuma(db, "negative balance", u"SELECT Ano_Mes, Cod_Reduz, Tamanho, Cod_Deposi, Fisico, Medio FROM Sldpr "
                                    "WHERE Fisico < 0 OR Medio < 0 OR (Fisico > 0) <> (Medio > 0)"_s);
    // exits left with stock on hand, and entries had a cost
    nenhuma(db, "item the average cost left unvalued",
            u"SELECT i.Num_Nota, i.Tipo_Nota, i.Num_Item, i.Cod_Reduz, i.VLR_CUSTO, i.VLR_MEDIO "_s + kItens +
                u" WHERE h.Param_Hist NOT IN (49, 50) AND NOT (i.VLR_CUSTO > 0 AND i.VLR_MEDIO > 0)"_s);
    // each raw material still has what the last month's pending write-off will take
    nenhuma(db, "raw material that runs out",
            uR"(SELECT * FROM (SELECT e.Cod_Reduz, s.Fisico, (SELECT coalesce(sum(v.QUANTIDADE * c.Percentual / 100), 0)
                  FROM Notai v JOIN Notas n ON n.Filial = v.Filial AND n.Num_Nota = v.Num_Nota
                       AND n.Tipo_Nota = v.Tipo_Nota AND n.Cod_Clifor = v.Cod_Clifor AND n.DT_ENTRADA = v.DT_ENTRADA
                  JOIN HistEst h ON h.Est_Hist = n.Est_Hist AND h.DESCR_HIST = 'VENDA'
                  JOIN Formulai c ON c.Filial = v.Filial AND c.Formula = v.FORMULA AND c.Componente = e.Cod_Reduz
                 WHERE v.Tipo_Nota = 1 AND v.ANO_MES = ?) AS pendente
                  FROM Estproma e LEFT JOIN Sldpr s ON s.Filial = e.Filial AND s.Cod_Reduz = e.Cod_Reduz
                       AND s.Ano_Mes = ? AND s.Cod_Deposi = 1
                 WHERE e.Filial = 1 AND e.Nivel1 = '01') AS q WHERE NOT (Fisico > pendente))"_s,
            {meses.last(), meses.last()});
    // the unit average of a raw material lies among the prices it was bought at
    nenhuma(db, "average cost outside the purchase prices",
            u"SELECT e.Cod_Reduz, e.CustoMedio, min(i.VLR_CUSTO / i.QUANTIDADE), max(i.VLR_CUSTO / i.QUANTIDADE) "_s +
                kItens + u" JOIN Estproma e ON e.Filial = i.Filial AND e.Cod_Reduz = i.Cod_Reduz "
                         "WHERE e.Nivel1 = '01' AND h.Param_Hist = 1 GROUP BY e.Filial, e.Cod_Reduz, e.CustoMedio "
                         "HAVING NOT (e.CustoMedio BETWEEN 0.9 * min(i.VLR_CUSTO / i.QUANTIDADE) "
                         "AND 1.1 * max(i.VLR_CUSTO / i.QUANTIDADE))"_s);

    // A fresh physical recomputation of the last month changes nothing.
    const Linhas ultimo = linhas(db, u"SELECT Cod_Reduz, Tamanho, Cod_Deposi, Fisico, Fisico2 FROM Sldpr "
                                     "WHERE Filial = 1 AND Ano_Mes = ? ORDER BY _rowid_"_s,
                                 {meses.last()});
    // Without last-month rows, the recomputation below would prove nothing.
    ASSERT_FALSE(ultimo.empty());
    for (const QVariantList& s : ultimo) {
        // AtualizaSaldoFisico is run again on each last-month key. The rows it leaves must equal
        // those the demo wrote, so the demo's balances are what the engine itself computes.
        AtualizaSaldoFisico(store, {1, 0}, *Mes::deAnoMes(meses.last()), s[0].toLongLong(), s[1].toString(),
                            s[2].toLongLong(), false);
        const Linhas agora = linhas(db, u"SELECT Fisico, Fisico2 FROM Sldpr WHERE Filial = 1 AND Ano_Mes = ? "
                                        "AND Cod_Reduz = ? AND Tamanho IS NOT DISTINCT FROM ? AND Cod_Deposi = ?"_s,
                                    {meses.last(), s[0], s[1], s[2]});
        // There is still exactly one balance row per key, so the recomputation added no duplicate.
        ASSERT_EQ(agora.size(), 1u);
        // The values are compared exactly, with no tolerance, so any rounding difference from the
        // engine fails.
        EXPECT_EQ(agora[0][0].toDouble(), s[3].toDouble()) << descreve(s).toStdString();
        EXPECT_EQ(agora[0][1].toDouble(), s[4].toDouble()) << descreve(s).toStdString();
    }
}

// Runs the four groups of rules on one store, and each SCOPED_TRACE names its group in failures.
// An ASSERT inside a group leaves only that helper, so the later groups still run.
void confereEstoque(Store& store, QDate hoje)
{
    const QStringList meses = mesesAntes(hoje);
    Database& db = store.db();
    // More than 100 items are required, so the rules are checked on real volume rather than a
    // nearly empty store.
    ASSERT_GT(escalar(db, u"SELECT count(*) FROM Notai"_s).toInt(), 100);
    {
        SCOPED_TRACE("documentos");
        confereDocumentos(db, meses);
    }
    {
        SCOPED_TRACE("formulas");
        confereFormulas(db);
    }
    {
        SCOPED_TRACE("baixas");
        confereBaixas(db, meses);
    }
    {
        SCOPED_TRACE("saldos");
        confereSaldos(store, meses);
    }
}

class DemoEstoque : public ScriptedTest {
protected:
    void SetUp() override
    {
        // The tables are declared before any store is opened, and the session is emptied so each
        // test starts from the same state.
        declaraTabelas();
        sessao() = {};
    }
    void TearDown() override
    {
        // The session is emptied again before the base TearDown, so one test's session values
        // cannot reach the next.
        sessao() = {};
        ScriptedTest::TearDown();
    }
    // A company store with its branch and catalogue, as the demo writes them.
    std::shared_ptr<Store> empresa(const QString& nome)
    {
        // Each name gets its own folder under tmp, so one test can hold several stores side by
        // side.
        const QString pasta = tmp.filePath(nome);
        QDir().mkpath(pasta);
        preparaPastaDeTeste(pasta);
        auto store = Store::openCompany(pasta);
        Transaction tx(store->db());
        // Branch 1 is created with sizes enabled, a stock configuration and UltimaFormula 120, the
        // counter from which the tinted colours take ST 121 onward.
        store->db().exec(u"INSERT INTO Filial (Filial, NOME, FIL_CIDADE, FIL_ESTADO, CGC, FATMODNF, USATAMANHO) "
                         "VALUES (1, 'MATRIZ', 'SAO PAULO', 'SP', '11222333000181', 0, 'S'); "
                         "INSERT INTO Estoqcfg (Filial, Data) VALUES (1, '2024-01-01'); "
                         "INSERT INTO Pcpcfg (Filial, UltimaFormula) VALUES (1, 120)"_s);
        preencheCatalogoDemo(*store);
        tx.commit();
        return store;
    }
    // Every table the stock data writes, row by row.
    static QStringList conteudo(Database& db)
    {
        QStringList r;
        // The tables the stock data writes are dumped in insertion order by _rowid_, plus the
        // product fields it fills, so two stores compare line by line.
        for (const QString& t : {u"Formula"_s, u"Formulai"_s, u"FormulaVersao"_s, u"FormulaiVersao"_s, u"HistEst"_s,
                                 u"Natuoper"_s, u"Deposito"_s, u"Notas"_s, u"Notai"_s, u"NOTAI3"_s, u"Sldpr"_s})
            for (const QVariantList& l : linhas(db, u"SELECT * FROM %1 ORDER BY _rowid_"_s.arg(t)))
                r << t + u": "_s + descreve(l);
        for (const QVariantList& l :
             linhas(db, u"SELECT Cod_Reduz, CustoMedio, Qtd_Fis, Formula FROM Estproma ORDER BY _rowid_"_s))
            r << u"Estproma: "_s + descreve(l);
        return r;
    }
};

TEST_F(DemoEstoque, EveryCompanyOfTheDemoHoldsTogether)
{
    // Non-default session values are set before the demo, to show that criaDemo gives them back.
    sessao().FilialAtual = 2;
    sessao().FatModNf = 77;
    Paths paths;
    paths.instalacao = paths.programa = paths.dados = tmp.path();
    QString erro;
    ASSERT_TRUE(criaDemo(paths, &erro)) << erro.toStdString();
    EXPECT_EQ(sessao().FilialAtual, 2) << "the session is given back";
    EXPECT_EQ(sessao().FatModNf, 77);
    const QDate hoje = QDate::currentDate();
    // All three companies are checked against the same day.
    for (const QString& pasta : {u"\\Dados\\Matriz"_s, u"\\Dados\\Sul"_s, u"\\Dados\\BoaVista"_s}) {
        SCOPED_TRACE(pasta.toStdString());
        auto store = Store::openCompany(paths.companyFolder(pasta));
        confereEstoque(*store, hoje);
        // Every item belongs to branch 1.
        EXPECT_EQ(escalar(store->db(), u"SELECT count(*) FROM Notai WHERE Filial <> 1"_s).toInt(), 0);
    }
}

// The months follow the creation date, across year ends and short months.
TEST_F(DemoEstoque, MonthsBeforeAnyCreationDate)
{
    // Mid-January makes the months cross a year end. 31 March steps back over February. 1 July
    // starts on a month's first day.
    for (const QDate hoje : {QDate(2027, 1, 15), QDate(2026, 3, 31), QDate(2028, 7, 1)}) {
        SCOPED_TRACE(hoje.toString(Qt::ISODate).toStdString());
        // Each date gets its own store, in a folder named like "20270115".
        auto store = empresa(hoje.toString(u"yyyyMMdd"_s));
        preencheFormulasDemo(*store, hoje);
        preencheEstoqueDemo(*store, hoje);
        confereEstoque(*store, hoje);
    }
}

// Two stores filled for the same day must hold identical rows, so the data depends on the date
// alone. The check that more than 500 rows exist keeps the comparison meaningful.
TEST_F(DemoEstoque, TheSameDayGivesTheSameData)
{
    auto a = empresa(u"a"_s);
    auto b = empresa(u"b"_s);
    for (Store* s : {a.get(), b.get()}) {
        preencheFormulasDemo(*s, QDate(2026, 12, 10));
        preencheEstoqueDemo(*s, QDate(2026, 12, 10));
    }
    const QStringList ca = conteudo(a->db()), cb = conteudo(b->db());
    EXPECT_GT(ca.size(), 500);
    EXPECT_EQ(ca, cb);
}

// The colours tinted from a base paint, entered through the register's
// functions: numbered after the paints' formulas, adjusted over several
// saves, one protected, the dollar of the register's fixed day on file.
TEST_F(DemoEstoque, ColoursAreTintedFromABasePaintOnTheRegister)
{
    auto store = empresa(u"f"_s);
    const QDate hoje(2026, 12, 10);
    preencheFormulasDemo(*store, hoje);
    preencheEstoqueDemo(*store, hoje);
    Database& db = store->db();
    confereFormulas(db);
    // The comparison on the double is exact, so taxaDolar must return 2.93 itself.
    EXPECT_EQ(taxaDolar(db), 2.93);
    // From the fixture's 120, the four tinted colours advance the counter to 124.
    EXPECT_EQ(escalar(db, u"SELECT UltimaFormula FROM Pcpcfg WHERE Filial = 1"_s).toInt(), 124);
    // formula, product, its base and the base's formula, versions, protected, density x 10^4
    EXPECT_EQ(linhasJuntas(db, uR"(SELECT f.Formula, f.Cod_Reduz, b.Cod_Reduz, b.Formula,
                                 (SELECT count(*) FROM FormulaVersao v WHERE v.Filial = f.Filial AND v.Formula = f.Formula),
                                 f.Senha, cast(round(f.Densidade * 10000) as integer)
                            FROM Formula f JOIN Formulai c ON c.Filial = f.Filial AND c.Formula = f.Formula
                            JOIN Estproma b ON b.Filial = c.Filial AND b.Cod_Reduz = c.Componente AND b.Nivel1 = '02'
                           ORDER BY f.Formula)"_s, u"|"_s, u"\n"_s).toStdString(),
              "ST 121|2003|2002|ST 102|3|0|14088\n"
              "ST 122|2004|2007|ST 107|2|1|10600\n"
              "ST 123|2005|2007|ST 107|3|0|14113\n"
              "ST 124|2006|2007|ST 107|2|0|10400");
}

// Whatever the engine would say stops the demo with the text: no message
// box comes up while the demo is created, and the session is given back.
TEST_F(DemoEstoque, AnEngineMessageStopsTheDemoWithoutAMessageBox)
{
    // This store has its branch and catalogue but no formulas or stock yet.
    auto store = empresa(u"c"_s);
    // an item whose header is missing, in the demo's second month
    store->db().exec(u"INSERT INTO Notai (Filial, Num_Nota, Tipo_Nota, Cod_Clifor, DT_ENTRADA, Num_Item, Cod_Reduz, "
                     "Cod_Deposi, ANO_MES, QUANTIDADE) "
                     "VALUES (1, 99, 2, 500, '2026-08-05', 1, 1001, 1, '202608', 10)"_s);
    preencheFormulasDemo(*store, QDate(2026, 12, 10));
    // Session values are set before the failing call and checked afterwards, to show they are
    // given back even when the fill throws.
    sessao().FilialAtual = 3;
    sessao().FatModNf = 5;
    try {
        preencheEstoqueDemo(*store, QDate(2026, 12, 10));
        // The fill must throw a DbError; reaching this line means no error was raised.
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        // The message names the missing header's number, type, partner and date, and also names
        // the month 202608.
        EXPECT_TRUE(e.message().contains(u"Nota nao cadastrada:99-2-500-05/08/2026"_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"202608"_s)) << e.message().toStdString();
    }
    // No message box was scripted or shown during the failure.
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(sessao().FilialAtual, 3);
    EXPECT_EQ(sessao().FatModNf, 5);
}

}  // namespace

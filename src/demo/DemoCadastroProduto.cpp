/*
 * Writes the demo's detail data of the product register straight into the company database. It
 * covers list names, tax stamps, regional rates and client prices for branch 1, then, by company
 * number, either the purchase-price calculator or another FATMODNF. Client prices are copied from
 * the catalogue's list columns, so the products must already be written. The calculator also reads
 * each product's name and brand from Estproma.
 */
#include "DemoCadastroProduto.h"

#include "ConstrutorProduto.h"
#include "Database.h"
#include "PrecosProduto.h"
#include "Store.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Prepares the statement, binds params in order to its placeholders and runs it; statements
// without placeholders pass nothing.
void run(Database& db, const QString& sql, const QVariantList& params = {})
{
    db.prepare(sql).bindList(params).run();
}

// The calculator's variant and its margin factors (divisors: 0.80 is the "20 %" column).
constexpr int kVarianteCalculadora = 132;
constexpr std::array<double, 7> kFatores{0.80, 0.75, 0.70, 0.65, 0.60, 0.55, 0.50};

// One demo purchase; indice names an Indices row (1 or 2, both written by calculadora), and 0
// stands for none.
struct CompraDemo {
    int produto;
    double precoCompra, descPer, acrePer;
    int indice;
};
const CompraDemo kCompras[] = {{2001, 120.00, 5, 0, 1}, {2002, 165.50, 0, 3.5, 2}, {2004, 48.90, 2, 0, 0}};

// Sets branch 1 to the calculator's variant and writes the indices and margin factors. For each
// purchase it then derives the net purchase price, prices the seven margins from it, and stores a
// Precos row and the product's ULTIMOCUST.
void calculadora(Store& store)
{
    Database& db = store.db();
    run(db, u"UPDATE Filial SET FATMODNF = ? WHERE Filial = 1"_s, {kVarianteCalculadora});
    run(db, u"INSERT INTO Indices (Codigo, Indice) VALUES (1, 0.9), (2, 0.85)"_s);
    QVariantList fatores;
    for (double f : kFatores)
        fatores << f;
    run(db, u"INSERT INTO Margens (Margem1, Margem2, Margem3, Margem4, Margem5, Margem6, Margem7) "
            u"VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
        fatores);
    for (const CompraDemo& c : kCompras) {
        CompraPreco compra;
        compra.PrecoCompra = Decimal4::fromDouble(c.precoCompra);
        compra.DescPer = c.descPer;
        compra.AcrePer = c.acrePer;
        const Decimal4 base = precoCompraLiquido(compra);
        const auto margens = precosDasMargens(kVarianteCalculadora, base, kFatores);
        Statement produto = db.prepare(u"SELECT NOME1, MARCA FROM Estproma WHERE Filial = 1 AND Cod_Reduz = ?"_s);
        produto.bindInt(1, c.produto);
        // A product absent from branch 1's Estproma gets neither a price row nor a new last cost.
        if (!produto.next())
            continue;
        // These seven values, then the margin prices, then the index, fill the INSERT's fifteen
        // placeholders in column order, with seven margins for Margem1 to Margem7.
        QVariantList valores{c.produto, produto.value(0), produto.value(1), c.precoCompra, c.descPer, c.acrePer,
                             base.toDouble()};
        for (const Decimal4& m : margens)
            valores << m.toDouble();
        // Indice 0 is written as NULL, so 2004 has no wholesale index while 2001 and 2002 point at
        // indices 1 and 2.
        valores << (c.indice ? QVariant(c.indice) : QVariant());
        run(db,
            u"INSERT INTO Precos (Filial, Cod_Reduz, Descricao, Marca, PrecoCompra, DescPer, DescVlr, AcrePer, "
            u"AcrePer2, AcrePer3, AcreVlr1, AcreVlr2, PrecoCompraLiq, Margem1, Margem2, Margem3, Margem4, Margem5, "
            u"Margem6, Margem7, PrecoVarejo, PrecoAtacado, IndiceAtacado) "
            u"VALUES (1, ?, ?, ?, ?, ?, 0, ?, 0, 0, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?)"_s,
            valores);
        alteraProduto(store, 1, c.produto, {{u"ULTIMOCUST"_s, base.toDouble()}});
    }
}

}  // namespace

void preencheCadastroProdutoDemo(Store& store, int empresa)
{
    Database& db = store.db();
    run(db, u"INSERT INTO NomLista (Filial, Lista, Descricao) VALUES (1, 1, 'VAREJO'), (1, 2, 'ATACADO'), "
            u"(1, 3, 'REVENDEDORES'), (1, 4, 'CONSTRUTORAS')"_s);
    run(db, u"INSERT INTO Carimbo (Car_Codigo, CAR_DESC1, CAR_DESC2, CAR_DESC3) VALUES "
            u"(1, 'ICMS RETIDO POR SUBSTITUICAO TRIBUTARIA', 'CONFORME RICMS/SP ART. 313-O', ''), "
            u"(2, 'REDUCAO DE BASE DE CALCULO DO ICMS', 'CONFORME CONVENIO ICMS 52/91', '')"_s);
    run(db, u"INSERT INTO AliqBase (Filial, Cod_Reduz, REGIAOFISC, ALIQUOTA, BASEICMS, ALIQCUPOM, COD_CARIMB, "
            u"PercSubst, ModBc, ModBcST, CstICMS) VALUES "
            u"(1, 2001, 'A', 18, 100, 18, NULL, 0, '3', '4', '00'), "
            u"(1, 2001, 'B', 12, 100, 12, 1, 35.5, '3', '4', '10'), "
            u"(1, 2004, 'A', 18, 61.11, 18, 2, 0, '3', '4', '20')"_s);
    // the invoicing module's prices of lists 1 and 2 for two clients
    run(db, u"INSERT INTO PRECOCLI (FILIAL, COD_CLIFOR, COD_REDUZ, LISTA, PRECO) VALUES "
            u"(1, 1, 2001, '2', 0), (1, 2, 2001, '1', 0), (1, 1, 2004, '1', 0)"_s);
    // The UPDATE has no WHERE, so every PRECOCLI row takes LISTA1 from its product's Estproma row
    // when its list is '1', and LISTA2 otherwise. For example, client 1 with product 2001 on list
    // '2' gets 2001's LISTA2. A row whose product has no Estproma row becomes NULL.
    run(db, u"UPDATE PRECOCLI SET PRECO = (SELECT CASE WHEN PRECOCLI.LISTA = '1' THEN LISTA1 ELSE LISTA2 END "
            u"FROM Estproma WHERE Estproma.Filial = PRECOCLI.FILIAL AND Estproma.Cod_Reduz = PRECOCLI.COD_REDUZ)"_s);
    // Only company 3 gets the calculator; companies other than 2 and 3 get just the rows above.
    if (empresa == 3) {
        calculadora(store);
    }
    // the store in the south searches every branch's products on the page "Pesquisa"
    if (empresa == 2)
        run(db, u"UPDATE Filial SET FATMODNF = 95 WHERE Filial = 1"_s);
}

}  // namespace pcp

/*
 * Fills an empty store with the stock benchmarks' generated month: the history codes, every
 * product with its balance rows, then 100,000 documents of random items, all inside one
 * transaction committed at the end. A fixed seed drives a linear congruential generator, so every
 * generation yields the same rows as long as the order of its calls stays the same.
 */
#pragma once
// The generated month of the stock benchmarks: 1,000,000 document items
// (100,000 documents of 10 items) over 10,000 products, 2 sizes and 2
// warehouses, with the previous month's balances and the month's balance
// rows still to be valued; one product has 1,000 items of its own.
#include "ConstrutorDocumento.h"
#include "ConstrutorProduto.h"
#include "Store.h"
#include "Transaction.h"

namespace pcp::bench {

using namespace Qt::Literals::StringLiterals;

inline constexpr int kProdutos = 10000;
inline constexpr int kDocumentos = 100000;
inline constexpr int kItensPorDocumento = 10;
inline constexpr qint64 kProdutoLongo = 50000;  // one product with 1,000 items of its own
inline const QString kMes = u"200501"_s;

inline void gera(Store& store)
{
    Database& db = store.db();
    Transaction tx(db);
    Statement hist(db, u"INSERT INTO HistEst (Est_Hist, Param_Hist) VALUES (?, ?)"_s);
    // Codes 1, 2 and 51 each with a class equal to the code; the documents below pick their
    // Est_Hist among exactly these.
    for (auto [codigo, classe] : {std::pair{1, 1}, {2, 2}, {51, 51}})
        hist.bindInt(1, codigo).bindInt(2, classe).queue();
    GravadorProdutos produtos(store);
    Statement sld(db, u"INSERT INTO Sldpr (Filial, Ano_Mes, Cod_Reduz, Tamanho, Cod_Deposi, Fisico, "
                      "Financeiro, Dolar, Fisico2, Medio) VALUES (1, ?, ?, ?, ?, ?, 0, 0, 0, ?)"_s);
    // Each product gets four size and warehouse pairs (no size or "G", warehouses 1 and 2), each
    // with a 200412 balance of 1,000 units worth 10,000 and a zeroed kMes row.
    auto produto = [&](qint64 cod) {
        produtos.grava(NovoProduto(cod).campo(u"ULTIMOCUST"_s, 9.5).campo(u"CustoMedio"_s, 10));
        for (const QString& tam : {QString(), u"G"_s})
            for (int dep : {1, 2}) {
                sld.bindText(1, u"200412"_s).bindInt(2, cod).bind(3, tam).bindInt(4, dep)
                    .bindDouble(5, 1000).bindDouble(6, 10000).queue();
                sld.bindText(1, kMes).bindInt(2, cod).bind(3, tam).bindInt(4, dep)
                    .bindDouble(5, 0).bindDouble(6, 0).queue();
            }
    };
    for (qint64 cod = 1; cod <= kProdutos; ++cod)
        produto(cod);
    // Random picks give codes 1 to kProdutos only, so this product appears just as the first item
    // of every 100th document: 100,000 / 100 = 1,000 items.
    produto(kProdutoLongo);

    GravadorNovosDocumentos documentos(db);
    documentos.esperaCadaDocumento(false);
    quint32 semente = 12345;
    auto aleatorio = [&](quint32 n) {
        semente = semente * 1664525u + 1013904223u;
        // The shift drops the low bits, which repeat on short cycles in this kind of generator.
        return (semente >> 8) % n;
    };
    for (int n = 1; n <= kDocumentos; ++n) {
        // 60% purchases, 35% exits, 5% entries at the running average.
        const quint32 sorte = aleatorio(100);
        // For example, sorte 0 to 59 gives 1, 60 to 94 gives 51 and 95 to 99 gives 2.
        const int hist = sorte < 60 ? 1 : sorte < 95 ? 51 : 2;
        const int classe = hist;
        NovoDocumento d;
        // The day is 1 + n * 28 / 100,000, running from 01 at n = 1 to 29 at n = 100,000.
        d.chave = {1, n, 3, 1 + n % 500, u"2005-01-%1"_s.arg(1 + n * 28 / kDocumentos, 2, 10, QChar(u'0'))};
        d.cabecalho = {{u"Est_Hist"_s, hist}, {u"SISTEMA"_s, u"E"_s}};
        for (int i = 1; i <= kItensPorDocumento; ++i) {
            const bool longo = n % 100 == 0;  // 1,000 items of the long product
            const bool doLongo = longo && i == 1;
            const qint64 cod = doLongo ? kProdutoLongo : 1 + aleatorio(kProdutos);
            const int dep = doLongo ? 1 : 1 + int(aleatorio(2));
            const QString tam = doLongo || aleatorio(2) ? QString() : u"G"_s;
            // Quantities run from 1 to 100.75 in quarter steps, and prices from 5.00 to 14.99.
            const double qtd = 1 + aleatorio(400) / 4.0;
            const double preco = 5 + aleatorio(1000) / 100.0;
            d.itens.push_back({{{u"Parametro"_s, classe},
                                {u"Cod_Reduz"_s, cod},
                                {u"Cod_Deposi"_s, dep},
                                {u"TAMANHO"_s, tam},
                                {u"QUANTIDADE"_s, qtd},
                                {u"PRECO_UNIT"_s, preco},
                                {u"VLR_CUSTO"_s, classe == 1 ? qtd * preco : 0}},
                               {}});
        }
        documentos.grava(d);
    }
    tx.commit();
}

}  // namespace pcp::bench

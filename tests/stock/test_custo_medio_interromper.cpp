// The average-cost runs stopped by "Interromper": the engine over a range of
// codes and the walk over the classifications stop at any step boundary they
// are asked to, leave the balances as they were until every item is written,
// and run again store exactly what one run stores.
#include "ClassificacaoFixture.h"
#include "CustoMedioPorClassificacao.h"

namespace pcp::test {
namespace {

// The classification fixture with an exit of 4 units after each entry (its
// cost is the running average, which a half-valued month would change), and
// steps as short as they go: every document and every product a step.
class CustoMedioInterrompe : public ClassificacaoFixture {
protected:
    void SetUp() override
    {
        ClassificacaoFixture::SetUp();
        for (qint64 cod : {100, 200, 300})
            grava(Mov{.nota = int(cod) + 1000, .data = u"2005-01-20"_s, .hist = kSaida, .qtd = 4, .cod = cod});
        contexto.passoMs = 0;
        itensAntes = itens();
        saldosAntes = saldos();
    }
    void volta()
    {
        desvaloriza();
        db().exec(u"UPDATE Notai SET VLR_CUSTO = 0 WHERE Num_Nota > 1000"_s);
        ASSERT_EQ(itens(), itensAntes);
        ASSERT_EQ(saldos(), saldosAntes);
    }
    QString itens()
    {
        return linhasJuntas(db(), u"SELECT Filial, Num_Nota, VLR_CUSTO, VLR_MEDIO FROM Notai "
                                  "ORDER BY Filial, Num_Nota"_s);
    }
    QString saldos()
    {
        return linhasJuntas(db(), u"SELECT Filial, Ano_Mes, Cod_Reduz, Fisico, Fisico2, Medio FROM Sldpr "
                                  "ORDER BY Filial, Ano_Mes, Cod_Reduz"_s)
               + u" / "_s
               + linhasJuntas(db(), u"SELECT Filial, Cod_Reduz, CustoMedio FROM Estproma "
                                    "ORDER BY Filial, Cod_Reduz"_s);
    }
    // The engine over codes 100 to 300 of the month.
    ResultadoCustoMedio porCodigo(const AndamentoEstoque& andamento = {},
                                  const Interrupcao& interrupcao = Interrupcao::nenhuma())
    {
        return AtualizaCustoMedio(*store, contexto, mesDe(Mes::deMesAno(u"012005"_s)), 100, 300, andamento,
                                  interrupcao);
    }
    ResultadoClassificacao porClassificacao(const AndamentoEstoque& andamento, const Interrupcao& interrupcao)
    {
        return AtualizaCustoMedioPorClassificacao(store, contexto, mesDe(Mes::deMesAno(u"012005"_s)),
                                                  u"000000000000000000000000"_s, u"999999999999999999999999"_s,
                                                  {}, andamento, andamento, interrupcao);
    }

    QString itensAntes, saldosAntes;
};

TEST_F(CustoMedioInterrompe, TheEngineStoppedAtAnyStepAndRunAgainStoresWhatOneRunStores)
{
    QStringList umaVezPassos;
    porCodigo([&](const QString& t) { umaVezPassos << t; });
    const QString umaVez = itens() + saldos();
    // the documents a step each, then the products (150 has rows of this branch too)
    const qsizetype passosDeItens = umaVezPassos.filter(u"Itens:"_s).size();
    ASSERT_EQ(passosDeItens, 7);
    ASSERT_EQ(umaVezPassos.size(), 11);

    int cortes = 0;
    for (int corte = 1;; ++corte) {
        SCOPED_TRACE(corte);
        volta();
        Interrupcao interrupcao;
        int passos = 0;
        const ResultadoCustoMedio r = porCodigo(
            [&](const QString&) {
                if (++passos == corte)
                    interrupcao.pede();
            },
            interrupcao);
        if (!r.interrompidoAPedido) {
            EXPECT_EQ(itens() + saldos(), umaVez) << "asked after the last step, the run is simply over";
            break;
        }
        ++cortes;
        EXPECT_EQ(passos, corte) << "no step after the one asked at";
        EXPECT_EQ(r.passos, corte);
        EXPECT_FALSE(db().inTransaction());
        EXPECT_NE(itens() + saldos(), umaVez);
        if (corte < passosDeItens) {
            EXPECT_EQ(saldos(), saldosAntes) << "the balances wait for every item";
        }
        porCodigo();
        EXPECT_EQ(itens() + saldos(), umaVez);
    }
    EXPECT_EQ(cortes, umaVezPassos.size() - 1);
}

TEST_F(CustoMedioInterrompe, TheWalkStoppedAnywhereCountsTheWholeProductsAndRunAgainStoresWhatOneRunStores)
{
    porClassificacao({}, Interrupcao::nenhuma());
    const QString umaVez = itens() + saldos();

    // per product: its place in the walk, then two documents and itself
    int cortes = 0;
    for (int corte = 1;; ++corte) {
        SCOPED_TRACE(corte);
        volta();
        Interrupcao interrupcao;
        int avisos = 0;
        const ResultadoClassificacao r = porClassificacao(
            [&](const QString&) {
                if (++avisos == corte)
                    interrupcao.pede();
            },
            interrupcao);
        if (!r.interrompidoAPedido) {
            EXPECT_EQ(r.produtos, 3);
            EXPECT_EQ(itens() + saldos(), umaVez);
            break;
        }
        ++cortes;
        // asked at a product's last step, the walk stops at the next one's place
        EXPECT_EQ(avisos, corte % 4 ? corte : corte + 1) << "nothing after the step asked at";
        EXPECT_EQ(r.produtos, corte / 4) << "the products valued whole";
        EXPECT_NE(itens() + saldos(), umaVez);
        porClassificacao({}, Interrupcao::nenhuma());
        EXPECT_EQ(itens() + saldos(), umaVez);
    }
    EXPECT_EQ(cortes, 11);
}

}  // namespace
}  // namespace pcp::test

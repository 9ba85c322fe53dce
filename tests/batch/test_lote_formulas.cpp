// corrige-formulas, substitui-componente and relatorio-amostras from the
// command line: the same runs as their screens, and every bad input refused
// with its message before anything is written.
#include "CapturaLote.h"
#include "ConstrutorProduto.h"
#include "ConteudoPasta.h"
#include "Linhas.h"
#include "Lote.h"
#include "ScriptedTest.h"
#include "Store.h"
#include "Tabelas.h"

namespace pcp::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Fixture with a dollar of 2.0 dated three days after today, and formula ST 1 making product 20
// from 3 of product 10 and 1 of product 11, each stored at 50 percent.
class LoteFormulas : public ScriptedTest {
protected:
    void SetUp() override
    {
        declaraTabelas();
        store = Store::openCompany(tmp.path());
        linha(u"Filial"_s, {{u"Filial"_s, 1}, {u"NOME"_s, u"MATRIZ"_s}, {u"FATMODNF"_s, 0}});
        linha(u"VALORES"_s, {{u"Cod_Moeda"_s, 1}, {u"DATA"_s, QDate::currentDate().addDays(3)}, {u"VALOR"_s, 2.0}});
        NovoProduto(10).lista6(2.0).grava(*store);
        NovoProduto(11).lista6(4.0).grava(*store);
        NovoProduto(20).lista6(0).campo(u"Formula"_s, u"ST 1"_s).grava(*store);
        linha(u"Formula"_s, {{u"Filial"_s, 1}, {u"Formula"_s, u"ST 1"_s}, {u"Cod_Reduz"_s, 20}});
        int ord = 0;
        for (auto [cod, qtd] : {std::pair{10, 3.0}, std::pair{11, 1.0}})
            linha(u"Formulai"_s, {{u"Filial"_s, 1}, {u"Formula"_s, u"ST 1"_s}, {u"OrdComp"_s, ++ord},
                                  {u"Componente"_s, cod}, {u"QUANTIDADE"_s, qtd}, {u"Percentual"_s, 50}});
    }
    void linha(const QString& tabela, const QVariantMap& campos) { insereLinha(store->db(), tabela, campos); }
    int lote(const QStringList& args)
    {
        // Only the company and branch are fixed here: each test names its own command, and only
        // the progress text is kept.
        const SaidaCapturada s = executaCapturando(QStringList{u"--empresa"_s, tmp.path(), u"--filial"_s, u"1"_s} + args);
        andamento = s.andamento;
        return s.status;
    }
    // Joins the first column of the query's rows with spaces, as the expected strings show.
    QString coluna(const QString& sql) { return colunaJunta(store->db(), sql); }

    std::shared_ptr<Store> store;
    QString andamento;
};

TEST_F(LoteFormulas, CorrigeFormulasRunsBothPassesAndSaysWhatItDid)
{
    EXPECT_EQ(lote({u"corrige-formulas"_s, u"--lista6"_s, u"--densidade"_s}), LoteOk);
    // The percentages follow the quantities: 3 and 1 out of a total of 4 give 75 and 25.
    EXPECT_EQ(coluna(u"SELECT Percentual FROM Formulai ORDER BY OrdComp"_s), u"75 25"_s);
    // 3.00 at the stored 50/50, then 2.50 at the new 75/25
    EXPECT_EQ(coluna(u"SELECT LISTA6 FROM Estproma WHERE Cod_Reduz = 20"_s), u"2.5"_s);
    // The run reports no list 6 update, and counts product 20's new 2.5 as the formula-cost
    // update.
    EXPECT_TRUE(andamento.contains(u"Correção concluída: 1 fórmula corrigida, 0 produtos com o preço da lista 6"
                                   u" atualizado, 1 produto com o custo da fórmula."_s))
        << andamento.toStdString();
}

TEST_F(LoteFormulas, SubstituiComponenteChangesOnlyTheCode)
{
    EXPECT_EQ(lote({u"substitui-componente"_s, u"--de"_s, u"10"_s, u"--para"_s, u"11"_s}), LoteOk);
    // Both rows now name 11, so the same component can appear twice in one formula.
    EXPECT_EQ(coluna(u"SELECT Componente FROM Formulai ORDER BY OrdComp"_s), u"11 11"_s);
    // The quantities and percentages stay exactly as they were stored.
    EXPECT_EQ(coluna(u"SELECT QUANTIDADE FROM Formulai ORDER BY OrdComp"_s), u"3 1"_s);
    EXPECT_EQ(coluna(u"SELECT Percentual FROM Formulai ORDER BY OrdComp"_s), u"50 50"_s);
}

TEST_F(LoteFormulas, BadInputIsRefusedWithItsMessageWritingNothing)
{
    // Each case stops at a different check: a text code, zero, a negative code, an oversized code,
    // the unknown code 77, the impossible date 31/02, and a valid period whose dollar is not
    // registered.
    const struct {
        QStringList args;
        QString mensagem;
    } casos[] = {
        {{u"substitui-componente"_s, u"--de"_s, u"abc"_s, u"--para"_s, u"11"_s}, u"Componente Origem inválido!"_s},
        {{u"substitui-componente"_s, u"--de"_s, u"10"_s, u"--para"_s, u"0"_s}, u"Componente Destino inválido!"_s},
        {{u"substitui-componente"_s, u"--de"_s, u"-10"_s, u"--para"_s, u"11"_s}, u"Componente Origem inválido!"_s},
        {{u"substitui-componente"_s, u"--de"_s, u"10"_s, u"--para"_s, u"99999999999"_s},
         u"Componente Destino inválido!"_s},
        {{u"substitui-componente"_s, u"--de"_s, u"77"_s, u"--para"_s, u"11"_s}, u"Componente Origem não cadastrado!"_s},
        {{u"relatorio-amostras"_s, u"--de"_s, u"01/05/2026"_s, u"--ate"_s, u"31/02/2026"_s, u"--data-dolar"_s,
          u"01/05/2026"_s, u"--texto"_s, tmp.filePath(u"a.txt"_s)},
         u"Data inválida para --ate: 31/02/2026"_s},
        {{u"relatorio-amostras"_s, u"--de"_s, u"01/05/2026"_s, u"--ate"_s, u"31/05/2026"_s, u"--data-dolar"_s,
          u"01/05/2026"_s, u"--texto"_s, tmp.filePath(u"a.txt"_s)},
         u"Valor do dolar não cadastrado"_s},
    };
    // The same column is compared after every case, including the report cases.
    const QString antes = coluna(u"SELECT Componente FROM Formulai ORDER BY OrdComp"_s);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        // Each case must show exactly its own message with the error icon.
        script.expect(c.mensagem).icon = MsgIcon::Error;
        EXPECT_EQ(lote(c.args), LoteRecusado);
        checkScript();
        EXPECT_EQ(coluna(u"SELECT Componente FROM Formulai ORDER BY OrdComp"_s), antes);
    }
}

TEST_F(LoteFormulas, CorrigeFormulasWithoutAnyDollarIsRefused)
{
    // Removing every dollar row makes corrige-formulas refuse before either pass runs, so the
    // percentages stay at 50 50 even though --densidade was asked for.
    store->db().exec(u"DELETE FROM VALORES"_s);
    script.expect(u"Valor do dolar não cadastrado"_s).icon = MsgIcon::Error;
    EXPECT_EQ(lote({u"corrige-formulas"_s, u"--densidade"_s}), LoteRecusado);
    EXPECT_EQ(coluna(u"SELECT Percentual FROM Formulai ORDER BY OrdComp"_s), u"50 50"_s);
}

}  // namespace
}  // namespace pcp::test

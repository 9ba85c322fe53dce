#pragma once
// A small company with the stock tables and the product tables, history
// codes of every movement class, helpers that write products (through the
// product builder), one-item documents (through the document writer) and
// balance rows, and the engines run on the fixture's context.
#include "ConstrutorDocumento.h"
#include "ConstrutorProduto.h"
#include "L_Estoque.h"
#include "Linhas.h"
#include "ProductTables.h"
#include "ScriptedTest.h"
#include "Sessao.h"
#include "StockTables.h"
#include "Store.h"

#include "Transaction.h"

#include <QVariantMap>
#include <memory>
#include <optional>
#include <stdexcept>

namespace pcp::test {

using namespace Qt::Literals::StringLiterals;

// History codes of the fixture, named by their movement class; kSemHistorico
// is a code missing from HistEst.
inline constexpr int kEntrada = 1, kEntradaMedia = 2, kSoQuantidade = 49, kNeutro = 50,
                     kSaida = 51, kSemHistorico = 77;

// One document with one item. `cabecalho` false leaves the header out.
struct Mov {
    int nota = 0;
    QString data = {};  // "yyyy-mm-dd"
    int hist = kEntrada;
    double qtd = 0;
    double custo = 0;     // VLR_CUSTO as written by the purchase side
    double custoInf = 0;  // CUSTO_INF
    double qtd2 = 0;
    QString tam = {};
    int dep = 1;
    qint64 cod = 100;
    QString complemento = {};  // header COMPLNATOP
    bool naoAtualiza = false;   // NOTAI3.NaoAtualizaSaldos = "S"
    bool cabecalho = true;
};

struct SaldoLido {
    double fisico, fisico2, medio, financeiro;
};

class EstoqueFixture : public ScriptedTest {
protected:
    void SetUp() override
    {
        Catalog c;
        declareStockTables(c);
        declareProductTables(c);
        store = Store::openCompany(tmp.path(), c);
        // the session the screens and the batch command build their context from
        sessao() = {};
        sessao().FilialAtual = 1;
        for (auto [codigo, classe] : {std::pair{kEntrada, 1}, {kEntradaMedia, 2}, {kSoQuantidade, 49},
                                      {kNeutro, 50}, {kSaida, 51}})
            linha(u"HistEst"_s, {{u"Est_Hist"_s, codigo}, {u"Param_Hist"_s, classe}});
    }
    void TearDown() override
    {
        sessao() = {};
        ScriptedTest::TearDown();
    }
    Database& db() { return store->db(); }

    void linha(const QString& tabela, const QVariantMap& campos) { insereLinha(db(), tabela, campos); }
    static QVariantMap chave(int nota, const QString& data)
    {
        return {{u"Filial"_s, 1}, {u"Num_Nota"_s, nota}, {u"Tipo_Nota"_s, 3},
                {u"Cod_Clifor"_s, 9}, {u"DT_ENTRADA"_s, data}};
    }
    void grava(const Mov& m)
    {
        DocumentoEstoque d;
        d.chave = {1, m.nota, 3, 9, m.data};
        d.cabecalho = {m.hist, m.complemento};
        ItemDocumento item{{m.cod, m.tam, m.dep, m.qtd, m.qtd2, m.custo, m.custoInf}, {}};
        if (m.naoAtualiza)
            item.dependentes.push_back({u"NOTAI3"_s, {{u"NaoAtualizaSaldos"_s, u"S"_s}}});
        d.itens.push_back(item);
        if (!m.cabecalho) {
            // an item left without its header
            Transaction tx(db());
            gravador().grava(d);
            db().prepare(u"DELETE FROM Notas WHERE Num_Nota = ?"_s).bindList({m.nota}).run();
            tx.commit();
            return;
        }
        gravador().grava(d);
    }
    GravadorDocumentos& gravador()
    {
        if (!gravador_)
            gravador_ = std::make_unique<GravadorDocumentos>(
                db(), QStringList{u"Est_Hist"_s, u"COMPLNATOP"_s},
                QStringList{u"Cod_Reduz"_s, u"TAMANHO"_s, u"Cod_Deposi"_s, u"QUANTIDADE"_s, u"Quantidade2"_s,
                            u"VLR_CUSTO"_s, u"CUSTO_INF"_s});
        return *gravador_;
    }
    void grava(const QList<Mov>& movs)
    {
        for (const Mov& m : movs)
            grava(m);
    }
    void saldo(const QString& anoMes, double fisico, double medio = 0, double fisico2 = 0,
               qint64 cod = 100, const QString& tam = {}, int dep = 1)
    {
        linha(u"Sldpr"_s, {{u"Filial"_s, 1}, {u"Ano_Mes"_s, anoMes}, {u"Cod_Reduz"_s, cod},
                           {u"Tamanho"_s, tam}, {u"Cod_Deposi"_s, dep}, {u"Fisico"_s, fisico},
                           {u"Fisico2"_s, fisico2}, {u"Medio"_s, medio},
                           {u"Financeiro"_s, 7.0}, {u"Dolar"_s, 0.0}});
    }
    void produto(qint64 cod, double ultimoCust = 0, double custoMedio = 0)
    {
        NovoProduto(cod).campo(u"ULTIMOCUST"_s, ultimoCust).campo(u"CustoMedio"_s, custoMedio).grava(*store);
    }
    std::optional<SaldoLido> saldoDe(const QString& anoMes, qint64 cod = 100, const QString& tam = {},
                                     int dep = 1)
    {
        Statement st = db().prepare(
            u"SELECT Fisico, Fisico2, Medio, Financeiro FROM Sldpr WHERE Filial = 1 AND "
            "Ano_Mes = ? AND Cod_Reduz = ? AND Tamanho IS NOT DISTINCT FROM ? AND Cod_Deposi = ?"_s);
        st.bindList({anoMes, cod, tam, dep});
        if (!st.next())
            return std::nullopt;
        SaldoLido s{st.doubleValue(0), st.doubleValue(1), st.doubleValue(2), st.doubleValue(3)};
        st.reset();
        return s;
    }
    // VLR_CUSTO and VLR_MEDIO of the item of a document.
    std::pair<double, double> custoDoItem(int nota)
    {
        Statement st = db().prepare(u"SELECT VLR_CUSTO, VLR_MEDIO FROM Notai WHERE Num_Nota = ?"_s);
        st.bindList({nota});
        EXPECT_TRUE(st.next()) << "item of document " << nota;
        const std::pair<double, double> r{st.doubleValue(0), st.doubleValue(1)};
        st.reset();
        return r;
    }
    QVariant sql(const QString& texto, const QVariantList& params = {})
    {
        return db().prepare(texto).bindList(params).scalar();
    }

    // The engines on the fixture's context; months as "yyyymm" and "MMYYYY".
    ResultadoSaldoFisico saldoFisico(const QString& anoMes, qint64 cod = 100, const QString& tam = {},
                                     int dep = 1, bool qtdFis = false, const AndamentoEstoque& andamento = {})
    {
        return AtualizaSaldoFisico(*store, contexto, mesDe(Mes::deAnoMes(anoMes)), cod, tam, dep, qtdFis, andamento);
    }
    ResultadoCustoMedio custoMedio(const QString& mesAno = u"012005"_s, qint64 ini = 100, qint64 fim = 100,
                                   const AndamentoEstoque& andamento = {})
    {
        return AtualizaCustoMedio(*store, contexto, mesDe(Mes::deMesAno(mesAno)), ini, fim, andamento);
    }
    static Mes mesDe(const std::optional<Mes>& m)
    {
        if (!m)
            throw std::invalid_argument("not a month");
        return *m;
    }

    std::shared_ptr<Store> store;
    ContextoEstoque contexto{1, 0};

private:
    std::unique_ptr<GravadorDocumentos> gravador_;
};

}  // namespace pcp::test

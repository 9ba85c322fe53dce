#pragma once
// A small company for the raw-material requirements: products (raw
// materials, base paints made by a formula), formulas, the month's stock,
// orders whose items name a formula and their open forecast lines.
#include "CliforTables.h"
#include "ConstrutorProduto.h"
#include "FormulaTables.h"
#include "Mes.h"
#include "Linhas.h"
#include "NecessidadesMP.h"
#include "ProducaoTables.h"
#include "ProductTables.h"
#include "ScriptedTest.h"
#include "StockTables.h"
#include "Store.h"
#include "TDMFilial.h"

#include <QVariantMap>
#include <memory>

namespace pcp::test {

using namespace Qt::Literals::StringLiterals;

// The day the fixture's runs take as today, and its month's opening row.
inline const QDate kHoje{2025, 3, 10};

class NecessidadesFixture : public ScriptedTest {
protected:
    void SetUp() override
    {
        Catalog c;
        declareBranchTables(c);
        declareStockTables(c);
        declareFormulaTables(c);
        declareProductTables(c);
        declareProductionTables(c);
        declareClientTables(c);
        store = Store::openCompany(tmp.path(), c);
        linha(u"HistEst"_s, {{u"Est_Hist"_s, 1}, {u"Param_Hist"_s, 1}});
        linha(u"HistEst"_s, {{u"Est_Hist"_s, 51}, {u"Param_Hist"_s, 51}});
    }
    Database& db() { return store->db(); }
    void linha(const QString& tabela, const QVariantMap& campos) { insereLinha(db(), tabela, campos); }

    // A product; `formula` makes it, `minimo` is its QTD_MIN.
    void produto(qint64 cod, const QString& nome, const QString& formula = {}, double minimo = 0)
    {
        NovoProduto p(cod);
        p.nome(nome).unidade(u"KG"_s).campo(u"QTD_MIN"_s, minimo);
        if (!formula.isEmpty())
            p.formula(formula);
        p.grava(*store);
    }
    // A formula with its components (product, Percentual) at OrdComp 1, 2, ...
    void formula(const QString& codigo, const QList<std::pair<qint64, double>>& componentes)
    {
        linha(u"Formula"_s, {{u"Filial"_s, 1}, {u"Formula"_s, codigo}});
        for (qsizetype i = 0; i < componentes.size(); ++i)
            linha(u"Formulai"_s, {{u"Filial"_s, 1}, {u"Formula"_s, codigo}, {u"OrdComp"_s, int(i + 1)},
                                  {u"Componente"_s, componentes[i].first},
                                  {u"Percentual"_s, componentes[i].second}});
    }
    // The closing balance of the month before today's, warehouse `dep`.
    void estoque(qint64 cod, double fisico, int dep = 1)
    {
        const QString anterior = Mes::daData(hoje)->anterior()->anoMes();
        linha(u"Sldpr"_s, {{u"Filial"_s, 1}, {u"Ano_Mes"_s, anterior}, {u"Cod_Reduz"_s, cod},
                           {u"Cod_Deposi"_s, dep}, {u"Fisico"_s, fisico}});
    }
    // A document of today's month moving `qtd` of a product (history 1 in, 51 out).
    void movimento(int nota, qint64 cod, double qtd, int hist)
    {
        const QString data = hoje.toString(u"yyyy-MM-01"_s);
        linha(u"Notas"_s, {{u"Filial"_s, 1}, {u"Num_Nota"_s, nota}, {u"Tipo_Nota"_s, 3}, {u"Cod_Clifor"_s, 9},
                           {u"DT_ENTRADA"_s, data}, {u"Est_Hist"_s, hist}});
        linha(u"Notai"_s, {{u"Filial"_s, 1}, {u"Num_Nota"_s, nota}, {u"Tipo_Nota"_s, 3}, {u"Cod_Clifor"_s, 9},
                           {u"DT_ENTRADA"_s, data}, {u"Num_Item"_s, 1}, {u"ANO_MES"_s, Mes::daData(hoje)->anoMes()},
                           {u"Cod_Reduz"_s, cod}, {u"Cod_Deposi"_s, 1}, {u"QUANTIDADE"_s, qtd}});
    }
    // Order `num` of client 7 with one item naming `formula`, and its open
    // line `seq` of `saldo` starting `dias` after today on rail `trilho`.
    void previsao(qint64 num, const QString& formula, int dias, double saldo, int seq = 1, qint64 trilho = 1)
    {
        if (!itens_.contains(num)) {
            itens_ << num;
            linha(u"Pdcpi"_s, {{u"Filial"_s, 1}, {u"SISTEMA"_s, u"0"_s}, {u"Num_Pdcp"_s, num},
                               {u"Cod_Clifor"_s, 7}, {u"Num_Item"_s, 1}, {u"Formula"_s, formula},
                               {u"QUANTIDADE"_s, 1000.0}});
        }
        linha(u"PrevProd"_s, {{u"Filial"_s, 1}, {u"Sistema"_s, u"0"_s}, {u"Cod_CliFor"_s, 7}, {u"Num_PdCp"_s, num},
                              {u"Sequencia"_s, 1}, {u"Seq_Prev"_s, seq}, {u"Cod_Trilho"_s, trilho},
                              {u"Quantidade"_s, saldo}, {u"Qtd_Saldo"_s, saldo},
                              {u"Ini_Prev"_s, QDateTime(hoje.addDays(dias), QTime(7, 0))}});
    }

    // A colour "COR" of 50 % base paint (20, stock 30) and 50 % pigment (12);
    // the base paint "BASE" of 80 % resin (10) and 20 % solvent (11).
    void cadeia()
    {
        produto(10, u"RESINA"_s);
        produto(11, u"SOLVENTE"_s);
        produto(12, u"PIGMENTO"_s);
        produto(20, u"BASE BRANCA"_s, u"BASE"_s);
        formula(u"BASE"_s, {{10, 80}, {11, 20}});
        formula(u"COR"_s, {{20, 50}, {12, 50}});
        estoque(20, 30);
    }

    ResultadoNecessidades calcula(int dias = 30)
    {
        ParametrosNecessidades p;
        p.hoje = hoje;
        p.dias = dias;
        return calculaNecessidades(db(), contexto, p);
    }
    static const NecessidadeMP* material(const ResultadoNecessidades& r, qint64 cod)
    {
        for (const NecessidadeMP& m : r.materiais)
            if (m.codigo == cod)
                return &m;
        return nullptr;
    }

    std::shared_ptr<Store> store;
    ContextoEstoque contexto{1, 0};
    QDate hoje = kHoje;
    QList<qint64> itens_;
};

}  // namespace pcp::test

/*
 * Prepares a small branch-1 company for the cost register screens: it declares the formula,
 * access, product and cost register tables, registers the costing screens, then signs in user U01
 * and writes two currencies, two products and three countries. Tests add rows and passwords
 * through the helpers, read query results as text and read back this month's audit log.
 */
#pragma once
// The cost registers on a small company of branch 1: the currency tables, the
// PCP configuration, the products (two pigments) and the countries; every
// access code open unless a test gives it a password.
#include "AccessTables.h"
#include "CadastroCustoTables.h"
#include "CompanyScreens.h"
#include "ConstrutorProduto.h"
#include "CostingScreens.h"
#include "FormulaTables.h"
#include "Linhas.h"
#include "ProductTables.h"

#include <QDate>

namespace pcp::test {

using namespace Qt::Literals::StringLiterals;

class CustoFixture : public CompanyScreens {
protected:
    void declareTables(Catalog& c) override
    {
        declareFormulaTables(c);
        declareAccessTables(c);
        declareProductTables(c);
        declareCadastroCustoTables(c);
    }
    void registerScreens(ScreenRegistry& registry) override { registerCostingScreens(registry); }

    void SetUp() override
    {
        // The rows below are written through store and sessao(), so the base set-up must run
        // before them.
        CompanyScreens::SetUp();
        sessao().UsuarioAtual = u"U01"_s;
        moeda(1, u"DOLAR AMERICANO"_s, u"US$"_s);
        moeda(2, u"EURO"_s, u"EUR"_s);
        // Each product gets a REFERENCIA built from its code, for example REF-1101.
        for (auto [cod, nome] : {std::pair{1101, u"DIOXIDO DE TITANIO"_s}, std::pair{1104, u"AZUL FTALOCIANINA"_s}})
            NovoProduto(cod).nome(nome).campo(u"REFERENCIA"_s, u"REF-%1"_s.arg(cod)).grava(*store);
        // Country codes are strings, so the leading zero of 0230 is kept.
        for (auto [cod, nome] : {std::pair{u"0230"_s, u"ALEMANHA"_s}, std::pair{u"1600"_s, u"CHINA"_s},
                                 std::pair{u"3611"_s, u"INDIA"_s}})
            linha(u"PAISES"_s, {{u"CODIGO"_s, cod}, {u"NOME"_s, nome}});
    }

    void linha(const QString& tabela, const QVariantMap& campos) { insereLinha(store->db(), tabela, campos); }
    void moeda(int cod, const QString& nome, const QString& simbolo)
    {
        linha(u"MOEDA"_s, {{u"Cod_Moeda"_s, cod}, {u"NOME_MOEDA"_s, nome}, {u"SIMBOLO"_s, simbolo}});
    }
    void senha(int codigo, const QString& conteudo)
    {
        linha(u"Acesso"_s, {{u"Codigo"_s, codigo}, {u"Conteudo"_s, conteudo}, {u"Descricao"_s, u"teste"_s},
                            {u"Inf_Usuario"_s, u"N"_s}});
    }
    QString texto(const QString& consulta, const QVariantList& params = {})
    {
        return sql(consulta, params).toString();
    }
    QString linhas(const QString& consulta) { return linhasJuntas(store->db(), consulta); }
    // The audit rows of this month: window, action and text, one per line.
    std::string auditoria()
    {
        // The log table is named from today's date; when it does not exist yet, an empty string is
        // returned instead of querying a missing table.
        const QString tabela = nomeLogSistema(QDate::currentDate());
        if (!store->db().tableNames().contains(tabela, Qt::CaseInsensitive))
            return {};
        // Each line is Janela|Acao|Usuario|Tabela|Log, in AutoInc order.
        return linhasJuntas(store->db(),
                            u"SELECT Janela, Acao, Usuario, Tabela, Log FROM %1 ORDER BY AutoInc"_s.arg(tabela),
                            u"|"_s, u"\n"_s)
            .toStdString();
    }
};

}  // namespace pcp::test

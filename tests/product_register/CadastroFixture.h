#pragma once
// The product register on a small company of branch 1: the product, stock,
// client, access and service-budget tables, every access code open unless a
// test gives it a password, products written as the register saves them and
// helpers that write other rows straight into their tables.
#include "AccessTables.h"
#include "CadastroCustoTables.h"
#include "CadastroProdutoTables.h"
#include "CliforTables.h"
#include "CompanyScreens.h"
#include "ConstrutorProduto.h"
#include "L_AutSen.h"
#include "Linhas.h"
#include "Parametros.h"
#include "ProductRegisterScreens.h"
#include "ProductTables.h"
#include "StockTables.h"

#include <QDate>

namespace pcp::test {

using namespace Qt::Literals::StringLiterals;

class CadastroFixture : public CompanyScreens {
protected:
    void declareTables(Catalog& c) override
    {
        declareAccessTables(c);
        declareProductTables(c);
        declareStockTables(c);
        declareClientTables(c);
        declareCadastroProdutoTables(c);
        declareCadastroCustoTables(c);  // the markups of "Estatísticos"
    }
    void registerScreens(ScreenRegistry& registry) override { registerProductRegisterScreens(registry); }

    void SetUp() override
    {
        sessao() = {};
        CompanyScreens::SetUp();
        sessao().UsuarioAtual = u"U01"_s;
        sessao().NivelUsuario = u"ADM"_s;
        LimpaCacheParametros();
    }

    Database& db() { return store->db(); }
    void linha(const QString& tabela, const QVariantMap& campos) { insereLinha(db(), tabela, campos); }
    void produto(qint64 codigo, const QVariantMap& campos = {}, int filial = 1)
    {
        NovoProduto(codigo, filial).campos(campos).grava(*store);
    }
    // A product the save accepts as it stands.
    void produtoCompleto(qint64 codigo, const QString& nome, const QVariantMap& campos = {})
    {
        NovoProduto(codigo).nome(nome).unidade(u"KG"_s).campo(u"TipoItemSped"_s, u"04"_s).campos(campos).completo()
            .grava(*store);
    }
    void parametro(const QString& nome, bool valor)
    {
        static int codigo = 0;
        linha(u"ParametrosEmpresa"_s, {{u"Filial"_s, 1}, {u"CodParametro"_s, ++codigo}, {u"NomeParametro"_s, nome},
                                       {u"ValorBoolean"_s, valor}});
        LimpaCacheParametros();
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
    QString linhas(const QString& consulta) { return linhasJuntas(db(), consulta); }
    // The audit rows of this month: action and text, one per line.
    QString auditoria()
    {
        const QString tabela = nomeLogSistema(QDate::currentDate());
        if (!db().tableNames().contains(tabela, Qt::CaseInsensitive))
            return {};
        return linhasJuntas(db(), u"SELECT Acao, Log FROM %1 ORDER BY AutoInc"_s.arg(tabela), u"|"_s, u"\n"_s);
    }
    static QString anoMes(int meses = 0) { return QDate::currentDate().addMonths(meses).toString(u"yyyyMM"_s); }
};

}  // namespace pcp::test

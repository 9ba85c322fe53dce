#pragma once
// The formula register on a small company: the PCP parameters of branch 1
// (last formula 120), the dollar at 3, a product the formulas make with its
// observation lines, components with densities and dollar costs, the four
// products around the machine-tint class (01076 to 01090), a client, a
// technician, a tinting machine and the password of access code 107.
#include "AccessTables.h"
#include "CliforTables.h"
#include "CompanyScreens.h"
#include "ConstrutorFormula.h"
#include "ConstrutorParceiro.h"
#include "ConstrutorProduto.h"
#include "FormulaDados.h"
#include "FormulaScreens.h"
#include "FormulaTables.h"
#include "Linhas.h"
#include "MatizadorTables.h"
#include "ProductTables.h"

namespace pcp::test {

using namespace Qt::Literals::StringLiterals;

class CadFormulaFixture : public CompanyScreens {
protected:
    void declareTables(Catalog& c) override
    {
        declareFormulaTables(c);
        declareAccessTables(c);
        declareProductTables(c);
        declareTintingTables(c);
        c.add(cliforTable());
    }
    void registerScreens(ScreenRegistry& registry) override { registerFormulaScreens(registry); }

    void SetUp() override
    {
        CompanyScreens::SetUp();
        linha(u"Pcpcfg"_s, {{u"Filial"_s, 1}, {u"UltimaFormula"_s, 120}});
        linha(u"VALORES"_s, {{u"Cod_Moeda"_s, 1}, {u"DATA"_s, QDate(2003, 12, 12)}, {u"VALOR"_s, 3.0}});
        produto(500, u"TINTA AZUL"_s, 0, 0, u"03"_s, u"010"_s, {{u"Nome2"_s, u"FOSCA"_s}});
        for (int seq : {1, 2})
            linha(u"ObseProd"_s, {{u"Filial"_s, 1}, {u"Cod_Reduz"_s, 500}, {u"Sequencia"_s, seq},
                                  {u"Observacao"_s, u"linha %1"_s.arg(seq)}});
        produto(10, u"RESINA"_s, 1.2, 2.0);
        produto(11, u"SOLVENTE"_s, 1.0, 4.0);
        produto(12, u"PIGMENTO"_s, 0.0, 1.0);
        produto(20, u"BASE 076"_s, 1.0, 1.0, u"01"_s, u"076"_s);
        produto(21, u"BASE 077"_s, 1.0, 1.0, u"01"_s, u"077"_s);
        produto(22, u"BASE 089"_s, 1.0, 1.0, u"01"_s, u"089"_s);
        produto(23, u"BASE 090"_s, 1.0, 1.0, u"01"_s, u"090"_s);
        NovoParceiro(7, u"ANA TINTAS LTDA"_s).fantasia(u"ANA"_s).grava(*store);
        NovoParceiro(950001, u"CONSUMIDOR"_s).fantasia(u"BALCAO"_s).grava(*store);
        linha(u"Resptec"_s, {{u"Codigo"_s, 117}, {u"Nome"_s, u"JOAO"_s}});
        linha(u"Matizador"_s, {{u"Codigo"_s, 1}, {u"Nome"_s, u"MAQ 1"_s}});
        linha(u"Acesso"_s, {{u"Codigo"_s, 107}, {u"Conteudo"_s, u"chave"_s}, {u"Descricao"_s, u"Formula"_s},
                            {u"Inf_Usuario"_s, u"N"_s}});
    }

    void linha(const QString& tabela, const QVariantMap& campos) { insereLinha(store->db(), tabela, campos); }
    void produto(qint64 cod, const QString& nome, double densidade, double lista6, const QString& nivel1 = u"02"_s,
                 const QString& nivel2 = u"001"_s, const QVariantMap& outros = {})
    {
        NovoProduto(cod)
            .nome(nome)
            .densidade(densidade)
            .lista6(lista6)
            .situacao(u"1"_s)
            .niveis(nivel1, nivel2)
            .unidade(u"KG"_s)
            .campos(outros)
            .grava(*store);
    }
    // A saved formula with its components (product, quantity) and one version.
    void formulaGravada(const QString& codigo, const QList<std::pair<qint64, double>>& componentes, bool senha = false)
    {
        NovaFormula formula(codigo);
        formula.campo(u"Senha"_s, senha).cliente(7).produto(500).campo(u"CodResp"_s, 117).taxa(3.0);
        for (auto [cod, qtd] : componentes)
            formula.componente(cod, qtd);
        formula.grava(*store);
    }
    QString texto(const QString& consulta) { return sql(consulta).toString(); }

    // The notice after every save: the label screen comes with a later version.
    static inline const QString kRotulos =
        uR"(mensagem "\"Emissão Rótulo de Amostra\" ainda não está disponível nesta versão do programa." icone informacao)"_s;
};

}  // namespace pcp::test

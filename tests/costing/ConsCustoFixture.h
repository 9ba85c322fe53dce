#pragma once
// A branch priced by the cost query: products with their dollar cost and,
// for those made by a formula, the formula's code; formulas with their
// components' shares; the dollar of 12/12/2003 and the branch's factors; the
// costing screens in the test's registry.
#include "AccessTables.h"
#include "CompanyScreens.h"
#include "CostingScreens.h"
#include "ConstrutorProduto.h"
#include "FormulaTables.h"
#include "Linhas.h"
#include "ProductTables.h"

#include <QList>

namespace pcp::test {

using namespace Qt::Literals::StringLiterals;

struct Parte {
    qint64 componente;
    double percentual;
};

class ConsCustoFixture : public CompanyScreens {
protected:
    void declareTables(Catalog& c) override
    {
        declareFormulaTables(c);
        declareAccessTables(c);
        declareProductTables(c);
    }
    void registerScreens(ScreenRegistry& r) override { registerCostingScreens(r); }

    void linha(const QString& tabela, const QVariantMap& campos) { insereLinha(store->db(), tabela, campos); }

    void produto(qint64 cod, const QString& nome, QVariant lista6, const QString& formula = {})
    {
        NovoProduto(cod)
            .nome(nome)
            .campo(u"Nivel2"_s, u"001"_s)
            .unidade(u"KG"_s)
            .lista6(lista6)
            .campo(u"Formula"_s, formula.isEmpty() ? QVariant() : QVariant(formula))
            .grava(*store);
    }
    // The shares written as given (the roll-up's own cases need shares no
    // save would leave: short of 100, none at all).
    void formula(const QString& codigo, qint64 feito, const QList<Parte>& partes, const QString& cor = u"BRANCO"_s)
    {
        linha(u"Formula"_s, {{u"Filial"_s, 1}, {u"Formula"_s, codigo}, {u"Cod_Reduz"_s, feito}, {u"COR"_s, cor},
                             {u"Densidade"_s, 1.25}});
        int ord = 0;
        for (const Parte& p : partes)
            linha(u"Formulai"_s, {{u"Filial"_s, 1}, {u"Formula"_s, codigo}, {u"OrdComp"_s, ++ord},
                                  {u"Componente"_s, p.componente}, {u"Percentual"_s, p.percentual}});
    }
    void dolar(double valor)
    {
        linha(u"VALORES"_s, {{u"Cod_Moeda"_s, 1}, {u"DATA"_s, u"2003-12-12"_s}, {u"VALOR"_s, valor}});
    }
    void fatores(const QVariantList& f)
    {
        QVariantMap campos{{u"Filial"_s, 1}};
        for (int i = 0; i < f.size(); ++i)
            campos.insert(u"Fator%1"_s.arg(i + 1), f[i]);
        linha(u"Pcpcfg"_s, campos);
    }

    // Three levels: raw materials 10 and 11; base 20 made by "ST 1"; a
    // tinted base 21 made by "ST 2" from it; the colour 22 made by "ST 3".
    // The made products' LISTA6 are stale.
    void tresNiveis()
    {
        produto(10, u"RESINA"_s, 2.0);
        produto(11, u"PIGMENTO"_s, 4.0);
        produto(20, u"BASE BRANCA"_s, 9.99, u"ST 1"_s);
        produto(21, u"BASE TINGIDA"_s, QVariant(), u"ST 2"_s);
        produto(22, u"CINZA"_s, 1.0, u"ST 3"_s);
        formula(u"ST 1"_s, 20, {{10, 50}, {11, 50}});          // 1.0000 + 2.0000 = 3.0000
        formula(u"ST 2"_s, 21, {{20, 80}, {11, 20}});          // 2.4000 + 0.8000 = 3.2000
        formula(u"ST 3"_s, 22, {{21, 90}, {10, 10}}, u"CINZA"_s);  // 2.8800 + 0.2000 = 3.0800
    }
};

}  // namespace pcp::test

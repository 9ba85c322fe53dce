/*
 * A test window and a fixture for the product list. TelaListaTeste builds a register screen over
 * its own cursor on Estproma and hands that cursor and the screen's grid to a ListaProdutos. The
 * list's filter panel goes among the list tools, and its information strip and search panel go
 * below the grid. The list's two signals drive the grid refresh and the record display.
 * ListaFixture registers the window under "TfoListaTeste" and, before each test, writes the
 * products through NovoProduto after the base SetUp has made the store.
 */
#pragma once
// A small company for the product list: products of branch 1 in every order's
// interesting places, one product of branch 2 that no search of branch 1 may
// reach, and a test window that holds the list page the way the product
// register does (the page's panels around a register's grid).
#include "AccessTables.h"
#include "CadastroCustoTables.h"
#include "CompanyScreens.h"
#include "ConstrutorProduto.h"
#include "Linhas.h"
#include "ListaProdutos.h"
#include "ProducaoTables.h"
#include "ProductTables.h"
#include "RegisterScreen.h"
#include "StockTables.h"

#include <QBoxLayout>
#include <QVariantMap>

namespace pcp::test {

using namespace Qt::Literals::StringLiterals;

class TelaListaTeste : public RegisterScreen {
public:
    // Members are built in declaration order, so produtos (declared before lista) exists before
    // ListaProdutos receives it by reference.
    explicit TelaListaTeste(std::shared_ptr<Store> store)
        : RegisterScreen(u"TfoListaTeste"_s, u"Lista de produtos"_s), produtos(store, u"Estproma"_s),
          lista(new ListaProdutos(store, produtos, grid(), this))
    {
        setTable(&produtos);
        // The grid's columns come from the list, so the window declares none of its own.
        setGridColumns(lista->colunas());
        listTools()->addWidget(lista->painelFiltros());
        listBelowGrid()->addWidget(lista->faixaInformacoes());
        listBelowGrid()->addWidget(lista->painelPesquisa());
        // A reopened table only redraws the grid; a changed record reloads the fields from the
        // current row.
        connect(lista, &ListaProdutos::tabelaReaberta, this, [this] { refreshGrid(); });
        connect(lista, &ListaProdutos::registroMudou, this, [this] { showTableRecord(); });
        // The one edit field, NOME1, is also the field that gets focus first.
        setFirstField(addField(u"Nome"_s, u"NOME1"_s));
    }

    TableCursor produtos;
    ListaProdutos* lista;

protected:
    void openTables() override
    {
        // The base class runs first, then the list opens; the list works on the cursor the
        // register set up.
        RegisterScreen::openTables();
        lista->abre();
    }
};

class ListaFixture : public CompanyScreens {
protected:
    void declareTables(Catalog& c) override
    {
        declareAccessTables(c);
        declareProductTables(c);
        declareStockTables(c);
        declareProductionTables(c);
        declareCadastroCustoTables(c);
    }
    void registerScreens(ScreenRegistry& r) override
    {
        // The factory reads store when the screen is created, so each opened window uses the store
        // of the running test.
        r.add(u"TfoListaTeste"_s, [this] { return new TelaListaTeste(store); });
    }

    void SetUp() override
    {
        // The base SetUp has to run first: it provides the store that the produto and linha calls
        // write into.
        CompanyScreens::SetUp();
        // code, name, reference, brand, supplier ref., NCM, levels 1-3, formula, situation
        produto(1, 10, u"VERNIZ MARITIMO"_s, u"V-10"_s, u"SOLAR"_s, u"F-900"_s, u"32089010"_s, u"02"_s, u"001"_s,
                u"0001"_s, u"ST 0100"_s);
        // Products 40 and 50 carry no formula and situation "0". Branch 2's product 5 shares name
        // fragments, reference, brand and NCM with branch-1 rows, so any leak across branches
        // shows.
        produto(1, 20, u"ÁGUA RAZ"_s, u"A1"_s, u"AURORA"_s, u"F-100"_s, u"27101990"_s, u"01"_s, u"002"_s, u"0003"_s,
                u"st 0045"_s);
        produto(1, 30, u"ESMALTE AZUL"_s, u"A2"_s, u"brilho"_s, u"f-200"_s, u"32081010"_s, u"01"_s, u"002"_s,
                u"0001"_s, u"ST 0099"_s);
        produto(1, 40, u"ÁGUA SANITÁRIA"_s, u"A1"_s, u"AURORA"_s, u"F-300"_s, u"28289011"_s, u"01"_s, u"001"_s,
                u"0001"_s, {}, u"0"_s);
        produto(1, 50, u"AGUARRAS"_s, u"A10"_s, u"SOLAR"_s, u"F-400"_s, u"27101991"_s, u"01"_s, u"001"_s, u"0002"_s,
                {}, u"0"_s);
        produto(2, 5, u"AGUA"_s, u"A1"_s, u"AURORA"_s, u"F-100"_s, u"27101990"_s, u"01"_s, u"002"_s, u"0001"_s,
                u"ST 0001"_s);
        // Only level 3 "0001" of branch 1 gets a description.
        linha(u"Estniv3"_s, {{u"Filial"_s, 1}, {u"Nivel3"_s, u"0001"_s}, {u"Descric3"_s, u"SOLVENTES"_s}});
    }

    void linha(const QString& tabela, const QVariantMap& campos) { insereLinha(store->db(), tabela, campos); }
    void produto(int filial, qint64 codigo, const QString& nome, const QString& referencia, const QString& marca,
                 const QString& refFornec, const QString& ncm, const QString& n1, const QString& n2,
                 const QString& n3, const QString& formula, const QString& situacao = u"1"_s)
    {
        // n3 is stored in Nivel3 through campos, and n1 and n2 go through niveis; every product
        // gets unit LT.
        NovoProduto(codigo, filial)
            .nome(nome)
            .campos({{u"REFERENCIA"_s, referencia}, {u"MARCA"_s, marca}, {u"RefFornec"_s, refFornec},
                     {u"CLAS_FISC"_s, ncm}, {u"Nivel3"_s, n3}})
            .niveis(n1, n2)
            .formula(formula)
            .situacao(situacao)
            .unidade(u"LT"_s)
            .campo(u"Nivel5"_s, QVariant())  // the classification shown stops at level 3
            .grava(*store);
    }
};

}  // namespace pcp::test

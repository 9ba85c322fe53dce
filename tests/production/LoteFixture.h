#pragma once
// A small company for the raw-material lots: entry documents of raw
// materials (through the document writer), their lot rows and the internal
// documents of service orders whose items consumed them (the items laid out
// straight, the lot rows through the lot builder), on either engine.
#include "CliforTables.h"
#include "ConstrutorDocumento.h"
#include "ConstrutorLote.h"
#include "Linhas.h"
#include "ProducaoTables.h"
#include "ScriptedTest.h"
#include "StockTables.h"
#include "Store.h"

#include <memory>

namespace pcp::test {

using namespace Qt::Literals::StringLiterals;

inline constexpr qint64 kFornecedorLote = 500;

class LoteFixture : public ScriptedTest {
protected:
    void SetUp() override
    {
        Catalog c;
        declareStockTables(c);
        declareProductionTables(c);
        c.add(cliforTable());
        store = Store::openCompany(tmp.path(), c);
    }
    Database& db() { return store->db(); }
    QString linhas(const QString& sql) { return linhasJuntas(db(), sql); }

    // Item 1 of entry document `nota` of the supplier (Tipo_Nota 1): `qtd`
    // of product `cod`, with its lot row holding `saldo`.
    ItemLote entrada(qint64 nota, qint64 cod, double qtd, double saldo, int filial = 1)
    {
        const QString data = u"2026-11-%1"_s.arg(nota % 28 + 1, 2, 10, QChar(u'0'));
        gravaDocumento(db(), {{filial, nota, 1, kFornecedorLote, data}, {}, {},
                              {{{{u"Cod_Reduz"_s, cod}, {u"QUANTIDADE"_s, qtd}}, {}, 1}}});
        const ItemLote e{kFornecedorLote, nota, 1, data, 1};
        GravadorLotes(db(), filial).lote(e, cod, saldo);
        db().flush();
        return e;
    }
    // Item `item` of the internal document of service order `os` (client
    // `cliente`, Tipo_Nota 3) taking `qtd` of the lot of `origem`.
    ItemLote consumo(const ItemLote& origem, qint64 os, qint64 item, qint64 cod, double qtd,
                     qint64 cliente = 7, int filial = 1)
    {
        const ItemLote d{cliente, os, 3, u"2026-12-01"_s, item};
        insereLinha(db(), u"Notai"_s, {{u"Filial"_s, filial}, {u"Num_Nota"_s, os}, {u"Tipo_Nota"_s, 3},
                                       {u"Cod_Clifor"_s, cliente}, {u"DT_ENTRADA"_s, d.data}, {u"Num_Item"_s, item},
                                       {u"Cod_Reduz"_s, cod}, {u"QUANTIDADE"_s, qtd}});
        GravadorLotes(db(), filial).consumo(origem, d, cod);
        db().flush();
        return d;
    }

    std::shared_ptr<Store> store;
};

}  // namespace pcp::test

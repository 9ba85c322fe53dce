#pragma once
// What the stock benchmarks share: the generated store (the stock tables, the
// product tables and whatever else the benchmark declares, its rows written
// through the builders of src/construtores), made once when
// its file does not exist and reused afterwards, the engines' context
// (branch 1), messages on stderr, and the clock in seconds.
#include "ContextoEstoque.h"
#include "Messages.h"
#include "ProductTables.h"
#include "StockTables.h"
#include "Store.h"

#include <QElapsedTimer>

using namespace Qt::Literals::StringLiterals;
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace pcp::bench {

inline double segundos(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

// The few fields of the client and supplier register a document query names.
inline void declaraClifor(pcp::Catalog& c)
{
    using namespace Qt::Literals::StringLiterals;
    pcp::TableDef clifor(u"Clifor"_s);
    clifor.field(u"Filial"_s, pcp::FieldType::Integer)
        .field(u"Cod_Clifor"_s, pcp::FieldType::Integer)
        .string(u"NOME"_s, 40)
        .key({u"Filial"_s, u"Cod_Clifor"_s});
    c.add(clifor);
}

// The middle value of a benchmark's rounds.
inline double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

class BaseDeBench {
public:
    BaseDeBench(const QString& arquivo, const std::function<void(Store&)>& gera,
                const std::function<void(Catalog&)>& declaraMais = {})
    {
        Catalog catalogo;
        declareStockTables(catalogo);
        declareProductTables(catalogo);
        if (declaraMais)
            declaraMais(catalogo);
        // A file beside a servidor.conf is a schema on the server: the store
        // is new when it holds no product yet.
        store = Store::open(arquivo, catalogo.tables());
        const bool nova = store->db().prepare(u"SELECT count(*) FROM Estproma"_s).scalar().toLongLong() == 0;
        if (nova) {
            QElapsedTimer t;
            t.start();
            gera(*store);
            std::fprintf(stderr, "generated in %.1f s\n", segundos(t));
        }
    }

    std::shared_ptr<Store> store;
    ContextoEstoque contexto{1, 0};

private:
    StderrMessages avisos_;
    MessageServiceScope escopo_{avisos_};
};

}  // namespace pcp::bench

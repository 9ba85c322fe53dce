#include "DemoFormulas.h"

#include "DbError.h"
#include "FormulaDados.h"
#include "Store.h"
#include "TransacaoSeNecessaria.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

constexpr int kFilial = 1;
// Bases of the colours: the acrylic white and the varnish the enamels are made of.
constexpr int kBaseAcrilica = 2002, kBaseEsmalte = 2007;

void run(Database& db, const QString& sql, const QVariantList& params = {})
{
    db.prepare(sql).bindList(params).run();
}

// One change the technician makes before a save: quantidade 0 deletes the
// component at `ordComp`; ordComp 0 appends a new one.
struct Mudanca {
    int ordComp;
    int produto;
    double quantidade;
};

struct Colorida {
    int produto;
    int cliente;
    const char16_t* cor;
    int responsavel;
    int matizador;  // 0: none
    bool senha;     // protected: changed only with permission 107
    double densidade;  // measured by the laboratory; 0: computed from the components at the first save
    std::vector<Mudanca> componentes;
    // Each group of changes ends in a save, a version more.
    std::vector<std::vector<Mudanca>> ajustes;
};

// Kilograms of base and tinting pigments for one batch.
const std::vector<Colorida>& coloridas()
{
    static const std::vector<Colorida> c = {
        {2003, 2, u"PALHA - BASE ACRILICA", 1, 1, false, 0,
         {{0, kBaseAcrilica, 970}, {0, 1103, 6}, {0, 1101, 24}},
         {{{2, 1103, 4.5}}, {{0, 1302, 1.5}}}},
        {2004, 3, u"AZUL FRANCA - BASE VERNIZ", 1, 0, true, 1.06,
         {{0, kBaseEsmalte, 900}, {0, 1104, 45}, {0, 1101, 55}},
         {{{2, 1104, 48}, {3, 1101, 52}}}},
        {2005, 3, u"VERMELHO - BASE VERNIZ", 2, 0, false, 0,
         {{0, kBaseEsmalte, 860}, {0, 1103, 120}, {0, 1202, 15}},
         {{{0, 1303, 2}}, {{4, 1303, 0}}}},
        {2006, 3, u"PRETO ACETINADO - BASE VERNIZ", 2, 0, false, 1.04,
         {{0, kBaseEsmalte, 880}, {0, 1104, 32}, {0, 1103, 40}, {0, 1105, 48}},
         {{{4, 1105, 60}}}},
    };
    return c;
}

void aplica(Database& db, const QString& codigo, const Mudanca& m, double taxa)
{
    if (m.ordComp > 0 && m.quantidade == 0)
        excluiComponente(db, kFilial, codigo, m.ordComp, taxa);
    else if (gravaComponente(db, kFilial, codigo, m.ordComp, m.produto, m.quantidade, taxa) == 0)
        throw DbError(u"Demonstracao: componente %1 recusado na formula %2"_s.arg(m.produto).arg(codigo),
                      DbErrorKind::Refused);
}

QString observacaoDoProduto(Database& db, int produto)
{
    QStringList linhas;
    Statement st =
        db.prepare(u"SELECT Observacao FROM ObseProd WHERE Filial = ? AND Cod_Reduz = ? ORDER BY Sequencia"_s);
    st.bindList({kFilial, produto});
    while (st.next())
        linhas << st.textValue(0);
    return linhas.join(u"\r\n"_s);
}

void moedas(Database& db, QDate hoje)
{
    run(db, u"INSERT INTO MOEDA (Cod_Moeda, NOME_MOEDA, SIMBOLO) VALUES (1, 'DOLAR AMERICANO', 'US$'), "
            u"(2, 'EURO', 'EUR')"_s);
    // the register costs formulas at the dollar of its fixed day; the recent
    // values are what the cost query shows beside it
    const std::pair<QDate, double> valores[] = {{QDate(2003, 12, 12), 2.93},
                                                {hoje.addMonths(-2), 5.41},
                                                {hoje.addMonths(-1), 5.47},
                                                {hoje.addDays(-1), 5.52}};
    for (const auto& [data, valor] : valores)
        run(db, u"INSERT INTO VALORES (Cod_Moeda, DATA, VALOR) VALUES (1, ?, ?)"_s, {data, valor});
}

}  // namespace

void preencheFormulasDemo(Store& store, QDate hoje)
{
    Database& db = store.db();
    TransacaoSeNecessaria tx(db);
    moedas(db, hoje);
    const double taxa = taxaDolar(db).value_or(0);
    const QString nomeFilial =
        db.prepare(u"SELECT NOME FROM Filial WHERE Filial = ?"_s).bindList({kFilial}).scalar().toString();
    int n = 0;
    for (const Colorida& f : coloridas()) {
        // entered a few weeks ago, adjusted a week apart until approved
        QDate data = hoje.addDays(-40 + 2 * n++);
        const auto codigo = novaFormula(store, kFilial, nomeFilial, data);
        if (!codigo)
            throw DbError(u"Demonstracao: numero de formula ja usado"_s, DbErrorKind::Refused);
        run(db,
            u"UPDATE Formula SET Cod_Clifor = ?, Cod_Reduz = ?, COR = ?, Origem = 'CLIENTE', CodResp = ?, "
            u"CodMatizador = ?, Senha = ?, Densidade = ?, Observacao = ?, Amostra = 0 "
            u"WHERE Filial = ? AND Formula = ?"_s,
            {f.cliente, f.produto, QString::fromUtf16(f.cor), f.responsavel,
             f.matizador ? QVariant(f.matizador) : QVariant(), f.senha ? 1 : 0, f.densidade,
             observacaoDoProduto(db, f.produto), kFilial, *codigo});
        for (const Mudanca& m : f.componentes)
            aplica(db, *codigo, m, taxa);
        gravaFormula(db, kFilial, *codigo, taxa, data);
        for (const std::vector<Mudanca>& ajuste : f.ajustes) {
            data = data.addDays(7);
            for (const Mudanca& m : ajuste)
                aplica(db, *codigo, m, taxa);
            gravaFormula(db, kFilial, *codigo, taxa, data);
        }
    }
    tx.commit();
}

}  // namespace pcp

/*
 * Writes the demo's cost registers in one transaction: access passwords, two values of currency 2
 * dated from hoje, the cost factors of branches 1 and 2, the countries, two markup models and the
 * import tax of products 1101 and 1104. The Pcpcfg updates change only branch rows that already
 * exist. The import-tax rows name countries written just before them by code.
 */
#include "DemoCadastrosCusto.h"

#include "Store.h"
#include "TransacaoSeNecessaria.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

void run(Database& db, const QString& sql, const QVariantList& params = {})
{
    db.prepare(sql).bindList(params).run();
}

struct Pais {
    const char16_t* codigo;
    const char16_t* nome;
};
const Pais kPaises[] = {{u"0230", u"ALEMANHA"},       {u"0639", u"ARGENTINA"}, {u"1058", u"BRASIL"},
                        {u"1600", u"CHINA"},          {u"2496", u"ESTADOS UNIDOS"}, {u"3611", u"INDIA"},
                        {u"3867", u"ITALIA"},         {u"3999", u"JAPAO"},     {u"4936", u"MEXICO"}};

struct Aliquota {
    int produto;
    const char16_t* pais;
    double percentual;
};
// titanium dioxide from China and the United States, phthalocyanine blue from Germany and India
const Aliquota kAliquotas[] = {
    {1101, u"1600", 10.8}, {1101, u"2496", 12.0}, {1104, u"0230", 14.0}, {1104, u"3611", 14.0}};

}  // namespace

void preencheCadastrosCustoDemo(Store& store, QDate hoje)
{
    Database& db = store.db();
    // Every write below sits between this object's construction and commit(); an exception from
    // any run leaves the commit unreached.
    TransacaoSeNecessaria tx(db);
    // 83 guards the currencies, 80 their values, 82 the factors
    run(db, u"INSERT INTO Acesso (Codigo, Conteudo, Descricao, Inf_Usuario) VALUES "
            u"(80, 'valores', 'Cadastro de valores', 'N'), (82, 'fatores', 'Cadastro de fatores', 'N'), "
            u"(83, 'moedas', 'Cadastro de moedas', 'N')"_s);
    // Currency 2 gets 5.93 a month before hoje and 6.01 the day before hoje, so the newer value is
    // the one of the day before.
    for (const auto& [data, valor] : {std::pair{hoje.addMonths(-1), 5.93}, std::pair{hoje.addDays(-1), 6.01}})
        run(db, u"INSERT INTO VALORES (Cod_Moeda, DATA, VALOR) VALUES (2, ?, ?)"_s, {data, valor});
    run(db, u"UPDATE Pcpcfg SET Fator1 = 1.5, Fator2 = 1.35, Fator3 = 1.2, Fator4 = 1.1, Fator5 = 1 "
            u"WHERE Filial = 1"_s);
    run(db, u"UPDATE Pcpcfg SET Fator1 = 1.6, Fator2 = 1.4, Fator3 = 1.25, Fator4 = 1.15, Fator5 = 1 "
            u"WHERE Filial = 2"_s);
    for (const Pais& p : kPaises)
        run(db, u"INSERT INTO PAISES (CODIGO, NOME) VALUES (?, ?)"_s,
            {QString::fromUtf16(p.codigo), QString::fromUtf16(p.nome)});
    // Both models are dated three months before hoje. The four values bind DtCadastro and
    // DtManutencao of model 1, maintained a month after it was registered, then both dates of
    // model 2, set to the registration date.
    const QDate cadastro = hoje.addMonths(-3);
    run(db, u"INSERT INTO Markup (Filial, Codigo_Markup, Descricao, Per_Desconto1, Per_Desconto2, IcmsEntrada, "
            u"Ipi, Dif_Icms, Pis, Cofins, IcmsDebito, Frete, Comissoes, MargemLucro, DtCadastro, DtManutencao, "
            u"ModeloCalculo) VALUES "
            u"(1, 1, 'REVENDA PADRAO', 5, 2, 18, 5, 0, 1.65, 7.6, 18, 3, 3, 35, ?, ?, 1), "
            u"(1, 2, 'CONSTRUTORAS', 8, 0, 18, 5, 0, 1.65, 7.6, 18, 1.5, 1, 22, ?, ?, 1)"_s,
        {cadastro, cadastro.addMonths(1), cadastro, cadastro});
    for (const Aliquota& a : kAliquotas)
        run(db, u"INSERT INTO ALIQBASE_Importacao (Filial, Cod_Reduz, CodPais, Operacao, PercImpImportacao) "
                u"VALUES (1, ?, ?, 'I', ?)"_s,
            {a.produto, QString::fromUtf16(a.pais), a.percentual});
    tx.commit();
}

}  // namespace pcp

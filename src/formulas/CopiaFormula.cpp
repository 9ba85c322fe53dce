#include "CopiaFormula.h"

#include "DbError.h"
#include "FormulaTables.h"
#include "Transaction.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The rows of one table for the formula, every declared field by name.
struct Linhas {
    TableDef tabela;
    QStringList campos;
    QList<QVariantList> valores;
};

Linhas leLinhas(Database& db, const TableDef& tabela, int filial, const QString& formula)
{
    Linhas l{tabela, {}, {}};
    for (const FieldDef& f : tabela.fields())
        l.campos << f.name;
    Statement st = db.prepare(u"SELECT "_s + l.campos.join(u", "_s) + u" FROM "_s + tabela.name()
                              + u" WHERE Filial = ? AND Formula = ? ORDER BY "_s + tabela.primaryKey().join(u", "_s));
    st.bindList({filial, formula});
    while (st.next()) {
        QVariantList linha;
        linha.reserve(l.campos.size());
        for (int i = 0; i < l.campos.size(); ++i)
            linha << st.value(i);
        l.valores << linha;
    }
    return l;
}

void copiaPara(const EmpresaLista& empresa, const QList<Linhas>& linhas, int filial, const QString& formula,
               bool alteracao)
{
    // MustExist: a missing folder or store is refused here, before anything is created
    const QString arquivo = checkCompanyStore(empresa.pasta, CompanyStore::MustExist);
    auto destino = Store::open(arquivo, {formulaTable(), formulaiTable()});
    Database& db = destino->db();
    Transaction tx(db);
    if (alteracao)
        for (const Linhas& l : linhas)
            db.prepare(u"DELETE FROM "_s + l.tabela.name() + u" WHERE Filial = ? AND Formula = ?"_s)
                .bindList({filial, formula})
                .run();
    for (const Linhas& l : linhas) {
        Statement insere = db.prepare(u"INSERT INTO "_s + l.tabela.name() + u" ("_s + l.campos.join(u", "_s)
                                      + u") VALUES ("_s + QStringList(l.campos.size(), u"?"_s).join(u", "_s)
                                      + u")"_s);
        for (const QVariantList& v : l.valores)
            insere.bindList(v).queue();
    }
    tx.commit();
}

}  // namespace

ResultadoCopiaFormula copiaFormulaOutrasEmpresas(Store& origem, int filial, const QString& formula,
                                                 bool alteracao, const QList<EmpresaLista>& empresas,
                                                 int codigoEmpresaAtual)
{
    // read once, before any company is written: a company listed twice, or
    // sharing the current one's store, cannot change what is copied
    const QList<Linhas> linhas{leLinhas(origem.db(), formulaTable(), filial, formula),
                               leLinhas(origem.db(), formulaiTable(), filial, formula)};
    if (linhas.first().valores.isEmpty())
        throw DbError(u"Formula %1 não encontrada"_s.arg(formula), DbErrorKind::RecordGone);
    ResultadoCopiaFormula r;
    for (const EmpresaLista& empresa : empresas) {
        if (empresa.codigo == codigoEmpresaAtual)
            continue;
        try {
            copiaPara(empresa, linhas, filial, formula, alteracao);
        } catch (const DbError& e) {
            r.falhou = empresa;
            r.erro = e.message();
            return r;
        }
        r.copiadas << empresa.codigo;
    }
    return r;
}

}  // namespace pcp

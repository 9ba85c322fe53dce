#include "CopiaFormula.h"

#include "CopiaRegistro.h"
#include "DbError.h"
#include "FormulaTables.h"
#include "RecordLocks.h"
#include "Transaction.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The rows of one table for the formula, every declared field by name.
LinhasDaChave leLinhas(Database& db, const TableDef& tabela, int filial, const QString& formula)
{
    return leLinhasDaChave(db, tabela, {u"Filial"_s, u"Formula"_s}, {filial, formula});
}

void copiaPara(const EmpresaLista& empresa, const QList<LinhasDaChave>& linhas, bool alteracao)
{
    // MustExist: a missing folder or store is refused here, before anything is created
    const QString arquivo = checkCompanyStore(empresa.pasta, CompanyStore::MustExist);
    auto destino = Store::open(arquivo, {formulaTable(), formulaiTable()});
    Database& db = destino->db();
    // a workstation of that company changing the formula would lose its edit
    const LinhasDaChave& cabecalho = linhas.first();
    const RecordLock trava = destino->locks().tryLock(cabecalho.tabela.name(), cabecalho.valoresChave);
    if (!trava.held())
        throw DbError(u"Registro bloqueado por outro usuário"_s, DbErrorKind::RecordLocked);
    Transaction tx(db);
    if (alteracao)
        for (const LinhasDaChave& l : linhas)
            apagaLinhasDaChave(db, l);
    for (const LinhasDaChave& l : linhas)
        insereLinhasDaChave(db, l);
    tx.commit();
}

}  // namespace

QString mensagemCopiaFormula(const ResultadoCopiaFormula& r, const QList<EmpresaLista>& empresas)
{
    if (r.ok())
        return {};
    QString texto = u"A fórmula não foi copiada para a empresa %1 (%2): %3"_s.arg(
        QString::number(r.falhou->codigo), r.falhou->nome.trimmed(), r.erro);
    QStringList copiadas;
    for (const int codigo : r.copiadas)
        for (const EmpresaLista& e : empresas)
            if (e.codigo == codigo) {
                copiadas << u"%1 (%2)"_s.arg(codigo).arg(e.nome.trimmed());
                break;
            }
    texto += u"\r\rA cópia parou nesta empresa"_s;
    if (copiadas.isEmpty())
        return texto + u"; nenhuma outra foi copiada."_s;
    return texto + u". Já copiada para: "_s + copiadas.join(u", "_s) + u"."_s;
}

ResultadoCopiaFormula copiaFormulaOutrasEmpresas(Store& origem, int filial, const QString& formula,
                                                 bool alteracao, const QList<EmpresaLista>& empresas,
                                                 int codigoEmpresaAtual)
{
    // read once, before any company is written: a company listed twice, or
    // sharing the current one's store, cannot change what is copied
    const QList<LinhasDaChave> linhas{leLinhas(origem.db(), formulaTable(), filial, formula),
                               leLinhas(origem.db(), formulaiTable(), filial, formula)};
    if (linhas.first().valores.isEmpty())
        throw DbError(u"Formula %1 não encontrada"_s.arg(formula), DbErrorKind::RecordGone);
    ResultadoCopiaFormula r;
    for (const EmpresaLista& empresa : empresas) {
        if (empresa.codigo == codigoEmpresaAtual)
            continue;
        try {
            copiaPara(empresa, linhas, alteracao);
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

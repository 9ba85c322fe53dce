/*
 * Holds the company list read from the Empresa table, optionally filtered to one group, and turns
 * the chosen row into session fields. open upgrades the layout through Store::open, fills LOJA
 * from Codigo where it is null and loads the rows. A DbError is stored in erro_ instead of being
 * thrown. restrictToGroup sets the filter and reloads, and the filter outlives close and reopen
 * because close leaves grupo_ alone. preencheSessaoEmpresa clears the session's company items
 * first and fills them only for a valid index whose folder stays inside the data root.
 */
#include "Empresas.h"

#include "TableCursor.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
// Caps the entries of the session's ListaEmpresas. Rows beyond the first 50 eligible ones still
// count in QtdEmpresas but are not listed.
constexpr int kMaxListaEmpresas = 50;
}

TableDef empresaTable()
{
    TableDef t(u"Empresa"_s);
    t.field(u"Codigo"_s, FieldType::SmallInt, 0, u"000"_s)
        .string(u"Nome"_s, 30)
        .string(u"Diretorio"_s, 30)
        .field(u"Grupo"_s, FieldType::Integer)
        .string(u"PWD"_s, 20)
        .field(u"LOJA"_s, FieldType::SmallInt)
        .field(u"MULTIEMPRESAS"_s, FieldType::Boolean)
        .field(u"CLIENTEUNICO"_s, FieldType::Boolean)
        .field(u"PRODUTOUNICO"_s, FieldType::Boolean)
        .key({u"Codigo"_s});
    return t;
}

bool Empresas::open(const QString& empresaDb)
{
    // Closing first means a failed reopen leaves no stale rows or store behind.
    close();
    erro_.reset();
    // the install folder's servidor.conf puts the company list on that server
    if (!QFileInfo::exists(empresaDb) && !companyOnServer(QFileInfo(empresaDb).absolutePath()))
        return false;
    try {
        // the upgrade adds LOJA, MULTIEMPRESAS, CLIENTEUNICO and PRODUTOUNICO where missing
        store_ = Store::open(empresaDb, {empresaTable()});
        store_->db().exec(u"UPDATE \"Empresa\" SET LOJA = CODIGO WHERE LOJA IS NULL"_s);
        load();
        open_ = true;
    } catch (const DbError& e) {
        store_.reset();
        rows_.clear();
        erro_ = e;
    }
    return open_;
}

void Empresas::close()
{
    store_.reset();
    rows_.clear();
    open_ = false;
}

void Empresas::load()
{
    rows_.clear();
    TableCursor t(store_, u"Empresa"_s);
    // The filter text is built from an int, so only a number ever reaches it.
    if (grupo_) {
        t.setFilter(u"Grupo = "_s + QString::number(*grupo_));
        t.setFiltered(true);
    }
    t.open();
    for (; !t.eof(); t.next()) {
        EmpresaRow r;
        r.Codigo = int(t.asInteger(u"Codigo"_s));
        r.Nome = t.asString(u"Nome"_s);
        r.Diretorio = t.asString(u"Diretorio"_s);
        r.Grupo = t.value(u"Grupo"_s);
        r.PWD = t.asString(u"PWD"_s);
        r.LOJA = int(t.asInteger(u"LOJA"_s));
        r.CLIENTEUNICO = t.asBoolean(u"CLIENTEUNICO"_s);
        r.PRODUTOUNICO = t.asBoolean(u"PRODUTOUNICO"_s);
        rows_ << r;
    }
}

bool Empresas::allSameGroup() const
{
    // Each row is compared to the first on both value and nullness. Two blank groups count as the
    // same, while a blank and a filled group do not. An empty list gives true.
    for (const EmpresaRow& r : rows_)
        if (r.Grupo != rows_.first().Grupo || r.Grupo.isNull() != rows_.first().Grupo.isNull())
            return false;
    return true;
}

Empresas::GroupResult Empresas::restrictToGroup(const QString& answer)
{
    // an answer that sorts as text below "0" or above "9" names no group
    QString grupo = answer;
    // "7" and "12" pass, since "12" sorts below "9". "A" sorts above "9" and becomes "-1", which
    // then filters on group -1.
    if (grupo < u"0"_s || grupo > u"9"_s)
        grupo = u"-1"_s;
    bool numeric = false;
    const int value = grupo.toInt(&numeric);
    // "5x" sorts inside the range but does not convert to a number.
    if (!numeric) {
        rows_.clear();  // the filter text cannot be read: the list cannot be shown
        return GroupResult::Invalid;
    }
    // The group is kept for the rest of the run, and later opens load only its companies.
    grupo_ = value;
    load();
    return rows_.isEmpty() ? GroupResult::NotFound : GroupResult::Ok;
}

int Empresas::indexOfCodigo(int codigo) const
{
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].Codigo == codigo)
            return i;
    return -1;
}

int Empresas::indexOfNome(const QString& nome) const
{
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].Nome == nome)
            return i;
    return -1;
}

QString preencheSessaoEmpresa(Sessao& s, const Empresas& empresas, int current, const Paths& paths)
{
    s.ListaEmpresas.clear();
    s.ClienteUnico = false;
    s.ProdutoUnico = false;
    s.DiretorioCentral.clear();
    s.CodigoEmpresa = 0;
    s.ArquivoEmpresas.clear();
    s.RaizDados.clear();
    s.QtdEmpresas = empresas.count();
    // A closed list or an index out of range leaves the company folder empty and returns no
    // refusal text.
    if (!empresas.isOpen() || current < 0 || current >= empresas.count()) {
        s.DiretorioEmpresa.clear();
        return {};
    }
    const EmpresaRow& row = empresas.rows()[current];
    s.LojaEmpresa = row.LOJA;
    s.NomeEmpresa = row.Nome.toUpper();
    s.ClienteUnico = row.CLIENTEUNICO;
    s.ProdutoUnico = row.PRODUTOUNICO;
    for (const EmpresaRow& r : empresas.rows()) {
        // The row with LOJA 0 gives the central folder. If several rows have it, the last one read
        // wins.
        if (r.LOJA == 0)
            s.DiretorioCentral = r.Diretorio;
        const QString pasta = paths.companyFolder(r.Diretorio);
        // LOJA is padded to two digits, so 7 is listed as "07". Rows whose folder leaves the data
        // root are skipped and do not use up a place in the list.
        if (s.ListaEmpresas.size() < kMaxListaEmpresas && dentroDaRaiz(paths.dados, pasta))
            s.ListaEmpresas << EmpresaLista{u"%1"_s.arg(r.LOJA, 2, 10, QChar(u'0')), r.Diretorio, r.Nome,
                                            r.Codigo, pasta};
    }
    const QString pasta = paths.companyFolder(row.Diretorio);
    // The refusal text is returned while CodigoEmpresa, ArquivoEmpresas and RaizDados stay cleared
    // from the reset above.
    if (!dentroDaRaiz(paths.dados, pasta)) {
        s.DiretorioEmpresa.clear();
        return textoForaDaRaiz(row.Nome, row.Diretorio);
    }
    s.DiretorioEmpresa = pasta;
    s.CodigoEmpresa = row.Codigo;
    s.ArquivoEmpresas = paths.empresaDb();
    s.RaizDados = paths.dados;
    // the company's own folder name decides, never the data root above it
    s.EmpresaMatriz = row.Diretorio.toUpper().contains(u"MATRIZ"_s);
    return {};
}

}  // namespace pcp

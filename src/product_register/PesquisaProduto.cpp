/*
 * Serves the product register's list: its sort orders and their indexes, moving the list to text
 * the user types under the current order, filter strings built from the filter boxes, and the
 * figures of the product's information panel. Code, classification and level orders search the
 * cursor's own index. Text orders ask SQL for the first matching row under the list's filter and
 * order, then move the cursor to that row by its rowid. The formula order tries every letter case
 * through the formula index, and DerivadosDaLista caches level-3 names while the list is drawn.
 */
#include "PesquisaProduto.h"

#include "FilterExpr.h"
#include "PrefixoProduto.h"
#include "L_Estoque.h"
#include "Mes.h"
#include "Produto.h"
#include "TableRoutines.h"
#include "TextoSemAcento.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Each entry pairs an order with its caption and the index it selects; Codigo and Formula name no
// index.
const QList<DefinicaoOrdem> kOrdens = {
    {OrdemProduto::Codigo, u"Codigo"_s, {}},
    {OrdemProduto::Classificacao, u"Classificação"_s, u"Classificacao"_s},
    {OrdemProduto::ClassificacaoFiscal, u"Classificação Fiscal"_s, u"Classificacao fiscal"_s},
    {OrdemProduto::Marca, u"Marca"_s, u"Marca do produto"_s},
    {OrdemProduto::NivelAlfa, u"Nivel / Alfa"_s, u"Nivel / Alfa"_s},
    {OrdemProduto::Nome, u"Nome"_s, u"Nome"_s},
    {OrdemProduto::Referencia, u"Referencia"_s, u"referencia do produto"_s},
    {OrdemProduto::RefFornecedor, u"Ref. Fornecedor"_s, u"Ref Fornec"_s},
    {OrdemProduto::Formula, u"Formula"_s, {}},
};

// The field of an order searched by its beginning, case and accents ignored.
QString campoPorPrefixo(OrdemProduto ordem)
{
    // Code, classification, level/alpha and formula are handled earlier in posicionaProduto, so
    // only the text orders listed here reach this lookup.
    switch (ordem) {
    case OrdemProduto::Nome: return u"NOME1"_s;
    case OrdemProduto::Referencia: return u"REFERENCIA"_s;
    case OrdemProduto::Marca: return u"MARCA"_s;
    case OrdemProduto::RefFornecedor: return u"RefFornec"_s;
    case OrdemProduto::ClassificacaoFiscal: return u"CLAS_FISC"_s;
    default: return {};
    }
}

// "Filial = ?" and the cursor's filter, as SQL over Estproma with its values.
struct Condicao {
    QString sql;
    QVariantList valores;
};

Condicao condicaoDaLista(const TableCursor& produtos, int filial)
{
    // The branch is always the first condition, so the cursor's filter is only added with AND and
    // can narrow the rows but never widen them.
    Condicao c{u"\"Filial\" = ?"_s, {filial}};
    // The filter is compiled to SQL with its own parameters only when the cursor applies it and it
    // holds text; a blank filter adds nothing.
    if (produtos.filtered() && !produtos.filter().trimmed().isEmpty()) {
        const SqlCondition f = compileFilter(produtos.filter(), produtos.def());
        c.sql += u" AND ("_s + f.sql + u')';
        c.valores += f.params;
    }
    return c;
}

// The list's order as SQL: the index fields (case and accents folded where
// the index ignores them), then the row.
QString ordemDaLista(const TableCursor& produtos)
{
    // Without an index name, no column is folded, because there is no case flag to consult.
    const IndexDef* idx = produtos.indexName().isEmpty() ? nullptr : produtos.def().findIndex(produtos.indexName());
    QStringList colunas;
    for (const QString& f : produtos.indexFields()) {
        const FieldDef* def = produtos.def().findField(f);
        QString col = quoted(def->name);
        // Only text and memo columns are folded, and only when the index ignores case, so the SQL
        // order matches the order the cursor walks.
        if (idx && idx->caseInsensitive && (def->type == FieldType::String || def->type == FieldType::Memo))
            col = produtos.store().db().textoDobrado(col);
        colunas << col;
    }
    // The rowid breaks ties between equal index values, so there is always one definite first row.
    return (colunas << u"_rowid_"_s).join(u", "_s);
}

// A formula code in capitals and in small letters: the spellings of each
// character, capital first (stored order).
QList<QChar> caixasDe(QChar c)
{
    // Only ASCII letters get a second spelling: 'a' gives {'A','a'} and 'B' gives {'B','b'}. A
    // digit or an accented letter stays one choice. 32 is the distance between ASCII capitals and
    // small letters.
    if (c >= u'a' && c <= u'z')
        return {QChar(char16_t(c.unicode() - 32)), c};
    if (c >= u'A' && c <= u'Z')
        return {c, QChar(char16_t(c.unicode() + 32))};
    return {c};
}

// The rows of the list whose formula starts with the text in any letter
// case, at most `limite`: the spellings are followed through the index
// "Formula" as for the names, a prefix only while some row starts with it.
class FormulasComPrefixo {
public:
    // Each typed character is expanded into its spellings once, so a three-letter text gives at
    // most 2×2×2 = 8 prefixes.
    FormulasComPrefixo(Database& db, Condicao base, const QString& texto, int limite)
        : db_(db), base_(std::move(base)), limite_(limite)
    {
        for (QChar c : texto)
            caixas_.append(caixasDe(c));
    }

    QVariantList linhas()
    {
        junta({}, 0);
        return linhas_;
    }

private:
    void junta(const QString& prefixo, int pos)
    {
        // Only on the last character are rows collected; before it, a query just tests whether any
        // row starts with the prefix.
        const bool ultimo = pos == caixas_.size() - 1;
        for (QChar c : caixas_[pos]) {
            // The walk stops once limite rows are gathered, and capital spellings are tried before
            // small ones.
            if (linhas_.size() >= limite_)
                return;
            const QString p = prefixo + c;
            Statement& st = db_.cached(u"SELECT _rowid_ FROM \"Estproma\" WHERE "_s + base_.sql +
                                       u" AND \"Formula\" >= ? AND \"Formula\" < ? LIMIT ?"_s);
            // The range from p up to depoisDoPrefixo(p) covers exactly the formulas starting with
            // p and can use the index. Before the last character one row proves the prefix exists.
            // On the last, only the rows still missing are asked for: with limite 501 and 200
            // found, it asks for 301.
            st.bindList(base_.valores + QVariantList{p, depoisDoPrefixo(p), ultimo ? limite_ - linhas_.size() : 1});
            bool algum = false;
            while (st.next()) {
                algum = true;
                if (ultimo)
                    linhas_ << st.intValue(0);
            }
            // A prefix that no row starts with is not extended. For "ab", when nothing starts with
            // "A", only the "a" branch goes on.
            if (algum && !ultimo)
                junta(p, pos + 1);
        }
    }

    Database& db_;
    Condicao base_;
    int limite_;
    QList<QList<QChar>> caixas_;
    QVariantList linhas_;
};

// "Formula": matches are found through the formula index; the first of them
// in the list's present order is the answer. When they are many the list's
// own order is walked instead, where one turns up soon.
std::optional<qint64> primeiraFormula(const TableCursor& produtos, int filial, const QString& texto)
{
    Database& db = produtos.store().db();
    const Condicao base = condicaoDaLista(produtos, filial);
    // Up to 500 matches are ranked exactly by the list's order; asking for 501 reveals whether
    // there are more.
    constexpr int kPoucas = 500;
    const QVariantList linhas = FormulasComPrefixo(db, base, texto, kPoucas + 1).linhas();
    if (linhas.isEmpty())
        return std::nullopt;
    QString sql;
    QVariantList params;
    // With few matches, only those rows are sorted by the list's order and the first is taken.
    if (linhas.size() <= kPoucas) {
        QStringList marcas(linhas.size(), u"?"_s);
        sql = u"SELECT _rowid_ FROM \"Estproma\" WHERE _rowid_ IN ("_s + marcas.join(u',') + u')';
        params = linhas;
    } else {
        // capitals compared as both engines fold them (ASCII letters)
        QString alvo = texto;
        // Each character takes its first spelling, the capital for an ASCII letter, so the bounds
        // match the column folded by ignoringCase; other characters stay as typed.
        for (QChar& c : alvo)
            c = caixasDe(c).front();
        const QString col = db.ignoringCase(u"\"Formula\""_s);
        sql = u"SELECT _rowid_ FROM \"Estproma\" WHERE "_s + base.sql + u" AND "_s + col + u" >= ? AND "_s + col +
              u" < ?"_s;
        params = base.valores + QVariantList{alvo, depoisDoPrefixo(alvo)};
    }
    // Sorting by the list's index fields and rowid and keeping one row gives the match the user
    // would meet first in the list.
    const QVariant v =
        db.prepare(sql + u" ORDER BY "_s + ordemDaLista(produtos) + u" LIMIT 1"_s).bindList(params).scalar();
    return v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
}

// The value goes through double, so a null SUM becomes 0.
Decimal4 d4(const QVariant& v) { return Decimal4::fromDouble(v.toDouble()); }

}  // namespace

const QList<DefinicaoOrdem>& ordensProduto() { return kOrdens; }

const DefinicaoOrdem& definicaoOrdem(OrdemProduto ordem)
{
    for (const DefinicaoOrdem& d : kOrdens)
        if (d.ordem == ordem)
            return d;
    // An order missing from the table falls back to the first entry, Codigo.
    return kOrdens.front();
}

void aplicaOrdemProduto(TableCursor& produtos, OrdemProduto ordem)
{
    if (mantemIndice(ordem))
        return;
    // A closed cursor only records which index to use; there is no row to keep.
    if (!produtos.active()) {
        produtos.setIndexName(definicaoOrdem(ordem).indice);
        return;
    }
    // The current product's key is kept so the list can return to it after the index changes; an
    // empty list has no key to keep.
    const bool tinha = produtos.active() && !produtos.isEmpty();
    const QVariantList chave = tinha ? produtos.values({u"Filial"_s, u"Cod_Reduz"_s}) : QVariantList();
    // When MudaIndice refuses, the cursor is left as it was and no search runs.
    if (!MudaIndice(produtos, definicaoOrdem(ordem).indice))
        return;
    if (tinha)
        buscaProduto(produtos, chave[0].toLongLong(), chave[1].toLongLong());
}

bool posicionaProduto(TableCursor& produtos, OrdemProduto ordem, int filial, const QString& texto)
{
    if (texto.isEmpty() || !produtos.active())
        return false;
    switch (ordem) {
    case OrdemProduto::Codigo: {
        bool numero = false;
        const qint64 codigo = texto.trimmed().toLongLong(&numero);
        // The text is trimmed and read as a number, so " 0042" finds code 42; text that is not a
        // number lands on the branch's first row.
        return produtos.findNearest(numero ? QVariantList{filial, codigo} : QVariantList{filial});
    }
    case OrdemProduto::Classificacao: {
        const QStringList chave = cortaClassificacao(texto);
        return produtos.findNearest(QVariantList{filial} + QVariantList(chave.begin(), chave.end()));
    }
    case OrdemProduto::NivelAlfa: {
        QStringList chave = cortaNivelAlfa(texto);
        // The sixth part is the name, whose accents are removed to match the way names are stored.
        if (chave.size() > 5)
            chave[5] = textoSemAcento(chave[5]);  // names are kept in capitals
        return produtos.findNearest(QVariantList{filial} + QVariantList(chave.begin(), chave.end()));
    }
    case OrdemProduto::Formula: {
        const auto linha = primeiraFormula(produtos, filial, texto);
        // This fails when no formula matches or the cursor cannot reach the bookmarked row.
        return linha && produtos.gotoBookmark({*linha});
    }
    default: break;
    }
    const QString campo = campoPorPrefixo(ordem);
    const Condicao lista = condicaoDaLista(produtos, filial);
    if (const auto linha = primeiroProdutoPorPrefixo(produtos.store().db(), campo, lista.sql, lista.valores, texto);
        linha && produtos.gotoBookmark({*linha}))
        return true;
    // When the SQL search finds nothing or the bookmark fails, the cursor falls back to the
    // nearest key of the branch and the text with its accents removed.
    return produtos.findNearest({filial, textoSemAcento(texto)});
}

QString filtroFilial(int filial) { return u"Filial = %1"_s.arg(filial); }

QString filtroInicial(int filial) { return filtroFilial(filial) + u" and SITUACAO = '1'"_s; }

QString filtroProdutos(int filial, const FiltroProdutos& filtro)
{
    QString f = filtroFilial(filial);
    if (filtro.situacao == SituacaoProduto::Ativos)
        f += u" and SITUACAO = '1'"_s;
    else if (filtro.situacao == SituacaoProduto::Inativos)
        f += u" and (SITUACAO <> '1' or SITUACAO is null)"_s;  // no situation is not active either
    // Each filter box maps to one column; a box that is empty or holds only blanks adds no
    // condition.
    const std::pair<const char16_t*, const QString*> caixas[] = {
        {u"REFERENCIA", &filtro.referencia}, {u"RefFornec", &filtro.refFornecedor}, {u"NOME2", &filtro.nome2},
        {u"NOME3", &filtro.nome3},           {u"CLAS_FISC", &filtro.ncm},           {u"UNID_PAD", &filtro.unidade},
        {u"MARCA", &filtro.marca},
    };
    for (const auto& [campo, texto] : caixas) {
        const QString valor = texto->trimmed();
        // The trimmed value is written through literalExato, so it must match the column exactly.
        if (!valor.isEmpty())
            f += u" and "_s + QString::fromUtf16(campo) + u" = "_s + literalExato(valor);
    }
    return f;
}

Decimal4 saldoPedidosEmAberto(Database& db, int filial, qint64 codigo)
{
    // Only positive balances are summed, from the branch's orders whose SISTEMA is "0"; when there
    // are none, the result is 0.
    return d4(db.cached(u"SELECT SUM(\"Saldo\") FROM \"Pdcpi\" WHERE \"Filial\" = ? AND \"SISTEMA\" = ? "
                        u"AND \"Cod_Reduz\" = ? AND \"Saldo\" > 0"_s)
                  .bindList({filial, u"0"_s, codigo})
                  .scalar());
}

InformacoesProduto informacoesProduto(Store& store, const ContextoEstoque& contexto, qint64 codigo, QDate hoje)
{
    Database& db = store.db();
    InformacoesProduto info;
    info.SaldoPedAberto = saldoPedidosEmAberto(db, contexto.filial, codigo);
    const Mes mes = *Mes::daData(hoje);
    // The month's physical balance is recalculated first, so the Sldpr sum below reads current
    // figures.
    AtualizaSaldoFisico(store, contexto, mes, codigo, {}, 1, false);
    info.EstqFisico = d4(db.cached(u"SELECT SUM(\"Fisico\") FROM \"Sldpr\" WHERE \"Filial\" = ? AND \"Ano_Mes\" = ? "
                                   u"AND \"Cod_Reduz\" = ?"_s)
                             .bindList({contexto.filial, mes.anoMes(), codigo})
                             .scalar());
    Statement& st = db.cached(u"SELECT \"ULTIMOCUST\", \"QTD_MIN\", \"QTD_PTOENC\", \"PRECO_ENTR\" FROM \"Estproma\" "
                              u"WHERE \"Filial\" = ? AND \"Cod_Reduz\" = ?"_s);
    st.bindList({contexto.filial, codigo});
    if (st.next()) {
        info.UltCusto = d4(st.value(0));
        info.EstqMinimo = d4(st.value(1));
        info.EstqPtoEncomenda = d4(st.value(2));
        info.PrecoEntrada = d4(st.value(3));
        // Only the first row is read; reset frees the cached statement for the next call. When no
        // Estproma row exists, the four fields keep their defaults.
        st.reset();
    }
    return info;
}

QString DerivadosDaLista::Classi(const CampoProduto& campo) const
{
    // the derived "Classificação": Nivel1 ... Nivel5 joined, as calculaDerivados gives it
    QString s;
    // Nivel1 "01", Nivel2 "02" and empty later levels give "0102".
    for (int nivel = 1; nivel <= 5; ++nivel)
        s += campo(u"Nivel%1"_s.arg(nivel)).toString();
    return s;
}

QString DerivadosDaLista::NomeNivel3(const CampoProduto& campo)
{
    // The cache key is branch plus Nivel3, so products sharing a level-3 code look up its name
    // once for each DerivadosDaLista.
    const QString chave = campo(u"Filial"_s).toString() + u'|' + campo(u"Nivel3"_s).toString();
    const auto it = nivel3_.constFind(chave);
    if (it != nivel3_.constEnd())
        return it.value();
    // On a cache miss all derived values are calculated, but only NomeNivel3 is kept.
    const QString nome = calculaDerivados(db_, campo).NomeNivel3;
    nivel3_.insert(chave, nome);
    return nome;
}

Consulta consultaLogDescricao(int filial, qint64 codigo)
{
    // Changes are listed oldest first, with the key bound as parameters.
    return {u"SELECT \"DataAlteracao\", \"Descricao\" FROM \"Sped_AlteraProduto\" WHERE \"Filial\" = ? "
            u"AND \"Cod_Reduz\" = ? ORDER BY \"DataAlteracao\""_s,
            {filial, codigo}};
}

}  // namespace pcp

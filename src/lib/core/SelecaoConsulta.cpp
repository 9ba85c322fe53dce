/*
 * Builds the SQL and bound parameters behind the multiple-selection list and tracks the rows
 * picked. `montaConsultaSelecao` shapes a caller's query once, adding columns and sometimes a
 * replacement query for known tables. `comandoPesquisa` and `comandoDoCodigo` then add one
 * condition to that query through `junta`, consulting the store's table definitions to decide
 * whether a column compares as a number. `ItensSelecionados` keeps the picked codes in order, with
 * a set for duplicate checks. `codigosDoTexto` goes the other way, reading codes back out of a
 * joined string.
 */
#include "SelecaoConsulta.h"

#include "PadraoLike.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Default grid widths of the Codigo and Descricao columns, widened or narrowed by particular
// tables.
constexpr int kLarguraCodigo = 80;
constexpr int kLarguraDescricao = 300;

// Each field name serves as both the query column and the grid title.
QList<ColunaSelecao> colunasDeCampos(const QList<std::pair<const char16_t*, int>>& campos)
{
    QList<ColunaSelecao> out;
    for (const auto& [campo, largura] : campos)
        out << ColunaSelecao{QString::fromUtf16(campo), QString::fromUtf16(campo), largura};
    return out;
}

// The declaration of the column a query reads, from the tables it names; nothing
// when no declared table has it.
const FieldDef* campoDaColuna(Store& store, const QString& base, const QString& coluna)
{
    // Finds every table name after "from" or "join", optionally quoted, in any letter case.
    static const QRegularExpression tabela(u"\\b(?:from|join)\\s+\"?([A-Za-z_][A-Za-z0-9_]*)"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    // A qualified or quoted column such as `c."Nome"` is looked up as Nome.
    const QString nome = coluna.section(u'.', -1).remove(u'"');
    for (auto it = tabela.globalMatch(base); it.hasNext();) {
        try {
            // Tables are tried in the order they appear in the query. The first declared one with
            // the field wins.
            if (const FieldDef* f = store.table(it.next().captured(1)).findField(nome))
                return f;
        } catch (const DbError&) {
            // a table the program does not declare: its columns are searched as text
        }
    }
    return nullptr;
}

bool colunaInteira(Store& store, const ConsultaSelecao& consulta, const QString& coluna)
{
    const FieldDef* f = campoDaColuna(store, consulta.base, coluna);
    // A column with no declaration counts as text, so searches on it use "like".
    return f && isIntegral(f->type);
}

// The base query, the fixed condition, one more condition and the order.
ComandoSelecao junta(const ConsultaSelecao& consulta, const QString& filtro, const QVariantList& valores)
{
    // Condition parameters come first and filter values after, matching the order of the "?" in
    // the SQL text.
    ComandoSelecao c{consulta.base, consulta.parametrosCondicao};
    if (!consulta.condicao.isEmpty())
        c.sql += u' ' + consulta.condicao;
    if (!filtro.isEmpty()) {
        // With condition "Where A = ?" and filter "B = ?", the result is "base Where A = ? and B =
        // ? Order by ...". With no condition, the filter opens its own Where.
        c.sql += (consulta.condicao.isEmpty() ? u" Where "_s : u" and "_s) + filtro;
        c.parametros += valores;
    }
    if (!consulta.ordem.isEmpty())
        c.sql += u' ' + consulta.ordem;
    return c;
}

std::optional<qint64> numero(const QString& texto)
{
    bool ok = false;
    // Surrounding blanks are ignored: " 12 " gives 12, while "12a" or "" give nothing.
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

}  // namespace

ConsultaSelecao montaConsultaSelecao(const QString& base, const QString& condicao, const QString& ordem,
                                     const QString& colunaCodigo, const QString& colunaDescricao,
                                     const QVariantList& parametrosCondicao)
{
    // The last value sets the initial "Pesquisar Em" to Codigo; product and client queries switch
    // it to Descricao.
    ConsultaSelecao c{base, condicao, parametrosCondicao, ordem, colunaCodigo, colunaDescricao, {}, u"Codigo"_s};
    // the list is read in pages: without an order of its own it needs a stable one
    if (c.ordem.isEmpty())
        c.ordem = u"Order by "_s + colunaCodigo;
    int larguraCodigo = kLarguraCodigo;
    int larguraDescricao = kLarguraDescricao;
    QList<ColunaSelecao> extras;
    // Table names are matched by substring in the upper-cased query, so one name inside another
    // also matches.
    const QString tabelas = base.toUpper();
    // "ESTPROMA" is also part of "ESTPROMANCM", hence the exclusion: that table keeps the caller's
    // query and only widens the two main columns.
    if (tabelas.contains(u"ESTPROMA"_s) && !tabelas.contains(u"ESTPROMANCM"_s)) {
        c.base = u"Select Cod_Reduz as Codigo, Nome1 as Descricao, Unid_Pad, Marca, Referencia, Filial, "
                 u"Situacao, RefFornec, NOME2, LOCALIZA from Estproma"_s;
        extras = colunasDeCampos({{u"Unid_Pad", 30}, {u"Marca", 100}, {u"Referencia", 100},
                                  {u"RefFornec", 100}, {u"NOME2", 100}, {u"LOCALIZA", 100}});
        c.pesquisaPadrao = u"Descricao"_s;
    }
    if (tabelas.contains(u"ESTPROMANCM"_s)) {
        larguraCodigo = 100;
        larguraDescricao = 390;
    }
    if (tabelas.contains(u"CARIMBO"_s)) {
        larguraDescricao = 100;
        // Six columns CAR_DESC1..CAR_DESC6 titled "Linha 1".."Linha 6"; the first is 100 wide, the
        // rest 125.
        for (int i = 1; i <= 6; ++i)
            extras << ColunaSelecao{u"CAR_DESC%1"_s.arg(i), u"Linha %1"_s.arg(i), i == 1 ? 100 : 125};
    }
    if (tabelas.contains(u"CONTASREFERENCIAL"_s))
        extras << ColunaSelecao{u"DtInicioValidade"_s, u"Inicio Validade"_s, 70}
               << ColunaSelecao{u"DtFimValidade"_s, u"Fim Validade"_s, 70} << ColunaSelecao{u"Tipo"_s, u"Tipo"_s, 20};
    if (tabelas.contains(u"CLIFOR"_s)) {
        c.base = u"Select Cod_Clifor as Codigo, Nome as Descricao, FANTASIA, CIDADE, BAIRRO, ENDERECO, "
                 u"COMPLEMENTO, CGC, TELEFONE1, E_Mail, Observacao, Observa2 from Clifor"_s;
        // Assignment, not append, so a CLIFOR query discards extras added by earlier matches.
        extras = colunasDeCampos({{u"FANTASIA", 100}, {u"CIDADE", 125}, {u"BAIRRO", 125}, {u"ENDERECO", 175},
                                  {u"COMPLEMENTO", 120}, {u"CGC", 100}, {u"TELEFONE1", 100}, {u"E_Mail", 100},
                                  {u"Observacao", 100}, {u"Observa2", 100}});
        c.pesquisaPadrao = u"Descricao"_s;
    }
    // Codigo and Descricao always lead, matching the first two columns the base query must return.
    c.colunas << ColunaSelecao{u"Codigo"_s, u"Codigo"_s, larguraCodigo}
              << ColunaSelecao{u"Descricao"_s, u"Descricao"_s, larguraDescricao} << extras;
    return c;
}

QString colunaDoTitulo(const ConsultaSelecao& consulta, const QString& titulo)
{
    // The query exposes these two under aliases, so searches must use the real table columns.
    if (titulo == u"Codigo"_s)
        return consulta.colunaCodigo;
    if (titulo == u"Descricao"_s)
        return consulta.colunaDescricao;
    for (const ColunaSelecao& c : consulta.colunas)
        if (c.titulo == titulo)
            return c.campo;
    // An unknown title is used as a column name as it is.
    return titulo;
}

ResultadoPesquisa comandoPesquisa(Store& store, const ConsultaSelecao& consulta, const PesquisaSelecao& pesquisa)
{
    // Without a column or value the whole list is returned, with the fixed condition only.
    if (pesquisa.pesquisarEm.isEmpty() || pesquisa.valor.isEmpty())
        return {junta(consulta, {}, {}), {}};
    const QString coluna = colunaDoTitulo(consulta, pesquisa.pesquisarEm);
    if (colunaInteira(store, consulta, coluna)) {
        const auto n = numero(pesquisa.valor);
        // A non-number for a numeric column yields a refusal and no statement, rather than a query
        // doomed to fail.
        if (!n)
            return {{}, u"Informe um número para pesquisar em %1: \"%2\" não é um número."_s.arg(
                            pesquisa.pesquisarEm, pesquisa.valor)};
        return {junta(consulta, coluna + u" = ?"_s, {*n}), {}};
    }
    // textoLiteralLike neutralises the user's wildcards; only the added "%" act as such. With
    // Iniciando, "ab" gives "ab%"; with Contendo it gives "%ab%".
    QString padrao = textoLiteralLike(pesquisa.valor) + u'%';
    if (pesquisa.logico == LogicoSelecao::Contendo)
        padrao.prepend(u'%');
    const Database& db = store.db();
    // semAcento wraps both the column and the parameter, so accents are ignored on each side.
    // kEscapeLike is appended to pair with the escaping done by textoLiteralLike.
    return {junta(consulta, db.semAcento(coluna) + u" like "_s + db.semAcento(u"?"_s) + QString::fromUtf16(kEscapeLike), {padrao}),
            {}};
}

std::optional<ComandoSelecao> comandoDoCodigo(Store& store, const ConsultaSelecao& consulta, const QString& codigo)
{
    if (!colunaInteira(store, consulta, consulta.colunaCodigo))
        return junta(consulta, consulta.colunaCodigo + u" = ?"_s, {codigo});
    const auto n = numero(codigo);
    if (!n)
        return std::nullopt;
    return junta(consulta, consulta.colunaCodigo + u" = ?"_s, {*n});
}

ItensSelecionados::Inclusao ItensSelecionados::inclui(const QString& codigo, const QString& descricao)
{
    // The maximum is checked before duplicates: a full list answers NoMaximo even for a code
    // already chosen.
    if (noMaximo())
        return Inclusao::NoMaximo;
    if (codigos_.contains(codigo))
        return Inclusao::JaEscolhido;
    itens_ << Item{codigo, descricao};
    // `codigos_` holds exactly the codes in `itens_`. Every change updates both so `contem`
    // matches the list.
    codigos_.insert(codigo);
    return Inclusao::Incluido;
}

void ItensSelecionados::remove(int posicao)
{
    // An out-of-range position is ignored.
    if (posicao < 0 || posicao >= itens_.size())
        return;
    codigos_.remove(itens_[posicao].codigo);
    itens_.removeAt(posicao);
}

void ItensSelecionados::limpa()
{
    itens_.clear();
    codigos_.clear();
}

QString ItensSelecionados::texto(const QString& aspas) const
{
    QStringList partes;
    for (const Item& i : itens_)
        partes << aspas + i.codigo + aspas;
    // With aspas "'" and codes 1 and 2, gives "'1','2'". An empty quote gives "1,2".
    return partes.join(u',');
}

QStringList codigosDoTexto(const QString& texto, const QString& aspas)
{
    QString limpo = texto;
    if (!aspas.isEmpty())
        limpo.remove(aspas);
    QStringList out;
    // "'1', '2',," gives ["1", "2"]: pieces are trimmed and blank ones dropped.
    for (const QString& parte : limpo.split(u','))
        if (!parte.trimmed().isEmpty())
            out << parte.trimmed();
    return out;
}

}  // namespace pcp

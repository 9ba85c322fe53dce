/*
 * Builds the product movement statement from the screen's filter texts. `montaConsultaMovProduto`
 * validates the dates and code lists and returns an error text on the first bad one. It appends
 * each active filter to one WHERE clause while pushing its values onto `params` in placeholder
 * order. The totals statement reuses the same FROM and WHERE, so one parameter list serves both.
 * The ORDER BY column is taken only from `colunasMovProduto` and is qualified by
 * `expressaoDeOrdem`.
 */
#include "ConsultaMovProduto.h"

#include "Formats.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The select list: Notai's item, its header's history and issue date, the
// client's name, the product's references and brand, the item's total.
const QString kSelect =
    u" SELECT Notai.Filial, Notai.Num_Nota, Notai.Tipo_Nota, Notai.Cod_Clifor, Notai.DT_ENTRADA, Notai.Num_Item,"
    " Notai.Cod_Reduz, Notai.DESCR_PROD, Notai.TAMANHO, Notai.QUANTIDADE, Notai.PRECO_UNIT, Notai.BT_ICMS,"
    " Notai.BI_ICMS, Notai.BO_ICMS, Notas.Est_Hist, Histest.DESCR_HIST, Notas.Dt_Emissao AS DT_EMISSAO,"
    " Clifor.NOME, Estproma.REFERENCIA, Estproma.RefFornec, Estproma.MARCA,"
    " (COALESCE(Notai.BT_ICMS, 0) + COALESCE(Notai.BO_ICMS, 0) + COALESCE(Notai.BI_ICMS, 0)) AS Calc_TOTALITEM"_s;

// All joins are inner, so an item whose header, client, product or history row is missing is left
// out of both the rows and the totals.
const QString kFrom =
    u" FROM Notai"
    " INNER JOIN Notas ON Notas.Filial = Notai.Filial AND Notas.Num_Nota = Notai.Num_Nota"
    " AND Notas.Tipo_Nota = Notai.Tipo_Nota AND Notas.Cod_Clifor = Notai.Cod_Clifor"
    " AND Notas.DT_ENTRADA = Notai.DT_ENTRADA"
    " INNER JOIN Clifor ON Clifor.Filial = Notai.Filial AND Clifor.Cod_Clifor = Notai.Cod_Clifor"
    " INNER JOIN Estproma ON Estproma.Filial = Notai.Filial AND Estproma.Cod_Reduz = Notai.Cod_Reduz"
    " INNER JOIN HistEst Histest ON Histest.Est_Hist = Notas.Est_Hist"_s;

// How each sortable column is named in ORDER BY.
QString expressaoDeOrdem(const QString& coluna)
{
    static const QStringList deNotas{u"Est_Hist"_s};
    // Aliases from the select list are ordered by their alias.
    if (coluna == u"Calc_TOTALITEM"_s || coluna == u"DT_EMISSAO"_s)
        return coluna;
    if (deNotas.contains(coluna))
        return u"Notas."_s + coluna;
    if (coluna == u"NOME"_s)
        return u"Clifor.NOME"_s;
    if (coluna == u"DESCR_HIST"_s)
        return u"Histest.DESCR_HIST"_s;
    if (coluna == u"REFERENCIA"_s || coluna == u"RefFornec"_s || coluna == u"MARCA"_s)
        return u"Estproma."_s + coluna;
    // Every column not named above belongs to Notai.
    return u"Notai."_s + coluna;
}

// For example, 3 gives "?, ?, ?" and 0 gives an empty text.
QString marcadores(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << u"?"_s;
    return m.join(u", "_s);
}

}  // namespace

const QList<ColunaMovProduto>& colunasMovProduto()
{
    static const QList<ColunaMovProduto> colunas{
        {u"Filial"_s, u"Filial"_s},        {u"Num_Nota"_s, u"Nota"_s},
        {u"Tipo_Nota"_s, u"Tipo Nf"_s},    {u"Cod_Clifor"_s, u"Cliente"_s},
        {u"NOME"_s, u"Nome"_s},            {u"DT_ENTRADA"_s, u"Dt Entrada"_s},
        {u"DT_EMISSAO"_s, u"Dt Emissão"_s}, {u"Cod_Reduz"_s, u"Produto"_s},
        {u"DESCR_PROD"_s, u"Descrição"_s}, {u"TAMANHO"_s, u"Tamanho"_s},
        {u"QUANTIDADE"_s, u"Qtd"_s},       {u"PRECO_UNIT"_s, u"Preco Unit"_s},
        {u"Est_Hist"_s, u"Historico"_s},   {u"DESCR_HIST"_s, u"Desc. Historico"_s},
        {u"Calc_TOTALITEM"_s, u"Total Item"_s}, {u"REFERENCIA"_s, u"Referência"_s},
        {u"RefFornec"_s, u"Ref. Fornecedor"_s}, {u"MARCA"_s, u"Marca"_s},
    };
    return colunas;
}

std::optional<QList<qint64>> listaDeCodigos(const QString& texto)
{
    QList<qint64> codigos;
    // A blank text means no filter, which is different from an invalid list.
    if (texto.trimmed().isEmpty())
        return codigos;
    // Pieces are split on commas only: "1, 2" gives {1, 2}, while "1,,2" or "1," has an empty
    // piece that fails to parse.
    for (const QString& parte : texto.split(u',')) {
        const QString p = parte.trimmed();
        bool ok = false;
        const qint64 codigo = p.toLongLong(&ok);
        // A leading '+' is rejected even though `toLongLong` accepts it; a negative code passes.
        if (!ok || p.startsWith(u'+'))
            return std::nullopt;
        codigos << codigo;
    }
    return codigos;
}

MontagemMovProduto montaConsultaMovProduto(const FiltroMovProduto& f)
{
    ConsultaMovProduto c;
    // Every placeholder appended below must push its value in the same order.
    QString where = u" WHERE Notai.Filial = ?"_s;
    c.params << f.filial;

    const QString ini = f.dataInicial.trimmed(), fim = f.dataFinal.trimmed();
    const auto di = parseDate(ini), df = parseDate(fim);
    if ((!ini.isEmpty() && !di) || (!fim.isEmpty() && !df))
        return {std::nullopt, u"Data inválida"_s};
    // one date alone would not filter: the list would hold every date without a word
    if (ini.isEmpty() != fim.isEmpty())
        return {std::nullopt, ini.isEmpty() ? u"Informe também a Dt Emissão Inicial, ou deixe as duas datas em branco."_s
                                            : u"Informe também a Dt Emissão Final, ou deixe as duas datas em branco."_s};
    if (di && df) {
        where += u" AND Notai.DT_ENTRADA >= ? AND Notai.DT_ENTRADA <= ?"_s;
        c.params << *di << *df;
    }

    const std::pair<const QString*, QString> listas[] = {
        {&f.historicos, u"Notas.Est_Hist"_s},
        {&f.produtos, u"Notai.Cod_Reduz"_s},
        {&f.clientes, u"Notai.Cod_Clifor"_s},
    };
    // The order of this array fixes the order of both the clauses and their values.
    for (const auto& [texto, coluna] : listas) {
        const auto codigos = listaDeCodigos(*texto);
        if (!codigos)
            return {std::nullopt, u"Lista de códigos inválida: "_s + *texto};
        if (codigos->isEmpty())
            continue;
        where += u" AND "_s + coluna + u" IN ("_s + marcadores(codigos->size()) + u")"_s;
        for (qint64 codigo : *codigos)
            c.params << codigo;
    }

    const std::pair<const QString*, QString> textos[] = {
        {&f.referencia, u"Estproma.Referencia"_s},
        {&f.refFornecedor, u"Estproma.RefFornec"_s},
        {&f.marca, u"Estproma.Marca"_s},
    };
    for (const auto& [texto, coluna] : textos) {
        if (texto->trimmed().isEmpty())
            continue;
        where += u" AND "_s + coluna + u" = ?"_s;
        // The value is bound as typed, untrimmed, and compared with '='.
        c.params << *texto;
    }

    QString ordem = u"DT_ENTRADA"_s;
    for (const ColunaMovProduto& col : colunasMovProduto())
        if (col.campo.compare(f.ordem, Qt::CaseInsensitive) == 0)
            ordem = col.campo;
    // the item's key after the chosen column keeps the paging stable
    c.sql = kSelect + kFrom + where + u" ORDER BY "_s + expressaoDeOrdem(ordem)
            + u", Notai.DT_ENTRADA, Notai.Num_Nota, Notai.Tipo_Nota, Notai.Cod_Clifor, Notai.Num_Item"_s;
    // The totals share `where` and therefore take the same `params`.
    c.sqlTotais = u" SELECT SUM(Notai.QUANTIDADE),"
                  " SUM(COALESCE(Notai.BT_ICMS, 0) + COALESCE(Notai.BO_ICMS, 0) + COALESCE(Notai.BI_ICMS, 0))"_s
                  + kFrom + where;
    return {std::move(c), {}};
}

}  // namespace pcp

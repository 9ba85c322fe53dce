/*
 * Turns a rastreia-lote command line into one of two traceability queries and prints the rows that
 * query returns. consultaDaLinha picks the form by which options are present, requires every
 * option of that form plus --item, and parses each number against the catalog field it will be
 * compared to. imprimeRastreio formats each value by its column, measures the widest cell of each
 * column with the titles included, and writes either aligned text or CSV lines.
 */
#include "LoteRastreio.h"

#include "Formats.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Options that only the lot form takes. --item belongs to both forms, so it is in neither list and
// is added when checking what is missing.
const QStringList kDoLote = {u"--fornecedor"_s, u"--nota"_s, u"--tipo"_s, u"--data"_s};
const QStringList kDoItem = {u"--pedido"_s, u"--cliente"_s};

QDate dataDaOpcao(const LinhaLote& l, const QString& opcao)
{
    // The value is trimmed first, so spaces around the argument do not make an otherwise valid
    // date fail.
    const QDate d = QDate::fromString(l.valor(opcao).trimmed(), u"dd/MM/yyyy"_s);
    if (!d.isValid())
        throw Recusa{u"Valor inválido para %1: %2 (use dd/mm/aaaa)"_s.arg(opcao, l.valor(opcao))};
    return d;
}

// A column's value as the user reads it.
QString texto(const QString& coluna, const QVariant& v, bool csv)
{
    // A null value gives an empty cell in both outputs.
    if (v.isNull())
        return {};
    // Quantities keep four decimals. In CSV, 1234.5 becomes "1234,5000": the point is swapped for
    // a decimal comma and there is no thousands separator.
    if (coluna == u"Quantidade"_s)
        return csv ? QString::number(v.toDouble(), 'f', 4).replace(u'.', u',')
                   : formatMask(u"###,##0.0000"_s, v.toDouble());
    // Only the first ten characters are parsed, so an ISO date followed by a time still reads as a
    // date. It is printed as day/month/year.
    if (coluna == u"Data"_s || coluna == u"Entrada"_s)
        return QDate::fromString(v.toString().left(10), Qt::ISODate).toString(u"dd/MM/yyyy"_s);
    return v.toString();
}

QString campoCsv(QString t)
{
    // A field is quoted only when it holds the separator, a quote or a newline. Inner quotes are
    // doubled, so a"b becomes "a""b".
    if (t.contains(u';') || t.contains(u'"') || t.contains(u'\n')) {
        t.replace(u"\""_s, u"\"\""_s);
        return u'"' + t + u'"';
    }
    return t;
}

}  // namespace

ConsultaRastreio consultaDaLinha(const LinhaLote& l, int filial)
{
    // The form is chosen only by which options appear on the line.
    const bool doLote = std::any_of(kDoLote.begin(), kDoLote.end(), [&](const QString& o) { return l.tem(o); });
    const bool doItem = std::any_of(kDoItem.begin(), kDoItem.end(), [&](const QString& o) { return l.tem(o); });
    // Both forms named (mixed options) and neither named (only --item, or nothing) are refused
    // alike.
    if (doLote == doItem)
        throw Recusa{u"Informe o lote (--fornecedor, --nota, --tipo, --data, --item) ou o item do pedido "
                     "(--pedido, --cliente, --item), não os dois"_s};
    // The parser's required list for rastreia-lote is empty, so this loop is the only check that
    // every option of the chosen form, plus --item, is there.
    for (const QString& o : (doLote ? kDoLote : kDoItem) + QStringList{u"--item"_s})
        if (!l.tem(o))
            throw Recusa{u"Falta a opção "_s + o};
    // Each number goes through the column it will be matched against, with minimum 0, so a value
    // that field cannot hold is refused as a Recusa.
    if (doLote)
        return consultaDoLote(filial, {inteiroDosCampos(l, u"--fornecedor"_s, {u"Benef.OCodClifor"_s}, 0),
                                       inteiroDosCampos(l, u"--nota"_s, {u"Benef.ONum_Nota"_s}, 0),
                                       inteiroDosCampos(l, u"--tipo"_s, {u"Benef.OTipo_Nota"_s}, 0),
                                       dataDaOpcao(l, u"--data"_s),
                                       inteiroDosCampos(l, u"--item"_s, {u"Benef.ONum_Item"_s}, 0)});
    return consultaDoItemPedido(filial, {inteiroDosCampos(l, u"--pedido"_s, {u"Pdcpi.Num_Pdcp"_s}, 0),
                                         inteiroDosCampos(l, u"--cliente"_s, {u"Pdcpi.Cod_Clifor"_s}, 0),
                                         inteiroDosCampos(l, u"--item"_s, {u"Pdcpi.Num_Item"_s}, 0)});
}

int imprimeRastreio(Database& db, const ConsultaRastreio& consulta, bool csv, std::FILE* f)
{
    // The titles are row zero. That way they count toward the column widths, and the returned
    // count subtracts one for them.
    QList<QStringList> linhas{consulta.titulos};
    for (const QVariantList& v : leRastreio(db, consulta)) {
        QStringList l;
        for (qsizetype c = 0; c < consulta.colunas.size(); ++c)
            l << texto(consulta.colunas[c], v.value(c), csv);
        linhas << l;
    }
    // Without a file the rows are still read and formatted, so the caller gets the count without
    // any output.
    if (!f)
        return int(linhas.size() - 1);
    // Each column is as wide as its longest cell in any row, the title included.
    QList<qsizetype> larguras(consulta.colunas.size(), 0);
    for (const QStringList& l : linhas)
        for (qsizetype c = 0; c < l.size(); ++c)
            larguras[c] = std::max(larguras[c], l[c].size());
    for (const QStringList& l : linhas) {
        QStringList campos;
        for (qsizetype c = 0; c < l.size(); ++c) {
            // Only the quantity column is right-justified, so its numbers line up at the right
            // edge.
            const bool numero = consulta.colunas[c] == u"Quantidade"_s;
            campos << (csv ? campoCsv(l[c])
                           : numero ? l[c].rightJustified(larguras[c]) : l[c].leftJustified(larguras[c]));
        }
        QString linha = csv ? campos.join(u';') : campos.join(u"  "_s);
        // In aligned text, padding the last column leaves trailing spaces, and these are cut. CSV
        // fields are never padded.
        while (!csv && linha.endsWith(u' '))
            linha.chop(1);
        std::fprintf(f, "%s\n", qUtf8Printable(linha));
    }
    std::fflush(f);
    return int(linhas.size() - 1);
}

}  // namespace pcp

// The requirements' filters as typed, and their result as CSV.
#include "NecessidadesMP.h"

#include "Formats.h"
#include "ListagemTexto.h"

#include <QSaveFile>
#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// A whole number as typed; an empty box is none.
bool leInteiro(const QString& texto, std::optional<qint64>& valor)
{
    // Cleared first, so an empty box, or text that fails to convert, leaves no value behind.
    valor.reset();
    if (texto.trimmed().isEmpty())
        return true;
    // toInteger reports text that is no whole number by throwing ConversionError, and that becomes
    // a plain refusal here.
    try {
        valor = toInteger(texto);
    } catch (const ConversionError&) {
        return false;
    }
    // A number that converts but lies outside the 32-bit signed range is refused too: "3000000000"
    // converts, yet false is returned.
    return *valor >= std::numeric_limits<qint32>::min() && *valor <= std::numeric_limits<qint32>::max();
}

// A refusal carries no parameters, only the field to point at and the message.
CriticaNecessidades recusa(int campo, const QString& erro) { return {std::nullopt, campo, erro}; }

// As the grid shows it (the same rounding), without the thousands' points.
QString numero(double v) { return formatMask(u"#,###,##0.000"_s, v).remove(u'.'); }

// Quotes a cell only when it holds the separator, a quote or a line break, and doubles any quote
// inside it: a"b;c becomes "a""b;c".
QString celula(const QString& texto)
{
    if (!texto.contains(u';') && !texto.contains(u'"') && !texto.contains(u'\n'))
        return texto;
    return u'"' + QString(texto).replace(u"\""_s, u"\"\""_s) + u'"';
}

}  // namespace

// Checks the boxes in screen order and stops at the first refusal, so the field number points at
// the earliest bad box. The warehouse lookup runs only once everything else has passed.
CriticaNecessidades criticaNecessidades(Database& db, int filial, QDate hoje, const QString& horizonte,
                                        const QString& trilhoDe, const QString& trilhoAte,
                                        const QString& deposito)
{
    ParametrosNecessidades p;
    p.hoje = hoje;
    std::optional<qint64> dias, de, ate, dep;
    // The horizon is the one box that must be filled: an empty box gives no value and is refused
    // just like 0 or 367.
    if (!leInteiro(horizonte, dias) || !dias || *dias < 1 || *dias > kMaiorHorizonte)
        return recusa(0, u"Horizonte inválido: informe de 1 a %1 dias"_s.arg(kMaiorHorizonte));
    if (!leInteiro(trilhoDe, de))
        return recusa(1, u"Trilho inicial inválido"_s);
    if (!leInteiro(trilhoAte, ate))
        return recusa(2, u"Trilho final inválido"_s);
    // Applies only when both ends are typed, since a single end leaves the range open on the other
    // side. A range from 5 to 3 is refused on the last rail's field.
    if (de && ate && *ate < *de)
        return recusa(2, u"O trilho final é menor que o inicial"_s);
    if (!leInteiro(deposito, dep))
        return recusa(3, u"Depósito inválido"_s);
    // dias is known to lie in 1..366 here, so narrowing it to int loses nothing.
    p.dias = int(*dias);
    p.trilhoDe = de;
    p.trilhoAte = ate;
    // An empty warehouse box means warehouse 1, which skips the lookup below.
    p.deposito = dep.value_or(1);
    // Any other warehouse must have a row in Deposito for this branch; the query asks only whether
    // that row exists.
    if (p.deposito != 1) {
        Statement st = db.prepare(u"SELECT 1 FROM Deposito WHERE Filial = ? AND Cod_Deposi = ?"_s);
        st.bindInt(1, filial).bindInt(2, p.deposito);
        if (!st.next())
            return recusa(3, u"Depósito %1 não cadastrado"_s.arg(p.deposito));
    }
    // Acceptance is field 0 with no message; callers tell it from a refusal by parametros being
    // set.
    return {p, 0, {}};
}

QString csvNecessidades(const ResultadoNecessidades& r)
{
    // The title row has seven columns, matching the seven cells appended for each material below.
    QString csv = u"Código;Nome;Unidade;Estoque hoje;Necessário;Primeira falta;Falta\n"_s;
    // The code is a bare number and needs no quoting. A material without a shortage gets an empty
    // date cell, so every row keeps seven cells.
    for (const NecessidadeMP& m : r.materiais)
        csv += QStringList{QString::number(m.codigo),
                           celula(m.nome),
                           celula(m.unidade),
                           numero(m.estoqueHoje),
                           numero(m.necessario),
                           m.primeiraFalta ? m.primeiraFalta->toString(u"dd/MM/yyyy"_s) : QString(),
                           numero(m.falta)}
                   .join(u';') +
               u'\n';
    return csv;
}

QString gravaCsvNecessidades(const QString& arquivo, const ResultadoNecessidades& r)
{
    // QSaveFile writes to a temporary file and replaces `arquivo` only on commit, so a failure
    // leaves any earlier file untouched.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return u"Não foi possível gravar %1: %2"_s.arg(arquivo, f.errorString());
    f.write("\xEF\xBB\xBF");
    f.write(csvNecessidades(r).toUtf8());
    // Commit is the moment the file appears under its name; a failure here gets the same message
    // as a failed open.
    if (!f.commit())
        return u"Não foi possível gravar %1: %2"_s.arg(arquivo, f.errorString());
    // An empty string tells the caller the file was written.
    return {};
}

void listaNecessidades(RelatorioTexto& relatorio, const ResultadoNecessidades& r)
{
    const ParametrosNecessidades& p = r.parametros;
    // The first arg call fills %1 and %2 with the horizon's first and last day; the second fills
    // %3 with the warehouse.
    QString subtitulo = u"De %1 a %2, depósito %3"_s.arg(p.hoje.toString(u"dd/MM/yyyy"_s),
                                                          p.ultimoDia().toString(u"dd/MM/yyyy"_s))
                            .arg(p.deposito);
    // The rail range is shown only when it was filtered, and an open end prints as "...": a first
    // rail of 10 alone gives "trilhos 10 a ...".
    if (p.trilhoDe || p.trilhoAte)
        subtitulo += u", trilhos %1 a %2"_s.arg(p.trilhoDe ? QString::number(*p.trilhoDe) : u"..."_s,
                                                 p.trilhoAte ? QString::number(*p.trilhoAte) : u"..."_s);
    ListagemTexto l(relatorio, u"NECESSIDADES DE MATERIA-PRIMA"_s, subtitulo);
    const QString mascara = u"###,###,##0.000"_s;
    // Every quantity is right-justified in 15 columns, so it ends under the end of its title.
    auto valor = [&](double v) { return formatMask(mascara, v).rightJustified(15); };
    l.setTitulos({{{1, u"CODIGO"_s}, {10, u"NOME"_s}, {56, u"UN"_s}, {61, u"  ESTOQUE HOJE"_s},
                   {78, u"     NECESSARIO"_s}, {96, u"1A. FALTA"_s}, {110, u"          FALTA"_s}},
                  {}});
    // Names are cut to 45 characters so that, starting at column 10, they end before the unit at
    // column 56.
    for (const NecessidadeMP& m : r.materiais)
        l.linha({{1, QString::number(m.codigo).rightJustified(7)}, {10, m.nome.left(45)}, {56, m.unidade},
                 {61, valor(m.estoqueHoje)}, {78, valor(m.necessario)},
                 {96, m.primeiraFalta ? m.primeiraFalta->toString(u"dd/MM/yyyy"_s) : QString()},
                 {110, valor(m.falta)}});
    // Lines listed apart reuse the quantity column for their open quantity and the shortage-date
    // column for the reason they were not exploded.
    if (!r.semFormula.empty()) {
        l.linha({});
        l.linha({{1, u"LINHAS SEM FORMULA"_s}});
        for (const LinhaNecessidade& x : r.semFormula)
            l.linha({{1, QString::number(x.pedido).rightJustified(7)}, {10, x.nomeCliente.left(30)},
                     {42, u"Trilho %1"_s.arg(x.trilho)}, {56, x.inicio.toString(u"dd/MM/yyyy"_s)},
                     {78, valor(x.quantidade)}, {96, x.motivo}});
    }
    // The listing always closes with the same summary that resumoNecessidades gives.
    l.linha({});
    l.linha({{1, resumoNecessidades(r)}});
}

QString resumoNecessidades(const ResultadoNecessidades& r)
{
    // A material counts as short when it has a first shortage day, whether that day falls below
    // zero or below its minimum.
    const auto emFalta = std::count_if(r.materiais.cbegin(), r.materiais.cend(),
                                       [](const NecessidadeMP& m) { return m.primeiraFalta.has_value(); });
    const qsizetype n = qsizetype(r.materiais.size()), semFormula = qsizetype(r.semFormula.size());
    // Singular or plural is chosen by the count. The shortage count is always shown, even when it
    // is 0.
    QString texto = n == 1 ? u"1 matéria-prima"_s : u"%1 matérias-primas"_s.arg(n);
    texto += u", %1 em falta até %2"_s.arg(emFalta).arg(r.parametros.ultimoDia().toString(u"dd/MM/yyyy"_s));
    if (semFormula)
        texto += semFormula == 1 ? u"; 1 linha sem fórmula"_s : u"; %1 linhas sem fórmula"_s.arg(semFormula);
    // Formulas found on a cycle are appended by name, so the reader knows part of their explosion
    // was cut.
    if (!r.ciclos.isEmpty())
        texto += u"; fórmulas em ciclo: "_s + r.ciclos.join(u", "_s);
    return texto;
}

}  // namespace pcp

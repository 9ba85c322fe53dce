/*
 * Runs a set of consistency checks on a company store and gathers each kind of problem as an
 * Achado with a count and up to kExemplos example keys. verificaDados runs the engine's integrity
 * check, then the structure, document, formula and balance checks, and runs each data check only
 * when every table it needs exists. contaLinhas turns any query's rows into an Achado, and
 * mesmaChave builds the null-matching key conditions used by those queries. Progress goes to the
 * optional andamento callback, and the final call is marked as the last.
 */
#include "VerificaDados.h"

#include "L_Estoque.h"
#include "Schema.h"

#include <QDate>
#include <QSet>
#include <climits>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Examples kept per finding; the count still covers every row.
constexpr int kExemplos = 5;
// Percentages are shown with two decimals: a sum that shows as 100,00 adds up.
constexpr double kToleranciaPercentual = 0.005;

// Counts what the query returns, keeping the first few rows as keys
// ("1/2001/5/7/2024-05-02": its columns joined).
void contaLinhas(Database& db, const QString& sql, const QString& descricao, QList<Achado>& achados)
{
    Achado a{descricao, 0, {}};
    Statement st = db.prepare(sql);
    while (st.next()) {
        // Counts every row but keeps only the first kExemplos as examples, each one its columns
        // joined by /.
        if (a.quantidade++ < kExemplos) {
            QStringList partes;
            for (int c = 0; c < st.columnCount(); ++c)
                partes << st.textValue(c);
            a.exemplos << partes.join(u'/');
        }
    }
    // A query that returns no rows adds no finding.
    if (a.quantidade > 0)
        achados << a;
}

// IS NOT DISTINCT FROM makes two nulls match, so keys with null parts still pair up; `outros`,
// when given, names b's columns position by position. Example: a=n, b=i and campos [Filial] give
// n.Filial IS NOT DISTINCT FROM i.Filial.
QString mesmaChave(const QString& a, const QString& b, const QStringList& campos, const QStringList& outros = {})
{
    QStringList partes;
    for (qsizetype i = 0; i < campos.size(); ++i)
        partes << u"%1.%2 IS NOT DISTINCT FROM %3.%4"_s.arg(a, campos[i], b, outros.isEmpty() ? campos[i] : outros[i]);
    return partes.join(u" AND "_s);
}

void estrutura(Database& db, QList<Achado>& achados)
{
    // Names are compared in lowercase on both sides.
    QSet<QString> tabelas, indices;
    for (const QString& t : db.tableNames())
        tabelas.insert(t.toLower());
    for (const QString& i : db.indexNames())
        indices.insert(i.toLower());
    Achado faltaTabela{u"Tabelas declaradas que faltam no banco de dados"_s, 0, {}};
    Achado faltaIndice{u"Índices declarados que faltam no banco de dados"_s, 0, {}};
    for (const TableDef& t : Catalog::global().tables()) {
        // A missing table counts once, and its indexes are not checked.
        if (!tabelas.contains(t.name().toLower())) {
            if (faltaTabela.quantidade++ < kExemplos)
                faltaTabela.exemplos << t.name();
            continue;
        }
        if (db.onServer())
            continue;  // the server names its indexes its own way
        // Each missing index adds to the count, but only the first kExemplos are listed.
        for (const QString& i : declaredIndexNames(t))
            if (!indices.contains(i.toLower()) && faltaIndice.quantidade++ < kExemplos)
                faltaIndice.exemplos << i;
    }
    for (const Achado& a : {faltaTabela, faltaIndice})
        if (a.quantidade > 0)
            achados << a;
}

void documentos(Database& db, QList<Achado>& achados)
{
    const QStringList chave{u"Filial"_s, u"Num_Nota"_s, u"Tipo_Nota"_s, u"Cod_Clifor"_s, u"DT_ENTRADA"_s};
    const QString campos = u"i.Filial, i.Num_Nota, i.Tipo_Nota, i.Cod_Clifor, i.DT_ENTRADA"_s;
    contaLinhas(db,
                u"SELECT %1, i.Num_Item FROM Notai i WHERE NOT EXISTS (SELECT 1 FROM Notas n WHERE %2)"_s.arg(
                    campos, mesmaChave(u"n"_s, u"i"_s, chave)),
                u"Itens de nota (Notai) sem o cabeçalho (Notas)"_s, achados);
    contaLinhas(db,
                u"SELECT %1 FROM Notas i WHERE NOT EXISTS (SELECT 1 FROM Notai n WHERE %2)"_s.arg(
                    campos, mesmaChave(u"n"_s, u"i"_s, chave)),
                u"Notas (Notas) sem itens (Notai)"_s, achados);
    const QStringList origem{u"Filial"_s, u"OCodClifor"_s, u"ONum_Nota"_s, u"OTipo_Nota"_s, u"OData_Ent"_s};
    const QStringList destino{u"Filial"_s, u"DCodClifor"_s, u"DNum_Nota"_s, u"DTipo_Nota"_s, u"DData_Ent"_s};
    const QStringList daNota{u"Filial"_s, u"Cod_Clifor"_s, u"Num_Nota"_s, u"Tipo_Nota"_s, u"DT_ENTRADA"_s};
    // A Benef row is reported when its origin note is missing, or when it names a destination note
    // (DNum_Nota set) that is missing; the O- and D- columns are paired with Notas's key by
    // position.
    contaLinhas(db,
                u"SELECT b.Filial, b.Chave FROM Benef b WHERE NOT EXISTS (SELECT 1 FROM Notas n WHERE %1) "
                u"OR (b.DNum_Nota IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Notas n WHERE %2)) ORDER BY 1, 2"_s.arg(
                    mesmaChave(u"n"_s, u"b"_s, daNota, origem), mesmaChave(u"n"_s, u"b"_s, daNota, destino)),
                u"Consumos de beneficiamento (Benef) sem a sua nota"_s, achados);
}

void formulas(Database& db, QList<Achado>& achados)
{
    // Sums percentages per formula, treating an all-null sum as 0, and reports any sum more than
    // kToleranciaPercentual away from 100: 99.996 passes, 99.99 is reported.
    Statement st = db.prepare(u"SELECT Filial, Formula, sum(Percentual) FROM Formulai GROUP BY Filial, Formula "
                              u"HAVING abs(coalesce(sum(Percentual), 0) - 100) > ? ORDER BY Filial, Formula"_s);
    st.bindDouble(1, kToleranciaPercentual);
    Achado a{u"Fórmulas cujos percentuais não somam 100"_s, 0, {}};
    while (st.next())
        if (a.quantidade++ < kExemplos)
            a.exemplos << u"%1/%2 (%3%)"_s.arg(st.textValue(0), st.textValue(1),
                                               QString::number(st.doubleValue(2), 'f', 4).replace(u'.', u','));
    if (a.quantidade > 0)
        achados << a;
}

// The last closed month of the branch: the latest month with balances
// that ended before today or before the stock processing date, whichever
// is later (a date after today closes the months before it too).
std::optional<Mes> ultimoMesFechado(Database& db, int filial)
{
    // Both bounds are fixed-width yyyyMM strings, so the string maximum is also the later month.
    QString limite = QDate::currentDate().toString(u"yyyyMM"_s);
    Statement data = db.prepare(u"SELECT Data FROM Estoqcfg WHERE Filial = ?"_s);
    data.bindInt(1, filial);
    if (data.next()) {
        const QDate d = QDate::fromString(data.textValue(0), Qt::ISODate);
        data.reset();
        if (d.isValid())
            limite = qMax(limite, d.toString(u"yyyyMM"_s));
    }
    // Strictly before the limit: the limit's own month is never treated as closed.
    Statement st = db.prepare(u"SELECT max(Ano_Mes) FROM Sldpr WHERE Filial = ? AND Ano_Mes < ?"_s);
    st.bindInt(1, filial).bindText(2, limite);
    return Mes::deAnoMes(st.scalar().toString());
}

void saldos(Database& db, QList<Achado>& achados, const AndamentoCopia& andamento)
{
    Statement filiais = db.prepare(u"SELECT Filial, FATMODNF FROM Filial ORDER BY Filial"_s);
    QList<ContextoEstoque> contextos;
    while (filiais.next())
        contextos << ContextoEstoque{int(filiais.intValue(0)), int(filiais.intValue(1))};
    for (const ContextoEstoque& c : contextos) {
        const std::optional<Mes> mes = ultimoMesFechado(db, c.filial);
        if (!mes)
            continue;
        if (andamento)
            andamento(u"Saldos da filial %1 em %2"_s.arg(c.filial).arg(mes->anoMes()), false);
        const std::vector<ChaveSaldo> mudariam = SaldosQueMudariam(db, c, *mes);
        if (mudariam.empty())
            continue;
        // The month is shown as MM/yyyy, rebuilt from the yyyyMM text.
        Achado a{u"Saldos (Sldpr) da filial %1 em %2 que o cálculo do custo médio alteraria"_s.arg(c.filial).arg(
                     mes->anoMes().right(2) + u'/' + mes->anoMes().left(4)),
                 qint64(mudariam.size()),
                 {}};
        for (size_t i = 0; i < mudariam.size() && i < kExemplos; ++i)
            a.exemplos << u"%1/%2/%3"_s.arg(mudariam[i].codReduz).arg(mudariam[i].tamanho).arg(mudariam[i].deposito);
        achados << a;
    }
}

}  // namespace

QString Achado::texto() const
{
    // Example: a count of 7 with five examples gives "desc: 7 (primeiros: a, b, c, d, e)", and a
    // count of 2 with two examples gives "desc: 2 (a, b)".
    QString t = u"%1: %2"_s.arg(descricao).arg(quantidade);
    if (!exemplos.isEmpty())
        t += (quantidade > exemplos.size() ? u" (primeiros: "_s : u" ("_s) + exemplos.join(u", "_s) + u')';
    return t;
}

ResultadoVerificacao verificaDados(Database& db, const AndamentoCopia& andamento)
{
    const auto passo = [&](const QString& texto) {
        if (andamento)
            andamento(texto, false);
    };
    ResultadoVerificacao r;
    passo(u"Verificando a integridade do banco de dados"_s);
    // An integrity failure is a single finding whose example is the engine's own message.
    if (const QString integridade = db.integrityCheck(); integridade != u"ok"_s)
        r.achados << Achado{u"O banco de dados não passou na verificação de integridade"_s, 1, {integridade}};
    passo(u"Verificando tabelas e índices"_s);
    estrutura(db, r.achados);
    const auto tem = [&](const QStringList& tabelas) {
        for (const QString& t : tabelas)
            if (!db.tableExists(t))
                return false;
        return true;
    };
    passo(u"Verificando as notas"_s);
    if (tem({u"Notas"_s, u"Notai"_s, u"Benef"_s}))
        documentos(db, r.achados);
    passo(u"Verificando as fórmulas"_s);
    if (tem({u"Formulai"_s}))
        formulas(db, r.achados);
    // Balance checks run only when every table they rely on exists; saldos reports its own
    // progress for each branch.
    if (tem({u"Filial"_s, u"Estoqcfg"_s, u"Sldpr"_s, u"Notai"_s, u"Notas"_s, u"Estproma"_s, u"HistEst"_s}))
        saldos(db, r.achados, andamento);
    if (andamento)
        andamento(r.limpo() ? u"Verificação concluída: nenhum problema encontrado"_s
                            : u"Verificação concluída: %1"_s.arg(r.achados.size() == 1 ? u"1 problema encontrado"_s
                                                                : u"%1 problemas encontrados"_s.arg(r.achados.size())),
                  true);
    return r;
}

}  // namespace pcp

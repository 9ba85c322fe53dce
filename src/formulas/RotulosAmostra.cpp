/*
 * Writes, reads and hands over the label file Tmp239. kCampos fixes the column order and widths;
 * rotuloTable builds the layout from it, and valores lists a Rotulo's values in the same order.
 * gravaRotulos inserts one identical row per physical label, leRotulos reads them back in
 * insertion order, and entregaRotulos copies the database file to the workstation's folder under a
 * temporary name before renaming it. rotuloDaFormula fills a Rotulo from a formula, its product
 * and its client, together with the options typed on the screen.
 */
#include "RotulosAmostra.h"

#include "Database.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// A column of the label file: its name and its text width, where 0 marks a date column.
struct CampoRotulo {
    const char16_t* nome;
    int largura;  // 0: a date
};

// This order must match valores and the column list built for the INSERT, because values are bound
// by position.
constexpr CampoRotulo kCampos[] = {
    {u"Nome1", 40}, {u"Nome2", 40},   {u"Nome3", 40},   {u"DataFab", 0}, {u"DataVal", 0}, {u"Lote", 20},
    {u"ONU", 20},   {u"RespTec", 20}, {u"Cliente", 40}, {u"PesoL", 8},   {u"PesoB", 8},
};

QVariantList valores(const Rotulo& r)
{
    // The positions follow kCampos; the ONU and RespTec columns are always written empty.
    return {r.nome1, r.nome2, r.nome3, r.dataFab, r.dataVal, r.lote, QString(), QString(), r.cliente, r.pesoL, r.pesoB};
}

// Only the first ten characters are parsed as an ISO date, so a stored value that carries a time
// part still reads; anything else gives an invalid QDate.
QDate dataDe(const QVariant& v) { return QDate::fromString(v.toString().left(10), Qt::ISODate); }

}  // namespace

TableDef rotuloTable()
{
    // The table name must match the one used by the INSERT in gravaRotulos and the SELECT in
    // leRotulos.
    TableDef t(u"Tmp239"_s);
    for (const CampoRotulo& c : kCampos) {
        const QString nome = QString::fromUtf16(c.nome);
        if (c.largura == 0)
            t.field(nome, FieldType::Date);
        else
            t.string(nome, c.largura);
    }
    return t;
}

std::optional<Rotulo> rotuloDaFormula(Database& db, int filial, const QString& formula,
                                      const OpcoesRotuloFormula& o)
{
    Statement st = db.prepare(u"SELECT Estproma.NOME1, Estproma.NOME2, Formula.COR, Clifor.FANTASIA"
                              " FROM Formula"
                              " LEFT JOIN Estproma ON Estproma.Filial = Formula.Filial"
                              " AND Estproma.Cod_Reduz = Formula.Cod_Reduz"
                              " LEFT JOIN Clifor ON Clifor.Filial = Formula.Filial"
                              " AND Clifor.Cod_Clifor = Formula.Cod_Clifor"
                              " WHERE Formula.Filial = ? AND Formula.Formula = ?"_s);
    st.bindList({filial, formula});
    if (!st.next())
        return std::nullopt;
    Rotulo r;
    // The first line is the product name, a space and the formula code; the third line takes the
    // product's NOME2, and the second line takes the formula's colour.
    r.nome1 = st.textValue(0) + u' ' + formula;
    r.nome3 = st.textValue(1) + (o.amostra ? u" - AMOSTRA"_s : QString());
    r.nome2 = st.textValue(2);
    r.cliente = st.textValue(3);
    st.reset();
    // When a client was picked, it replaces the formula's client; a code with no Clifor row in the
    // branch leaves the client empty rather than falling back to the formula's client.
    if (o.cliente) {
        Statement c = db.prepare(u"SELECT FANTASIA FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"_s);
        c.bindList({filial, *o.cliente});
        r.cliente = c.next() ? c.textValue(0) : QString();
        c.reset();
    }
    r.dataFab = o.dataFab;
    r.dataVal = o.dataVal;
    r.lote = o.lote;
    r.pesoL = o.pesoL;
    r.pesoB = o.pesoB;
    return r;
}

QString nome3Avulso(bool amostra) { return amostra ? u"AMOSTRA"_s : QString(); }

QString problemaQuantidadeRotulos(qint64 quantidade)
{
    if (quantidade > kMaximoRotulos)
        return u"Quantidade de rótulos acima do máximo (%1) de uma emissão."_s.arg(kMaximoRotulos);
    return {};
}

int gravaRotulos(Database& db, const Rotulo& rotulo, qint64 quantidade)
{
    // A zero or negative quantity, or one above kMaximoRotulos, writes nothing and returns 0.
    if (quantidade <= 0 || !problemaQuantidadeRotulos(quantidade).isEmpty())
        return 0;
    QStringList nomes, marcas;
    QVariantList v = valores(rotulo);
    // Text values are cut to their column widths (a 25-character batch keeps its first 20
    // characters), while date columns, with width 0, are left as they are.
    for (size_t i = 0; i < std::size(kCampos); ++i) {
        nomes << QString::fromUtf16(kCampos[i].nome);
        marcas << u"?"_s;
        if (kCampos[i].largura > 0)
            v[qsizetype(i)] = v[qsizetype(i)].toString().left(kCampos[i].largura);
    }
    // The rows become permanent only at the commit after the loop.
    Transaction tr(db);
    Statement st = db.prepare(u"INSERT INTO Tmp239 ("_s + nomes.join(u", "_s) + u") VALUES ("_s
                              + marcas.join(u", "_s) + u')');
    // The same bound values are inserted once per label, and the statement is reset between runs
    // so it can be executed again.
    for (qint64 i = 0; i < quantidade; ++i) {
        st.bindList(v).run();
        st.reset();
    }
    tr.commit();
    // At this point the quantity is at most kMaximoRotulos, so it fits in an int.
    return int(quantidade);
}

QList<Rotulo> leRotulos(Database& db)
{
    Statement st = db.prepare(u"SELECT Nome1, Nome2, Nome3, DataFab, DataVal, Lote, Cliente, PesoL, PesoB"
                              " FROM Tmp239 ORDER BY _rowid_"_s);
    QList<Rotulo> lista;
    while (st.next())
        lista.append({st.textValue(0), st.textValue(1), st.textValue(2), dataDe(st.value(3)), dataDe(st.value(4)),
                      st.textValue(5), st.textValue(6), st.textValue(7), st.textValue(8)});
    return lista;
}

QString destinoRotulos(const QString& pastaCliente)
{
    // For example, a client folder X:/cliente gives X:/cliente/C/TMP239.DB.
    return QDir(QDir(pastaCliente).filePath(u"C"_s)).filePath(kArquivoRotulosEntregue);
}

bool entregaRotulos(Database& db, const QString& arquivo, const QString& pastaCliente)
{
    db.checkpoint();  // the rows still in the write-ahead log go into the file itself
    const QString destino = destinoRotulos(pastaCliente);
    if (!QDir().mkpath(QFileInfo(destino).absolutePath()))
        return false;
    // The copy is made under a temporary name first, and the file takes its final name only once
    // the copy is complete.
    const QString parcial = destino + u".parcial"_s;
    // Any leftover partial copy from an earlier attempt is removed, because QFile::copy does not
    // overwrite an existing file.
    QFile::remove(parcial);
    if (!QFile::copy(arquivo, parcial))
        return false;
    // the label program never finds half a file under the name it reads
    QFile::remove(destino);
    // QFile::rename does not overwrite either, which is why the old file is removed first; on
    // failure the partial copy is removed so that no stray file is left behind.
    if (!QFile::rename(parcial, destino)) {
        QFile::remove(parcial);
        return false;
    }
    return true;
}

}  // namespace pcp

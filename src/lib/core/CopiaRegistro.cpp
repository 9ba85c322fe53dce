/*
 * Copies records between two companies' stores. chaveCopia turns "|"-separated names and texts
 * into a typed key, and copiaRegistro finds that record through table cursors and then inserts it
 * or edits it in the destination inside one transaction of its own. leLinhasDaChave,
 * apagaLinhasDaChave and insereLinhasDaChave instead read with SQL every row that shares a key,
 * then delete and reinsert those rows in the destination inside the caller's transaction. AutoInc
 * fields are never written, so the destination numbers its own rows.
 */
#include "CopiaRegistro.h"

#include "TableCursor.h"
#include "Transaction.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The table's fields the copy writes: all but the ones the store numbers.
QStringList camposCopiados(const TableDef& tabela)
{
    QStringList out;
    for (const FieldDef& f : tabela.fields())
        if (f.type != FieldType::AutoInc)
            out << f.name;
    return out;
}

}  // namespace

ChaveCopia chaveCopia(const TableDef& tabela, const QString& campos, const QString& valores)
{
    const QStringList nomes = campos.split(u'|');
    const QStringList textos = valores.split(u'|');
    // An empty field list is refused outright, because splitting "" yields one empty name; a count
    // mismatch such as "a|b" against "1" is refused as well.
    if (campos.trimmed().isEmpty() || nomes.size() != textos.size())
        throw DbError(u"A chave do registro a copiar não confere: campos \"%1\", valores \"%2\""_s.arg(campos, valores),
                      DbErrorKind::Refused);
    ChaveCopia chave;
    for (int i = 0; i < nomes.size(); ++i) {
        const FieldDef* f = tabela.findField(nomes[i].trimmed());
        if (!f)
            throw DbError(u"O campo %1 não existe na tabela %2"_s.arg(nomes[i].trimmed(), tabela.name()),
                          DbErrorKind::Refused);
        // A field the store numbers may be named in the key, but it is skipped: its text is
        // neither converted nor searched.
        if (f->type == FieldType::AutoInc)
            continue;
        chave.campos << f->name;
        // The conversion follows the field's type and throws when the text does not fit it.
        chave.valores << coerceForField(*f, textos[i]);
    }
    return chave;
}

namespace {

// For ["a", "b"] this builds "a" = ? AND "b" = ? with quoted names, in the same order the values
// are bound.
QString condicaoDaChave(const QStringList& chave)
{
    QStringList partes;
    for (const QString& c : chave)
        partes << quoted(c) + u" = ?"_s;
    return partes.join(u" AND "_s);
}

}  // namespace

LinhasDaChave leLinhasDaChave(Database& db, const TableDef& tabela, const QStringList& chave,
                              const QVariantList& valoresChave)
{
    // The members are filled in declaration order: the table, the key fields, their values, the
    // copied fields, and then an empty row list.
    LinhasDaChave l{tabela, chave, valoresChave, camposCopiados(tabela), {}};
    QStringList colunas, ordem;
    for (const QString& c : l.campos)
        colunas << quoted(c);
    for (const QString& c : tabela.primaryKey())
        ordem << quoted(c);
    // Ordering by the primary key gives a fixed row order, so rows are read, and later inserted,
    // in key order.
    Statement st = db.prepare(u"SELECT "_s + colunas.join(u", "_s) + u" FROM "_s + quoted(tabela.name())
                              + u" WHERE "_s + condicaoDaChave(chave) + u" ORDER BY "_s + ordem.join(u", "_s));
    // The values bind positionally to the ? marks of the condition, so they must come in the order
    // of `chave`.
    st.bindList(valoresChave);
    while (st.next()) {
        QVariantList linha;
        linha.reserve(l.campos.size());
        for (int i = 0; i < l.campos.size(); ++i)
            linha << st.value(i);
        l.valores << linha;
    }
    return l;
}

int apagaLinhasDaChave(Database& destino, const LinhasDaChave& linhas)
{
    // The returned count is whatever run() reports for the DELETE.
    return destino
        .prepare(u"DELETE FROM "_s + quoted(linhas.tabela.name()) + u" WHERE "_s + condicaoDaChave(linhas.chave))
        .bindList(linhas.valoresChave)
        .run();
}

void insereLinhasDaChave(Database& destino, const LinhasDaChave& linhas)
{
    // When no rows were read, no statement is prepared.
    if (linhas.valores.isEmpty())
        return;
    QStringList colunas;
    for (const QString& c : linhas.campos)
        colunas << quoted(c);
    Statement insere = destino.prepare(u"INSERT INTO "_s + quoted(linhas.tabela.name()) + u" ("_s
                                       + colunas.join(u", "_s) + u") VALUES ("_s
                                       + QStringList(colunas.size(), u"?"_s).join(u", "_s) + u")"_s);
    // One prepared INSERT is reused: each row is bound and queued, and flush() is called once
    // after the loop.
    for (const QVariantList& v : linhas.valores)
        insere.bindList(v).queue();
    destino.flush();
}

ResultadoCopia copiaRegistro(const std::shared_ptr<Store>& origem, const std::shared_ptr<Store>& destino, const QString& tabela, const QString& campos,
                             const QString& valores, const std::function<bool()>& atualizaExistente)
{
    const TableDef def = origem->table(tabela);
    const ChaveCopia chave = chaveCopia(def, campos, valores);
    // The destination's table is brought up to the source definition before any cursor opens on
    // it.
    destino->ensure(def);

    TableCursor fonte(origem, def);
    fonte.open();
    if (!fonte.locate(chave.campos, chave.valores))
        throw DbError(u"O registro %1 não foi encontrado na tabela %2"_s.arg(valores, def.name()),
                      DbErrorKind::Refused);

    TableCursor alvo(destino, def);
    alvo.open();
    const bool existe = alvo.locate(chave.campos, chave.valores);
    // The callback is asked only when the record already exists. When it answers false, nothing is
    // written and no transaction is opened.
    if (existe && !atualizaExistente())
        return ResultadoCopia::Mantido;

    Transaction t(destino->db());
    if (existe)
        alvo.edit();
    else
        alvo.insert();
    try {
        for (const QString& campo : camposCopiados(def))
            alvo.setValue(campo, fonte.value(campo));
        alvo.post();
    } catch (...) {
        alvo.cancel();
        throw;
    }
    t.commit();
    return existe ? ResultadoCopia::Atualizado : ResultadoCopia::Incluido;
}

}  // namespace pcp

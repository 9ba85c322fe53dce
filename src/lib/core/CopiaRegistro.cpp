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
    if (campos.trimmed().isEmpty() || nomes.size() != textos.size())
        throw DbError(u"A chave do registro a copiar não confere: campos \"%1\", valores \"%2\""_s.arg(campos, valores),
                      DbErrorKind::Refused);
    ChaveCopia chave;
    for (int i = 0; i < nomes.size(); ++i) {
        const FieldDef* f = tabela.findField(nomes[i].trimmed());
        if (!f)
            throw DbError(u"O campo %1 não existe na tabela %2"_s.arg(nomes[i].trimmed(), tabela.name()),
                          DbErrorKind::Refused);
        if (f->type == FieldType::AutoInc)
            continue;
        chave.campos << f->name;
        chave.valores << coerceForField(*f, textos[i]);
    }
    return chave;
}

ResultadoCopia copiaRegistro(const std::shared_ptr<Store>& origem, const std::shared_ptr<Store>& destino, const QString& tabela, const QString& campos,
                             const QString& valores, const std::function<bool()>& atualizaExistente)
{
    const TableDef def = origem->table(tabela);
    const ChaveCopia chave = chaveCopia(def, campos, valores);
    destino->ensure(def);

    TableCursor fonte(origem, def);
    fonte.open();
    if (!fonte.locate(chave.campos, chave.valores))
        throw DbError(u"O registro %1 não foi encontrado na tabela %2"_s.arg(valores, def.name()),
                      DbErrorKind::Refused);

    TableCursor alvo(destino, def);
    alvo.open();
    const bool existe = alvo.locate(chave.campos, chave.valores);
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

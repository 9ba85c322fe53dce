/*
 * Keeps the fixed list of a stock document's tables and derives, cached per table, which tables a
 * deletion takes along. It also implements the document writer. The writer prepares one INSERT for
 * headers and one for items at construction, then binds the key, header values, items and
 * dependents on each write. grava writes the header and then its items inside one transaction, its
 * own when none is open. acrescentaItens writes only items, and substitui deletes whatever the key
 * holds before calling grava. Each dependent gets a cached INSERT per table and field set.
 */
#include "DocumentoEstoque.h"

#include "DbError.h"
#include "DocumentCascade.h"
#include "StockTables.h"
#include "TransacaoSeNecessaria.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Builds a positional INSERT. For table X and fields A, B it gives "INSERT INTO X (A, B) VALUES
// (?, ?)".
QString insercao(const QString& tabela, const QStringList& campos)
{
    return u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(tabela, campos.join(u", "_s),
                                                    QStringList(campos.size(), u"?"_s).join(u", "_s));
}

// The table's position in tabelasDoDocumento decides the result. NOTAI3, at index 3, gets the
// three satellites before it. Notas is tested first because its index 6 lies past NOTAS3, so the
// bound check would otherwise return nothing for it; it gets the first six tables. NOTAS3 and any
// unknown name get an empty list.
QStringList calculaDependentes(const QString& tabela)
{
    const QStringList& todas = tabelasDoDocumento();
    const qsizetype i = todas.indexOf(tabela);
    if (tabela == u"Notas"_s)
        return todas.first(i);  // the whole document
    if (i < 0 || i >= todas.indexOf(u"NOTAS3"_s))
        return {};
    return todas.first(i);  // what hangs off the item before it
}

}  // namespace

const QStringList& tabelasDoDocumento()
{
    static const QStringList tabelas{u"nfe_notai_veic"_s, u"nfe_notai_medicamentos"_s, u"Nfe_notai_imp"_s,
                                     u"NOTAI3"_s,         u"Notai"_s,                  u"NOTAS3"_s,
                                     u"Notas"_s};
    return tabelas;
}

QStringList dependentesDe(const QString& tabela)
{
    // Each distinct table name is computed once and then served from this static hash.
    static QHash<QString, QStringList> lidos;
    auto it = lidos.constFind(tabela);
    if (it == lidos.cend())
        it = lidos.insert(tabela, calculaDependentes(tabela));
    return *it;
}

GravadorDocumentos::GravadorDocumentos(Database& db, const QStringList& camposCabecalho,
                                       const QStringList& camposItem, const QVariantMap& fixosItem)
    : db_(db), camposCabecalho_(camposCabecalho), camposItem_(camposItem), fixosItem_(fixosItem.values()),
      cabecalho_(db, insercao(u"Notas"_s, chaveNota() + camposCabecalho)),
      item_(db, insercao(u"Notai"_s, chaveItemNota() << u"ANO_MES"_s << fixosItem.keys() << camposItem))
{
}

void GravadorDocumentos::gravaDependente(const Dependente& d, const QVariantList& chave,
                                         const QStringList& camposChave)
{
    // There is one cached statement per table and field set. Key columns come first, then the
    // dependent's fields in the map's key order, which is also the order the loop below binds
    // their values.
    Statement& st = db_.cached(insercao(d.tabela, camposChave + d.campos.keys()));
    st.bindList(chave);
    // Bind positions are 1-based. With a five-value key, the first field of the dependent goes to
    // position 6.
    int i = int(chave.size());
    for (const QVariant& v : d.campos)
        st.bind(++i, v);
    st.queue();
}

void GravadorDocumentos::grava(const DocumentoEstoque& d)
{
    // Both checks run before any statement, so a refused document leaves nothing written.
    if (qint64(d.itens.size()) > kMaiorNumItem)
        throw DbError(u"A nota %1 passa de %2 itens"_s.arg(d.chave.numNota.toString()).arg(kMaiorNumItem),
                      DbErrorKind::Refused);
    if (d.cabecalho.size() != camposCabecalho_.size())
        throw DbError(u"Cabeçalho com %1 valores para %2 campos"_s.arg(d.cabecalho.size()).arg(camposCabecalho_.size()));
    TransacaoSeNecessaria tx(db_);
    const QVariantList chave = d.chave.valores();
    const int n = int(chave.size());
    cabecalho_.bindList(chave);
    for (int i = 0; i < d.cabecalho.size(); ++i)
        cabecalho_.bind(n + 1 + i, d.cabecalho[i]);
    // When waiting, the header runs at once, so a duplicate key fails here for this document.
    // Otherwise the header is queued with the writes that follow.
    espera_ ? void(cabecalho_.run()) : cabecalho_.queue();
    for (const Dependente& dep : d.dependentes)
        gravaDependente(dep, chave, chaveNota());

    gravaItens(d);
    tx.commit();
}

void GravadorDocumentos::gravaItens(const DocumentoEstoque& d)
{
    const QVariantList chave = d.chave.valores();
    const int n = int(chave.size());
    // The key, the month and the fixed fields stay bound from one item to the next.
    item_.bindList(chave).bindText(n + 2, d.chave.anoMes());
    for (int i = 0; i < fixosItem_.size(); ++i)
        item_.bind(n + 3 + i, fixosItem_[i]);
    const int primeiroValor = n + 3 + int(fixosItem_.size());
    qint64 numItem = 0;
    for (const ItemDocumento& it : d.itens) {
        if (it.valores.size() != camposItem_.size())
            throw DbError(u"Item com %1 valores para %2 campos"_s.arg(it.valores.size()).arg(camposItem_.size()));
        // An item that gives its own number moves the count on from there. Numbers 0, 0, 7, 0
        // become 1, 2, 7, 8.
        numItem = it.numItem > 0 ? it.numItem : numItem + 1;
        item_.bindInt(n + 1, numItem);
        for (int i = 0; i < it.valores.size(); ++i)
            item_.bind(primeiroValor + i, it.valores[i]);
        item_.queue();
        if (!it.dependentes.empty()) {
            // The item's dependents take the document key plus Num_Item, bound against
            // chaveItemNota's columns.
            const QVariantList chaveItem = QVariantList(chave) << numItem;
            for (const Dependente& dep : it.dependentes)
                gravaDependente(dep, chaveItem, chaveItemNota());
        }
    }
}

void GravadorDocumentos::acrescentaItens(const DocumentoEstoque& d)
{
    TransacaoSeNecessaria tx(db_);
    gravaItens(d);
    tx.commit();
}

void GravadorDocumentos::substitui(const DocumentoEstoque& d)
{
    TransacaoSeNecessaria tx(db_);
    // The delete used follows espera_: excluiDocumento when waiting, otherwise
    // excluiDocumentoSemContar. Either one runs before grava, inside the transaction opened here.
    espera_ ? void(excluiDocumento(db_, d.chave.valores())) : excluiDocumentoSemContar(db_, d.chave.valores());
    grava(d);
    tx.commit();
}

}  // namespace pcp

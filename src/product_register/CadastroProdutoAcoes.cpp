/*
 * Deletes, clones and discards register products across the product row and its detail tables.
 * excluiProduto checks the reason and writes the audit row. It then refuses a code that has
 * document items, and otherwise locks the record and deletes the details and the product in one
 * transaction. clonaProduto copies a stored row under a new code. descartaProdutoNovo cancels a
 * cursor's pending insert and deletes whatever was stored under its key. The deletion and the
 * discard share apagaDetalhes.
 */
#include "CadastroProdutoAcoes.h"

#include "CadastroProduto.h"
#include "DbError.h"
#include "L_AutSen.h"
#include "Produto.h"
#include "Transaction.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Runs inside the caller's transaction; the table names come only from the fixed list, and
// ObseProd joins it only when observacoes is true.
void apagaDetalhes(Database& db, int filial, qint64 codigo, bool observacoes)
{
    QStringList tabelas{u"AliqBase"_s, u"Tamanho"_s};
    if (observacoes)
        tabelas << u"ObseProd"_s;
    for (const QString& tabela : tabelas)
        db.prepare(u"DELETE FROM %1 WHERE Filial = ? AND Cod_Reduz = ?"_s.arg(tabela)).bindList({filial, codigo}).run();
}

}  // namespace

ResultadoExclusao excluiProduto(Store& store, int filial, qint64 codigo, const QString& motivo,
                                const AutorExclusao& autor)
{
    // "  abcdefghij " trims to 10 characters and passes; 9 characters return before any read or
    // write.
    if (motivo.trimmed().size() < 10)
        return ResultadoExclusao::MotivoCurto;
    Database& db = store.db();
    QString nome1, clasFisc;
    {
        Statement st = db.prepare(u"SELECT NOME1, CLAS_FISC FROM Estproma WHERE Filial = ? AND Cod_Reduz = ?"_s);
        st.bindList({filial, codigo});
        // A code not found leaves both texts empty, and the audit row is still written.
        if (st.next()) {
            nome1 = st.textValue(0);
            clasFisc = st.textValue(1);
        }
    }
    // Written outside the transaction opened below, so the ComMovimento and lock-failure paths
    // keep it.
    GravaLogSistema(store, autor.agora, filial, QString::fromUtf16(kJanelaCadProduto), u"X"_s,
                    textoAuditoriaExclusao(codigo, nome1, clasFisc, motivo), u"Estproma"_s, autor.usuario);
    // document items of every branch count: the code may be shared by the suite's other modules
    Statement mov = db.prepare(u"SELECT COUNT(*) FROM Notai WHERE Cod_Reduz = ?"_s);
    mov.bindList({codigo});
    // If next() yields no row, the check passes and deletion goes on.
    if (mov.next() && mov.intValue(0) > 0)
        return ResultadoExclusao::ComMovimento;

    // The lock is taken only after both refusals, so those paths never lock.
    const RecordLock trava = store.locks().tryLock(u"Estproma"_s, {filial, codigo});
    if (!trava.held())
        throw DbError(u"Registro bloqueado por outro usuário"_s, DbErrorKind::RecordLocked);
    Transaction tx(db);
    // false keeps this product's ObseProd rows.
    apagaDetalhes(db, filial, codigo, false);
    db.prepare(u"DELETE FROM Estproma WHERE Filial = ? AND Cod_Reduz = ?"_s).bindList({filial, codigo}).run();
    tx.commit();
    return ResultadoExclusao::Excluido;
}

std::optional<qint64> clonaProduto(const std::shared_ptr<Store>& store, int filial, qint64 codigo)
{
    TableCursor produtos(store, u"Estproma"_s);
    produtos.open();
    if (!produtos.findKey({filial, codigo}))
        return std::nullopt;
    // Values are collected in field order so that index i matches campos[i] after insert() moves
    // the cursor off the source.
    QVariantList valores;
    for (const FieldDef& f : produtos.def().fields())
        valores << produtos.value(f.name);
    Database& db = store->db();
    Transaction tx(db);
    // Computed inside the transaction: if maiorCodigoProduto returns 1500, the clone gets 1501.
    const qint64 novo = maiorCodigoProduto(db, filial) + 1;
    produtos.insert();
    try {
        const QList<FieldDef>& campos = produtos.def().fields();
        // Copies every field including Filial and the key, then overrides the code-derived fields.
        for (qsizetype i = 0; i < campos.size(); ++i)
            produtos.setValue(campos[i].name, valores[i]);
        produtos.setValue(u"Cod_Reduz"_s, novo);
        produtos.setValue(u"Nivel6"_s, nivel6DoCodigo(novo));
        produtos.setValue(u"GRADE"_s, u"0"_s);
        produtos.post();
    } catch (...) {
        produtos.cancel();
        throw;
    }
    tx.commit();
    return novo;
}

void descartaProdutoNovo(TableCursor& produtos)
{
    // The key is read before cancel(), which discards the pending row's values.
    const int filial = int(produtos.asInteger(u"Filial"_s));
    const qint64 codigo = produtos.asInteger(u"Cod_Reduz"_s);
    produtos.cancel();
    Transaction tx(produtos.store().db());
    apagaDetalhes(produtos.store().db(), filial, codigo, true);
    // After cancel() the cursor may sit on another row; remove() runs only when the current row
    // carries the new product's branch and code.
    if (produtos.active() && !produtos.isEmpty() && produtos.asInteger(u"Cod_Reduz"_s) == codigo &&
        produtos.asInteger(u"Filial"_s) == filial)
        produtos.remove();
    tx.commit();
}

}  // namespace pcp

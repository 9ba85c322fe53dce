/*
 * Handles a product's detail records in the register: fiscal-region rates (AliqBase), sizes
 * (Tamanho), observation lines (ObseProd), plus the size catalogue copied to other companies'
 * folders. LinhaDetalhe wraps one detail table's cursor. Each edit or delete first cancels a
 * pending edit, refreshes and looks up the key, so a row removed meanwhile is noticed. New regions
 * and sizes go in through insereChave, which shows its own messages and returns false on failure.
 * catalogaTamanho updates the catalogue, and then copiaCatalogoTamanho sends the entry's rows to
 * each folder chosen by pastasDoCatalogo.
 */
#include "DetalhesProduto.h"

#include "CatalogoTamanhos.h"
#include "CopiaRegistro.h"
#include "DbError.h"
#include "Messages.h"
#include "RegrasCadastroProduto.h"
#include "TableRoutines.h"
#include "Transaction.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The fixed folders are looked up by store number from 1 to this bound.
constexpr int kLojasDoCatalogo = 7;

// Posts a detail row of the product with only its key; a key already there
// shows `existe` as information, any other failure its own text.
bool insereChave(const ProdutoDoDetalhe& p, const QString& tabela, const QString& campo, const QString& valor,
                 const QString& existe)
{
    // A duplicate key shows `existe` as information and any other DbError shows its own text; both
    // return false, and the callers then return nothing.
    try {
        p.store->db()
            .prepare(u"INSERT INTO %1 (Filial, Cod_Reduz, %2) VALUES (?, ?, ?)"_s.arg(tabela, campo))
            .bindList({p.filial, p.produto, valor})
            .run();
        return true;
    } catch (const DbError& e) {
        if (e.isKeyViolation())
            mostraInformacao(existe);
        else
            mostraErro(e.message());
        return false;
    }
}

}  // namespace

// ---- a row in edit ------------------------------------------------------------------------------

LinhaDetalhe::LinhaDetalhe(std::shared_ptr<Store> store, const QString& tabela) : cursor_(std::move(store), tabela) {}

void LinhaDetalhe::abre()
{
    if (!cursor_.active())
        cursor_.open();
}

bool LinhaDetalhe::edita(const QVariantList& chave)
{
    // Opens only when inactive, so repeated calls reuse the cursor.
    abre();
    // Discards a pending edit, then rereads, so the lookup sees other workstations' changes.
    cancela();
    cursor_.refresh();
    if (!cursor_.findKey(chave)) {
        mostraErro(u"Registro excluído por outro usuário"_s);
        return false;
    }
    return EditaRegistro(cursor_);
}

bool LinhaDetalhe::emEdicao() const { return cursor_.state() == TableCursor::State::Edit; }

bool LinhaDetalhe::grava() { return GravaRegistro(cursor_); }

void LinhaDetalhe::cancela()
{
    if (emEdicao())
        cursor_.cancel();
}

void LinhaDetalhe::exclui(const QVariantList& chave)
{
    abre();
    cancela();
    cursor_.refresh();
    // A key no longer present is ignored with no message.
    if (cursor_.findKey(chave))
        cursor_.remove();
}

void LinhaDetalhe::fecha()
{
    cancela();
    cursor_.close();
}

// ---- fiscal regions -----------------------------------------------------------------------------

QString regiaoFiscalValida(const QString& texto)
{
    const QString regiao = texto.trimmed();
    // " A " gives "A"; "AB" or blank gives an empty string, which incluiRegiaoFiscal reports as
    // invalid.
    return regiao.size() == 1 ? regiao : QString();
}

std::optional<QString> incluiRegiaoFiscal(const ProdutoDoDetalhe& p, const QString& texto)
{
    const QString regiao = regiaoFiscalValida(texto);
    if (regiao.isEmpty()) {
        mostraErro(QString::fromUtf16(kRegiaoFiscalInvalida));
        return std::nullopt;
    }
    if (!insereChave(p, u"AliqBase"_s, u"REGIAOFISC"_s, regiao, QString::fromUtf16(kRegiaoFiscalExiste)))
        return std::nullopt;
    return regiao;
}

// ---- sizes --------------------------------------------------------------------------------------

QString tamanhoValido(const QString& texto)
{
    const QString tamanho = texto.trimmed();
    // "XXXXX" gives empty; blank text also gives empty and is reported as invalid by
    // incluiTamanho.
    return tamanho.size() <= 4 ? tamanho : QString();
}

std::optional<QString> incluiTamanho(const ProdutoDoDetalhe& p, const QString& texto)
{
    const QString tamanho = tamanhoValido(texto);
    if (tamanho.isEmpty()) {
        mostraErro(QString::fromUtf16(kTamanhoInvalido));
        return std::nullopt;
    }
    if (!insereChave(p, u"Tamanho"_s, u"TAMANHO"_s, tamanho, QString::fromUtf16(kTamanhoExiste)))
        return std::nullopt;
    return tamanho;
}

CatalogoDoTamanho catalogaTamanho(Store& store, const QString& tamanho, const ContextoDistribuicao& contexto)
{
    CatalogoDoTamanho r;
    // When no catalogue code comes back, no copy is made and r.copia keeps its default.
    r.codigo = atualizaCatalogoTamanhos(store.db(), tamanho);
    if (r.codigo)
        r.copia = copiaCatalogoTamanho(store, contexto, *r.codigo);
    return r;
}

QStringList pastasDoCatalogo(const Store& origem, const ContextoDistribuicao& contexto)
{
    QStringList pastas;
    // One source or the other: fixed folders by store number, or every other company's non-empty
    // folder.
    if (catalogoNasPastasFixas(contexto.fatModNf)) {
        for (int loja = 1; loja <= kLojasDoCatalogo; ++loja)
            if (contexto.pastasFixas.contains(loja))
                pastas << contexto.pastasFixas.value(loja);
    } else {
        for (const ContextoDistribuicao::Empresa& e : contexto.empresas)
            if (e.loja != contexto.lojaEmpresa && !e.pasta.isEmpty())
                pastas << e.pasta;
    }
    // Folders resolving to the origin store are dropped, so the rows are not deleted and
    // reinserted over themselves.
    pastas.removeIf([&](const QString& pasta) { return mesmoArmazem(origem, pasta); });
    return pastas;
}

ResultadoDistribuicao copiaCatalogoTamanho(Store& origem, const ContextoDistribuicao& contexto, int codigo)
{
    ResultadoDistribuicao r;
    const QStringList pastas = pastasDoCatalogo(origem, contexto);
    if (pastas.isEmpty())
        return r;
    const TableDef tabela = origem.table(u"Tamanhos"_s);
    // The rows are read once from the origin and written to every destination.
    const LinhasDaChave linha = leLinhasDaChave(origem.db(), tabela, {u"Codigo"_s}, {codigo});
    for (const QString& pasta : pastas) {
        const QString alvo = u"\""_s + QDir(pasta).filePath(tabela.name()) + u'"';
        // Kept only for the error text; reassigned before the insert, so a failure in opening or
        // deleting shows the Delete, and a failure in inserting shows the Insert.
        QString sql = u"Delete from "_s + alvo + u" Where Codigo = %1"_s.arg(codigo);
        try {
            const std::shared_ptr<Store> destino = abreEmpresaDestino(pasta, {tabela});
            Transaction tx(destino->db());
            apagaLinhasDaChave(destino->db(), linha);
            sql = u"Insert into "_s + alvo + u" Select * from Tamanhos Where Codigo = %1"_s.arg(codigo);
            insereLinhasDaChave(destino->db(), linha);
            tx.commit();
            ++r.empresas;
        } catch (const DbError& e) {
            const QString texto =
                u"Erro ao gravar tamanho nas demais bases!\r\rSql : "_s + sql + u"\r\r"_s + u"Erro : "_s + e.message();
            r.erros << texto;
            mostraErro(texto);
        }
    }
    return r;
}

// ---- observation lines --------------------------------------------------------------------------

int proximaSequencia(Database& db, int filial, qint64 produto)
{
    const QVariant ultima = db.prepare(u"SELECT MAX(Sequencia) FROM ObseProd WHERE Filial = ? AND Cod_Reduz = ?"_s)
                                .bindList({filial, produto})
                                .scalar();
    // No lines gives 1, and lines up to 3 give 4.
    return ultima.isNull() ? 1 : ultima.toInt() + 1;
}

int incluiObservacao(const ProdutoDoDetalhe& p, const QString& observacao)
{
    Database& db = p.store->db();
    // through the table layer, which refuses a text longer than the field
    TableCursor linhas(p.store, u"ObseProd"_s);
    linhas.open();
    // Reading MAX and inserting share one transaction.
    Transaction tx(db);
    const int sequencia = proximaSequencia(db, p.filial, p.produto);
    linhas.insert();
    linhas.setValue(u"Filial"_s, p.filial);
    linhas.setValue(u"Cod_Reduz"_s, p.produto);
    linhas.setValue(u"Sequencia"_s, sequencia);
    linhas.setValue(u"Observacao"_s, observacao);
    linhas.post();
    tx.commit();
    return sequencia;
}

}  // namespace pcp

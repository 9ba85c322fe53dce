#pragma once
// The product's detail rows kept on the register's own pages: ICMS rates per
// fiscal region (AliqBase), sizes with their prices (Tamanho) and numbered
// observation lines (ObseProd). Each is written on its own "OK"/"Gravar",
// independently of the product's save. The rules take the product they work
// on, never the session.
#include "DistribuicaoProduto.h"
#include "Store.h"
#include "TableCursor.h"

#include <QString>
#include <optional>

namespace pcp {

inline constexpr const char16_t* kRegiaoFiscalInvalida = u"Codigo de Região Fiscal Invalida";
inline constexpr const char16_t* kRegiaoFiscalExiste = u"Regiao fiscal ja existe";
inline constexpr const char16_t* kTamanhoInvalido = u"Tamanho Invalido";
inline constexpr const char16_t* kTamanhoExiste = u"Tamanho ja existe";

// The product whose details are written.
struct ProdutoDoDetalhe {
    std::shared_ptr<Store> store;
    int filial = 0;
    qint64 produto = 0;
};

// One detail row held in edit while its page's panel is open: found by its
// key, locked and read again (a row another workstation holds gets the lock
// question), then posted with the panel's values or cancelled.
class LinhaDetalhe {
public:
    LinhaDetalhe(std::shared_ptr<Store> store, const QString& tabela);
    // False when the row is not there (any more) or the user gave up on its lock.
    bool edita(const QVariantList& chave);
    bool emEdicao() const;
    TableCursor& registro() { return cursor_; }
    // True when posted; false after the table layer's message, still in edit.
    bool grava();
    void cancela();
    // Deletes the row of that key (nothing when it is gone already).
    void exclui(const QVariantList& chave);
    void fecha();

private:
    void abre();
    TableCursor cursor_;
};

// ---- fiscal regions ---------------------------------------------------------

// The region code the user typed, blanks around it dropped; empty when it is
// not exactly one character.
QString regiaoFiscalValida(const QString& texto);
// Posts a new AliqBase row of the product with only its key. A code that is
// not one character shows kRegiaoFiscalInvalida (error); an existing region
// kRegiaoFiscalExiste (information); any other failure its own text (error).
// Returns the region stored, or nothing when no row was written.
std::optional<QString> incluiRegiaoFiscal(const ProdutoDoDetalhe& p, const QString& texto);

// ---- sizes --------------------------------------------------------------------

// The size code the user typed, blanks around it dropped (the box starts with
// four blanks); empty when it is empty or longer than four characters.
QString tamanhoValido(const QString& texto);
// Posts a new Tamanho row of the product with only its key: kTamanhoInvalido
// (error) for a code refused above, kTamanhoExiste (information) for one the
// product has, any other failure its own text. Returns the size stored.
std::optional<QString> incluiTamanho(const ProdutoDoDetalhe& p, const QString& texto);

// What confirming a size did to the size catalogue.
struct CatalogoDoTamanho {
    std::optional<int> codigo;     // the catalogue row added, when one was
    ResultadoDistribuicao copia;   // the other companies it was copied to
};
// Run once the size row was posted: keeps the size catalogue (a size not yet
// catalogued gets a row, see atualizaCatalogoTamanhos) and copies a new
// catalogue row to the other companies of the installation.
CatalogoDoTamanho catalogaTamanho(Store& store, const QString& tamanho, const ContextoDistribuicao& contexto);

// The folders the size catalogue is copied to: where catalogoNasPastasFixas
// the installation's store folders 1 to 7; otherwise every company of the group
// whose store differs from this one. Never this very store.
QStringList pastasDoCatalogo(const Store& origem, const ContextoDistribuicao& contexto);
// Replaces the catalogue row `codigo` in each folder by this store's, each
// company in a transaction of its own. A company that fails shows its error
// and is left as it was; the others are still written.
ResultadoDistribuicao copiaCatalogoTamanho(Store& origem, const ContextoDistribuicao& contexto, int codigo);

// ---- observation lines -----------------------------------------------------

// The product's highest Sequencia plus one; 1 for the first line.
int proximaSequencia(Database& db, int filial, qint64 produto);
// Appends a line with the next Sequencia, the number and the insert in one
// transaction. Returns the Sequencia given.
int incluiObservacao(const ProdutoDoDetalhe& p, const QString& observacao);

}  // namespace pcp

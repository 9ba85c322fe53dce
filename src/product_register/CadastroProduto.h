#pragma once
// Rules of the product register ("Cadastro de Produtos") that are not the
// screen: the code proposed for a new product, the new row with its defaults,
// the figures shown while a product is changed (the quantity reserved by open
// service budgets, the month's physical stock), the reference rules, the
// deactivation check and the texts of the audit rows. Deleting and cloning
// are in CadastroProdutoAcoes.h.
#include "ContextoEstoque.h"
#include "Mes.h"
#include "RegrasCadastroProduto.h"
#include "Store.h"
#include "TableCursor.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace pcp {

// The window name of the register's audit rows.
inline constexpr const char16_t* kJanelaCadProduto = u"FoCadProduto";

// ---- new products -----------------------------------------------------------------

// The highest code of the branch, optionally only among codes below `abaixoDe`;
// 0 when there is none.
qint64 maiorCodigoProduto(Database& db, int filial, std::optional<qint64> abaixoDe = {});

// The code "Incluir" proposes (codigoNovoProduto): the highest code of the
// branch plus one, below a limit in some installations; from the central
// company's store (`pastaCentral`, the company folder of store 0 in the company
// list) in others, where a missing folder, or a folder that has no store,
// throws DbError with the reason.
qint64 propoeCodigoProduto(Database& db, int filial, int fatModNf, const QString& pastaCentral = {});

// The code typed in the box "Codigo": a whole number, blanks around it
// ignored; nothing for any other text ("12a", "", "1,5").
std::optional<qint64> codigoDigitado(const QString& texto);
// Our message for a whole number a product code cannot be (0, negative, or
// beyond the field's 32 bits); empty when the code is acceptable.
QString problemaCodigoNovo(qint64 codigo);

// Appends the new product to the cursor and posts it at once, so its code is
// taken: the defaults of a new product (iniciaProduto), UNID_PAD "PC" where
// unidadePcNaInclusao. A code already used shows "Produto ja existe"
// (information), any other failure its own text (error); the row is then
// dropped and false returned. The cursor is left on the new row, browsing.
bool insereProdutoNovo(TableCursor& produtos, int filial, qint64 codigo, int fatModNf,
                       QDate hoje = QDate::currentDate());

// ---- figures shown while a product is changed ------------------------------------------

// The quantity of the product reserved by the branch's open service budgets:
// items of type "Osv", budget number below 999999 and item type "Peca", whose
// header is missing or not closed ("B", "F"). 0 when there is none.
double quantidadeReservadaOrcamentos(Database& db, int filial, qint64 codigo);

// The product's physical stock of the month: the month's balance of the empty
// size in warehouse 1 is recomputed first (the stock engine, without copying it
// into Estproma), then the balances of warehouse 1 are added up, or of every
// warehouse when `todosDepositos` (fisicoDeTodosDepositos, while changing).
double fisicoDoMes(Store& store, const ContextoEstoque& contexto, const Mes& mes, qint64 codigo,
                   bool todosDepositos);
// The "Fisico" boxes' text ("%14.6n", blanks before the number kept off).
QString textoFisico(double fisico);

// ---- reference ------------------------------------------------------------------------

// Whether leaving the box "Referencia" checks for a duplicate: not where
// referenciaNaoConferida, nor when the company allows several products with
// one reference ("PermiteCadProdMesmaRef").
bool confereReferenciaDuplicada(int fatModNf, bool mesmaReferenciaPermitida);
// True when another product of the branch has exactly this reference. An empty
// reference is never a duplicate, nor any where referenciaRepetidaAceita.
bool referenciaJaCadastrada(Database& db, int filial, qint64 codigo, const QString& referencia, int fatModNf);

// What a save stores in REFERENCIA (origemReferencia): the box, RefFornec, or
// "1" + Nivel1 + Nivel2 + Nivel6.
QString referenciaAGravar(int fatModNf, const QString& caixa, const TableCursor& produto);
// Where the reference follows levels 1 and 2, a change of either while
// changing asks the user to print new labels.
bool avisaReferenciaAlterada(int fatModNf, const QString& modo, const QString& nivel1Antigo,
                             const QString& nivel2Antigo, const TableCursor& produto);
inline constexpr const char16_t* kReferenciaAlterada =
    u"A referência deste produto foi alterada. Não esqueça de imprimir novas etiquetas!";

// ---- field rules of the pages ------------------------------------------------------------

// Price list 1 on "Principal" is typed freely only in a new product; in any
// other mode the box asks access code 196 when entered.
bool lista1PedeAcesso(const QString& modo);

// Where saltosDeDigitacao, the typing leads from the unit to price list 1,
// from there to the classification and from the level-3 list straight to
// "Gravar".
enum class CampoComSalto { Unidade, Lista1, Nivel3 };
enum class DestinoSalto { Nenhum, Lista1, Classificacao, Gravar };
DestinoSalto saltoAoSair(int fatModNf, int lojaEmpresa, CampoComSalto campo);

// Where listaPrecoPeloBotao, the button "Preços" opens the price-list page
// of a change; it only shows while changing.
bool botaoPrecosVisivel(int fatModNf, const QString& modo);

// ---- deactivation -------------------------------------------------------------------------

// Why a product set inactive cannot be saved: the balances of the previous
// month (every size and warehouse) plus this month's document items (entries
// added, exits subtracted) do not come to zero, or this month has any item.
// The messages, in the order shown: "Produto com saldo não pode ser
// desativato", then "Saldo no deposito: " and the warehouse of each of this
// month's balance rows. Empty when the product may be deactivated, always
// where desativaComSaldo.
QStringList bloqueioDesativacao(Database& db, int filial, qint64 codigo, const Mes& mes, int fatModNf);

// ---- checks of ours ---------------------------------------------------------------------------

// A negative weight or price: the message and the field; empty when none.
struct ValorInvalido {
    QString campo;
    QString mensagem;
};
std::optional<ValorInvalido> valorNegativo(const TableCursor& produto);

// ---- audit texts ------------------------------------------------------------------------------

// "Inclusão Produto  |..." (mode "I") or "Edição de Produto  |..." (mode "A").
QString textoAuditoriaGravacao(const QString& modo, const TableCursor& produto);
// The second "E" row of a change that switched the production flag.
QString textoAuditoriaProducao(const QString& antigo, const QString& novo);
// "Exclusão de Produto  |..." with the reason.
QString textoAuditoriaExclusao(qint64 codigo, const QString& nome1, const QString& clasFisc, const QString& motivo);
inline constexpr const char16_t* kAuditoriaAcesso = u"Acesso Cad Produto ";

}  // namespace pcp

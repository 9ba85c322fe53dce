#pragma once
// Production postings (`BxPrvPrd`): what was produced against a forecast
// line, how much and from when to when. A posting lowers the line's open
// balance, raises the order item's produced quantity, moves the item's latest
// production end forward and recomputes the order's production status; the
// screen "Baixa Quantidades Produzidas" calls these functions.
//
// Nothing is stored while a posting is being edited: the balance offered to
// an alteration (the line's balance with the posting's own quantity added
// back) lives in memory, and the save re-reads every stored value inside its
// one transaction, under the item's lock (the same the forecast save takes)
// and, for an alteration, the posting's record lock held from "Alterar" on.
// A crash or a second workstation can therefore never leave a wrong balance
// stored or lose the other's update. See docs/production.md.
#include "Decimal4.h"
#include "PrevisaoProducao.h"
#include "RecordLocks.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace pcp {

class Database;
class Store;

struct ContextoBaixaProducao {
    int filial = 0;
    // How long a save waits for another workstation's save on the same order
    // item (a posting, or a forecast line) before it gives up with a message.
    int esperaTravaMs = 5000;
};

// A forecast line: its order item and `Seq_Prev`.
struct ChaveLinhaPrevisao {
    ChaveItem item;
    int seqPrev = 0;
};

// A posting: its line and `Seq_Baixa`.
struct ChaveBaixa {
    ChaveLinhaPrevisao linha;
    int seqBaixa = 0;
};

// The values of a posting the user sees and changes.
struct Baixa {
    ChaveBaixa chave;       // Seq_Baixa: proposed for a new posting, given again by the save
    QDateTime iniProd;      // invalid: none
    QDateTime fimProd;
    Decimal4 qtdProduz;
    qint64 codTrilho = 0;   // 0: none chosen (the line's rail stays)
};

enum class ModoBaixa { Inclusao, Alteracao };
enum class CampoBaixa { Nenhum, DataInicio, DataFim, QtdProduzida };

// A posting being edited: what "Incluir" proposes or "Alterar" loads, with
// what the entry page shows beside it.
struct EdicaoBaixa {
    ModoBaixa modo = ModoBaixa::Inclusao;
    Baixa baixa;
    // The line's balance this posting may take: the line's Quantidade minus
    // the other postings' Qtd_Produz (for an alteration, the stored balance
    // plus this posting's quantity). The entry page shows "Saldo" as this
    // minus the quantity typed.
    Decimal4 saldoOferecido;
    // The item's QT_PRODUCAO without this posting (informative: the save
    // reads it again).
    Decimal4 produzidoSemBaixa;
    QString produto;          // the item's DESCR_PROD
    QString formula;          // the item's Formula
    QDateTime iniPrev, fimPrev;
    qint64 trilhoDaLinha = 0;
    // Alteration: the posting's record lock, held until the save or the
    // cancellation (the table layer's own lock of that row).
    RecordLock trava;
};

// "Incluir": the posting proposed for the line: Seq_Baixa = the highest of
// the line + 1, Ini_Prod = the order's DT_EMISSAO, Fim_Prod = `agora` (to the
// minute), Qtd_Produz = the line's balance, the rail of the line. A line
// with nothing left shows "Toda quantidade já está baixada!" and gives none;
// a line that is gone shows why and gives none.
std::optional<EdicaoBaixa> iniciaInclusao(Store& store, const ContextoBaixaProducao& contexto,
                                          const ChaveLinhaPrevisao& linha, const QDateTime& agora);

// "Alterar": takes the posting's record lock (DbError RecordLocked while
// another workstation holds it, RecordGone when the posting was deleted),
// recomputes and stores the line's balance (its true value: writing it is
// always safe) and loads the posting with the balance offered. Nothing else
// is written.
EdicaoBaixa iniciaAlteracao(Store& store, const ContextoBaixaProducao& contexto, const ChaveBaixa& chave);

// The checks of "Gravar" that need no table, in their order; the message and
// the field to focus, or none.
struct RecusaBaixa {
    QString mensagem;
    CampoBaixa campo = CampoBaixa::Nenhum;
};
std::optional<RecusaBaixa> confereBaixa(const Baixa& baixa);
// The balance check (the fifth): against the balance read under the lock.
std::optional<RecusaBaixa> confereSaldo(Decimal4 saldo, Decimal4 qtdProduz);

struct GravacaoBaixa {
    bool gravada = false;
    CampoBaixa campo = CampoBaixa::Nenhum;  // the field to correct after a refusal
    Baixa baixa;                            // as stored (its Seq_Baixa)
};

// "Gravar": the checks in their order (a refusal shows its message and
// writes nothing), then in one transaction, under the item's lock: the item
// (QT_PRODUCAO and DataFimProd), the order's status, the line's Cod_Trilho,
// the posting, and the line's balance. The item's produced quantity and the
// balance are read again under the lock, so another workstation's posting
// saved meanwhile is kept. An alteration needs its edit's lock. Messages are
// shown after the transaction has ended.
GravacaoBaixa gravaBaixa(Store& store, const ContextoBaixaProducao& contexto, const EdicaoBaixa& edicao,
                         const Baixa& valores);

// "Cancelar": an alteration recomputes and stores the line's balance (so
// the stored one is the true one whatever happened meanwhile) and releases the
// posting's lock; a new posting writes nothing.
void cancelaBaixa(Store& store, const ContextoBaixaProducao& contexto, EdicaoBaixa& edicao);

// "Excluir" (after the question): in one transaction under the item's lock
// and the posting's record lock, the item's QT_PRODUCAO lowered by the
// posting's quantity, the posting deleted and the line's balance recomputed.
// The order's status and the item's DataFimProd stay. DbError RecordLocked
// while another workstation alters the posting; false after a message
// (the posting was gone, the store refused).
bool excluiBaixa(Store& store, const ContextoBaixaProducao& contexto, const ChaveBaixa& chave);

// The line's balance: Quantidade minus the sum of its postings' Qtd_Produz,
// four decimals, stored (inside the caller's transaction when there is one).
Decimal4 recalculaSaldoLinha(Database& db, const ChaveLinhaPrevisao& linha);

// ---- the list of the screen ---------------------------------------------------------

// The list's orders: by rail, by order number, by client name.
enum class OrdemBaixas { Trilho = 1, Pedido = 2, Nome = 3 };

// The forecast lines of a branch (one parameter: the branch) joined to their
// client's name (`NOME`), every line listed, in the order asked; ties are
// broken by the rest of the line's key so the list reads the same page after
// page.
QString consultaLinhasBaixa(OrdemBaixas ordem);
// The postings of a line (six parameters: the line's key), by Seq_Baixa.
QString consultaBaixasDaLinha();
QVariantList parametrosDaLinha(const ChaveLinhaPrevisao& linha);

// The row (from 0) of the list in that order of the first line whose rail
// code (Trilho), order number (Pedido) or client name (Nome, ignoring case
// and accents) begins with `texto`; -1 for none.
int linhaDaPesquisa(Database& db, int filial, OrdemBaixas ordem, const QString& texto);

// The row (from 0) of a line in the list in that order; -1 when it is not listed.
int linhaDaChave(Database& db, int filial, OrdemBaixas ordem, const ChaveLinhaPrevisao& linha);

// A date and time typed in the mask "!99/99/0000 90:00" ("03/06/2024 07:30";
// a time not typed is 00:00): nothing for a blank text, an invalid date-time
// for a text that is no date and time.
std::optional<QDateTime> leDataHoraDigitada(const QString& texto);

}  // namespace pcp

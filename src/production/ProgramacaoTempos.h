#pragma once
// Time programming: the quantity of an order item to programme (`PrgTempC`)
// split in steps (`PrgTempI`) over the rails, with start and end dates and
// times. The item's stored balance is always its Quantidade minus the sum of
// its steps' Quantidade (four decimals), recomputed inside the transaction of
// every save, cancel and delete. The balance an alteration offers (with the
// step's own quantity added back) lives in memory only, so a workstation
// that dies during an alteration never leaves a wrong balance stored.
#include "Decimal4.h"
#include "RecordLocks.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace pcp {

class Database;
class Store;

// An item to programme: Filial, Cod_CliFor, Num_PdCp, Sequencia.
struct ItemProgramacao {
    int filial = 0;
    qint64 cliente = 0;
    qint64 pedido = 0;
    int sequencia = 0;
};

// A step as the entry page shows it.
struct PassoProgramacao {
    int seqProg = 0;
    qint64 trilho = 0;
    Decimal4 quantidade;
    QDate dataIni, dataFim;
    QTime horaIni, horaFim;
};

struct EdicaoProgramacao {
    ItemProgramacao item;
    bool alteracao = false;
    PassoProgramacao passo;  // the step as stored (alteration) or proposed (Seq_Prog)
    Decimal4 saldo;          // the balance the step may take ("Saldo")
    RecordLock trava;        // alteration: the step's record lock
};

// The item's balance: Quantidade minus its steps (all but `exceto`), not stored.
Decimal4 saldoProgramacao(Database& db, const ItemProgramacao& item, int exceto = 0);
// The same, stored in the item (inside the caller's transaction when there is one).
Decimal4 recalculaSaldoProgramacao(Database& db, const ItemProgramacao& item);

// "Incluir": Seq_Prog = the item's last + 1, the item's balance.
EdicaoProgramacao iniciaInclusaoProgramacao(Store& store, const ItemProgramacao& item);
// "Alterar": the step's lock (DbError RecordLocked when another workstation
// holds it, RecordGone when it was deleted) and the balance with the step's
// quantity added back, in memory.
EdicaoProgramacao iniciaAlteracaoProgramacao(Store& store, const ItemProgramacao& item, int seqProg);

// "Gravar": in one transaction, the balance read again; above it, the
// message "Quantidade maior que o saldo!" and nothing is written (the edit
// goes on). Else the step is stored and the item's balance recomputed.
// Returns the refusal's message, or nothing when saved.
std::optional<QString> gravaPassoProgramacao(Store& store, EdicaoProgramacao& edicao,
                                             const PassoProgramacao& valores);
// "Cancelar": the item's balance recomputed and stored, the lock released.
void cancelaPassoProgramacao(Store& store, EdicaoProgramacao& edicao);
// "Excluir" (after the question): the step deleted and the balance
// recomputed, in one transaction.
void excluiPassoProgramacao(Store& store, const ItemProgramacao& item, int seqProg);

// A date "dd/mm/yyyy" or a time "HH:mm" as typed in the masks; nothing for a
// blank entry, an invalid value for an impossible one.
std::optional<QDate> leDataProgramacao(const QString& texto);
std::optional<QTime> leHoraProgramacao(const QString& texto);

}  // namespace pcp

namespace pcp {

// An item to programme as the sales side or an import writes it: its
// quantity, all of it still open (Qtd_Saldo = Quantidade).
void criaItemProgramacao(Database& db, const ItemProgramacao& item, Decimal4 quantidade);

}  // namespace pcp

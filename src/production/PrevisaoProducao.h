#pragma once
// Forecast lines (`PrevProd`): the item balance, the hours a line needs, the
// checks of a line being saved, and its save, which places the line over the
// branch's shifts and pushes the later lines of its rail back one after the
// other.
//
// Two planners never place overlapping lines on one rail: a save holds the
// rail's lock (and the item's, for its balance and line number) from before
// it reads the rail's chain until its transaction ends, and stores the line
// and every moved line in that one transaction.
#include "Decimal4.h"
#include "Turnos.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace pcp {

class Database;
class Store;

struct ContextoPrevisao {
    int filial = 0;
    QString nomeFilial;  // a branch whose name holds "QUORVELA" follows its own rules
    // How long a save waits for another workstation's save on the same rail
    // or item before it gives up with a message.
    int esperaTravaMs = 5000;
};

bool filialQuorvela(const QString& nomeFilial);

// An order item: branch, order kind, order, client, item number.
struct ChaveItem {
    int filial = 0;
    QString sistema;
    qint64 numPdcp = 0;
    qint64 codCliFor = 0;
    int numItem = 0;
};

struct LinhaPrevisao {
    ChaveItem item;
    int seqPrev = 0;  // given by the save for a new line
    qint64 codTrilho = 0;
    double quantidade = 0;
    double qtdHora = 0;
    double qtdSaldo = 0;
    QDateTime iniPrev;
    QDateTime fimPrev;
    QDate dataFim;
};

// The item's QUANTIDADE minus the Quantidade of its lines (four decimals),
// the line `excetoSeqPrev` left out (the one being altered).
Decimal4 saldoDoItem(Database& db, const ChaveItem& item, int excetoSeqPrev = 0);

// The number of a new line of the item: past the highest `Seq_Prev` of its
// lines and of its postings, so a new line never takes over the postings a
// deleted line left behind.
int proximaSeqPrev(Database& db, const ChaveItem& item);

// Quantidade / Qtd_Hora with four decimals; none unless both are above 0 and
// the hours fit the arithmetic.
std::optional<Decimal4> horasNecessarias(double quantidade, double qtdHora);
// Qtd_Hora as its field shows it, with three decimals: 0,00001 is 0,000.
Decimal4 qtdHoraMostrada(double qtdHora);
// Hours as the planner reads them: whole hours and the minutes as
// hundredths (2.5 hours -> "2,30"), in the format "%10.2n".
QString horasEMinutos(Decimal4 horas);

// A line of a rail as the re-chaining sees it.
struct LinhaTrilho {
    qint64 id = 0;  // the row's identity
    QDateTime ini, fim;
    Decimal4 horas;
};

// Whether a line of the rail starts before `inicio` and ends after it (a line
// ending exactly at `inicio` is no overlap).
bool sobrepoe(const QList<LinhaTrilho>& linhas, const QDateTime& inicio);

// The later lines (ascending start) placed one after the other from
// `fimAnterior`, each over the shifts for its own hours and its end rounded
// to the minute. `faltam` is set (and nothing placed further) when the
// shifts run out for one of them.
struct Encadeamento {
    QList<LinhaTrilho> linhas;
    std::optional<Decimal4> faltam;
};
Encadeamento encadeia(const QList<Turno>& turnos, QList<LinhaTrilho> posteriores, QDateTime fimAnterior);

enum class ModoPrevisao { Inclusao, Alteracao };
enum class CampoPrevisao { Nenhum, Trilho, DataInicio, Quantidade, QtdHora };

struct GravacaoPrevisao {
    bool gravada = false;
    CampoPrevisao campo = CampoPrevisao::Nenhum;  // the field to correct after a refusal
    LinhaPrevisao linha;                          // as stored (Seq_Prev, Fim_Prev, Qtd_Saldo)
    int linhasMovidas = 0;
};

// Saves a line: a rail must be chosen ("Trilho inválido"), then the checks
// in their order (each refusal shows its message and writes nothing), the end over the shifts, the line, and the later lines
// of the rail moved; all of it or nothing. In mode Alteracao in a "QUORVELA"
// branch the line is stored as given, with no check and nothing moved.
// Messages are shown after the transaction has ended.
GravacaoPrevisao gravaPrevisao(Store& store, const ContextoPrevisao& contexto, ModoPrevisao modo,
                               const LinhaPrevisao& linha);

// Deletes a line ("Excluir"): its postings stay, and so do the later lines of
// its rail (nothing is moved). Throws DbError, in the table layer's words,
// when another workstation holds the line's record lock (it is altering it)
// or the line is gone. One transaction, or a part of the caller's.
void excluiPrevisao(Store& store, const ChaveItem& item, int seqPrev);

}  // namespace pcp

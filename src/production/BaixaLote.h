#pragma once
// The write-off of a service-order component from the raw-material lots:
// the component's open quantity (R = QUANTIDADE / 1000 - Baixado, the
// component being weighed in grams and written off in kilograms) is taken
// from the lots of its product, lowest entry document first, into the
// service order's internal stock document of the day; each lot taken gets a
// consumption row (`Benef`) naming the written-off item, and the first step
// posts the order item's production.
//
// Each step is one transaction: the document item, the lot's balance, its
// consumption row, the component's Baixado and the posting go together or
// not at all. The lot is locked and its balance read again inside the step,
// so two workstations mixing from the same lot never take the same quantity
// twice. The step that brings R to 0 also marks the component mixed and dates
// the service order's production; a run that stops half-way leaves the
// component unmixed with Baixado equal to the steps done, and marking it
// again finishes the job.
#include "Decimal4.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace pcp {

class Database;
class Store;

// A component of a service order (`Osi`).
struct ComponenteOs {
    int filial = 0;
    qint64 numOrdServ = 0;
    int ordComp = 0;
};

// The component's quantity left to write off, in kilograms; zero for a
// component that is gone.
Decimal4 restanteDoComponente(Database& db, const ComponenteOs& componente);

// The lots offered for a product (two parameters: the branch and the
// product): lot rows with a balance, joined to their entry item and the
// product's name, lowest entry document first. Columns: OCodClifor,
// ONum_Nota, OTipo_Nota, OData_Ent, ONum_Item, Nome1, Saldo, Chave.
QString consultaLotesOferecidos();
// The parameters of that list for the component (its product read from `Osi`).
QVariantList parametrosLotesOferecidos(Database& db, const ComponenteOs& componente);

enum class ResultadoPassoLote {
    NadaABaixar,  // R was not positive: "OS já está com baixa total"
    Parcial,      // a lot was emptied and R is still positive
    Concluido,    // R reached 0 (with or without a lot): the component is mixed
};

struct PassoLote {
    ResultadoPassoLote resultado = ResultadoPassoLote::NadaABaixar;
    Decimal4 tomado;    // the quantity of the document item written
    Decimal4 restante;  // R after the step
    bool semLote = false;  // no lot was offered: the item has no consumption row
};

// One write-off step ("Baixar") at `agora` (the document's date is its day).
// Throws DbError when the store refuses, RecordLocked when another
// workstation keeps the lot or the component; nothing of the step is then
// stored.
PassoLote passoBaixaLote(Store& store, const ComponenteOs& componente, const QDateTime& agora);

// The end of a mixing that needed no step (R was not positive when the
// write-off opened): the component is marked mixed and the service order's
// production dated `hoje`, in one transaction.
void concluiMistura(Store& store, const ComponenteOs& componente, const QDate& hoje);

// The whole write-off as the screen runs it on its own: steps while R is
// positive (at most one per lot offered plus one), then concluiMistura when
// no step was needed. Returns the number of steps.
int baixaComponente(Store& store, const ComponenteOs& componente, const QDateTime& agora);

}  // namespace pcp

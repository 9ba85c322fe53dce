#pragma once
// Service orders as a whole: how one is made for an order item (the way the
// sales side, an import or the demo adds them), deleted with its components,
// and the checks of a new component's position.
#include "PrevisaoProducao.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace pcp {

class Database;

// Writes service order `numOrdServ` for an order item, in one transaction:
// the header `Os` (order, item, client and product of the item), one
// component `Osi` per component of the item's formula, in its order, with
// QUANTIDADE in grams (the item's quantity in kilograms times the
// component's percentage), and the item's NumOrdServ. An item without a
// formula gets a header without components. DbError when the item is
// missing or the number is taken.
void criaOrdemServicoDoItem(Database& db, const ChaveItem& item, qint64 numOrdServ);

// Deletes a service order's header (`Filial` + `NumOrdServ` + `Item`) and,
// when the header exists, every component of that service order, in one
// transaction. False when there was no such header (nothing is deleted).
bool excluiOrdemServico(Database& db, int filial, qint64 numOrdServ, int item);

// The position typed for a new component: the number, or the message that
// refuses it ("Codigo do Componente invalido" for text that is no whole
// number, "Componente ja existe" for a position the service order uses).
struct PosicaoComponente {
    int ordComp = 0;
    QString recusa;
    bool erro = false;  // the refusal is an error (else an information)
};
PosicaoComponente confereNovaPosicao(Database& db, int filial, qint64 numOrdServ, const QString& texto);

// "Programa" of a service order's header.
void gravaProgramaOs(Database& db, int filial, qint64 numOrdServ, int item, qint64 programa);

// A component as the register's panel edits it.
struct ComponenteEditado {
    int ordComp = 0;
    qint64 componente = 0;
    double quantidade = 0;  // grams
    QVariant aplicacao;     // Aplica.Cod_Aplica, or null
    QString observacao;
};
// Stores a component: a new one takes the client, order, item and product of
// the service order's header.
void gravaComponenteOs(Database& db, int filial, qint64 numOrdServ, const ComponenteEditado& c, bool novo);
void excluiComponenteOs(Database& db, int filial, qint64 numOrdServ, int ordComp);

// The service orders of a branch as the register lists them, with the
// product's name (NOME1): by NumOrdServ or by order and item. One parameter:
// the branch.
QString consultaOrdensServico(bool porNumero);

}  // namespace pcp

#pragma once
// The products of a component's family: the active products of the branch
// whose Nivel4 is the component's, by dollar price, highest first, their
// price shown in local money (LISTA6 x the dollar, 4 places). Nothing is stored.
#include <QList>
#include <QString>
#include <QVariantList>

namespace pcp {

class Database;

// The family's rows: COD_REDUZ, NOME1, UNID_PAD, LISTA6, in the list's order.
struct ConsultaFamilia {
    QString sql;
    QVariantList params;
};
ConsultaFamilia consultaFamilia(int filial, qint64 componente);

// "Custo Unit.": the dollar price in local money.
double custoNaMoeda(double lista6, double taxaDolar);

struct ProdutoDaFamilia {
    qint64 codigo = 0;
    QString nome;
    QString unidade;
    double custoUnitario = 0;
};
QList<ProdutoDaFamilia> componentesDaFamilia(Database& db, int filial, qint64 componente, double taxaDolar);

}  // namespace pcp

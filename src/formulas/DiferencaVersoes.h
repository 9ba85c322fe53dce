#pragma once
// What changed from one version of a formula to the one before it: the
// components added, removed, and those whose quantity or share changed, so
// the technician does not compare two grids by eye.
#include "Database.h"

#include <QList>
#include <QString>

namespace pcp {

struct ComponenteVersao {
    qint64 componente = 0;
    double quantidade = 0;
    double percentual = 0;
    QString nome;  // the product's NOME1, for the list
};

enum class TipoDiferenca { Incluido, Removido, Alterado };

struct DiferencaComponente {
    TipoDiferenca tipo;
    qint64 componente = 0;
    QString nome;
    double quantidadeAntes = 0, quantidadeDepois = 0;
    double percentualAntes = 0, percentualDepois = 0;
};

// Components are paired by product; a product that appears more than once is
// paired occurrence by occurrence in OrdComp order. Quantities and shares are
// compared with their 4 stored decimals. The result lists the components of
// `depois` that were added or changed, in its order, then those removed, in
// the order of `antes`.
QList<DiferencaComponente> diferencaComponentes(const QList<ComponenteVersao>& antes,
                                               const QList<ComponenteVersao>& depois);

// "Incluído", "Removido", "Alterado".
QString nomeDiferenca(TipoDiferenca tipo);

struct DiferencaVersao {
    int versaoAnterior = 0;  // 0: the version is the first one left
    QList<DiferencaComponente> itens;
};

// The version against the highest version below it that still exists.
DiferencaVersao diferencaVersao(Database& db, int filial, const QString& formula, int versao);

}  // namespace pcp

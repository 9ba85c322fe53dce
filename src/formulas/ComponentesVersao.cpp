/*
 * Edits the component rows of a saved formula version in FormulaiVersao and keeps the version's
 * figures in step. Each write or delete runs together with recalculaVersao inside one
 * TransacaoSeNecessaria, so the row change and the recalculation are committed together. Checking
 * is split in two: problemaComponente checks that the code is given and registered, and
 * componenteAceito checks the product's class.
 */
#include "ComponentesVersao.h"

#include "FormulaDados.h"
#include "FormulaTables.h"
#include "Messages.h"
#include "NextNumber.h"
#include "ProdutoConsultas.h"
#include "TransacaoSeNecessaria.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

QString problemaComponente(Database& db, int filial, qint64 componente)
{
    if (componente <= 0)
        return u"Informe o componente"_s;
    // A product whose name comes back empty for the branch is treated as not registered.
    if (nomeProduto(db, filial, componente).isEmpty())
        return u"Componente não cadastrado"_s;
    return {};
}

int gravaComponenteVersao(Database& db, int filial, const QString& formula, int versao, int ordComp,
                          qint64 componente, double quantidade, double taxa)
{
    if (!componenteAceito(db, filial, componente)) {
        mostraMensagem(u"Componente inválido"_s);
        return 0;
    }
    TransacaoSeNecessaria tx(db);
    const QVariantList versaoChave{filial, formula, versao};
    // A position of 0 or less takes the next OrdComp numbered within this version's key.
    if (ordComp <= 0)
        ordComp = int(nextNumber(db, formulaiVersaoTable(), u"OrdComp"_s,
                                 {u"Filial"_s, u"Formula"_s, u"Versao"_s}, versaoChave));
    // Deleting first turns the insert into a replacement when the position already holds a
    // component; for a new position it deletes nothing.
    db.prepare(u"DELETE FROM FormulaiVersao WHERE Filial = ? AND Formula = ? AND Versao = ? AND OrdComp = ?"_s)
        .bindList(versaoChave + QVariantList{ordComp})
        .run();
    // Percentual, CustoItem and PercCusto start at 0 and are filled in by the recalculation that
    // follows.
    db.prepare(u"INSERT INTO FormulaiVersao (Filial, Formula, Versao, OrdComp, Componente, QUANTIDADE,"
               " Percentual, CustoItem, PercCusto) VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0)"_s)
        .bindList(versaoChave + QVariantList{ordComp, componente, quantidade})
        .run();
    recalculaVersao(db, filial, formula, versao, taxa);
    tx.commit();
    return ordComp;
}

void excluiComponenteVersao(Database& db, int filial, const QString& formula, int versao, int ordComp,
                            double taxa)
{
    TransacaoSeNecessaria tx(db);
    db.prepare(u"DELETE FROM FormulaiVersao WHERE Filial = ? AND Formula = ? AND Versao = ? AND OrdComp = ?"_s)
        .bindList({filial, formula, versao, ordComp})
        .run();
    recalculaVersao(db, filial, formula, versao, taxa);
    tx.commit();
}

void gravaObservacaoVersao(Database& db, int filial, const QString& formula, int versao, const QString& texto)
{
    // Runs on its own, with no transaction and no recalculation, since only the text changes.
    db.prepare(u"UPDATE FormulaVersao SET Observacao = ? WHERE Filial = ? AND Formula = ? AND Versao = ?"_s)
        .bindList({texto, filial, formula, versao})
        .run();
}

}  // namespace pcp

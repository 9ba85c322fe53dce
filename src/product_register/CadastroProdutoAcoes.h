#pragma once
// The product register's actions that write more than the product's own row:
// deleting a product with its sizes and fiscal-region rates, cloning one,
// and dropping a new product that was never saved.
#include "Store.h"
#include "TableCursor.h"

#include <QDateTime>
#include <optional>

namespace pcp {

inline constexpr const char16_t* kMotivoExclusaoCurto =
    u"ATENÇÃO : Produto não excluido, você precisa informar o motivo da exclusão... tente novamente!";
inline constexpr const char16_t* kProdutoComMovimento = u"Item possui movimentação, impossível excluir!!!";
inline constexpr const char16_t* kProdutoExcluido = u"Produto excluido com sucesso!!!";

enum class ResultadoExclusao {
    MotivoCurto,   // nothing written
    ComMovimento,  // only the audit row written
    Excluido,
};

// Who deletes, for the audit row.
struct AutorExclusao {
    QString usuario;
    QDateTime agora = QDateTime::currentDateTime();
};

// Deletes a product of the branch with the reason the user gave: a reason
// shorter than 10 characters (blanks around it not counted) refuses at once.
// Then the audit row "X" is written, before the movement check, so it stays
// when the check refuses: a document item of any branch with the code keeps
// the product. Otherwise the product's AliqBase and Tamanho rows of the branch
// and the product row go in one transaction. A product another workstation is
// editing throws DbError (RecordLocked) and nothing is deleted.
ResultadoExclusao excluiProduto(Store& store, int filial, qint64 codigo, const QString& motivo,
                                const AutorExclusao& autor);

// Copies every field of the branch's product `codigo` into a new product whose
// code is the branch's highest plus one, in one transaction; Nivel6 and GRADE
// follow the new code (sizes, fiscal-region rates and observation lines are
// not copied, so GRADE is "0"). Nothing when the source is not found.
std::optional<qint64> clonaProduto(const std::shared_ptr<Store>& store, int filial, qint64 codigo);

// Drops a new product the user abandoned: the cursor's pending edit is
// cancelled, then the product row with the sizes, fiscal-region rates and
// observation lines entered under its code meanwhile are deleted, in one
// transaction. The cursor must be on the new product.
void descartaProdutoNovo(TableCursor& produtos);

}  // namespace pcp

#pragma once
// The label file read by the label program of the user's workstation:
// "Tmp239.db", one row per physical label, every text cut to its field's
// width. The sample labels take their texts from a formula, its product and
// its client; the loose labels are typed whole. "Imprimir" hands the file
// over by copying it to drive C of the workstation as the terminal server
// exposes it, "TMP239.DB", overwriting.
#include "TableDef.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace pcp {

class Database;

inline const QString kArquivoRotulos = QStringLiteral("Tmp239.db");
inline const QString kArquivoRotulosEntregue = QStringLiteral("TMP239.DB");
// More labels than this at one "OK" are asked for first.
constexpr int kRotulosSemConfirmacao = 500;
// The most labels one "OK" writes.
constexpr int kMaximoRotulos = 9999;

struct Rotulo {
    QString nome1, nome2, nome3;
    QDate dataFab, dataVal;
    QString lote, cliente, pesoL, pesoB;
};

// The layout of the label file: the eleven fields and their widths.
TableDef rotuloTable();

// What "OK" needs besides the formula: the screen's boxes.
struct OpcoesRotuloFormula {
    bool amostra = false;
    std::optional<qint64> cliente;  // a client picked in "Cliente" replaces the formula's
    QDate dataFab, dataVal;
    QString lote, pesoL, pesoB;
};

// The label of a formula of the branch: the product's name and the formula
// code, the colour, the product's second name (" - AMOSTRA" after it when
// ticked), the client's trade name. Empty when the formula is gone.
std::optional<Rotulo> rotuloDaFormula(Database& db, int filial, const QString& formula,
                                      const OpcoesRotuloFormula& opcoes);
// The third line of a loose label.
QString nome3Avulso(bool amostra);

// Refusal of a label quantity above kMaximoRotulos; empty when it may go on.
QString problemaQuantidadeRotulos(qint64 quantidade);

// Appends `quantidade` rows (none when 0 or less), the texts cut to their
// widths, in one transaction. Returns the rows written.
int gravaRotulos(Database& db, const Rotulo& rotulo, qint64 quantidade);
// The labels of the file, in the order they were written.
QList<Rotulo> leRotulos(Database& db);

// Where the hand-over copy goes: <pastaCliente>/C/TMP239.DB.
QString destinoRotulos(const QString& pastaCliente);
// Copies the label file (its last rows written into it first) to the
// workstation's drive C, overwriting; false when the copy failed.
bool entregaRotulos(Database& db, const QString& arquivo, const QString& pastaCliente);

}  // namespace pcp

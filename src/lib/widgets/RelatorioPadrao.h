#pragma once
// The standard report of a grid: the user picks and arranges the columns
// in a layout window (kept in "RelCfg/<name>.cfg"), chooses the print type,
// and the grid's rows print as text, each column at the place its width
// gives (6 pixels a character).
#include "ImpressaoTexto.h"

#include <QDialog>

class QAbstractItemModel;
class QTableView;

namespace pcp {

struct ColunaRelatorio {
    int coluna = 0;   // the model's column
    QString titulo;
    int largura = 0;  // pixels
};

// The visible columns of a grid, in the order they show.
QList<ColunaRelatorio> colunasVisiveis(const QTableView& grade);

// The record a grid shows the details of (a formula, a product and month):
// the grid's standard report carries it in its title line, "<title> - <record>".
// The function is asked when the report starts; an empty text adds nothing.
void registroDoRelatorio(QTableView& grade, std::function<QString()> registro);
QString tituloDoRelatorio(const QString& titulo, const QTableView& grade);

// The rows of a model as a report: a header on each page with the title,
// the upper-case column titles, then each row's texts as the grid shows
// them. A column starts at 1 and the next one `largura / 6` further on; a
// title or a text is cut to its column less one character, so the columns
// never run into each other (the last one runs to the page's edge).
// `andamento` is called after each row. A page too short for its header and
// one row is refused (ErroImpressao).
void geraRelatorioPadrao(RelatorioTexto& relatorio, const QString& titulo, const QAbstractItemModel& modelo,
                         const QList<ColunaRelatorio>& colunas, const std::function<void(int)>& andamento = {});

// The layout window: caption "Aguarde o procedimento...", the grid over the
// same rows laid out from the report's file, "Confirmar" / "Cancelar" /
// "Restaurar".
class TfoLayoutRelatorio : public QDialog {
    Q_OBJECT
public:
    TfoLayoutRelatorio(QTableView& origem, const QString& arquivo, QWidget* parent = nullptr);
    QTableView* grade() const { return grade_; }

public slots:
    void btConfirmarClick();
    void btCancelarClick();
    void btRestaurarClick();

private:
    QTableView* grade_;
    QString arquivo_;
};

// The whole run: layout window, print type with compressed text, "Confirma
// Emissao", progress, the report. An error is shown as "Erro ao gerar
// relatório padronizado :" with its text.
void RelatorioPadrao(const QString& titulo, QTableView& grade, const QString& nome);

}  // namespace pcp

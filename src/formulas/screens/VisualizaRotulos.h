#pragma once
// The labels of the label file drawn as the label program prints them, one
// small card per row (name, colour, third line, lot, weights, dates, client),
// ten to an A4 sheet, on screen and into a PDF: the lab sees a wrong weight
// before fifty labels are printed.
#include "RotulosAmostra.h"

#include <QImage>
#include <QWidget>

class QPainter;

namespace pcp {

constexpr int kRotulosPorFolha = 10;

// One A4 sheet of labels; `mm` is the device's dots per millimetre.
void desenhaFolhaRotulos(QPainter& p, const QList<Rotulo>& folha, double mm);
// The sheet `indice` (from 0) as a picture of `dpi` dots per inch.
QImage imagemFolhaRotulos(const QList<Rotulo>& rotulos, int indice, double dpi);
int folhasRotulos(const QList<Rotulo>& rotulos);
// Every sheet into a PDF; false when the file cannot be written.
bool gravaPdfRotulos(const QString& arquivo, const QList<Rotulo>& rotulos);

class TfoVisualizaRotulos : public QWidget {
    Q_OBJECT
public:
    TfoVisualizaRotulos(QList<Rotulo> rotulos, const QString& titulo, QWidget* parent = nullptr);

public slots:
    void btSalvarPdfClick();

private:
    QList<Rotulo> rotulos_;
};

// Opens the preview (it deletes itself on close).
TfoVisualizaRotulos* abreVisualizacaoRotulos(QList<Rotulo> rotulos, const QString& titulo);

}  // namespace pcp

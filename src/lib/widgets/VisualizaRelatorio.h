#pragma once
// The program's own print preview: the pages of a report file in a
// fixed-pitch font, page by page, with zoom, "Imprimir" (one job for the
// whole report on the system printer) and "Salvar PDF".
#include "PaginasRelatorio.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace pcp {

class FolhaRelatorio;

class TfoVisualizaRelatorio : public QWidget {
    Q_OBJECT
public:
    TfoVisualizaRelatorio(PaginasRelatorio paginas, bool paisagem, const QString& titulo, QWidget* parent = nullptr);

    int paginaAtual() const;  // from 1
    int quantidadePaginas() const { return paginas_.quantidade(); }
    const PaginasRelatorio& paginas() const { return paginas_; }

public slots:
    void mostraPagina(int pagina);  // from 1
    void btImprimirClick();
    void btSalvarPdfClick();

private:
    void atualizaBotoes();

    PaginasRelatorio paginas_;
    bool paisagem_;
    FolhaRelatorio* folha_;
    QScrollArea* rolagem_;
    QSpinBox* edPagina_;
    QLabel* lbPaginas_;
    QComboBox* cbZoom_;
    QPushButton* btPrimeira_;
    QPushButton* btAnterior_;
    QPushButton* btProxima_;
    QPushButton* btUltima_;
};

// Opens the preview of a report file (a window of its own, destroyed on close).
TfoVisualizaRelatorio* abreVisualizacao(const QString& arquivo, int linhasPagina, bool paisagem,
                                        const QString& titulo);

}  // namespace pcp

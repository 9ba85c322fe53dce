#pragma once
// "Tipo de Impressão": where and how the next report prints. The choices go
// into the process's print settings when "OK" is pressed.
#include "ImpressaoTexto.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pcp {

class TfoTipoImpr : public QDialog {
    Q_OBJECT
public:
    // `marca` 1: nothing in the printer list is selected at first.
    explicit TfoTipoImpr(ConfigImpressao& config, int marca = 0, QWidget* parent = nullptr);

    QLabel* LblMostraTs;
    QComboBox* ComboBox1;  // printers, "VISUALIZAR" last
    QComboBox* ComboBox2;  // their ports, hidden, in step
    QRadioButton* RbCompactada;
    QRadioButton* RbNormal;
    QRadioButton* RbGrafico;
    QRadioButton* RbTexto;
    QLineEdit* EdLinhas;
    QGroupBox* GbOrientacao;
    QRadioButton* RbRetrato;
    QRadioButton* RbPaisagem;
    QPushButton* BtOK;

public slots:
    void BtOKClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void carregaImpressoras();
    void modoGrafico(bool abreDialogo);
    void modoTexto();
    void linhasGraficas();

    ConfigImpressao& config_;
};

// The printers offered: the program folder's "Printers.txt" (each line both
// printer and port) when present, otherwise the system's printers (the port
// is the name after " on ", or the queue's own name).
struct ListaImpressoras {
    QStringList nomes;
    QStringList portas;
};
ListaImpressoras impressorasOferecidas(const QString& pastaPrograma);

// Shows the print-type screen; false when it was closed without "OK".
bool EscolheTipoImpressao(ConfigImpressao& config, QWidget* parent = nullptr, int marca = 0);

}  // namespace pcp

#pragma once
// Answers the modal windows of a report as they open, for the tests of the
// screens that print: the standard report's layout window ("Confirmar") and
// the print-type screen ("VISUALIZAR" and "OK", or closed), counting them.
#include "RelatorioPadrao.h"
#include "TfoTipoImpr.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace pcp::test {

class RespostasDeImpressao {
public:
    enum class Tipo { Visualizar, Desiste };

    explicit RespostasDeImpressao(Tipo tipo = Tipo::Visualizar) : tipo_(tipo)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { responde(); });
        timer_.start();
    }

    int tiposAbertos = 0;
    int layoutsAbertos = 0;
    // Sees the print-type screen as it opened, before it is answered.
    std::function<void(TfoTipoImpr&)> aoAbrirTipo;

private:
    void responde()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* layout = qobject_cast<TfoLayoutRelatorio*>(modal)) {
            ++layoutsAbertos;
            layout->btConfirmarClick();
        } else if (auto* tipo = qobject_cast<TfoTipoImpr*>(modal)) {
            ++tiposAbertos;
            if (aoAbrirTipo)
                aoAbrirTipo(*tipo);
            if (tipo_ == Tipo::Desiste) {
                tipo->close();
                return;
            }
            tipo->ComboBox1->setCurrentIndex(tipo->ComboBox1->count() - 1);  // VISUALIZAR
            tipo->BtOK->click();
        }
    }

    Tipo tipo_;
    QTimer timer_;
};

// The preview window open now, if any.
inline QWidget* visualizacaoAberta()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("foVisualizaRelatorio") && w->isVisible())
            return w;
    return nullptr;
}

}  // namespace pcp::test

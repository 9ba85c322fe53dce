#pragma once
// A long run on a screen: while it goes on the screen's controls are
// disabled, the window refuses to close and no other window of the program
// takes input (JanelaExclusiva). The run lets the window process its events
// between steps (to repaint, show progress and hear "Interromper"), so
// without this the user could start a second run, destroy the window under
// the first, or write from another window between the run's read and its
// writes.
#include "JanelaExclusiva.h"

#include <QCloseEvent>
#include <QList>
#include <QWidget>

#include <initializer_list>

namespace pcp {

class ExecucaoLonga {
public:
    bool emAndamento() const { return emAndamento_; }

    // For closeEvent: true (and the event ignored) while a run goes on.
    bool recusaFechar(QCloseEvent* event) const
    {
        if (emAndamento_)
            event->ignore();
        return emAndamento_;
    }

    // The run of `janela`, from construction to destruction; the controls
    // come back enabled, and the other windows to life, however it ends.
    class Escopo {
    public:
        Escopo(ExecucaoLonga& execucao, QWidget* janela, std::initializer_list<QWidget*> controles)
            : Escopo(execucao, janela, QList<QWidget*>(controles))
        {
        }
        Escopo(ExecucaoLonga& execucao, QWidget* janela, const QList<QWidget*>& controles)
            : execucao_(execucao), controles_(controles), exclusiva_(janela)
        {
            execucao_.emAndamento_ = true;
            for (QWidget* w : controles_)
                w->setEnabled(false);
        }
        ~Escopo()
        {
            for (QWidget* w : controles_)
                w->setEnabled(true);
            execucao_.emAndamento_ = false;
        }
        Escopo(const Escopo&) = delete;
        Escopo& operator=(const Escopo&) = delete;

    private:
        ExecucaoLonga& execucao_;
        QList<QWidget*> controles_;
        JanelaExclusiva exclusiva_;
    };

private:
    bool emAndamento_ = false;
};

}  // namespace pcp

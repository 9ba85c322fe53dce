#pragma once
// The on-line help of a screen: its address is the setting "Endereco" of the
// group [Ajuda] in "ajuda.ini" of the program folder, where "%1" stands for
// the screen's name; without the setting the program's own address is used.
// The page opens in the browser through a service tests can replace.
#include <QString>
#include <QUrl>

namespace pcp {

class NavegadorAjuda {
public:
    virtual ~NavegadorAjuda() = default;
    virtual bool abre(const QUrl& endereco) = 0;  // false: could not open it
};

// nullptr restores the default (QDesktopServices).
void setNavegadorAjuda(NavegadorAjuda* navegador);

QUrl enderecoAjuda(const QString& tela);
// Opens the screen's page; shows an error when the browser cannot be started.
void AbreAjudaOnline(const QString& tela);

}  // namespace pcp

/*
 * Builds a screen's help address from "ajuda.ini" in the program folder and opens it through a
 * replaceable browser service, showing an error when the open fails. The service is the system's
 * URL handler unless setNavegadorAjuda installs another one.
 */
#include "AjudaOnline.h"

#include "Messages.h"
#include "TableRoutines.h"

#include <QDesktopServices>
#include <QDir>
#include <QSettings>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

class NavegadorDoSistema : public NavegadorAjuda {
public:
    bool abre(const QUrl& endereco) override { return QDesktopServices::openUrl(endereco); }
};

// Not owned: whoever installs a browser here must keep it alive until it is replaced or reset to
// nullptr.
NavegadorAjuda* navegadorAtual = nullptr;

NavegadorAjuda& navegador()
{
    static NavegadorDoSistema padrao;
    return navegadorAtual ? *navegadorAtual : padrao;
}

}  // namespace

void setNavegadorAjuda(NavegadorAjuda* n) { navegadorAtual = n; }

QUrl enderecoAjuda(const QString& tela)
{
    const QSettings ini(QDir(programFolder()).filePath(u"ajuda.ini"_s), QSettings::IniFormat);
    QString modelo = ini.value(u"Ajuda/Endereco"_s).toString().trimmed();
    // A missing or blank setting falls back to the built-in address pattern.
    if (modelo.isEmpty())
        modelo = u"https://ajuda.pcp.ind.br/telas/%1.html"_s;
    // A pattern without "%1" is used as it stands, so every screen then opens the same page.
    return QUrl(modelo.contains(u"%1"_s) ? modelo.arg(tela) : modelo);
}

void AbreAjudaOnline(const QString& tela)
{
    const QUrl endereco = enderecoAjuda(tela);
    if (!navegador().abre(endereco))
        mostraErro(u"Não foi possível abrir a página de ajuda: "_s + endereco.toString());
}

}  // namespace pcp

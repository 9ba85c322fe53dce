#pragma once
// The register's pages in their tabs' order: "Principal" (on the register's
// own entry page), "Secundário" and the detail pages. It creates them, shows
// the tabs the mode and the installation allow, and tells every page what
// happens in the register (PaginaProduto's hooks).
#include "PaginaProduto.h"

#include <QList>
#include <QObject>

class QTabWidget;

namespace pcp {

class PaginaPrincipal;
class PaginaSecundario;

class PaginasProduto : public QObject {
    Q_OBJECT
public:
    PaginasProduto(RegistroDoProduto& registro, QWidget* janela);

    PaginaPrincipal* principal() const { return principal_; }
    PaginaSecundario* secundario() const { return secundario_; }
    // The pages with tabs of their own, after "Principal".
    QList<PaginaProduto*> comAba() const { return todas_.sliced(1); }
    PaginaProduto* pagina(const QString& titulo) const;

    // Follows the register's tabs once they hold the pages: a page is told
    // when it is shown and left, and "Lista de Preço" opened by "Preços"
    // hides again when another page is chosen.
    void acompanha(QTabWidget* abas, QWidget* entrada);
    // Shows the tabs of the register's mode ("" on the list), on "Principal".
    void ajusta(const QString& modo);
    // "Lista de Preço" shown and current until another page is chosen.
    void abreListaDePreco();
    // Every page told, in order; `cadaUm` runs each through the register's guard.
    void avisa(void (PaginaProduto::*gancho)(), bool cadaUm = false);
    void avisaGravacao(TableCursor& produto, Database& db);
    void avisaCancelamento(const QString& modo);

private:
    void mostra(const QString& titulo, bool visivel);
    void mudouDeAba();

    RegistroDoProduto& registro_;
    PaginaPrincipal* principal_;
    PaginaSecundario* secundario_;
    QList<PaginaProduto*> todas_;
    QTabWidget* abas_ = nullptr;
    QWidget* entrada_ = nullptr;
    QWidget* atual_ = nullptr;
    bool precosAbertos_ = false;
};

}  // namespace pcp

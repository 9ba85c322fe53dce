/*
 * Base of every register page: it reads the branch and variante from the session, tests the
 * register's mode, and builds product-field boxes through the register.
 */
#include "PaginaProduto.h"

#include "FieldEdit.h"
#include "Sessao.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

PaginaProduto::PaginaProduto(RegistroDoProduto& registro, const QString& titulo, QWidget* parent)
    : QWidget(parent), registro_(registro), titulo_(titulo)
{
    // Spaces are dropped from a copy, so "Região Fiscal" gives "tsRegiãoFiscal" while titulo_
    // keeps its spaces.
    setObjectName(u"ts"_s + QString(titulo).remove(u' '));
}

int PaginaProduto::filial() const { return sessao().FilialAtual; }
int PaginaProduto::variante() const { return sessao().FatModNf; }

bool PaginaProduto::alterando() const
{
    const QString m = registro_.modo();
    return m == u"I"_s || m == u"A"_s;
}

FieldEdit* PaginaProduto::campo(const QString& campo, const QString& rotulo, int largura)
{
    FieldEdit* e = registro_.campoDoProduto(campo, rotulo);
    // Zero or less leaves the box's width as the register made it.
    if (largura > 0)
        e->setMaximumWidth(largura);
    return e;
}

}  // namespace pcp

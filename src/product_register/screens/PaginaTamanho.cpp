/*
 * Builds the "Tamanho" detail page: a grid of the size, its six list prices and its EAN code, edit
 * boxes for those fields plus pairs per ticket, and an insert path that asks for the size text
 * before anything else. After a confirmed save, the size is catalogued through catalogaTamanho
 * with the session's distribution context.
 */
#include "PaginaTamanho.h"

#include "Messages.h"

#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

PaginaTamanho::PaginaTamanho(RegistroDoProduto& registro, QWidget* parent)
    : PaginaDetalhe(registro, u"Tamanho"_s, u"Tamanho"_s, u"Tamanho"_s, u"TAMANHO"_s, parent)
{
    DetailEditor* e = editor();
    e->btGravar()->setText(u"OK"_s);
    e->setDeleteQuestion(u"Confirma eliminação deste tamanho ?"_s);
    // The size column is 70 wide, each list 90 and the EAN 120; the loop adds LISTA1 to LISTA6 in
    // order between them.
    QList<GridColumn> colunas{{u"TAMANHO"_s, u"Tamanho"_s, 70, {}}};
    for (int i = 1; i <= 6; ++i)
        colunas << GridColumn{u"LISTA%1"_s.arg(i), u"Lista %1"_s.arg(i), 90, {}};
    colunas << GridColumn{u"GTIN_CodEAN"_s, u"Cod EAN"_s, 120, {}};
    e->setColumns(colunas);
    for (int i = 1; i <= 6; ++i)
        campo(u"Lista %1"_s.arg(i), u"LISTA%1"_s.arg(i), u"edLista%1Tamanho"_s.arg(i));
    campo(u"Pares por Talão"_s, u"ParesTalao"_s, u"edParesTalao"_s);
    campo(u"Codigo EAN"_s, u"GTIN_CodEAN"_s, u"edCodEanTamanho"_s);

    // a new size is posted at once, then its panel opens on "OK"
    e->setInsertFocus(e->btGravar());
    e->onInsert = [this]() -> QVariantMap {
        const std::optional<QString> texto = pedeTexto(u"Incluir Novo"_s, u"Tamanho"_s, u"    "_s);
        if (!texto)
            return {};
        // An empty map comes back when the prompt is dropped or incluiTamanho yields no size;
        // otherwise the new row carries only TAMANHO.
        const std::optional<QString> tamanho = incluiTamanho(produtoDoDetalhe(), *texto);
        if (!tamanho)
            return {};
        return {{u"TAMANHO"_s, *tamanho}};
    };
}

void PaginaTamanho::depoisDeGravar()
{
    catalogaTamanho(*store(), linha().registro().asString(u"TAMANHO"_s), ContextoDistribuicao::daSessao());
}

}  // namespace pcp

#include "ConstrutorDocumento.h"

#include <QStringList>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

GravadorNovosDocumentos::GravadorNovosDocumentos(Database& db) : db_(db) {}

GravadorNovosDocumentos::~GravadorNovosDocumentos() = default;

void GravadorNovosDocumentos::grava(const NovoDocumento& d)
{
    const QStringList campos = d.cabecalho.keys();
    std::set<QString> todos;
    for (const NovoItem& it : d.itens)
        for (auto c = it.campos.begin(); c != it.campos.end(); ++c)
            todos.insert(c.key());
    const QStringList camposItem(todos.begin(), todos.end());
    // QVariantMap keys come out sorted, so the key reads like "Data,Serie|Preco,Qtd" and values()
    // below line up with campos.
    std::unique_ptr<GravadorDocumentos>& gravador = gravadores_[campos.join(u',') + QChar(u'|') + camposItem.join(u',')];
    if (!gravador) {
        gravador = std::make_unique<GravadorDocumentos>(db_, campos, camposItem);
        // The wait setting applies only when a writer is created. Writers already kept retain the
        // setting they were given.
        gravador->esperaCadaDocumento(espera_);
    }

    DocumentoEstoque doc;
    doc.chave = d.chave;
    doc.cabecalho = d.cabecalho.values();
    doc.dependentes = d.dependentes;
    for (const NovoItem& it : d.itens) {
        // Each item's values follow the sorted union of field names. A field this item lacks is
        // written as an empty QVariant.
        ItemDocumento item{{}, it.dependentes, it.numItem};
        for (const QString& c : camposItem)
            item.valores << it.campos.value(c);
        doc.itens.push_back(std::move(item));
    }
    gravador->grava(doc);
}

// A throwaway writer is built on every call, so nothing is kept between calls.
void gravaDocumento(Database& db, const NovoDocumento& documento) { GravadorNovosDocumentos(db).grava(documento); }

}  // namespace pcp

#pragma once
// What the builders share: a cursor over a store the caller keeps, a row
// written or changed through the table layer (the declared fields, their
// stored forms, the required ones), and the refusals a domain function shows
// turned into an error, since nobody answers a message box while data is
// being generated.
#include "DbError.h"
#include "Messages.h"
#include "Store.h"
#include "TableCursor.h"

#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace pcp {

// The store as the table layer's cursors hold it; the caller keeps it alive.
inline std::shared_ptr<Store> semPosse(Store& store)
{
    return std::shared_ptr<Store>(&store, [](Store*) {});
}

inline void preencheCampos(TableCursor& t, const QVariantMap& campos)
{
    for (auto it = campos.begin(); it != campos.end(); ++it)
        t.setValue(it.key(), it.value());
}

// A new row of the cursor's table with the fields given by name.
inline void insereRegistro(TableCursor& t, const QVariantMap& campos)
{
    if (!t.active())
        t.open();
    t.insert();
    preencheCampos(t, campos);
    t.post();
}

inline void insereRegistro(Store& store, const QString& tabela, const QVariantMap& campos)
{
    TableCursor t(semPosse(store), tabela);
    insereRegistro(t, campos);
}

// Changes the fields given of the row whose primary key is `chave`, under
// its record lock; a row that is not there is an error.
inline void alteraRegistro(Store& store, const QString& tabela, const QVariantList& chave, const QVariantMap& campos)
{
    TableCursor t(semPosse(store), tabela);
    t.open();
    if (!t.findKey(chave))
        throw DbError(QStringLiteral("%1: registro não encontrado").arg(tabela), DbErrorKind::RecordGone);
    t.edit();
    preencheCampos(t, campos);
    t.post();
}

// Collects what a domain function shows while it is in scope; `confere`
// turns it into an error naming what was being written.
class RecusasComoErro : public MessageService {
public:
    RecusasComoErro() : escopo_(*this) {}

    MsgAnswer show(const Message& message) override
    {
        textos_ << message.text;
        return MsgAnswer::Ok;
    }
    std::optional<QString> input(const InputRequest&) override { return std::nullopt; }

    const QStringList& textos() const { return textos_; }
    void confere(const QString& oQue) const
    {
        if (!textos_.isEmpty())
            throw DbError(oQue + QStringLiteral(": ") + textos_.join(QStringLiteral("; ")), DbErrorKind::Refused);
    }

private:
    QStringList textos_;
    MessageServiceScope escopo_;
};

}  // namespace pcp

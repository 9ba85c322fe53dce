// The register's paths behind its buttons: "Incluir" (a record buffered,
// posted at once, or created by the domain), "Alterar" and "Excluir" around
// the record's lock, "Gravar" and "Cancelar", and the defaults of their hooks.
#include "RegisterScreen.h"

#include "Messages.h"
#include "TableRoutines.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

// ---- the buttons ---------------------------------------------------------------------

bool RegisterScreen::cancelUnless(bool ok)
{
    if (!ok)
        table_->cancel();
    return ok;
}

void RegisterScreen::btIncluirClick()
{
    if (editing() || !table_ || !table_->active())
        return;
    guarded([&] {
        if (!beforeInsert())
            return;
        if (insertStyle_ == InsertStyle::DomainCreates) {
            insertCreatedRecord();
            return;
        }
        table_->insert();
        bool filled = false;
        try {
            filled = initNewRecord(*table_);
        } catch (...) {
            table_->cancel();  // a value the new record cannot take: drop it, then report
            throw;
        }
        if (!cancelUnless(filled))
            return;
        if (insertStyle_ == InsertStyle::PostThenEdit) {
            if (!cancelUnless(GravaRegistro(*table_)))
                return;
            if (!EditaRegistro(*table_)) {
                refreshGrid();
                return;
            }
        }
        enterEntry(u"I"_s);
    });
}

void RegisterScreen::insertCreatedRecord()
{
    const std::optional<QVariantList> key = createRecord();
    if (key)
        table_->refresh();  // stored outside this cursor
    if (!key || !table_->locate(table_->def().primaryKey(), *key) || !EditaRegistro(*table_)) {
        refreshGrid();
        return;
    }
    bool filled = false;
    guarded([&] { filled = initNewRecord(*table_); });
    if (filled) {
        enterEntry(u"I"_s);
        return;
    }
    mode_ = u"I"_s;  // the mode in which cancelRecord drops the created record
    guarded([&] { cancelRecord(*table_); });
    leaveEntry();
}

void RegisterScreen::btAlterarClick()
{
    if (editing() || !hasRecord())
        return;
    guarded([&] {
        if (beforeEdit())
            editCurrentRecord();
    });
}

void RegisterScreen::editCurrentRecord()
{
    if (!EditaRegistro(*table_))
        return;
    bool prepared = false;
    try {
        prepared = prepareEdit(*table_);
    } catch (...) {
        table_->cancel();  // the lock goes with the refused edit
        throw;
    }
    if (cancelUnless(prepared))
        enterEntry(u"A"_s);
}

void RegisterScreen::btExcluirClick()
{
    if (editing() || !hasRecord())
        return;
    guarded([&] {
        if (!beforeDelete())
            return;
        // held while the user is asked and the record deleted: no other
        // workstation starts a change that the delete would lose
        RecordLock lock;
        const bool locked = RepeteSeBloqueado([&] {
            lock = table_->store().locks().tryLock(table_->tableName(), table_->keyValues());
            if (!lock.held())
                throw DbError(u"Registro bloqueado por outro usuário"_s, DbErrorKind::RecordLocked);
        });
        if (locked)
            deleteLocked(*table_);
        lock.release();
        refreshGrid();
    });
}

void RegisterScreen::deleteLocked(TableCursor& table)
{
    if (confirma(deleteQuestion_))
        runAtomically([&] { return deleteRecord(table); });
}

void RegisterScreen::btFecharClick() { close(); }

void RegisterScreen::BotaoGravarClick()
{
    if (!editing())
        return;
    guarded([&] {
        if (!actions().storeFields(fields_, *table_))
            return;
        if (!validate(*table_))
            return;
        const bool saved = runAtomically([&] { return saveRecord(*table_); });
        const bool stillEditing = table_->state() == TableCursor::State::Edit ||
                                  table_->state() == TableCursor::State::Insert;
        if (saved || !stillEditing)
            leaveEntry();
        if (saved)
            afterSave();
    });
}

void RegisterScreen::BotaoCancelarClick()
{
    if (!editing())
        return;
    guarded([&] { cancelRecord(*table_); });
    leaveEntry();
}

QStringList RegisterScreen::fieldsShownBlank() const
{
    QStringList blank;
    for (const BoundField* f : fields_)
        if (!f->showsText())
            blank << f->fieldName();
    return blank;
}

bool RegisterScreen::hasUnsavedChanges() const
{
    return std::any_of(fields_.begin(), fields_.end(), [](const BoundField* f) { return f->changed(); });
}

bool RegisterScreen::saveRecord(TableCursor& table) { return GravaRegistro(table); }

void RegisterScreen::cancelRecord(TableCursor& table)
{
    table.cancel();
    if (mode_ == u"I"_s && insertStyle_ != InsertStyle::Buffered)
        runAtomically([&] {
            table.remove();
            return true;
        });
}

bool RegisterScreen::deleteRecord(TableCursor& table)
{
    table.remove();
    return true;
}

}  // namespace pcp

#pragma once
// A detail list with an entry panel of its own, inside a register's entry
// page (the components of a formula): a read-only grid of the detail rows, a
// panel of fields for one row, and the buttons "Incluir", "Alterar",
// "Excluir", "Gravar", "Cancelar". While the panel is open ("I" for a new
// row, "A" for the current one) only its fields, "Gravar" and "Cancelar" are
// enabled; the grid and the other three are not. What a row is and how it is
// stored belongs to the screen, through the hooks. See docs/screens.md.
#include "CursorTableModel.h"
#include "FieldEdit.h"
#include "ScreenActions.h"

#include <QWidget>
#include <functional>

class QFormLayout;
class QHBoxLayout;
class QPushButton;
class QTableView;

namespace pcp {

class ButtonRow;

class DetailEditor : public QWidget {
    Q_OBJECT
public:
    // `suffix` tells this editor's buttons apart from the register's own and
    // from another editor's: "btIncluir" + suffix, ..., "btGravar" + suffix.
    explicit DetailEditor(const QString& suffix, QWidget* parent = nullptr);
    ~DetailEditor() override;

    // The rows: columns, then the query (bound parameters) that lists them.
    void setColumns(const QList<GridColumn>& columns);
    void setQuery(std::shared_ptr<Store> store, const QString& sql, const QVariantList& params,
                  const TableDef& layout = {});
    // Reads the rows again, staying on the same row number where it still exists.
    void refresh();
    void clear();
    CursorTableModel* model() const { return model_; }
    QTableView* grid() const { return grid_; }
    int currentRow() const;
    QVariant value(const QString& field) const;  // of the current row; null when none

    // A field of the panel, typed and formatted by `def` but bound to no cursor:
    // the hooks read it with value() and fill it with showValue().
    FieldEdit* addField(const QString& label, const FieldDef& def, const QString& name, QWidget* beside = nullptr);
    // A widget to the right of the grid (what the current row refers to).
    void addBesideGrid(QWidget* widget);
    // Any other widget of the panel (a list, a memo), on a row of its own after the fields.
    void addRow(const QString& label, QWidget* widget);
    QPushButton* addButton(const QString& name, const QString& caption);  // beside the editor's buttons
    QWidget* panel() const { return panel_; }

    // "I", "A", or "" while the panel is closed.
    const QString& mode() const { return mode_; }
    bool panelOpen() const { return !mode_.isEmpty(); }
    // Whether the editor may be used at all (the register is editing its record).
    void setUsable(bool on);
    void setDeleteQuestion(const QString& text) { deleteQuestion_ = text; }
    // Ends an open panel as "Cancelar" would, without asking (the register is left).
    void closePanel();
    // Makes current the first row whose fields hold these values; false when none does.
    bool locate(const QVariantMap& values);
    // Hides the panel while it is closed (it is only disabled otherwise).
    void setPanelHiddenWhenClosed(bool on);
    // The widget focused when the panel opens on a row onInsert has just posted
    // (the first field when none is set).
    void setInsertFocus(QWidget* widget) { insertFocus_ = widget; }

    QPushButton* btIncluir() const { return btIncluir_; }
    QPushButton* btAlterar() const { return btAlterar_; }
    QPushButton* btExcluir() const { return btExcluir_; }
    QPushButton* btGravar() const { return btGravar_; }
    QPushButton* btCancelar() const { return btCancelar_; }

    // ---- hooks (set by the screen) ------------------------------------------
    // The panel opens: fill its fields ("I": blanks or defaults; "A": the current row).
    std::function<void(const QString& mode)> onOpen;
    // Runs before the panel opens (before onOpen): false keeps it closed (the
    // hook said why), e.g. the row could not be locked.
    std::function<bool(const QString& mode)> onBegin;
    // When set, "Incluir" inserts through it instead of opening a blank panel:
    // the hook asks what it needs and posts the new row itself, returning the
    // values that find it (empty when nothing was inserted). The rows are read
    // again and the panel opens on that row as "A".
    std::function<QVariantMap()> onInsert;
    // "Gravar": store the panel's row. False keeps the panel open (the hook said why
    // and focused the field).
    std::function<bool(const QString& mode)> onSave;
    // "Excluir" after the question was answered Yes: delete the current row.
    std::function<void()> onDelete;
    // "Cancelar": the panel's row is dropped.
    std::function<void()> onCancel;

signals:
    void panelChanged(bool open);
    // The current row changed, or the rows were read again.
    void rowChanged(int row);

private:
    void incluir();
    void alterar();
    void excluir();
    void gravar();
    void cancelar();
    void open(const QString& mode, QWidget* focus = nullptr);
    void chain(QWidget* widget);
    void finish();
    void updateStates();

    CursorTableModel* model_;
    QTableView* grid_;
    QWidget* panel_;
    QFormLayout* form_;
    QHBoxLayout* gridRow_;
    ButtonRow* buttons_;
    QPushButton* btIncluir_;
    QPushButton* btAlterar_;
    QPushButton* btExcluir_;
    QPushButton* btGravar_;
    QPushButton* btCancelar_;
    QList<FieldEdit*> fields_;
    QWidget* lastInOrder_ = nullptr;
    QWidget* insertFocus_ = nullptr;
    bool hideClosedPanel_ = false;
    QString mode_;
    QString deleteQuestion_;
    bool usable_ = false;
    ScreenActions actions_;
};

}  // namespace pcp

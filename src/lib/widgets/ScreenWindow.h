#pragma once
// What every screen window repeats, whatever its kind: the designer name as
// object name and the caption as title, the screen's actions (an error's
// text shown, fields named by their labels), Enter moving to the next
// control, a position of its own when asked, and its tables opened when it
// is shown and closed when it is closed (a closed window can be shown
// again). The register, query and report bases build on it; see
// docs/screens.md.
#include "ScreenActions.h"

#include <QWidget>
#include <functional>

namespace pcp {

class ScreenWindow : public QWidget {
    Q_OBJECT
public:
    // Shown and not closed since: its tables are open.
    bool isOpen() const { return open_; }

protected:
    // `name` is the designer name ("foConsCusto"): the object name, and the
    // name of the saved window placement.
    ScreenWindow(const QString& name, const QString& caption, QWidget* parent = nullptr);

    // ---- declarations (constructor) -------------------------------------------
    // The screen keeps its own position and size in ini/<name>.ini (the
    // program-wide placement then leaves it alone).
    void setRemembersPlacement(bool on);
    // Enter in a field moves to the next control: on by default; off for a
    // screen whose Enter does nothing in its boxes.
    void setEnterMovesFocus(bool on);

    // ---- hooks -------------------------------------------------------------------
    virtual void openTables() {}   // on show
    virtual void closeTables() {}  // on close
    // Asked first when the window is to close; false keeps it open (an entry
    // not given up, a page waiting for the next one).
    virtual bool canClose() { return true; }
    // For the bases built on this one: what runs when the window opens
    // (openTables, its error shown) and after it closed.
    virtual void openWindow();
    virtual void windowClosed() {}

    // ---- helpers -----------------------------------------------------------------
    // A text box typed by `type` (dates and numbers read as typed here), its
    // name the designer name, named `label` in messages; not placed.
    FieldEdit* typedEdit(const QString& label, const QString& name, FieldType type = FieldType::String,
                         const QString& editMask = {});
    // Focuses (and selects) a box a check refused; returns false.
    bool refuseAt(QWidget* box);
    // ScreenActions::guarded: an error's text is shown and the action abandoned.
    bool guarded(const std::function<void()>& action) const { return actions_.guarded(action); }
    // The screen's actions, its fields named by their labels.
    const ScreenActions& actions() const { return actions_; }
    ScreenActions& actions() { return actions_; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ScreenActions actions_;
    bool remembersPlacement_ = false;
    bool placed_ = false;
    bool open_ = false;
};

}  // namespace pcp

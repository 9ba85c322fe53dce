/*
 * Changes a plain Enter in a QTableView from Qt's handling to a move to the next visible column of
 * the same row, wrapping past the last. The filter object is a child of the grid, so it is deleted
 * with the grid; install() needs only to create it.
 */
#include "GridEnterNextColumn.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

namespace pcp {

GridEnterNextColumn::GridEnterNextColumn(QTableView* grid) : QObject(grid), grid_(grid)
{
    grid->installEventFilter(this);
}

void GridEnterNextColumn::install(QTableView* grid) { new GridEnterNextColumn(grid); }

bool GridEnterNextColumn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != grid_ || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers others = key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    // The keypad modifier is ignored so that keypad Enter counts; any other modifier lets Qt
    // handle the key.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || others != Qt::NoModifier)
        return false;
    const QModelIndex at = grid_->currentIndex();
    const QAbstractItemModel* model = grid_->model();
    // Enter is consumed even when there is no cell to move from.
    if (!at.isValid() || !model || model->columnCount() == 0)
        return true;
    // the next column the user sees, in the header's (possibly moved) order
    const QHeaderView* header = grid_->horizontalHeader();
    const int columns = model->columnCount();
    int visual = header->visualIndex(at.column());
    // The loop steps in visual order and skips hidden sections. With 4 columns, current visual 1
    // and visual 2 hidden, it goes to visual 3; from visual 3 it wraps to 0. After at most
    // `columns` steps it returns to the current column.
    for (int step = 0; step < columns; ++step) {
        visual = (visual + 1) % columns;
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)) {
            grid_->setCurrentIndex(model->index(at.row(), logical));
            break;
        }
    }
    return true;
}

}  // namespace pcp

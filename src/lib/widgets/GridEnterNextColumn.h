#pragma once
// Enter in a read-only grid moves to the next column of the row, wrapping to
// the first, as the forms' grids did.
#include <QObject>

class QTableView;

namespace pcp {

class GridEnterNextColumn : public QObject {
public:
    static void install(QTableView* grid);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit GridEnterNextColumn(QTableView* grid);
    QTableView* grid_;
};

}  // namespace pcp

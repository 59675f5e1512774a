/*
 * Turns changes of the grid's selection into an ordered list of key values. The event filter sees
 * a mouse press before the grid acts on it, so m_markingClick already tells selectionChanged
 * whether Ctrl was held; the release resets it. A model reset empties the list.
 */
#include "common/ui/GridMarks.h"

#include <QItemSelectionModel>
#include <QMouseEvent>

#include "platform/DataSet.h"
#include "platform/ui/DBGrid.h"

TGridMarks::TGridMarks(DBGrid *Grid, QString KeyColumn) : QObject(Grid), m_grid(Grid), m_keyColumn(std::move(KeyColumn))
{
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionChanged(); });
    connect(m_grid->gridModel(), &QAbstractItemModel::modelReset, this, [this] { m_marks.clear(); });
    m_grid->viewport()->installEventFilter(this);
}

void TGridMarks::clear()
{
    m_marks.clear();
    // The test ends a recursion: clearSelection reports a change that leads back here, this time
    // with nothing selected.
    if (m_grid->selectionModel()->hasSelection())
        m_grid->selectionModel()->clearSelection();
}

void TGridMarks::selectionChanged()
{
    if (!m_markingClick) {
        clear();
        return;
    }
    const DataSet *rows = m_grid->dataSet();
    if (!rows)
        return;
    QList<QVariant> now;
    for (const QModelIndex &index : m_grid->selectionModel()->selectedRows())
        now << rows->rowAt(index.row()).fieldByName(m_keyColumn).value();
    // Old marks keep their places and new ones go last: marks 5, 3 with rows 3, 5, 9 selected give
    // 5, 3, 9; deselecting 5 then leaves 3, 9.
    QList<QVariant> kept;
    for (const QVariant &key : std::as_const(m_marks))
        if (now.contains(key))
            kept << key;
    for (const QVariant &key : std::as_const(now))
        if (!kept.contains(key))
            kept << key;
    m_marks = kept;
}

bool TGridMarks::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            m_markingClick = static_cast<QMouseEvent *>(event)->modifiers().testFlag(Qt::ControlModifier);
        else if (event->type() == QEvent::MouseButtonRelease)
            m_markingClick = false;
    }
    return QObject::eventFilter(watched, event);
}

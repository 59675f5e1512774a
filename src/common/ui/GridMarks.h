#pragma once

// Rows of a grid marked by Ctrl+click, in the order they were marked (new marks go last,
// cleared marks leave); a plain click or a move of the current row drops every mark, since
// the current row alone is no mark. Each mark is the row's value of one column (its code).

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class DBGrid;

class TGridMarks : public QObject
{
    Q_OBJECT
public:
    TGridMarks(DBGrid *Grid, QString KeyColumn);

    QList<QVariant> marks() const { return m_marks; }
    void setKeyColumn(const QString &KeyColumn) { m_keyColumn = KeyColumn; }
    // Drops the marks and the grid's selection.
    void clear();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectionChanged();

    DBGrid *m_grid;
    QString m_keyColumn;
    QList<QVariant> m_marks;
    bool m_markingClick = false;
};

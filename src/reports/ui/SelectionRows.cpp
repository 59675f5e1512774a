/*
 * Turns the description of a selection row into a captioned box of live controls, and reads two
 * kinds of control back. Tick lists and choices are built and returned early; ranges and persons
 * go on to get fields, pickers and an optional level list from the look's factories. Object names
 * set here are what the header's reading template later searches for, so they must match the row's
 * table.
 */
#include "reports/ui/SelectionRows.h"

#include <QBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace {

// A row of labels and fields, right to left; it ends in a stretch in a look that asks for one.
QHBoxLayout *fieldRow(const QList<QWidget *> &widgets, bool stretch)
{
    // The row has no parent widget yet; its widgets are adopted by the box once the caller adds
    // the row to the box's layout.
    auto *row = new QHBoxLayout;
    for (QWidget *w : widgets)
        row->addWidget(w);
    if (stretch)
        row->addStretch(1);
    return row;
}

} // namespace

TSelectionBox MakeSelectionShape(const TSelectionShape &Shape, QWidget *Parent, const TSelectionLook &Look)
{
    using K = TSelectionKind;
    TSelectionBox made;
    made.Box = new QGroupBox(Shape.Caption, Parent);
    if (!Shape.Box.isEmpty())
        made.Box->setObjectName(Shape.Box);
    QGroupBox *box = made.Box;

    if (Shape.Kind == K::TickList || Shape.Kind == K::Choice) {
        QBoxLayout *items = Shape.Flow == Qt::Vertical ? static_cast<QBoxLayout *>(new QVBoxLayout(box)) : new QHBoxLayout(box);
        if (Shape.Kind == K::Choice)
            made.Choices = new QButtonGroup(box);
        for (int i = 0; i < Shape.Labels.size(); ++i) {
            QAbstractButton *item = Shape.Kind == K::Choice ? static_cast<QAbstractButton *>(new QRadioButton(Shape.Labels[i], box))
                                                            : new QCheckBox(Shape.Labels[i], box);
            // value(i) gives an empty string past the end of the list, so a choice may leave its
            // buttons unnamed.
            if (!Shape.Fields.value(i).isEmpty())
                item->setObjectName(Shape.Fields[i]);
            // The button's id is its position, which ChosenIndex later returns through
            // checkedId().
            if (made.Choices)
                made.Choices->addButton(item, i);
            items->addWidget(item);
            made.Fields << item;
        }
        // A choice starts at its first item; ticks are the window's to set.
        if (made.Choices && !made.Fields.isEmpty())
            static_cast<QAbstractButton *>(made.Fields.front())->setChecked(true);
        if (Shape.Kind == K::TickList && Shape.Flow == Qt::Horizontal && Look.Stretch)
            items->addStretch(1);
        return made;
    }

    // With a null owner the controls enter the box only through the layout, so their order there
    // follows the row instead of the order of creation.
    QWidget *owner = Look.LayoutOrder ? nullptr : box;
    if (!Shape.Levels.isEmpty()) {
        made.Levels = new QComboBox(owner);
        made.Levels->setObjectName(Shape.LevelName);
        made.Levels->addItems(Shape.Levels);
    }
    for (int i = 0; i < Shape.Fields.size(); ++i) {
        if (Shape.Kind == K::DateRange)
            made.Fields << Look.DateField(Shape.Fields[i], owner);
        else
            made.Fields << Look.CodeField(Shape.Fields[i], Shape.List && i == 0, owner);
    }
    // Pickers are made after all the fields, so in a box that owns them from the start the
    // keyboard passes the fields first.
    for (const QString &picker : Shape.Pickers)
        made.Pickers << Look.Picker(picker, owner);

    QList<QWidget *> widgets;
    for (int i = 0; i < made.Fields.size(); ++i) {
        auto *label = new QLabel(Shape.Labels.value(i), owner);
        if (Look.Buddies)
            label->setBuddy(made.Fields[i]);
        widgets << label << made.Fields[i];
        // Pickers may be fewer than fields: two fields with one picker give label, field, picker,
        // label, field.
        if (QPushButton *picker = made.Pickers.value(i))
            widgets << picker;
    }
    const bool ranged = Shape.Kind == K::CodeRange;
    QBoxLayout *rows = ranged ? static_cast<QBoxLayout *>(new QVBoxLayout(box)) : new QHBoxLayout(box);
    if (made.Levels) {
        if (Look.Stretch)
            rows->addLayout(fieldRow({made.Levels}, true));
        else
            rows->addWidget(made.Levels);
    }
    rows->addLayout(fieldRow(widgets, Look.Stretch));
    return made;
}

int ChosenIndex(const QGroupBox *Box)
{
    if (!Box)
        return 0;
    // checkedId() is -1 while no button is checked, which must not pass for an index.
    if (const auto *group = Box->findChild<QButtonGroup *>(); group && group->checkedId() >= 0)
        return group->checkedId();
    return 0;
}

QString TypedDate(const SolarDateEdit *Date)
{
    const QString text = Date->text();
    // One digit is enough to return the whole text, so a half-typed date reaches the caller as it
    // stands.
    for (const QChar ch : text)
        if (ch.isDigit())
            return text;
    return {};
}

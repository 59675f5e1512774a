#pragma once

// Controls bound to a field of a data source. A link shows the current row's value,
// follows the dataset's moves, writes what the user changes into the row (typing into a
// browsing dataset starts Edit) and keeps the control read-only while the field cannot
// be written. The link is a child of its control and goes with it.
//
//     BindLineEdit(ui.editName, DS_People, "FullName");
//     BindLookupComboBox(ui.comboCity, DS_People, "City_Code", Tbl_Cities, "City_Code", "City_Name");

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

class AmountEdit;
class DataSet;
class DataSource;
class QCheckBox;
class QComboBox;
class QImage;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;
class SolarDateEdit;

class FieldDataLink : public QObject
{
    Q_OBJECT
public:
    FieldDataLink(QWidget *control, DataSource *source, const QString &fieldName);

    QWidget *control() const { return m_control; }
    DataSource *dataSource() const;
    DataSet *dataSet() const;
    QString fieldName() const { return m_fieldName; }

    // The value of the field on the current row (invalid when there is none).
    QVariant fieldValue() const;
    // The field cannot be written now: no active dataset, a read-only one, or a column
    // that belongs to no written table.
    bool isReadOnly() const;

    // The user began changing the control: a browsing dataset goes into Edit. False (and
    // the control shows the field again) when it cannot.
    bool beginChange();
    // The user changed the control to Value: written into the current row.
    bool modify(const QVariant &value);
    // Shows the field again.
    void refresh();

    // Set by the binders: how the control shows a value and how it is made read-only.
    std::function<void(const QVariant &)> showValue;
    std::function<void(bool)> setReadOnly;
    // Set by the binders of controls whose text can stand unfinished (a date): ends the
    // entry, false (said to the user, the control focused) when the text cannot be taken.
    std::function<bool()> finishEntry;

private:
    void updateReadOnly();

    QPointer<QWidget> m_control;
    QPointer<DataSource> m_source;
    QString m_fieldName;
    bool m_showing = false;   // the control is being filled: its change signals are ours
    bool m_modifying = false; // the control's own change is being written
};

FieldDataLink *BindLineEdit(QLineEdit *edit, DataSource *source, const QString &fieldName);
// An empty box is NULL; the box's quick keys change the value like typing does.
FieldDataLink *BindAmountEdit(AmountEdit *edit, DataSource *source, const QString &fieldName);
// The field holds the text of the chosen item (or the typed text of an editable box).
FieldDataLink *BindComboBox(QComboBox *combo, DataSource *source, const QString &fieldName,
                            const QStringList &items = {});
// The items are the DisplayField of the lookup rows; the field takes the KeyField of the
// chosen row.
FieldDataLink *BindLookupComboBox(QComboBox *combo, DataSource *source, const QString &fieldName, DataSet *lookup,
                                  const QString &keyField, const QString &displayField);
FieldDataLink *BindCheckBox(QCheckBox *check, DataSource *source, const QString &fieldName,
                            const QVariant &checkedValue = true, const QVariant &uncheckedValue = false);
// Button i stands for Values[i] (for i itself when no values are given); the links's
// control is the group widget.
FieldDataLink *BindRadioGroup(QWidget *group, const QList<QRadioButton *> &buttons, DataSource *source,
                              const QString &fieldName, const QVariantList &values = {});
FieldDataLink *BindMemo(QPlainTextEdit *memo, DataSource *source, const QString &fieldName);
// A JPEG picture kept in a blob field, shown fitted into the label.
FieldDataLink *BindImage(QLabel *label, DataSource *source, const QString &fieldName);
FieldDataLink *BindSolarDateEdit(SolarDateEdit *edit, DataSource *source, const QString &fieldName);
// Shows the field's text; never writes.
FieldDataLink *BindLabel(QLabel *label, DataSource *source, const QString &fieldName);

// Puts Picture (JPEG) into the field of a label bound with BindImage; a null picture
// clears it. False when the row cannot be edited.
bool SetBoundPicture(QLabel *label, const QImage &picture);

FieldDataLink *FieldLinkOf(const QWidget *control);
// The control of Window bound to the field of the dataset (nullptr when there is none).
QWidget *FindBoundControl(const QWidget *window, const DataSet *dataSet, const QString &fieldName);
// Ends the entries of window's controls bound to dataSet before its row is written: false when
// one of them holds a text that cannot be taken (already said to the user).
bool FinishEntries(const QWidget *window, const DataSet *dataSet);

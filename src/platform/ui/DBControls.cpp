/*
 * Ties widgets to fields of a data source through a FieldDataLink, which each binder creates and
 * fills with callbacks. Signals of the source lead to refresh, which reads the field and hands it
 * to showValue; signals of the widget lead to modify, which puts the dataset into Edit and writes
 * the field. Two flags, m_showing and m_modifying, keep these directions from setting each other
 * off. Binders set the callbacks before the first refresh, since that call fills the control. The
 * search functions at window level find the links again through the widget tree.
 */
#include "platform/ui/DBControls.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "platform/DataSet.h"
#include "platform/DataSource.h"
#include "platform/LatinDigits.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/SolarDateEdit.h"

namespace {

// Bool counts as a number, which lets a stored 1 match the true of a check box.
bool isNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// A stored value against a control's value: numbers by value, anything else as text.
bool sameValue(const QVariant &stored, const QVariant &wanted)
{
    // Null matches only null, not 0 or an empty text.
    if (stored.isNull() || wanted.isNull())
        return stored.isNull() && wanted.isNull();
    // One numeric side is enough to compare by value: the text "1" equals the number 1.0. When
    // either side does not convert, the texts are compared instead.
    if (isNumber(stored) || isNumber(wanted)) {
        bool ok1 = false, ok2 = false;
        const double a = stored.toDouble(&ok1), b = wanted.toDouble(&ok2);
        if (ok1 && ok2)
            return a == b;
    }
    return stored.toString() == wanted.toString();
}

// A number typed with Persian digits is stored as its value, not refused as text.
bool isNumberField(const FieldDataLink *link)
{
    const DataSet *ds = link->dataSet();
    const int column = ds ? ds->fieldIndex(link->fieldName()) : -1;
    // The null variant is made only to carry the column's type to isNumber; no row is read.
    return column >= 0 && isNumber(QVariant(ds->fieldInfo(column).type, nullptr));
}

QString asText(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

FieldDataLink *attach(QWidget *control, DataSource *source, const QString &fieldName)
{
    // Binding a control again replaces its link. Left in place, the old link would go on writing
    // to its own field, as the signal connections last as long as the link.
    delete FieldLinkOf(control);
    return new FieldDataLink(control, source, fieldName);
}

void showPicture(QLabel *label, const QVariant &value)
{
    QImage image;
    if (value.isValid() && !value.isNull())
        image = QImage::fromData(value.toByteArray());
    // Bytes that cannot be read as a picture end here too and clear the label.
    if (image.isNull()) {
        label->clear();
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // A picture is only ever shrunk: 400 x 200 in a label of 100 x 100 becomes 100 x 50. A label
    // with no real size yet takes the picture unscaled.
    if (label->width() > 1 && label->height() > 1
        && (pixmap.width() > label->width() || pixmap.height() > label->height()))
        pixmap = pixmap.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    label->setPixmap(pixmap);
}

} // namespace

// ---------------------------------------------------------------- the link

FieldDataLink::FieldDataLink(QWidget *control, DataSource *source, const QString &fieldName)
    : QObject(control), m_control(control), m_source(source), m_fieldName(fieldName)
{
    connect(source, &DataSource::dataReset, this, &FieldDataLink::refresh);
    connect(source, &DataSource::currentChanged, this, &FieldDataLink::refresh);
    connect(source, &DataSource::dataSetChanged, this, &FieldDataLink::refresh);
    connect(source, &DataSource::stateChanged, this, &FieldDataLink::updateReadOnly);
    // The echo of this link's own write is ignored, or the control would be filled again under the
    // user's cursor.
    connect(source, &DataSource::fieldChanged, this, [this](const QString &name) {
        if (!m_modifying && name.compare(m_fieldName, Qt::CaseInsensitive) == 0)
            refresh();
    });
}

DataSource *FieldDataLink::dataSource() const
{
    return m_source;
}

DataSet *FieldDataLink::dataSet() const
{
    // m_source turns null when the data source is destroyed, and the link then acts as one without
    // a dataset.
    return m_source ? m_source->dataSet() : nullptr;
}

QVariant FieldDataLink::fieldValue() const
{
    const DataSet *ds = dataSet();
    // A non-null dataset implies a live m_source, so that test has to stay first. The invalid
    // value returned here makes text controls show nothing.
    if (!ds || !m_source->isEnabled() || !ds->isActive() || ds->recNo() == 0 || !ds->hasField(m_fieldName))
        return {};
    return ds->value(m_fieldName).value();
}

bool FieldDataLink::isReadOnly() const
{
    const DataSet *ds = dataSet();
    if (!ds || !m_source->isEnabled() || !ds->isActive() || ds->isReadOnly())
        return true;
    const int column = ds->fieldIndex(m_fieldName);
    return column < 0 || !ds->fieldInfo(column).writable;
}

void FieldDataLink::refresh()
{
    // During the link's own write the control already holds the newer text, which a refresh would
    // overwrite.
    if (m_modifying || !m_control)
        return;
    if (showValue) {
        // Filling a control can emit its change signals; modify and beginChange turn them away
        // while this flag is set.
        m_showing = true;
        showValue(fieldValue());
        m_showing = false;
    }
    updateReadOnly();
}

void FieldDataLink::updateReadOnly()
{
    // Labels set no setReadOnly, and calling an empty std::function would throw.
    if (setReadOnly && m_control)
        setReadOnly(isReadOnly());
}

bool FieldDataLink::beginChange()
{
    if (m_showing)
        return false;
    if (isReadOnly()) {
        // Puts the field's value back over what the user has just entered.
        refresh();
        return false;
    }
    // Signals sent while the edit starts would otherwise refresh the control and wipe the first
    // typed character, which is not in the row yet.
    m_modifying = true;
    const bool ok = m_source->startEdit();
    m_modifying = false;
    // The flag must be cleared by now, because refresh returns at once while it is set.
    if (!ok)
        refresh();
    return ok;
}

bool FieldDataLink::modify(const QVariant &value)
{
    if (m_showing || !beginChange())
        return false;
    m_modifying = true;
    // beginChange succeeded, so there is a dataset with a writable column. When the field refuses
    // the value, the result is false and the control keeps the user's entry.
    const bool ok = dataSet()->fieldByName(m_fieldName).setValue(value);
    m_modifying = false;
    return ok;
}

FieldDataLink *FieldLinkOf(const QWidget *control)
{
    // Direct children only: a group widget bound as a whole may contain bound controls whose links
    // are not its own.
    return control ? control->findChild<FieldDataLink *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QWidget *FindBoundControl(const QWidget *window, const DataSet *dataSet, const QString &fieldName)
{
    if (!window || !dataSet || fieldName.isEmpty())
        return nullptr;
    // A field edited in several places (one per input group) is focused where it is shown.
    QWidget *hidden = nullptr;
    const auto links = window->findChildren<FieldDataLink *>();
    for (FieldDataLink *link : links)
        if (link->dataSet() == dataSet && link->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0) {
            QWidget *control = link->control();
            if (control && control->isVisible())
                return control;
            if (!hidden)
                hidden = control;
        }
    // With no visible match the first hidden control is returned, so a caller cannot take the
    // result to be on screen.
    return hidden;
}

bool FinishEntries(const QWidget *window, const DataSet *dataSet)
{
    if (!window || !dataSet)
        return true;
    const auto links = window->findChildren<FieldDataLink *>();
    // finishEntry is tested last because calling it ends the entry, which must not happen for
    // other datasets or hidden controls. The first refusal stops the loop and leaves later entries
    // as they are.
    for (FieldDataLink *link : links)
        if (link->dataSet() == dataSet && link->finishEntry && link->control() && link->control()->isVisible()
            && !link->finishEntry())
            return false;
    return true;
}

// ---------------------------------------------------------------- binders

FieldDataLink *BindLineEdit(QLineEdit *edit, DataSource *source, const QString &fieldName)
{
    FieldDataLink *link = attach(edit, source, fieldName);
    link->showValue = [edit](const QVariant &v) { edit->setText(asText(v)); };
    link->setReadOnly = [edit](bool ro) { edit->setReadOnly(ro); };
    // textEdited comes only from the user's typing, not from the setText in showValue. The field's
    // type is looked up on each edit, as the source may have been given another dataset since.
    QObject::connect(edit, &QLineEdit::textEdited, link, [link](const QString &text) {
        link->modify(isNumberField(link) ? QVariant(LatinDigits(text)) : QVariant(text));
    });
    link->refresh();
    return link;
}

FieldDataLink *BindAmountEdit(AmountEdit *edit, DataSource *source, const QString &fieldName)
{
    FieldDataLink *link = attach(edit, source, fieldName);
    link->showValue = [edit](const QVariant &v) {
        // setValue would show a null field as 0, so the box is cleared instead.
        if (v.isNull() || !v.isValid())
            edit->clear();
        else
            edit->setValue(v.toLongLong());
    };
    link->setReadOnly = [edit](bool ro) { edit->setReadOnly(ro); };
    const auto write = [link, edit] {
        const QString plain = edit->text().remove(QLatin1Char(',')).trimmed();
        link->modify(plain.isEmpty() ? QVariant() : QVariant(edit->value()));
    };
    // Both signals are needed: erasing a lone 0 leaves value() at 0 and so emits only textEdited,
    // while a quick key emits only valueChanged. Typing a new number writes the same value twice.
    QObject::connect(edit, &QLineEdit::textEdited, link, write);
    QObject::connect(edit, &AmountEdit::valueChanged, link, write); // the quick keys
    link->refresh();
    return link;
}

FieldDataLink *BindComboBox(QComboBox *combo, DataSource *source, const QString &fieldName, const QStringList &items)
{
    // Without items the combo keeps the entries it already has.
    if (!items.isEmpty()) {
        combo->clear();
        combo->addItems(items);
    }
    FieldDataLink *link = attach(combo, source, fieldName);
    link->showValue = [combo](const QVariant &v) {
        // In a box that is not editable, a text missing from the list gives index -1, so nothing
        // is selected and the field stays unchanged.
        const QString text = asText(v);
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(text.isEmpty() ? -1 : combo->findText(text));
    };
    link->setReadOnly = [combo](bool ro) { combo->setEnabled(!ro); };
    // activated reports the user's choices only, not the setCurrentIndex calls of showValue.
    QObject::connect(combo, &QComboBox::activated, link, [link, combo](int index) {
        link->modify(combo->itemText(index));
    });
    // lineEdit() is null for a box that is not editable, so the combo must be made editable before
    // it is bound.
    if (combo->isEditable())
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, link,
                         [link](const QString &text) { link->modify(text); });
    link->refresh();
    return link;
}

FieldDataLink *BindLookupComboBox(QComboBox *combo, DataSource *source, const QString &fieldName, DataSet *lookup,
                                  const QString &keyField, const QString &displayField)
{
    FieldDataLink *link = attach(combo, source, fieldName);
    // Rebuilds the list from the lookup rows, with the display text as item and the key as item
    // data. An inactive lookup or a missing field leaves it empty. Clearing loses the selection,
    // so the closing refresh selects the current key again.
    const auto fill = [combo, lookup, keyField, displayField, link] {
        combo->clear();
        if (lookup->isActive() && lookup->hasField(keyField) && lookup->hasField(displayField)) {
            const int key = lookup->fieldIndex(keyField), display = lookup->fieldIndex(displayField);
            for (int row = 0; row < lookup->recordCount(); ++row)
                combo->addItem(asText(lookup->displayValue(row, display)), lookup->displayValue(row, key));
        }
        link->refresh();
    };
    // The first item with an equal key wins. A value with no such item shows no selection, and
    // null selects only an item whose key is null.
    link->showValue = [combo](const QVariant &v) {
        int found = -1;
        for (int i = 0; i < combo->count() && found < 0; ++i)
            if (sameValue(combo->itemData(i), v))
                found = i;
        combo->setCurrentIndex(found);
    };
    link->setReadOnly = [combo](bool ro) { combo->setEnabled(!ro); };
    QObject::connect(combo, &QComboBox::activated, link, [link, combo](int index) {
        link->modify(combo->itemData(index));
    });
    // The link is the context of these connections, so they end with it and fill never runs with a
    // deleted link.
    QObject::connect(lookup, &DataSet::dataReset, link, fill);
    QObject::connect(lookup, &DataSet::rowInserted, link, fill);
    QObject::connect(lookup, &DataSet::rowRemoved, link, fill);
    QObject::connect(lookup, &DataSet::rowChanged, link, [lookup, fill] {
        if (!lookup->isEditing()) // a lookup row is listed as posted
            fill();
    });
    // Leaving Edit changes the state, so the list takes in the row changes passed over above.
    QObject::connect(lookup, &DataSet::stateChanged, link, fill);
    // Stands in for the refresh of the other binders, so the callbacks must be set before it.
    fill();
    return link;
}

FieldDataLink *BindCheckBox(QCheckBox *check, DataSource *source, const QString &fieldName,
                            const QVariant &checkedValue, const QVariant &uncheckedValue)
{
    FieldDataLink *link = attach(check, source, fieldName);
    // With the default values a stored 1 shows as checked, while 0, 2 and null all show as
    // unchecked.
    link->showValue = [check, checkedValue](const QVariant &v) { check->setChecked(sameValue(v, checkedValue)); };
    link->setReadOnly = [check](bool ro) { check->setEnabled(!ro); };
    // clicked is not emitted by setChecked, so showing a value writes nothing. When the write is
    // refused because the row cannot be edited, beginChange sets the old mark again.
    QObject::connect(check, &QCheckBox::clicked, link, [link, checkedValue, uncheckedValue](bool checked) {
        link->modify(checked ? checkedValue : uncheckedValue);
    });
    link->refresh();
    return link;
}

FieldDataLink *BindRadioGroup(QWidget *group, const QList<QRadioButton *> &buttons, DataSource *source,
                              const QString &fieldName, const QVariantList &values)
{
    FieldDataLink *link = attach(group, source, fieldName);
    // Buttons beyond the end of the list fall back to their index: with two values given, the
    // third button stands for 2.
    const auto valueAt = [values](int i) { return i < values.size() ? values.at(i) : QVariant(i); };
    link->showValue = [buttons, valueAt](const QVariant &v) {
        for (int i = 0; i < buttons.size(); ++i) {
            QRadioButton *b = buttons.at(i);
            // An auto-exclusive group would keep its checked button checked, and the previous
            // row's choice would stay visible for a null value.
            const bool exclusive = b->autoExclusive();
            b->setAutoExclusive(false); // so that no button may be checked
            b->setChecked(sameValue(v, valueAt(i)));
            b->setAutoExclusive(exclusive);
        }
    };
    link->setReadOnly = [buttons](bool ro) {
        for (QRadioButton *b : buttons)
            b->setEnabled(!ro);
    };
    for (int i = 0; i < buttons.size(); ++i)
        QObject::connect(buttons.at(i), &QRadioButton::clicked, link, [link, valueAt, i] { link->modify(valueAt(i)); });
    link->refresh();
    return link;
}

FieldDataLink *BindMemo(QPlainTextEdit *memo, DataSource *source, const QString &fieldName)
{
    FieldDataLink *link = attach(memo, source, fieldName);
    link->showValue = [memo](const QVariant &v) { memo->setPlainText(asText(v)); };
    link->setReadOnly = [memo](bool ro) { memo->setReadOnly(ro); };
    // Unlike textEdited, textChanged is also emitted by the setPlainText in showValue; m_showing
    // makes modify drop that one. Erasing all the text stores an empty text, not null.
    QObject::connect(memo, &QPlainTextEdit::textChanged, link, [link, memo] { link->modify(memo->toPlainText()); });
    link->refresh();
    return link;
}

FieldDataLink *BindImage(QLabel *label, DataSource *source, const QString &fieldName)
{
    FieldDataLink *link = attach(label, source, fieldName);
    // The label has no change signal to connect; a new picture gets into the field through
    // SetBoundPicture.
    link->showValue = [label](const QVariant &v) { showPicture(label, v); };
    link->refresh();
    return link;
}

bool SetBoundPicture(QLabel *label, const QImage &picture)
{
    FieldDataLink *link = FieldLinkOf(label);
    if (!link)
        return false;
    // Stays invalid for a null picture, which is the value written to clear the field.
    QVariant value;
    if (!picture.isNull()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // A picture that cannot be encoded returns before the row is touched.
        if (!picture.save(&buffer, "JPEG"))
            return false;
        value = bytes;
    }
    const bool ok = link->modify(value);
    // The link ignores the echo of its own write, so the label shows the new picture only through
    // this call.
    link->refresh();
    return ok;
}

FieldDataLink *BindSolarDateEdit(SolarDateEdit *edit, DataSource *source, const QString &fieldName)
{
    FieldDataLink *link = attach(edit, source, fieldName);
    link->showValue = [edit](const QVariant &v) { edit->setDate(asText(v)); };
    link->setReadOnly = [edit](bool ro) { edit->setReadOnly(ro); };
    link->finishEntry = [edit] { return edit->finishEntry(); };
    // Typing puts the dataset into Edit while the date is still incomplete; the value itself is
    // written on dateEdited.
    QObject::connect(edit, &SolarDateEdit::textEdited, link, [link] { link->beginChange(); });
    QObject::connect(edit, &SolarDateEdit::dateEdited, link, [link](const QString &date) {
        link->modify(date.isEmpty() ? QVariant() : QVariant(date));
    });
    link->refresh();
    return link;
}

FieldDataLink *BindLabel(QLabel *label, DataSource *source, const QString &fieldName)
{
    FieldDataLink *link = attach(label, source, fieldName);
    // With no setReadOnly and no signal connected, the link works in one direction, from field to
    // label.
    link->showValue = [label](const QVariant &v) { label->setText(asText(v)); };
    link->refresh();
    return link;
}

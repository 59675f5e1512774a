#pragma once

// The report selection windows' entries as rows of a table. A row is a captioned box: the kind of
// what it asks for (a range of dates, of document numbers or of codes, a person, boxes to tick,
// one of several choices), the object names and captions of its fields, and the entry of the
// window's engine each field fills. One builder lays every window's rows out, and one reader
// takes the fields' values into the engine's entries, so a window is its tables and the few
// rules that tie its controls together.
//
//     const TSelectionRow<TAccountingReportEntries> LedgerAccounts{
//         .Kind = TSelectionKind::CodeRange, .Caption = u"  محدوده کد حساب  "_s, .Box = u"GrpBoxLederAccounts"_s,
//         .Fields = {u"EditAccFromCode"_s, u"EditAccToCode"_s}, .Labels = {u"از:"_s, u"تا:"_s},
//         .Pickers = {u"BitBtnSelectAccFrom"_s, u"BitBtnSelectAccTo"_s},
//         .Fills = {&TAccountingReportEntries::AccFrom, &TAccountingReportEntries::AccTo}};
//     TSelectionBox box = MakeSelectionBox(LedgerAccounts, parent, look);
//     ...
//     ReadSelectionRow(LedgerAccounts, window, entries);

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <variant>

#include "platform/ui/SolarDateEdit.h"

class QBoxLayout;

enum class TSelectionKind : std::uint8_t {
    DateRange,     // a "from" and a "to" date box
    DocumentRange, // a "from" and a "to" document number
    CodeRange,     // a "from" and a "to" code, each with its picker; the level list above them when given
    Person,        // a person's code (or a list of codes) and the end of a range, each with its picker
    TickList,      // boxes to tick, each filling an entry of its own
    Choice,        // radio buttons, the index of the one chosen filling the row's entry
};

// The entry of the engine a field fills: a text (a range's end, a date), or a tick.
template <typename Entries> using TSelectionEntry = std::variant<QString Entries::*, bool Entries::*>;

template <typename Entries> struct TSelectionRow {
    TSelectionKind Kind = TSelectionKind::CodeRange;
    QString Caption{};     // the box's caption
    QString Box{};         // the box's object name
    QStringList Fields{};  // the fields' object names, first to last (a choice: its buttons', may be empty)
    QStringList Labels{};  // the caption before each field (a tick list, a choice: the items' captions)
    QStringList Pickers{}; // a range's picker buttons, by field
    QStringList Levels{};  // a code range's level list, above its fields
    QString LevelName{};   // the level list's object name
    bool List = false;     // the first field takes a list of codes too ("12, 15" or "12و15")
    QList<TSelectionEntry<Entries>> Fills{}; // by field
    int Entries::*Chosen = nullptr;        // a choice's index, or a code range's level
    Qt::Orientation Flow = Qt::Horizontal; // the items of a tick list or choice: side by side, or one under another
};

// How a window draws its rows.
struct TSelectionLook {
    // The window's own code field (its validator, its width); List: a field that takes a list of codes.
    std::function<QLineEdit *(const QString &Name, bool List, QWidget *Parent)> CodeField{};
    // The window's own date box.
    std::function<SolarDateEdit *(const QString &Name, QWidget *Parent)> DateField{};
    // The window's own picker button.
    std::function<QPushButton *(const QString &Name, QWidget *Parent)> Picker{};
    bool Buddies = false; // a field's caption takes the focus to it (Alt and its letter)
    // The fields are made without a parent and take their place (and the keyboard's order) from
    // the row's layout; otherwise they belong to the box from the start, in the order made:
    // the level list, the fields, their pickers.
    bool LayoutOrder = false;
    bool Stretch = false; // a row of fields ends in a stretch rather than filling the box
};

// A row's box and its controls.
struct TSelectionBox {
    QGroupBox *Box = nullptr;
    QList<QWidget *> Fields;       // by field; a tick list's boxes, a choice's buttons
    QList<QPushButton *> Pickers;  // by field, where the row has them
    QComboBox *Levels = nullptr;
    QButtonGroup *Choices = nullptr;
    QLineEdit *edit(int i) const { return qobject_cast<QLineEdit *>(Fields.value(i)); }
    SolarDateEdit *date(int i) const { return qobject_cast<SolarDateEdit *>(Fields.value(i)); }
    QCheckBox *tick(int i) const { return qobject_cast<QCheckBox *>(Fields.value(i)); }
    // A range's box, its two fields and their pickers into the window's members.
    void takeRange(QGroupBox *&Into, QLineEdit *&From, QLineEdit *&To, QPushButton *&PickFrom, QPushButton *&PickTo) const
    {
        Into = Box;
        From = edit(0);
        To = edit(1);
        PickFrom = Pickers.value(0);
        PickTo = Pickers.value(1);
    }
};

// The shape of a row, whatever entries it fills.
struct TSelectionShape {
    TSelectionKind Kind;
    const QString &Caption, &Box;
    const QStringList &Fields, &Labels, &Pickers, &Levels;
    const QString &LevelName;
    Qt::Orientation Flow;
    bool List;
};
TSelectionBox MakeSelectionShape(const TSelectionShape &Shape, QWidget *Parent, const TSelectionLook &Look);

// The row's box with its fields, pickers, level list or buttons, laid out in the look of the window.
template <typename Entries>
TSelectionBox MakeSelectionBox(const TSelectionRow<Entries> &Row, QWidget *Parent, const TSelectionLook &Look)
{
    return MakeSelectionShape({Row.Kind, Row.Caption, Row.Box, Row.Fields, Row.Labels, Row.Pickers, Row.Levels, Row.LevelName, Row.Flow,
                               Row.List},
                              Parent, Look);
}

// A date box's text as typed, empty when it holds only its separators (the engine reads the date).
QString TypedDate(const SolarDateEdit *Date);

// The index of the checked button of a choice's box (0 when none is).
int ChosenIndex(const QGroupBox *Box);

// The values of the row's fields, found by name in Window, into their entries.
template <typename Entries> void ReadSelectionRow(const TSelectionRow<Entries> &Row, const QWidget *Window, Entries &E)
{
    if (Row.Chosen) {
        if (Row.Kind == TSelectionKind::Choice) {
            E.*Row.Chosen = ChosenIndex(Window->findChild<QGroupBox *>(Row.Box));
        } else if (const auto *levels = Window->findChild<QComboBox *>(Row.LevelName)) {
            E.*Row.Chosen = levels->currentIndex();
        }
    }
    for (int i = 0; i < Row.Fills.size() && i < Row.Fields.size(); ++i) {
        const QWidget *field = Window->findChild<QWidget *>(Row.Fields[i]);
        if (const auto *text = std::get_if<QString Entries::*>(&Row.Fills[i])) {
            if (const auto *edit = qobject_cast<const QLineEdit *>(field))
                E.**text = edit->text();
            else if (const auto *date = qobject_cast<const SolarDateEdit *>(field))
                E.**text = TypedDate(date);
        } else if (const auto *tick = std::get_if<bool Entries::*>(&Row.Fills[i])) {
            if (const auto *box = qobject_cast<const QAbstractButton *>(field))
                E.**tick = box->isChecked();
        }
    }
}

template <typename Entries, typename Rows> void ReadSelectionRows(const Rows &Table, const QWidget *Window, Entries &E)
{
    for (const TSelectionRow<Entries> &row : Table)
        ReadSelectionRow(row, Window, E);
}

// " وضعیت اسناد": the documents' states a report reads, "قطعي" (final) and "موقت" (temporary),
// one under the other (Vertical) or side by side.
template <typename Entries>
TSelectionRow<Entries> DocumentStatesRow(bool Entries::*Final, bool Entries::*Temporary, Qt::Orientation Flow)
{
    return {.Kind = TSelectionKind::TickList,
            .Caption = QStringLiteral(" وضعیت اسناد "),
            .Fields = {QStringLiteral("ChkBoxPermanent"), QStringLiteral("ChkBoxTemp")},
            .Labels = {QStringLiteral("قطعي"), QStringLiteral("موقت")},
            .Fills = {Final, Temporary},
            .Flow = Flow};
}

/*
 * Builds the button row and radio groups of a selection window and shows why a request was
 * refused. The button row writes its buttons into the caller's own members and wires Help, F1 and
 * Exit itself. RadioRow returns its buttons in caption order, and CheckedIndex relies on that
 * order to turn the checked one into an index.
 */
#include "reports/ui/SelectionWindowParts.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include "common/MessageDlgUnit.h"
#include "common/UtilsUnit.h"
#include "platform/DataSet.h"

QHBoxLayout *SelectionButtonRow(QDialog *Window, TSelectionButtons Buttons, int HelpPage)
{
    auto *row = new QHBoxLayout;
    const auto button = [&](QPushButton *&b, const QString &caption, const QString &name) {
        b = new QPushButton(caption, Window);
        b->setObjectName(name);
        // Buttons in a QDialog are auto-default, so Enter would press whichever has the focus;
        // switched off, Enter stays with the default button set below.
        b->setAutoDefault(false);
        row->addWidget(b);
    };
    button(Buttons.Show, QStringLiteral("مشاهده"), QStringLiteral("BitBtnShowReport"));
    button(Buttons.Settings, QStringLiteral("تنظيمات"), QStringLiteral("BitBtnReportSettings"));
    button(Buttons.Help, QStringLiteral("راهنما"), QStringLiteral("BitBtnHelp"));
    button(Buttons.Exit, QStringLiteral("خروج"), QStringLiteral("BitBtnExit"));
    Buttons.Show->setDefault(true);
    QObject::connect(Buttons.Help, &QPushButton::clicked, Window, [HelpPage] { OpenHelpAtPage(HelpPage); });
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), Window);
    f1->setContext(Qt::WindowShortcut);
    // F1 goes through the Help button's click, so it does nothing while that button is disabled.
    QObject::connect(f1, &QShortcut::activated, Buttons.Help, &QPushButton::click);
    QObject::connect(Buttons.Exit, &QPushButton::clicked, Window, &QDialog::reject);
    return row;
}

QList<QRadioButton *> RadioRow(QGroupBox *Box, const QStringList &Captions, const QString &NamePrefix)
{
    QList<QRadioButton *> buttons;
    auto *row = new QHBoxLayout(Box);
    auto *group = new QButtonGroup(Box);
    for (const QString &caption : Captions) {
        auto *b = new QRadioButton(caption, Box);
        // The size before appending is the button's index, so a prefix "Unit" would name them
        // Unit0, Unit1 and so on.
        if (!NamePrefix.isEmpty())
            b->setObjectName(NamePrefix + QString::number(buttons.size()));
        // Without an explicit id the group assigns negative ones, so the choice is read by list
        // position, not by checkedId().
        group->addButton(b);
        row->addWidget(b);
        buttons << b;
    }
    if (!buttons.isEmpty())
        buttons.front()->setChecked(true);
    return buttons;
}

int CheckedIndex(const QList<QRadioButton *> &Buttons)
{
    for (int i = 0; i < Buttons.size(); ++i)
        if (Buttons[i]->isChecked())
            return i;
    return 0;
}

void ShowSelectionRefusal(QWidget *Window, const Refusal &Refused, bool SelectText)
{
    if (!Refused.message.isEmpty())
        ShowMessageDlg(Refused.message, mtWarning, mbOK);
    if (Refused.fieldName.isEmpty())
        return;
    // A name that matches no control in the window leaves the focus where it was.
    if (auto *control = Window->findChild<QWidget *>(Refused.fieldName)) {
        control->setFocus(Qt::OtherFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(control); line && SelectText)
            line->selectAll();
    }
}

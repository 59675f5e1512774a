#pragma once

// The account search and picker: the accounts of one level of the chart (group, general,
// subsidiary with the goods, detail), narrowed by name as the user types and moved to a code,
// answering the chosen account in Accounts. In define mode a pick opens the next level's
// editor instead; the goods statistics button shows an item's prices and stock.

#include "common/DataTypesUnit.h"
#include "common/ui/PickerWindow.h"
#include "platform/SqlCondition.h"

class QPushButton;

extern const QString SearchAccountsCaption;
extern const QString MsgGroupNotChosen;
extern const QString MsgGeneralNotChosen;

class TfrmSearchAccounts : public PickerWindow
{
    Q_OBJECT
public:
    explicit TfrmSearchAccounts(TAccountKind Level, QWidget *parent = nullptr);

    TAccountKind AccountType;
    // The caller's restriction, in force through every name search (the list's columns).
    SqlCondition AccountSearchCondition;
    bool AccountDefineMode = false;
    // The parents' columns: group code and name at general level, general name at subsidiary level.
    bool ShowParentColumns = false;
    TAccounts Accounts;

    QPushButton *BitBtnEditAccount;
    QPushButton *BitBtnStatistics;
    QPushButton *BitBtnPrintGoods; // the goods list

    // Reads the level's list with Condition (and the caller's restriction); the row count, -1 on failure.
    int SetTableValues(TAccountKind AccountKind, const SqlCondition &Condition);
    // The goods statistics text of the current row's item ("" outside group 4).
    QString GoodsStatisticsText();

    // A picker at Level opened with Text; true with Chosen when an account was picked.
    static bool PickAccount(TAccountKind Level, const QString &Text, TAccounts &Chosen,
                            const SqlCondition &Restriction = SqlCondition(), QWidget *parent = nullptr);

protected:
    TListQuery ListFor(const QString &NameText) const override;
    QString CodeColumn() const override;
    void Choose() override;
    void ChooseMarked(const QList<qint64> &Codes) override;
    void ListOpened() override;
    void showEvent(QShowEvent *event) override;

private:
    void fillAccounts();
    void setColumns();
    qint64 currentGroup();

    SqlCondition m_callerCondition; // SetTableValues's condition, the base of the name searches
};

#pragma once

// The users window: users and their access rights, edited over the data module's users
// table, with the rights tree that writes the user's mask.

#include <cstdint>
#include <functional>

#include <QPersistentModelIndex>

#include "common/ui/DataWindow.h"
#include "data/DmRulesFirmPeriodUsers.h"

class DBGrid;
class DataSet;
class DataSource;
class QCheckBox;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QTreeView;

extern const QString DefineUsersCaption;
extern const QString ExitCaption; // the exit and help buttons of the users windows
extern const QString HelpCaption;

class TFrmDefineUsers : public DataWindow
{
    Q_OBJECT
public:
    explicit TFrmDefineUsers(QWidget *parent = nullptr);
    ~TFrmDefineUsers() override;

    DataSource *DS_Users;
    DBNavigator *DBNavUsers;
    QPushButton *SpeedBtnExit;
    QPushButton *SpeedBtnHelp;
    DBGrid *DBGridUsers;
    QLineEdit *DBEditName_Family;
    QLineEdit *DBEditUserName;
    QLineEdit *DBEditPassword;
    QLineEdit *EditConfirmPassword;
    QCheckBox *DBCheckBoxUserState;
    QTreeView *RightsTreeView = nullptr;
    QStandardItemModel *RightsTree = nullptr;
    QCheckBox *chkBoxCollapsePrevNode;
    QPushButton *BitBtnSelectAll;
    QPushButton *BitBtnDeselectAll;

    // The signed-in user's stored mask when the window was shown and when it was closed.
    std::int64_t OldCode = 0;
    std::int64_t NewCode = 0;

    // What the user typed in the password boxes of the current row.
    QString TypedPassword() const;
    QString TypedConfirmation() const;

    // A click (or Space) on a node: a right is ticked or unticked, a group opened or closed;
    // then the tree's mask goes into the current row.
    void NodeClicked(const QModelIndex &Node);
    // Every right ticked (or none), then the mask into the row.
    void SelectAllRights(bool Ticked);
    // The tree's mask into UserControl of the current row, which is put in edit first.
    bool WriteMaskToRow();
    // The tree from UserControl of the current row.
    void ShowRowRights();
    // What the rules read beside the row: the password boxes and the tree's mask.
    TUserEntry Entry() const;

    // Confirms the signed-in user, shows the window and, when that user's own rights were
    // changed, asks for a new sign-in; ManageMenues then applies the rights to the commands.
    void Execute(const std::function<void()> &ManageMenues);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DataSet &users() const;
    void clearPasswords();
    void afterNavigatorAction(int button);
    void setGroupOpen(const QModelIndex &node, bool open);
    std::int64_t storedOwnRights() const;

    void focusRefusedBox(const QString &fieldName);

    QPersistentModelIndex m_lastOpened; // the group opened last
};

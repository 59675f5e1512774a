#pragma once

// The access-rights tree: its fifty fixed lines (line i is node i and bit i of a user's
// UserControl), the tree model the users window edits, and the users' queries that the
// users window and the users list share.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "common/DataTypesUnit.h"
#include "data/DmRulesFirmPeriodUsers.h"
#include "platform/SqlCondition.h"

class QAbstractItemModel;
class QModelIndex;
class QStandardItemModel;

extern const QString MsgUsersListEmpty;

inline constexpr int RightsTreeLineCount = 50;

struct TRightsTreeLine {
    int Level; // 0 the root, 1 a group, 2 a right
    QString Caption;
};

const std::array<TRightsTreeLine, RightsTreeLineCount> &RightsTreeLines();

// The tree as text: one line per node indented by a tab per level, each line ended by CR LF.
QString AuthTreeText();

// Replaces the model's rows by the nodes of Text (one per line, the leading tabs giving the
// level). A node without children below the root is a right: checkable, unticked; every
// other node is a group and holds no check. Ticked rights are shown bold.
void LoadRightsTree(QStandardItemModel &Tree, const QString &Text = AuthTreeText());

// Node i of the tree in depth-first order (invalid past the last node), and the number of a node.
QModelIndex RightsTreeNode(const QAbstractItemModel &Tree, int Number);
int RightsTreeNodeNumber(const QAbstractItemModel &Tree, const QModelIndex &Node);
bool IsRightNode(const QModelIndex &Node);
// Depth of a node: 0 for the root.
int RightsTreeNodeLevel(const QModelIndex &Node);

// Ticks a right that is not ticked and unticks one that is; false for a group.
bool ToggleRight(QAbstractItemModel &Tree, const QModelIndex &Node);
// Every right ticked (or none).
void SetAllRights(QAbstractItemModel &Tree, bool Ticked);

// The UserControl stored for the user of that name on the data module's connection; empty
// when the query failed (its message shown) or there is no such user.
std::optional<std::int64_t> StoredUserControl(const QString &UserName);

// The users numbered by User_Code (RowNo, User_Code, Name_Family, User_Name, UserState), with
// an optional condition of the caller's.
SqlCondition UsersListQuery(const SqlCondition &Filter = SqlCondition());

// The users window from the users list: only with the users right (else MsgNoUsersRight).
bool MayDefineUsersFromList();

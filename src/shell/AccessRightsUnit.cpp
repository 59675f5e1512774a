/*
 * Builds the tree of access rights, gives its nodes their numbers and reads the users those rights
 * belong to. The fixed table becomes tab-indented text, LoadRightsTree turns that text into model
 * items, and the remaining tree functions work on the model through plain indexes. A node's number
 * is its place in a depth-first walk, which for the built-in text equals its index in the table.
 * LoadRightsTree has to run first, because it decides which nodes can be ticked and hooks up the
 * bold display that later ticks rely on.
 */
#include "shell/AccessRightsUnit.h"

#include <QFont>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QStringList>

#include <functional>

#include "common/MessageDlgUnit.h"
#include "data/storage/MethodsSql.h"

const QString MsgUsersListEmpty = QStringLiteral("ليست کا ربران خالي است!");

namespace {

// The position of a line is its meaning: index 0 is the root, 1 the first group, 2 to 5 that
// group's rights, 6 the next group. A line inserted or moved here renumbers the ones after it, so
// the bits already stored in users' UserControl would then stand for other rights. A level may
// rise by at most one from line to line, or the tree no longer matches the table.
const std::array<TRightsTreeLine, RightsTreeLineCount> Lines{{
    {0, QStringLiteral("سطوح دسترسي به منوهاي نرم افزار تارنولیس ")},
    {1, QStringLiteral("تعاريف")},
    {2, QStringLiteral("ثبت شرکت و سال مالي")},
    {2, QStringLiteral("تعريف واحدها و انبار")},
    {2, QStringLiteral("تعريف حسابها")},
    {2, QStringLiteral("کدينگ پيشنهادي")},
    {1, QStringLiteral("امکانات و تنظيمات")},
    {2, QStringLiteral("پشتيبان گيري و بازيابي")},
    {2, QStringLiteral("تعريف کاربران")},
    {2, QStringLiteral("تغيير رمز کاربر")},
    {2, QStringLiteral("برگشت به تنظيمات اوليه")},
    {2, QStringLiteral("تنظيمات گزارشها")},
    {2, QStringLiteral("تنظيمات سيستم")},
    {1, QStringLiteral("اعمال حسابداري")},
    {2, QStringLiteral("ثبت مشخصات اشخاص")},
    {2, QStringLiteral("فروش کالا يا خدمات")},
    {2, QStringLiteral("خريد کالا يا خدمات")},
    {2, QStringLiteral("هزينه هاي جاري واستهلاک")},
    {2, QStringLiteral("حذف اسناد خريد و فروش")},
    {2, QStringLiteral("افتتاح و بستن حسابها")},
    {1, QStringLiteral("گزارشهاي مالي و مالياتي")},
    {2, QStringLiteral("گزارشهاي مالياتي")},
    {2, QStringLiteral("نمايش و مرور اسناد")},
    {2, QStringLiteral("وضعيت درآمد و هزينه")},
    {2, QStringLiteral("دفتر مشاغل")},
    {2, QStringLiteral("مانده حسابها")},
    {2, QStringLiteral("حساب اشخاص")},
    {2, QStringLiteral("موجودي کالا")},
    {2, QStringLiteral("آمار و جستجوي کالا")},
    {2, QStringLiteral("سود(زيان) کالاها")},
    {2, QStringLiteral("صورتحساب و گردش کالا")},
    {2, QStringLiteral("صورتحساب معين اشخاص")},
    {1, QStringLiteral("امور دريافت و پرداخت")},
    {2, QStringLiteral("امور صندوق و بانک")},
    {2, QStringLiteral("امور دسته چک")},
    {2, QStringLiteral("ثبت چک دريافتني")},
    {2, QStringLiteral("عمليات اقساط")},
    {2, QStringLiteral("عمليات دريافت")},
    {2, QStringLiteral("عمليات پرداخت")},
    {2, QStringLiteral("حذف اسناد دريافت و پرداخت")},
    {1, QStringLiteral("گزارشهاي دريافت و پرداخت")},
    {2, QStringLiteral("گزارش دريافت")},
    {2, QStringLiteral("گزارش پرداخت")},
    {2, QStringLiteral("ليست خريداران و فروشندگان")},
    {2, QStringLiteral("گردش و مانده صندوق و بانک")},
    {2, QStringLiteral("ليست دريافت و پرداخت")},
    {1, QStringLiteral("ساير امکانات")},
    {2, QStringLiteral("يادداشت برنامه کاري")},
    {2, QStringLiteral("دفترچه تلفن")},
    {2, QStringLiteral("ثبت مشخصات واحد شغلي")},
}};

// Runs on each itemChanged of the tree. setFont emits itemChanged again and so re-enters this
// function; the comparison with the current font ends that second call, and without it the calls
// would never stop.
void ShowTickedBold(QStandardItem *item)
{
    if (!item->isCheckable())
        return;
    QFont font = item->font();
    const bool bold = item->checkState() == Qt::Checked;
    if (font.bold() != bold) {
        font.setBold(bold);
        item->setFont(font);
    }
}

} // namespace

const std::array<TRightsTreeLine, RightsTreeLineCount> &RightsTreeLines()
{
    return Lines;
}

// The number of tabs equals the level, which is what LoadRightsTree counts back. The last line
// also ends in CR LF, so the reader has to drop the empty part after it.
QString AuthTreeText()
{
    QString text;
    for (const TRightsTreeLine &line : Lines)
        text += QString(line.Level, QLatin1Char('\t')) + line.Caption + QStringLiteral("\r\n");
    return text;
}

void LoadRightsTree(QStandardItemModel &Tree, const QString &Text)
{
    Tree.clear();
    Tree.setColumnCount(1);
    // Holds the path from the root to the latest node, so its size is the deepest level the next
    // line may take.
    QList<QStandardItem *> parents; // the last node of each level so far
    QList<QStandardItem *> nodes;
    for (QString line : Text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        int level = 0;
        while (level < line.size() && line.at(level) == QLatin1Char('\t'))
            ++level;
        // A line indented too deeply is attached below the latest node instead of failing: three
        // tabs directly after the root give level 1, and the two surplus tabs stay in the caption.
        level = qMin(level, int(parents.size()));
        auto *item = new QStandardItem(line.mid(level));
        item->setEditable(false);
        // Cuts the path back to the ancestors of this line, leaving its parent last. After a level
        // 2 right the path has three entries; a following level 1 group shortens it to the root
        // alone.
        parents.resize(level);
        if (level == 0)
            Tree.appendRow(item);
        else
            parents.last()->appendRow(item);
        parents.append(item);
        nodes.append(item);
    }
    // Needs a second pass, since whether a node has children is known only once all lines have
    // been read. A root without children still gets no check box.
    for (QStandardItem *item : nodes) {
        int level = 0;
        for (QStandardItem *p = item->parent(); p; p = p->parent())
            ++level;
        if (level > 0 && !item->hasChildren()) {
            item->setCheckable(true);
            item->setCheckState(Qt::Unchecked);
        }
    }
    // Removing the earlier connection keeps a second load of the same model from running the
    // handler twice per change. Connecting after the loop spares the handler the changes made
    // while loading.
    QObject::disconnect(&Tree, &QStandardItemModel::itemChanged, &Tree, nullptr);
    QObject::connect(&Tree, &QStandardItemModel::itemChanged, &Tree, &ShowTickedBold);
}

namespace {

// Depth-first walk; stops when Visit answers true.
bool Walk(const QAbstractItemModel &tree, const QModelIndex &parent, int &number,
          const std::function<bool(const QModelIndex &, int)> &visit)
{
    // The number is shared by all levels of the recursion through the reference, so a node is
    // counted before its children and these before its next sibling. A true answer skips the
    // children and unwinds every level at once.
    for (int r = 0; r < tree.rowCount(parent); ++r) {
        const QModelIndex node = tree.index(r, 0, parent);
        if (visit(node, number++) || Walk(tree, node, number, visit))
            return true;
    }
    return false;
}

} // namespace

// A negative number matches no node and also gives an invalid index.
QModelIndex RightsTreeNode(const QAbstractItemModel &Tree, int Number)
{
    QModelIndex found;
    int n = 0;
    Walk(Tree, QModelIndex(), n, [&](const QModelIndex &node, int i) {
        if (i != Number)
            return false;
        found = node;
        return true;
    });
    return found;
}

// Gives -1 when Node is not found in the tree, for instance for an invalid index.
int RightsTreeNodeNumber(const QAbstractItemModel &Tree, const QModelIndex &Node)
{
    int found = -1;
    int n = 0;
    Walk(Tree, QModelIndex(), n, [&](const QModelIndex &node, int i) {
        if (node != Node)
            return false;
        found = i;
        return true;
    });
    return found;
}

bool IsRightNode(const QModelIndex &Node)
{
    return Node.isValid() && (Node.flags() & Qt::ItemIsUserCheckable);
}

int RightsTreeNodeLevel(const QModelIndex &Node)
{
    int level = 0;
    for (QModelIndex p = Node.parent(); p.isValid(); p = p.parent())
        ++level;
    return level;
}

// The new state goes through setData, so itemChanged fires and the caption's weight follows the
// tick.
bool ToggleRight(QAbstractItemModel &Tree, const QModelIndex &Node)
{
    if (!IsRightNode(Node))
        return false;
    const bool ticked = Node.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return Tree.setData(Node, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void SetAllRights(QAbstractItemModel &Tree, bool Ticked)
{
    int n = 0;
    // The visitor answers false throughout so that the walk reaches the last node. Groups are
    // passed over because a check state stored on them would make Qt's views draw a box there.
    Walk(Tree, QModelIndex(), n, [&](const QModelIndex &node, int) {
        if (IsRightNode(node))
            Tree.setData(node, Ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        return false;
    });
}

std::optional<std::int64_t> StoredUserControl(const QString &UserName)
{
    QSqlQuery query;
    if (!TMethods::OpenSQLQuery(query, SqlCondition(QStringLiteral("SELECT UserControl FROM Users WHERE User_Name = ?"),
                                                    {UserName})))
        return std::nullopt;
    if (!query.next())
        return std::nullopt;
    // A NULL UserControl reads as 0, a user without rights, and is thus distinct from the empty
    // result for an unknown name.
    return query.value(0).toLongLong();
}

// The condition has to be appended before ORDER BY to give valid SQL, and its values travel along
// as bound values. RowNo counts the filtered rows: if codes 3, 7 and 9 exist and the filter keeps
// 7 and 9, they are numbered 1 and 2.
SqlCondition UsersListQuery(const SqlCondition &Filter)
{
    SqlCondition sql(QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY User_Code) AS RowNo, User_Code, Name_Family, "
                                    "User_Name, UserState FROM Users"));
    if (!Filter.isEmpty())
        sql.append(Filter.whereClause(), Filter.values());
    sql.append(QStringLiteral(" ORDER BY User_Code"));
    return sql;
}

// Consults the rights of the signed-in user held in memory, not the database. The refusal is shown
// here, so a caller just stops on false.
bool MayDefineUsersFromList()
{
    if (AccessRights[UsersRight])
        return true;
    ShowMessageDlg(MsgNoUsersRight, mtWarning, mbOK);
    return false;
}

/*
 * Edits users and their access rights over the data module's users table. The grid, navigator,
 * name boxes and state box share one data source, while the password boxes and the rights tree are
 * handled by hand: the tree is loaded from the row's UserControl mask and written back after each
 * click on it. When the row returns to browse, the ticks are reloaded and the passwords cleared.
 * Execute frames the whole visit: it confirms the signed-in user, runs the window, then compares
 * that user's stored mask from opening with the one from closing to decide on a new sign-in.
 */
#include "shell/ui/DefineUsersForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/CodesUnit.h"
#include "common/DataTypesUnit.h"
#include "common/UtilsUnit.h"
#include "data/DmUnit.h"
#include "data/MethodsUsers.h"
#include "platform/DataSource.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "shell/AccessRightsUnit.h"
#include "shell/LoginUnit.h"

const QString DefineUsersCaption = QStringLiteral("تعريف كاربران");
const QString ExitCaption = QStringLiteral("خروج");
const QString HelpCaption = QStringLiteral("راهنما");
const QString UserCodeTitle = QStringLiteral("كد كاربر");
const QString NameFamilyTitle = QStringLiteral("نام و نام خانوادگي");
const QString UserNameTitle = QStringLiteral("نام كاربري");
const QString UserStateTitle = QStringLiteral("وضعيت کاربر");
const QString PasswordLabel = QStringLiteral("رمز عبور");
const QString ConfirmPasswordLabel = QStringLiteral("تأييد رمز عبور");
const QString ActiveUserCaption = QStringLiteral("کاربر فعال");
const QString RightsLabel = QStringLiteral("سطوح دسترسي: ");
const QString CollapsePrevNodeCaption = QStringLiteral("بستن مجموعه اقلام قبلی");
const QString SelectAllCaption = QStringLiteral("انتخاب همه");
const QString DeselectAllCaption = QStringLiteral("عدم انتخاب همه");

namespace {

constexpr int HelpPage = 95;

QLabel *label(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

TFrmDefineUsers::TFrmDefineUsers(QWidget *parent) : DataWindow(parent)
{
    setObjectName(QStringLiteral("FrmDefineUsers"));
    setWindowTitle(DefineUsersCaption);
    resize(817, 555);

    // The data source belongs to the data module, not to this window, so row position and edit
    // state are shared with whatever else uses that table.
    DS_Users = &DM_Tables->DS_Users;
    watchDataSource(DS_Users);

    DBNavUsers = new DBNavigator(this);
    DBNavUsers->setObjectName(QStringLiteral("DBNavUsers"));
    DBNavUsers->setDataSource(DS_Users);
    DBNavUsers->setButtonVisible(nbRefresh, false);
    setKeyNavigator(DBNavUsers);
    SpeedBtnExit = new QPushButton(ExitCaption, this);
    SpeedBtnHelp = new QPushButton(HelpCaption, this);

    DBGridUsers = new DBGrid(this);
    DBGridUsers->setObjectName(QStringLiteral("DBGridUsers"));
    DBGridUsers->setDataSource(DS_Users);
    // The password and the mask are never columns of the grid.
    DBGridUsers->setColumns({{QStringLiteral("User_Code"), UserCodeTitle, 60, true},
                             {QStringLiteral("Name_Family"), NameFamilyTitle, 200, true},
                             {QStringLiteral("User_Name"), UserNameTitle, 120, true},
                             {QStringLiteral("UserState"), UserStateTitle, 80, true}});

    DBEditName_Family = new QLineEdit(this);
    DBEditUserName = new QLineEdit(this);
    DBEditPassword = new QLineEdit(this);
    EditConfirmPassword = new QLineEdit(this);
    for (QLineEdit *box : {DBEditPassword, EditConfirmPassword})
        box->setEchoMode(QLineEdit::Password);
    DBCheckBoxUserState = new QCheckBox(ActiveUserCaption, this);
    BindLineEdit(DBEditName_Family, DS_Users, QStringLiteral("Name_Family"));
    BindLineEdit(DBEditUserName, DS_Users, QStringLiteral("User_Name"));
    // A ticked box stands for ActiveUserState in the field and an unticked one for
    // InactiveUserState.
    BindCheckBox(DBCheckBoxUserState, DS_Users, QStringLiteral("UserState"), ActiveUserState, InactiveUserState);
    // The boxes are not bound: a stored password is never shown; typing starts an edit.
    for (QLineEdit *box : {DBEditPassword, EditConfirmPassword})
        connect(box, &QLineEdit::textEdited, this, [this] { DS_Users->startEdit(); });

    RightsTree = new QStandardItemModel(this);
    LoadRightsTree(*RightsTree);
    RightsTreeView = new QTreeView(this);
    RightsTreeView->setObjectName(QStringLiteral("RightsTreeView"));
    RightsTreeView->setModel(RightsTree);
    RightsTreeView->setLayoutDirection(Qt::RightToLeft);
    RightsTreeView->setHeaderHidden(true);
    // The view's own ways of opening groups are turned off so that setGroupOpen alone changes
    // them. Otherwise a group could open without its folder icon following.
    RightsTreeView->setItemsExpandable(false);
    RightsTreeView->setExpandsOnDoubleClick(false);
    RightsTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RightsTreeView->setFixedHeight(500);
    // a line longer than the panel scrolls rather than losing its end
    RightsTreeView->setTextElideMode(Qt::ElideNone);
    RightsTreeView->header()->setStretchLastSection(false);
    RightsTreeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    RightsTreeView->setStyleSheet(QStringLiteral("QTreeView { background: #F0FBFF; } "
                                                 "QTreeView::branch { image: none; border-image: none; }"));
    // Two filters are needed: mouse events arrive at the viewport, while key presses arrive at the
    // view itself.
    RightsTreeView->viewport()->installEventFilter(this);
    RightsTreeView->installEventFilter(this);
    // The tree is walked by flat line number. Lines that are not rights are groups, and each gets
    // its closed folder icon here, to agree with the collapsed tree below.
    for (int i = 0; i < RightsTreeLineCount; ++i) {
        const QModelIndex node = RightsTreeNode(*RightsTree, i);
        if (!IsRightNode(node))
            setGroupOpen(node, false);
    }
    RightsTreeView->collapseAll();

    chkBoxCollapsePrevNode = new QCheckBox(CollapsePrevNodeCaption, this);
    chkBoxCollapsePrevNode->setChecked(true);
    BitBtnSelectAll = new QPushButton(SelectAllCaption, this);
    BitBtnDeselectAll = new QPushButton(DeselectAllCaption, this);

    auto *fields = new QGridLayout;
    fields->addWidget(label(NameFamilyTitle, DBEditName_Family, this), 0, 0);
    fields->addWidget(DBEditName_Family, 0, 1);
    fields->addWidget(label(UserNameTitle, DBEditUserName, this), 1, 0);
    fields->addWidget(DBEditUserName, 1, 1);
    fields->addWidget(label(PasswordLabel, DBEditPassword, this), 2, 0);
    fields->addWidget(DBEditPassword, 2, 1);
    fields->addWidget(label(ConfirmPasswordLabel, EditConfirmPassword, this), 3, 0);
    fields->addWidget(EditConfirmPassword, 3, 1);
    fields->addWidget(DBCheckBoxUserState, 4, 1);

    auto *bar = new QHBoxLayout;
    bar->addWidget(DBNavUsers, 1);
    bar->addWidget(SpeedBtnHelp);
    bar->addWidget(SpeedBtnExit);
    auto *treeButtons = new QHBoxLayout;
    treeButtons->addWidget(chkBoxCollapsePrevNode);
    treeButtons->addWidget(BitBtnSelectAll);
    treeButtons->addWidget(BitBtnDeselectAll);

    auto *left = new QVBoxLayout;
    left->addLayout(bar);
    left->addLayout(fields);
    left->addLayout(treeButtons);
    left->addWidget(DBGridUsers, 1);

    // The tree stands at the bottom of its panel, under its label.
    auto *pnlTreeview = new QWidget(this);
    pnlTreeview->setObjectName(QStringLiteral("pnlTreeview"));
    auto *tree = new QVBoxLayout(pnlTreeview);
    tree->setContentsMargins(0, 0, 0, 0);
    tree->setSpacing(2);
    tree->addStretch();
    tree->addWidget(new QLabel(RightsLabel, pnlTreeview));
    tree->addWidget(RightsTreeView);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(left, 1);
    layout->addWidget(pnlTreeview);

    connect(SpeedBtnExit, &QPushButton::clicked, this, [this] { accept(); });
    connect(SpeedBtnHelp, &QPushButton::clicked, this, [] { OpenHelpAtPage(HelpPage); });
    connect(BitBtnSelectAll, &QPushButton::clicked, this, [this] { SelectAllRights(true); });
    connect(BitBtnDeselectAll, &QPushButton::clicked, this, [this] { SelectAllRights(false); });
    connect(DBNavUsers, &DBNavigator::clicked, this, [this](TNavigateBtn b) { afterNavigatorAction(b); });

    connect(DS_Users, &DataSource::refused, this, [this](const Refusal &r) { focusRefusedBox(r.fieldName); });
    // A row opened, saved or cancelled shows no password; a cancelled edit shows its stored rights.
    connect(DS_Users, &DataSource::currentChanged, this, [this] { clearPasswords(); });
    connect(DS_Users, &DataSource::dataReset, this, [this] { clearPasswords(); });
    // Returning to browse means the edit was saved or cancelled. Reloading from the row drops
    // ticks that a cancel has undone; without it the tree would go on showing them, and the next
    // click would write them into the row.
    connect(DS_Users, &DataSource::stateChanged, this, [this](DataSet::State state) {
        if (state == DataSet::State::Browse) {
            ShowRowRights();
            clearPasswords();
        }
    });
    // No signal need arrive for the row that is already current, so its rights are loaded once by
    // hand.
    ShowRowRights();
}

TFrmDefineUsers::~TFrmDefineUsers() = default;

// Reads the boxes and the tree at the moment of the call, so it reflects what is on screen, which
// may not yet be in the row.
TUserEntry TFrmDefineUsers::Entry() const
{
    return TUserEntry{TypedPassword(), TypedConfirmation(), GetMaskFromTreeChecks(*RightsTree)};
}

// Sends the focus to the control behind the refused field, for the three fields that are not bound
// to an edit box. Other field names are left alone, as is a window that is not showing.
void TFrmDefineUsers::focusRefusedBox(const QString &fieldName)
{
    if (!isVisible())
        return;
    if (fieldName == QStringLiteral("PassWord"))
        DBEditPassword->setFocus();
    else if (fieldName == ConfirmPasswordField)
        EditConfirmPassword->setFocus();
    else if (fieldName == QStringLiteral("UserControl"))
        RightsTreeView->setFocus();
}

DataSet &TFrmDefineUsers::users() const
{
    return *DS_Users->dataSet();
}

QString TFrmDefineUsers::TypedPassword() const
{
    return DBEditPassword->text();
}

QString TFrmDefineUsers::TypedConfirmation() const
{
    return EditConfirmPassword->text();
}

// Clearing from code raises no textEdited signal, so it does not start an edit the way typing
// does. Connecting to textChanged instead would put the row back in edit after every save.
void TFrmDefineUsers::clearPasswords()
{
    DBEditPassword->clear();
    EditConfirmPassword->clear();
}

void TFrmDefineUsers::ShowRowRights()
{
    // The users table may open while the window is still being built (its grid attaches first).
    if (!RightsTree)
        return;
    const DataSet &ds = users();
    // A closed or empty table counts as mask 0, which shows no right as ticked instead of leaving
    // those of the previous row.
    const std::int64_t mask = ds.isActive() && !ds.isEmpty() ? ds.value(QStringLiteral("UserControl")).asInt64() : 0;
    SetTreeChecksFromMask(*RightsTree, mask);
}

// The row is put in edit if it is not already. False means the table is closed, the edit was
// refused or the field did not take the value; the ticks in the tree are not rolled back in these
// cases.
bool TFrmDefineUsers::WriteMaskToRow()
{
    DataSet &ds = users();
    if (!ds.isActive())
        return false;
    if (!ds.isEditing() && !ds.edit())
        return false;
    return ds.fieldByName(QStringLiteral("UserControl")).setValue(qint64(GetMaskFromTreeChecks(*RightsTree)));
}

void TFrmDefineUsers::setGroupOpen(const QModelIndex &node, bool open)
{
    RightsTreeView->setExpanded(node, open);
    const auto icon = open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon;
    RightsTree->setData(node, style()->standardIcon(icon), Qt::DecorationRole);
}

// ToggleRight answers whether the node was a right; when it returns false, the node is treated as
// a group to open or close. The mask is written in both cases, so opening a group also puts the
// row in edit.
void TFrmDefineUsers::NodeClicked(const QModelIndex &Node)
{
    if (!Node.isValid())
        return;
    if (!ToggleRight(*RightsTree, Node)) {
        if (RightsTreeView->isExpanded(Node)) {
            setGroupOpen(Node, false);
        } else {
            setGroupOpen(Node, true);
            // With the box ticked, opening group B closes the level 1 group A opened before it.
            // The node itself is excluded, because closing a group leaves it remembered: reopening
            // B right after closing it would otherwise shut it again.
            if (chkBoxCollapsePrevNode->isChecked() && m_lastOpened.isValid() && m_lastOpened != Node
                && RightsTreeNodeLevel(m_lastOpened) == 1)
                setGroupOpen(m_lastOpened, false);
            m_lastOpened = Node;
        }
    }
    WriteMaskToRow();
}

void TFrmDefineUsers::SelectAllRights(bool Ticked)
{
    SetAllRights(*RightsTree, Ticked);
    WriteMaskToRow();
}

void TFrmDefineUsers::afterNavigatorAction(int button)
{
    // The navigator reports the click even when no insert came of it, hence the state check;
    // without it the ticks would overwrite the rights of an existing user. A new user starts
    // active with every right ticked, to be reduced from there.
    if (button == nbInsert && users().state() == DataSet::State::Insert) {
        SelectAllRights(true);
        users().fieldByName(QStringLiteral("UserState")).setValue(ActiveUserState);
        DBEditName_Family->setFocus();
    } else if (button == nbEdit) {
        DBEditName_Family->setFocus();
    }
}

bool TFrmDefineUsers::eventFilter(QObject *watched, QEvent *event)
{
    // Events can arrive before the constructor has made the tree view; the pointer is still null
    // then and must not be used.
    if (!RightsTreeView)
        return DataWindow::eventFilter(watched, event);
    if (watched == RightsTreeView->viewport()) {
        switch (event->type()) {
        // Presses are swallowed so that the view does not act on them itself; they merely move the
        // current node. The toggle waits for the release, and as a double click brings two
        // releases, it toggles a node twice and leaves it as it was.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            RightsTreeView->setCurrentIndex(RightsTreeView->indexAt(static_cast<QMouseEvent *>(event)->pos()));
            return true;
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton)
                NodeClicked(RightsTreeView->indexAt(mouse->pos()));
            return true;
        }
        default:
            break;
        }
    } else if (watched == RightsTreeView && event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        // Space acts on the current node, which a mouse press also sets, so mouse and keyboard can
        // be mixed. An invalid index is ignored by NodeClicked.
        NodeClicked(RightsTreeView->currentIndex());
        return true;
    }
    return DataWindow::eventFilter(watched, event);
}

// Reads the stored mask of the signed-in user, who need not be the user on the current row. No
// stored value counts as 0.
std::int64_t TFrmDefineUsers::storedOwnRights() const
{
    return StoredUserControl(CurrentUserInfo.UserName).value_or(0);
}

void TFrmDefineUsers::showEvent(QShowEvent *event)
{
    DataWindow::showEvent(event);
    // Both codes start equal at each showing, so a window closed without a change to the user's
    // own rights asks for no new sign-in.
    OldCode = storedOwnRights();
    NewCode = OldCode;
}

void TFrmDefineUsers::done(int result)
{
    // A pending change is saved first; a refused save keeps the window open on it.
    if (!users().checkBrowseMode())
        return;
    // Read after the pending row has been saved, so a change to the user's own rights made just
    // before closing is counted.
    NewCode = storedOwnRights();
    DataWindow::done(result);
}

// Nothing is shown when the confirmation fails. Afterwards only the signed-in user's own mask
// matters: going from 7 to 3 leads to a new sign-in, while edits to other users leave both codes
// equal and the session as it is.
void TFrmDefineUsers::Execute(const std::function<void()> &ManageMenues)
{
    if (!SignIn::Login(CurrentUserInfo.UserName))
        return;
    exec();
    if (NewCode != OldCode)
        SignIn::ChangeCurrentUser(ManageMenues);
}

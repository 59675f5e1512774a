#pragma once

// The main window's commands as data: the ribbon's pages and groups, every command with
// its caption, place, size, access-right tag and declared shortcut, and the rule that
// enables a command for the signed-in user and the business kind. Windows build the
// ribbon from this table; handlers are wired by name as their windows come to exist.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "common/DataTypesUnit.h"

enum class TRibbonItemSize : std::uint8_t { Large, Small };

// Where a command shows: as an item of its group, as a hidden item of its group, in the
// application menu, or nowhere (run by a key or by the mouse).
enum class TRibbonItemPlace : std::uint8_t { Group, HiddenItem, ApplicationMenu, NoItem };

struct TRibbonPage {
    QString Caption;
};

struct TRibbonGroup {
    QString Name; // rgSettings ...
    QString Caption;
    int Page = 0;
};

struct TRibbonCommand {
    QString Name;    // ActSystemSettings ...
    QString Caption; // with its access key, "(&Y)"
    TRibbonItemPlace Place = TRibbonItemPlace::Group;
    int Group = -1;  // index into RibbonGroups(); -1 off the pages
    TRibbonItemSize Size = TRibbonItemSize::Large;
    int Tag = 0;       // the access right it needs
    QString Shortcut;  // as declared, portable text ("Ctrl+A"); empty for none
};

extern const QString RibbonDocumentNamePrefix;
extern const QString MsgTaxReturnInPreparation;
// The hint of a command greyed out for a right the user lacks; %1 names the right.
extern const QString MsgCommandNeedsRight;
extern const QString MsgClassifiedHelpInPreparation;
extern const QString MsgScreenShotFailed;
extern const QString MsgRemoteSupportMissing; // %s the program file, %s its folder; the download address follows
extern const QString MsgCopyRemoteSupport;    // %s the folder

// The page selected when the main window is first shown and after every change of user.
constexpr int AccountingPageIndex = 2;

const std::vector<TRibbonPage> &RibbonPages();
const std::vector<TRibbonGroup> &RibbonGroups();
// In the order of the command list.
const std::vector<TRibbonCommand> &RibbonCommands();
// nullptr for an unknown name.
const TRibbonCommand *FindRibbonCommand(const QString &Name);

// The shortcut that works for a command: a key sequence declared by several commands
// belongs to the first of them in the command list; the others have none.
QString EffectiveShortcut(const QString &Name);

// The ribbon's document name for a firm: the program's title, the firm and a
// right-to-left mark.
QString RibbonDocumentName(const QString &CompanyName);

// The remote-support tool: the command line in TARNOLIS_REMOTE_SUPPORT, else its program in
// the folder "Utils" of the data root, started there.
QString RemoteSupportFolder();
QStringList RemoteSupportCommand();
// Starts the tool; when its program is not there, offers the download address (the contact
// data's) and says where the downloaded file goes. True when the tool was started.
bool RunRemoteSupport(const QString &DownloadAddress);

// Tags 2..49 name a right; 0, 1, 50 and above (and negative tags) are never restricted.
bool IsRestrictedTag(int Tag);
bool UserMayRun(int Tag, std::int64_t UserControl);
// The access-rights flags as a mask (bit i = flag i; flags 0 and 1 are never set).
std::int64_t AccessRightsMask(const std::array<bool, 50> &Rights);
// Commands a business kind does without: the goods commands for a service business.
bool BusinessKindOffersCommand(const QString &Name, Byte Kind);

// The commands with their handlers and the state that enables them. A command runs only
// while enabled: wired, offered by the business kind, allowed by the user's rights, and
// not one of the commands that stay disabled.
class TRibbonCommandSet
{
public:
    using Handler = std::function<void()>;

    // Unknown names raise std::invalid_argument: a typo must not leave a dead command.
    void Wire(const QString &Name, Handler Run);
    bool IsWired(const QString &Name) const;
    QStringList WiredCommands() const; // in the order of the command list

    void SetUserRights(std::int64_t UserControl) { m_rights = UserControl; }
    void SetBusinessKind(Byte Kind) { m_kind = Kind; }
    std::int64_t UserRights() const { return m_rights; }

    bool IsEnabled(const QString &Name) const;
    // The right a command lacks, as the users window names it ("group - right"): empty when the
    // command is enabled, or disabled for another reason.
    QString MissingRight(const QString &Name) const;
    // Runs the command's handler when it is enabled; answers whether it ran.
    bool Run(const QString &Name) const;

private:
    std::map<QString, Handler> m_handlers;
    std::int64_t m_rights = 0;
    Byte m_kind = 0;
};

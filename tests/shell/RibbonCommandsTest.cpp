/*
 * Pins down the ribbon's command table and the rules that decide whether a command may run. The
 * first cases read the static tables of pages, groups and commands and compare them with lists
 * written out here, so a change to the table needs the matching change in these lists. The rights
 * cases then feed a TRibbonCommandSet with handlers, a rights mask and a business kind, and ask
 * what is enabled. The last cases start the remote-support tool through a recording launcher and
 * scripted dialogs, so no real program or browser opens.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QMap>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QSet>

#include <map>
#include <stdexcept>

#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "shell/RibbonCommands.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

namespace {

using Place = TRibbonItemPlace;

struct ExpectedGroup {
    const char *name;
    int page;
};

// The order matters as well as the page: the groups are compared index by index with
// RibbonGroups(), and a command refers to its group by that index.
const ExpectedGroup kExpectedGroups[] = {
    {"rgSettings", 0}, {"rgBasicInfo", 1}, {"rgCoding", 2}, {"rgDefaultCoding", 2}, {"rgIssueDocs", 2},
    {"rgOpenAccounts", 2}, {"rgReports", 3}, {"rgTaxReports", 3}, {"rgPayOff", 4}, {"rgBankReports", 4},
    {"rgBackup", 5}, {"rgUtilities", 5}, {"rgHelp", 5},
};

// Builds a rights mask in which right number r is bit r, so bits({2, 7}) is 4 + 128 = 132.
std::int64_t bits(std::initializer_list<int> rights)
{
    std::uint64_t mask = 0;
    // The one is widened to 64 bits before the shift, since rights go up to 49 and shifting a
    // 32-bit int that far is undefined.
    for (int r : rights)
        mask |= std::uint64_t(1) << r;
    return static_cast<std::int64_t>(mask);
}

// Rights 2 to 49. Bits 0 and 1 are left out on purpose, because AccessRightsMask never sets them
// and is compared with this value.
const std::int64_t kAllRights = bits({2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                      18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                                      34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49});

// Gives each command in the table an empty handler. An unwired command is disabled whatever the
// rights, so without this the rights cases would see nothing but disabled commands.
TRibbonCommandSet everyCommandWired()
{
    TRibbonCommandSet set;
    for (const TRibbonCommand &c : RibbonCommands())
        set.Wire(c.Name, [] {});
    return set;
}

} // namespace

TEST(RibbonCommands, SixPagesAndThirteenGroupsOnTheirPages)
{
    ASSERT_EQ(RibbonPages().size(), 6u);
    for (const TRibbonPage &page : RibbonPages())
        EXPECT_FALSE(page.Caption.isEmpty());
    // Fatal on a mismatch, because the loop below indexes RibbonGroups() by the length of the
    // expected list.
    ASSERT_EQ(RibbonGroups().size(), std::size(kExpectedGroups));
    for (size_t i = 0; i < std::size(kExpectedGroups); ++i) {
        EXPECT_EQ(RibbonGroups()[i].Name, QLatin1String(kExpectedGroups[i].name));
        EXPECT_EQ(RibbonGroups()[i].Page, kExpectedGroups[i].page) << kExpectedGroups[i].name;
        EXPECT_FALSE(RibbonGroups()[i].Caption.isEmpty());
    }
    // The page selected at start is the accounting page, whose groups are the coding ones.
    EXPECT_EQ(RibbonGroups()[2].Page, AccountingPageIndex);
}

// What each group of the ribbon shows, as buttons in their order; one command more is a hidden
// item, exit is in the application menu, and two commands are reached by a key alone.
TEST(RibbonCommands, EachGroupShowsItsButtonsInOrder)
{
    // The buttons are listed in table order, so moving a command within its group fails the
    // comparison just as removing it does.
    const std::map<QString, QStringList> shown{
        {"rgSettings", {"ActSystemSettings", "ActChangeBkImage", "ActReportSettings", "ActClearBackgroundImage"}},
        {"rgBasicInfo", {"ActDefineJobUnit", "actCodingLen", "ActJobUnits", "ActJobWarehouses", "ActDefineUsers", "ActJobsBank",
                         "ActJobInitialCashBox"}},
        {"rgCoding", {"actGroupAccounts", "ActGeneralAccDef", "ActSubAccDef", "ActJobPeople"}},
        {"rgDefaultCoding", {"actDefaultCoding", "ActDeleteDefaultCoding"}},
        {"rgIssueDocs", {"ActJobSale", "ActJobExpense", "ActJobPurchase", "ActJobDepreciationExpense", "ActAccDocument"}},
        {"rgOpenAccounts", {"ActIssueOpeningDoc"}},
        {"rgReports", {"ActAccountingReports", "ActLedgers", "ActTrialBalance", "ActComparativeBalance", "ActBalanceChart",
                       "ActCapitalBill", "ActJobPersons", "ActJobSellerBuyer", "ActJobGoodsBalance", "ActJobGoodsLedger",
                       "ActJobStatistics", "ActJobIncomeExpenseAccount", "ActJobIncomeExpenseStatement", "ActJobGoodsProfit",
                       "ActJobDisplayInvoices", "ActJobBalances", "ActJobPurchaseReview", "ActJobSaleReview", "ActJobCashTurnover2",
                       "ActJobsLedger", "ActFinancialStatements"}},
        {"rgTaxReports", {"ActJobSeasonalDeals", "ActJobValueAddedTax", "ActTaxReturn", "ActBillOfSale"}},
        {"rgPayOff", {"actJobReceipt", "ActJobPayment", "ActJobDefineCheques", "ActJobReceivableCheque", "ActJobInstallment",
                      "ActJobMoneyTransfer"}},
        {"rgBankReports", {"ActJobSalePayOff", "ActJobPurchasePayOff", "ActPayableCheques", "ActRecievableCheques",
                           "ActJobAllPeoplePayOff", "ActJobCashTurnover"}},
        {"rgBackup", {"ActBackupDB", "ActRestoreDB"}},
        {"rgUtilities", {"ActChangePassword", "ActChangeUser", "ActChangeSystemFirmPeriod", "ActResetData", "ActToDoJobs",
                         "ActTipOfTheDay", "ActTelBook", "ActCaculator", "ActRemoteSupport", "ActAboutUs"}},
        {"rgHelp", {"ActPDFHelp", "ActChmHelp"}},
    };
    std::map<QString, QStringList> got;
    QStringList hidden, menu, keyOnly;
    for (const TRibbonCommand &c : RibbonCommands()) {
        EXPECT_FALSE(c.Caption.isEmpty()) << c.Name.toStdString();
        // Commands outside the groups carry a negative group index, which must not reach at();
        // they get an empty group name instead.
        const QString group = c.Group < 0 ? QString() : RibbonGroups().at(c.Group).Name;
        switch (c.Place) {
        case Place::Group: got[group] << c.Name; break;
        // The group is recorded with the name, so a hidden item that moves to another group is
        // noticed too.
        case Place::HiddenItem: hidden << group + QLatin1Char('/') + c.Name; break;
        case Place::ApplicationMenu: menu << c.Name; break;
        case Place::NoItem: keyOnly << c.Name; break;
        }
    }
    // A group enters the map with its first visible button. A group left without buttons is
    // therefore missing from the map, and the comparison fails.
    EXPECT_EQ(got, shown);
    EXPECT_EQ(hidden, QStringList{"rgReports/ActJobPeopleInvoicePayoff"});
    EXPECT_EQ(menu, QStringList{"ActExit"});
    EXPECT_EQ(keyOnly, (QStringList{"ActScreenShot", "ActUserList"}));
}

TEST(RibbonCommands, ItemCaptionsEndWithTheirAccessKey)
{
    // The check below works both ways: a command listed here must have no access key, and a
    // command not listed must have one. Giving one of these a key means taking it off the list.
    const QSet<QString> withoutKey = {"actDefaultCoding", "ActDeleteDefaultCoding", "ActRemoteSupport",
                                      "ActScreenShot", "ActUserList"};
    // Matches a caption that ends in a bracketed capital, such as "(&S)". A key in the middle of
    // the caption or a lower-case letter does not count.
    const QRegularExpression accessKey(QStringLiteral("\\(&[A-Z]\\)$"));
    for (const TRibbonCommand &c : RibbonCommands())
        EXPECT_EQ(accessKey.match(c.Caption).hasMatch(), !withoutKey.contains(c.Name)) << c.Name.toStdString();
}

TEST(RibbonCommands, EveryGroupShowsItemsAndNamesAreUnique)
{
    QSet<QString> names;
    std::vector<int> shown(RibbonGroups().size(), 0);
    for (const TRibbonCommand &c : RibbonCommands()) {
        EXPECT_FALSE(names.contains(c.Name)) << c.Name.toStdString();
        names.insert(c.Name);
        // Compares addresses, not contents: the lookup must return the entry of the table itself,
        // and RibbonCommands() must hand out the same storage on each call.
        EXPECT_EQ(FindRibbonCommand(c.Name), &c);
        // Hidden items are not counted, so a group holding nothing else would fail the check
        // below.
        if (c.Place == Place::Group)
            ++shown.at(c.Group);
    }
    for (size_t g = 0; g < shown.size(); ++g)
        EXPECT_GT(shown[g], 0) << RibbonGroups()[g].Name.toStdString();
    EXPECT_EQ(FindRibbonCommand(QStringLiteral("ActNoSuchCommand")), nullptr);
}

// One key, one command: Ctrl+A opens the sale window and the users list has a key of its own;
// on each page of the ribbon an Alt letter names one item.
TEST(RibbonCommands, EachKeyAndEachAltLetterOfAPageRunsOneCommand)
{
    EXPECT_EQ(EffectiveShortcut("ActJobSale"), QStringLiteral("Ctrl+A"));
    EXPECT_EQ(EffectiveShortcut("ActUserList"), QStringLiteral("Ctrl+L"));
    QMap<QString, QString> keys;
    for (const TRibbonCommand &c : RibbonCommands()) {
        if (c.Shortcut.isEmpty())
            continue;
        // Keys are compared in upper case, so "Ctrl+a" and "Ctrl+A" would be reported as the same
        // key.
        EXPECT_FALSE(keys.contains(c.Shortcut.toUpper())) << c.Name.toStdString() << " and " << keys.value(c.Shortcut.toUpper()).toStdString();
        keys.insert(c.Shortcut.toUpper(), c.Name);
        // The key that takes effect must be the one in the table; an override that differs from it
        // shows up here.
        EXPECT_EQ(EffectiveShortcut(c.Name), c.Shortcut) << c.Name.toStdString();
    }
    const QRegularExpression accessKey(QStringLiteral("\\(&([A-Z])\\)$"));
    // The page is part of the key because a letter may be used again on another page; it has to be
    // unique among the visible items of one page.
    QMap<std::pair<int, QString>, QString> letters; // (page, letter) -> command
    for (const TRibbonCommand &c : RibbonCommands()) {
        const QRegularExpressionMatch m = accessKey.match(c.Caption);
        // Hidden items, menu items and commands reached by key alone take no Alt letter on a page,
        // so they cannot clash.
        if (c.Place != Place::Group || !m.hasMatch())
            continue;
        const std::pair<int, QString> key{RibbonGroups().at(c.Group).Page, m.captured(1)};
        EXPECT_FALSE(letters.contains(key)) << "Alt+" << key.second.toStdString() << ": " << c.Name.toStdString() << " and "
                                            << letters.value(key).toStdString();
        letters.insert(key, c.Name);
    }
}

TEST(RibbonCommands, DocumentNameIsTheProgramTitleTheFirmAndARightToLeftMark)
{
    const QString name = RibbonDocumentName(QStringLiteral("Firm"));
    EXPECT_TRUE(name.startsWith(RibbonDocumentNamePrefix));
    // U+200F is the invisible right-to-left mark. It has to be the last character, directly after
    // the firm name, with nothing else between the prefix and the name.
    EXPECT_EQ(name.mid(RibbonDocumentNamePrefix.size()), QStringLiteral("Firm") + QChar(0x200F));
}

TEST(RibbonRights, OnlyTagsTwoToFortyNineAreRestricted)
{
    // The pairs 1 and 2, and 49 and 50, sit on either side of the limits. Values such as -1 and
    // 255 could not be used as a shift on a 64-bit mask, so the range has to settle them before a
    // bit is looked at.
    const struct {
        int tag;
        bool restricted;
    } cases[] = {{-1, false}, {0, false}, {1, false}, {2, true}, {25, true}, {49, true}, {50, false}, {66, false}, {255, false}};
    for (const auto &c : cases) {
        EXPECT_EQ(IsRestrictedTag(c.tag), c.restricted) << c.tag;
        EXPECT_TRUE(UserMayRun(c.tag, kAllRights)) << c.tag;
        // With an empty mask the answer depends on the tag alone: tag 25 is refused, tag 50 is
        // allowed.
        EXPECT_EQ(UserMayRun(c.tag, 0), !c.restricted) << c.tag;
    }
}

TEST(RibbonRights, AccessRightsFlagsBecomeTheirBits)
{
    // The index of a flag is the number of its right, so flag 7 becomes bit 7.
    std::array<bool, 50> rights{};
    EXPECT_EQ(AccessRightsMask(rights), 0);
    rights[0] = rights[1] = true; // the root and a group line carry no right
    EXPECT_EQ(AccessRightsMask(rights), 0);
    rights[2] = rights[7] = rights[49] = true;
    EXPECT_EQ(AccessRightsMask(rights), bits({2, 7, 49}));
    // Sets flags 0 and 1 too, yet the mask still equals kAllRights, which has neither bit.
    rights.fill(true);
    EXPECT_EQ(AccessRightsMask(rights), kAllRights);
}

TEST(RibbonRights, EnablingFollowsWiringKindAndRights)
{
    // The negative rows grant the neighbours of the needed right or all rights but that one.
    // ActDefineJobUnit needs 49, so bits 48 and 50 leave it disabled, which would catch a mask
    // that is off by one.
    const struct {
        const char *command;
        std::int64_t rights;
        Byte kind;
        bool enabled;
    } cases[] = {
        {"ActBackupDB", bits({7}), TradingBusiness, true},
        {"ActBackupDB", kAllRights & ~bits({7}), TradingBusiness, false},
        {"ActJobSale", bits({15}), ServiceBusiness, true},
        {"ActJobSale", bits({0, 1, 16}), TradingBusiness, false},
        {"ActDefineJobUnit", bits({49}), TradingBusiness, true},
        {"ActDefineJobUnit", bits({48, 50}), TradingBusiness, false},
        {"ActUserList", bits({8}), TradingBusiness, true},
        {"ActUserList", 0, TradingBusiness, false},
        // tags 0 and 50 upwards need no right
        {"ActChangeUser", 0, TradingBusiness, true},
        {"ActCaculator", 0, ServiceBusiness, true},
        {"ActScreenShot", 0, TradingBusiness, true},
        {"ActAboutUs", 0, TradingBusiness, true},
        {"ActExit", 0, TradingBusiness, true},
        // the goods commands are for a trading business only
        {"ActJobGoodsBalance", kAllRights, ServiceBusiness, false},
        {"ActJobWarehouses", kAllRights, ServiceBusiness, false},
        {"ActJobStatistics", kAllRights, ServiceBusiness, false},
        {"ActJobGoodsLedger", kAllRights, ServiceBusiness, false},
        {"ActJobGoodsProfit", kAllRights, ServiceBusiness, false},
        {"ActJobGoodsProfit", kAllRights, TradingBusiness, true},
        {"ActJobUnits", kAllRights, ServiceBusiness, true},
        // the group accounts stay disabled whatever the rights
        {"actGroupAccounts", kAllRights, TradingBusiness, false},
        {"ActGeneralAccDef", kAllRights, TradingBusiness, true},
    };
    // One set serves all rows. Both the rights and the kind are set anew for each row, so no row
    // depends on the one before, and IsEnabled must follow the latest values.
    TRibbonCommandSet set = everyCommandWired();
    for (const auto &c : cases) {
        set.SetUserRights(c.rights);
        set.SetBusinessKind(c.kind);
        EXPECT_EQ(set.IsEnabled(c.command), c.enabled) << c.command << " rights " << c.rights << " kind " << int(c.kind);
    }
}

// Ticking one right in the users window brings its commands alive, beside those that need no
// right; the group accounts stay disabled whatever the rights.
TEST(RibbonRights, EachRightBringsItsOwnCommandsAlive)
{
    // These stay enabled with an empty mask, so they are added to the expected list of every
    // single right below.
    const QStringList free{"ActExit", "ActScreenShot", "ActClearBackgroundImage", "ActChangeUser", "ActChangeSystemFirmPeriod",
                           "ActTipOfTheDay", "ActCaculator", "ActRemoteSupport", "ActAboutUs", "ActPDFHelp", "ActChmHelp"};
    // Rights without a row here, such as 2, 6 or 13, enable nothing beyond the free commands.
    // actGroupAccounts appears in neither list because it is never enabled. A new command that
    // needs a right must be added to the row of that right.
    const std::map<int, QStringList> byRight{
        {3, {"ActJobUnits", "ActJobWarehouses"}},
        {4, {"actCodingLen", "ActGeneralAccDef", "ActSubAccDef"}},
        {5, {"actDefaultCoding", "ActDeleteDefaultCoding"}},
        {7, {"ActBackupDB", "ActRestoreDB"}},
        {8, {"ActUserList", "ActDefineUsers"}},
        {9, {"ActChangePassword"}},
        {10, {"ActResetData"}},
        {11, {"ActReportSettings"}},
        {12, {"ActSystemSettings"}},
        {14, {"ActJobPeople"}},
        {15, {"ActJobSale"}},
        {16, {"ActJobPurchase"}},
        {17, {"ActJobExpense", "ActJobDepreciationExpense"}},
        {19, {"ActIssueOpeningDoc"}},
        {21, {"ActJobSeasonalDeals", "ActJobValueAddedTax", "ActTaxReturn"}},
        {22, {"ActAccDocument", "ActJobDisplayInvoices", "ActJobPurchaseReview", "ActJobSaleReview", "ActBillOfSale"}},
        {23, {"ActJobIncomeExpenseAccount", "ActJobIncomeExpenseStatement"}},
        {24, {"ActJobsLedger"}},
        {25, {"ActAccountingReports", "ActLedgers", "ActTrialBalance", "ActComparativeBalance", "ActBalanceChart", "ActCapitalBill",
              "ActJobBalances", "ActFinancialStatements"}},
        {26, {"ActJobPersons"}},
        {27, {"ActJobGoodsBalance"}},
        {28, {"ActJobStatistics"}},
        {29, {"ActJobGoodsProfit"}},
        {30, {"ActJobGoodsLedger"}},
        {31, {"ActJobPeopleInvoicePayoff"}},
        {33, {"ActJobsBank", "ActJobInitialCashBox", "ActJobMoneyTransfer", "ActPayableCheques", "ActRecievableCheques"}},
        {34, {"ActJobDefineCheques"}},
        {35, {"ActJobReceivableCheque"}},
        {36, {"ActJobInstallment"}},
        {37, {"actJobReceipt"}},
        {38, {"ActJobPayment"}},
        {41, {"ActJobSalePayOff"}},
        {42, {"ActJobPurchasePayOff"}},
        {43, {"ActJobSellerBuyer"}},
        {44, {"ActJobCashTurnover2", "ActJobCashTurnover"}},
        {45, {"ActJobAllPeoplePayOff"}},
        {47, {"ActChangeBkImage", "ActToDoJobs"}},
        {48, {"ActTelBook"}},
        {49, {"ActDefineJobUnit"}},
    };
    TRibbonCommandSet set = everyCommandWired();
    // The goods commands are disabled for a service business, so rights 27 to 30 would not bring
    // theirs alive under that kind.
    set.SetBusinessKind(TradingBusiness);
    // Replaces the rights of the shared set and returns the names enabled under them. The names
    // are sorted, so the comparison does not depend on the order of the table.
    const auto alive = [&set](std::int64_t rights) {
        set.SetUserRights(rights);
        QStringList names;
        for (const TRibbonCommand &c : RibbonCommands())
            if (set.IsEnabled(c.Name))
                names << c.Name;
        names.sort();
        return names;
    };
    QStringList sortedFree = free;
    sortedFree.sort();
    EXPECT_EQ(alive(0), sortedFree);
    for (int right = 2; right <= 49; ++right) {
        // The count check comes first because at() throws for a right that has no row. Right 9
        // expects the free commands and ActChangePassword; right 6 expects the free ones alone.
        QStringList want = free + (byRight.count(right) ? byRight.at(right) : QStringList());
        want.sort();
        EXPECT_EQ(alive(bits({right})), want) << "right " << right;
    }
}

// A command greyed out for want of a right names that right under its group; one greyed out for
// another reason, or enabled, names none.
TEST(RibbonRights, ACommandWithoutItsRightNamesIt)
{
    TRibbonCommandSet set = everyCommandWired();
    set.SetBusinessKind(TradingBusiness);
    // Right 8 opens ActUserList, so that command has nothing missing, while ActGeneralAccDef still
    // lacks right 4 and must name it.
    set.SetUserRights(bits({8}));
    EXPECT_EQ(set.MissingRight(QStringLiteral("ActGeneralAccDef")), QStringLiteral("تعاريف - تعريف حسابها"));
    EXPECT_EQ(set.MissingRight(QStringLiteral("ActUserList")), QString());
    EXPECT_EQ(set.MissingRight(QStringLiteral("ActExit")), QString());
    set.SetUserRights(kAllRights);
    EXPECT_EQ(set.MissingRight(QStringLiteral("ActGeneralAccDef")), QString());
    // With no rights at all the next two commands do lack one, but granting it would not enable
    // them: one is disabled for everyone, the other by the business kind. Naming a right would
    // mislead the user.
    set.SetUserRights(0);
    EXPECT_EQ(set.MissingRight(QStringLiteral("actGroupAccounts")), QString()) << "disabled for everyone";
    set.SetBusinessKind(ServiceBusiness);
    EXPECT_EQ(set.MissingRight(QStringLiteral("ActJobWarehouses")), QString()) << "not offered to a service";
    // The message needs its placeholder, or the name of the missing right would have nowhere to
    // go.
    EXPECT_TRUE(MsgCommandNeedsRight.contains(QStringLiteral("%1")));
}

TEST(RibbonRights, AnUnwiredCommandIsDisabledWhateverTheRights)
{
    // Rights and kind are as generous as possible here, which leaves the missing handler as the
    // sole reason for being disabled.
    TRibbonCommandSet set;
    set.SetUserRights(kAllRights);
    set.SetBusinessKind(TradingBusiness);
    for (const TRibbonCommand &c : RibbonCommands())
        EXPECT_FALSE(set.IsEnabled(c.Name)) << c.Name.toStdString();
    EXPECT_TRUE(set.WiredCommands().isEmpty());

    // Wired in the reverse of the expected order. The list below is neither in the order of wiring
    // nor alphabetical, so callers must not read it as a history of Wire calls.
    set.Wire(QStringLiteral("ActCaculator"), [] {});
    set.Wire(QStringLiteral("ActExit"), [] {});
    EXPECT_EQ(set.WiredCommands(), QStringList({"ActExit", "ActCaculator"}));
    // Wiring an empty handler takes the command back out; there is no need for a separate call.
    set.Wire(QStringLiteral("ActExit"), {});
    EXPECT_FALSE(set.IsWired(QStringLiteral("ActExit")));
    // A misspelt name throws at wiring time, while Run with an unknown name just returns false.
    EXPECT_THROW(set.Wire(QStringLiteral("ActNoSuchCommand"), [] {}), std::invalid_argument);
}

TEST(RibbonRights, OnlyAnEnabledCommandRuns)
{
    TRibbonCommandSet set;
    int backups = 0;
    set.Wire(QStringLiteral("ActBackupDB"), [&] { ++backups; });
    // The handler is wired but right 7 is absent, so the refusal comes from the rights and the
    // counter must stay at 0.
    set.SetUserRights(bits({8, 9}));
    EXPECT_FALSE(set.Run(QStringLiteral("ActBackupDB")));
    EXPECT_FALSE(set.Run(QStringLiteral("ActRestoreDB"))); // same right, never wired
    EXPECT_FALSE(set.Run(QStringLiteral("ActNoSuchCommand")));
    EXPECT_EQ(backups, 0);
    // The same set and handler now run once, which shows that changing the mask is enough and no
    // rewiring is needed.
    set.SetUserRights(bits({7}));
    EXPECT_TRUE(set.Run(QStringLiteral("ActBackupDB")));
    EXPECT_EQ(backups, 1);
}

namespace {

// The remote-support command over a data root of its own.
class RemoteSupport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An invalid temporary folder would give an empty path, and the test would then work
        // outside a folder of its own.
        ASSERT_TRUE(root.isValid());
        SetDataRoot(root.path());
        // The variable replaces the tool in the folder, so a value left in the environment of the
        // machine would change which program is started.
        qunsetenv("TARNOLIS_REMOTE_SUPPORT");
    }
    // Runs before the fixture's members are destroyed, so the data root leaves the temporary
    // folder while that folder still exists.
    void TearDown() override { SetDataRoot(QString()); }
    QTemporaryDir root;
    ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    // Declared after launcher because it holds its address: it is constructed later and destroyed
    // earlier, so it never points at a launcher that is gone.
    ScopedLauncher scoped{&launcher};
};

TEST_F(RemoteSupport, ThePresentToolStartsInItsFolder)
{
    QDir().mkpath(RemoteSupportFolder());
    // An empty file is enough, as the recording launcher notes the path instead of starting it.
    QFile tool(RemoteSupportFolder() + QStringLiteral("/anydesk"));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.close();
    // On Unix a newly written file has no execute permission, so it is added for the owner.
    tool.setPermissions(tool.permissions() | QFileDevice::ExeOwner);
    // The address is passed but not needed: with the tool in place no question is asked.
    EXPECT_TRUE(RunRemoteSupport(QStringLiteral("https://shop.test/anydesk")));
    EXPECT_EQ(launcher.programs, QStringList{QFileInfo(tool).absoluteFilePath()});
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // A configured command line takes the tool's place, with its arguments.
    qputenv("TARNOLIS_REMOTE_SUPPORT", (QFileInfo(tool).absoluteFilePath() + QStringLiteral(" --plain")).toLocal8Bit());
    // The command line is split, so "--plain" arrives as an argument and not as part of the
    // program path.
    EXPECT_TRUE(RunRemoteSupport(QString()));
    EXPECT_EQ(launcher.arguments.last(), QStringList{QStringLiteral("--plain")});
    // The environment belongs to the whole process, so the variable is cleared before other tests
    // run.
    qunsetenv("TARNOLIS_REMOTE_SUPPORT");
}

TEST_F(RemoteSupport, AMissingToolIsOfferedFromTheContactDataAddress)
{
    const QString address = QStringLiteral("https://shop.test/anydesk");
    // The messages show the folder with the separators of the platform, so the expected text has
    // to be converted the same way.
    const QString folder = QDir::toNativeSeparators(RemoteSupportFolder());
    const QString question = FormatMessageText(MsgRemoteSupportMissing, {QStringLiteral("anydesk"), folder}) + address;
    dialogs.expectMessage(mrNo, question);
    EXPECT_FALSE(RunRemoteSupport(address));
    EXPECT_TRUE(launcher.urls.isEmpty());

    dialogs.expectMessage(mrYes, question);
    // Yes opens the address in the browser but still returns false, because the tool itself has
    // not been started.
    EXPECT_FALSE(RunRemoteSupport(address));
    EXPECT_EQ(launcher.urls, QList<QUrl>{QUrl(address)});
    // The question from the first call, the question from the second and the note about copying
    // make three. The count is fatal on failure because last() is read next.
    ASSERT_EQ(dialogs.messages().size(), 3);
    EXPECT_EQ(dialogs.messages().last().text, FormatMessageText(MsgCopyRemoteSupport, {folder}));
    EXPECT_EQ(dialogs.messages().last().kind, mtInformation);
    EXPECT_TRUE(launcher.programs.isEmpty());
}

} // namespace

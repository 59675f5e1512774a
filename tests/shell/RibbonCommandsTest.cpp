#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QSet>

#include <stdexcept>

#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "shell/RibbonCommands.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

namespace {

using Place = TRibbonItemPlace;

struct ExpectedCommand {
    const char *name;
    const char *group; // "" off the pages
    int tag;
    Place place;
};

// The command list in its order, with each command's group and access right.
const ExpectedCommand kExpectedCommands[] = {
    {"ActExit", "", 68, Place::ApplicationMenu},
    {"ActScreenShot", "", 66, Place::NoItem},
    {"ActUserList", "", 8, Place::NoItem},
    {"ActSystemSettings", "rgSettings", 12, Place::Group},
    {"ActChangeBkImage", "rgSettings", 47, Place::Group},
    {"ActReportSettings", "rgSettings", 11, Place::Group},
    {"ActClearBackgroundImage", "rgSettings", 0, Place::Group},
    {"ActDefineJobUnit", "rgBasicInfo", 49, Place::Group},
    {"actCodingLen", "rgBasicInfo", 4, Place::Group},
    {"ActJobUnits", "rgBasicInfo", 3, Place::Group},
    {"ActJobWarehouses", "rgBasicInfo", 3, Place::Group},
    {"ActDefineUsers", "rgBasicInfo", 8, Place::Group},
    {"ActJobsBank", "rgBasicInfo", 33, Place::Group},
    {"ActJobInitialCashBox", "rgBasicInfo", 33, Place::Group},
    {"actGroupAccounts", "rgCoding", 4, Place::Group},
    {"ActGeneralAccDef", "rgCoding", 4, Place::Group},
    {"ActSubAccDef", "rgCoding", 4, Place::Group},
    {"ActJobPeople", "rgCoding", 14, Place::Group},
    {"actDefaultCoding", "rgDefaultCoding", 5, Place::Group},
    {"ActDeleteDefaultCoding", "rgDefaultCoding", 5, Place::Group},
    {"ActJobSale", "rgIssueDocs", 15, Place::Group},
    {"ActJobExpense", "rgIssueDocs", 17, Place::Group},
    {"ActJobPurchase", "rgIssueDocs", 16, Place::Group},
    {"ActJobDepreciationExpense", "rgIssueDocs", 17, Place::Group},
    {"ActAccDocument", "rgIssueDocs", 22, Place::Group},
    {"ActIssueOpeningDoc", "rgOpenAccounts", 19, Place::Group},
    {"ActAccountingReports", "rgReports", 25, Place::Group},
    {"ActLedgers", "rgReports", 25, Place::Group},
    {"ActTrialBalance", "rgReports", 25, Place::Group},
    {"ActComparativeBalance", "rgReports", 25, Place::Group},
    {"ActBalanceChart", "rgReports", 25, Place::Group},
    {"ActCapitalBill", "rgReports", 25, Place::Group},
    {"ActJobPersons", "rgReports", 26, Place::Group},
    {"ActJobPeopleInvoicePayoff", "rgReports", 31, Place::HiddenItem},
    {"ActJobSellerBuyer", "rgReports", 43, Place::Group},
    {"ActJobGoodsBalance", "rgReports", 27, Place::Group},
    {"ActJobGoodsLedger", "rgReports", 30, Place::Group},
    {"ActJobStatistics", "rgReports", 28, Place::Group},
    {"ActJobIncomeExpenseAccount", "rgReports", 23, Place::Group},
    {"ActJobIncomeExpenseStatement", "rgReports", 23, Place::Group},
    {"ActJobGoodsProfit", "rgReports", 29, Place::Group},
    {"ActJobDisplayInvoices", "rgReports", 22, Place::Group},
    {"ActJobBalances", "rgReports", 25, Place::Group},
    {"ActJobPurchaseReview", "rgReports", 22, Place::Group},
    {"ActJobSaleReview", "rgReports", 22, Place::Group},
    {"ActJobCashTurnover2", "rgReports", 44, Place::Group},
    {"ActJobsLedger", "rgReports", 24, Place::Group},
    {"ActFinancialStatements", "rgReports", 25, Place::Group},
    {"ActJobSeasonalDeals", "rgTaxReports", 21, Place::Group},
    {"ActJobValueAddedTax", "rgTaxReports", 21, Place::Group},
    {"ActTaxReturn", "rgTaxReports", 21, Place::Group},
    {"ActBillOfSale", "rgTaxReports", 22, Place::Group},
    {"actJobReceipt", "rgPayOff", 37, Place::Group},
    {"ActJobPayment", "rgPayOff", 38, Place::Group},
    {"ActJobDefineCheques", "rgPayOff", 34, Place::Group},
    {"ActJobReceivableCheque", "rgPayOff", 35, Place::Group},
    {"ActJobInstallment", "rgPayOff", 36, Place::Group},
    {"ActJobMoneyTransfer", "rgPayOff", 33, Place::Group},
    {"ActJobSalePayOff", "rgBankReports", 41, Place::Group},
    {"ActJobPurchasePayOff", "rgBankReports", 42, Place::Group},
    {"ActPayableCheques", "rgBankReports", 33, Place::Group},
    {"ActRecievableCheques", "rgBankReports", 33, Place::Group},
    {"ActJobAllPeoplePayOff", "rgBankReports", 45, Place::Group},
    {"ActJobCashTurnover", "rgBankReports", 44, Place::Group},
    {"ActBackupDB", "rgBackup", 7, Place::Group},
    {"ActRestoreDB", "rgBackup", 7, Place::Group},
    {"ActChangePassword", "rgUtilities", 9, Place::Group},
    {"ActChangeUser", "rgUtilities", 0, Place::Group},
    {"ActChangeSystemFirmPeriod", "rgUtilities", 0, Place::Group},
    {"ActResetData", "rgUtilities", 10, Place::Group},
    {"ActToDoJobs", "rgUtilities", 47, Place::Group},
    {"ActTipOfTheDay", "rgUtilities", 0, Place::Group},
    {"ActTelBook", "rgUtilities", 48, Place::Group},
    {"ActCaculator", "rgUtilities", 0, Place::Group},
    {"ActRemoteSupport", "rgUtilities", 0, Place::Group},
    {"ActAboutUs", "rgUtilities", 67, Place::Group},
    {"ActPDFHelp", "rgHelp", 0, Place::Group},
    {"ActChmHelp", "rgHelp", 0, Place::Group},
};

struct ExpectedGroup {
    const char *name;
    int page;
};

const ExpectedGroup kExpectedGroups[] = {
    {"rgSettings", 0}, {"rgBasicInfo", 1}, {"rgCoding", 2}, {"rgDefaultCoding", 2}, {"rgIssueDocs", 2},
    {"rgOpenAccounts", 2}, {"rgReports", 3}, {"rgTaxReports", 3}, {"rgPayOff", 4}, {"rgBankReports", 4},
    {"rgBackup", 5}, {"rgUtilities", 5}, {"rgHelp", 5},
};

std::int64_t bits(std::initializer_list<int> rights)
{
    std::uint64_t mask = 0;
    for (int r : rights)
        mask |= std::uint64_t(1) << r;
    return static_cast<std::int64_t>(mask);
}

const std::int64_t kAllRights = bits({2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                      18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                                      34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49});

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
    ASSERT_EQ(RibbonGroups().size(), std::size(kExpectedGroups));
    for (size_t i = 0; i < std::size(kExpectedGroups); ++i) {
        EXPECT_EQ(RibbonGroups()[i].Name, QLatin1String(kExpectedGroups[i].name));
        EXPECT_EQ(RibbonGroups()[i].Page, kExpectedGroups[i].page) << kExpectedGroups[i].name;
        EXPECT_FALSE(RibbonGroups()[i].Caption.isEmpty());
    }
    // The page selected at start is the accounting page, whose groups are the coding ones.
    EXPECT_EQ(RibbonGroups()[2].Page, AccountingPageIndex);
}

TEST(RibbonCommands, EveryCommandInItsGroupWithItsTag)
{
    ASSERT_EQ(RibbonCommands().size(), std::size(kExpectedCommands));
    for (size_t i = 0; i < std::size(kExpectedCommands); ++i) {
        const ExpectedCommand &want = kExpectedCommands[i];
        const TRibbonCommand &got = RibbonCommands()[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(got.Name, QLatin1String(want.name));
        EXPECT_EQ(got.Tag, want.tag);
        EXPECT_EQ(got.Place, want.place);
        const QString group = got.Group < 0 ? QString() : RibbonGroups().at(got.Group).Name;
        EXPECT_EQ(group, QLatin1String(want.group));
        EXPECT_FALSE(got.Caption.isEmpty());
    }
}

TEST(RibbonCommands, ItemCaptionsEndWithTheirAccessKey)
{
    const QSet<QString> withoutKey = {"actDefaultCoding", "ActDeleteDefaultCoding", "ActRemoteSupport",
                                      "ActScreenShot", "ActUserList"};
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
        EXPECT_EQ(FindRibbonCommand(c.Name), &c);
        if (c.Place == Place::Group)
            ++shown.at(c.Group);
    }
    for (size_t g = 0; g < shown.size(); ++g)
        EXPECT_GT(shown[g], 0) << RibbonGroups()[g].Name.toStdString();
    EXPECT_EQ(FindRibbonCommand(QStringLiteral("ActNoSuchCommand")), nullptr);
}

TEST(RibbonCommands, ASharedShortcutWorksOnlyForTheFirstCommandThatDeclaresIt)
{
    EXPECT_EQ(FindRibbonCommand("ActJobSale")->Shortcut, QStringLiteral("Ctrl+A"));
    EXPECT_EQ(EffectiveShortcut("ActUserList"), QStringLiteral("Ctrl+A"));
    EXPECT_EQ(EffectiveShortcut("ActJobSale"), QString());
    int withShortcut = 0;
    for (const TRibbonCommand &c : RibbonCommands())
        withShortcut += EffectiveShortcut(c.Name).isEmpty() ? 0 : 1;
    EXPECT_EQ(withShortcut, 1);
}

TEST(RibbonCommands, DocumentNameIsTheProgramTitleTheFirmAndARightToLeftMark)
{
    const QString name = RibbonDocumentName(QStringLiteral("Firm"));
    EXPECT_TRUE(name.startsWith(RibbonDocumentNamePrefix));
    EXPECT_EQ(name.mid(RibbonDocumentNamePrefix.size()), QStringLiteral("Firm") + QChar(0x200F));
}

TEST(RibbonRights, OnlyTagsTwoToFortyNineAreRestricted)
{
    const struct {
        int tag;
        bool restricted;
    } cases[] = {{-1, false}, {0, false}, {1, false}, {2, true}, {25, true}, {49, true}, {50, false}, {66, false}, {255, false}};
    for (const auto &c : cases) {
        EXPECT_EQ(IsRestrictedTag(c.tag), c.restricted) << c.tag;
        EXPECT_TRUE(UserMayRun(c.tag, kAllRights)) << c.tag;
        EXPECT_EQ(UserMayRun(c.tag, 0), !c.restricted) << c.tag;
    }
}

TEST(RibbonRights, AccessRightsFlagsBecomeTheirBits)
{
    std::array<bool, 50> rights{};
    EXPECT_EQ(AccessRightsMask(rights), 0);
    rights[0] = rights[1] = true; // the root and a group line carry no right
    EXPECT_EQ(AccessRightsMask(rights), 0);
    rights[2] = rights[7] = rights[49] = true;
    EXPECT_EQ(AccessRightsMask(rights), bits({2, 7, 49}));
    rights.fill(true);
    EXPECT_EQ(AccessRightsMask(rights), kAllRights);
}

TEST(RibbonRights, EnablingFollowsWiringKindAndRights)
{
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
    TRibbonCommandSet set = everyCommandWired();
    for (const auto &c : cases) {
        set.SetUserRights(c.rights);
        set.SetBusinessKind(c.kind);
        EXPECT_EQ(set.IsEnabled(c.command), c.enabled) << c.command << " rights " << c.rights << " kind " << int(c.kind);
    }
}

// A command greyed out for want of a right names that right under its group; one greyed out for
// another reason, or enabled, names none.
TEST(RibbonRights, ACommandWithoutItsRightNamesIt)
{
    TRibbonCommandSet set = everyCommandWired();
    set.SetBusinessKind(TradingBusiness);
    set.SetUserRights(bits({8}));
    EXPECT_EQ(set.MissingRight(QStringLiteral("ActGeneralAccDef")), QStringLiteral("تعاريف - تعريف حسابها"));
    EXPECT_EQ(set.MissingRight(QStringLiteral("ActUserList")), QString());
    EXPECT_EQ(set.MissingRight(QStringLiteral("ActExit")), QString());
    set.SetUserRights(kAllRights);
    EXPECT_EQ(set.MissingRight(QStringLiteral("ActGeneralAccDef")), QString());
    set.SetUserRights(0);
    EXPECT_EQ(set.MissingRight(QStringLiteral("actGroupAccounts")), QString()) << "disabled for everyone";
    set.SetBusinessKind(ServiceBusiness);
    EXPECT_EQ(set.MissingRight(QStringLiteral("ActJobWarehouses")), QString()) << "not offered to a service";
    EXPECT_TRUE(MsgCommandNeedsRight.contains(QStringLiteral("%1")));
}

TEST(RibbonRights, AnUnwiredCommandIsDisabledWhateverTheRights)
{
    TRibbonCommandSet set;
    set.SetUserRights(kAllRights);
    set.SetBusinessKind(TradingBusiness);
    for (const TRibbonCommand &c : RibbonCommands())
        EXPECT_FALSE(set.IsEnabled(c.Name)) << c.Name.toStdString();
    EXPECT_TRUE(set.WiredCommands().isEmpty());

    set.Wire(QStringLiteral("ActCaculator"), [] {});
    set.Wire(QStringLiteral("ActExit"), [] {});
    EXPECT_EQ(set.WiredCommands(), QStringList({"ActExit", "ActCaculator"}));
    set.Wire(QStringLiteral("ActExit"), {});
    EXPECT_FALSE(set.IsWired(QStringLiteral("ActExit")));
    EXPECT_THROW(set.Wire(QStringLiteral("ActNoSuchCommand"), [] {}), std::invalid_argument);
}

TEST(RibbonRights, OnlyAnEnabledCommandRuns)
{
    TRibbonCommandSet set;
    int backups = 0;
    set.Wire(QStringLiteral("ActBackupDB"), [&] { ++backups; });
    set.SetUserRights(bits({8, 9}));
    EXPECT_FALSE(set.Run(QStringLiteral("ActBackupDB")));
    EXPECT_FALSE(set.Run(QStringLiteral("ActRestoreDB"))); // same right, never wired
    EXPECT_FALSE(set.Run(QStringLiteral("ActNoSuchCommand")));
    EXPECT_EQ(backups, 0);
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
        ASSERT_TRUE(root.isValid());
        SetDataRoot(root.path());
        qunsetenv("TARNOLIS_REMOTE_SUPPORT");
    }
    void TearDown() override { SetDataRoot(QString()); }
    QTemporaryDir root;
    ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    ScopedLauncher scoped{&launcher};
};

TEST_F(RemoteSupport, ThePresentToolStartsInItsFolder)
{
    QDir().mkpath(RemoteSupportFolder());
    QFile tool(RemoteSupportFolder() + QStringLiteral("/anydesk"));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.close();
    tool.setPermissions(tool.permissions() | QFileDevice::ExeOwner);
    EXPECT_TRUE(RunRemoteSupport(QStringLiteral("https://shop.test/anydesk")));
    EXPECT_EQ(launcher.programs, QStringList{QFileInfo(tool).absoluteFilePath()});
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // A configured command line takes the tool's place, with its arguments.
    qputenv("TARNOLIS_REMOTE_SUPPORT", (QFileInfo(tool).absoluteFilePath() + QStringLiteral(" --plain")).toLocal8Bit());
    EXPECT_TRUE(RunRemoteSupport(QString()));
    EXPECT_EQ(launcher.arguments.last(), QStringList{QStringLiteral("--plain")});
    qunsetenv("TARNOLIS_REMOTE_SUPPORT");
}

TEST_F(RemoteSupport, AMissingToolIsOfferedFromTheContactDataAddress)
{
    const QString address = QStringLiteral("https://shop.test/anydesk");
    const QString folder = QDir::toNativeSeparators(RemoteSupportFolder());
    const QString question = FormatMessageText(MsgRemoteSupportMissing, {QStringLiteral("anydesk"), folder}) + address;
    dialogs.expectMessage(mrNo, question);
    EXPECT_FALSE(RunRemoteSupport(address));
    EXPECT_TRUE(launcher.urls.isEmpty());

    dialogs.expectMessage(mrYes, question);
    EXPECT_FALSE(RunRemoteSupport(address));
    EXPECT_EQ(launcher.urls, QList<QUrl>{QUrl(address)});
    ASSERT_EQ(dialogs.messages().size(), 3);
    EXPECT_EQ(dialogs.messages().last().text, FormatMessageText(MsgCopyRemoteSupport, {folder}));
    EXPECT_EQ(dialogs.messages().last().kind, mtInformation);
    EXPECT_TRUE(launcher.programs.isEmpty());
}

} // namespace

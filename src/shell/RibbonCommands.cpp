/*
 * Keeps the ribbon's pages, groups and commands as constant tables and decides which commands may
 * run. Groups refer to pages and commands refer to groups by position, so the order of the entries
 * is part of the data. TRibbonCommandSet joins a handler to a command by name; IsEnabled then
 * weighs the handler, one fixed exclusion, the business kind and the user's rights, Run acts on
 * that answer, and MissingRight repeats the tests to explain a refusal. The functions at the end
 * find and start the remote-support program, or lead the user to its download.
 */
#include "shell/RibbonCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <stdexcept>

#include "common/CodesUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"
#include "shell/AccessRightsUnit.h"

const QString MsgTaxReturnInPreparation = QStringLiteral("جهت تطبيق با اداره دارايي، گزارشهاي مالياتي در حال به روزرساني مي باشد.\r\nلطفاً مدتي منتظر بمانيد، به زودي آماده خواهد شد. ");
const QString MsgCommandNeedsRight = QStringLiteral("این فرمان به دسترسی «%1» نیاز دارد که به کاربر جاری داده نشده است (تعريف کاربران سيستم).");
const QString MsgClassifiedHelpInPreparation = QStringLiteral("در دست طراحي و آماده سازي...");
const QString MsgScreenShotFailed = QStringLiteral("خطا در ذخيره تصوير صفحه کاري!");
// The order of the two %s is fixed by the list RunRemoteSupport passes: file name, then folder.
// The text ends in a line break because the download address is joined to it afterwards and should
// stand on its own line.
const QString MsgRemoteSupportMissing = QStringLiteral("فایل برنامه «%s» در مسیر زیر یافت نشد \r\n«%s»\r\nآیا می خواهید از سایت اصلی آنرا داونلود نمایید؟\r\n");
const QString MsgCopyRemoteSupport = QStringLiteral("لطفاً فایل داونلود شده را در مسیر زیر کپی نمایید \r\n«%s»");
// Ends in a space, since RibbonDocumentName joins the firm's name directly to it.
const QString RibbonDocumentNamePrefix = QStringLiteral("صندوق مکانيزه فروش تارنولیس --- ");

namespace {

// The remote-support tool the utilities group starts; its caption is its name.
const QString kRemoteSupportToolName = QStringLiteral("AnyDesk");
// Its program as the tool's download for this platform names it.
const QString kRemoteSupportProgram = QStringLiteral("anydesk");

// An entry's position is the number that TRibbonGroup::Page holds, and AccountingPageIndex counts
// on the accounting page being entry 2. A page inserted in the middle shifts both, so they have to
// be renumbered together.
const std::vector<TRibbonPage> kPages = {
    {QStringLiteral("تنظیمات اولیه")},
    {QStringLiteral("اطلاعات پایه")},
    {QStringLiteral("عملیات حسابداری")},
    {QStringLiteral("گزارشهای مالی و مالیاتی")},
    {QStringLiteral("عملیات و گزارشهای دریافت و پرداخت")},
    {QStringLiteral("امکانات")},
};

// An entry's position is the number that TRibbonCommand::Group holds, and its last value is the
// position of its page. For example, ActBackupDB names group 10, which is rgBackup, and rgBackup
// names page 5, the last one. New groups are simplest to add at the end; elsewhere the commands'
// numbers must move too.
const std::vector<TRibbonGroup> kGroups = {
    {QStringLiteral("rgSettings"), QStringLiteral("تنظیمات اولیه"), 0},
    {QStringLiteral("rgBasicInfo"), QStringLiteral("اطلاعات پایه"), 1},
    {QStringLiteral("rgCoding"), QStringLiteral("تعریف حسابها و اشخاص"), 2},
    {QStringLiteral("rgDefaultCoding"), QStringLiteral("کدینگ پیشنهادی"), 2},
    {QStringLiteral("rgIssueDocs"), QStringLiteral("عملیات مشاغل"), 2},
    {QStringLiteral("rgOpenAccounts"), QStringLiteral("عملیات سال مالی جدید"), 2},
    {QStringLiteral("rgReports"), QStringLiteral("گزارشهای جامع مالی"), 3},
    {QStringLiteral("rgTaxReports"), QStringLiteral("گزارشهای مالیاتی و دارایی"), 3},
    {QStringLiteral("rgPayOff"), QStringLiteral("عملیات دریافت و پرداخت"), 4},
    {QStringLiteral("rgBankReports"), QStringLiteral("گزارشهای دریافت و پرداخت"), 4},
    {QStringLiteral("rgBackup"), QStringLiteral("پشتیبان گیری"), 5},
    {QStringLiteral("rgUtilities"), QStringLiteral("ابزارهای مفید"), 5},
    {QStringLiteral("rgHelp"), QStringLiteral("راهنمای سیستم"), 5},
};

// In the order of the command list: a key sequence declared twice works for the first.
const std::vector<TRibbonCommand> kCommands = {
    {QStringLiteral("ActExit"), QStringLiteral("خروج از سیستم(&Z)"), TRibbonItemPlace::ApplicationMenu, -1, TRibbonItemSize::Large, 68, {}},
    {QStringLiteral("ActScreenShot"), QStringLiteral("ذخيره تصوير صفحه کار"), TRibbonItemPlace::NoItem, -1, TRibbonItemSize::Large, 66, {}},
    {QStringLiteral("ActUserList"), QStringLiteral("لیست کاربران"), TRibbonItemPlace::NoItem, -1, TRibbonItemSize::Large, 8, QStringLiteral("Ctrl+A")},
    {QStringLiteral("ActSystemSettings"), QStringLiteral("تنظيمات سيستم(&Y)"), TRibbonItemPlace::Group, 0, TRibbonItemSize::Large, 12, {}},
    {QStringLiteral("ActChangeBkImage"), QStringLiteral("انتخاب تصویر پس زمینه(&X)"), TRibbonItemPlace::Group, 0, TRibbonItemSize::Large, 47, {}},
    {QStringLiteral("ActReportSettings"), QStringLiteral("تنظيمات گزارشها(&Z)"), TRibbonItemPlace::Group, 0, TRibbonItemSize::Large, 11, {}},
    {QStringLiteral("ActClearBackgroundImage"), QStringLiteral("حذف تصویر پس زمینه (&W)"), TRibbonItemPlace::Group, 0, TRibbonItemSize::Large, 0, {}},
    {QStringLiteral("ActDefineJobUnit"), QStringLiteral("ثبت مشخصات واحد شغلی(&Y)"), TRibbonItemPlace::Group, 1, TRibbonItemSize::Large, 49, {}},
    {QStringLiteral("actCodingLen"), QStringLiteral("تعیین طول کد حسابها و مقادیر ثابت(&Z)"), TRibbonItemPlace::Group, 1, TRibbonItemSize::Small, 4, {}},
    {QStringLiteral("ActJobUnits"), QStringLiteral("تعریف واحدهای اندازه گیری(&X)"), TRibbonItemPlace::Group, 1, TRibbonItemSize::Small, 3, {}},
    {QStringLiteral("ActJobWarehouses"), QStringLiteral("تعریف انبارها(&S)"), TRibbonItemPlace::Group, 1, TRibbonItemSize::Small, 3, {}},
    {QStringLiteral("ActDefineUsers"), QStringLiteral("تعريف کاربران سيستم(&U)"), TRibbonItemPlace::Group, 1, TRibbonItemSize::Large, 8, {}},
    {QStringLiteral("ActJobsBank"), QStringLiteral("تعریف بانکها(&W)"), TRibbonItemPlace::Group, 1, TRibbonItemSize::Large, 33, {}},
    {QStringLiteral("ActJobInitialCashBox"), QStringLiteral("موجودی اولیه صندوق(&V)"), TRibbonItemPlace::Group, 1, TRibbonItemSize::Large, 33, {}},
    {QStringLiteral("actGroupAccounts"), QStringLiteral("تعریف گروه حسابها(&X)"), TRibbonItemPlace::Group, 2, TRibbonItemSize::Large, 4, {}},
    {QStringLiteral("ActGeneralAccDef"), QStringLiteral("تعریف حسابهاي کل(&Z)"), TRibbonItemPlace::Group, 2, TRibbonItemSize::Large, 4, {}},
    {QStringLiteral("ActSubAccDef"), QStringLiteral("تعریف حسابهاي معين(&W)"), TRibbonItemPlace::Group, 2, TRibbonItemSize::Large, 4, {}},
    {QStringLiteral("ActJobPeople"), QStringLiteral("ثبت مشخصات اشخاص(&Y)"), TRibbonItemPlace::Group, 2, TRibbonItemSize::Large, 14, {}},
    {QStringLiteral("actDefaultCoding"), QStringLiteral("درج کدینگ پیشنهادی"), TRibbonItemPlace::Group, 3, TRibbonItemSize::Large, 5, {}},
    {QStringLiteral("ActDeleteDefaultCoding"), QStringLiteral("حذف کدینگ پیشنهادی"), TRibbonItemPlace::Group, 3, TRibbonItemSize::Large, 5, {}},
    {QStringLiteral("ActJobSale"), QStringLiteral("فروش کالا یا خدمات(&V)"), TRibbonItemPlace::Group, 4, TRibbonItemSize::Large, 15, QStringLiteral("Ctrl+A")},
    {QStringLiteral("ActJobExpense"), QStringLiteral("ثبت هزینه های جاری(&X)"), TRibbonItemPlace::Group, 4, TRibbonItemSize::Large, 17, {}},
    {QStringLiteral("ActJobPurchase"), QStringLiteral("خرید کالا یا خدمات(&U)"), TRibbonItemPlace::Group, 4, TRibbonItemSize::Large, 16, {}},
    {QStringLiteral("ActJobDepreciationExpense"), QStringLiteral("ثبت هزینه استهلاک(&W)"), TRibbonItemPlace::Group, 4, TRibbonItemSize::Large, 17, {}},
    {QStringLiteral("ActAccDocument"), QStringLiteral("اسناد حسابداري(&D)"), TRibbonItemPlace::Group, 4, TRibbonItemSize::Large, 22, {}},
    {QStringLiteral("ActIssueOpeningDoc"), QStringLiteral("انتقال حسابها به سال مالی جدید(&Z)"), TRibbonItemPlace::Group, 5, TRibbonItemSize::Large, 19, {}},
    {QStringLiteral("ActAccountingReports"), QStringLiteral("گزارشهاي جامع مالي(&A)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Large, 25, {}},
    {QStringLiteral("ActLedgers"), QStringLiteral("دفاتر(&B)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Small, 25, {}},
    {QStringLiteral("ActTrialBalance"), QStringLiteral("تراز آزمایشی(&C)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Small, 25, {}},
    {QStringLiteral("ActComparativeBalance"), QStringLiteral("تراز مقایسه ای(&E)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Small, 25, {}},
    {QStringLiteral("ActBalanceChart"), QStringLiteral("نمودار(&H)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Small, 25, {}},
    {QStringLiteral("ActCapitalBill"), QStringLiteral("صورتحساب سرمایه(&G)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Small, 25, {}},
    {QStringLiteral("ActJobPersons"), QStringLiteral("حساب اشخاص(&Z)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Large, 26, {}},
    {QStringLiteral("ActJobPeopleInvoicePayoff"), QStringLiteral("صورتحساب معین اشخاص(&L)"), TRibbonItemPlace::HiddenItem, 6, TRibbonItemSize::Large, 31, {}},
    {QStringLiteral("ActJobSellerBuyer"), QStringLiteral("لیست خریداران و فروشندگان(&O)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Small, 43, {}},
    {QStringLiteral("ActJobGoodsBalance"), QStringLiteral("موجودی کالا(&R)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Small, 27, {}},
    {QStringLiteral("ActJobGoodsLedger"), QStringLiteral("صورتحساب و گردش کالا(&M)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Small, 30, {}},
    {QStringLiteral("ActJobStatistics"), QStringLiteral("آمار و جستجوی کالا(&P)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Small, 28, {}},
    {QStringLiteral("ActJobIncomeExpenseAccount"), QStringLiteral("حساب درآمد و هزینه(&X)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Small, 23, {}},
    {QStringLiteral("ActJobIncomeExpenseStatement"), QStringLiteral("صورت خلاصه وضعیت درآمد و هزینه(&Y)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Small, 23, {}},
    {QStringLiteral("ActJobGoodsProfit"), QStringLiteral("سود(زیان) کالاها(&Q)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Small, 29, {}},
    {QStringLiteral("ActJobDisplayInvoices"), QStringLiteral("نمایش اسناد(&U)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Small, 22, {}},
    {QStringLiteral("ActJobBalances"), QStringLiteral("مانده حسابها(&W)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Small, 25, {}},
    {QStringLiteral("ActJobPurchaseReview"), QStringLiteral("مرور اسناد خرید(&S)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Small, 22, {}},
    {QStringLiteral("ActJobSaleReview"), QStringLiteral("مرور اسناد فروش(&T)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Small, 22, {}},
    {QStringLiteral("ActJobCashTurnover2"), QStringLiteral("گردش و مانده صندوق و بانک(&N)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Small, 44, {}},
    {QStringLiteral("ActJobsLedger"), QStringLiteral("دفتر مشاغل(&V)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Large, 24, {}},
    {QStringLiteral("ActFinancialStatements"), QStringLiteral("صورتهای مالی(&F)"), TRibbonItemPlace::Group, 6, TRibbonItemSize::Large, 25, {}},
    {QStringLiteral("ActJobSeasonalDeals"), QStringLiteral("صورت معاملات فصلی(&W)"), TRibbonItemPlace::Group, 7, TRibbonItemSize::Large, 21, {}},
    {QStringLiteral("ActJobValueAddedTax"), QStringLiteral("مالیات بر ارزش افزوده(&X)"), TRibbonItemPlace::Group, 7, TRibbonItemSize::Large, 21, {}},
    {QStringLiteral("ActTaxReturn"), QStringLiteral("اظهارنامه مالیاتی(&Y)"), TRibbonItemPlace::Group, 7, TRibbonItemSize::Large, 21, {}},
    {QStringLiteral("ActBillOfSale"), QStringLiteral("صورتحساب فروش(&Z)"), TRibbonItemPlace::Group, 7, TRibbonItemSize::Large, 22, {}},
    {QStringLiteral("actJobReceipt"), QStringLiteral("عملیات دریافت(&W)"), TRibbonItemPlace::Group, 8, TRibbonItemSize::Large, 37, {}},
    {QStringLiteral("ActJobPayment"), QStringLiteral("عملیات پرداخت(&Y)"), TRibbonItemPlace::Group, 8, TRibbonItemSize::Large, 38, {}},
    {QStringLiteral("ActJobDefineCheques"), QStringLiteral("دسته چک(&X)"), TRibbonItemPlace::Group, 8, TRibbonItemSize::Large, 34, {}},
    {QStringLiteral("ActJobReceivableCheque"), QStringLiteral("چک دریافتنی(&V)"), TRibbonItemPlace::Group, 8, TRibbonItemSize::Large, 35, {}},
    {QStringLiteral("ActJobInstallment"), QStringLiteral("عملیات اقساط(&Z)"), TRibbonItemPlace::Group, 8, TRibbonItemSize::Large, 36, {}},
    {QStringLiteral("ActJobMoneyTransfer"), QStringLiteral("انتقال بین صندوق و بانکها(&U)"), TRibbonItemPlace::Group, 8, TRibbonItemSize::Large, 33, {}},
    {QStringLiteral("ActJobSalePayOff"), QStringLiteral("گزارش دریافت(&X)"), TRibbonItemPlace::Group, 9, TRibbonItemSize::Large, 41, {}},
    {QStringLiteral("ActJobPurchasePayOff"), QStringLiteral("گزارش پرداخت(&W)"), TRibbonItemPlace::Group, 9, TRibbonItemSize::Large, 42, {}},
    {QStringLiteral("ActPayableCheques"), QStringLiteral("هشدار چکهاي پرداختني(&Y)"), TRibbonItemPlace::Group, 9, TRibbonItemSize::Small, 33, {}},
    {QStringLiteral("ActRecievableCheques"), QStringLiteral("هشدار چکهاي(اقساط) دريافتني(&Z)"), TRibbonItemPlace::Group, 9, TRibbonItemSize::Small, 33, {}},
    {QStringLiteral("ActJobAllPeoplePayOff"), QStringLiteral("لیست دریافت و پرداخت(&V)"), TRibbonItemPlace::Group, 9, TRibbonItemSize::Small, 45, {}},
    {QStringLiteral("ActJobCashTurnover"), QStringLiteral("گردش و مانده صندوق و بانک(&U)"), TRibbonItemPlace::Group, 9, TRibbonItemSize::Large, 44, {}},
    {QStringLiteral("ActBackupDB"), QStringLiteral("ايجاد نسخه پشتيبان(&Y)"), TRibbonItemPlace::Group, 10, TRibbonItemSize::Large, 7, {}},
    {QStringLiteral("ActRestoreDB"), QStringLiteral("بازيابي نسخه پشتيبان(&Z)"), TRibbonItemPlace::Group, 10, TRibbonItemSize::Large, 7, {}},
    {QStringLiteral("ActChangePassword"), QStringLiteral("تغيير رمز کاربر(&V)"), TRibbonItemPlace::Group, 11, TRibbonItemSize::Small, 9, {}},
    {QStringLiteral("ActChangeUser"), QStringLiteral("تغيير کاربر سيستم(&X)"), TRibbonItemPlace::Group, 11, TRibbonItemSize::Small, 0, {}},
    {QStringLiteral("ActChangeSystemFirmPeriod"), QStringLiteral("تغییر سال مالی(&W)"), TRibbonItemPlace::Group, 11, TRibbonItemSize::Small, 0, {}},
    {QStringLiteral("ActResetData"), QStringLiteral("برگشت به تنظیمات اولیه(&S)"), TRibbonItemPlace::Group, 11, TRibbonItemSize::Small, 10, {}},
    {QStringLiteral("ActToDoJobs"), QStringLiteral("یادداشت برنامه کاری(&R)"), TRibbonItemPlace::Group, 11, TRibbonItemSize::Small, 47, {}},
    {QStringLiteral("ActTipOfTheDay"), QStringLiteral("نکته روز(&T)"), TRibbonItemPlace::Group, 11, TRibbonItemSize::Small, 0, {}},
    {QStringLiteral("ActTelBook"), QStringLiteral("دفترچه تلفن(&Z)"), TRibbonItemPlace::Group, 11, TRibbonItemSize::Large, 48, {}},
    {QStringLiteral("ActCaculator"), QStringLiteral("ماشین حساب(&Y)"), TRibbonItemPlace::Group, 11, TRibbonItemSize::Large, 0, {}},
    {QStringLiteral("ActRemoteSupport"), kRemoteSupportToolName + QStringLiteral(" ") + QStringLiteral("برنامه"), TRibbonItemPlace::Group, 11, TRibbonItemSize::Large, 0, {}},
    {QStringLiteral("ActAboutUs"), QStringLiteral("درباره ما(&U)"), TRibbonItemPlace::Group, 11, TRibbonItemSize::Large, 67, {}},
    {QStringLiteral("ActPDFHelp"), QStringLiteral("( PDF )راهنمای برنامه(&P)"), TRibbonItemPlace::Group, 12, TRibbonItemSize::Large, 0, {}},
    {QStringLiteral("ActChmHelp"), QStringLiteral("راهنماي طبقه بندي شده(&Z)"), TRibbonItemPlace::Group, 12, TRibbonItemSize::Large, 0, {}},
};


// Goods commands a service business does without.
const QSet<QString> kGoodsCommands = {
    QStringLiteral("ActJobWarehouses"), QStringLiteral("ActJobGoodsBalance"), QStringLiteral("ActJobStatistics"),
    QStringLiteral("ActJobGoodsLedger"), QStringLiteral("ActJobGoodsProfit"),
};

// The group accounts come from the suggested chart: their command is never enabled.
const QString kAlwaysDisabled = QStringLiteral("actGroupAccounts");

} // namespace

// This and the next two functions hand out the tables themselves, not copies. The tables do not
// change after start-up, so references and pointers to their entries stay good while the program
// runs.
const std::vector<TRibbonPage> &RibbonPages() { return kPages; }
const std::vector<TRibbonGroup> &RibbonGroups() { return kGroups; }
const std::vector<TRibbonCommand> &RibbonCommands() { return kCommands; }

// Searches the table from the top for an exact, case-sensitive match. Some names begin in lower
// case: "actCodingLen" is found, "ActCodingLen" is not.
const TRibbonCommand *FindRibbonCommand(const QString &Name)
{
    const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                                 [&](const TRibbonCommand &c) { return c.Name == Name; });
    // Points into the constant table, so two lookups of one command give the same address.
    // EffectiveShortcut depends on that.
    return it == kCommands.end() ? nullptr : &*it;
}

// Compares the command with the first entry that declares the same keys. "Ctrl+A" is declared by
// ActUserList and by ActJobSale; ActUserList stands earlier in the table, so it gets "Ctrl+A" and
// ActJobSale gets an empty string.
QString EffectiveShortcut(const QString &Name)
{
    const TRibbonCommand *command = FindRibbonCommand(Name);
    // An unknown name gives a null pointer, which has to be caught before the search below reads
    // the shortcut through it.
    if (!command || command->Shortcut.isEmpty())
        return {};
    // The result can be dereferenced without a test against end(): the command is itself in the
    // table, so the search stops at its own entry at the latest.
    const TRibbonCommand *first = &*std::find_if(kCommands.begin(), kCommands.end(), [&](const TRibbonCommand &c) {
        // Compares the text without regard to case but does not interpret it. "ctrl+a" equals
        // "Ctrl+A", while the same keys written with their modifiers in another order would count
        // as different.
        return c.Shortcut.compare(command->Shortcut, Qt::CaseInsensitive) == 0;
    });
    // Compares addresses, not contents: the question is whether this very entry is the first one,
    // and two entries with equal shortcuts must not both pass.
    return first == command ? command->Shortcut : QString();
}

QString RibbonDocumentName(const QString &CompanyName)
{
    // U+200F is invisible but counts as a right-to-left letter. Punctuation at the end of a
    // right-to-left firm name therefore stays in place even when left-to-right text is shown after
    // it.
    return RibbonDocumentNamePrefix + CompanyName + QChar(0x200F);
}

bool IsRestrictedTag(int Tag)
{
    // The upper bound goes with the 50 flags of AccessRightsMask, whose last index is 49. Tag 48
    // (ActTelBook) is checked against the user's rights, tag 68 (ActExit) is not. Raising the
    // bound means enlarging the flag array as well.
    return Tag >= 2 && Tag <= 49;
}

bool UserMayRun(int Tag, std::int64_t UserControl)
{
    // The range test comes first, so HasRight is asked just about tags 2 to 49. That is also why
    // the narrowing to Byte cannot turn a large or negative tag into another right's number.
    return !IsRestrictedTag(Tag) || HasRight(Byte(Tag), UserControl);
}

// Packs the flags into the form that UserMayRun takes. With flags 4 and 12 set, the result is 16 +
// 4096 = 4112.
std::int64_t AccessRightsMask(const std::array<bool, 50> &Rights)
{
    // Built in an unsigned 64-bit value because flags run up to 49: shifting a plain int that far
    // would be undefined.
    std::uint64_t mask = 0;
    // Starts at 2 so that flags 0 and 1 are dropped even when the caller has set them, in step
    // with IsRestrictedTag.
    for (int i = 2; i < int(Rights.size()); ++i)
        if (Rights[i])
            mask |= std::uint64_t(1) << i;
    // The highest bit that can be set is 49, so the sign bit stays clear and the conversion keeps
    // the value.
    return static_cast<std::int64_t>(mask);
}

bool BusinessKindOffersCommand(const QString &Name, Byte Kind)
{
    // Judges the business kind alone. A name that is not in the table also counts as offered, so
    // callers look the command up themselves, as IsEnabled and MissingRight do.
    return Kind != ServiceBusiness || !kGoodsCommands.contains(Name);
}

// A second call for the same name replaces the earlier handler, and an empty handler takes the
// command out of use again.
void TRibbonCommandSet::Wire(const QString &Name, Handler Run)
{
    // Tested before the map is touched, so a rejected name leaves the set as it was. It also means
    // that each key in the map is a command of the table.
    if (!FindRibbonCommand(Name))
        throw std::invalid_argument("unknown command " + Name.toStdString());
    // An empty std::function is false here. If it were stored, IsWired would answer true and Run
    // would end in std::bad_function_call.
    if (Run)
        m_handlers[Name] = std::move(Run);
    else
        m_handlers.erase(Name);
}

bool TRibbonCommandSet::IsWired(const QString &Name) const
{
    // Presence of the key is enough, because Wire does not store empty handlers. An unknown name
    // simply gives false.
    return m_handlers.count(Name) != 0;
}

QStringList TRibbonCommandSet::WiredCommands() const
{
    QStringList names;
    // Walks the command table and not the handler map: the map is sorted by name, which would lose
    // the order of the command list.
    for (const TRibbonCommand &c : kCommands)
        if (IsWired(c.Name))
            names << c.Name;
    return names;
}

bool TRibbonCommandSet::IsEnabled(const QString &Name) const
{
    const TRibbonCommand *command = FindRibbonCommand(Name);
    // The null test has to stay in front, since the last condition reads the tag through the
    // pointer. A wired command with an unrestricted tag, such as ActExit, passes whatever the
    // user's rights are.
    return command && IsWired(Name) && Name != kAlwaysDisabled && BusinessKindOffersCommand(Name, m_kind)
           && UserMayRun(command->Tag, m_rights);
}

// Answers with a name only when the user's rights are the one thing that stops the command. A
// window can thus show the result as a hint whenever it is not empty.
QString TRibbonCommandSet::MissingRight(const QString &Name) const
{
    const TRibbonCommand *command = FindRibbonCommand(Name);
    // These conditions mirror IsEnabled. One added there has to be added here too, or a command
    // disabled for the new reason would be explained by a right that has nothing to do with it.
    if (!command || !IsWired(Name) || Name == kAlwaysDisabled || !BusinessKindOffersCommand(Name, m_kind)
        || UserMayRun(command->Tag, m_rights))
        return QString();
    // Only tags 2 to 49 get this far, because UserMayRun lets the others through. The tag is used
    // directly as an index, so the lines of the rights tree must stand in the order of the right
    // numbers.
    const auto &lines = RightsTreeLines();
    QString group;
    // Goes upwards from the command's own line to the nearest line of level 1, which is the
    // heading of its group. The empty-group test ends the walk at the first heading, so headings
    // further up are not taken.
    for (int i = command->Tag; i >= 0 && group.isEmpty(); --i)
        if (lines[i].Level == 1)
            group = lines[i].Caption;
    return group + QStringLiteral(" - ") + lines[command->Tag].Caption;
}

bool TRibbonCommandSet::Run(const QString &Name) const
{
    // Asked again at the moment of the call, so a key or a button that has not yet been refreshed
    // after a change of user starts nothing.
    if (!IsEnabled(Name))
        return false;
    // A copy: the handler may rewire its own command.
    const Handler run = m_handlers.at(Name);
    // The lookup above cannot fail, because an enabled command is a wired one. An exception from
    // the handler passes on to the caller; true means that the handler returned, not that its work
    // succeeded.
    run();
    return true;
}

QString RemoteSupportFolder()
{
    // Adds no separator, so DataRoot() has to end in one.
    return DataRoot() + QStringLiteral("Utils");
}

// The first item is the program and the rest are its arguments, which is how RunRemoteSupport
// takes the list apart.
QStringList RemoteSupportCommand()
{
    // Trimmed, so a variable that holds nothing but spaces counts as not set and the standard
    // program is used.
    const QString configured = qEnvironmentVariable("TARNOLIS_REMOTE_SUPPORT").trimmed();
    // splitCommand splits at spaces but keeps double-quoted parts whole, so a program path that
    // contains spaces has to be quoted in the variable.
    if (!configured.isEmpty())
        return QProcess::splitCommand(configured);
    return {RemoteSupportFolder() + QLatin1Char('/') + kRemoteSupportProgram};
}

// False covers a refused download as well as an opened download page, so the caller learns only
// whether the tool was started.
bool RunRemoteSupport(const QString &DownloadAddress)
{
    const QStringList command = RemoteSupportCommand();
    // value(0) gives an empty string for an empty list, which then fails the file test below. A
    // bare program name is resolved against the current folder; the search path is not consulted.
    const QFileInfo program(command.value(0));
    // The absolute path is passed because the tool starts in its own folder, where a relative path
    // could lead elsewhere. A start that fails falls through to the same question as a missing
    // program.
    if (program.isFile() && program.isExecutable()
        && CurrentDesktopLauncher().startDetachedIn(program.absoluteFilePath(), command.mid(1), RemoteSupportFolder()))
        return true;
    const QString folder = QDir::toNativeSeparators(RemoteSupportFolder());
    // The address is joined after the placeholders are filled in, so percent signs in it are not
    // taken for placeholders.
    const QString question = FormatMessageText(MsgRemoteSupportMissing, {program.fileName(), folder}) + DownloadAddress;
    if (ShowMessageDlg(question, mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    // Shown before the browser opens, so the user knows where the file belongs before leaving the
    // program. It appears even when there is no address to open.
    ShowMessageDlg(FormatMessageText(MsgCopyRemoteSupport, {folder}), mtInformation, mbOK);
    if (!DownloadAddress.isEmpty())
        CurrentDesktopLauncher().openUrl(QUrl(DownloadAddress));
    // The tool is still not running here: the user has to copy the file into place and give the
    // command again.
    return false;
}

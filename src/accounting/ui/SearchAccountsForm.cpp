/*
 * Lists the accounts of one level of the chart and hands the chosen one back as a set of codes and
 * a name. The base picker obtains its query from ListFor, which combines the standing restrictions
 * with the typed name, and ListOpened then fits columns, title and buttons to the level. A choice
 * copies the current row into Accounts and either closes the window or, in define mode, asks for
 * the editor one level down. AccountType steers nearly every step, so it must be set before a
 * search runs. The level can change during the window's life through SetTableValues.
 */
#include "accounting/ui/SearchAccountsForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/AmountUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "data/DmRowRules.h"
#include "data/ui/AccountingWindowRequests.h"
#include "data/MethodsGoodsFigures.h"
#include "data/MethodsTreasuryLists.h"
#include "data/storage/Session.h"
#include "platform/ui/DBGrid.h"
#include "reports/printing/RpStockReportsUnit.h"

const QString SearchAccountsCaption = QStringLiteral("جستجو و انتخاب حساب");
const QString CapGroupCodeG = QStringLiteral("كد گروه");
const QString CapGroupName = QStringLiteral("نام گروه");
const QString CapGroupClass = QStringLiteral("طبقه گروه");
const QString CapDescription = QStringLiteral("توضيحات");
const QString CapGroupCode = QStringLiteral("کد گروه");
const QString CapAccountCode = QStringLiteral("كد حساب");
const QString CapAccountName = QStringLiteral("نام حساب");
const QString CapGeneralCode = QStringLiteral("کد کل");
const QString CapGeneralName = QStringLiteral("نام حساب كل");
const QString CapSubCode = QStringLiteral("كد معين");
const QString CapUnit = QStringLiteral("واحد");
const QString CapReorderLimit = QStringLiteral("حد سفارش");
const QString CapPlaceHolder = QStringLiteral("محل نگهداري");
const QString CapBarcode = QStringLiteral("بارکد");
const QString CapSalePrice = QStringLiteral("قيمت فروش");
const QString CapPurchasePrice = QStringLiteral("قيمت خريد");
const QString CapExpireDate = QStringLiteral("تاريخ انقضاء");
const QString CapTechnical = QStringLiteral("شرح فني");
const QString CapSubName = QStringLiteral("نام معين");
const QString CapDetailCode = QStringLiteral("كد تفصيلي");
const QString SelectAccountCaption = QStringLiteral("انتخاب حساب");
const QString EditAccountCaption = QStringLiteral("تعریف حساب");
const QString StatisticsCaption = QStringLiteral("آمار کالا");
const QString PrintGoodsCaption = QStringLiteral("چاپ کالا ");
const QString TitleGroups = QStringLiteral("گروه حسابها");
const QString TitleGenerals = QStringLiteral("حسابهاي کل");
const QString TitleSubsidiaries = QStringLiteral("حسابهاي معين");
const QString TitleDetails = QStringLiteral("حسابهاي تفصيلي");
const QString MsgGroupNotChosen = QStringLiteral("گروه حساب انتخاب نشده يا وجود ندارد!");
const QString MsgGeneralNotChosen = QStringLiteral("حساب کل انتخاب نشده يا وجود ندارد!");
// ChooseMarked shows this line and the next one together when no row was marked.
const QString MsgMarkRows = QStringLiteral("لطفاً رديفهاي مورد نظر را بصورت زير انتخاب نماييد:");
const QString MsgMarkRowsHow = QStringLiteral("نگه داشتن کليد « Ctrl » و کليک روي رديف مورد نظر");
// Each of these templates has a single %s, filled in by GoodsStatisticsText; a second placeholder
// would need a second argument there.
const QString StatName = QStringLiteral("نام کالا : %s");
const QString StatDate = QStringLiteral("تا تاريخ : %s");
const QString StatLastPurchase = QStringLiteral("نرخ آخرين خريد = %s ");
const QString StatAvgPurchase = QStringLiteral("ميانگين نرخ خريد = %s ");
const QString StatLastSale = QStringLiteral("نرخ آخرين فروش = %s ");
const QString StatAvgSale = QStringLiteral(" ميانگين نرخ فروش = %s ");
const QString StatStock = QStringLiteral("موجودي فعلي = %s ");

namespace {

// Rights: define accounts, goods statistics and search.
constexpr int RightDefineAccounts = 4;
constexpr int RightGoodsStatistics = 28;
// The group whose subsidiary accounts are goods items. The statistics and the goods print button
// are tied to it.
constexpr qint64 GoodsGroup = 4;
constexpr int SearchAccountsHelpPage = 144;

// Without a current session the answer is false, so the buttons that depend on a right are
// disabled or hidden.
bool HasRight(int Right) { return TSession::Current() && TSession::Current()->HasRight(Right); }

QString LevelTitle(TAccountKind Level)
{
    switch (Level) {
    case Group: return TitleGroups;
    case General: return TitleGenerals;
    case Subsidiary: return TitleSubsidiaries;
    case Detail: return TitleDetails;
    default: return QString();
    }
}

} // namespace

// Sets the level but reads no list yet. The three extra buttons start hidden; ListOpened later
// decides on the statistics and goods print buttons but leaves the visibility of the edit button
// alone.
TfrmSearchAccounts::TfrmSearchAccounts(TAccountKind Level, QWidget *parent) : PickerWindow(parent), AccountType(Level)
{
    setObjectName(QStringLiteral("frmSearchAccounts"));
    setWindowTitle(SearchAccountsCaption);
    HelpPage = SearchAccountsHelpPage;
    BtnSelect->setText(SelectAccountCaption);
    BitBtnEditAccount = new QPushButton(EditAccountCaption, this);
    BitBtnEditAccount->setObjectName(QStringLiteral("BitBtnEditAccount"));
    BitBtnEditAccount->setVisible(false);
    BitBtnStatistics = new QPushButton(StatisticsCaption, this);
    BitBtnStatistics->setObjectName(QStringLiteral("BitBtnStatistics"));
    BitBtnStatistics->setVisible(false);
    BitBtnPrintGoods = new QPushButton(PrintGoodsCaption, this);
    BitBtnPrintGoods->setObjectName(QStringLiteral("BitBtnPrintGoods"));
    BitBtnPrintGoods->setVisible(false);
    for (QPushButton *b : {BitBtnEditAccount, BitBtnStatistics, BitBtnPrintGoods}) {
        b->setAutoDefault(false);
        ButtonRow->addWidget(b);
    }

    connect(BitBtnEditAccount, &QPushButton::clicked, this, [this] {
        // Only general and subsidiary accounts are edited from here; at the group and detail
        // levels a click does nothing.
        if (AccountType != General && AccountType != Subsidiary)
            return;
        // Refreshes Accounts from the current row first, so that the editor is told about the row
        // now shown and not about an earlier choice.
        fillAccounts();
        AskAccountingWindows().EditAccounts(AccountType, Accounts);
        // the editor may have changed the chart: the base list again
        EditSearchName->clear();
        // Called outright because clearing a box that is already empty signals no change, and the
        // list would then keep its old rows.
        Search();
    });
    connect(BitBtnStatistics, &QPushButton::clicked, this, [this] {
        // An empty text means the row is not a goods item, and no message is shown.
        const QString text = GoodsStatisticsText();
        if (!text.isEmpty())
            ShowMessageDlg(text, mtInformation, mbOK);
    });
    connect(BitBtnPrintGoods, &QPushButton::clicked, this, [] { PrintGoodsList(); });
}

// Switches the picker to a level and a base condition, then reads the list. Both are stored before
// Search because ListFor builds the query from them, and they stay in force for later name
// searches. A result of 0 means the list was read and holds no rows, which callers must keep apart
// from the -1 of a failed read.
int TfrmSearchAccounts::SetTableValues(TAccountKind AccountKind, const SqlCondition &Condition)
{
    AccountType = AccountKind;
    m_callerCondition = Condition;
    return Search() ? Query.recordCount() : -1;
}

// Joins three conditions with AND: the caller's lasting restriction, the condition given to
// SetTableValues and the name match for this level in the configured search method. An account has
// to meet all of them, so typing a name can only narrow what the caller allowed.
TListQuery TfrmSearchAccounts::ListFor(const QString &NameText) const
{
    // Works on a copy; adding to the member itself would pile up name conditions from one search
    // to the next.
    SqlCondition condition = AccountSearchCondition;
    condition.andAlso(m_callerCondition);
    condition.andAlso(TMethods::AccountNameCondition(AccountType, NameText, SystemSettingsRecord.SearchMethod));
    return TMethods::OpenSearchAcountsQuery(condition, AccountType);
}

// The code column differs by level, so it is asked for each time and follows a change made by
// SetTableValues.
QString TfrmSearchAccounts::CodeColumn() const { return TMethods::AccountCodeColumn(AccountType); }

// Adapts the window to the list just read. It needs the open query, because currentGroup looks at
// the current row; an empty list gives group 0 and so hides both goods buttons.
void TfrmSearchAccounts::ListOpened()
{
    setColumns();
    LblTitle->setText(LevelTitle(AccountType));
    const bool trading = BusinessKind == TradingBusiness;
    // Four conditions must hold together: subsidiary level, group 4, a trading business and right
    // 28. The group is that of the row current when the list opened, which is why
    // GoodsStatisticsText tests the row again on a click. The print button below asks for neither
    // the level nor the right.
    BitBtnStatistics->setVisible(AccountType == Subsidiary && currentGroup() == GoodsGroup && trading
                                 && HasRight(RightGoodsStatistics));
    BitBtnPrintGoods->setVisible(currentGroup() == GoodsGroup && trading);
}

void TfrmSearchAccounts::showEvent(QShowEvent *event)
{
    // Each showing starts from a blank answer, so a picker that is shown again and cancelled does
    // not still carry the previous account.
    Accounts = TAccounts();
    BitBtnEditAccount->setEnabled(HasRight(RightDefineAccounts));
    PickerWindow::showEvent(event);
}

// Group code of the current row, or 0 when there is no open list or no row. Zero never equals
// GoodsGroup, so callers need no separate test for an empty list.
qint64 TfrmSearchAccounts::currentGroup()
{
    return Query.isActive() && !Query.isEmpty() ? Query.value(QStringLiteral("Group_Code")).asInt64() : 0;
}

// Chooses the grid columns for the level. Some parent codes and other fields are listed but marked
// invisible, and fillAccounts reads its values from the query, so hiding a column does not affect
// the answer.
void TfrmSearchAccounts::setColumns()
{
    const bool trading = BusinessKind == TradingBusiness;
    // Shortens the lists below: a column is visible and 100 wide unless stated otherwise.
    const auto col = [](const char *field, const QString &title, bool visible = true, int width = 100) {
        return DBGridColumn{QString::fromLatin1(field), title, width, true, visible};
    };
    QList<DBGridColumn> columns;
    switch (AccountType) {
    case Group:
        columns = {col("Group_Code", CapGroupCodeG, true, 70), col("Group_Name", CapGroupName, true, 220),
                   col("Group_Class", CapGroupClass, false), col("Description", CapDescription, true, 200)};
        break;
    case General:
        columns = {col("Group_Code", CapGroupCode, ShowParentColumns, 70), col("Group_Name", CapGroupName, ShowParentColumns, 180),
                   col("Group_Class", CapGroupClass, false), col("General_Code", CapAccountCode, true, 80),
                   col("GenAcc_Name", CapAccountName, true, 260)};
        break;
    case Subsidiary:
        // The columns from the reorder limit onward describe goods and are visible only for a
        // trading business. The unit column before them is shown for every kind of business.
        columns = {col("Group_Code", CapGroupCode, false), col("General_Code", CapGeneralCode, false),
                   col("GenAcc_Name", CapGeneralName, ShowParentColumns, 180), col("Sub_Code", CapSubCode, true, 90),
                   col("SubAcc_Name", CapAccountName, true, 260), col("Unit_Name", CapUnit, true, 70),
                   col("ReorderLimit", CapReorderLimit, trading, 70), col("PlaceHolder", CapPlaceHolder, trading),
                   col("Barcode", CapBarcode, trading, 120), col("SalePrice", CapSalePrice, trading),
                   col("PurchasePrice", CapPurchasePrice, trading), col("Expire_Date", CapExpireDate, trading, 90),
                   col("Technical_Description", CapTechnical, trading, 160)};
        break;
    case Detail:
        columns = {col("Group_Code", CapGroupCode, false), col("General_Code", CapGeneralCode, false),
                   col("Sub_Code", CapSubCode, false), col("SubAcc_Name", CapSubName, false),
                   col("Detail_Code", CapDetailCode, true, 90), col("DetAcc_Name", CapAccountName, true, 260)};
        break;
    default: break;
    }
    Grid->setColumns(columns);
    // The widths belong to the new columns, so they are applied after the columns have been
    // replaced.
    Grid->applyColumnWidths();
}

// Copies the current row into Accounts, filling only the fields that belong to the level. It
// starts from a blank record, so nothing from a former row or level survives, and an empty or
// closed list leaves all codes blank. Choose relies on that to recognise that nothing was chosen.
void TfrmSearchAccounts::fillAccounts()
{
    Accounts = TAccounts();
    if (!Query.isActive() || Query.isEmpty())
        return;
    const auto number = [this](const char *field) { return Query.value(QString::fromLatin1(field)).asInt64(); };
    const auto text = [this](const char *field) { return Query.value(QString::fromLatin1(field)).asString(); };
    switch (AccountType) {
    case Group:
        Accounts.GroupCode = Word(number("Group_Code"));
        Accounts.AccountName = text("Group_Name");
        break;
    case General:
        Accounts.GroupCode = Word(number("Group_Code"));
        Accounts.GeneralCode = Cardinal(number("General_Code"));
        Accounts.AccountName = text("GenAcc_Name");
        break;
    case Subsidiary:
        Accounts.GroupCode = Word(number("Group_Code"));
        Accounts.GeneralCode = Cardinal(number("General_Code"));
        Accounts.SubsidiaryCode = Cardinal(number("Sub_Code"));
        Accounts.AccountName = text("SubAcc_Name");
        Accounts.Unit_Name = text("Unit_Name");
        Accounts.Barcode = text("Barcode");
        break;
    case Detail:
        // A detail account is given by its general, subsidiary and detail codes. The group code is
        // not filled at this level, so code that receives the answer cannot read the group from
        // it.
        Accounts.GeneralCode = Cardinal(number("General_Code"));
        Accounts.SubsidiaryCode = Cardinal(number("Sub_Code"));
        Accounts.DetailCode = Cardinal(number("Detail_Code"));
        Accounts.AccountName = text("DetAcc_Name");
        break;
    default: break;
    }
}

// Ends the pick or moves down the chart. In define mode a group leads to the editor of its general
// accounts and a general account to the editor of its subsidiary accounts. At the two lower
// levels, or outside define mode, the window closes with Accounts as the answer.
void TfrmSearchAccounts::Choose()
{
    fillAccounts();
    if (!AccountDefineMode || (AccountType != Group && AccountType != General)) {
        accept();
        return;
    }
    // Zero is what fillAccounts leaves behind when there is no row, so a zero code at the level in
    // question means there is no parent to open an editor for.
    const bool chosen = AccountType == Group ? Accounts.GroupCode != 0 : Accounts.GeneralCode != 0;
    if (!chosen) {
        ShowMessageDlg(AccountType == Group ? MsgGroupNotChosen : MsgGeneralNotChosen, mtWarning, mbOK);
        reject();
        return;
    }
    // the picker stays open under the editor of the level below
    AskAccountingWindows().EditAccounts(AccountType == Group ? General : Subsidiary, Accounts);
}

// Answers with several accounts at once. Codes 12 and 15 marked at subsidiary level give
// SubsidiaryCode 12 and MultiSelect "12, 15". Only codes arrive here, so the name and the parent
// codes stay blank.
void TfrmSearchAccounts::ChooseMarked(const QList<qint64> &Codes)
{
    // Cleared before the test, so that a call without marked rows leaves no earlier list behind;
    // the window then stays open for another try.
    Accounts.MultiSelect.clear();
    if (Codes.isEmpty()) {
        ShowMessageDlg(MsgMarkRows + MsgLineBreak + MsgMarkRowsHow, mtInformation, mbOK);
        return;
    }
    // The whole record is reset before anything is filled in. Resetting it after MultiSelect is
    // assigned would lose the list.
    Accounts = TAccounts();
    // The first marked code also goes into the level's own field, so a caller that reads a single
    // code still gets one.
    switch (AccountType) {
    case Group: Accounts.GroupCode = Word(Codes.first()); break;
    case General: Accounts.GeneralCode = Cardinal(Codes.first()); break;
    case Subsidiary: Accounts.SubsidiaryCode = Cardinal(Codes.first()); break;
    case Detail: Accounts.DetailCode = Cardinal(Codes.first()); break;
    default: break;
    }
    QStringList codes;
    for (qint64 code : Codes)
        codes << QString::number(code);
    Accounts.MultiSelect = codes.join(QStringLiteral(", "));
    accept();
}

// Builds the message from the row current at the moment of the call, with one line per figure.
// Outside the goods subsidiaries it returns an empty string before any price or stock is looked
// up.
QString TfrmSearchAccounts::GoodsStatisticsText()
{
    fillAccounts();
    if (AccountType != Subsidiary || Accounts.GroupCode != GoodsGroup)
        return QString();
    // Taken once, so all the figures and the date line speak of the same day even if midnight
    // passes during the calls.
    const QString today = TFarDate::GetFarsiDateNow();
    const qint64 item = Accounts.SubsidiaryCode;
    const QString comma = QStringLiteral(",");
    // Kept in a variable because its length also sets the length of the dashed line under the
    // heading.
    const QString nameLine = FormatMessageText(StatName, {Accounts.AccountName});
    QStringList lines;
    // In the price calls 1 selects purchases and 2 sales, as the captions beside them show. The
    // stock goes through the decimal formatter with 2 places, since a quantity may have a fraction
    // while the prices are printed by FormatAmount.
    lines << nameLine << FormatMessageText(StatDate, {today}) << QString(nameLine.size(), QLatin1Char('-'))
          << FormatMessageText(StatLastPurchase, {FormatAmount(comma, TMethods::GetLastPrice(1, item, today))})
          << FormatMessageText(StatAvgPurchase, {FormatAmount(comma, TMethods::GetAvgPrice(1, item, today))})
          << FormatMessageText(StatLastSale, {FormatAmount(comma, TMethods::GetLastPrice(2, item, today))})
          << FormatMessageText(StatAvgSale, {FormatAmount(comma, TMethods::GetAvgPrice(2, item, today))})
          << FormatMessageText(StatStock, {FormatDecimalAmount(comma, TMethods::GetGoodsBalance(item, today), 2)});
    return lines.join(MsgLineBreak);
}

// Runs a temporary picker modally and reports whether an account was chosen. Define mode keeps its
// default of false, so choosing a row closes the picker instead of opening an editor.
bool TfrmSearchAccounts::PickAccount(TAccountKind Level, const QString &Text, TAccounts &Chosen,
                                     const SqlCondition &Restriction, QWidget *parent)
{
    TfrmSearchAccounts picker(Level, parent);
    // The restriction and the start text must be in place before exec, which blocks until the
    // picker closes.
    picker.AccountSearchCondition = Restriction;
    picker.SetStartText(Text);
    if (picker.exec() != QDialog::Accepted)
        return false;
    // Copied out while the local picker still exists. On a cancel this line is not reached, so the
    // caller's Chosen keeps its former value.
    Chosen = picker.Accounts;
    return true;
}

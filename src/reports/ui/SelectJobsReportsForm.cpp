/*
 * Lets the user pick the limits of a trade report and then runs it. The state lives in m_entries:
 * read copies the controls into it, a function of the report engine changes it, and apply writes
 * it back to the controls; change does these three in that order for a user's choice. The controls
 * are built first, then the empty pages, then the groups are put on their pages, as each step uses
 * the widgets of the one before. showReport turns the entries into a request and ends in a
 * refusal, the statistics window, a message or RunReport.
 */
#include "reports/ui/SelectJobsReportsForm.h"

#include <array>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "accounting/ui/OperationForm.h"
#include "common/MessageDlgUnit.h"
#include "common/UtilsUnit.h"
#include "common/ui/FieldTable.h"
#include "data/MethodsGoodsBalance.h"
#include "data/storage/Session.h"
#include "data/storage/TableNames.h"
#include "platform/ui/LatinDigitInput.h"
#include "platform/ui/SolarDateEdit.h"
#include "reports/DmReportsUnit.h"
#include "reports/ReportRun.h"
#include "reports/StockInventory.h"
#include "reports/printing/TradeDocumentPrints.h"
#include "reports/ui/SelectionRows.h"
#include "reports/ui/SelectionWindowParts.h"
#include "reports/ui/TradeReportPickers.h"
#include "trade/ui/JobSaleForm.h"

namespace {

const QString CapWithDetail = QStringLiteral("با جزئیات");
const QString CapSelectAll = QStringLiteral("انتخاب همه");
const QString CapDeselectAll = QStringLiteral("عدم انتخاب همه");
const QString CapReportKindGroup = QStringLiteral("نوع گزارش");
// The entries store the position of the chosen item, not its text, for this list and the other
// lists of radio buttons. Reordering or inserting an item therefore changes what a stored number
// means to the report engine.
const QStringList PaymentTypeItems{QStringLiteral("خریداران و فروشندگان"), QStringLiteral("خریداران"), QStringLiteral("فروشندگان"), QStringLiteral("طرف حساب هزینه")};
const QString CapDocumentKind = QStringLiteral("  نوع سند  ");
const QStringList OperationTypeItems{QStringLiteral("خرید کالا(خدمات)"), QStringLiteral("فروش کالا(خدمات)"), QStringLiteral("هزینه های جاری")};
const QStringList LedgerTypeItems{QStringLiteral("خرید کالا(خدمات)"), QStringLiteral("فروش کالا(خدمات)"), QStringLiteral("هزینه های جاری"), QStringLiteral("هزینه های استهلاک")};
const QString CapDisplayFactor = QStringLiteral("  نحوه نمایش فاکتور فروش  ");
const QStringList DisplayFactorItems{QStringLiteral("ساده"), QStringLiteral("کامل")};
const QStringList CashBankItems{QStringLiteral("گردش و مانده صندوق"), QStringLiteral("گردش و مانده بانک")};
const QString CapSelectBankGroup = QStringLiteral("  انتخاب بانک  ");
const QString CapSelectBank = QStringLiteral("انتخاب بانک");
const QString CapClearBank = QStringLiteral("پاک کردن");
const QString CapInventory = QStringLiteral("  موجودی مواد مصرفی  /  کالا");
const QString CapBeginInventory = QStringLiteral("اول دوره: ");
const QString CapEndInventory = QStringLiteral("پایان دوره: ");
const QString CapCalcInventory = QStringLiteral("محاسبه ...");
const QString CapGoodsRange = QStringLiteral("  سطح و محدوده کد کالا");
const QStringList LevelItems{QStringLiteral("گروه"), QStringLiteral("کل"), QStringLiteral("معین")};
const QString CapQuantityType = QStringLiteral("  نوع مقدار  ");
const QString CapByCount = QStringLiteral("تعدادي");
const QString CapByValue = QStringLiteral("ريالي");
const QString CapEvalMethod = QStringLiteral("  شیوه ارزیابی موجودی ریالی  ");
const QString CapWeightedAverage = QStringLiteral("میانگین موزون");
const QString CapStockReportKind = QStringLiteral("  نوع گزارش  ");
const QStringList ReportKindItems{QStringLiteral("خلاصه"), QStringLiteral("با جزئيات ( کاردکس )"), QStringLiteral("تجدید سفارش"), QStringLiteral("کالاهای راکد(فروش نرفته)"), QStringLiteral("سود(زیان) کالا"), QStringLiteral("جستجو و آمار کالاها")};
const QString CapDeadStockPercent = QStringLiteral("نمایش فروش کمتر از: ");
const QString CapBarcodeGroup = QStringLiteral("  بارکد  ");
const QString CapBarcode = QStringLiteral("ورود بارکد: ");
const QString CapApplyDiscounts = QStringLiteral("با اعمال تخفیفات");
const QString CapZeroStock = QStringLiteral("نمایش موجودی صفر");
const QString CapDateRanges = QStringLiteral("  نوع فیلتر تاریخ ");
const QStringList DateRangeItems{QStringLiteral("روزانه"), QStringLiteral("هفتگی"), QStringLiteral("ماهانه"), QStringLiteral("سالیانه")};
const QString CapDueDateGroup = QStringLiteral("  محدوده تاریخ");
const QString CapByDueDate = QStringLiteral("تاریخ سررسید");
const QString CapByDocDate = QStringLiteral("تاریخ اسناد");
const QString CapChequeSerial = QStringLiteral("شماره سریال چک");
const QString CapChequeList = QStringLiteral("نمایش لیست کلی عملیات");
const QStringList PayOffTypeItems{QStringLiteral("عملیات پرداخت"), QStringLiteral("عملیات دریافت"), QStringLiteral("عملیات دریافت و پرداخت")};
const QString CapYearSeason = QStringLiteral("انتخاب سال و فصل");
const QStringList SeasonItems{QStringLiteral("بهار"), QStringLiteral("تابستان"), QStringLiteral("پاییز"), QStringLiteral("زمستان")};
const QString CapDealType = QStringLiteral("  انتخاب نوع معاملات");
const QStringList DealTypeItems{QStringLiteral("خرید"), QStringLiteral("فروش"), QStringLiteral("امتناع"), QStringLiteral("قراردادها")};
const QString CapMakeAccessFile = QStringLiteral("تهیه فایل اکسس صورت معاملات فصلی");
const QString CapAccountRange = QStringLiteral("  سطح و محدوده کد حساب   ");
const QString CapFromCode = QStringLiteral("از كد : ");
const QString CapTo = QStringLiteral("تا : ");
const QString CapConstraints = QStringLiteral("  محدوده اسناد   ");
const QString CapByDate = QStringLiteral("تاریخ");
const QString CapByNumber = QStringLiteral("شماره سند");
const QString CapFromDate = QStringLiteral("از:");
const QString CapFromNumber = QStringLiteral("از شماره: ");
const QString CapPersons = QStringLiteral("  اشخاص طرف حساب  ");
const QString CapFromPerson = QStringLiteral("از کد(محدوده):");
const QString CapWarehouses = QStringLiteral("  محدوده انبارها  ");
const QString CapFromWarehouse = QStringLiteral("از انبار: ");
const QString CapToWarehouse = QStringLiteral("تا انبار: ");
const QString CapShowReport = QStringLiteral("مشاهده");
const QString CapReportSettings = QStringLiteral("تنظيمات");
const QString CapHelp = QStringLiteral("راهنما");
const QString HintHelp = QStringLiteral("راهنماي فرم");
const QString CapExit = QStringLiteral("خروج");
const QStringList SeasonalReportCaptions{QStringLiteral("  نوع گزارش خريد  "), QStringLiteral("  نوع گزارش فروش  "), QStringLiteral("  نوع گزارش امتناع  ")};
// Two items for each caption of SeasonalReportCaptions, in the same order: caption 1 goes with
// items 2 and 3. apply picks them by that sum, so both lists have to grow together.
const QStringList SeasonalReportItems{QStringLiteral("صورتحساب خريد/تجميعي/برگشتي"), QStringLiteral("ليست اشخاص(فروشندگان)"), QStringLiteral("صورتحساب فروش/تجميعي/تخفيف/برگشتي"), QStringLiteral("ليست اشخاص(خريداران)"), QStringLiteral("صورتحساب امتناع"), QStringLiteral("ليست اشخاص(امتناع)")};
const QString CapFifo = QStringLiteral("FIFO");
const QString CapPercent = QStringLiteral("%");

// The help file's page of this window.
constexpr int HelpPage = 187;

using G = TTradeReportGroup;
using P = TTradeReportPage;

// A page's groups in two columns (the second holds the long lists), from the top.
struct TPageLayout {
    // The order within a list counts twice: it is the order on the page from the top and, through
    // setTabOrder, the order in which Tab visits the groups.
    QList<G> First, Second;
};

// The rows follow the numeric order of TTradeReportPage, since the page is the index. A group may
// be listed for several pages, as SelectGoods is for four, because placeGroups adds it only where
// its home is. A group whose home page does not list it would get no place in a layout.
const TPageLayout &pageLayout(P page)
{
    static const TPageLayout layouts[TradeReportPageCount] = {
        {{G::LedgerAccounts, G::Constraints}, {}},
        {{G::OperationType, G::PaymentType, G::Persons, G::Constraints, G::SelectGoods, G::PeopleDetail}, {G::EntryExitType}},
        {{G::LedgerAccounts, G::Constraints, G::Persons, G::Warehouses}, {G::LedgerType, G::DisplayFactor, G::EntryExitType}},
        {{G::OperationType, G::Persons, G::Constraints, G::SelectGoods, G::Barcode}, {}},
        {{G::CashBankType, G::SelectBank, G::Persons, G::Constraints}, {}},
        {{G::Constraints, G::Inventory}, {}},
        {{G::SelectGoods, G::Constraints, G::Warehouses, G::Barcode, G::DeadStockPercent},
         {G::ReportKind, G::QuantityType, G::EvalMethod, G::FifoProfitDetail, G::ApplyDiscounts, G::ZeroStock}},
        {{G::PayOffType, G::DateRanges, G::DueDate, G::ChequeSerials, G::Persons}, {G::PayOffFilters}},
        {{G::YearSeason, G::SeasonDealType, G::SeasonalReport, G::MakeAccessFile}, {}},
        {{G::Persons, G::Constraints, G::SelectGoods}, {}},
    };
    return layouts[int(page)];
}

// The page a group is designed on, when no command moves it.
P designedPage(G group)
{
    // The default takes the groups designed on the invoices page: accounts, constraints, persons,
    // warehouses, ledger type and display factor. A new group designed elsewhere needs a case of
    // its own, or placeGroups would look for it in the wrong row of pageLayout.
    switch (group) {
    case G::PeopleDetail:
    case G::EntryExitType:
    case G::PaymentType:
    case G::OperationType: return P::PersonsLedger;
    case G::CashBankType:
    case G::SelectBank: return P::BankCashBoxTurnover;
    case G::Inventory: return P::ExpenseInCome;
    case G::SelectGoods:
    case G::QuantityType:
    case G::EvalMethod:
    case G::ReportKind:
    case G::DeadStockPercent:
    case G::Barcode:
    case G::FifoProfitDetail:
    case G::ApplyDiscounts:
    case G::ZeroStock: return P::GoodsBalance;
    case G::DateRanges:
    case G::DueDate:
    case G::ChequeSerials:
    case G::PayOffFilters:
    case G::PayOffType: return P::PayOff;
    case G::YearSeason:
    case G::SeasonDealType:
    case G::SeasonalReport:
    case G::MakeAccessFile: return P::SeasonalDeals;
    default: return P::DisplayInvoices;
    }
}

QLabel *label(const QString &text, QWidget *buddy)
{
    // Made without a parent, like the widgets of the helpers that follow; a widget gets its parent
    // when its layout is installed on a box or page.
    auto *l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
}

QLineEdit *edit(const QString &name, int width = 110)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setMaximumWidth(width);
    return e;
}

// Codes only, in Latin, Persian or Arabic-Indic digits, grouped or not; the from-fields also take
// a list of codes ("12, 15" or "12و15"). What the report then cannot read it refuses by name.
void acceptCodes(QLineEdit *e, bool list)
{
    // Both patterns match an empty text, so a field can be left blank. A single code may also hold
    // the Arabic thousands separator U+066C and the direction marks U+200E and U+200F; a list
    // takes the letter U+0648 between codes instead. The patterns are static so that they are
    // built once for all fields.
    static const QRegularExpression codes(QStringLiteral("[0-9\u06F0-\u06F9\u0660-\u0669,\u066C\u060C \u200E\u200F]*"));
    static const QRegularExpression lists(QStringLiteral("[0-9\u06F0-\u06F9\u0660-\u0669,\u060C \u0648]*"));
    e->setValidator(new QRegularExpressionValidator(list ? lists : codes, e));
    AcceptLocalDigits(e);
}

QPushButton *button(const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    // Push buttons in a dialog are auto-default unless told otherwise, and one that has the focus
    // would then take Enter over from the show button. buildShared switches this on again for that
    // one button.
    b->setAutoDefault(false);
    LetButtonNarrow(b);
    return b;
}

QGroupBox *group(const QString &name, const QString &caption)
{
    auto *g = new QGroupBox(caption);
    g->setObjectName(name);
    return g;
}

QCheckBox *check(const QString &name, const QString &caption)
{
    auto *c = new QCheckBox(caption);
    c->setObjectName(name);
    return c;
}

SolarDateEdit *dateEdit(const QString &name)
{
    auto *d = new SolarDateEdit;
    d->setObjectName(name);
    d->setMaximumWidth(130);
    return d;
}

// A check list with its heading first: the heading cannot be ticked.
QListWidget *checkList(const QString &name, const QStringList &withHeading)
{
    // The heading is row 0 and takes no tick, so tickedOf and tick start at row 1. A list passed
    // in without a heading would lose its first kind.
    auto *list = new QListWidget;
    list->setObjectName(name);
    for (int i = 0; i < withHeading.size(); ++i) {
        auto *item = new QListWidgetItem(withHeading[i], list);
        if (i == 0) {
            item->setFlags(Qt::ItemIsEnabled);
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
        } else {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    // Every item where the page has room, at least a few with a scroll bar where it has not, so
    // that no choice of kinds makes the window taller than the screen.
    const int row = list->sizeHintForRow(0);
    const int frame = 2 * list->frameWidth() + 2;
    // Measured after the items are in, because the row height comes from the first row. With rows
    // of 20 pixels, a frame of 4 and nine items the list may be between 5 * 20 + 4 = 104 and 9 *
    // 20 + 4 = 184 pixels high.
    list->setMinimumHeight(row * std::min(int(withHeading.size()), 5) + frame);
    list->setMaximumHeight(row * int(withHeading.size()) + frame);
    list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    list->setMaximumWidth(230);
    return list;
}

// Gives the texts of the ticked rows in list order, not their numbers. The entries thus hold
// captions, and tick finds the rows again by comparing exactly the same text.
QStringList tickedOf(const QListWidget *list)
{
    QStringList ticked;
    for (int i = 1; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ticked << list->item(i)->text();
    return ticked;
}

// Sets each row below the heading, so a row that is not named loses its tick, and a text the list
// does not hold is passed over. A row that changes sends itemChanged, which is one reason why
// apply sets its guard first.
void tick(QListWidget *list, const QStringList &ticked)
{
    for (int i = 1; i < list->count(); ++i)
        list->item(i)->setCheckState(ticked.contains(list->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
}

using E = TTradeReportEntries;
using K = TSelectionKind;

// The ranges the pages share, each a box of fields that fill the engine's entries.
enum RangeRow { AccountsRow, DatesRow, NumbersRow, PersonsRow, GoodsRow, RangeRowCount };

// The rows stand in the order of RangeRow, since buildShared picks them by that number. The table
// describes the boxes for building and names the members of the entries they fill for reading.
// apply writes these fields back one by one, so a new row needs its own lines there.
const std::array<TSelectionRow<E>, RangeRowCount> &rangeRows()
{
    // A local static is built at the first call, when the captions it copies from the top of the
    // file have been initialised. Each row is copied from there once and shared by all windows.
    static const std::array<TSelectionRow<E>, RangeRowCount> table{{
        {.Kind = K::CodeRange,
         .Caption = CapAccountRange,
         .Box = QStringLiteral("GrpBoxLederAccounts"),
         .Fields = {FieldFromAccount, FieldToAccount},
         .Labels = {CapFromCode, CapTo},
         .Pickers = {QStringLiteral("BitBtnSelectAccFrom"), QStringLiteral("BitBtnSelectAccTo")},
         .Levels = LevelItems,
         .LevelName = QStringLiteral("cmbBoxLedgerAccLevel"),
         .Fills = {&E::AccFrom, &E::AccTo},
         .Chosen = &E::LedgerAccLevel},
        {.Kind = K::DateRange,
         .Box = QStringLiteral("GrpBoxEventDate"),
         .Fields = {FieldFromDate, FieldToDate},
         .Labels = {CapFromDate, CapTo},
         .Fills = {&E::FromDate, &E::ToDate}},
        {.Kind = K::DocumentRange,
         .Box = QStringLiteral("GrpBoxAccConstraint"),
         .Fields = {FieldFromDocument, FieldToDocument},
         .Labels = {CapFromNumber, CapTo},
         .Fills = {&E::FromDoc, &E::ToDoc}},
        {.Kind = K::Person,
         .Caption = CapPersons,
         .Box = QStringLiteral("GrBoxPersons"),
         .Fields = {QStringLiteral("EdFromPersonCode"), QStringLiteral("EdToPersonCode")},
         .Labels = {CapFromPerson, CapTo},
         .Pickers = {QStringLiteral("BitBtnFromPersonCode"), QStringLiteral("BitBtnToPersonCode")},
         .List = true,
         .Fills = {&E::PersonFrom, &E::PersonTo}},
        {.Kind = K::CodeRange,
         .Caption = CapGoodsRange,
         .Box = QStringLiteral("GrpBoxSelectGoods"),
         .Fields = {QStringLiteral("EditFromGoodsCode"), QStringLiteral("EditToGoodsCode")},
         .Labels = {CapFromCode, CapTo},
         .Pickers = {QStringLiteral("BitBtnSelectFromGoods"), QStringLiteral("BitBtnSelectToGoods")},
         .Levels = LevelItems,
         .LevelName = QStringLiteral("CmbBoxGoodsLevel"),
         .List = true,
         .Fills = {&E::GoodsFrom, &E::GoodsTo},
         .Chosen = &E::GoodsLevel},
    }};
    return table;
}

// A row of labels and fields, right to left.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets)
{
    // The closing stretch takes the spare width, so the widgets keep to the leading edge, which is
    // the right one in this window.
    auto *r = new QHBoxLayout;
    for (QWidget *w : widgets)
        r->addWidget(w);
    r->addStretch(1);
    return r;
}

} // namespace

// ---- TRadioGroup ----

TRadioGroup::TRadioGroup(const QString &Name, const QString &Caption, const QStringList &Items, QWidget *Parent, int Columns)
    : QGroupBox(Caption, Parent), m_group(new QButtonGroup(this))
{
    setObjectName(Name);
    auto *grid = new QGridLayout(this);
    // The division rounds up, and the items run down a column before the next one starts. Four
    // items in two columns give (4 + 2 - 1) / 2 = 2 rows, so item 2 stands at row 0 of column 1.
    const int rows = int((Items.size() + Columns - 1) / Columns);
    for (int i = 0; i < Items.size(); ++i) {
        auto *b = new QRadioButton(Items[i], this);
        b->setObjectName(Name + QString::number(i));
        m_buttons << b;
        // The button's id is the item's index, so checkedId is the index without a search, and -1
        // when none is checked.
        m_group->addButton(b, i);
        grid->addWidget(b, i % rows, i / rows);
    }
    // idClicked comes from a click and not from setChecked, so setItemIndex can show a state
    // without reporting it as a choice of the user.
    connect(m_group, &QButtonGroup::idClicked, this, &TRadioGroup::chosen);
}

int TRadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void TRadioGroup::setItemIndex(int Index)
{
    // value gives null for an index outside the list, so -1, the result of itemIndex when none is
    // checked, leads to the clearing below and can be stored and restored like any other index.
    if (QRadioButton *b = m_buttons.value(Index)) {
        b->setChecked(true);
        return;
    }
    // None chosen: a button group keeps one checked unless told otherwise.
    m_group->setExclusive(false);
    for (QRadioButton *b : m_buttons)
        b->setChecked(false);
    m_group->setExclusive(true);
}

// Hides the items that are not offered but leaves their ids alone: offering 0 and 2 still gives 2
// for the third item. A hidden item can stay checked, so apply sets the index right after
// offering.
void TRadioGroup::offerItems(const QList<int> &Indexes)
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setVisible(Indexes.contains(i));
}

// ---- the window ----

TFrmSelectJobsReports::TFrmSelectJobsReports(TTradeReportMode Mode, const TTradeReportContext &Context, QWidget *Parent)
    : DataWindow(Parent), m_mode(Mode), m_context(Context), m_entries(ArrangeTradeReports(Mode, Context))
{
    setObjectName(QStringLiteral("FrmSelectJobsReports"));
    setLayoutDirection(Qt::RightToLeft);
    buildShared();
    buildPages();
    placeGroups();
    connectControls();
    apply();
    setTabOrder();
    // Comes last because apply decides which groups are visible, and with that how much room the
    // page needs.
    adjustSize();
}

// Reads the controls first, so the caller gets what is typed at this moment. The reference is to
// the window's own entries, which later choices go on changing.
const TTradeReportEntries &TFrmSelectJobsReports::Entries()
{
    read();
    return m_entries;
}

// Makes the controls of all pages, whichever page is going to be shown, because read and apply go
// through them without asking where they stand. The ranges come from the shared table, the rest is
// built by hand.
void TFrmSelectJobsReports::buildShared()
{
    // The ranges' fields: codes (the from-fields of people and goods take lists too) and dates.
    const TSelectionLook look{.CodeField =
                                  [](const QString &name, bool list, QWidget *) {
                                      // Fields that take a list of codes are made wider than those
                                      // for a single code, and the same flag chooses the
                                      // validator.
                                      QLineEdit *e = edit(name, list ? 160 : 110);
                                      acceptCodes(e, list);
                                      return e;
                                  },
                              .DateField = [](const QString &name, QWidget *) { return dateEdit(name); },
                              .Picker = [](const QString &name, QWidget *) { return EllipsisButton(name); },
                              .Buddies = true,
                              .LayoutOrder = true,
                              .Stretch = true};
    const auto range = [&look](RangeRow r) { return MakeSelectionBox(rangeRows()[r], nullptr, look); };

    // the account range
    const TSelectionBox accounts = range(AccountsRow);
    // The members are filled from the box that was just built, so that read, apply and the pick
    // buttons reach the fields directly.
    accounts.takeRange(GrpBoxLederAccounts, EditAccFromCode, EditAccToCode, BitBtnSelectAccFrom, BitBtnSelectAccTo);
    cmbBoxLedgerAccLevel = accounts.Levels;

    // the document range
    GrBoxConstraints = group(QStringLiteral("GrBoxConstraints"), CapConstraints);
    radBtnDateConstraint = new QRadioButton(CapByDate);
    radBtnDateConstraint->setObjectName(QStringLiteral("radBtnDateConstraint"));
    radBtnDocConstraint = new QRadioButton(CapByNumber);
    radBtnDocConstraint->setObjectName(QStringLiteral("radBtnDocConstraint"));
    auto *constraintButtons = new QButtonGroup(GrBoxConstraints);
    constraintButtons->addButton(radBtnDateConstraint);
    constraintButtons->addButton(radBtnDocConstraint);
    const TSelectionBox dates = range(DatesRow);
    GrpBoxEventDate = dates.Box;
    sdpFromDate = dates.date(0);
    sdpToDate = dates.date(1);
    const TSelectionBox numbers = range(NumbersRow);
    GrpBoxAccConstraint = numbers.Box;
    EditFromDocCode = numbers.edit(0);
    EditToDocCode = numbers.edit(1);
    auto *constraints = new QGridLayout(GrBoxConstraints);
    constraints->addWidget(radBtnDateConstraint, 0, 0);
    constraints->addWidget(GrpBoxEventDate, 0, 1);
    constraints->addWidget(radBtnDocConstraint, 1, 0);
    constraints->addWidget(GrpBoxAccConstraint, 1, 1);

    // people
    const TSelectionBox persons = range(PersonsRow);
    persons.takeRange(GrBoxPersons, EdFromPersonCode, EdToPersonCode, BitBtnFromPersonCode, BitBtnToPersonCode);

    // warehouses
    GrBoxWarehouses = group(QStringLiteral("GrBoxWarehouses"), CapWarehouses);
    CmbBoxFromWarehouse = new QComboBox;
    CmbBoxFromWarehouse->setObjectName(QStringLiteral("CmbBoxFromWarehouse"));
    CmbBoxToWarehouse = new QComboBox;
    CmbBoxToWarehouse->setObjectName(QStringLiteral("CmbBoxToWarehouse"));
    for (QComboBox *combo : {CmbBoxFromWarehouse, CmbBoxToWarehouse}) {
        // Row 0 is the prompt, so the first warehouse name stands at row 1 and the third at row 3.
        // The entries keep this row number, with 0 for the prompt, and not the position in
        // WarehouseNames.
        combo->addItem(ChooseWarehouseItem);
        combo->addItems(m_entries.WarehouseNames);
        combo->setMinimumContentsLength(12);
    }
    auto *warehouses = new QHBoxLayout(GrBoxWarehouses);
    warehouses->addLayout(row({label(CapFromWarehouse, CmbBoxFromWarehouse), CmbBoxFromWarehouse,
                               label(CapToWarehouse, CmbBoxToWarehouse), CmbBoxToWarehouse}));

    // kinds of documents
    grBoxEntryExitType = group(QStringLiteral("grBoxEntryExitType"), QString());
    // The two lists stand in one box, but each is a group with a flag of its own, so apply can
    // show one without the other.
    ChkListBoxEntryType = checkList(QStringLiteral("ChkListBoxEntryType"), EntryKindList);
    ChkListBoxExitType = checkList(QStringLiteral("ChkListBoxExitType"), ExitKindList);
    BitBtnSelectEntryAll = button(QStringLiteral("BitBtnSelectEntryAll"), CapSelectAll);
    BitBtnDeSelectEntryAll = button(QStringLiteral("BitBtnDeSelectEntryAll"), CapDeselectAll);
    auto *kinds = new QVBoxLayout(grBoxEntryExitType);
    kinds->addWidget(ChkListBoxEntryType);
    kinds->addWidget(ChkListBoxExitType);
    kinds->addLayout(row({BitBtnSelectEntryAll, BitBtnDeSelectEntryAll}));
    kinds->addStretch(1);

    // people statements and lists, invoices
    ChkBoxPeopleDetailLedger = check(QStringLiteral("ChkBoxPeopleDetailLedger"), CapWithDetail);
    RadGrpPaymentType = new TRadioGroup(QStringLiteral("RadGrpPaymentType"), CapReportKindGroup, PaymentTypeItems, nullptr, 2);
    RadGrpOperationType = new TRadioGroup(QStringLiteral("RadGrpOperationType"), CapDocumentKind, OperationTypeItems, nullptr, 3);
    RadGrpLedgerType = new TRadioGroup(QStringLiteral("RadGrpLedgerType"), CapDocumentKind, LedgerTypeItems, nullptr, 2);
    radgrpDisplayFactor = new TRadioGroup(QStringLiteral("radgrpDisplayFactor"), CapDisplayFactor, DisplayFactorItems, nullptr, 2);

    // cash box and bank
    RadGrpCashBankType = new TRadioGroup(QStringLiteral("RadGrpCashBankType"), CapReportKindGroup, CashBankItems, nullptr, 2);
    GrBoxSelectBank = group(QStringLiteral("GrBoxSelectBank"), CapSelectBankGroup);
    EditBankCode = edit(QStringLiteral("EditBankCode"), 70);
    EditBankName = edit(QStringLiteral("EditBankName"), 360);
    // These two show the bank that was picked and cannot be typed in; read does not take them
    // back, so the entries hold the bank itself. Focus by click alone lets the text be selected
    // and copied but keeps the fields out of the chain that setTabOrder builds.
    for (QLineEdit *shown : {EditBankCode, EditBankName}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::ClickFocus);
    }
    EditBankName->setMinimumWidth(240);
    BitBtnSelectBank = button(QStringLiteral("BitBtnSelectBank"), CapSelectBank);
    BitBtnClearBank = button(QStringLiteral("BitBtnClearBank"), CapClearBank);
    auto *bank = new QHBoxLayout(GrBoxSelectBank);
    bank->addLayout(row({EditBankCode, EditBankName, BitBtnSelectBank, BitBtnClearBank}));

    // income and expense
    GrBoxInventry = group(QStringLiteral("GrBoxInventry"), CapInventory);
    EdBeginInventry = edit(QStringLiteral("EdBeginInventry"), 150);
    EdEndInventry = edit(QStringLiteral("EdEndInventry"), 150);
    // The amounts share the validator of single codes: digits with their separators, without a
    // decimal point or a minus sign.
    acceptCodes(EdBeginInventry, false);
    acceptCodes(EdEndInventry, false);
    BitBtnCalcEndingInventory = button(QStringLiteral("BitBtnCalcEndingInventory"), CapCalcInventory);
    auto *inventory = new QHBoxLayout(GrBoxInventry);
    inventory->addLayout(row({label(CapBeginInventory, EdBeginInventry), EdBeginInventry, label(CapEndInventory, EdEndInventry),
                              EdEndInventry, BitBtnCalcEndingInventory}));

    // goods
    const TSelectionBox goods = range(GoodsRow);
    goods.takeRange(GrpBoxSelectGoods, EditFromGoodsCode, EditToGoodsCode, BitBtnSelectFromGoods, BitBtnSelectToGoods);
    CmbBoxGoodsLevel = goods.Levels;
    GrpBoxQuantityType = group(QStringLiteral("GrpBoxQuantityType"), CapQuantityType);
    ChkBoxCount = check(QStringLiteral("ChkBoxCount"), CapByCount);
    // Ticked and disabled, so the user sees that the count is part of the report but cannot drop
    // it. read takes only the box for values beside it.
    ChkBoxCount->setChecked(true);
    ChkBoxCount->setEnabled(false);
    ChkBoxPrice = check(QStringLiteral("ChkBoxPrice"), CapByValue);
    auto *quantity = new QHBoxLayout(GrpBoxQuantityType);
    quantity->addLayout(row({ChkBoxCount, ChkBoxPrice}));
    radGroupEvalMethod = new TRadioGroup(QStringLiteral("radGroupEvalMethod"), CapEvalMethod, {CapWeightedAverage, CapFifo}, nullptr, 2);
    RadGrpReportType = new TRadioGroup(QStringLiteral("RadGrpReportType"), CapStockReportKind, ReportKindItems);
    GrBoxDeadStockPercent = group(QStringLiteral("GrBoxDeadStockPercent"), QString());
    editDeadStockPercent = edit(QStringLiteral("editDeadStockPercent"), 70);
    // Digits with at most one decimal point, Latin or U+066B: 12.5 and .5 can be typed, 1.2.3
    // cannot. An empty text is accepted too, so the report engine has to deal with a missing
    // percentage.
    editDeadStockPercent->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9\u06F0-\u06F9\u0660-\u0669]*[.\u066B]?[0-9\u06F0-\u06F9\u0660-\u0669]*")),
        editDeadStockPercent));
    AcceptLocalDigits(editDeadStockPercent);
    auto *dead = new QHBoxLayout(GrBoxDeadStockPercent);
    dead->addLayout(row({label(CapDeadStockPercent, editDeadStockPercent), editDeadStockPercent, new QLabel(CapPercent)}));
    grpBoxBarcode = group(QStringLiteral("grpBoxBarcode"), CapBarcodeGroup);
    EditBarcode = edit(QStringLiteral("EditBarcode"), 160);
    // A barcode is digits alone, typed on either keyboard.
    EditBarcode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditBarcode));
    AcceptLocalDigits(EditBarcode);
    EditBarcode->setMaxLength(13);
    auto *barcode = new QHBoxLayout(grpBoxBarcode);
    barcode->addLayout(row({label(CapBarcode, EditBarcode), EditBarcode}));
    ChkBoxFIFOProfitDetail = check(QStringLiteral("ChkBoxFIFOProfitDetail"), CapWithDetail);
    chkBoxProfitApplyDiscounts = check(QStringLiteral("chkBoxProfitApplyDiscounts"), CapApplyDiscounts);
    ChkBoxZero = check(QStringLiteral("ChkBoxZero"), CapZeroStock);

    // receipts and payments
    RadGrpDateRanges = new TRadioGroup(QStringLiteral("RadGrpDateRanges"), CapDateRanges, DateRangeItems, nullptr, 4);
    GrpBoxDueDate = group(QStringLiteral("GrpBoxDueDate"), CapDueDateGroup);
    sdpFromPayOffDate = dateEdit(QStringLiteral("sdpFromPayOffDate"));
    sdpToPayOffDate = dateEdit(QStringLiteral("sdpToPayOffDate"));
    radBtndueDate = new QRadioButton(CapByDueDate);
    radBtndueDate->setObjectName(QStringLiteral("radBtndueDate"));
    RadBtnPayoffDate = new QRadioButton(CapByDocDate);
    RadBtnPayoffDate->setObjectName(QStringLiteral("RadBtnPayoffDate"));
    auto *dueDate = new QVBoxLayout(GrpBoxDueDate);
    dueDate->addLayout(row({label(CapFromDate, sdpFromPayOffDate), sdpFromPayOffDate, label(CapTo, sdpToPayOffDate), sdpToPayOffDate}));
    dueDate->addLayout(row({radBtndueDate, RadBtnPayoffDate}));
    GrpBoxChequeSerials = group(QStringLiteral("GrpBoxChequeSerials"), CapChequeSerial);
    EditSerialNo = edit(QStringLiteral("EditSerialNo"), 200);
    auto *serial = new QHBoxLayout(GrpBoxChequeSerials);
    serial->addLayout(row({EditSerialNo}));
    grpBoxPayOffFilters = group(QStringLiteral("grpBoxPayOffFilters"), QString());
    ChkBoxDisplayChequesList = check(QStringLiteral("ChkBoxDisplayChequesList"), CapChequeList);
    ChkListBoxPurchasePayOffType = checkList(QStringLiteral("ChkListBoxPurchasePayOffType"), PaymentKindList);
    ChkListBoxSalePayOffType = checkList(QStringLiteral("ChkListBoxSalePayOffType"), ReceiptKindList);
    ChkListBoxChequeStatus = checkList(QStringLiteral("ChkListBoxChequeStatus"), StateList);
    // With this policy a right click shows the actions added to the list itself, so no menu has to
    // be built. Both actions go through change, which reads the other controls before the new
    // ticks are shown.
    ChkListBoxChequeStatus->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *selectStates = new QAction(CapSelectAll, ChkListBoxChequeStatus);
    auto *deselectStates = new QAction(CapDeselectAll, ChkListBoxChequeStatus);
    ChkListBoxChequeStatus->addActions({selectStates, deselectStates});
    connect(selectStates, &QAction::triggered, this, [this] { change([](TTradeReportEntries &e) { TickAllStates(e, true); }); });
    connect(deselectStates, &QAction::triggered, this, [this] { change([](TTradeReportEntries &e) { TickAllStates(e, false); }); });
    BitBtnSelectAllPayOff = button(QStringLiteral("BitBtnSelectAllPayOff"), CapSelectAll);
    BitBtnDeSelectAllPayOff = button(QStringLiteral("BitBtnDeSelectAllPayOff"), CapDeselectAll);
    auto *filters = new QGridLayout(grpBoxPayOffFilters);
    filters->addWidget(ChkBoxDisplayChequesList, 0, 0, 1, 2);
    // The lists of payment and receipt kinds share one cell of the grid. apply shows or hides each
    // by its own flag, and a hidden widget takes no room, so the one shown has the cell to itself.
    filters->addWidget(ChkListBoxPurchasePayOffType, 1, 0);
    filters->addWidget(ChkListBoxSalePayOffType, 1, 0);
    filters->addWidget(ChkListBoxChequeStatus, 1, 1);
    filters->addLayout(row({BitBtnSelectAllPayOff, BitBtnDeSelectAllPayOff}), 2, 0, 1, 2);
    // Row 3 is empty and takes the spare height, so the buttons stay close under the lists.
    filters->setRowStretch(3, 1);
    RadGroupPayOffType = new TRadioGroup(QStringLiteral("RadGroupPayOffType"), CapDocumentKind, PayOffTypeItems, nullptr, 3);

    // seasonal deals
    grBoxYearSeason = group(QStringLiteral("grBoxYearSeason"), CapYearSeason);
    cmbBoxYear = new QComboBox;
    cmbBoxYear->setObjectName(QStringLiteral("cmbBoxYear"));
    cmbBoxYear->addItems(m_entries.Years);
    cmbBoxSeason = new QComboBox;
    cmbBoxSeason->setObjectName(QStringLiteral("cmbBoxSeason"));
    cmbBoxSeason->addItems(SeasonItems);
    auto *yearSeason = new QHBoxLayout(grBoxYearSeason);
    yearSeason->addLayout(row({cmbBoxYear, cmbBoxSeason}));
    radGroupSeasonDealType = new TRadioGroup(QStringLiteral("radGroupSeasonDealType"), CapDealType, DealTypeItems, nullptr, 4);
    // The title and the two items are those of the first kind of deal just to start with; apply
    // puts in the ones that match the chosen kind. The group needs exactly these two buttons,
    // since apply renames buttons 0 and 1.
    RadGroupSeasonalReportType = new TRadioGroup(QStringLiteral("RadGroupSeasonalReportType"), SeasonalReportCaptions[0],
                                                 SeasonalReportItems.mid(0, 2));
    BitBtnMakeAccessFile = button(QStringLiteral("BitBtnMakeAccessFile"), CapMakeAccessFile);

    // the footer
    BitBtnShowReport = button(QStringLiteral("BitBtnShowReport"), CapShowReport);
    // The helper made this button like the others without auto-default; here it becomes the
    // dialog's default button.
    BitBtnShowReport->setAutoDefault(true);
    BitBtnShowReport->setDefault(true);
    BitBtnReportSettings = button(QStringLiteral("BitBtnReportSettings"), CapReportSettings);
    BitBtnHelp = button(QStringLiteral("BitBtnHelp"), CapHelp);
    BitBtnHelp->setToolTip(HintHelp);
    BitBtnExit = button(QStringLiteral("BitBtnExit"), CapExit);
}

// The link between the groups the report engine knows and the widgets. placeGroups, setTabOrder
// and apply use the result without a test for null, so a new group needs a case here. The switch
// has no default, which lets the compiler warn about a group left out.
QWidget *TFrmSelectJobsReports::groupWidget(TTradeReportGroup Group) const
{
    switch (Group) {
    case G::LedgerAccounts: return GrpBoxLederAccounts;
    case G::Constraints: return GrBoxConstraints;
    case G::Persons: return GrBoxPersons;
    case G::Warehouses: return GrBoxWarehouses;
    case G::EntryExitType: return grBoxEntryExitType;
    case G::EntryKinds: return ChkListBoxEntryType;
    case G::ExitKinds: return ChkListBoxExitType;
    case G::PeopleDetail: return ChkBoxPeopleDetailLedger;
    case G::PaymentType: return RadGrpPaymentType;
    case G::OperationType: return RadGrpOperationType;
    case G::LedgerType: return RadGrpLedgerType;
    case G::DisplayFactor: return radgrpDisplayFactor;
    case G::CashBankType: return RadGrpCashBankType;
    case G::SelectBank: return GrBoxSelectBank;
    case G::Inventory: return GrBoxInventry;
    case G::SelectGoods: return GrpBoxSelectGoods;
    case G::QuantityType: return GrpBoxQuantityType;
    case G::EvalMethod: return radGroupEvalMethod;
    case G::ReportKind: return RadGrpReportType;
    case G::DeadStockPercent: return GrBoxDeadStockPercent;
    case G::Barcode: return grpBoxBarcode;
    case G::FifoProfitDetail: return ChkBoxFIFOProfitDetail;
    case G::ApplyDiscounts: return chkBoxProfitApplyDiscounts;
    case G::ZeroStock: return ChkBoxZero;
    case G::DateRanges: return RadGrpDateRanges;
    case G::DueDate: return GrpBoxDueDate;
    case G::ChequeSerials: return GrpBoxChequeSerials;
    case G::PayOffFilters: return grpBoxPayOffFilters;
    case G::PaymentKinds: return ChkListBoxPurchasePayOffType;
    case G::ReceiptKinds: return ChkListBoxSalePayOffType;
    case G::States: return ChkListBoxChequeStatus;
    case G::PayOffType: return RadGroupPayOffType;
    case G::YearSeason: return grBoxYearSeason;
    case G::SeasonDealType: return radGroupSeasonDealType;
    case G::SeasonalReport: return RadGroupSeasonalReportType;
    case G::MakeAccessFile: return BitBtnMakeAccessFile;
    case G::ShowReport: return BitBtnShowReport;
    case G::DocNumbers: return GrpBoxAccConstraint;
    }
    return nullptr;
}

// Makes the pages with two empty columns each, which placeGroups fills later. The footer stands
// below the stack and so serves whichever page is shown; its buttons must exist by now, which is
// why buildShared runs first.
void TFrmSelectJobsReports::buildPages()
{
    PgControlReports = new QStackedWidget(this);
    PgControlReports->setObjectName(QStringLiteral("PgControlReports"));
    // In the order of TTradeReportPage, like the rows of pageLayout: the page's number picks the
    // name here, the page in the stack and the columns to fill.
    static const char *pageNames[TradeReportPageCount] = {"TsBalances",    "TsPersonsLedger", "TSDisplayInvoices", "TsGoodsLedger",
                                                           "TsBankCashBoxTurnover", "TsExpenseInCome", "TsGoodsBalance",
                                                           "TsPayOff",      "TSSeasonalDeals", "TsPeopleInvoicePayoff"};
    for (int p = 0; p < TradeReportPageCount; ++p) {
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(pageNames[p]));
        auto *columns = new QHBoxLayout(page);
        for (int c = 0; c < 2; ++c) {
            auto *column = new QVBoxLayout;
            // Spare width is shared 3 to 2 between the columns, so the first, which holds the
            // ranges, gets the larger part.
            columns->addLayout(column, c == 0 ? 3 : 2);
            m_columns[p] << column;
        }
        m_pages << page;
        PgControlReports->addWidget(page);
    }
    auto *footer = new QHBoxLayout;
    footer->addWidget(BitBtnShowReport);
    footer->addWidget(BitBtnReportSettings);
    footer->addWidget(BitBtnHelp);
    footer->addStretch(1);
    footer->addWidget(BitBtnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PgControlReports, 1);
    layout->addLayout(footer);
}

void TFrmSelectJobsReports::placeGroups()
{
    // Each group stands on the page that shows it, else on its own page.
    const P active = m_entries.Page;
    // Walks through each column of each page in the order of pageLayout, and adds a group where
    // the page is its home. This happens once, while the window is built: a later change to Placed
    // or to the page moves no widget.
    for (int p = 0; p < TradeReportPageCount; ++p) {
        const TPageLayout &layout = pageLayout(P(p));
        for (int c = 0; c < 2; ++c) {
            for (G g : c == 0 ? layout.First : layout.Second) {
                // A widget can stand in one layout only, so a group listed for several pages gets
                // a single home. SelectGoods goes to the goods ledger page if that page is active
                // and the group is marked as placed, and otherwise to the goods balance page.
                const P home = m_entries.Placed[std::size_t(g)] ? active : designedPage(g);
                if (int(home) == p)
                    m_columns[p][c]->addWidget(groupWidget(g));
            }
            // Pushes the groups to the top of the column when it is higher than they need.
            m_columns[p][c]->addStretch(1);
        }
        // The window is as large as its own page needs.
        if (p != int(active))
            m_pages[p]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
}

// Links the fields in reading order, since the order in which buildShared made them differs from
// their order on the page. Hidden and disabled fields are linked as well: Qt passes over them when
// Tab is pressed, so the chain still holds after apply shows or enables others.
void TFrmSelectJobsReports::setTabOrder()
{
    // The fields of the page from the top of each column, then the footer.
    QList<QWidget *> chain;
    QWidget *page = m_pages[int(m_entries.Page)];
    const TPageLayout &layout = pageLayout(m_entries.Page);
    for (const QList<G> &column : {layout.First, layout.Second})
        for (G g : column) {
            QWidget *w = groupWidget(g);
            // The layout also lists groups that placeGroups has put on another page; those must
            // not enter this page's chain.
            if (w->parentWidget() != page)
                continue;
            // A group may be a single control that takes the focus itself, such as a check box, or
            // a box that does not and is entered through its children. A child with a focus proxy
            // is left out, because the widget it passes the focus to is the one to link.
            if (w->focusPolicy() & Qt::TabFocus)
                chain << w;
            // (a date box's calendar is a window of its own)
            for (QWidget *child : w->findChildren<QWidget *>())
                if ((child->focusPolicy() & Qt::TabFocus) && !child->focusProxy() && child->window() == this)
                    chain << child;
        }
    chain << BitBtnShowReport << BitBtnReportSettings << BitBtnHelp << BitBtnExit;
    // The static function needs its class name, because this method has the same name and hides
    // it.
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// Copies the controls into the entries, those on hidden pages and in hidden groups included. The
// bank, the caption, the page and the flags for showing and enabling are not read, as no control
// holds them for editing. Whoever changes the entries has to call this first, or the next apply
// puts old values over what the user has typed.
void TFrmSelectJobsReports::read()
{
    TTradeReportEntries &e = m_entries;
    // The fields of the shared ranges and their levels come through the table; the rest is listed
    // below by hand and has its counterpart in apply.
    ReadSelectionRows(rangeRows(), this, e);
    e.ByDate = radBtnDateConstraint->isChecked();
    e.ByNumber = radBtnDocConstraint->isChecked();
    // A combo box without a current row gives -1, which is raised to 0, the prompt.
    e.WarehouseFrom = std::max(0, CmbBoxFromWarehouse->currentIndex());
    e.WarehouseTo = std::max(0, CmbBoxToWarehouse->currentIndex());
    e.Barcode = EditBarcode->text();
    e.PeopleDetail = ChkBoxPeopleDetailLedger->isChecked();
    // The radio groups give -1 when none of their buttons is checked. That is stored as it is, and
    // setItemIndex turns it back into an empty choice.
    e.PaymentType = RadGrpPaymentType->itemIndex();
    e.OperationType = RadGrpOperationType->itemIndex();
    e.LedgerType = RadGrpLedgerType->itemIndex();
    e.DisplayFactor = radgrpDisplayFactor->itemIndex();
    e.CashBankType = RadGrpCashBankType->itemIndex();
    e.BeginInventory = EdBeginInventry->text();
    e.EndInventory = EdEndInventry->text();
    e.ByValue = ChkBoxPrice->isChecked();
    e.EvalMethod = radGroupEvalMethod->itemIndex();
    e.ReportKind = RadGrpReportType->itemIndex();
    e.DeadStockPercent = editDeadStockPercent->text();
    e.FifoProfitDetail = ChkBoxFIFOProfitDetail->isChecked();
    e.ApplyDiscounts = chkBoxProfitApplyDiscounts->isChecked();
    e.ZeroStock = ChkBoxZero->isChecked();
    e.DateRange = RadGrpDateRanges->itemIndex();
    e.FromPayOffDate = TypedDate(sdpFromPayOffDate);
    e.ToPayOffDate = TypedDate(sdpToPayOffDate);
    e.ByDueDate = radBtndueDate->isChecked();
    e.ChequeSerial = EditSerialNo->text();
    e.ChequeList = ChkBoxDisplayChequesList->isChecked();
    e.EntryKinds.Ticked = tickedOf(ChkListBoxEntryType);
    e.ExitKinds.Ticked = tickedOf(ChkListBoxExitType);
    e.PaymentKinds.Ticked = tickedOf(ChkListBoxPurchasePayOffType);
    e.ReceiptKinds.Ticked = tickedOf(ChkListBoxSalePayOffType);
    e.States.Ticked = tickedOf(ChkListBoxChequeStatus);
    e.PayOffType = RadGroupPayOffType->itemIndex();
    // An empty list of years gives -1 here, unlike the warehouses, which are raised to 0. apply
    // hands it back to the box, where -1 again means no row.
    e.Year = cmbBoxYear->currentIndex();
    e.Season = cmbBoxSeason->currentIndex();
    e.DealType = radGroupSeasonDealType->itemIndex();
    e.SeasonalReport = RadGroupSeasonalReportType->itemIndex();
}

void TFrmSelectJobsReports::apply()
{
    // Setting the controls sends signals that lead to change, such as itemChanged of the payment
    // lists. Without the flag, change would call read on a window that is only half filled and
    // overwrite entries not shown yet. The former value is put back at the end, so a nested call
    // does not lift the guard of the outer one.
    const bool wasApplying = std::exchange(m_applying, true);
    const TTradeReportEntries &e = m_entries;
    setWindowTitle(e.Caption);
    PgControlReports->setCurrentIndex(int(e.Page));
    for (int g = 0; g < TradeReportGroupCount; ++g) {
        QWidget *w = groupWidget(G(g));
        // ShowReport is in this list although it stands in no box: it belongs to the footer and to
        // no page, so its own flag decides as well.
        const bool inside = G(g) == G::DocNumbers || G(g) == G::EntryKinds || G(g) == G::ExitKinds || G(g) == G::PaymentKinds
                            || G(g) == G::ReceiptKinds || G(g) == G::States || G(g) == G::ShowReport;
        // A group inside another follows its own flag; the page shows it with its box.
        w->setVisible(inside ? e.Visible[std::size_t(g)] : e.Shown(G(g)));
    }
    // The radio button beside the number box is not a group by itself, so it has to be shown and
    // hidden here together with that box.
    radBtnDocConstraint->setVisible(e.Visible[std::size_t(G::DocNumbers)]);
    // Only the box whose button is chosen takes input. The text in the other one stays and is
    // still read, so the flags ByDate and ByNumber say which range counts.
    GrpBoxEventDate->setEnabled(e.ByDate);
    GrpBoxAccConstraint->setEnabled(e.ByNumber);
    RadGrpLedgerType->setEnabled(e.LedgerTypeEnabled);
    CmbBoxGoodsLevel->setEnabled(e.GoodsLevelEnabled);
    radGroupEvalMethod->setEnabled(e.EvalMethodEnabled);

    cmbBoxLedgerAccLevel->setCurrentIndex(e.LedgerAccLevel);
    EditAccFromCode->setText(e.AccFrom);
    EditAccToCode->setText(e.AccTo);
    radBtnDateConstraint->setChecked(e.ByDate);
    radBtnDocConstraint->setChecked(e.ByNumber);
    if (!e.ByDate && !e.ByNumber) {
        // Neither button ticked: the buttons' group lets both go.
        for (QRadioButton *b : {radBtnDateConstraint, radBtnDocConstraint}) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    }
    sdpFromDate->setDate(e.FromDate);
    sdpToDate->setDate(e.ToDate);
    EditFromDocCode->setText(e.FromDoc);
    EditToDocCode->setText(e.ToDoc);
    EdFromPersonCode->setText(e.PersonFrom);
    EdToPersonCode->setText(e.PersonTo);
    CmbBoxFromWarehouse->setCurrentIndex(e.WarehouseFrom);
    CmbBoxToWarehouse->setCurrentIndex(e.WarehouseTo);
    CmbBoxGoodsLevel->setCurrentIndex(e.GoodsLevel);
    EditFromGoodsCode->setText(e.GoodsFrom);
    EditToGoodsCode->setText(e.GoodsTo);
    EditBarcode->setText(e.Barcode);
    ChkBoxPeopleDetailLedger->setChecked(e.PeopleDetail);
    RadGrpPaymentType->setItemIndex(e.PaymentType);
    RadGrpOperationType->offerItems(e.OperationItems);
    RadGrpOperationType->setItemIndex(e.OperationType);
    RadGrpLedgerType->setItemIndex(e.LedgerType);
    radgrpDisplayFactor->setItemIndex(e.DisplayFactor);
    RadGrpCashBankType->setItemIndex(e.CashBankType);
    // Code 0 stands for no bank, which is also what the clear button sets, and is shown as an
    // empty field instead of a zero.
    EditBankCode->setText(e.BankCode != 0 ? QString::number(e.BankCode) : QString());
    EditBankName->setText(e.BankName);
    EdBeginInventry->setText(e.BeginInventory);
    EdEndInventry->setText(e.EndInventory);
    ChkBoxPrice->setChecked(e.ByValue);
    radGroupEvalMethod->setItemIndex(e.EvalMethod);
    RadGrpReportType->offerItems(e.ReportKinds);
    RadGrpReportType->setItemIndex(e.ReportKind);
    editDeadStockPercent->setText(e.DeadStockPercent);
    ChkBoxFIFOProfitDetail->setChecked(e.FifoProfitDetail);
    chkBoxProfitApplyDiscounts->setChecked(e.ApplyDiscounts);
    ChkBoxZero->setChecked(e.ZeroStock);
    RadGrpDateRanges->setItemIndex(e.DateRange);
    sdpFromPayOffDate->setDate(e.FromPayOffDate);
    sdpToPayOffDate->setDate(e.ToPayOffDate);
    // An empty caption means no change: the title stays as it was built or as an earlier apply set
    // it.
    if (!e.DueDateCaption.isEmpty())
        GrpBoxDueDate->setTitle(e.DueDateCaption);
    (e.ByDueDate ? radBtndueDate : RadBtnPayoffDate)->setChecked(true);
    EditSerialNo->setText(e.ChequeSerial);
    ChkBoxDisplayChequesList->setChecked(e.ChequeList);
    // The ticks are set from the stored texts. Each row that changes sends itemChanged, and for
    // the payment and receipt lists the flag set above stops it in change.
    tick(ChkListBoxEntryType, e.EntryKinds.Ticked);
    tick(ChkListBoxExitType, e.ExitKinds.Ticked);
    tick(ChkListBoxPurchasePayOffType, e.PaymentKinds.Ticked);
    tick(ChkListBoxSalePayOffType, e.ReceiptKinds.Ticked);
    tick(ChkListBoxChequeStatus, e.States.Ticked);
    RadGroupPayOffType->setItemIndex(e.PayOffType);
    cmbBoxYear->setCurrentIndex(e.Year);
    cmbBoxSeason->setCurrentIndex(e.Season);
    radGroupSeasonDealType->setItemIndex(e.DealType);
    // The seasonal report's kinds name the deals chosen.
    const int deal = std::clamp(e.DealType, 0, 2);
    // Deal type 1 takes caption 1 and items 2 and 3. Type 3, the fourth, has no texts of its own
    // and is held at 2, so it shows those of the third; -1, with none chosen, shows those of the
    // first.
    RadGroupSeasonalReportType->setTitle(SeasonalReportCaptions[deal]);
    for (int i = 0; i < 2; ++i)
        RadGroupSeasonalReportType->button(i)->setText(SeasonalReportItems[deal * 2 + i]);
    RadGroupSeasonalReportType->setItemIndex(e.SeasonalReport);
    // Groups shown or hidden before the window is first shown leave their boxes' sizes to be
    // measured again.
    for (QLayout *layout : findChildren<QLayout *>())
        layout->invalidate();
    m_applying = wasApplying;
}

// Carries out one action of the user on the entries. Reading first gives engineChange the present
// state and keeps text that was typed but not yet stored; apply then shows what the change has
// done to other controls, such as groups shown or disabled. Calls that come from apply setting the
// controls are dropped, so an action is not carried out twice.
template <typename F> void TFrmSelectJobsReports::change(F engineChange)
{
    if (m_applying)
        return;
    read();
    engineChange(m_entries);
    apply();
}

// Connects the controls whose change affects other controls, and the buttons. The others, such as
// the codes, the dates and the payment type, need no connection: the next read picks them up.
void TFrmSelectJobsReports::connectControls()
{
    // The index that comes with the signal is ignored, since read takes it from the group itself
    // before the handler runs.
    const auto on = [this](TRadioGroup *group, auto handler) {
        connect(group, &TRadioGroup::chosen, this, [this, handler](int) { change(handler); });
    };
    // The handlers keep a reference to the window's context, not to this local name, so they go on
    // working after the method has returned. The context must not be replaced by a temporary here.
    const TTradeReportContext &c = m_context;
    on(RadGrpLedgerType, [&c](TTradeReportEntries &e) { LedgerTypeChanged(e, c); });
    on(RadGrpOperationType, [](TTradeReportEntries &e) { OperationTypeChanged(e); });
    on(RadGrpCashBankType, [](TTradeReportEntries &e) { CashBankTypeChanged(e); });
    on(RadGrpReportType, [](TTradeReportEntries &e) { ReportKindChanged(e); });
    on(radGroupEvalMethod, [](TTradeReportEntries &e) { EvalMethodChanged(e); });
    on(RadGroupPayOffType, [](TTradeReportEntries &e) { PayOffTypeChanged(e); });
    on(radGroupSeasonDealType, [](TTradeReportEntries &e) { SeasonDealTypeChanged(e); });
    on(RadGroupSeasonalReportType, [](TTradeReportEntries &e) { SeasonalReportChanged(e); });
    on(RadGrpDateRanges, [&c](TTradeReportEntries &e) { DateRangeChosen(e, c); });
    // clicked comes from the user alone, whereas toggled would also be sent when apply sets the
    // box.
    connect(ChkBoxPrice, &QCheckBox::clicked, this, [this] { change([](TTradeReportEntries &e) { ByValueChanged(e); }); });
    // A list reports ticks through itemChanged, which does not tell a click from setCheckState.
    // Here the guard in change is what keeps apply from starting the rule again.
    for (QListWidget *list : {ChkListBoxPurchasePayOffType, ChkListBoxSalePayOffType})
        connect(list, &QListWidget::itemChanged, this,
                [this] { change([](TTradeReportEntries &e) { PayOffKindsChanged(e); }); });
    connect(radBtnDateConstraint, &QRadioButton::clicked, this,
            [this, &c] { change([&c](TTradeReportEntries &e) { DateConstraintTicked(e, c); }); });
    connect(radBtnDocConstraint, &QRadioButton::clicked, this, [this] {
        // Both flags are set together, because apply enables each range box by its own flag and
        // both would be open otherwise.
        change([](TTradeReportEntries &e) {
            e.ByNumber = true;
            e.ByDate = false;
        });
    });
    // The flag settlement tells the engine which box the button belongs to: true for the payment
    // filters, false for the entry and exit kinds.
    const auto tickAll = [this](QPushButton *b, bool settlement, bool tick) {
        connect(b, &QPushButton::clicked, this,
                [this, settlement, tick] { change([=](TTradeReportEntries &e) { TickAllKinds(e, settlement, tick); }); });
    };
    tickAll(BitBtnSelectEntryAll, false, true);
    tickAll(BitBtnDeSelectEntryAll, false, false);
    tickAll(BitBtnSelectAllPayOff, true, true);
    tickAll(BitBtnDeSelectAllPayOff, true, false);

    // The field is captured by value, so each button keeps its own target although one helper
    // connects them all.
    const auto picker = [this](QPushButton *b, TPickedField field) {
        connect(b, &QPushButton::clicked, this, [this, field] { pickCodes(field); });
    };
    picker(BitBtnSelectAccFrom, TPickedField::AccountFrom);
    picker(BitBtnSelectAccTo, TPickedField::AccountTo);
    picker(BitBtnSelectFromGoods, TPickedField::GoodsFrom);
    picker(BitBtnSelectToGoods, TPickedField::GoodsTo);
    picker(BitBtnFromPersonCode, TPickedField::PersonFrom);
    picker(BitBtnToPersonCode, TPickedField::PersonTo);
    connect(BitBtnSelectBank, &QPushButton::clicked, this, [this] { pickBank(); });
    connect(BitBtnClearBank, &QPushButton::clicked, this, [this] {
        change([](TTradeReportEntries &e) {
            e.BankCode = 0;
            e.BankName.clear();
        });
    });

    connect(BitBtnShowReport, &QPushButton::clicked, this, [this] { showReport(); });
    connect(BitBtnReportSettings, &QPushButton::clicked, this, [this] { reportSettings(); });
    connect(BitBtnHelp, &QPushButton::clicked, this, [] { OpenHelpAtPage(HelpPage); });
    connect(BitBtnExit, &QPushButton::clicked, this, &QDialog::reject);
    // Stock values and the tax office's file come from elsewhere.
    connect(BitBtnCalcEndingInventory, &QPushButton::clicked, this, [this] { calcInventory(); });
    connect(BitBtnMakeAccessFile, &QPushButton::clicked, this,
            [] { ShowMessageDlg(MsgSeasonalDealsUnsupported, mtWarning, mbOK); });
}

// Shows a refusal if there is one and says whether it did, so a caller can stop on true. An empty
// optional shows nothing.
bool TFrmSelectJobsReports::showRefusal(const std::optional<Refusal> &Refused)
{
    if (!Refused)
        return false;
    ShowSelectionRefusal(this, *Refused, true);
    return true;
}

// The cases are tested from the special to the ordinary, and each special one returns: a refusal,
// the goods statistics, a seasonal export, a type FindReport does not know. What is left goes to
// RunReport. The entries are cleared only on that last way, so after a refusal or a message the
// user finds the input as it was.
void TFrmSelectJobsReports::showReport()
{
    read();
    const TTradeReportRequest request = BuildTradeReportRequest(m_entries, m_context);
    if (showRefusal(request.Refused))
        return;
    const TReportParams &params = request.Params;
    if (params.Type == GoodsStatistics) {
        // The statistics are a window of their own over the goods of the filter.
        TReportFilter goods;
        // Keeps the conditions on goods codes and barcodes, the two roles that are given a column
        // below. Conditions of other roles are left out, and the dates go to MakeGoodsStatistics
        // as separate arguments.
        for (const TFilterTerm &term : params.Filter)
            if (term.Role == TFilterRole::GoodsCode || term.Role == TFilterRole::Barcode)
                goods << term;
        namespace S = Db::Subsidiary_Accounts;
        const int items = TMethods::MakeGoodsStatistics(
            RenderFilter(goods, TFilterColumns{{TFilterRole::GoodsCode, S::Sub_Code}, {TFilterRole::Barcode, S::Barcode}}),
            params.FromDate, params.ToDate);
        // The count decides: 0 brings the message about an empty report, a positive one opens the
        // window, and a negative one does neither.
        if (items == 0)
            ShowMessageDlg(MsgRequestedReportEmpty, mtWarning, mbOK);
        if (items > 0) {
            TFrmOperation statistics(this);
            statistics.exec();
        }
        return;
    }
    if (IsSeasonalExport(params.Type)) {
        ShowMessageDlg(MsgSeasonalDealsUnsupported, mtWarning, mbOK);
        return;
    }
    if (!FindReport(params.Type)) {
        ShowMessageDlg(MsgReportNotAvailable, mtInformation, mbOK);
        return;
    }
    TPrintHow how;
    // The message for an empty result travels with the call, so RunReport receives the wording of
    // this window.
    how.EmptyMessage = MsgRequestedReportEmpty;
    const TPrintOutcome outcome = RunReport(params, how);
    // An empty result keeps what the user typed; a print empties it for the next request.
    if (outcome == TPrintOutcome::Printed || outcome == TPrintOutcome::Cancelled) {
        // A cancelled run clears the entries too. apply has to follow at once: the controls would
        // otherwise still hold the old values, and the next read would bring them back into the
        // entries.
        ClearEntries(m_entries);
        apply();
    }
}

// Works out the beginning and ending stock from the dates of the document range and puts them into
// the entries. read comes first so that dates just typed are used and the other fields survive the
// apply at the end.
void TFrmSelectJobsReports::calcInventory()
{
    read();
    // Each value on its own: a rejected date leaves its field as it was.
    const TRecPeriod &period = CurrentConnInfo.CurrentPeriod;
    // The test is whether there is a result, not whether it differs from zero: a stock of 0 is
    // written as 0, while no result leaves the earlier text in place.
    if (const auto value = CalcInventory(TInventoryKind::Beginning, m_entries.FromDate, m_entries.ToDate, period))
        m_entries.BeginInventory = QString::number(*value);
    if (const auto value = CalcInventory(TInventoryKind::Ending, m_entries.FromDate, m_entries.ToDate, period))
        m_entries.EndInventory = QString::number(*value);
    apply();
}

// The options belong to the type of report that the present entries lead to, so the controls are
// read before the type is determined. Without report windows the button does nothing.
void TFrmSelectJobsReports::reportSettings()
{
    read();
    if (TReportWindows *windows = CurrentReportWindows())
        windows->showReportOptions(DetermineReportType(m_entries));
}

// Fills one code field from a picker. The whole window is read first, because the other entries
// decide what the picker offers, and apply at the end shows the codes taken.
void TFrmSelectJobsReports::pickCodes(TPickedField Field)
{
    read();
    QList<std::int64_t> codes;
    bool chosen = false;
    if (Field == TPickedField::PersonFrom || Field == TPickedField::PersonTo) {
        chosen = ReportPickers().PickPeople(PersonPickerKind(m_entries), codes);
    } else {
        // The field is empty while the picker is open: a cancelled pick leaves it so.
        TakePickedCodes(m_entries, Field, {});
        // Shows the emptied field before the picker opens, as the picker holds up the rest of this
        // method until it is closed.
        apply();
        // Asked after the field has been emptied, so the text that stood there has no part in the
        // level, the restriction or whether several codes may be taken.
        const TAccountPick pick = AccountPickerFor(m_entries, Field);
        chosen = ReportPickers().PickAccounts(pick.Level, pick.Restriction, pick.Many, codes);
    }
    // A cancelled picker may have left codes in the list; an empty list is passed on in that case,
    // for people as well as for accounts and goods.
    TakePickedCodes(m_entries, Field, chosen ? codes : QList<std::int64_t>{});
    apply();
}

void TFrmSelectJobsReports::pickBank()
{
    read();
    TBankRec bank;
    const bool chosen = ReportPickers().PickBank(bank);
    // A cancelled choice is handed on with its flag instead of being handled here, so the engine
    // decides what becomes of the bank that stood there before.
    const std::optional<Refusal> refused = TakePickedBank(m_entries, chosen, bank);
    // Runs before a refusal is shown, so behind the message the window already has the state the
    // engine left.
    apply();
    showRefusal(refused);
}

bool TFrmSelectJobsReports::eventFilter(QObject *watched, QEvent *event)
{
    // The fields pass Enter on to the next one; the footer's buttons are where the user ends up
    // after the last field, and Enter there does what the button says.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the numeric keypad carries the keypad modifier, which is masked out so that
        // both keys count alike. With Shift, Ctrl or Alt held the key is not taken here.
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                           && !(key->modifiers() & ~Qt::KeypadModifier);
        for (QPushButton *b : {BitBtnShowReport, BitBtnReportSettings, BitBtnHelp, BitBtnExit})
            if (enter && watched == b && b->hasFocus() && b->isEnabled()) {
                b->click();
                // The event ends here, so the button's own handling or the dialog's default button
                // cannot act on the same key press again.
                return true;
            }
    }
    // Other events go on to the base window, including Enter in the fields and on buttons that are
    // not in the footer.
    return DataWindow::eventFilter(watched, event);
}

// Builds the window for one mode, shows it modally and returns when it is closed; it is a local
// variable, so its entries end with it.
void OpenTradeReports(TTradeReportMode Mode, QWidget *Parent)
{
    TFrmSelectJobsReports window(Mode, CurrentTradeReportContext(), Parent);
    // The window fits the smallest screen the program is laid out for.
    if (const QScreen *screen = window.screen())
        window.setMaximumSize(screen->availableGeometry().size());
    // The limit above is set before the window is shown. It also shrinks a window that the
    // constructor's adjustSize made larger than the screen, and the check lists then scroll.
    window.exec();
}

#pragma once

// The shared vocabulary of the program: records passed between windows, the
// enumerations of report kinds, account levels, calendars and paper sizes, and the
// process-wide values (current connection, user, firm, settings and the hand-over
// values one window sets before it shows another).

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "common/Cp1256.h"

using Word = std::uint16_t;
using Cardinal = std::uint32_t;
using Byte = std::uint8_t;

// A fixed-capacity text of at most N characters, written to the binary files as one
// length byte followed by N Windows-1256 bytes. Assigning a longer text keeps its first N characters.
template <int N>
class ShortString
{
public:
    static constexpr int Capacity = N;
    static constexpr int ByteSize = N + 1;

    ShortString() = default;
    ShortString(const QString &text) { assign(text); }
    ShortString(const char *utf8) { assign(QString::fromUtf8(utf8)); }
    ShortString &operator=(const QString &text) { assign(text); return *this; }

    const QString &text() const { return m_text; }
    operator QString() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    bool operator==(const ShortString &o) const { return m_text == o.m_text; }
    bool operator==(const QString &o) const { return m_text == o; }

    // The file image: length byte, then N bytes (unused ones zero).
    QByteArray toBytes() const
    {
        QByteArray bytes = Cp1256::encode(m_text);
        QByteArray out(ByteSize, '\0');
        out[0] = static_cast<char>(bytes.size());
        for (int i = 0; i < bytes.size(); ++i)
            out[i + 1] = bytes[i];
        return out;
    }
    // Reads a file image; a length byte beyond the capacity is clipped to it.
    static ShortString fromBytes(const QByteArray &image)
    {
        ShortString s;
        if (image.isEmpty())
            return s;
        const int len = std::min<int>(static_cast<unsigned char>(image[0]), std::min<int>(N, image.size() - 1));
        s.m_text = Cp1256::decode(image.mid(1, len));
        return s;
    }

private:
    void assign(const QString &text) { m_text = text.left(N); }
    QString m_text;
};

// A calendar date of the kind named by the operation that produced it.
struct RecDate {
    Word Year = 0;
    Byte Month = 0;
    Byte Day = 0;

    // Packed in 32 bits: year in the low 16 bits, month in bits 16-23, day in bits 24-31.
    std::uint32_t packed() const { return Year | (std::uint32_t(Month) << 16) | (std::uint32_t(Day) << 24); }
    static RecDate fromPacked(std::uint32_t v) { return {Word(v & 0xFFFF), Byte((v >> 16) & 0xFF), Byte(v >> 24)}; }
    bool operator==(const RecDate &) const = default;
};

struct RecTime {
    Byte Hour = 0;
    Byte Minute = 0;
    Byte Second = 0;
    Byte TimeFormat = 2; // 1 = twelve-hour clock (1..12), 2 = twenty-four-hour clock (0..23)

    std::uint32_t packed() const
    {
        return Hour | (std::uint32_t(Minute) << 8) | (std::uint32_t(Second) << 16) | (std::uint32_t(TimeFormat) << 24);
    }
    static RecTime fromPacked(std::uint32_t v) { return {Byte(v & 0xFF), Byte((v >> 8) & 0xFF), Byte((v >> 16) & 0xFF), Byte(v >> 24)}; }
    bool operator==(const RecTime &) const = default;
};

// A fiscal period.
struct TRecPeriod {
    Word PeriodCode = 0;          // Financial_Period2 code
    ShortString<4> FiscalYear;    // e.g. 1400
    ShortString<10> BeginDate;    // Solar yyyy/mm/dd
    ShortString<10> EndDate;
    ShortString<10> FirmLatin;    // first ten characters of the firm's Latin name
};

// The current database connection.
struct TConnectionInfo {
    ShortString<100> DataBaseName;
    ShortString<100> DataSource;     // server name
    ShortString<100> InstanceName;
    ShortString<100> LocalDBInstance;
    ShortString<100> Provider;       // kept, never read
    ShortString<100> UserName;
    ShortString<100> PassWord;
    bool WindowsSecurity = false;
    bool LocalDBConnection = false;
    TRecPeriod CurrentPeriod;
};

// The signed-in user.
struct TUserInfo {
    QString UserFullName;
    QString UserName;
    QString PassWord;
    Word CurrentUser = 0;        // User_Code
    std::int64_t UserControl = 0; // access-rights mask: bit i set = right i granted
};

// The firm as printed on reports.
struct TCompanyInfo {
    QString CompanyName, Address, Tel, Fax, Mobile, Email, Website, Economic_Code;
    Byte CorporateCode = 0; // never set
    QString CorporateType;
};

// Result of the account picker.
struct TAccounts {
    Word GroupCode = 0;
    Cardinal GeneralCode = 0, SubsidiaryCode = 0, DetailCode = 0;
    QString AccountName, Unit_Name;
    QString MultiSelect; // codes of all marked accounts joined by ", "
    QString Barcode;
};

// Result of the people picker.
struct TPeopleRec {
    Cardinal PeolpeCode = 0;
    QString NationalCode, FullName;
    QString MultiSelect;
};

// Result of the bank picker.
struct TBankRec {
    Cardinal BankCode = 0;
    QString BankName, Branch, AccountNumber, AccountOwner;
};

// Result of the city picker.
struct TCityRec {
    Cardinal OstanCode = 0, CityCode = 0;
    QString CityName;
};

// A picked own cheque leaf.
struct TCheckInfo {
    Word BookNo = 0;
    ShortString<20> SerialNo, Recipient, Status;
    ShortString<10> IssuedDate, DueDate, ReceiptDate;
    std::int64_t ChequeAmount = 0;
};

// Old-value snapshots taken by the data-module rules before an edit.
struct TInstallmentValues {
    Cardinal TotalAmount = 0, PrePaidAmount = 0, NumberOfInstallments = 0, PersonCode = 0;
    float InterestRate = 0;
    QString FirstDueDate;
};
struct TInstallmentDetailValues {
    Cardinal InstallmentListCode = 0, InstallmentCode = 0;
    QString InstallmentStatus, DueDate, ReceiptDate;
};
struct TChequeValues {
    Cardinal BookNO = 0, NumberOfSheets = 0;
    QString FirstSheetSerialNo;
};

// A set of small numbers 0..255 (months 1..12, Group_Class 1..9).
using TMonthSet = std::bitset<256>;

enum TPersonType : Byte { ptBuyer, ptSeller, ptRefusal, ptAll, ptInstallment, PtExpense, ptSellerExpense, ptNoAction };
enum TAccountKind : Byte { AkNone, Group, General, Subsidiary, Detail, GrCenter, DetCenter };
enum TIndividualKind : Byte { Accounts, DetCenter1, DetCenter2 };
enum TMyOrientation : Byte { poPortrait, poLandScape, poDefault };
enum TPaperSizes : Byte { PaperSizeA3, PaperSizeA4, PaperSizeA5, PaperSizeA6, PaperSizeThermal };
enum TDateKind : Byte { Shamsi, Miladi, Qamari, Kurdi };
enum TAmountType : Byte { atDebit, atCredit, atBothCreditDebit, atComparision, atNone };
enum TMyDataSetState : Byte { mdsEdit, mdsInsert, mdsDelete, mdsBrowse };
// The buttons of a data navigator, in their order on the bar.
enum TNavigateBtn : Byte {
    nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh,
    nbApplyUpdates, nbCancelUpdates
};
constexpr int NavigateBtnCount = 12;
// The buttons the navigators pressed, last on top.
using TNavActionStack = std::vector<TNavigateBtn>;

// The report kinds; NonReport means none.
enum TReportType : Byte {
    Journal, GroupLedger, GeneralLedger, SubsidiaryLedger, DetailLedger, GroupBalance, GeneralBalance,
    SubsidiaryBalance, DetailBalance, AllGroupBalance, AllGeneralBalance, AllSubsidiaryBalance,
    AllDetailBalance, BankDocuments, PayableDocuments, ReceivableDocuments, BankSumAnalysis,
    DisplayDocument, DisplayClassifiedDocument, DisplayDocumentList, DisplaySearchInDocs,
    DisplayLedgerDocs, ProfitLossStatement, ComparativeProfitLossStatement, BalanceSheet,
    ComparativeBalanceSheet, ChequeStatusReport, WarnOnDueDate, PrintReceivableCheques,
    DrawComparativeBalanceChart, ComparativeBalance, CapitalBill, DisplaySaleInvoice,
    DisplayPurchaseInvoice, DisplayExpenseInvoice, DisplayDepreciationExpense,
    JobsExpenseInComeSummary, JobsExpenseInCome, JobsLedger, PeopleLedger, PeopleDetailLedger,
    GoodsLedger, PeopleInvoicePayoff, SeasonalDeals, ValueAddedTax, TaxReturns, JobsGroupBalance,
    JobsGeneralBalance, JobsSubBalance, GoodsPriceQtyBasedBalance, GoodsQtyBasedBalance,
    GoodsReorderLimit, GoodsPriceQtyCardIndex, PurchasePayOff, SalePayOff, DisplayPeopleList,
    SeasonalDealSale, DisplayAllPeoplePayOff, SellerBuyerList, SellersList, BuyersList,
    SellerExpenseList, CashBoxTurnover, BankTurnover, SeasonalDealPurchase, SeasonalDealRefusal,
    SeasonalDealContracts, JobsInstallment, JobsInstallmentDetail, GoodsProfit, GoodsFIFOProfit,
    GoodsFIFOProfitSummary, GoodsStatistics, GoodsDeadStock, DisplayGoodsDetail,
    PrintOnThermalPrinter, DisplaySimpleSaleInvoice, NonReport
};
static_assert(NonReport == 77, "77 report kinds before NonReport");

// Digits of each account level, cumulative: a general code includes its group's digits.
struct TAccountCodeLengths {
    int GroupCodeLen = 0;
    int GeneralCodeLen = 0;
    int SubsidiaryCodeLen = 0;
    int DetailCodeLen = 0;
};

struct TTaxSettings {
    Word TaxPercentValue = 0;
    Word DutyPercentValue = 0;
    std::int64_t ThresholdAmount = 0;
};

// Business kinds of the BusinessKind setting.
constexpr Byte ServiceBusiness = 4;
constexpr Byte TradingBusiness = 8;

// The per-database system settings record and the report options record are
// defined by their own units; the globals below hold them.
struct TSystemSettings;
struct TReportSettings;

// ---- Shared globals (main thread only) ----
extern TConnectionInfo CurrentConnInfo;
extern TUserInfo CurrentUserInfo;
extern std::array<bool, 50> AccessRights; // indexes 2..49 are used
extern TCompanyInfo CompanyInfo;
extern QImage FirmLogo; // JPEG logo of the firm; null when none
extern TAccountCodeLengths AccountCodeLengths;
extern TTaxSettings TaxSettings;
extern float ChequeFineRate;
extern Byte BusinessKind;
extern int JobTypeIndex;
extern QString JobTypeName;
extern bool ConfirmRowDelete;
extern bool BarcodeRowPending;
extern bool BarcodeEnabled;
extern int MsgDlgResult;
extern TMyDataSetState CurrentDataSetState;
extern TNavActionStack NavigatorActionStack;
extern TNavigateBtn LastNavAction;
extern int InsertBeforeDocCode;
extern Word InsertBeforeEntryNo;
extern TPeopleRec CurrentPerson;
extern TCheckInfo SelectedCheque;
extern bool SilentIfEmpty;
extern bool IsPayableWarning;
extern QString AccountSearchCondition;
extern QString DateEditMask;
// The report of the print under way, NonReport when none is (the print session keeps it; no
// report reads it: a report reads its TReportParams).
extern TReportType CurrentReportType;
// The unit word the main window sets when it is first shown.
extern QString MoneyUnitName;

// Solar month names used by report windows, index 1..12 (index 0 is empty).
extern const std::array<QString, 13> PersianMonthNames;

// Sets every global above to its start value and makes "." the decimal separator
// of number formatting. Runs once before main; tests call it to start clean.
void ResetSharedGlobals();

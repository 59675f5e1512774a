/*
 * Turns the choices made in a window into report parameters, or into a refusal carrying a message
 * and sometimes a control to focus. ReadOpenYear comes first, since the request builders take
 * their year, period and comparison database from the TOpenYear it fills. Each builder then checks
 * its choice, starts from yearParams and adds dates, accounts and flags. A caller must test ok()
 * before using Params, because a refused request holds only default ones. Apart from ReadOpenYear,
 * the functions work on the values passed in and keep no state between calls.
 */
#include "reports/StatementRequests.h"

#include "common/AmountUnit.h"
#include "common/DateUnit.h"
#include "data/MethodsAccountingReports.h"
#include "data/Session.h"

const QString MsgChooseReportType = QStringLiteral("لطفاً « نوع گزارش » را با تنظيم و انتخاب پارامترها تعيين نماييد!");
const QString MsgBalanceSheetDateEmpty = QStringLiteral("لطفاً تاريخ تهيه تراز نامه را وارد نماييد");
const QString MsgStatementEmpty = QStringLiteral("گزارش درخواست شده خالي است، لطفاً پارامترهاي گزارش را بازبيني نماييد.");
const QString MsgChooseTwoMonths = QStringLiteral("حداقل بايد دو ماه را انتخاب نماييد!");
const QString MsgChooseAnAccount = QStringLiteral("لطفاً يک حساب را انتخاب نماييد!");
const QString NonProfitCorporateType = QStringLiteral("غيرانتفاعي");
// The order is tied to MoneyUnitDivisor: position 0 goes with 1, position 1 with 1000 and position
// 2 with 1000000. A caption added or moved here needs the same change there, or amounts are
// divided by one unit and labelled with another.
const QStringList MoneyUnitCaptions{QStringLiteral("ريال"), QStringLiteral("هزار ريال"), QStringLiteral("ميليون ريال")};
const QString FieldBalanceSheetDate = QStringLiteral("sdpBalanceSheetDate");
const QString FieldAccountFromCode = QStringLiteral("EditFromCodeBalance");

namespace {

// The three parts are joined around the period's first and last dates, so the spaces at their
// edges belong to the finished sentence.
const QString MsgDateOutOfPeriodOpen = QStringLiteral("تاريخ وارد شده با دوره مالي متناظر (  ");
const QString MsgDateOutOfPeriodTo = QStringLiteral(" تا ");
const QString MsgDateOutOfPeriodClose = QStringLiteral(") تناسب ندارد!");

const QString TitleCurrentYearSheet = QStringLiteral("ترازنامه سال جاري");
const QString TitleInterimSheet = QStringLiteral("ترازنامه ميان دوره اي ");
const QString TitleYearEndSheet = QStringLiteral("ترازنامه مقايسه اي پايان سال ");

QString interimWord(int months)
{
    switch (months) {
    case 6: return QStringLiteral("شش ماهه");
    case 9: return QStringLiteral("نه ماهه");
    default: return QStringLiteral("سه ماهه");
    }
}

TStatementRequest refused(const QString &message, const QString &field = QString())
{
    TStatementRequest r;
    r.Refused = Refusal{message, field};
    return r;
}

// What every request of the open year carries: its year, the money unit and whether the firm is
// a non-profit body.
TReportParams yearParams(TReportType type, const TOpenYear &year, int unit)
{
    TReportParams p;
    p.Type = type;
    p.FiscalYear = Word(year.FiscalYear);
    // An index outside the captions falls back to 0. The caption and the divisor both come from
    // this one checked index, so they cannot disagree.
    const int index = unit >= 0 && unit < MoneyUnitCaptions.size() ? unit : 0;
    p.MoneyUnitName = MoneyUnitCaptions.at(index);
    p.MoneyDivisor = MoneyUnitDivisor(index);
    p.Flags.set(TReportFlag::NonProfit, year.NonProfit);
    return p;
}

// The year before must both exist and name its database, because compareWith copies that name into
// the parameters.
bool comparable(const TOpenYear &year)
{
    return year.Previous.Exists && !year.Previous.DataBaseName.isEmpty();
}

void compareWith(TReportParams &p, const TOpenYear &year, const QString &date)
{
    p.CompareDataBase = year.Previous.DataBaseName;
    p.CompareToDate = date;
}

TStatementRequest monthsChecked(const TMonthlyChoice &choice)
{
    int count = 0;
    // Months are numbered from 1, so bit 0 is never looked at. Each chosen month adds 1 to the
    // count.
    for (int m = 1; m <= 12; ++m)
        count += choice.Months.test(m);
    return count < 2 ? refused(MsgChooseTwoMonths) : TStatementRequest();
}

TReportParams monthlyParams(TReportType type, const TMonthlyChoice &choice, const TOpenYear &year)
{
    TReportParams p = yearParams(type, year, choice.MoneyUnit);
    for (int m = 1; m <= 12; ++m)
        p.Months.set(m, choice.Months.test(m));
    p.AccountLevel = choice.Level;
    p.Flags.set(TReportFlag::CompareByBalance, choice.ByBalance);
    // The first eight characters of the first month's end date are its year and month with both
    // slashes, so "1403/01/31" becomes "1403/01/" and then "1403/01/01". The range covers the
    // whole year whichever months are chosen; the choice itself travels in Months.
    p.FromDate = MonthEndDate(year.FiscalYear, 1).left(8) + QStringLiteral("01");
    p.ToDate = MonthEndDate(year.FiscalYear, 12);
    return p;
}

} // namespace

std::int64_t MoneyUnitDivisor(int Unit)
{
    switch (Unit) {
    case 1: return 1000;
    case 2: return 1000000;
    default: return 1;
    }
}

QString ShownCorporateType(const QString &FirmType, Byte Kind)
{
    static const QString service = QStringLiteral("خدماتي"), trading = QStringLiteral("بازرگاني");
    const QString type = FirmType.trimmed();
    // Only a blank type or the default one gives way to Kind. Another type is returned as it
    // stands, trimmed, even for a trading business.
    if (type.isEmpty() || type == service)
        return Kind == TradingBusiness ? trading : service;
    return type;
}

bool ReadOpenYear(const TSession &Session, TOpenYear &Year)
{
    // Clearing first keeps nothing of an earlier year. The fields below are filled before the year
    // before is looked up, so a false result can still leave them set.
    Year = TOpenYear();
    const TRecPeriod &period = Session.Period();
    Year.FiscalYear = period.FiscalYear.text().toInt();
    Year.BeginDate = period.BeginDate.text();
    Year.EndDate = period.EndDate.text();
    Year.NonProfit = Session.Firm().CorporateType.trimmed() == NonProfitCorporateType;
    return FindPreviousYear(Session.ConnInfo(), Year.Previous);
}

TStatementRequest CheckDateInFiscalPeriod(const QString &Text, const TOpenYear &Year, const QString &Field, QString &Normalized)
{
    // Emptied before the checks, so after a refusal the caller never finds an older date in it.
    Normalized.clear();
    RecDate date;
    if (!TFarDate::EncodeStrDate2(Text.trimmed(), Shamsi, date))
        return refused(TFarDate::InvalidDateText, Field);
    const QString text = TFarDate::FDateToStr(date);
    // Comparing as text gives date order because year, month and day stand in that order with
    // fixed widths and leading zeros. Both ends of the period are accepted.
    if (text < Year.BeginDate || text > Year.EndDate)
        return refused(MsgDateOutOfPeriodOpen + Year.BeginDate + MsgDateOutOfPeriodTo + Year.EndDate + MsgDateOutOfPeriodClose, Field);
    Normalized = text;
    return {};
}

int DefaultStatementMonth(const RecDate &Today)
{
    // Month 7 gives 6 and month 1 stays 1, so the result never falls back into the year before. A
    // month outside 1 to 12 also gives 1.
    return Today.Month > 1 && Today.Month <= 12 ? Today.Month - 1 : 1;
}

namespace {

TStatementRequest statementRequest(const TStatementChoice &Choice, const TOpenYear &Year)
{
    const int y = Year.FiscalYear;
    const int p = y - 1;
    TStatementRequest r;
    switch (Choice.Tab) {
    case TStatementTab::ProfitLoss: {
        const bool compare = Choice.Compare && comparable(Year);
        // A comparison that cannot be made is refused rather than quietly replaced by the
        // single-year statement.
        if (Choice.Compare && !compare)
            return refused(MsgChooseReportType);
        const int m = std::clamp(Choice.Month, 1, 12);
        r.Params = yearParams(compare ? ComparativeProfitLossStatement : ProfitLossStatement, Year, Choice.MoneyUnit);
        r.Params.ToDate = MonthEndDate(y, m);
        // With month 6 chosen, SamePeriod compares with the end of month 6 of the year before, and
        // YearEnd with the end of its month 12.
        if (compare)
            compareWith(r.Params, Year, MonthEndDate(p, Choice.CompareWith == TCompareWith::SamePeriod ? m : 12));
        return r;
    }
    case TStatementTab::BalanceSheet: {
        if (Choice.SheetKind == TBalanceSheetKind::CurrentYear) {
            r.Params = yearParams(BalanceSheet, Year, Choice.MoneyUnit);
            r.Params.StatementTitle = TitleCurrentYearSheet;
            QString date = Choice.SheetDate;
            // Slashes are dropped only to see whether anything was typed: a field holding just
            // separators and blanks counts as empty and gets its own message. The date check below
            // receives the text unchanged.
            date.remove(QLatin1Char('/'));
            if (date.trimmed().isEmpty())
                return refused(MsgBalanceSheetDateEmpty, FieldBalanceSheetDate);
            QString normalized;
            if (TStatementRequest checked = CheckDateInFiscalPeriod(Choice.SheetDate, Year, FieldBalanceSheetDate, normalized);
                !checked.ok())
                return checked;
            r.Params.ToDate = normalized;
            return r;
        }
        if (!comparable(Year))
            return refused(MsgChooseReportType);
        r.Params = yearParams(ComparativeBalanceSheet, Year, Choice.MoneyUnit);
        if (Choice.SheetKind == TBalanceSheetKind::Interim) {
            const int months = Choice.InterimMonths == 6 || Choice.InterimMonths == 9 ? Choice.InterimMonths : 3;
            r.Params.StatementTitle = TitleInterimSheet + interimWord(months);
            r.Params.ToDate = MonthEndDate(y, months);
        } else {
            r.Params.StatementTitle = TitleYearEndSheet;
            r.Params.ToDate = MonthEndDate(y, 12);
            r.Params.Flags.set(TReportFlag::ChangePercent, Choice.ChangePercent);
        }
        // Interim and year-end sheets alike are set beside the end of the year before, so a
        // six-month sheet is not compared with that year's sixth month.
        compareWith(r.Params, Year, MonthEndDate(p, 12));
        return r;
    }
    case TStatementTab::Other:
        break;
    }
    return refused(MsgChooseReportType);
}

} // namespace

TStatementRequest FinancialStatementRequest(const TStatementChoice &Choice, const TOpenYear &Year)
{
    TStatementRequest r = statementRequest(Choice, Year);
    // A refusal passes through untouched; the document states are added only to parameters that
    // will be used.
    if (r.ok())
        AddDocumentStates(r.Params, Choice.Temporary, Choice.Final);
    return r;
}

TStatementRequest ComparativeBalanceRequest(const TMonthlyChoice &Choice, const TOpenYear &Year)
{
    if (TStatementRequest checked = monthsChecked(Choice); !checked.ok())
        return checked;
    // A code of 0 or less leaves its end open, so the order is checked only when both are given:
    // 500 to 400 is refused, while 500 to 0 passes.
    if (Choice.FromCode > 0 && Choice.ToCode > 0 && Choice.ToCode < Choice.FromCode)
        return refused(MsgEndCodeBeforeStart, FieldAccountFromCode);
    TStatementRequest r;
    r.Params = monthlyParams(ComparativeBalance, Choice, Year);
    r.Params.FromAccount = std::max<std::int64_t>(Choice.FromCode, 0);
    r.Params.ToAccount = std::max<std::int64_t>(Choice.ToCode, 0);
    return r;
}

TStatementRequest ComparativeChartRequest(const TMonthlyChoice &Choice, const TOpenYear &Year)
{
    if (TStatementRequest checked = monthsChecked(Choice); !checked.ok())
        return checked;
    if (Choice.AccountCode <= 0)
        return refused(MsgChooseAnAccount);
    TStatementRequest r;
    r.Params = monthlyParams(DrawComparativeBalanceChart, Choice, Year);
    // The chart covers one account, expressed as a range that starts and ends on the same code.
    r.Params.FromAccount = r.Params.ToAccount = Choice.AccountCode;
    r.Params.AmountSide = Choice.AmountSide <= 2 ? Choice.AmountSide : 0;
    r.Params.Flags.set(TReportFlag::ComparativeTable, Choice.ShowTable);
    return r;
}

TStatementRequest CapitalBillRequest(int Month, int MoneyUnit, const TOpenYear &Year, std::optional<TCompareWith> Compare)
{
    TStatementRequest r;
    Month = std::clamp(Month, 1, 12);
    r.Params = yearParams(CapitalBill, Year, MoneyUnit);
    r.Params.ToDate = MonthEndDate(Year.FiscalYear, Month);
    // Without Compare the comparison date keeps its default. For month 5 of 1403 it becomes the
    // end of month 5 of 1402, or of month 12 of 1402 with YearEnd.
    if (Compare)
        r.Params.CompareToDate = MonthEndDate(Year.FiscalYear - 1, *Compare == TCompareWith::YearEnd ? 12 : Month);
    return r;
}

QString AccountLevelWord(TAccountKind Level)
{
    switch (Level) {
    case Group: return QStringLiteral("گروه حساب");
    case General: return QStringLiteral("حساب کل");
    case Subsidiary: return QStringLiteral("حساب معين");
    case Detail: return QStringLiteral("حساب تفصيلي");
    default: return {};
    }
}

TChartTexts ComparativeChartTexts(const TReportParams &Params, const QString &AccountName, std::int64_t AccountCode)
{
    TChartTexts texts;
    // The closing right-to-left mark keeps the final bracket in the right-to-left run; being
    // direction-neutral, it could otherwise be drawn on the wrong side after the code's digits.
    texts.Title = QStringLiteral("نمودار تراز مقايسه اي ") + QString::number(Params.MonthCount()) + QStringLiteral(" ماهه - ")
                  + AccountLevelWord(Params.AccountLevel) + QStringLiteral("( ") + AccountName + QLatin1Char('-')
                  + QString::number(AccountCode) + QLatin1Char(')') + RLM;
    texts.LeftAxisTitle = QStringLiteral("مبلغ (") + Params.MoneyUnitName + QLatin1Char(')') + RLM;
    texts.BottomAxisTitle = QStringLiteral("ماه");
    return texts;
}

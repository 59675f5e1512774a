/*
 * Holds the state shared across the program, such as connection, user, company, settings and
 * current selections, as plain globals, and puts it back to its start values on request.
 * ResetSharedGlobals also runs once during static initialisation, through a constant defined last
 * so that the globals above it are already constructed. Static initialisers in other source files
 * have no guaranteed order relative to it and should not depend on these values.
 */
#include "common/DataTypesUnit.h"

#include <QLocale>

TConnectionInfo CurrentConnInfo;
TUserInfo CurrentUserInfo;
std::array<bool, 50> AccessRights{};
TCompanyInfo CompanyInfo;
QImage FirmLogo;
TAccountCodeLengths AccountCodeLengths;
TTaxSettings TaxSettings;
float ChequeFineRate = 0;
Byte BusinessKind = TradingBusiness;
int JobTypeIndex = 0;
QString JobTypeName;
bool ConfirmRowDelete = true;
bool BarcodeRowPending = false;
bool BarcodeEnabled = false;
int MsgDlgResult = 0;
TMyDataSetState CurrentDataSetState = mdsEdit;
TNavActionStack NavigatorActionStack;
TNavigateBtn LastNavAction = nbCancel;
int InsertBeforeDocCode = 0;
Word InsertBeforeEntryNo = 0;
TPeopleRec CurrentPerson;
TCheckInfo SelectedCheque;
bool SilentIfEmpty = false;
bool IsPayableWarning = false;
QString AccountSearchCondition;
QString DateEditMask;
TReportType CurrentReportType = NonReport;
QString MoneyUnitName;

// Entry 0 is empty so that a month number from 1 to 12 indexes its name directly.
const std::array<QString, 13> PersianMonthNames = {
    QString(), QStringLiteral("فروردين"), QStringLiteral("ارديبهشت"), QStringLiteral("خرداد"), QStringLiteral("تير"), QStringLiteral("مرداد"), QStringLiteral("شهريور"), QStringLiteral("مهر"), QStringLiteral("آبان"), QStringLiteral("آذر"), QStringLiteral("دي"), QStringLiteral("بهمن"), QStringLiteral("اسفند")};

void ResetSharedGlobals()
{
    // Assigning a fresh object clears every field, so the connection defaults below must come
    // after it. BusinessKind is not touched here and keeps its value across a reset.
    CurrentConnInfo = TConnectionInfo{};
    CurrentConnInfo.LocalDBInstance = QStringLiteral("v11.0");
    CurrentConnInfo.WindowsSecurity = true;
    CurrentConnInfo.LocalDBConnection = false;
    CurrentUserInfo = TUserInfo{};
    AccessRights.fill(false);
    CompanyInfo = TCompanyInfo{};
    FirmLogo = QImage();
    AccountCodeLengths = TAccountCodeLengths{};
    TaxSettings = TTaxSettings{};
    ChequeFineRate = 0;
    JobTypeIndex = 0;
    JobTypeName.clear();
    ConfirmRowDelete = true;
    BarcodeRowPending = false;
    BarcodeEnabled = false;
    MsgDlgResult = 0;
    CurrentDataSetState = mdsEdit;
    NavigatorActionStack.clear();
    LastNavAction = nbCancel;
    InsertBeforeDocCode = 0;
    InsertBeforeEntryNo = 0;
    CurrentPerson = TPeopleRec{};
    SelectedCheque = TCheckInfo{};
    SilentIfEmpty = false;
    IsPayableWarning = false;
    AccountSearchCondition.clear();
    DateEditMask.clear();
    CurrentReportType = NonReport;
    MoneyUnitName.clear();
    // Number formatting through QLocale uses "." whatever the desktop's regional settings say.
    QLocale c(QLocale::C);
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    // Affects QLocale objects created without an explicit locale from now on; they also write
    // 1234567 without group separators.
    QLocale::setDefault(c);
}

namespace {
// Start values before any window is created.
const bool kInitialised = [] { ResetSharedGlobals(); return true; }();
}

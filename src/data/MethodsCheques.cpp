/*
 * Moves own and received cheques from state to state, makes the leaf serials of a cheque book and
 * reads treasury balances. The Proc functions work on the handle they are given and return a
 * QSqlError, and their TMethods counterparts run them through ExecuteSQLCommand. The status
 * updates meet in changeChequeState, which can also move the cheque's treasury rows to another
 * cash box or bank. ChequeSerialsFit sets the rule for serials on which both the making of leaves
 * and the search for duplicates rest.
 */
#include "data/MethodsCheques.h"

#include <QSqlQuery>

#include <algorithm>
#include <limits>

#include "common/AmountUnit.h"
#include "data/MethodsLookups.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/ProcedureSupport.h"

// The two payment types are compared with the stored PaymentType column by the filters below, so a
// changed spelling would no longer match existing rows.
const QString PaymentTypeCashBox = QStringLiteral("صندوق");
const QString PaymentTypeBank = QStringLiteral("بانک");
const QString MsgBankNotChosen = QStringLiteral("نام، شعبه یا شماره حساب بانک انتخابی تعیین نشده است! ");
// Written into Cheque_Status for each new leaf. It is stored text, not just a caption, so changing
// it would split old leaves from new ones.
const QString ChequeStateBlank = QStringLiteral("سفيد");
const QString ChequeStateIssued = QStringLiteral("صادر شده");
const QString ChequeStateHeld = QStringLiteral("نزد صندوق");
const QString ChequeStateGuarantee = QStringLiteral("چک تضميني");
const QString ChequeStateSpent = QStringLiteral("خرج شده");
const QString ChequeStateInCollection = QStringLiteral("در جريان وصول");
const QString ChequeStateBounced = QStringLiteral("برگشت خورده");
const QString ChequeStateCollected = QStringLiteral("وصول شده");
const QString ChequeStateReturned = QStringLiteral("مسترد شده");
const QString ChequeStateVoid = QStringLiteral("باطل شده");
const QString ChequeTypeOrdinary = QStringLiteral("چک عادي");
// Has the same text as ChequeStateGuarantee; one is a cheque's type and the other its state.
const QString ChequeTypeGuarantee = QStringLiteral("چک تضميني");
const QString OpeningBalanceKind = QStringLiteral("موجودي اوليه");
const QString AmountTypeTransferFromCashBox = QStringLiteral("انتقالي از صندوق");
const QString AmountTypeTransferToCashBox = QStringLiteral("انتقالي به صندوق");
// The 18 digits named in this text are MaxSerialDigits, and the two must change together.
const QString MsgFirstSheetNotNumber = QStringLiteral("شماره سريال اولين برگه دسته چک بايد به عددي ختم شود که با شماره آخرين برگه، از ۱۸ رقم بيشتر نشود!\r\nلطفاً شماره صحيح را وارد نماييد.");
const QString AmountTypeTransferBetweenBanks = QStringLiteral("انتقالي بين بانکها");

namespace {

// A missing text is stored as an empty one, never as NULL.
QString storedText(const QString &text)
{
    // Qt binds a null QString as SQL NULL, hence the explicit empty literal.
    return text.isNull() ? QStringLiteral("") : text;
}

QVariant bankCodeValue(std::int64_t code)
{
    // Code 0 means no bank, as for a cash box, and is stored as NULL so that it does not point to
    // a bank numbered 0.
    return code == 0 ? QVariant() : QVariant(qlonglong(code));
}

// The written width of the number part of a serial, leading zeros included.
int numberWidth(const QString &serial)
{
    // Without a slash indexOf gives -1, so mid starts at 0 and the whole serial is measured: both
    // 12/0045 and 0045 give 4.
    return int(serial.mid(serial.indexOf(QLatin1Char('/')) + 1).trimmed().size());
}

// The largest 64-bit signed integer has 19 digits, so every number of 18 digits fits with room to
// count upwards.
constexpr int MaxSerialDigits = 18;

int writtenDigits(std::int64_t value)
{
    // Zero is written with one digit, so the count is never allowed below 1.
    return std::max<int>(1, DigitCount(value));
}

// Updates one cheque and, with a place, the treasury rows of that cheque; the caller holds the transaction.
QSqlError changeChequeState(QSqlDatabase &db, const SqlCondition &chequeUpdate, const QString &rowsTable,
                            const SqlCondition &rowsOfCheque, const TTreasuryPlace *place)
{
    // An UPDATE that matches no row is not an SQL error, so the changed rows are counted. A wrong
    // serial or an unexpected state becomes a refusal, and the treasury rows are not reached.
    int changed = 0;
    if (QSqlError error = ProcExec(db, chequeUpdate, changed); error.isValid())
        return error;
    if (changed < 1)
        return ProcRefusal(QStringLiteral("no such cheque in the expected state"));
    if (!place)
        return QSqlError();
    // The table name cannot be bound and is put into the text; it comes from the callers in this
    // file as a literal. The new place is bound first because SET stands before WHERE.
    SqlCondition rows(QStringLiteral("UPDATE %1 SET PaymentType = ?, Bank_Code = ?").arg(rowsTable),
                      {place->PaymentType, bankCodeValue(place->BankCode)});
    // The number of treasury rows is not tested, so a cheque without such rows still changes its
    // state successfully.
    rows.append(rowsOfCheque.whereClause(), rowsOfCheque.values());
    return ProcExec(db, rows);
}

} // namespace

// Tells whether the serial ends in a number from which NumSheets leaves can be counted. The
// written width is limited, not the value: eighteen zeros followed by a 1 make 19 characters and
// are refused. Zero sheets are accepted.
bool ChequeSerialsFit(const QString &FirstSheetNo, int NumSheets)
{
    QString prefix;
    std::int64_t first = 0;
    // Eighteen digits, counted up by at most 65,535 sheets, always stay within 64 bits.
    return SplitCodeAndNumber(FirstSheetNo, prefix, first) && numberWidth(FirstSheetNo) <= MaxSerialDigits && NumSheets >= 0
        && first <= std::numeric_limits<std::int64_t>::max() - NumSheets;
}

QStringList ChequeLeafSerials(const QString &FirstSheetNo, int NumSheets)
{
    // A serial that does not fit gives an empty list, the same as zero sheets, so a caller that
    // must tell them apart asks ChequeSerialsFit first.
    if (!ChequeSerialsFit(FirstSheetNo, NumSheets))
        return {};
    QString prefix;
    std::int64_t first = 0;
    SplitCodeAndNumber(FirstSheetNo, prefix, first);
    // All leaves of a book get one width, the larger of the width as written and the digits of
    // first + NumSheets. Number 98 with 4 sheets gives 102, so width 3 and 098, 099, 100, 101.
    const int width = std::max<int>(DigitCount(first + NumSheets), numberWidth(FirstSheetNo));
    QStringList serials;
    for (std::int64_t i = first; i < first + NumSheets; ++i) {
        const int zeros = std::max(width - writtenDigits(i), 0);
        serials << prefix + QString(zeros, QLatin1Char('0')) + QString::number(i);
    }
    return serials;
}

QSqlError ProcUpdateCheckStatus(QSqlDatabase &db, std::int64_t BookNo, const QString &CheckSerial, const QString &Status,
                                const QString &IssuedDate, const QString &DueDate, const QString &ReceiptDate,
                                const QString &Recipient, std::int64_t Amount)
{
    // No place is passed, so the table name and row condition stay empty and unused, and only the
    // leaf changes. Every listed column is overwritten, so the caller must pass values it wants
    // kept.
    return changeChequeState(
        db,
        SqlCondition(QStringLiteral("UPDATE Jobs_DetailChecks SET Cheque_Status = ?, Cheque_IssueDate = ?, Cheque_DueDate = ?, "
                                    "Cheque_ReceiptDate = ?, Recipient = ?, Cheque_Amount = ? WHERE BookNo = ? AND Serial_No = ?"),
                     {storedText(Status), storedText(IssuedDate), storedText(DueDate), storedText(ReceiptDate),
                      storedText(Recipient), qlonglong(Amount), qlonglong(BookNo), CheckSerial}),
        QString(), SqlCondition(), nullptr);
}

QSqlError ProcUpdateCheckStatus2(QSqlDatabase &db, std::int64_t BookNo, const QString &CheckSerial, const QString &Status,
                                 const QString &ReceiptDate, std::int64_t FineAmount, const TTreasuryPlace *PaidFrom)
{
    // Leaves the issue date, due date, recipient and amount as they are. With PaidFrom the
    // purchase payments made by this cheque move to that place too; the leaf is found by book and
    // serial together.
    return changeChequeState(
        db,
        SqlCondition(QStringLiteral("UPDATE Jobs_DetailChecks SET Cheque_Status = ?, Cheque_ReceiptDate = ?, "
                                    "Cheque_FineAmount = ? WHERE BookNo = ? AND Serial_No = ?"),
                     {storedText(Status), storedText(ReceiptDate), qlonglong(FineAmount), qlonglong(BookNo), CheckSerial}),
        QStringLiteral("Jobs_PurchaseCheckout"),
        SqlCondition(QStringLiteral("BookNo = ? AND Serial_No = ?"), {qlonglong(BookNo), CheckSerial}), PaidFrom);
}

QSqlError ProcUpdateReceivedCheckStatus(QSqlDatabase &db, const QString &CheckSerial, const QString &Status,
                                        const QString &ReceiptDate, std::int64_t FineAmount, const TTreasuryPlace *PaidInto,
                                        const QString &ExpectedStatus)
{
    // Serial_No is the key of the received cheques: one row, never several of one serial.
    SqlCondition update(QStringLiteral("UPDATE Jobs_ReceivedCheques SET Cheque_Status = ?, Receipt_Date = ?, "
                                       "Cheque_FineAmount = ? WHERE Serial_No = ?"),
                        {storedText(Status), storedText(ReceiptDate), qlonglong(FineAmount), CheckSerial});
    // The state is tested inside the UPDATE itself, so no other change can slip in between test
    // and write. A cheque in another state matches no row and is refused.
    if (!ExpectedStatus.isEmpty())
        update.append(QStringLiteral(" AND Cheque_Status = ?"), {ExpectedStatus});
    return changeChequeState(db, update, QStringLiteral("Jobs_SaleCheckout"),
                             SqlCondition::equals(QStringLiteral("Serial_No"), CheckSerial), PaidInto);
}

QSqlError ProcCreateCheckSerials(QSqlDatabase &db, const QString &FirstSheetNo, int NumSheets, std::int64_t CheckCode)
{
    // Tested before the DELETE, so a refused serial leaves the book's existing leaves in place.
    if (!ChequeSerialsFit(FirstSheetNo, NumSheets))
        return ProcRefusal(MsgFirstSheetNotNumber);
    const QStringList serials = ChequeLeafSerials(FirstSheetNo, NumSheets);
    // The old leaves go before the new ones are inserted, which lets a book be numbered again. A
    // failure further down leaves the book incomplete unless the caller rolls back.
    if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("DELETE FROM Jobs_DetailChecks WHERE BookNo = ?"),
                                                    {qlonglong(CheckCode)}));
        error.isValid())
        return error;
    // Prepared once and executed for each leaf. Every exec starts the positional binding again, so
    // the four values must be added in column order on each round.
    QSqlQuery insert(db);
    if (!insert.prepare(QStringLiteral("INSERT INTO Jobs_DetailChecks (BookNo, RowNo, Serial_No, Cheque_Status, "
                                       "Cheque_Amount, Cheque_DueDate, Cheque_ReceiptDate) "
                                       "VALUES (?, ?, ?, ?, NULL, NULL, NULL)")))
        return insert.lastError();
    for (int row = 0; row < serials.size(); ++row) {
        insert.addBindValue(qlonglong(CheckCode));
        // RowNo counts from 1, while the list index counts from 0.
        insert.addBindValue(row + 1);
        insert.addBindValue(serials.at(row));
        insert.addBindValue(ChequeStateBlank);
        if (!insert.exec())
            return insert.lastError();
    }
    return QSqlError();
}

namespace TMethods {

bool CreateCheckSerials(const QString &FirstSheetNo, Word NumSheets, std::int64_t CheckCode)
{
    return ExecuteSQLCommand([&](QSqlDatabase &db) { return ProcCreateCheckSerials(db, FirstSheetNo, NumSheets, CheckCode); });
}

// Counts the stored leaves that a new book would collide with: 0 when there are none, -1 when the
// query failed. A caller testing only for more than 0 would take a failure for no collision.
std::int64_t IsChequeSerialNoDuplicate(const QString &SerialNumber, int NumberOfSheets, std::int64_t ExceptBookNo)
{
    QString prefix;
    std::int64_t first = 0;
    SplitCodeAndNumber(SerialNumber, prefix, first);
    // The range includes both ends: 101 with 25 sheets covers 101 to 125. A serial or count that
    // does not fit is searched for its first number alone.
    const std::int64_t last = ChequeSerialsFit(SerialNumber, NumberOfSheets) ? first + NumberOfSheets - 1 : first;
    // The pattern only narrows the rows, since a prefix A also finds AB. The loop below compares
    // the split prefix exactly and the number by value, so leading zeros make no difference.
    SqlCondition samePrefix = SqlCondition::like(QStringLiteral("Serial_No"), prefix, SqlCondition::LikeMode::StartsWith);
    // Keeps a book that is being edited from colliding with its own leaves; 0 leaves no book out.
    if (ExceptBookNo != 0)
        samePrefix.andAlso(SqlCondition(QStringLiteral("BookNo <> ?"), {qlonglong(ExceptBookNo)}));
    QSqlQuery mainQuery;
    if (!OpenSQLQuery(mainQuery, SqlCondition(QStringLiteral("SELECT Serial_No FROM Jobs_DetailChecks") + samePrefix.whereClause(),
                                              samePrefix.values())))
        return -1;
    std::int64_t found = 0;
    while (mainQuery.next()) {
        QString leafPrefix;
        std::int64_t number = 0;
        if (SplitCodeAndNumber(mainQuery.value(0).toString(), leafPrefix, number) && leafPrefix == prefix && number >= first
            && number <= last)
            ++found;
    }
    mainQuery.finish();
    return found;
}

std::int64_t IsFirstSheetNoDuplicate(const QString &FirstSheetNo)
{
    // Looks up the whole serial in the table of books, not a number range among the leaves as the
    // search above does.
    return NameExistsInTable(QStringLiteral("Jobs_ChecksBook"), QStringLiteral("FirstSheetSerialNo"), FirstSheetNo);
}

bool UpdateCheckStatus(std::int64_t BookNo, const QString &CheckSerial, const QString &Status, const QString &IssuedDate,
                       const QString &DueDate, const QString &ReceiptDate, const QString &Recipient, std::int64_t Amount)
{
    return ExecuteSQLCommand([&](QSqlDatabase &db) {
        return ProcUpdateCheckStatus(db, BookNo, CheckSerial, Status, IssuedDate, DueDate, ReceiptDate, Recipient, Amount);
    });
}

bool UpdateCheckStatus2(std::int64_t BookNo, const QString &CheckSerial, const QString &Status, const QString &ReceiptDate,
                        std::int64_t FineAmount, const TTreasuryPlace *PaidFrom)
{
    return ExecuteSQLCommand([&](QSqlDatabase &db) {
        return ProcUpdateCheckStatus2(db, BookNo, CheckSerial, Status, ReceiptDate, FineAmount, PaidFrom);
    });
}

bool UpdateReceivedCheckStatus(const QString &CheckSerial, const QString &Status, const QString &ReceiptDate,
                               std::int64_t FineAmount, const TTreasuryPlace *PaidInto)
{
    return ExecuteSQLCommand([&](QSqlDatabase &db) {
        return ProcUpdateReceivedCheckStatus(db, CheckSerial, Status, ReceiptDate, FineAmount, PaidInto);
    });
}

// Deletes the leaves alone; the book's own row in Jobs_ChecksBook is not touched here.
bool DeleteCheckBook(std::int64_t CheckCode)
{
    return ExecuteSQLCommand(
        SqlCondition(QStringLiteral("DELETE FROM Jobs_DetailChecks WHERE BookNo = ?"), {qlonglong(CheckCode)}));
}

SqlCondition CashBoxFilter()
{
    return SqlCondition::equals(QStringLiteral("PaymentType"), PaymentTypeCashBox);
}

// Like CashBoxFilter, it names columns found in both checkout tables, so either can be passed to
// GetCashAndBankBalance.
SqlCondition BankFilter(std::int64_t BankCode)
{
    return SqlCondition::equals(QStringLiteral("PaymentType"), PaymentTypeBank)
        .andAlso(SqlCondition::equals(QStringLiteral("Bank_Code"), qlonglong(BankCode)));
}

bool GetCashAndBankBalance(const SqlCondition &strFilter, std::int64_t &Balance)
{
    Balance = 0;
    const QString where = strFilter.whereClause();
    // Sale receipts less purchase payments: 500 in and 200 out give 300, and the result may be
    // negative. COALESCE turns the NULL sum of no rows into 0, without which the whole difference
    // would be NULL. The filter stands in both subqueries, so its values are bound twice.
    const SqlCondition query(QStringLiteral("SELECT CAST((SELECT COALESCE(SUM(Amount), 0) FROM Jobs_SaleCheckout%1) - "
                                            "(SELECT COALESCE(SUM(Amount), 0) FROM Jobs_PurchaseCheckout%1) AS BIGINT) AS SumBalance")
                                 .arg(where),
                             strFilter.values() + strFilter.values());
    QVariantList row;
    const bool ok = ReadFirstRow(query, row);
    // A failed read also leaves 0, so only the returned flag tells it from an empty treasury.
    Balance = row.isEmpty() ? 0 : row.first().toLongLong();
    return ok;
}

bool GetBankInformation(std::int64_t BankCode, QString &BankName, QString &AccountNumber)
{
    BankName.clear();
    AccountNumber.clear();
    QVariantList row;
    const bool ok = ReadFirstRow(SqlCondition(QStringLiteral("SELECT Bank_Name, Branch, AccountNumber FROM Jobs_Bank "
                                                             "WHERE Bank_Code = ?"),
                                              {qlonglong(BankCode)}),
                                 row);
    if (!row.isEmpty()) {
        // The name comes back joined with its branch by a hyphen, which stays even when the branch
        // is empty. An unknown bank code gives no row and leaves both texts empty.
        BankName = row.at(0).toString() + QLatin1Char('-') + row.at(1).toString();
        AccountNumber = row.at(2).toString();
    }
    return ok;
}

} // namespace TMethods

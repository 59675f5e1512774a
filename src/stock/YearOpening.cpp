/*
 * Closes the previous financial year inside its own copied database and opens the new one there.
 * One transaction takes a lock, refuses a repeated or misplaced opening, and records the period.
 * It then reads the balances of cash box, banks and persons, the closing stock and the closing
 * books, and only afterwards deletes settled receipts and payments, redates the open ones and
 * writes the opening rows, stock documents and opening document. The two settled conditions are
 * shared by the balance query and the deletes, so what is summed and what is removed follow the
 * same test.
 */
#include "stock/YearOpening.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QVariant>

#include <map>
#include <tuple>

#include "common/DateUnit.h"
#include "data/MasterDataCommands.h"
#include "data/MethodsCheques.h"
#include "data/MethodsGoodsBalance.h"
#include "data/MethodsReports.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/TableNames.h"
#include "data/storage/TemplateOpeningStock.h"
#include "stock/StockValuation.h"
#include "stock/YearOpeningBooks.h"

namespace Stock {

// %1 takes the start of the requested period. The same text serves both the check for an earlier
// record and a key conflict on inserting the new one.
const QString MsgYearAlreadyOpened = QStringLiteral("حسابها و اسناد سال مالي قبل، قبلاً به اين سال مالي (آغاز %1) منتقل شده اند "
                                                    "و دوباره منتقل نمي شوند.");
// %1 is the date of the latest document found and %2 the start of the period, filled in that
// order.
const QString MsgYearHoldsItsOwnRows = QStringLiteral("اين سال مالي اسنادي به تاريخ %1 دارد که از آغاز آن (%2) ديرتر نيست؛ "
                                                      "انتقال حسابها فقط روي نسخه پشتيبان سال مالي قبل انجام مي شود.");

namespace {

namespace R = Db::Jobs_SaleCheckout;
namespace P = Db::Jobs_PurchaseCheckout;
namespace DC = Db::Jobs_DetailChecks;
namespace RC = Db::Jobs_ReceivedCheques;
namespace I = Db::Jobs_Installment;
namespace Y = Db::Jobs_YearOpening;
namespace W = Db::Jobs_Warehouse;
namespace Sub = Db::Subsidiary_Accounts;

// A cheque in one of these states has done its work: its row is settled.
QVariantList closedStates()
{
    // The conditions below write one placeholder per state by hand, four in each IN list. A state
    // added or removed here needs the same change in those lists, or the bound values no longer
    // match the marks.
    return {ChequeStateCollected, ChequeStateBounced, ChequeStateVoid, ChequeStateReturned};
}

// The payments that are settled: no cheque, or a cheque that is closed. An own cheque is known by
// its book and serial (two books may share a serial); a received cheque passed on has no book.
SqlCondition settledPayments()
{
    const QString t = P::Table;
    // The book comparison finds nothing when BookNo is NULL, so the third branch takes over for
    // those rows and looks the serial up among the received cheques. The two IN lists are why
    // closedStates() is bound twice.
    return SqlCondition(QStringLiteral("(COALESCE(%1.%2, '') = '' "
                                       "OR EXISTS (SELECT 1 FROM %3 dc WHERE dc.%4 = %1.%5 AND dc.%6 = %1.%2 AND dc.%7 IN (?, ?, ?, ?)) "
                                       "OR (%1.%5 IS NULL AND EXISTS (SELECT 1 FROM %8 rc WHERE rc.%9 = %1.%2 AND rc.%10 IN (?, ?, ?, ?))))")
                            .arg(t, P::Serial_No, DC::Table, DC::BookNo, P::BookNo, DC::Serial_No, DC::Cheque_Status, RC::Table,
                                 RC::Serial_No, RC::Cheque_Status),
                        closedStates() + closedStates());
}

// The receipts that are settled: no cheque and no installment, a closed received cheque, or a
// collected installment. An installment's row carries no serial, so an open one stays by its plan.
SqlCondition settledReceipts()
{
    const QString t = R::Table;
    // Both plan codes must be present for a row to count as an installment; with either one NULL
    // and no serial it is settled at once. With both present and no serial, only the last branch
    // can settle it, when the installment has the collected state. That state is bound last
    // because its mark comes last.
    return SqlCondition(
        QStringLiteral("((COALESCE(%1.%2, '') = '' AND (%1.%3 IS NULL OR %1.%4 IS NULL)) "
                       "OR EXISTS (SELECT 1 FROM %5 rc WHERE rc.%6 = %1.%2 AND rc.%7 IN (?, ?, ?, ?)) "
                       "OR EXISTS (SELECT 1 FROM %8 i WHERE i.%9 = %1.%3 AND i.%10 = %1.%4 AND i.%11 = ?))")
            .arg(t, R::Serial_No, R::InstallmentList_Code, R::Installment_Code, RC::Table, RC::Serial_No, RC::Cheque_Status,
                 I::Table, I::InstallmentList_Code, I::Installment_Code, I::Installment_Status),
        closedStates() + QVariantList{ChequeStateCollected});
}

// The state of a row's cheque as the turnover of the cash box and the banks reads it: the own
// cheque's by book and serial, else the received cheque's; empty without a cheque.
QString chequeState(const QString &table, bool ownCheques)
{
    // MAX makes the subquery yield exactly one value: NULL when no cheque matches, and a single
    // state when several rows share the serial. The NULL lets the COALESCE below move on to its
    // next choice.
    const QString received = QStringLiteral("(SELECT MAX(rc.%1) FROM %2 rc WHERE rc.%3 = %4.%5)")
                                 .arg(RC::Cheque_Status, RC::Table, RC::Serial_No, table, R::Serial_No);
    if (!ownCheques)
        return QStringLiteral("COALESCE(%1, '')").arg(received);
    const QString own = QStringLiteral("(SELECT MAX(dc.%1) FROM %2 dc WHERE dc.%3 = %4.%5 AND dc.%6 = %4.%7)")
                            .arg(DC::Cheque_Status, DC::Table, DC::BookNo, table, P::BookNo, DC::Serial_No, P::Serial_No);
    // The order matters: the cheque found by book and serial wins, and the received cheque is
    // asked only when that lookup gives NULL, as it does for a row without a book.
    return QStringLiteral("COALESCE(%1, %2, '')").arg(own, received);
}

// One line of the opening cash and bank balances. Amount is signed, so an overdrawn place is
// negative, and BankCode is 0 for the cash box.
struct TPlaceBalance {
    QString PaymentType;
    std::int64_t BankCode = 0;
    std::int64_t Amount = 0;
};

// The cash box and each bank account that moved: receipts less payments of the rows whose cheque,
// if any, is collected.
QSqlError placeBalances(QSqlDatabase &db, std::vector<TPlaceBalance> &places)
{
    // Builds one half of the union. The payments table is read with the column names of the
    // receipts table, so the two must keep the same names for these columns. The sign is put
    // before the amount, so payments subtract in the outer SUM.
    const auto side = [](const QString &table, bool ownCheques, const QString &sign) {
        // The state test accepts the empty text, meaning no cheque, or the one bound state.
        // Cheques in other states, bounced or void ones included, do not move the balance.
        return QStringLiteral("SELECT %1.%2 AS PaymentType, COALESCE(%1.%3, 0) AS Bank_Code, %4 COALESCE(%1.%5, 0) AS Amount "
                              "FROM %1 WHERE %1.%2 IN (?, ?) AND %6 IN ('', ?)")
            .arg(table, R::PaymentType, R::Bank_Code, sign, R::Amount, chequeState(table, ownCheques));
    };
    // Bound once for each half, in the order of its marks: two payment types, then the state. The
    // cash box type in front of them belongs to the CASE, which stands earlier in the text.
    const QVariantList values{PaymentTypeBank, PaymentTypeCashBox, ChequeStateCollected};
    // The cash box is one place whatever bank code its rows carry.
    const SqlCondition query(QStringLiteral("SELECT PaymentType, Bank, CAST(SUM(Amount) AS BIGINT) FROM (SELECT PaymentType, "
                                            "CASE WHEN PaymentType = ? THEN 0 ELSE Bank_Code END AS Bank, Amount FROM (%1 UNION ALL %2) U) T "
                                            "GROUP BY PaymentType, Bank ORDER BY PaymentType, Bank")
                                 .arg(side(R::Table, false, QString()), side(P::Table, true, QStringLiteral("-"))),
                             QVariantList{PaymentTypeCashBox} + values + values);
    QList<QVariantList> rows;
    if (QSqlError error = ProcReadRows(db, query, rows); error.isValid())
        return error;
    for (const QVariantList &row : rows) {
        // A bank row with code 0 is taken as cash box too. It was grouped apart in the query, so
        // the cash box can appear twice in the list; each entry becomes its own opening row and
        // the amounts still add up.
        const bool cashBox = row.at(0).toString() == PaymentTypeCashBox || row.at(1).toLongLong() == 0;
        places.push_back({cashBox ? PaymentTypeCashBox : PaymentTypeBank, cashBox ? 0 : row.at(1).toLongLong(),
                          row.at(2).toLongLong()});
    }
    return QSqlError();
}

// Each person's balance, debit positive: the trade of the previous period, and every settled
// receipt and payment up to its end (one carried over from an earlier year too, once it is
// settled). The rows that stay open are counted when they are settled, not now.
QSqlError personBalances(QSqlDatabase &db, const TYearOpeningRequest &request, std::map<std::int64_t, std::int64_t> &balances)
{
    const SqlCondition trade = TMethods::CalculateAllSalePurchasePayOffAmount(request.FromDate, request.ToDate);
    // Sales and purchase returns raise what the person owes; purchases, sale returns and expenses
    // lower it. With sales of 500, returns of 50 and a settled receipt of 300, the balance is 150
    // debit.
    SqlCondition total(QStringLiteral("SELECT PersonCode, CAST(SUM(B) AS BIGINT) FROM (SELECT PersonCode, SumSaleAmount "
                                      "- SumReturnSaleAmount - SumPurchaseAmount + SumReturnPurchaseAmount - SumExpenseAmount AS B "
                                      "FROM ("));
    total.append(trade.sql(), trade.values()).append(QStringLiteral(") F"));
    // Dates are compared as text, so this value sorts after any real date and an empty end leaves
    // the settled rows unbounded.
    const QString end = request.ToDate.isEmpty() ? QStringLiteral("9999/99/99") : request.ToDate;
    // Payments add to the balance and receipts subtract from it. A row without a date reads as the
    // empty text and so falls before any end.
    for (const auto &[table, settled, sign] : {std::tuple{P::Table, settledPayments(), QString()},
                                               {R::Table, settledReceipts(), QStringLiteral("-")}}) {
        total.append(QStringLiteral(" UNION ALL SELECT %1.%2, %3 COALESCE(%1.%4, 0) FROM %1 WHERE %1.%2 IS NOT NULL AND %1.%2 <> 0 "
                                    "AND COALESCE(%1.%5, '') <= ? AND ")
                         .arg(table, R::Person_Code, sign, R::Amount, R::PayOff_Date),
                     {end});
        // The condition's values are appended right after the end date, in step with the marks in
        // the text. Changing the order of the pieces means changing the order of the values.
        total.append(settled.sql(), settled.values());
    }
    total.append(QStringLiteral(") T GROUP BY PersonCode ORDER BY PersonCode"));
    QList<QVariantList> rows;
    if (QSqlError error = ProcReadRows(db, total, rows); error.isValid())
        return error;
    // Zero balances are dropped here, which lets OpenYear treat whatever is not positive as a
    // credit.
    for (const QVariantList &row : rows)
        if (const std::int64_t balance = row.at(1).toLongLong(); balance != 0)
            balances[row.at(0).toLongLong()] = balance;
    return QSqlError();
}

// The opening stock: a document per warehouse with stock, in the order of the warehouses' codes,
// each goods item at its moving average over the whole previous year.
QSqlError openingStock(QSqlDatabase &db, const TYearOpeningRequest &request, QList<TOpeningStockDocument> &documents,
                       std::vector<TLeftGoods> &leftOut)
{
    // No dates are set, so the costing covers every movement in the database and ClosingQty is the
    // stock after the last one. The request's dates play no part here; only its precision is used,
    // further down.
    TValuationRequest valuation;
    valuation.Method = TCostMethod::MovingAverage;
    valuation.Scope.PerWarehouse = true;
    std::vector<TGoodsFigures> figures;
    if (QSqlError error = ValueStock(db, valuation, figures); error.isValid())
        return error;

    QList<QVariantList> goods;
    if (QSqlError error = ProcReadRows(db, SqlCondition(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = 4")
                                                            .arg(Sub::Sub_Code, Sub::General_Code, Sub::Unit_Name, Sub::SubAcc_Name,
                                                                 Sub::Table, Sub::Group_Code)),
                                       goods);
        error.isValid())
        return error;
    // Keyed by Sub_Code. The rows keep the order of the SELECT, and the loop below reads them by
    // position: 1 is the general code, 2 the unit and 3 the name.
    QHash<std::int64_t, QVariantList> accounts;
    for (const QVariantList &row : goods)
        accounts.insert(row.at(0).toLongLong(), row);

    QList<QVariantList> warehouses;
    if (QSqlError error = ProcReadRows(db, SqlCondition(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(W::Warehouse_Code, W::Table)),
                                       warehouses);
        error.isValid())
        return error;
    // Holds positions in the list rather than pointers, since appending may move the documents.
    // Each warehouse gets a document here, even if no stock ever lands in it.
    QHash<std::int64_t, qsizetype> documentOf;
    for (const QVariantList &row : warehouses) {
        documentOf.insert(row.at(0).toLongLong(), documents.size());
        documents.append(TOpeningStockDocument{row.at(0).toLongLong(), {}});
    }

    const Quantity negligible = NegligibleStock(request.PrecisionNums);
    for (const TGoodsFigures &f : figures) {
        if (f.ClosingQty == 0 || !accounts.contains(f.Goods))
            continue;
        const QVariantList &account = accounts.value(f.Goods);
        const auto document = documentOf.find(f.Warehouse);
        // Stock of a warehouse no longer defined has no document to go in: it is listed, not lost silently.
        if (f.ClosingQty <= negligible || document == documentOf.end()) {
            // Negative stock comes here as well, being below the threshold, so an opening document
            // never receives a negative quantity.
            leftOut.push_back({f.Warehouse, f.Goods, f.ClosingQty, account.at(3).toString()});
            continue;
        }
        // Quantities are whole numbers scaled by QuantityScale; the division gives units. With a
        // scale of 1000, for instance, 2500 would become 2.5.
        documents[*document].Rows.append(TOpeningStockRow{account.at(1).toLongLong(), f.Goods, account.at(2).toString(),
                                          double(f.ClosingQty) / double(QuantityScale), f.ClosingRate()});
    }
    return QSqlError();
}

// The receipts and payments still open (a cheque not yet collected, an own cheque not yet cashed)
// go on in the new year: they take its first day, so that every report of the year, whatever its
// dates, counts them in the person's balance alike. The cheque keeps its own dates.
QSqlError redateCarriedRows(QSqlDatabase &db, const TYearOpeningRequest &request)
{
    // The statement does not test whether a row is open. It relies on the settled rows having been
    // deleted already; run earlier, it would move their dates too. Undated rows take the first day
    // as well, while a date on or after it is left alone.
    for (const QString &table : {P::Table, R::Table})
        if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("UPDATE %1 SET %2 = ? WHERE COALESCE(%2, '') < ?")
                                                            .arg(table, R::PayOff_Date),
                                                        {request.PeriodStart, request.PeriodStart}));
            error.isValid())
            return error;
    return QSqlError();
}

QSqlError insertRows(QSqlDatabase &db, const QString &table, const QString &columns, const QList<QVariantList> &rows)
{
    // One mark per column, counted by the commas: four columns hold three commas, giving "?, ?, ?,
    // ?, ", and the last two characters are cut off. A column name must therefore hold no comma,
    // and each row must list its values in column order.
    const QString marks = QStringLiteral("?, ").repeated(columns.count(QLatin1Char(',')) + 1).chopped(2);
    for (const QVariantList &row : rows)
        if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, marks), row));
            error.isValid())
            return error;
    return QSqlError();
}

} // namespace

QSqlError OpenYear(const TConnectionString &target, const TYearOpeningRequest &request, TYearOpeningResult &result)
{
    result = TYearOpeningResult();
    QSqlError error;
    QSqlDatabase db = OwnConnection(target, &error);
    if (db.isOpen())
        error = OpenYear(db, request, result);
    // The handle is dropped before the connections are closed, because Qt expects no QSqlDatabase
    // copy to be in use when its connection is removed.
    db = QSqlDatabase();
    CloseOwnConnections();
    return error;
}

// Fills the request from the main database. On false the query failed and the request holds only
// the period's start and the precision, so it must not be used.
bool CurrentYearOpeningRequest(const TConnectionInfo &info, int precisionNums, TYearOpeningRequest &request)
{
    namespace F = Db::Financial_Period2;
    request = TYearOpeningRequest();
    request.PeriodStart = info.CurrentPeriod.BeginDate.text();
    request.PrecisionNums = precisionNums;
    QSqlQuery query;
    // c is the current period and p any period of the same firm that ended before it starts. The
    // latest end wins, and the higher period code breaks a tie.
    const SqlCondition previous(QStringLiteral("SELECT p.%1, p.%2 FROM %3 p JOIN %3 c ON c.%4 = p.%4 WHERE c.%5 = ? AND p.%2 < ? "
                                               "ORDER BY p.%2 DESC, p.%5 DESC LIMIT 1")
                                    .arg(F::Begin_Period, F::End_Period, F::Table, F::Firm_Code, F::Period_Code),
                                {int(info.CurrentPeriod.PeriodCode), request.PeriodStart});
    if (!TMethods::OpenSQLQuery(query, TMethods::GetConnectionString(info, MainDataBaseName), previous))
        return false;
    if (query.next()) {
        request.FromDate = query.value(0).toString();
        request.ToDate = query.value(1).toString();
    } else {
        // The Solar year before the period's, to its true last day.
        const int year = request.PeriodStart.left(4).toInt() - 1;
        // A start of 1404/01/01 gives 1403/01/01 to 1403/12/30, as 1403 is a leap year; in a
        // common year the last day is 29. The year is taken from the first four characters of the
        // start.
        request.FromDate = QStringLiteral("%1/01/01").arg(year, 4, 10, QLatin1Char('0'));
        request.ToDate = QStringLiteral("%1/12/%2").arg(year, 4, 10, QLatin1Char('0')).arg(TFarDate::DaysInMonth(Shamsi, year, 12));
    }
    query.finish();
    return true;
}

Quantity NegligibleStock(int precisionNums)
{
    // Gives a tenth of the last decimal place in use. Precision 2 divides three times, leaving a
    // thousandth of a unit against a smallest step of a hundredth. If the division runs down to 0,
    // only stock below zero counts as negligible.
    Quantity tenth = QuantityScale;
    for (int i = 0; i <= precisionNums && tenth > 0; ++i)
        tenth /= 10;
    return tenth;
}

QSqlError OpenYear(QSqlDatabase &db, const TYearOpeningRequest &request, TYearOpeningResult &result)
{
    result = TYearOpeningResult();
    // Keeps the reason in the result and returns it as an error too, so the caller can tell a
    // refusal from a database failure by whether Refusal is filled.
    const auto refuse = [&](const QString &why) {
        result.Refusal = why;
        return ProcRefusal(why);
    };
    QSqlError error = ProcInTransaction(db, [&]() -> QSqlError {
        // Taken first: a second opening waits here, then finds the first one's record.
        if (QSqlError error = ProcLockTable(db, Y::Table); error.isValid())
            return error;
        std::int64_t opened = 0;
        // The comparison is "at or after", so a recorded opening of a later year also blocks this
        // one, while the record of an earlier year does not.
        if (QSqlError error = ProcReadNumber(db, SqlCondition(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 >= ?")
                                                                  .arg(Y::Table, Y::Period_Start),
                                                              {request.PeriodStart}),
                                             opened);
            error.isValid())
            return error;
        if (opened > 0)
            return refuse(MsgYearAlreadyOpened.arg(request.PeriodStart));
        std::int64_t documents = 0;
        QString latest;
        if (QSqlError error = ProcYearDocuments(db, QString(), documents, latest); error.isValid())
            return error;
        // Text comparison works as date order because the parts are zero-padded, year first. A
        // document on the very first day is enough to refuse.
        if (!latest.isEmpty() && latest >= request.PeriodStart)
            return refuse(MsgYearHoldsItsOwnRows.arg(latest, request.PeriodStart));
        // The record goes in before the long work, so a key conflict shows up here and is answered
        // with the same refusal as the count above.
        if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                                                            .arg(Y::Table, Y::Period_Start, Y::From_Date, Y::To_Date),
                                                        {request.PeriodStart, request.FromDate, request.ToDate}));
            error.isValid())
            return ProcIsKeyConflict(error) ? refuse(MsgYearAlreadyOpened.arg(request.PeriodStart)) : error;

        // Everything is read before anything settled goes.
        std::vector<TPlaceBalance> places;
        std::map<std::int64_t, std::int64_t> people;
        QList<TOpeningStockDocument> stock;
        if (QSqlError error = placeBalances(db, places); error.isValid())
            return error;
        if (QSqlError error = personBalances(db, request, people); error.isValid())
            return error;
        if (QSqlError error = openingStock(db, request, stock, result.LeftOut); error.isValid())
            return error;
        TYearBooks books;
        if (QSqlError error = ReadClosingBooks(db, request.PeriodStart, books, result.Refusal); error.isValid())
            return error;

        // The deletes must also come before the opening rows are inserted: those name no serial
        // and no installment, so they would meet these conditions and be removed at once.
        for (const auto &[table, settled] : {std::pair{P::Table, settledPayments()}, {R::Table, settledReceipts()}})
            if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("DELETE FROM %1 WHERE ").arg(table) + settled.sql(),
                                                            settled.values()));
                error.isValid())
                return error;

        if (QSqlError error = redateCarriedRows(db, request); error.isValid())
            return error;

        QList<QVariantList> placeRows, creditRows, debitRows;
        // Places go into the receipts table whatever their sign, so an overdrawn bank gets a
        // negative receipt. The cash box is stored with a typed NULL as its bank code, not with 0.
        for (const TPlaceBalance &place : places)
            placeRows.append({OpeningBalanceKind, qlonglong(place.Amount), request.PeriodStart, place.PaymentType,
                              place.BankCode == 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(qlonglong(place.BankCode))});
        for (const auto &[person, balance] : people) {
            // The side follows how personBalances counts: payments raise a balance and receipts
            // lower it. A balance of 150 becomes a payment of 150, and one of -300 a receipt of
            // 300, so the new year starts from the same figures.
            if (balance > 0)
                debitRows.append({qlonglong(person), OpeningDebitKind, qlonglong(balance), request.PeriodStart});
            else
                creditRows.append({qlonglong(person), OpeningCreditKind, qlonglong(-balance), request.PeriodStart});
        }
        if (QSqlError error = insertRows(db, R::Table, QStringLiteral("%1, %2, %3, %4, %5").arg(R::Amount_Type, R::Amount, R::PayOff_Date,
                                                                                                  R::PaymentType, R::Bank_Code),
                                         placeRows);
            error.isValid())
            return error;
        const QString personColumns = QStringLiteral("%1, %2, %3, %4").arg(R::Person_Code, R::Amount_Type, R::Amount, R::PayOff_Date);
        if (QSqlError error = insertRows(db, P::Table, personColumns, debitRows); error.isValid())
            return error;
        if (QSqlError error = insertRows(db, R::Table, personColumns, creditRows); error.isValid())
            return error;
        result.PlaceRows = int(placeRows.size());
        result.PersonRows = int(debitRows.size() + creditRows.size());

        // The stock documents are numbered after the highest purchase code in use: with 57 as the
        // highest, 58 is passed on as the first.
        std::int64_t last = 0;
        if (QSqlError error = ProcReadNumber(db, SqlCondition(QStringLiteral("SELECT MAX(%1) FROM %2")
                                                                  .arg(Db::Jobs_Purchase::Purchase_Code, Db::Jobs_Purchase::Table)),
                                             last);
            error.isValid())
            return error;
        // Only documents with rows are counted, since a warehouse without stock still has an empty
        // one in the list.
        for (const TOpeningStockDocument &document : stock)
            result.Documents += document.Rows.isEmpty() ? 0 : 1;
        if (QSqlError error = Proc_CreateOpeningStock(db, last + 1, request.PeriodStart, stock); error.isValid())
            return error;
        return IssueOpeningDocument(db, request.PeriodStart, books, result.OpeningDocument);
    });
    // After a plain failure the counts and the left-out goods gathered so far are cleared, as they
    // describe an opening that did not finish. A refusal keeps the result, because its text is
    // what the caller shows.
    if (error.isValid() && result.Refusal.isEmpty())
        result = TYearOpeningResult();
    return error;
}

} // namespace Stock

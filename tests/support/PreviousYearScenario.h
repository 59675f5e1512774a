#pragma once

// A previous year (1403/01/01 to 1403/12/30) to open 1404 from, with what the opening must
// carry, settle and leave out:
//
//   cash box: 400 from the buyer, 300 of a collected installment, 700 to the seller -> 0
//   bank 7:   5,000 from the landlord, own cheques to the seller collected (1,000 of book 1 serial
//             "100", 250 of serial "099" carried from 1402), an open own cheque of book 2 with the
//             same serial "100" (500) not counted -> 3,750
//   seller:   bought 2,450 from; paid 700 + 1,000 + 250 -> credit 500 (the open cheque stays)
//   landlord: paid us 5,000 for nothing -> credit 5,000
//   buyer:    sold 1,400 to; paid 400 and an installment of 300 -> debit 700; an open
//             installment's row (200) and an open received cheque (600) stay, not counted
//   stock:    warehouse 1: rice 15 at 115, tea -1 (left out); warehouse 2: nothing;
//             warehouse 3: sugar 5 at 20, salt 0.0004 (left out with two decimals)
//   purchases coded 118 to 120, so the opening documents are first coded 121 and up.

#include "data/MethodsCheques.h"
#include "support/YearBuilder.h"

namespace previous_year {

inline const QString PeriodStart = QStringLiteral("1404/01/01");
inline const QString FromDate = QStringLiteral("1403/01/01");
inline const QString ToDate = QStringLiteral("1403/12/30");
inline constexpr qint64 Rice = 4010001, Tea = 4010002, Salt = 4010003, Sugar = 4010004;
inline constexpr qint64 Bank = 7;

struct People {
    qint64 seller = 0, landlord = 0, buyer = 0;
};

inline People Fill(YearBuilder &year)
{
    year.goods(Rice, QStringLiteral("برنج"), QStringLiteral("کیلوگرم"))
        .goods(Tea, QStringLiteral("چای"), QStringLiteral("بسته"))
        .goods(Salt, QStringLiteral("نمک"), QStringLiteral("کیلوگرم"))
        .goods(Sugar, QStringLiteral("شکر"), QStringLiteral("کیلوگرم"));
    People p;
    p.seller = year.person(QStringLiteral("مریم"), QStringLiteral("احمدی"));
    p.landlord = year.person(QStringLiteral("رضا"), QStringLiteral("کریمی"));
    p.buyer = year.person(QStringLiteral("علی"), QStringLiteral("رضایی"));
    for (const auto &[code, name] : {std::pair{1, "A"}, {2, "B"}, {3, "C"}})
        year.exec(QStringLiteral("INSERT INTO Jobs_Warehouse (Warehouse_Code, Warehouse_Name) VALUES (?, ?)"),
                  {code, QString::fromLatin1(name)});
    year.exec(QStringLiteral("INSERT INTO Jobs_Bank (Bank_Code, Bank_Name, Branch, AccountNumber) VALUES (?, 'ملت', 'مرکزی', '123')"),
              {Bank});

    const auto inWarehouse = [&](const char *table, const char *key, int code, qint64 warehouse, bool person) {
        year.exec(QStringLiteral("UPDATE %1 SET Warehouse_Code = ?%2 WHERE %3 = ?")
                      .arg(QLatin1String(table), person ? QString() : QStringLiteral(", Person_Code = NULL"), QLatin1String(key)),
                  {warehouse, code});
    };
    year.purchase(118, QStringLiteral("1403/02/01"), p.seller, {{10, 100, 0, 0, 0, Rice}, {3, 50, 0, 0, 0, Tea}}, 3);
    inWarehouse("Jobs_Purchase", "Purchase_Code", 118, 1, true);
    year.purchase(119, QStringLiteral("1403/03/01"), p.seller, {{10, 130, 0, 0, 0, Rice}}, 3);
    inWarehouse("Jobs_Purchase", "Purchase_Code", 119, 1, true);
    year.purchase(120, QStringLiteral("1403/04/01"), p.seller, {{1.0004, 10, 0, 0, 0, Salt}, {5, 20, 0, 0, 0, Sugar}}, 3);
    inWarehouse("Jobs_Purchase", "Purchase_Code", 120, 3, false);
    year.sale(1, QStringLiteral("1403/05/01"), p.buyer, {{5, 200, 0, 0, 0, Rice}, {4, 100, 0, 0, 0, Tea}}, QString(), 3);
    inWarehouse("Jobs_Sale", "Sale_Code", 1, 1, true);
    year.sale(2, QStringLiteral("1403/06/01"), p.buyer, {{1, 30, 0, 0, 0, Salt}}, QString(), 3);
    inWarehouse("Jobs_Sale", "Sale_Code", 2, 3, false);

    const QString cash = PaymentTypeCashBox, bank = PaymentTypeBank;
    const QVariant none = QVariant(QMetaType(QMetaType::LongLong));
    const QVariant noText = QVariant(QMetaType(QMetaType::QString));
    const auto receipt = [&](qint64 person, qint64 amount, const char *date, const QVariant &type, const QVariant &bankCode,
                             const QVariant &serial, const QVariant &list, const QVariant &installment) {
        year.exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, PaymentType, "
                                 "Bank_Code, Serial_No, InstallmentList_Code, Installment_Code) VALUES (?, 'دريافت', ?, ?, ?, ?, ?, ?, ?)"),
                  {person, amount, QString::fromLatin1(date), type, bankCode, serial, list, installment});
    };
    const auto payment = [&](qint64 person, qint64 amount, const char *date, const QVariant &type, const QVariant &bankCode,
                             const QVariant &book, const QVariant &serial) {
        year.exec(QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, PaymentType, "
                                 "Bank_Code, BookNo, Serial_No) VALUES (?, 'پرداخت', ?, ?, ?, ?, ?, ?)"),
                  {person, amount, QString::fromLatin1(date), type, bankCode, book, serial});
    };
    receipt(p.buyer, 400, "1403/05/01", cash, none, noText, none, none);
    receipt(p.landlord, 5000, "1403/05/02", bank, Bank, noText, none, none);
    payment(p.seller, 700, "1403/05/03", cash, none, none, noText);

    for (const auto &[book, first] : {std::pair{1, "001"}, {2, "100"}})
        year.exec(QStringLiteral("INSERT INTO Jobs_ChecksBook (BookNo, FirstSheetSerialNo, NumberOfSheets, Bank_Code) VALUES (?, ?, 100, ?)"),
                  {book, QString::fromLatin1(first), Bank});
    const auto leaf = [&](int book, int row, const char *serial, const QString &state, qint64 amount) {
        year.exec(QStringLiteral("INSERT INTO Jobs_DetailChecks (BookNo, RowNo, Serial_No, Cheque_Status, Cheque_Amount) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {book, row, QString::fromLatin1(serial), state, amount});
    };
    leaf(1, 99, "099", ChequeStateCollected, 250);
    leaf(1, 100, "100", ChequeStateCollected, 1000);
    leaf(2, 1, "100", ChequeStateIssued, 500);
    payment(p.seller, 250, "1402/12/20", bank, Bank, 1, QStringLiteral("099"));
    payment(p.seller, 1000, "1403/07/01", bank, Bank, 1, QStringLiteral("100"));
    payment(p.seller, 500, "1403/11/01", bank, Bank, 2, QStringLiteral("100"));

    year.exec(QStringLiteral("INSERT INTO Jobs_InstallmentList (InstallmentList_Code, Person_Code, Installment_Date) VALUES (1, ?, '1403/05/01')"),
              {p.buyer});
    year.exec(QStringLiteral("INSERT INTO Jobs_Installment (InstallmentList_Code, Installment_Code, Installment_Amount, Installment_Status) "
                             "VALUES (1, 1, 300, ?), (1, 2, 200, ?)"),
              {ChequeStateCollected, ChequeStateIssued});
    receipt(p.buyer, 300, "1403/08/01", cash, none, noText, 1, 1);
    receipt(p.buyer, 200, "1403/10/01", noText, none, noText, 1, 2);

    year.exec(QStringLiteral("INSERT INTO Jobs_ReceivedCheques (Serial_No, Person_Code, Cheque_Amount, Cheque_Status) "
                             "VALUES ('R9', ?, 600, ?)"),
              {p.buyer, ChequeStateHeld});
    receipt(p.buyer, 600, "1403/09/01", noText, none, QStringLiteral("R9"), none, none);
    return p;
}

// The receipts and payments after the opening, as "person|kind|amount|date|place|bank|serial|list|installment"
// (payments: "person|kind|amount|date|place|bank|book|serial"), in the order of these queries.
inline const QString ReceiptRows = QStringLiteral(
    "SELECT COALESCE(Person_Code, 0), Amount_Type, Amount, PayOff_Date, COALESCE(PaymentType, ''), COALESCE(Bank_Code, 0), "
    "COALESCE(Serial_No, ''), COALESCE(InstallmentList_Code, 0), COALESCE(Installment_Code, 0) FROM Jobs_SaleCheckout "
    "ORDER BY COALESCE(Person_Code, 0), Amount, COALESCE(Bank_Code, 0), Row_No");
inline const QString PaymentRows = QStringLiteral(
    "SELECT COALESCE(Person_Code, 0), Amount_Type, Amount, PayOff_Date, COALESCE(PaymentType, ''), COALESCE(Bank_Code, 0), "
    "COALESCE(BookNo, 0), COALESCE(Serial_No, '') FROM Jobs_PurchaseCheckout "
    "ORDER BY COALESCE(Person_Code, 0), Amount, Row_No");
inline const QString PurchaseRows = QStringLiteral(
    "SELECT h.Purchase_Code, h.Conjunction_No, h.Purchase_Date, h.Warehouse_Code, h.EntryType_Tag, "
    "COALESCE(h.Person_Code, 0), d.Entry_No, d.Sub_Code, d.UnitName, CAST(ROUND(d.Quantity * 10000) AS BIGINT), d.Price "
    "FROM Jobs_Purchase h JOIN Jobs_Purchase_Detail d ON d.Purchase_Code = h.Purchase_Code ORDER BY h.Purchase_Code, d.Entry_No");

// The stock figures that are not all 0, as "goods|warehouse|date|net|in|out|rows in|rows out" in units.
inline const QString StockFigureRows = QStringLiteral(
    "SELECT Sub_Code, Warehouse_Code, Stock_Date, Quantity, Entry_Quantity, Exit_Quantity, Entry_Rows, Exit_Rows "
    "FROM Jobs_GoodsStock WHERE Quantity <> 0 OR Entry_Rows <> 0 OR Exit_Rows <> 0 ORDER BY Sub_Code, Warehouse_Code, Stock_Date");

// The year's triggers, each with its table, whether it is on and its definition (without the
// year's schema, so that two years compare).
inline QString TriggerRows(DbEngine engine)
{
    return engine == DbEngine::PostgreSQL
               ? QStringLiteral("SELECT c.relname, t.tgname, t.tgenabled, REPLACE(pg_get_triggerdef(t.oid), current_schema() || '.', '') "
                                "FROM pg_trigger t "
                                "JOIN pg_class c ON c.oid = t.tgrelid WHERE c.relnamespace = CAST(current_schema() AS regnamespace) "
                                "AND NOT t.tgisinternal ORDER BY c.relname, t.tgname")
               : QStringLiteral("SELECT tbl_name, name, sql FROM sqlite_master WHERE type = 'trigger' ORDER BY tbl_name, name");
}

// What the year holds, to compare a year with itself before and after.
inline QStringList FingerprintQueries()
{
    return {ReceiptRows, PaymentRows, PurchaseRows,
            QStringLiteral("SELECT Sale_Code, Sale_Date FROM Jobs_Sale ORDER BY Sale_Code"),
            QStringLiteral("SELECT Period_Start FROM Jobs_YearOpening ORDER BY Period_Start")};
}

} // namespace previous_year

#pragma once

// A year database with the business's own row, a few goods and people, and helpers that write
// sale, purchase, expense and depreciation documents and settlements straight into its tables,
// for the printed documents to read.

#include <QFile>

#include "data/YearTestSupport.h"
#include "reports/DmReportsUnit.h"
#include "reports/ReportConventionsUnit.h"
#include "reports/ReportSettingsUnit.h"
#include "reports/printing/TradeDocumentPrints.h"
#include "support/PrintedRows.h"

using SaleRow = TestDocRow;

class TradeDocuments : public YearDataBase
{
protected:
    void SetUp() override
    {
        YearDataBase::SetUp();
        if (HasFatalFailure())
            return;
        SetReportWindows(nullptr);
        CurrentConnInfo.CurrentPeriod.BeginDate = QStringLiteral("1403/01/01");
        CompanyInfo.CompanyName = QStringLiteral("فروشگاه نمونه");
        exec(QStringLiteral("INSERT INTO Jobs (Job_Code, FirstName, LastName, NationalIdentity, EconomicCode, PostalCode, "
                            "LicenseCode, Telephone, Mobile, Address) VALUES (1, ?, ?, '10101010101', '411111111111', "
                            "'1234567890', '5521', '021-88001122', '09120000000', ?)"),
             {QStringLiteral("علی"), QStringLiteral("رضایی"), QStringLiteral("تهران، خیابان انقلاب")});
        year.account(4, 401, 4010001, QStringLiteral("برنج هاشمی"), QStringLiteral("کیلوگرم"), QStringLiteral("کالا"),
                     QStringLiteral("مواد غذایی"))
            .goods(4010002, QStringLiteral("روغن Ladan 810g"), QStringLiteral("عدد"))
            .account(6, 601, 6010001, QStringLiteral("اجاره"), QVariant(), QStringLiteral("هزینه ها"),
                     QStringLiteral("هزینه های عمومی"));
        exec(QStringLiteral("INSERT INTO Detail_Accounts (Detail_Code, Sub_Code, General_Code, DetAcc_Name) VALUES (60100011, 6010001, 601, ?)"),
             {QStringLiteral("اجاره انبار")});
        buyer = person(QStringLiteral("مریم"), QStringLiteral("احمدی"));
        seller = person(QStringLiteral("شرکت"), QStringLiteral("پخش البرز"));
    }

    void TearDown() override
    {
        SetReportWindows(nullptr);
        YearDataBase::TearDown();
    }

    qint64 person(const QString &first, const QString &last)
    {
        return year.person(first, last,
                           {QStringLiteral("0012345678"), QStringLiteral("09121111111"), QStringLiteral("021-1"), QStringLiteral("کرج")});
    }

    void sale(int code, const QString &date, qint64 personCode, const QList<SaleRow> &rows,
              const QString &remarks = QString(), int exitTag = 1)
    {
        year.sale(code, date, personCode, rows, remarks, exitTag);
    }

    void purchase(int code, const QString &date, qint64 personCode, const QList<SaleRow> &rows, int entryTag = 1)
    {
        year.purchase(code, date, personCode, rows, entryTag);
    }

    // An expense of rows on the first expense account, each taxed a tenth of its amount.
    void expense(int code, const QString &date, qint64 personCode, const QList<qint64> &amounts)
    {
        QList<TestExpenseRow> rows;
        for (qint64 a : amounts)
            rows.append({a, a / 10});
        year.expense(code, date, personCode, rows);
    }

    void depreciation(int code, const QString &date, qint64 general, qint64 sub, qint64 detail, qint64 amount)
    {
        year.depreciation(code, date, general, sub, detail, amount);
    }

    // Money received from or paid to the person, into or out of a place (PaymentTypeCashBox,
    // PaymentTypeBank, or none); a payment may settle an expense.
    void receipt(qint64 personCode, const QString &date, qint64 amount, const QString &place = QString())
    {
        exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount, PayOff_Date, PaymentType) VALUES (?, ?, ?, ?)"),
             {personCode, amount, date, place.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(place)});
    }

    void payment(qint64 personCode, const QString &date, qint64 amount, const QString &place = QString(), int expenseCode = 0)
    {
        exec(QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount, PayOff_Date, PaymentType, Expense_Code) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {personCode, amount, date, place.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(place),
              expenseCode == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(expenseCode)});
    }

    // Stored settings changed before a print.
    void storeSettings(const std::function<void(TReportSettings &)> &change)
    {
        TReportSettings s;
        LoadReportSettings(s);
        change(s);
        SaveReportSettings(s);
    }

    // The document of the last print through the entry points (to the preview, no windows).
    const ReportDocument &printed() const { return *DM_Reports().LastDocument(); }

    // Every page's texts of cells and free texts, to look for a text.
    static bool pageHasText(const ReportDocument &doc, int page, const QString &text) { return PageHasText(doc, page, text); }

    qint64 buyer = 0, seller = 0;
};

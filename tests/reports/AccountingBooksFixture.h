#pragma once

// A year with a small chart of accounts for the accounting prints: cash (general 101 with its
// box 1010001), sales income (501), rent (601 with its subsidiary 6010001 and two detail
// accounts, one of a code past 32 bits), and helpers to write documents, print a report type
// through the whole protocol and read the pages.

#include "common/AmountUnit.h"
#include "data/MethodsAccountingReports.h"
#include "data/YearTestSupport.h"
#include "reports/DmReportsUnit.h"
#include "reports/ReportConventionsUnit.h"
#include "reports/ReportSettingsUnit.h"
#include "reports/printing/TradeDocumentPrints.h"
#include "support/PrintedRows.h"

class AccountingBooks : public YearDataBase
{
protected:
    static constexpr qint64 Cash = 101, CashBox = 1010001, Income = 501, Sales = 5010001, Rent = 601, Shop = 6010001;
    static constexpr qint64 Store = 60100011, Office = 60100012345; // a detail code past 32 bits

    void SetUp() override
    {
        YearDataBase::SetUp();
        if (HasFatalFailure())
            return;
        SetReportWindows(nullptr);
        CompanyInfo.CompanyName = QStringLiteral("فروشگاه نمونه");
        CurrentConnInfo.CurrentPeriod.BeginDate = QStringLiteral("1403/01/01");
        CurrentConnInfo.CurrentPeriod.EndDate = QStringLiteral("1403/12/30");
        year.account(1, Cash, CashBox, QStringLiteral("صندوق مرکزی"), {}, QStringLiteral("دارایی"), QStringLiteral("صندوق"))
            .account(5, Income, Sales, QStringLiteral("فروش خدمات"), {}, QStringLiteral("درآمد"), QStringLiteral("درآمد فروش"))
            .account(6, Rent, Shop, QStringLiteral("اجاره مغازه"), {}, QStringLiteral("هزینه"), QStringLiteral("هزینه اجاره"));
        exec(QStringLiteral("INSERT INTO Detail_Accounts (Detail_Code, Sub_Code, General_Code, DetAcc_Name) VALUES (?, ?, ?, ?), (?, ?, ?, ?)"),
             {Store, Shop, Rent, QStringLiteral("انبار"), Office, Shop, Rent, QStringLiteral("دفتر")});
    }

    void TearDown() override
    {
        SetReportWindows(nullptr);
        YearDataBase::TearDown();
    }

    // A final document of a debit and its credit on two accounts (general, subsidiary).
    void pair(int code, const QString &date, qint64 debitGeneral, qint64 debitSub, qint64 creditGeneral, qint64 creditSub,
              qint64 amount, const QString &description = QString())
    {
        year.accDocument(code, date, DocStateFinal,
                         {{debitGeneral, debitSub, 0, amount, 0, QStringLiteral("بدهکار %1").arg(code)},
                          {creditGeneral, creditSub, 0, 0, amount, QStringLiteral("بستانکار %1").arg(code)}},
                         description);
    }

    void storeSettings(const std::function<void(TReportSettings &)> &change)
    {
        TReportSettings s;
        LoadReportSettings(s);
        change(s);
        SaveReportSettings(s);
    }

    static TReportParams params(TReportType type)
    {
        TReportParams p;
        p.Type = type;
        return p;
    }

    // The document of the last print through the protocol (to the preview, no windows).
    const ReportDocument &printed() const { return *DM_Reports().LastDocument(); }

    // Every text of a page, cells and free texts.
    static bool pageHasText(const ReportDocument &doc, int page, const QString &text) { return PageHasText(doc, page, text); }

    static QString marked(const QString &text) { return RLM + text; }
    static QString enclosed(const QString &text) { return RLM + text + RLM; }
};

#pragma once

// A firm with two fiscal years, 1402 and 1403 (the open one), each its own database, a chart whose
// groups carry their statement classes, and accounting documents written straight into either
// year: what the financial statements and the monthly comparisons read.

#include <QSet>

#include "reports/MethodsStatements.h"
#include "data/YearTestSupport.h"
#include "reports/DmReportsUnit.h"
#include "reports/ReportConventionsUnit.h"
#include "reports/ReportSettingsUnit.h"
#include "reports/StatementRequests.h"
#include "reports/printing/RpStatementsUnit.h"
#include "support/PrintedRows.h"

inline const QString PreviousYear = QStringLiteral("TNB1402");

class StatementYears : public YearDataBase
{
public:
    void SetUp() override
    {
        YearDataBase::SetUp();
        if (HasFatalFailure())
            return;
        QString error;
        const QStringList ddl = TemplateStatements(TemplateKind::Year, GetParam(), &error);
        ASSERT_FALSE(ddl.isEmpty()) << error.toStdString();
        ASSERT_NO_FATAL_FAILURE(server.createDataBase(PreviousYear, ddl));
        SetReportWindows(nullptr);
        year.firm(1, QStringLiteral("فروشگاه نمونه"), QStringLiteral("TNB")).period(QStringLiteral("1402")).period(QStringLiteral("1403"));
        CurrentConnInfo.CurrentPeriod.PeriodCode = 2;
        CurrentConnInfo.CurrentPeriod.FiscalYear = QStringLiteral("1403");
        CurrentConnInfo.CurrentPeriod.BeginDate = QStringLiteral("1403/01/01");
        CurrentConnInfo.CurrentPeriod.EndDate = QStringLiteral("1403/12/30");
        CurrentConnInfo.CurrentPeriod.FirmLatin = QStringLiteral("TNB");
        CompanyInfo.CompanyName = QStringLiteral("فروشگاه نمونه");
    }

    void TearDown() override
    {
        SetReportWindows(nullptr);
        YearDataBase::TearDown();
    }

    // The helpers below are public: the tests' own helpers build years with them.

    // A general account (and its group, with the group's class) in the open year or the year before.
    void general(int group, int groupClass, const QString &groupName, qint64 code, const QString &name, bool previous = false)
    {
        YearBuilder &y = previous ? prev : year;
        QSet<int> &groups = previous ? m_prevGroups : m_groups;
        if (!groups.contains(group)) {
            groups << group;
            y.exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name, Group_Class) VALUES (?, ?, ?)"),
                   {group, groupName, groupClass});
        }
        y.exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (?, ?, ?)"),
               {group, code, name});
    }

    // A document of rows (general account, debit, credit) in the open year or the year before.
    void document(int code, const QString &date, const QList<std::array<qint64, 3>> &rows, bool previous = false)
    {
        QList<TestAccRow> accRows;
        for (const auto &[account, debit, credit] : rows)
            accRows << TestAccRow{account, 0, 0, debit, credit};
        (previous ? prev : year).accDocument(code, date, QStringLiteral("قطعي"), accRows);
    }

    // The open year's and the year before's parameters as the requests make them.
    TOpenYear openYear()
    {
        TOpenYear y;
        EXPECT_TRUE(ReadOpenYear(module.Session, y));
        return y;
    }

    TReportParams request(const TStatementRequest &r)
    {
        EXPECT_TRUE(r.ok()) << (r.Refused ? r.Refused->message.toStdString() : std::string());
        return r.Params;
    }

    void storeSettings(const std::function<void(TReportSettings &)> &change)
    {
        TReportSettings s;
        LoadReportSettings(s);
        change(s);
        SaveReportSettings(s);
    }

    const ReportDocument &printed() const { return *DM_Reports().LastDocument(); }

    // The rows of every page, one after the other.
    QList<PrintedRow> allRows() const
    {
        QList<PrintedRow> rows;
        for (int p = 1; p <= printed().pageCount(); ++p)
            rows << PrintedRowTexts(printed(), p);
        return rows;
    }

    // HasRows over the rows of every page, one page after the other.
    ::testing::AssertionResult printedRows(const QList<PrintedRow> &expected) const
    {
        const QList<PrintedRow> rows = allRows();
        qsizetype at = 0;
        for (const PrintedRow &want : expected) {
            while (at < rows.size() && rows[at] != want)
                ++at;
            if (at == rows.size())
                return ::testing::AssertionFailure() << "no row [" << want.join(QStringLiteral(" | ")).toStdString()
                                                     << "] (in this order); the rows:\n"
                                                     << DescribeRows(rows).toStdString();
            ++at;
        }
        return ::testing::AssertionSuccess();
    }

    static bool pageHasText(const ReportDocument &doc, int page, const QString &text) { return PageHasText(doc, page, text); }

    YearBuilder prev{server, PreviousYear};

private:
    QSet<int> m_groups, m_prevGroups;
};

inline QString amount(qint64 value)
{
    return SignedAmountText(value);
}

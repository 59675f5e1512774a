#pragma once

// A declaration the report engine's tests print: three columns over rows of (Doc, No, Text,
// Amount), a new page per Doc, the page number at the top, the totals carried from page to page.

#include <QStringLiteral>

#include "reports/ReportKit.h"
#include "reports/ReportParts.h"

inline TReportSpec PaymentsSpec()
{
    using namespace DeclareReport;
    return {.Type = JobsInstallment,
            .Title = QStringLiteral("آزمایش"),
            .LayoutRow = 64,
            .TopLines = {PageNumberLine()},
            .Columns = {{{QStringLiteral("رديف")}, Center, QStringLiteral("No"), Code},
                        {{QStringLiteral("شرح"), QStringLiteral("پرداخت")}, Right, QStringLiteral("Text"), MarkedText},
                        {{QStringLiteral("مبلغ")}, Right, QStringLiteral("Amount"), Amount, Totalled}},
            .Group = {QStringLiteral("Doc"), TGroupPolicy::NewPage},
            .Break = {PageBreakForm::A, TLimitTest::Beyond, 0},
            .Carry = {TCarriedFrom::EveryPage, TFooterTotals::EveryPage},
            .Words = TWordsLine::LastPage,
            .Closing = PrintSignatureBlock};
}

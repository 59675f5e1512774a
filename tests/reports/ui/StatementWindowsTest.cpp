#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "common/AmountUnit.h"
#include "platform/ui/SolarDateEdit.h"
#include "reports/StatementsFixture.h"
#include "reports/ui/ChartPreviewForm.h"
#include "reports/ui/FinancialStatementsForm.h"
#include "reports/ui/MonthlyReportsForm.h"
#include "support/PinnedClock.h"
#include "support/ScriptedDialogs.h"
#include "support/ui/Keys.h"
#include "support/ui/LayoutChecks.h"
#include "support/ui/ModalWindows.h"

namespace {

class StatementWindows : public StatementYears
{
protected:
    void SetUp() override
    {
        StatementYears::SetUp();
        if (HasFatalFailure())
            return;
        general(1, 1, QStringLiteral("دارايي هاي جاري"), 101, QStringLiteral("صندوق"));
        general(6, 6, QStringLiteral("درآمدها"), 601, QStringLiteral("فروش"));
        general(6, 6, QStringLiteral("درآمدها"), 601, QStringLiteral("فروش"), true);
        general(1, 1, QStringLiteral("دارايي هاي جاري"), 101, QStringLiteral("صندوق"), true);
        document(1, QStringLiteral("1403/02/10"), {{101, 300000, 0}, {601, 0, 300000}});
        document(2, QStringLiteral("1403/04/10"), {{101, 200000, 0}, {601, 0, 200000}});
        document(1, QStringLiteral("1402/03/10"), {{101, 100000, 0}, {601, 0, 100000}}, true);
    }

    std::shared_ptr<ReportDocument> last() const { return DM_Reports().LastDocument(); }

    ScriptedDialogs dialogs;
    PinnedClock clock{QDateTime(QDate(2024, 7, 31), QTime(10, 0))}; // 1403/05/10, in Mordad
};

// Opened in Mordad the statement ends with Tir; beside the same period of the year before it
// prints the year before's figures up to 1402/04/31, and the month chosen decides the current ones.
TEST_P(StatementWindows, TheProfitAndLossStatementEndsWithTheMonthBeforeAndComparesTheSamePeriod)
{
    TFrmSelectFinancialStatementReports w(module.Session);
    w.show();
    EXPECT_EQ(w.cmbBoxProfitLossMonth->currentText(), PersianMonthNames[4]);
    EXPECT_EQ(w.LblFiscalYear->text(), QStringLiteral("1403"));
    ASSERT_TRUE(w.ChkBoxCompareFiscalYear->isEnabled());
    EXPECT_FALSE(w.radBtnCompareSameDate->isEnabled());
    w.ChkBoxCompareFiscalYear->setChecked(true);
    EXPECT_TRUE(w.radBtnCompareSameDate->isChecked());
    EXPECT_TRUE(w.radBtnCompareEndDate->isEnabled());

    const TStatementChoice choice = w.Choice();
    const TReportParams params = request(FinancialStatementRequest(choice, openYear()));
    EXPECT_EQ(params.Type, ComparativeProfitLossStatement);
    EXPECT_EQ(params.ToDate, QStringLiteral("1403/04/31"));
    EXPECT_EQ(params.CompareToDate, QStringLiteral("1402/04/31"));

    keyOn(w.BitBtnShowReport, Qt::Key_Space);
    ASSERT_NE(last(), nullptr) << dialogs.lastText().toStdString();
    const auto sales = [](qint64 now, qint64 before) {
        return PrintedRow{RLM + QStringLiteral("فروش  +    "), amount(now), QString(), QString(), amount(before), QString(), QString()};
    };
    EXPECT_TRUE(HasRows(*last(), 1, {sales(500000, 100000)}));
    EXPECT_EQ(CurrentReportType, NonReport);

    w.cmbBoxProfitLossMonth->setCurrentIndex(2); // Khordad: only the first document
    keyOn(w.BitBtnShowReport, Qt::Key_Space);
    EXPECT_TRUE(HasRows(*last(), 1, {sales(300000, 100000)}));

    // without the year before's database nothing offers a comparison
    exec(QStringLiteral("UPDATE master.Firm2 SET Latin_Name = 'TNC'"));
    TFrmSelectFinancialStatementReports alone(module.Session);
    EXPECT_FALSE(alone.ChkBoxCompareFiscalYear->isEnabled());
    EXPECT_FALSE(alone.radbtnPeriods->isEnabled());
    EXPECT_FALSE(alone.radbtnEndOfYear->isEnabled());
}

// The balance sheet tab: the picker starts at today; an empty date and a date outside the year are
// refused with the focus on the picker and nothing printed; the year-end sheet compares.
TEST_P(StatementWindows, TheBalanceSheetRefusesADateOutsideTheYearAndPrintsTheSheetOfItsKind)
{
    TFrmSelectFinancialStatementReports w(module.Session);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.PgControlfinancialStatementlReports->setCurrentIndex(1);
    EXPECT_EQ(w.sdpBalanceSheetDate->date(), QStringLiteral("1403/05/10"));
    EXPECT_FALSE(w.cmbBoxPeriods->isEnabled());
    EXPECT_FALSE(w.chkBoxDisplayChangeRatePercent->isEnabled());

    const std::shared_ptr<ReportDocument> before = last();
    struct Case {
        QString date, message;
    };
    for (const Case &c : {Case{QString(), MsgBalanceSheetDateEmpty},
                          Case{QStringLiteral("1404/01/05"), QStringLiteral("تاريخ وارد شده با دوره مالي متناظر (  1403/01/01 تا 1403/12/30) تناسب ندارد!")}}) {
        w.sdpBalanceSheetDate->setDate(c.date);
        dialogs.clear();
        EXPECT_FALSE(w.ShowReport());
        EXPECT_EQ(dialogs.lastText(), c.message);
        EXPECT_TRUE(w.sdpBalanceSheetDate->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == w.sdpBalanceSheetDate);
        EXPECT_EQ(last(), before);
    }

    w.sdpBalanceSheetDate->setDate(QStringLiteral("1403/03/31"));
    ASSERT_TRUE(w.ShowReport()) << dialogs.lastText().toStdString();
    EXPECT_TRUE(pageHasText(*last(), 1, QStringLiteral("ترازنامه سال جاري")));

    w.radbtnEndOfYear->setChecked(true);
    EXPECT_TRUE(w.chkBoxDisplayChangeRatePercent->isEnabled());
    EXPECT_FALSE(w.sdpBalanceSheetDate->isEnabled());
    w.chkBoxDisplayChangeRatePercent->setChecked(true);
    w.radGrpAmountBase[1]->setChecked(true);
    const TStatementChoice choice = w.Choice();
    EXPECT_EQ(choice.SheetKind, TBalanceSheetKind::YearEnd);
    EXPECT_EQ(choice.MoneyUnit, 1);
    ASSERT_TRUE(w.ShowReport()) << dialogs.lastText().toStdString();
    EXPECT_TRUE(pageHasText(*last(), 1, QStringLiteral("ترازنامه مقايسه اي پايان سال ")));

    w.PgControlfinancialStatementlReports->setCurrentIndex(3);
    dialogs.clear();
    EXPECT_FALSE(w.ShowReport());
    EXPECT_EQ(dialogs.lastText(), MsgChooseReportType);
}

// Kept after its end, the year's statements are dated at its last day; the documents read are the
// books, a note among them counting in none.
TEST_P(StatementWindows, AfterTheYearTheBalanceSheetIsDatedItsLastDayAndReadsTheBooks)
{
    PinnedClock after{QDateTime(QDate(2026, 12, 18), QTime(10, 0))}; // 1405/09/27
    year.accDocument(3, QStringLiteral("1403/06/01"), QStringLiteral("يادداشت"),
                     {{101, 0, 0, 999, 0}, {601, 0, 0, 0, 999}});
    TFrmSelectFinancialStatementReports w(module.Session);
    EXPECT_EQ(w.cmbBoxProfitLossMonth->currentText(), PersianMonthNames[11]);
    w.PgControlfinancialStatementlReports->setCurrentIndex(1);
    EXPECT_EQ(w.sdpBalanceSheetDate->date(), QStringLiteral("1403/12/30"));
    EXPECT_TRUE(w.ChkBoxPermanent->isChecked());
    EXPECT_TRUE(w.ChkBoxTemp->isChecked());
    ASSERT_TRUE(w.ShowReport()) << dialogs.lastText().toStdString();
    EXPECT_EQ(RowStartingWith(*last(), 1, QStringLiteral("صندوق") + RLM).value(1), amount(500000));
}

// The chart of an account over two months: previewed as two bars labelled with the months, the
// colours offered for the bars only, and printed as a picture spanning the page below the title.
TEST_P(StatementWindows, AChartOfTwoMonthsIsPreviewedAndPrintedAsAPictureSpanningThePage)
{
    TMonthlyChoice choice;
    choice.Months.set(2);
    choice.Months.set(4);
    choice.Level = General;
    choice.AccountCode = 101;
    choice.ByBalance = true;
    const TReportParams params = request(ComparativeChartRequest(choice, openYear()));

    bool previewed = false;
    OnModal<TfrmChartPreview>([&](TfrmChartPreview &preview) {
        previewed = true;
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("پیش نمایش نمودار"));
        QChart *chart = preview.pnlMain->chart();
        ASSERT_EQ(chart->series().size(), 1);
        auto *bars = qobject_cast<QBarSeries *>(chart->series().front());
        ASSERT_NE(bars, nullptr);
        ASSERT_EQ(bars->barSets().front()->count(), 2);
        EXPECT_EQ(bars->barSets().front()->at(1), 500000);
        EXPECT_TRUE(chart->title().contains(QStringLiteral("صندوق")));
        auto *months = qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal).front());
        ASSERT_NE(months, nullptr);
        EXPECT_EQ(months->categories(), (QStringList{PersianMonthNames[2], PersianMonthNames[4]}));
        EXPECT_TRUE(preview.GrBoxColors->isVisibleTo(&preview));

        preview.radGroupChartType[1]->setChecked(true); // pie
        EXPECT_EQ(preview.Kind(), TChartKind::Pie);
        auto *pie = qobject_cast<QPieSeries *>(preview.pnlMain->chart()->series().front());
        ASSERT_NE(pie, nullptr);
        EXPECT_EQ(pie->count(), 2);
        EXPECT_TRUE(pie->slices().back()->label().contains(QStringLiteral("500,000")));
        preview.radGroupChartType[2]->setChecked(true); // the coloured line, its points at the rows' numbers
        auto *line = qobject_cast<QLineSeries *>(preview.pnlMain->chart()->series().front());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->points(), (QList<QPointF>{{1, 300000}, {2, 500000}}));
        EXPECT_FALSE(preview.GrBoxColors->isVisibleTo(&preview));
        preview.radGroupChartType[0]->setChecked(true);
        preview.SetGradientColor(2, Qt::blue);
        EXPECT_EQ(preview.Settings().GradientEnd, QColor(Qt::blue));
        preview.chkBoxMarks->setChecked(false);
        EXPECT_FALSE(qobject_cast<QBarSeries *>(preview.pnlMain->chart()->series().front())->isLabelsVisible());

        keyOn(preview.BitBtnPrintChart, Qt::Key_Space);
    });
    EXPECT_TRUE(TfrmChartPreview::ShowComparativeChart(params));
    ASSERT_TRUE(previewed);

    ASSERT_NE(last(), nullptr) << dialogs.lastText().toStdString();
    const ReportDocument &doc = *last();
    ASSERT_EQ(doc.pageCount(), 1);
    ASSERT_EQ(doc.pages[0].pictures.size(), 1u);
    const ReportPicture &picture = doc.pages[0].pictures.front();
    EXPECT_FALSE(picture.image.isNull());
    EXPECT_DOUBLE_EQ(picture.rect.top(), 4);
    EXPECT_LT(picture.rect.left(), 2.5);
    EXPECT_GT(picture.rect.right(), doc.pageWidth - 2.5);
    EXPECT_GT(picture.rect.bottom(), doc.pageHeight - 2.5);
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("نمودار تراز مقايسه اي حساب کل « صندوق » با کد 101 ")));
    EXPECT_EQ(CurrentReportType, NonReport);
}

// The monthly reports' window: each page alone under its caption; fewer than two months and a
// reversed code range are refused (the range with the focus on its first code); the comparative
// balance, the capital statement and, through its preview, the chart print from their pages.
TEST_P(StatementWindows, TheMonthlyPagesRefuseWhatTheyCannotPrintAndPrintTheirReport)
{
    general(5, 5, QStringLiteral("حقوق صاحبان سرمايه"), 501, QStringLiteral("سرمايه"));
    exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name) VALUES (5, 501, 5010001, ?)"),
         {QStringLiteral("سرمايه گذاري اوليه")});
    year.accDocument(3, QStringLiteral("1403/01/01"), QStringLiteral("قطعي"), {{501, 5010001, 0, 0, 1000000}, {101, 0, 0, 1000000, 0}});
    TFrmMonthlyReports w(module.Session);
    w.SetActivePage(TFrmMonthlyReports::CapitalBillPage);
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" گزارشهای جامع مالی --> صورت حساب سرمايه"));
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(w.ShowReport()) << dialogs.lastText().toStdString();
    EXPECT_TRUE(HasRows(*last(), 1, {{RLM + QStringLiteral("سرمايه گذاري اوليه"), amount(1000000)}}));

    w.PgControlReports->setCurrentIndex(TFrmMonthlyReports::ComparativeBalancePage);
    w.CmbBoxAccBalance->setCurrentIndex(1); // general accounts
    w.ChkListBoxMonths->item(1)->setCheckState(Qt::Checked);
    const std::shared_ptr<ReportDocument> before = last();
    EXPECT_FALSE(w.ShowReport());
    EXPECT_EQ(dialogs.lastText(), MsgChooseTwoMonths);
    w.ChkListBoxMonths->item(3)->setCheckState(Qt::Checked);
    w.EditFromCodeBalance->setText(QStringLiteral("601"));
    w.EditToCodeBalance->setText(QStringLiteral("101"));
    EXPECT_FALSE(w.ShowReport());
    EXPECT_EQ(dialogs.lastText(), MsgCodeRangeReversed);
    EXPECT_EQ(QApplication::focusWidget(), w.EditFromCodeBalance);
    EXPECT_EQ(last(), before);
    w.EditFromCodeBalance->clear();
    w.EditToCodeBalance->clear();
    w.radGrpCompareBase[1]->setChecked(true); // by balance
    keyOn(w.BitBtnShowReport, Qt::Key_Space);
    ASSERT_NE(last(), before) << dialogs.lastText().toStdString();
    EXPECT_TRUE(pageHasText(*last(), 1, QStringLiteral(" حسابهاي کل -")));

    w.PgControlReports->setCurrentIndex(TFrmMonthlyReports::ChartPage);
    w.cmbBoxAccountLevel->setCurrentIndex(1);
    dialogs.clear();
    EXPECT_FALSE(w.ShowReport());
    EXPECT_EQ(dialogs.lastText(), MsgChooseAnAccount);
    w.EditAccountCode->setText(QStringLiteral("101"));
    const std::shared_ptr<ReportDocument> table = last();
    OnModal<TfrmChartPreview>([](TfrmChartPreview &preview) { keyOn(preview.BitBtnPrintChart, Qt::Key_Space); });
    keyOn(w.BitBtnDrawChart, Qt::Key_Space);
    ASSERT_NE(last(), table) << dialogs.lastText().toStdString();
    EXPECT_EQ(last()->pages[0].pictures.size(), 1u);
}

// Every window of the statements fits a 1280x800 screen, nothing overlapping or outside it.
TEST_P(StatementWindows, TheWindowsFitTheScreenWithoutOverlaps)
{
    TFrmSelectFinancialStatementReports statements(module.Session);
    TFrmMonthlyReports monthly(module.Session);
    ReportQuery rows;
    rows.assign({StatementColumns::RowCode, StatementColumns::MonthName, StatementColumns::Balance},
                {{1, PersianMonthNames[1], 100}, {2, PersianMonthNames[2], 200}});
    TfrmChartPreview preview(rows, TReportParams(), TChartSettings());
    for (QDialog *w : std::initializer_list<QDialog *>{&statements, &monthly, &preview}) {
        w->show();
        QApplication::processEvents();
        EXPECT_LE(w->frameGeometry().width(), 1280) << w->objectName().toStdString();
        EXPECT_LE(w->frameGeometry().height(), 800) << w->objectName().toStdString();
        EXPECT_TRUE(OverlappingSiblings(w).isEmpty()) << OverlappingSiblings(w).join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(OutsideTheWindow(w).isEmpty()) << OutsideTheWindow(w).join(QStringLiteral(", ")).toStdString();
    }
}

INSTANTIATE_ON_BOTH_ENGINES(StatementWindows);

} // namespace

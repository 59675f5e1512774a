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

#include <functional>

#include "common/AmountUnit.h"
#include "data/MethodsStatements.h"
#include "platform/ui/SolarDateEdit.h"
#include "reports/StatementsFixture.h"
#include "reports/ui/ChartPreviewForm.h"
#include "reports/ui/FinancialStatementsForm.h"
#include "reports/ui/SelectReportsForm.h"
#include "support/GuideAtPage.h"
#include "support/PinnedClock.h"
#include "support/ScriptedDialogs.h"
#include "support/ui/Keys.h"
#include "support/ui/LayoutChecks.h"
#include "support/ui/ModalWindows.h"

namespace {

// ---- reading a chart's picture ----

// The share of the picture's pixels that pass the test.
double shareOf(const QImage &image, const std::function<bool(const QColor &)> &test)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    qint64 hits = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            hits += test(QColor(line[x]));
    }
    return double(hits) / (qint64(rgb.width()) * rgb.height());
}

// The bars' gradient of the test runs from green to blue: a shaded side face is a dark green.
bool sideFaceGreen(const QColor &c)
{
    return c.green() > 140 && c.green() < 200 && c.red() < 40 && c.blue() < 40;
}

bool barColour(const QColor &c)
{
    return c.red() < 60 && c.green() + c.blue() > 200;
}

// The lines' ribbons run from yellow through orange (to a greyish blue).
bool ribbonYellow(const QColor &c)
{
    return c.red() > 180 && c.green() > 90 && c.blue() < 130;
}

bool sliceColour(const QColor &c)
{
    return c.hsvSaturation() > 30 && c.value() > 50;
}

// The box round the pie's coloured pixels.
QRect sliceBox(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int left = rgb.width(), right = -1, top = rgb.height(), bottom = -1;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (sliceColour(QColor(line[x]))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The runs of columns that hold a bar, and the lowest row of any bar (the axis the bars stand on).
QList<std::pair<int, int>> barColumns(const QImage &image, int &base)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QList<int> counts(rgb.width() + 1, 0);
    base = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (barColour(QColor(line[x]))) {
                ++counts[x];
                base = std::max(base, y);
            }
    }
    QList<std::pair<int, int>> runs;
    int from = -1;
    const int narrowest = std::max(3, rgb.width() / 200); // thinner runs are letters
    for (int x = 0; x <= rgb.width(); ++x) {
        if (counts[x] > 2 && from < 0)
            from = x;
        else if (counts[x] <= 2 && from >= 0) {
            if (x - from >= narrowest)
                runs.push_back({from, x - 1});
            from = -1;
        }
    }
    return runs;
}

// Each run has text (dark pixels) in the band under the axis, and the category axis' title (red)
// stands lower still: no month's label is cut off at the bottom or the right.
::testing::AssertionResult everyMonthLabelled(const QImage &image, int months)
{
    int base = 0;
    const auto runs = barColumns(image, base);
    if (runs.size() != months)
        return ::testing::AssertionFailure() << runs.size() << " bars in the picture, not " << months;
    const int band = image.height() / 10;
    for (const auto &[from, to] : runs) {
        bool text = false;
        const int half = (to - from + 1) / 2;
        for (int y = base + 6; y < std::min(image.height(), base + band) && !text; ++y)
            for (int x = std::max(0, from - half); x <= std::min(image.width() - 1, to + half) && !text; ++x)
                text = image.pixelColor(x, y).value() < 90;
        if (!text)
            return ::testing::AssertionFailure() << "no label under the bar at " << from;
    }
    bool title = false;
    for (int y = base + 6; y < image.height() && !title; ++y)
        for (int x = 0; x < image.width() && !title; ++x) {
            const QColor c = image.pixelColor(x, y);
            title = c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    if (!title)
        return ::testing::AssertionFailure() << "no axis title under the labels";
    return ::testing::AssertionSuccess();
}

// The sign each kind's depth leaves in a picture, as a number that is about zero when flat.
double depthSign(TChartKind kind, const QImage &image)
{
    switch (kind) {
    case TChartKind::Bar: return shareOf(image, sideFaceGreen);
    case TChartKind::Line:
    case TChartKind::FastLine: return shareOf(image, ribbonYellow);
    case TChartKind::Pie: {
        // a tilted disc is wider than high, and its rim under the middle is darker than the face
        const QRect box = sliceBox(image);
        if (box.isEmpty())
            return 0;
        const double flatness = double(box.width()) / box.height() - 1;
        const int x = box.center().x() + box.width() / 16; // off the slices' edge at the bottom
        const int rim = box.height() - box.width() / 2;
        const QColor under = image.pixelColor(x, box.bottom() - std::max(2, rim / 3));
        const QColor face = image.pixelColor(x, box.bottom() - rim - 8);
        return flatness > 0.3 && sliceColour(under) && under.value() < face.value() * 0.92 ? flatness : 0;
    }
    }
    return 0;
}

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

// The help button and F1 open the guide at the statements' section, not at its first page; the
// firm of a trading business is no service.
TEST_P(StatementWindows, HelpOpensTheStatementsSectionAndTheFirmIsTrading)
{
    GuideAtPage guide({{1, 1}, {192, 31}});
    TFrmSelectFinancialStatementReports window(module.Session);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.BitBtnHelp->click();
    QTest::keyClick(&window, Qt::Key_F1);
    EXPECT_EQ(guide.openedPages(), (QList<int>{31, 31}));
    EXPECT_EQ(window.EditCorporateType->text(), QStringLiteral("بازرگاني"));
}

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
        EXPECT_EQ(ChartMarkTexts(preview.pnlMain->chart()), (QStringList{amount(300000), amount(500000)}));
        preview.chkBoxMarks->setChecked(false);
        EXPECT_TRUE(ChartMarkTexts(preview.pnlMain->chart()).isEmpty());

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
    // drawn for its place: the picture's proportions are the place's
    EXPECT_NEAR(double(picture.image.width()) / picture.image.height(), picture.rect.width() / picture.rect.height(), 0.01);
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
    TFrmSelectReports w;
    w.SetActivePage(TFrmSelectReports::CapitalBillPage);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(w.ShowReport()) << dialogs.lastText().toStdString();
    EXPECT_TRUE(HasRows(*last(), 1, {{RLM + QStringLiteral("سرمايه گذاري اوليه"), amount(1000000)}}));
    EXPECT_TRUE(w.LastRequest().CompareToDate.isEmpty());
    // compared with the year before: the same month's end, or the year's last day
    w.cmbBoxCapitalBillMonth->setCurrentIndex(2);
    EXPECT_FALSE(w.radBtnCompareEndDate->isEnabled());
    w.ChkBoxCompareFiscalYear->setChecked(true);
    ASSERT_TRUE(w.ShowReport()) << dialogs.lastText().toStdString();
    EXPECT_EQ(w.LastRequest().CompareToDate, QStringLiteral("1402/03/31"));
    w.radBtnCompareEndDate->setChecked(true);
    ASSERT_TRUE(w.ShowReport()) << dialogs.lastText().toStdString();
    EXPECT_EQ(w.LastRequest().CompareToDate, QStringLiteral("1402/12/29"));

    w.PgControlReports->setCurrentIndex(TFrmSelectReports::ComparativeBalancePage);
    EXPECT_TRUE(w.GrpBoxAccountLevel->isVisibleTo(w.PgControlReports->currentWidget()));
    w.CmbBoxAccBalance->setCurrentIndex(1); // general accounts
    keyOn(w.BitBtnDeselectAll, Qt::Key_Space);
    w.ChkListBoxMonths->item(1)->setCheckState(Qt::Checked);
    const std::shared_ptr<ReportDocument> before = last();
    EXPECT_FALSE(w.ShowReport());
    EXPECT_EQ(dialogs.lastText(), MsgChooseTwoMonths);
    w.ChkListBoxMonths->item(3)->setCheckState(Qt::Checked);
    w.EditFromCodeBalance->setText(QStringLiteral("601"));
    w.EditToCodeBalance->setText(QStringLiteral("101"));
    EXPECT_FALSE(w.ShowReport());
    EXPECT_EQ(dialogs.lastText(), MsgEndCodeBeforeStart);
    EXPECT_EQ(QApplication::focusWidget(), w.EditFromCodeBalance);
    EXPECT_EQ(last(), before);
    // Pasted in Persian digits the codes read the same; a code the box cannot read is refused there.
    w.EditFromCodeBalance->clear();
    w.EditFromCodeBalance->insert(QStringLiteral("\u06F6\u06F0\u06F1"));
    dialogs.clear();
    EXPECT_FALSE(w.ShowReport());
    EXPECT_EQ(dialogs.lastText(), MsgEndCodeBeforeStart);
    w.EditToCodeBalance->clear();
    w.EditToCodeBalance->insert(QStringLiteral("1,01"));
    dialogs.clear();
    EXPECT_FALSE(w.ShowReport());
    EXPECT_EQ(dialogs.lastText(), MsgBoxNotANumber);
    EXPECT_EQ(QApplication::focusWidget(), w.EditToCodeBalance);
    EXPECT_EQ(last(), before);
    w.EditFromCodeBalance->clear();
    w.EditToCodeBalance->clear();
    w.radGrpCompareBase[1]->setChecked(true); // by balance
    keyOn(w.BitBtnShowReport, Qt::Key_Space);
    ASSERT_NE(last(), before) << dialogs.lastText().toStdString();
    // the month count stands apart from the dash, so it does not read as a negative number
    EXPECT_TRUE(pageHasText(*last(), 1, QStringLiteral("تراز مقايسه اي حسابهاي کل - 2 ماهه براساس مانده ")));

    w.PgControlReports->setCurrentIndex(TFrmSelectReports::ChartPage);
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

// Every kind of chart, flat and with "سه بعدی": in depth the bars are blocks with shaded side
// faces, the pie a tilted disc above its rim, the lines ribbons; flat, none of it (and the pie is
// round). The marks group thousands. The print carries the same picture in the place's own
// proportions, every month's bar and label in it.
TEST_P(StatementWindows, EveryChartKindIsDrawnInDepthWhenAskedAndPrintsWholeInItsProportions)
{
    document(3, QStringLiteral("1403/01/15"), {{101, 870000000, 0}, {601, 0, 870000000}});
    TMonthlyChoice choice;
    for (int m = 1; m <= 12; ++m)
        choice.Months.set(m);
    choice.Level = General;
    choice.AccountCode = 101;
    choice.ByBalance = true;
    const TReportParams params = request(ComparativeChartRequest(choice, openYear()));
    ReportQuery rows;
    ASSERT_TRUE(ReadComparativeChart(params, rows));
    ASSERT_EQ(rows.recordCount(), 12);
    rows.first();
    TChartSettings settings = ComparativeChartSettings(params, rows.field(StatementColumns::AccName).asString(), 101);
    settings.GradientStart = settings.GradientMid = Qt::green;
    settings.GradientEnd = Qt::blue;

    for (TChartKind kind : {TChartKind::Bar, TChartKind::Pie, TChartKind::Line, TChartKind::FastLine}) {
        SCOPED_TRACE(int(kind));
        TChartSettings flat = settings, deep = settings;
        deep.View3D = true;
        const QImage flatPicture = ChartPicture(kind, rows, flat, QSize(900, 520));
        const QImage deepPicture = ChartPicture(kind, rows, deep, QSize(900, 520));
        EXPECT_LT(depthSign(kind, flatPicture), 0.002);
        EXPECT_GT(depthSign(kind, deepPicture), 0.01);
        if (kind == TChartKind::Pie)
            EXPECT_NEAR(double(sliceBox(flatPicture).width()) / sliceBox(flatPicture).height(), 1, 0.05);
        if (kind == TChartKind::Bar)
            EXPECT_TRUE(everyMonthLabelled(flatPicture, 12));

        // "نمایش کادر اعداد" draws a grey box round each mark
        TChartSettings bare = flat;
        bare.MarksTransparent = true;
        const auto boxGrey = [](const QColor &c) {
            return std::abs(c.red() - c.green()) < 4 && std::abs(c.green() - c.blue()) < 4 && c.red() > 110 && c.red() < 215;
        };
        EXPECT_GT(shareOf(flatPicture, boxGrey), shareOf(ChartPicture(kind, rows, bare, QSize(900, 520)), boxGrey) + 0.003);

        std::unique_ptr<QChart> chart(DrawChart(kind, rows, deep));
        if (kind != TChartKind::Pie)
            EXPECT_TRUE(ChartMarkTexts(chart.get()).contains(FormatAmount(QStringLiteral(","), 870500000))) << ChartMarkTexts(chart.get()).join(u'|').toStdString();

        // printed from the preview with the same choices
        double flatOnPage = 1;
        for (bool depth : {false, true}) {
            OnModal<TfrmChartPreview>([&](TfrmChartPreview &preview) {
                preview.radGroupChartType[int(kind)]->setChecked(true);
                preview.chkBox3DView->setChecked(depth);
                preview.SetGradientColor(0, Qt::green);
                preview.SetGradientColor(1, Qt::green);
                preview.SetGradientColor(2, Qt::blue);
                keyOn(preview.BitBtnPrintChart, Qt::Key_Space);
            });
            const std::shared_ptr<ReportDocument> before = last();
            ASSERT_TRUE(TfrmChartPreview::ShowComparativeChart(params));
            ASSERT_NE(last(), before);
            const ReportDocument &doc = *last();
            ASSERT_EQ(doc.pages[0].pictures.size(), 1u);
            const ReportPicture &picture = doc.pages[0].pictures.front();
            EXPECT_GE(picture.rect.top(), 4);
            EXPECT_GE(picture.rect.left(), 0);
            EXPECT_LE(picture.rect.right(), doc.pageWidth);
            EXPECT_LE(picture.rect.bottom(), doc.pageHeight);
            EXPECT_NEAR(double(picture.image.width()) / picture.image.height(), picture.rect.width() / picture.rect.height(), 0.01);
            // the page's picture is mostly white round the chart: its depth is read against its flat twin
            const double sign = depthSign(kind, picture.image);
            if (depth)
                EXPECT_GT(sign, 3 * flatOnPage + 0.002);
            else
                flatOnPage = sign;
            if (kind == TChartKind::Bar && !depth)
                EXPECT_TRUE(everyMonthLabelled(picture.image, 12));
            if (kind == TChartKind::Pie && !depth)
                EXPECT_NEAR(double(sliceBox(picture.image).width()) / sliceBox(picture.image).height(), 1, 0.05);
        }
    }
}

// Every window of the statements fits a 1280x800 screen, nothing overlapping or outside it.
TEST_P(StatementWindows, TheWindowsFitTheScreenWithoutOverlaps)
{
    TFrmSelectFinancialStatementReports statements(module.Session);
    TFrmSelectReports reports;
    reports.ShowHideTabSheets(true);
    ReportQuery rows;
    rows.assign({StatementColumns::RowCode, StatementColumns::MonthName, StatementColumns::Balance},
                {{1, PersianMonthNames[1], 100}, {2, PersianMonthNames[2], 200}});
    TfrmChartPreview preview(rows, TReportParams(), TChartSettings());
    const auto fits = [](QDialog *w) {
        w->show();
        QApplication::processEvents();
        EXPECT_LE(w->frameGeometry().width(), 1280) << w->objectName().toStdString();
        EXPECT_LE(w->frameGeometry().height(), 800) << w->objectName().toStdString();
        EXPECT_TRUE(OverlappingSiblings(w).isEmpty()) << OverlappingSiblings(w).join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(OutsideTheWindow(w).isEmpty()) << OutsideTheWindow(w).join(QStringLiteral(", ")).toStdString();
    };
    fits(&statements);
    fits(&preview);
    for (int page = TFrmSelectReports::LedgersPage; page <= TFrmSelectReports::CapitalBillPage; ++page) {
        reports.SetActivePage(page);
        fits(&reports);
    }
}

INSTANTIATE_ON_BOTH_ENGINES(StatementWindows);

} // namespace

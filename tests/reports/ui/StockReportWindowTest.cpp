// The stock reports asked from their page of the trade report window, in each of its modes and on
// both engines: the balances by quantity and by value, the card and the reorder list; the profit
// at average prices, by first in first out and its card; the dead stock with its threshold; the
// statistics window's print; and the stock values of the income and expense account.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "accounting/ui/OperationForm.h"
#include "common/AmountUnit.h"
#include "platform/ui/SolarDateEdit.h"
#include "reports/StockInventory.h"
#include "reports/TradeDocumentsFixture.h"
#include "reports/ui/SelectJobsReportsForm.h"
#include "support/PrintedRows.h"
#include "support/ScriptedReportWindows.h"
#include "support/ui/Keys.h"
#include "support/ui/ModalWindows.h"
#include "support/Figures.h"

namespace {

using M = TTradeReportMode;

class StockReportWindow : public TradeDocuments
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TradeDocuments::SetUp());
        BusinessKind = TradingBusiness;
        CurrentConnInfo.CurrentPeriod.FiscalYear = QStringLiteral("1403");
        CurrentConnInfo.CurrentPeriod.EndDate = QStringLiteral("1403/12/30");
        windows.emplace();
        // rice: 10 at 100 and 10 at 120, 15 sold; oil: 4 at 50, never sold
        purchase(1, QStringLiteral("1403/01/10"), seller, {{10, 100}, {4, 50, 0, 0, 0, 4010002}});
        purchase(2, QStringLiteral("1403/01/20"), seller, {{10, 120}});
        sale(1, QStringLiteral("1403/02/01"), buyer, {{15, 150}});
        exec(QStringLiteral("UPDATE Subsidiary_Accounts SET ReorderLimit = 8 WHERE Sub_Code = 4010001"));
    }
    void TearDown() override
    {
        window.reset();
        windows.reset();
        TradeDocuments::TearDown();
    }

    TFrmSelectJobsReports &open(M mode)
    {
        window = std::make_unique<TFrmSelectJobsReports>(mode, CurrentTradeReportContext());
        window->resize(1280, 800);
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    // The row of a goods code in the last print, from its code on.
    PrintedRow rowOf(qint64 code) const
    {
        for (const PrintedRow &row : PrintedRowTexts(*windows->Previewed, 1))
            if (const qsizetype at = row.indexOf(PlainNumber(code)); at >= 0)
                return row.mid(at);
        return {};
    }

    std::optional<ScriptedReportWindows> windows;
    std::unique_ptr<TFrmSelectJobsReports> window;
};

QString qty(double quantity)
{
    TReportSettings settings;
    LoadReportSettings(settings);
    return FormatDecimalAmount(QStringLiteral(","), quantity, settings.PrecisionNums);
}

const QString RiceName = RLM + QStringLiteral("مواد غذایی/ برنج هاشمی") + RLM;

TEST_P(StockReportWindow, EachChoiceOfTheGoodsPagePrintsItsReport)
{
    struct Case {
        const char *name;
        M mode;
        std::function<void(TFrmSelectJobsReports &)> choose;
        QString title;
        qint64 code;   // a goods item the print lists (0: none checked)
        PrintedRow row; // its cells after its code (name on)
    };
    const QString average = RLM + QStringLiteral("ميانگين موزون") + RLM, fifo = RLM + QStringLiteral("FIFO") + RLM;
    const QString kilo = RLM + QStringLiteral("کیلوگرم") + RLM;
    const QList<Case> cases{
        {"quantities", M::GoodsBalance, [](TFrmSelectJobsReports &) {}, QStringLiteral("موجودي کالا-تعدادي"), 4010001,
         {RiceName, average, kilo, qty(20), qty(15), qty(5)}},
        {"priced by FIFO", M::GoodsBalance,
         [](TFrmSelectJobsReports &w) {
             keyOn(w.ChkBoxPrice, Qt::Key_Space);
             keyOn(w.radGroupEvalMethod->button(1), Qt::Key_Space);
         },
         QStringLiteral("موجودي کالا-ريالي"), 4010001, {RiceName, fifo, kilo, qty(5), Figure("120"), Figure("600")}},
        {"the card", M::GoodsBalance, [](TFrmSelectJobsReports &w) { keyOn(w.RadGrpReportType->button(1), Qt::Key_Space); },
         QStringLiteral("گزارش عمليات و کاردکس کالا"), 0, {}},
        {"the reorder list", M::GoodsBalance,
         [](TFrmSelectJobsReports &w) { keyOn(w.RadGrpReportType->button(2), Qt::Key_Space); },
         QStringLiteral("تجديد سفارش کالا"), 4010001, {RiceName, average, kilo, qty(5), qty(8), qty(3)}},
        {"profit at average prices", M::GoodsProfit, [](TFrmSelectJobsReports &) {}, QStringLiteral("سود(زيان) کالاها"), 4010001,
         {RiceName, kilo, qty(20), qty(15), Figure("110"), Figure("150"), Figure("600")}},
        {"profit by FIFO", M::GoodsProfit,
         [](TFrmSelectJobsReports &w) {
             keyOn(w.radGroupEvalMethod->button(1), Qt::Key_Space);
             if (w.ChkBoxFIFOProfitDetail->isChecked())
                 keyOn(w.ChkBoxFIFOProfitDetail, Qt::Key_Space);
         },
         QStringLiteral("سود(زيان) کالاها به روش ترتيبي"), 4010001,
         {RiceName, kilo, qty(20), qty(15), Figure("1,600"), Figure("2,250"), Figure("650")}},
        {"the profit card", M::GoodsProfit,
         [](TFrmSelectJobsReports &w) {
             keyOn(w.radGroupEvalMethod->button(1), Qt::Key_Space);
             if (!w.ChkBoxFIFOProfitDetail->isChecked())
                 keyOn(w.ChkBoxFIFOProfitDetail, Qt::Key_Space);
         },
         QStringLiteral("گزارش کاردکس سود کالا"), 0, {}},
        {"dead stock under 12.5 percent", M::DeadStock,
         [](TFrmSelectJobsReports &w) { typeInto(w.editDeadStockPercent, QStringLiteral("12.5")); },
         QStringLiteral(" کالاهاي راکد(با فروش کمتر از 12.5 درصد)"), 4010002,
         {RLM + QStringLiteral("مواد غذایی/ روغن Ladan 810g") + RLM, RLM + QStringLiteral("عدد") + RLM, qty(4), qty(0),
          Figure("50"), Figure("0"), Figure("200")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        windows->Previewed.reset();
        TFrmSelectJobsReports &w = open(c.mode);
        c.choose(w);
        w.BitBtnShowReport->click();
        ASSERT_TRUE(windows->Previewed) << dialogs.texts().join(u' ').toStdString();
        EXPECT_TRUE(pageHasText(*windows->Previewed, 1, c.title));
        if (c.code != 0)
            EXPECT_EQ(rowOf(c.code), PrintedRow{PlainNumber(c.code)} + c.row);
    }
    // The goods of one general account, at that level: a goods item's code would find nothing.
    windows->Previewed.reset();
    TFrmSelectJobsReports &w = open(M::GoodsBalance);
    w.CmbBoxGoodsLevel->setCurrentIndex(1);
    typeInto(w.EditFromGoodsCode, QStringLiteral("401"));
    typeInto(w.EditToGoodsCode, QStringLiteral("401"));
    w.BitBtnShowReport->click();
    ASSERT_TRUE(windows->Previewed) << dialogs.texts().join(u' ').toStdString();
    EXPECT_FALSE(rowOf(4010001).isEmpty());
    EXPECT_FALSE(rowOf(4010002).isEmpty());
}

TEST_P(StockReportWindow, TheStatisticsWindowPrintsWhatThePageChose)
{
    TFrmSelectJobsReports &w = open(M::GoodsStatistics);
    typeInto(w.EditFromGoodsCode, QStringLiteral("4010002"));
    OnModal<TFrmOperation>([](TFrmOperation &statistics) {
        statistics.BitBtnPrint->click();
        statistics.SpeedBtnExit->click();
    });
    w.BitBtnShowReport->click();
    ASSERT_TRUE(windows->Previewed);
    EXPECT_TRUE(pageHasText(*windows->Previewed, 1, QStringLiteral("آمار کالاها")));
    EXPECT_EQ(rowOf(4010002).value(4), qty(4));
    EXPECT_TRUE(rowOf(4010001).isEmpty());
}

// The income and expense page's "calculate" values the stock at each end of the dates; a date
// outside the period is refused and leaves its field as it was.
TEST_P(StockReportWindow, TheIncomePageValuesTheStockAtEachEndOfItsDates)
{
    TFrmSelectJobsReports &w = open(M::IncomeExpenseAccount);
    ASSERT_TRUE(w.BitBtnCalcEndingInventory->isVisible());
    keyOn(w.radBtnDateConstraint, Qt::Key_Space);
    typeInto(lineOf(w.sdpFromDate), QStringLiteral("14030125"));
    lineOf(w.sdpToDate)->clear();
    w.BitBtnCalcEndingInventory->click();
    // at the start: 20 of rice for 2,200 and the oil for 200; at the end 5 of rice at 110 and the oil
    EXPECT_EQ(w.EdBeginInventry->text(), QStringLiteral("2400"));
    EXPECT_EQ(w.EdEndInventry->text(), QStringLiteral("750"));
    typeInto(lineOf(w.sdpFromDate), QStringLiteral("14040105"));
    w.BitBtnCalcEndingInventory->click();
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("تاريخ وارد شده با دوره مالي متناظر(از 1403/01/01 تا 1403/12/30) تناسب ندارد")));
    EXPECT_EQ(w.EdBeginInventry->text(), QStringLiteral("2400"));
    EXPECT_EQ(w.EdEndInventry->text(), QStringLiteral("750"));
}

INSTANTIATE_ON_BOTH_ENGINES(StockReportWindow);

} // namespace

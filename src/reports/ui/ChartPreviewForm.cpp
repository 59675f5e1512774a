#include "reports/ui/ChartPreviewForm.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "common/AmountUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/UtilsUnit.h"
#include "data/MethodsStatements.h"
#include "reports/StatementRequests.h"
#include "reports/printing/RpStatementsUnit.h"

namespace {

namespace C = StatementColumns;

// Values as the chart shows them: thousands separated, no decimals.
QString valueText(double value)
{
    return FormatAmountFloat(QStringLiteral(","), value);
}

QFont chartFont(const TChartSettings &s, int step, bool bold)
{
    QFont f(s.FontName, s.FontSize + step);
    f.setBold(bold);
    return f;
}

struct TPoint {
    QString Label;
    double X = 0, Y = 0;
    bool HasY = false;
};

QList<TPoint> pointsOf(const ReportQuery &rows, const TChartSettings &s)
{
    QList<TPoint> points;
    const int label = rows.column(s.LabelsField), x = rows.column(s.XValuesField), y = rows.column(s.YValuesField);
    for (int r = 0; r < rows.recordCount(); ++r) {
        TPoint p;
        p.Label = rows.fieldAt(r, label).asString();
        p.X = x >= 0 ? rows.fieldAt(r, x).asFloat() : r + 1;
        p.HasY = !rows.fieldAt(r, y).isNull();
        p.Y = rows.fieldAt(r, y).asFloat();
        points << p;
    }
    return points;
}

QValueAxis *valueAxis(QChart *chart, const TChartSettings &s, const QList<TPoint> &points)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(s.LeftAxisTitle);
    axis->setTitleBrush(QColor(Qt::darkGreen));
    axis->setTitleFont(chartFont(s, 0, true));
    axis->setLabelsFont(chartFont(s, 0, true));
    axis->setLabelFormat(QStringLiteral("%.0f"));
    double low = 0, high = 0;
    for (const TPoint &p : points)
        if (p.HasY) {
            low = std::min(low, p.Y);
            high = std::max(high, p.Y);
        }
    axis->setRange(low, high > low ? high : low + 1);
    axis->applyNiceNumbers();
    chart->addAxis(axis, Qt::AlignLeft);
    return axis;
}

void styleCategoryAxis(QAbstractAxis *axis, const TChartSettings &s)
{
    axis->setTitleText(s.BottomAxisTitle);
    axis->setTitleBrush(QColor(Qt::red));
    axis->setTitleFont(chartFont(s, 0, true));
    axis->setLabelsFont(chartFont(s, 0, true));
}

QLinearGradient barGradient(const TChartSettings &s)
{
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, s.GradientStart);
    g.setColorAt(0.5, s.GradientMid);
    g.setColorAt(1, s.GradientEnd);
    return g;
}

void drawBars(QChart *chart, const QList<TPoint> &points, const TChartSettings &s)
{
    auto *set = new QBarSet(QStringLiteral("Bar"));
    QStringList labels;
    for (const TPoint &p : points) {
        *set << (p.HasY ? p.Y : 0);
        labels << p.Label;
    }
    set->setBrush(barGradient(s));
    set->setPen(QPen(Qt::red));
    set->setLabelColor(QColor(Qt::darkRed));
    set->setLabelFont(chartFont(s, 0, true));
    auto *series = new QBarSeries;
    series->append(set);
    series->setLabelsVisible(s.ShowMarks);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart->addSeries(series);
    auto *categories = new QBarCategoryAxis;
    categories->append(labels);
    styleCategoryAxis(categories, s);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    series->attachAxis(valueAxis(chart, s, points));
}

void drawPie(QChart *chart, const QList<TPoint> &points, const TChartSettings &s)
{
    auto *series = new QPieSeries;
    series->setName(QStringLiteral("Pie"));
    double total = 0;
    for (const TPoint &p : points)
        total += p.HasY ? std::abs(p.Y) : 0;
    for (const TPoint &p : points) {
        if (!p.HasY)
            continue;
        // a slice is a share: its size is the amount's size, its label the amount as it is
        const double share = total > 0 ? std::abs(p.Y) * 100 / total : 0;
        auto *slice = series->append(p.Label + QStringLiteral(" ") + valueText(p.Y) + QStringLiteral(" (")
                                         + QString::number(share, 'f', 1) + QStringLiteral("%)"),
                                     std::abs(p.Y));
        slice->setLabelVisible(s.ShowMarks);
        slice->setLabelFont(chartFont(s, 0, false));
    }
    chart->addSeries(series);
    chart->legend()->setLabelColor(QColor(0, 64, 128));
}

void drawLine(QChart *chart, const QList<TPoint> &points, const TChartSettings &s, bool plain)
{
    auto *series = new QLineSeries;
    series->setName(QStringLiteral("Line"));
    QCategoryAxis *categories = new QCategoryAxis;
    categories->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    double first = 0, last = 0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const TPoint &p = points[i];
        first = i == 0 ? p.X : std::min(first, p.X);
        last = i == 0 ? p.X : std::max(last, p.X);
        categories->append(p.Label, p.X);
        if (p.HasY || !plain) // the plain line leaves a NULL value out
            series->append(p.X, p.HasY ? p.Y : 0);
    }
    if (plain) {
        series->setPen(QPen(Qt::black, 2));
    } else {
        series->setPen(QPen(Qt::red, 2));
        series->setPointsVisible(true);
        // every point its own colour, as the coloured line shows them
        static const QList<QColor> palette{Qt::red, Qt::blue, Qt::darkGreen, Qt::magenta, Qt::darkYellow, Qt::darkCyan};
        for (int i = 0; i < series->count(); ++i)
            series->setPointConfiguration(i, QXYSeries::PointConfiguration::Color, palette[i % palette.size()]);
    }
    series->setPointLabelsVisible(s.ShowMarks);
    series->setPointLabelsFormat(QStringLiteral("@yPoint"));
    series->setPointLabelsFont(chartFont(s, 0, true));
    series->setPointLabelsColor(QColor(Qt::darkRed));
    chart->addSeries(series);
    categories->setRange(first - 0.5, last + 0.5);
    styleCategoryAxis(categories, s);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    series->attachAxis(valueAxis(chart, s, points));
}

} // namespace

TChartSettings ComparativeChartSettings(const TReportParams &Params, const QString &AccountName, std::int64_t AccountCode)
{
    const TChartTexts texts = ComparativeChartTexts(Params, AccountName, AccountCode);
    TChartSettings s;
    s.Title = texts.Title;
    s.LeftAxisTitle = texts.LeftAxisTitle;
    s.BottomAxisTitle = texts.BottomAxisTitle;
    s.LabelsField = C::MonthName;
    s.XValuesField = C::RowCode;
    s.YValuesField = C::Balance;
    return s;
}

QChart *DrawChart(TChartKind Kind, const ReportQuery &Rows, const TChartSettings &Settings)
{
    auto *chart = new QChart;
    chart->setTitle(Settings.Title);
    chart->setTitleFont(chartFont(Settings, 2, true));
    // the value axis and the marks separate thousands and show no decimals
    chart->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    chart->setLocalizeNumbers(true);
    chart->setMargins(QMargins(10, 10, 10, 10));
    chart->legend()->setFont(chartFont(Settings, 0, false));
    chart->legend()->setVisible(Settings.ShowLegend);
    chart->setBackgroundBrush(Qt::white);
    const QList<TPoint> points = pointsOf(Rows, Settings);
    switch (Kind) {
    case TChartKind::Bar: drawBars(chart, points, Settings); break;
    case TChartKind::Pie: drawPie(chart, points, Settings); break;
    case TChartKind::Line: drawLine(chart, points, Settings, false); break;
    case TChartKind::FastLine: drawLine(chart, points, Settings, true); break;
    }
    return chart;
}

QImage ChartPicture(TChartKind Kind, const ReportQuery &Rows, const TChartSettings &Settings, QSize Size)
{
    QChartView view(DrawChart(Kind, Rows, Settings));
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(Size);
    view.chart()->resize(Size);
    QImage image(Size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view.render(&painter, QRectF(QPointF(0, 0), Size), QRect(QPoint(0, 0), Size));
    return image;
}

TfrmChartPreview::TfrmChartPreview(const ReportQuery &Rows, const TReportParams &Params, const TChartSettings &Settings,
                                   QWidget *parent, const TPrintSetup *Output)
    : QDialog(parent), m_rows(Rows), m_params(Params), m_settings(Settings), m_output(Output)
{
    setObjectName(QStringLiteral("frmChartPreview"));
    setWindowTitle(QStringLiteral("پیش نمایش نمودار"));
    setLayoutDirection(Qt::RightToLeft);

    pnlMain = new QChartView(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->setRenderHint(QPainter::Antialiasing);
    pnlMain->setMinimumWidth(854);

    auto *side = new QVBoxLayout;
    BitBtnPrintChart = new QPushButton(QStringLiteral("چاپ نمودار"), this);
    BitBtnPrintChart->setObjectName(QStringLiteral("BitBtnPrintChart"));
    side->addWidget(BitBtnPrintChart);

    auto *kinds = new QGroupBox(QStringLiteral("    نوع نمودار    "), this);
    auto *kindLayout = new QVBoxLayout(kinds);
    auto *kindGroup = new QButtonGroup(kinds);
    for (const QString &caption : {QStringLiteral("ستونی"), QStringLiteral("دایره ای"), QStringLiteral("خطی رنگی "),
                                   QStringLiteral("خطی ساده")}) {
        auto *b = new QRadioButton(caption, kinds);
        kindGroup->addButton(b);
        kindLayout->addWidget(b);
        radGroupChartType << b;
    }
    radGroupChartType.front()->setChecked(true);
    side->addWidget(kinds);

    auto *options = new QGroupBox(QStringLiteral("تنطیمات نمودار"), this);
    auto *optionLayout = new QVBoxLayout(options);
    const auto check = [&](QCheckBox *&box, const QString &caption, const QString &name, bool on) {
        box = new QCheckBox(caption, options);
        box->setObjectName(name);
        box->setChecked(on);
        optionLayout->addWidget(box);
    };
    check(chkBoxMarks, QStringLiteral("نمایش اعداد نقاط"), QStringLiteral("chkBoxMarks"), true);
    check(chkBoxMarksTransparent, QStringLiteral("نمایش کادر اعداد"), QStringLiteral("chkBoxMarksTransparent"), true);
    check(ChkBoxLegend, QStringLiteral("راهنمای نمودار"), QStringLiteral("ChkBoxLegend"), false);
    check(chkBox3DView, QStringLiteral("سه بعدی"), QStringLiteral("chkBox3DView"), false);
    side->addWidget(options);

    GrBoxColors = new QGroupBox(QStringLiteral("رنگ نمودار ستونی"), this);
    auto *colorLayout = new QVBoxLayout(GrBoxColors);
    const auto colorButton = [&](QPushButton *&b, const QString &caption, const QString &name, int which) {
        b = new QPushButton(caption, GrBoxColors);
        b->setObjectName(name);
        colorLayout->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, which] {
            const QColor current = which == 0 ? m_settings.GradientStart : which == 1 ? m_settings.GradientMid : m_settings.GradientEnd;
            if (const QColor chosen = QColorDialog::getColor(current, this); chosen.isValid())
                SetGradientColor(which, chosen);
        });
    };
    colorButton(BtnColorStart, QStringLiteral("رنگ شروع"), QStringLiteral("BtnColorStart"), 0);
    colorButton(BtnColorMid, QStringLiteral("رنگ میانی"), QStringLiteral("BtnColorMid"), 1);
    colorButton(BtnColorEnd, QStringLiteral("رنگ پایانی"), QStringLiteral("BtnColorEnd"), 2);
    side->addWidget(GrBoxColors);
    side->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(pnlMain, 1); // first, so at the right
    layout->addLayout(side);

    for (QRadioButton *b : radGroupChartType)
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                DrawChart();
        });
    for (QCheckBox *box : {chkBoxMarks, chkBoxMarksTransparent, ChkBoxLegend, chkBox3DView})
        connect(box, &QCheckBox::toggled, this, [this] { DrawChart(); });
    connect(BitBtnPrintChart, &QPushButton::clicked, this, [this] { PrintChart(); });

    // the bars start from yellow to red
    m_settings.GradientStart = Qt::yellow;
    m_settings.GradientMid = Qt::yellow;
    m_settings.GradientEnd = Qt::red;
    resize(981, 600);
    DrawChart();
}

TChartKind TfrmChartPreview::Kind() const
{
    for (int i = 0; i < radGroupChartType.size(); ++i)
        if (radGroupChartType[i]->isChecked())
            return TChartKind(i);
    return TChartKind::Bar;
}

void TfrmChartPreview::SetGradientColor(int Which, const QColor &Color)
{
    (Which == 0 ? m_settings.GradientStart : Which == 1 ? m_settings.GradientMid : m_settings.GradientEnd) = Color;
    DrawChart();
}

void TfrmChartPreview::DrawChart()
{
    m_settings.ShowMarks = chkBoxMarks->isChecked();
    m_settings.ShowLegend = ChkBoxLegend->isChecked();
    m_settings.MarksTransparent = !chkBoxMarksTransparent->isChecked();
    m_settings.View3D = chkBox3DView->isChecked();
    GrBoxColors->setVisible(Kind() == TChartKind::Bar);
    QChart *old = pnlMain->chart();
    pnlMain->setChart(::DrawChart(Kind(), m_rows, m_settings));
    delete old;
}

void TfrmChartPreview::PrintChart()
{
    if (m_rows.isEmpty())
        ShowMessageDlg(MsgChartEmpty, mtWarning, mbOK);
    else
        PrintComparativeChart(m_params, ChartPicture(Kind(), m_rows, m_settings, QSize(2200, 1300)), TPrintHow{m_output});
    accept();
}

bool TfrmChartPreview::ShowComparativeChart(const TReportParams &Params, QWidget *parent, const TPrintSetup *Output)
{
    ReportQuery rows;
    if (!ReadComparativeChart(Params, rows))
        return false;
    if (rows.isEmpty()) {
        ShowMessageDlg(MsgStatementEmpty, mtWarning, mbOK);
        return false;
    }
    rows.first();
    const TChartSettings settings =
        ComparativeChartSettings(Params, rows.field(StatementColumns::AccName).asString(), rows.field(StatementColumns::AccCode).asInt64());
    TfrmChartPreview preview(rows, Params, settings, parent, Output);
    return preview.exec() == QDialog::Accepted;
}

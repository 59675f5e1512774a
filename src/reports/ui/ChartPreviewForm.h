#pragma once

// The chart of a report's rows on Qt Charts, and its preview "پیش نمایش نمودار": four kinds (bars,
// pie, coloured line, plain line), value marks, legend and the bars' gradient chosen in the
// preview and redrawn on every change; its print hands the chart to the chart page as a picture
// in memory, laid out for the page's own proportions. Qt Charts lays out the axes, the bars, the
// slices' angles and the points; a layer of ours paints over that geometry what Qt Charts has no
// view for: the value marks (grouped by thousands, boxed when asked) and, in the three-dimensional
// view, the bars as blocks, the pie as a tilted disc with its rim and the lines as ribbons.

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QList>

#include "data/ReportParams.h"
#include "data/ReportQuery.h"
#include "reports/printing/RpComparativeBalanceUnit.h"

class QChart;
class QChartView;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
struct TPrintSetup;

enum class TChartKind { Bar, Pie, Line, FastLine };

struct TChartSettings {
    QString Title, LeftAxisTitle, BottomAxisTitle;
    QString LabelsField, XValuesField, YValuesField; // the rows' columns of labels, X and Y values
    QString FontName = QStringLiteral("Koodak");
    int FontSize = 12; // axis titles and labels; the title is 2 points larger
    bool ShowMarks = true, MarksTransparent = false, View3D = false, ShowLegend = false;
    QColor GradientStart = Qt::yellow, GradientMid = Qt::yellow, GradientEnd = Qt::red;
};

// The settings of the comparative balance's chart of an account over the months.
TChartSettings ComparativeChartSettings(const TReportParams &Params, const QString &AccountName, std::int64_t AccountCode);

// A chart of every row, the kind's series bound to the settings' columns (a NULL value is not drawn).
QChart *DrawChart(TChartKind Kind, const ReportQuery &Rows, const TChartSettings &Settings);
// The chart laid out at Size (screen pixels, so its fonts keep their size) and drawn into a
// picture Scale times as fine, for a print.
QImage ChartPicture(TChartKind Kind, const ReportQuery &Rows, const TChartSettings &Settings, QSize Size, qreal Scale = 1);
// The chart's picture for the chart page, drawn for the place the page gives it.
TChartPicture PagePicture(TChartKind Kind, const ReportQuery &Rows, const TChartSettings &Settings);
// The value marks a chart of DrawChart shows, as it shows them (none when they are hidden).
QStringList ChartMarkTexts(const QChart *Chart);

class TfrmChartPreview : public QDialog
{
    Q_OBJECT
public:
    // Rows: the chart's rows (not empty); Params: the chart page's parameters; Output, when given,
    // takes the print (tests), else the set-up window or the preview do.
    TfrmChartPreview(const ReportQuery &Rows, const TReportParams &Params, const TChartSettings &Settings,
                     QWidget *parent = nullptr, const TPrintSetup *Output = nullptr);

    QChartView *pnlMain = nullptr;
    QPushButton *BitBtnPrintChart = nullptr;
    QList<QRadioButton *> radGroupChartType; // bar, pie, coloured line, plain line
    QCheckBox *chkBoxMarks = nullptr, *chkBoxMarksTransparent = nullptr, *ChkBoxLegend = nullptr, *chkBox3DView = nullptr;
    QGroupBox *GrBoxColors = nullptr;
    QPushButton *BtnColorStart = nullptr, *BtnColorMid = nullptr, *BtnColorEnd = nullptr;

    TChartKind Kind() const;
    const TChartSettings &Settings() const { return m_settings; }
    // A colour button's choice (0 start, 1 middle, 2 end), then the chart redrawn.
    void SetGradientColor(int Which, const QColor &Color);
    // Draws the chart of the chosen kind and options anew.
    void DrawChart();
    // Prints the chart page with the picture of the chart; the preview closes with OK.
    void PrintChart();

    // Reads the chart rows of the parameters and previews them; an empty chart is said instead.
    static bool ShowComparativeChart(const TReportParams &Params, QWidget *parent = nullptr,
                                     const TPrintSetup *Output = nullptr);

private:
    ReportQuery m_rows;
    TReportParams m_params;
    TChartSettings m_settings;
    const TPrintSetup *m_output;
};

/*
 * Turns the rows of a comparative statement into a bar, pie or line chart, shown in a dialog that
 * changes its look or rendered as a picture for the printed page. The free function DrawChart
 * reads the rows into points, has one of the draw functions add the series and axes, and then lays
 * a TChartLayer over the chart to paint the marks and the depth. The dialog keeps the rows and
 * settings, and a changed option builds a new chart instead of altering the old one. Printing goes
 * through PagePicture and ChartPicture to the same DrawChart, so page and preview share their
 * drawing code.
 */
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
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <cmath>

#include "common/AmountUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/UtilsUnit.h"
#include "reports/MethodsStatements.h"
#include "reports/StatementRequests.h"
#include "reports/printing/RpStatementsUnit.h"

namespace {

namespace C = StatementColumns;

// Values as the chart shows them: thousands separated, no decimals.
QString valueText(double value)
{
    return FormatAmountFloat(QStringLiteral(","), value);
}

// The step is added to the chart's base size in points, so the texts keep their proportions when
// the base size changes; the title uses 2.
QFont chartFont(const TChartSettings &s, int step, bool bold)
{
    QFont f(s.FontName, s.FontSize + step);
    f.setBold(bold);
    return f;
}

// One row as the chart uses it. HasY tells a NULL from a real zero: the bars and the coloured line
// show a NULL at 0, while the pie and the plain line leave it out.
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
        // Without an X column the rows are numbered from 1, so the third row stands at X = 3.
        p.X = x >= 0 ? rows.fieldAt(r, x).asFloat() : r + 1;
        p.HasY = !rows.fieldAt(r, y).isNull();
        p.Y = rows.fieldAt(r, y).asFloat();
        points << p;
    }
    return points;
}

// The colours of the coloured line's points, in turn.
const QList<QColor> &pointPalette()
{
    static const QList<QColor> palette{Qt::red, Qt::blue, Qt::darkGreen, Qt::magenta, Qt::darkYellow, Qt::darkCyan};
    return palette;
}

// The ribbons and the pie's gradient: yellow, orange, a greyish blue.
QColor ribbonColor(double t)
{
    const QColor a(Qt::yellow), b(255, 128, 64), c(128, 128, 165);
    const auto mix = [](const QColor &x, const QColor &y, double k) {
        return QColor::fromRgbF(float(x.redF() + (y.redF() - x.redF()) * k), float(x.greenF() + (y.greenF() - x.greenF()) * k),
                                float(x.blueF() + (y.blueF() - x.blueF()) * k));
    };
    // Values outside 0..1 take the end colours. Each half of the range is one blend: t = 0.25
    // becomes k = 0.5 between the first two colours, about (255, 192, 32).
    t = std::clamp(t, 0.0, 1.0);
    return t < 0.5 ? mix(a, b, t * 2) : mix(b, c, (t - 0.5) * 2);
}

QValueAxis *valueAxis(QChart *chart, const TChartSettings &s, const QList<TPoint> &points)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(s.LeftAxisTitle);
    axis->setTitleBrush(QColor(Qt::darkGreen));
    axis->setTitleFont(chartFont(s, 0, true));
    axis->setLabelsFont(chartFont(s, 0, true));
    axis->setLabelFormat(QStringLiteral("%.0f"));
    // Both ends start at 0, so the axis includes the zero line even when the values all lie on one
    // side of it.
    double low = 0, high = 0;
    for (const TPoint &p : points)
        if (p.HasY) {
            low = std::min(low, p.Y);
            high = std::max(high, p.Y);
        }
    // The two are equal only when there is no value or all are zero; an axis without height could
    // not be drawn, so it gets a height of 1.
    if (high <= low)
        high = low + 1;
    // room above the highest value for its mark and, in depth, for the blocks' tops
    const double room = (high - low) * (s.View3D ? 0.22 : 0.12);
    // Room is added only on a side that has values. For values up to 900 the flat view gets 900 *
    // 0.12 = 108 and ends at 1,008, the view in depth 198 and ends at 1,098, before the rounding
    // below.
    axis->setRange(low < 0 ? low - room : low, high > 0 ? high + room : high);
    axis->applyNiceNumbers();
    // The chart owns the axis from here on, but the caller still has to attach it to the series,
    // or the series would not be scaled by it.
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
    // The coordinates 0 to 1 are fractions of each bar's own box, so a short bar runs through all
    // three colours just as a tall one does.
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, s.GradientStart);
    g.setColorAt(0.5, s.GradientMid);
    g.setColorAt(1, s.GradientEnd);
    return g;
}

// The bars' gradient over the rectangle r, each colour darkened by factor (100: as it is).
QLinearGradient barGradientOver(const TChartSettings &s, const QRectF &r, int factor)
{
    // Unlike barGradient this one uses the painter's coordinates, because the layer paints its
    // polygons itself and wants the colours level with those of the face beside them.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, s.GradientStart.darker(factor));
    g.setColorAt(0.5, s.GradientMid.darker(factor));
    g.setColorAt(1, s.GradientEnd.darker(factor));
    return g;
}

// What Qt Charts has no view for, painted over the geometry it has laid out: the value marks
// and the depth of the three-dimensional view. It reads the geometry each time it paints, so it
// follows the chart through every resize.
class TChartLayer : public QGraphicsItem
{
public:
    // As a child item of the chart the layer is deleted with it. It keeps the series by plain
    // pointer, so the series must stay in the chart as long as the layer lives.
    TChartLayer(QChart *chart, QAbstractSeries *series, TChartKind kind, QList<TPoint> points, const TChartSettings &s)
        : QGraphicsItem(chart), m_chart(chart), m_series(series), m_kind(kind), m_points(std::move(points)), m_s(s)
    {
        setZValue(1000); // over the series and the axes
        // A QGraphicsItem is no QObject, so the chart serves as the context of the connections.
        // The lambdas hold this layer, which therefore must not be deleted before its chart.
        QObject::connect(chart, &QChart::plotAreaChanged, chart, [this] { update(); });
        QObject::connect(chart, &QGraphicsWidget::geometryChanged, chart, [this] {
            // The layer's bounding rectangle is the chart's own, so a resized chart means a
            // resized item. The category labels are fitted again because their room depends on the
            // width.
            prepareGeometryChange();
            fitCategoryLabels();
            update();
        });
    }

    QRectF boundingRect() const override { return m_chart->rect(); }

    QStringList markTexts() const
    {
        QStringList texts;
        if (!m_s.ShowMarks)
            return texts;
        // The pie's texts are read back from its slices, which already leave out the NULL values;
        // the other kinds repeat the choice of points made in paintBars and paintLine, so the list
        // matches the painted marks.
        if (auto *pie = qobject_cast<QPieSeries *>(m_series)) {
            for (QPieSlice *slice : pie->slices())
                texts << slice->label();
            return texts;
        }
        for (const TPoint &p : m_points)
            if (p.HasY || m_kind != TChartKind::FastLine)
                texts << valueText(p.HasY ? p.Y : 0);
        return texts;
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        // The state is saved because the painting functions below change pen, brush and font
        // freely.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        switch (m_kind) {
        case TChartKind::Bar: paintBars(painter); break;
        case TChartKind::Pie: paintPie(painter); break;
        case TChartKind::Line:
        case TChartKind::FastLine: paintLine(painter); break;
        }
        painter->restore();
    }

private:
    // Converts chart values to positions in the chart item. The series is passed because it
    // decides which axes apply, and the result holds only for the current layout.
    QPointF at(double x, double y) const { return m_chart->mapToPosition(QPointF(x, y), m_series); }

    // The depth of a block or ribbon whose face is width wide: back and up, to the right.
    static QPointF depthFor(double width) { return QPointF(width * 0.45, -width * 0.3); }

    // A box for text at anchor, moved away (up when above, else down) from the boxes placed
    // before it until it covers none, and kept inside the chart.
    QRectF placeBox(QRectF box, bool above, QList<QRectF> &placed) const
    {
        const QRectF chart = m_chart->rect();
        // The upper limit is raised to the left edge when the box is wider than the chart, since
        // std::clamp needs its limits in order; such a box starts at the left edge.
        box.moveLeft(std::clamp(box.left(), chart.left(), std::max(chart.left(), chart.right() - box.width())));
        // The number of moves is limited, so a crowded chart cannot hold up painting; after 24
        // moves the box stays where it is, even over another.
        for (int tries = 0; tries < 24; ++tries) {
            const bool free = std::none_of(placed.cbegin(), placed.cend(), [&box](const QRectF &r) { return r.intersects(box); });
            if (free)
                break;
            // A move is one box height and 1 more. A box 20 high that lies exactly on an equal one
            // clears it with a single move of 21.
            box.translate(0, above ? -(box.height() + 1) : box.height() + 1);
        }
        // The list belongs to one painting pass: marks placed earlier keep their place and later
        // ones give way, so the order of the points decides which marks move.
        placed << box;
        return box;
    }

    void drawBox(QPainter *painter, const QRectF &box, const QString &text, const QColor &colour) const
    {
        if (!m_s.MarksTransparent) {
            painter->setPen(QPen(QColor(129, 129, 129), 1));
            painter->setBrush(Qt::white);
            painter->drawRect(box);
        }
        painter->setPen(colour);
        painter->drawText(box, Qt::AlignCenter, text);
    }

    void mark(QPainter *painter, const QString &text, QPointF anchor, bool above, QList<QRectF> &placed) const
    {
        painter->setFont(chartFont(m_s, 0, true));
        const QFontMetricsF fm(painter->font());
        // The box is 8 wider and 2 higher than its text, and its nearer edge is then set 3 away
        // from the anchor. The font has to be set before this, as the metrics come from it.
        QRectF box(0, 0, fm.horizontalAdvance(text) + 8, fm.height() + 2);
        box.moveCenter(anchor);
        box.moveTop(above ? anchor.y() - box.height() - 3 : anchor.y() + 3);
        drawBox(painter, placeBox(box, above, placed), text, QColor(Qt::darkRed));
    }

    // The month names are set smaller when the chart is too narrow for them side by side at
    // their size, rather than being cut short (Qt Charts shortens a label that does not fit).
    void fitCategoryLabels()
    {
        const QList<QAbstractAxis *> axes = m_chart->axes(Qt::Horizontal);
        // A pie has no horizontal axis, so there is nothing to fit.
        if (axes.isEmpty() || m_points.isEmpty())
            return;
        // Each fitting starts from the full size and not from the current one, so the labels grow
        // back when the chart is widened.
        QFont font = chartFont(m_s, 0, true);
        const QFontMetricsF fm(font);
        double widest = 0;
        for (const TPoint &p : m_points)
            widest = std::max(widest, fm.horizontalAdvance(p.Label));
        // the value axis, its labels and title, and the margins take this much of the width
        const double reserved = fm.horizontalAdvance(QStringLiteral("-1,000,000,000")) + 3 * fm.height() + 40;
        const double room = (m_chart->size().width() - reserved) / m_points.size();
        // The size shrinks in proportion to the room. With 50 of room for each label, a widest
        // label of 60 and a line height of 20, a 10 point font becomes 10 * 50 / 80 = 6.25.
        const double fits = font.pointSizeF() * room / (widest + fm.height());
        // Below 6 points the names would be unreadable, so they stop shrinking there. The clamp
        // expects the chart's own font size to be at least 6.
        font.setPointSizeF(std::clamp(fits, 6.0, font.pointSizeF()));
        // Setting the font makes the chart lay out its axes again, so it is done only when the
        // size really changes.
        if (axes.front()->labelsFont() != font)
            axes.front()->setLabelsFont(font);
    }

    void paintBars(QPainter *painter) const
    {
        auto *series = static_cast<QBarSeries *>(m_series);
        // Category i has its centre at i on the axis. With a bar width of 0.5 half is 0.25, and
        // the bar at index 2 runs from 1.75 to 2.25.
        const double half = series->barWidth() / 2;
        QList<QRectF> placed;
        for (qsizetype i = 0; i < m_points.size(); ++i) {
            const TPoint &p = m_points[i];
            const double v = p.HasY ? p.Y : 0;
            // For a negative value the first corner lies below the second, which gives a negative
            // height; normalized turns the rectangle upright so that its top and bottom can be
            // used below.
            const QRectF face = QRectF(at(i - half, v), at(i + half, 0)).normalized();
            // It stays (0, 0) in the flat view, so the mark's position below needs no second
            // formula.
            QPointF depth;
            if (m_s.View3D) {
                // Qt Charts has drawn the face already, so only the side and the top are added. A
                // face 40 wide gets a depth of (18, -12); at a bar width of 0.5 the gap is as wide
                // as the bar, so the side ends before the next one.
                depth = depthFor(face.width());
                const QPolygonF top{face.topLeft(), face.topRight(), face.topRight() + depth, face.topLeft() + depth};
                const QPolygonF side{face.topRight(), face.bottomRight(), face.bottomRight() + depth, face.topRight() + depth};
                painter->setPen(QPen(s_edge, 1));
                painter->setBrush(barGradientOver(m_s, face.translated(depth), 150));
                painter->drawPolygon(side);
                painter->setBrush(m_s.GradientStart.lighter(125));
                painter->drawPolygon(top);
            }
            // The mark goes above a bar of zero or more and below a negative one. In depth it is
            // centred between front and back and raised over the top of the block.
            if (m_s.ShowMarks)
                mark(painter, valueText(v), QPointF(face.center().x() + depth.x() / 2, v < 0 ? face.bottom() : face.top() + depth.y()),
                     v >= 0, placed);
        }
    }

    void paintPie(QPainter *painter) const
    {
        auto *pie = static_cast<QPieSeries *>(m_series);
        const QRectF area = m_chart->plotArea();
        // flat: the circle Qt Charts draws; in depth: a disc tilted back, its rim below it
        const double tilt = m_s.View3D ? 0.5 : 1.0;
        // This repeats the radius Qt Charts uses for the flat pie, so the arms start at the edge
        // of its circle: an area of 400 by 300 with a pie size of 0.7 gives 150 * 0.7 = 105.
        double rx = std::min(area.width(), area.height()) / 2 * pie->pieSize();
        double rim = 0;
        QPointF centre = area.center();
        if (m_s.View3D) {
            // In depth the series has a pie size of 0, so the radius is worked out here and leaves
            // space for the labels. An area of 400 by 300 gives min(200, 255) * 0.62 = 124, a half
            // height of 62 and a rim of about 20.
            rx = std::min(area.width() / 2, area.height() / (2 * tilt) * 0.85) * 0.62;
            rim = rx * 0.16;
            // Moving the disc up by half the rim centres disc and rim together in the area.
            centre.ry() -= rim / 2;
        }
        const double ry = rx * tilt;
        const QRectF top(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
        const QRectF bottom = top.translated(0, rim);
        // a slice's angles as QPainter counts them: from three o'clock, counterclockwise
        const auto startOf = [](QPieSlice *slice) { return 90 - slice->startAngle() - slice->angleSpan(); };
        // The flat slices are already on the chart, so without depth only the arms and labels are
        // painted.
        if (m_s.View3D) {
            painter->setPen(QPen(s_edge.darker(), 0.8));
            for (QPieSlice *slice : pie->slices()) {
                // Qt Charts counts clockwise from twelve o'clock. A slice that starts at 0 and
                // spans 90 there becomes 90 - 0 - 90 = 0 here and runs from 0 to 90.
                const double a = startOf(slice), b = a + slice->angleSpan();
                // the rim shows where the disc's edge faces the reader: 180..360 degrees
                for (double turn : {0.0, -360.0, 360.0}) {
                    // A slice's angles may be negative, so it is tried one full turn either way as
                    // well. A slice from -100 to 20 has nothing between 180 and 360 as it stands,
                    // but turned by 360 it is 260 to 380, of which 260 to 360 is drawn.
                    const double from = std::max(a + turn, 180.0), to = std::min(b + turn, 360.0);
                    if (to <= from)
                        continue;
                    QPainterPath side;
                    // The outline follows the disc's edge forward, drops to the lower edge, comes
                    // back along it the opposite way and closes, which gives a curved band as high
                    // as the rim.
                    side.arcMoveTo(top, from);
                    side.arcTo(top, from, to - from);
                    side.arcTo(bottom, to, from - to);
                    side.closeSubpath();
                    // The shading spans the whole disc and not the single slice, so neighbouring
                    // slices look lit from the same side.
                    QLinearGradient shade(bottom.left(), 0, bottom.right(), 0);
                    shade.setColorAt(0, slice->color().darker(190));
                    shade.setColorAt(0.5, slice->color().darker(125));
                    shade.setColorAt(1, slice->color().darker(190));
                    painter->setBrush(shade);
                    painter->drawPath(side);
                }
            }
            // The tops are painted in a second pass, after all the sides, so the outlines of the
            // rim do not lie over them.
            for (QPieSlice *slice : pie->slices()) {
                painter->setBrush(slice->color());
                // QPainter takes angles in sixteenths of a degree, so 90 degrees is passed as
                // 1440.
                painter->drawPie(top, int(std::lround(startOf(slice) * 16)), int(std::lround(slice->angleSpan() * 16)));
            }
        }
        if (!m_s.ShowMarks)
            return;
        QList<QRectF> placed;
        for (QPieSlice *slice : pie->slices()) {
            const double middle = qDegreesToRadians(startOf(slice) + slice->angleSpan() / 2);
            const double c = std::cos(middle), sn = std::sin(middle);
            // On the lower half the visible edge is the bottom of the rim, so the arm starts lower
            // by its height. The sine is positive on the upper half, while y grows downwards on
            // the screen, hence the minus signs below.
            const double drop = sn < 0 ? rim : 0;
            const QPointF edge(centre.x() + rx * c, centre.y() - ry * sn + drop);
            const QPointF out(centre.x() + (rx + 18) * c, centre.y() - (ry + 18) * sn + drop);
            painter->setPen(QPen(Qt::black, 1));
            painter->drawLine(edge, out);
            painter->setFont(chartFont(m_s, 0, false));
            const QFontMetricsF fm(painter->font());
            const QString text = slice->label();
            QRectF box(0, 0, fm.horizontalAdvance(text) + 8, fm.height() + 2);
            box.moveCenter(out);
            // beside the arm's end, on its own side of the disc
            if (c >= 0)
                box.moveLeft(out.x() + 2);
            else
                box.moveRight(out.x() - 2);
            box = placeBox(box, sn > 0, placed);
            // placeBox may have moved the box, so a second stretch of the arm leads from the first
            // one's end to where the box really stands.
            const QPointF end(c >= 0 ? box.left() : box.right(), box.center().y());
            painter->setPen(QPen(Qt::black, 1));
            painter->drawLine(out, end);
            drawBox(painter, box, text, QColor(Qt::black));
        }
    }

    void paintLine(QPainter *painter) const
    {
        auto *series = static_cast<QLineSeries *>(m_series);
        const bool plain = m_kind == TChartKind::FastLine;
        // The two lists are filled together, so shown[i] is the point at front[i]; this matters
        // because the plain line skips NULL values and the index in m_points no longer fits. The
        // pointers refer to m_points, which painting leaves unchanged.
        QList<QPointF> front;
        QList<const TPoint *> shown;
        for (const TPoint &p : m_points)
            if (p.HasY || !plain) {
                front << at(p.X, p.HasY ? p.Y : 0);
                shown << &p;
            }
        QPointF depth;
        // In the flat view Qt Charts has drawn the line and its points, so only the marks remain
        // to be painted.
        if (m_s.View3D && !front.isEmpty()) {
            const QRectF area = m_chart->plotArea();
            const double step = area.width() / std::max<qsizetype>(front.size(), 1);
            // The depth follows the distance between points within limits: 12 points over 600 give
            // a step of 50, so d is 25 and the ribbon is shifted by (12.5, -12.5).
            const double d = std::clamp(step * 0.5, 18.0, 50.0);
            depth = QPointF(d * 0.5, -d * 0.5);
            // the ribbon from its back edge forward, each stretch shaded by its slope
            for (qsizetype i = 0; i + 1 < front.size(); ++i) {
                const QPointF a = front[i], b = front[i + 1];
                const QPolygonF band{a, b, b + depth, a + depth};
                // Positive means a rising line, as y grows downwards on the screen. The horizontal
                // distance is taken as at least 1, so points above each other do not divide by
                // zero.
                const double rise = std::clamp((a.y() - b.y()) / std::max(1.0, b.x() - a.x()), -2.0, 2.0);
                // The last stretch has index size - 2 and so reaches 1, the end colour. With only
                // two points the divisor is held at 1 and the single stretch takes the first
                // colour.
                QColor fill = ribbonColor(double(i) / std::max<qsizetype>(front.size() - 2, 1));
                // A rise of 1 lightens the stretch to 120 percent and a fall of 1 darkens it by
                // the factor 130; a level stretch gets the factor 100 and keeps its colour.
                fill = rise > 0 ? fill.lighter(int(100 + 20 * rise)) : fill.darker(int(100 - 30 * rise));
                painter->setPen(QPen(plain ? QColor(Qt::black) : QColor(Qt::red).darker(), 1));
                painter->setBrush(fill);
                painter->drawPolygon(band);
            }
            QPolygonF back;
            for (const QPointF &p : front)
                back << p + depth;
            painter->setPen(QPen(plain ? QColor(Qt::black) : QColor(Qt::red).darker(), 1));
            painter->drawPolyline(back);
            // the front edge is the line itself, over its ribbon
            painter->setPen(series->pen());
            // The ribbon covers the line that Qt Charts drew beneath this layer, so the line is
            // drawn again, and the coloured points after it.
            painter->drawPolyline(QPolygonF(front));
            if (!plain)
                for (qsizetype i = 0; i < front.size(); ++i) {
                    painter->setPen(Qt::NoPen);
                    // The same palette and index as in drawLine, so a point keeps its colour when
                    // the depth is switched on.
                    painter->setBrush(pointPalette()[i % pointPalette().size()]);
                    painter->drawEllipse(front[i], series->markerSize() / 2, series->markerSize() / 2);
                }
        }
        if (!m_s.ShowMarks)
            return;
        QList<QRectF> placed;
        for (qsizetype i = 0; i < front.size(); ++i) {
            const double y = shown[i]->HasY ? shown[i]->Y : 0;
            // The marks of a line stand above their points for negative values too, raised by the
            // depth so that they clear the ribbon.
            mark(painter, valueText(y), front[i] + QPointF(depth.x() / 2, depth.y() - 4), true, placed);
        }
    }

    inline static const QColor s_edge = QColor(96, 0, 0);
    QChart *m_chart;
    QAbstractSeries *m_series;
    // This has to match the class of m_series, because the painting functions cast the series by
    // it without a check.
    TChartKind m_kind;
    // A copy, so that painting does not depend on the query the points were read from.
    QList<TPoint> m_points;
    TChartSettings m_s;
};

QAbstractSeries *drawBars(QChart *chart, const QList<TPoint> &points, const TChartSettings &s)
{
    auto *set = new QBarSet(QStringLiteral("Bar"));
    QStringList labels;
    // Each row adds one value and one label, a NULL as 0, so that bar, category and point keep the
    // same index; paintBars places its blocks by that index.
    for (const TPoint &p : points) {
        *set << (p.HasY ? p.Y : 0);
        labels << p.Label;
    }
    set->setBrush(barGradient(s));
    set->setPen(QPen(Qt::red));
    auto *series = new QBarSeries;
    series->append(set);
    series->setLabelsVisible(false); // the marks are ours
    // Series and axis must both be in the chart before they can be attached to each other, hence
    // the order from here on.
    chart->addSeries(series);
    auto *categories = new QBarCategoryAxis;
    categories->append(labels);
    styleCategoryAxis(categories, s);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    series->attachAxis(valueAxis(chart, s, points));
    return series;
}

QAbstractSeries *drawPie(QChart *chart, const QList<TPoint> &points, const TChartSettings &s)
{
    auto *series = new QPieSeries;
    series->setName(QStringLiteral("Pie"));
    double total = 0;
    // Shares are taken of the sum of the absolute amounts. For 300 and -100 the total is 400, so
    // the labels say 75.0% and 25.0% while the second still shows its amount as negative. If all
    // amounts are zero, the share is 0 and there is no division.
    for (const TPoint &p : points)
        total += p.HasY ? std::abs(p.Y) : 0;
    for (const TPoint &p : points) {
        if (!p.HasY)
            continue;
        // a slice is a share: its size is the amount's size, its label the amount as it is
        const double share = total > 0 ? std::abs(p.Y) * 100 / total : 0;
        series->append(p.Label + QStringLiteral(" ") + valueText(p.Y) + QStringLiteral(" (") + QString::number(share, 'f', 1)
                           + QStringLiteral("%)"),
                       std::abs(p.Y));
    }
    // In the flat view paintPie reads this size back to find the edge of the circle, so it can be
    // changed here alone.
    series->setPieSize(0.7);
    chart->addSeries(series);
    // in depth the disc is ours; the series keeps its slices' angles and colours and the legend
    if (s.View3D)
        series->setPieSize(0);
    chart->legend()->setLabelColor(QColor(0, 64, 128));
    return series;
}

QAbstractSeries *drawLine(QChart *chart, const QList<TPoint> &points, const TChartSettings &s, bool plain)
{
    auto *series = new QLineSeries;
    series->setName(QStringLiteral("Line"));
    QCategoryAxis *categories = new QCategoryAxis;
    // The label belongs under its point; by default it would stand in the middle of the stretch
    // before it.
    categories->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    double first = 0, last = 0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const TPoint &p = points[i];
        // The limits start from the first point and not from 0, so X values that begin far from
        // zero do not leave an empty stretch at the left.
        first = i == 0 ? p.X : std::min(first, p.X);
        last = i == 0 ? p.X : std::max(last, p.X);
        // A NULL row still gets its label, so its month stays on the axis while the plain line
        // runs straight over it. The axis accepts labels only in ascending order of X.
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
        for (int i = 0; i < series->count(); ++i)
            series->setPointConfiguration(i, QXYSeries::PointConfiguration::Color, pointPalette()[i % pointPalette().size()]);
    }
    series->setPointLabelsVisible(false); // the marks are ours
    chart->addSeries(series);
    // room at the right for the last point's ribbon and mark
    categories->setRange(first - 0.5, last + 0.5);
    styleCategoryAxis(categories, s);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    series->attachAxis(valueAxis(chart, s, points));
    return series;
}

TChartLayer *layerOf(const QChart *chart)
{
    // Child items are plain graphics items, so the layer is found by dynamic_cast. A chart that
    // DrawChart did not build has none, and the answer is null.
    for (QGraphicsItem *item : chart->childItems())
        if (auto *layer = dynamic_cast<TChartLayer *>(item))
            return layer;
    return nullptr;
}

} // namespace

TChartSettings ComparativeChartSettings(const TReportParams &Params, const QString &AccountName, std::int64_t AccountCode)
{
    const TChartTexts texts = ComparativeChartTexts(Params, AccountName, AccountCode);
    TChartSettings s;
    s.Title = texts.Title;
    s.LeftAxisTitle = texts.LeftAxisTitle;
    s.BottomAxisTitle = texts.BottomAxisTitle;
    // These are the column names that pointsOf looks up in the rows, so they must be columns of
    // the query the chart is drawn from.
    s.LabelsField = C::MonthName;
    s.XValuesField = C::RowCode;
    s.YValuesField = C::Balance;
    return s;
}

// The caller owns the chart returned until it gives it to a view or a scene.
QChart *DrawChart(TChartKind Kind, const ReportQuery &Rows, const TChartSettings &Settings)
{
    auto *chart = new QChart;
    chart->setTitle(Settings.Title);
    chart->setTitleFont(chartFont(Settings, 2, true));
    // the value axis separates thousands and shows no decimals
    chart->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // Without this the axis labels would ignore the locale set above and show no separators.
    chart->setLocalizeNumbers(true);
    chart->setMargins(QMargins(10, 10, 10, 10));
    chart->legend()->setFont(chartFont(Settings, 0, false));
    chart->legend()->setVisible(Settings.ShowLegend);
    chart->setBackgroundBrush(Qt::white);
    // Series and layer are built from the same list, so what the layer paints lines up with what
    // Qt Charts draws.
    const QList<TPoint> points = pointsOf(Rows, Settings);
    QAbstractSeries *series = nullptr;
    switch (Kind) {
    case TChartKind::Bar: series = drawBars(chart, points, Settings); break;
    case TChartKind::Pie: series = drawPie(chart, points, Settings); break;
    case TChartKind::Line: series = drawLine(chart, points, Settings, false); break;
    case TChartKind::FastLine: series = drawLine(chart, points, Settings, true); break;
    }
    // The pointer is not kept, because the chart as parent item owns the layer. It comes after the
    // series, which it needs at once.
    new TChartLayer(chart, series, Kind, points, Settings);
    return chart;
}

QImage ChartPicture(TChartKind Kind, const ReportQuery &Rows, const TChartSettings &Settings, QSize Size, qreal Scale)
{
    // laid out on a scene of its own: a view that is never shown keeps its first size
    QGraphicsScene scene;
    QChart *chart = DrawChart(Kind, Rows, Settings);
    // The scene takes over the chart and deletes it when the function returns.
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(Size)));
    chart->layout()->activate();
    // Layout requests are posted events, and no event loop runs between here and the rendering, so
    // they are delivered by hand; otherwise the chart could be painted before its parts have their
    // places.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QImage image((QSizeF(Size) * Scale).toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The scene keeps the layout size and is enlarged only while rendering. Size 900 by 600 at
    // Scale 2 gives an image of 1800 by 1200 with the same layout and finer lines.
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())), QRectF(QPointF(0, 0), QSizeF(Size)));
    return image;
}

TChartPicture PagePicture(TChartKind Kind, const ReportQuery &Rows, const TChartSettings &Settings)
{
    // The rows and settings are captured as copies, so the function can be called after those of
    // the caller have changed or gone.
    return [Kind, Rows, Settings](QSizeF Centimetres) {
        // laid out at the screen's scale of the place, so its texts print at their own size,
        // unless the place is narrower than a preview: then as wide as one, the whole made
        // smaller to fit; drawn three times as fine
        constexpr double PixelsPerCm = 96 / 2.54, NarrowestWidth = 900;
        QSizeF size = Centimetres * PixelsPerCm;
        // A place of 18 by 10 cm is about 680 by 378 pixels, narrower than 900, so the layout
        // becomes 900 by 500. A width of 0 is left out of the division and is caught by the
        // smallest size below.
        if (size.width() < NarrowestWidth && size.width() > 0)
            size *= NarrowestWidth / size.width();
        const QSize laid = size.toSize().expandedTo(QSize(200, 150));
        // The scale is worked out from the laid width, so the enlargement above cancels out: for
        // 18 cm it is about 2.27, and 900 * 2.27 gives some 2,041 pixels, three times the 680 of
        // the place.
        return ChartPicture(Kind, Rows, Settings, laid, 3 * PixelsPerCm * Centimetres.width() / laid.width());
    };
}

QStringList ChartMarkTexts(const QChart *Chart)
{
    // No chart, or one without a layer, gives an empty list.
    const TChartLayer *layer = Chart ? layerOf(Chart) : nullptr;
    return layer ? layer->markTexts() : QStringList();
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
    // The order of the captions must follow TChartKind, as Kind() turns a button's position
    // straight into the enumeration.
    for (const QString &caption : {QStringLiteral("ستونی"), QStringLiteral("دایره ای"), QStringLiteral("خطی رنگی "),
                                   QStringLiteral("خطی ساده")}) {
        auto *b = new QRadioButton(caption, kinds);
        kindGroup->addButton(b);
        kindLayout->addWidget(b);
        radGroupChartType << b;
    }
    // Checked before the signals are connected, so it does not draw a chart while the dialog is
    // half built.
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
            // A cancelled colour dialog returns an invalid colour, and the chart then stays as it
            // is.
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

    // Choosing a kind toggles two buttons, the old one off and the new one on; only the second
    // draws, so the chart is built once.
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
    // The three colours set here replace the gradient that came with the settings.
    m_settings.GradientMid = Qt::yellow;
    m_settings.GradientEnd = Qt::red;
    resize(981, 600);
    // The first drawing comes last, since it reads the buttons and boxes and shows or hides the
    // colour group, which must all exist by then.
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
    // The boxes are the source of these settings: they are read again at each drawing, so values
    // passed in by the caller are overwritten.
    m_settings.ShowMarks = chkBoxMarks->isChecked();
    m_settings.ShowLegend = ChkBoxLegend->isChecked();
    // The box asks whether the frame is shown, the setting whether it is left out, hence the
    // negation.
    m_settings.MarksTransparent = !chkBoxMarksTransparent->isChecked();
    m_settings.View3D = chkBox3DView->isChecked();
    GrBoxColors->setVisible(Kind() == TChartKind::Bar);
    QChart *old = pnlMain->chart();
    // The qualified name calls the free function; the plain one would be this method again.
    pnlMain->setChart(::DrawChart(Kind(), m_rows, m_settings));
    // setChart hands the previous chart back to the caller, so it has to be deleted here, and only
    // after the view has let go of it.
    delete old;
}

void TfrmChartPreview::PrintChart()
{
    if (m_rows.isEmpty())
        ShowMessageDlg(MsgChartEmpty, mtWarning, mbOK);
    else
        PrintComparativeChart(m_params, PagePicture(Kind(), m_rows, m_settings), TPrintHow{m_output});
    // The dialog closes after the warning as well as after printing, whatever the printing
    // answered.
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
    // The account's name and code are read from the current row for the titles, so the query is
    // set to its first row.
    rows.first();
    const TChartSettings settings =
        ComparativeChartSettings(Params, rows.field(StatementColumns::AccName).asString(), rows.field(StatementColumns::AccCode).asInt64());
    TfrmChartPreview preview(rows, Params, settings, parent, Output);
    // Accepted comes from PrintChart, so true means that the print button was used, not that a
    // page was printed. Output is kept by pointer and must live until exec returns.
    return preview.exec() == QDialog::Accepted;
}

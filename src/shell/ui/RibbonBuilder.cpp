/*
 * Turns the command table into a working ribbon and paints its icons in code instead of loading
 * image files. The constructor adds pages, groups and then one disabled action per command; Wire
 * supplies handlers and ApplyAccess the user's rights, and both end in refreshEnabling, which
 * copies state and hints from m_commands to the actions. A click or shortcut goes from the action,
 * by name, to m_commands.Run. The command name is the key that joins the table, the pictures, the
 * actions and the handlers, so its spelling must be the same everywhere.
 */
#include "shell/ui/RibbonBuilder.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>
#include <QUrl>
#include <QWidget>

#include "common/MessageDlgUnit.h"
#include "common/UtilsUnit.h"
#include "common/ui/DesktopUtilsUi.h"
#include "platform/ui/Ribbon.h"

namespace {

// Each value is a base drawing in drawGlyph; a new one needs a case there, or only its badge gets
// drawn.
enum class Glyph {
    Gear, Picture, Shop, Ruler, Box, People, Bank, Cash, Tree, Cart, Page, Chart, Cheque, Calendar,
    Disk, Key, Note, Bulb, Phone, Calculator, Monitor, Camera, Info, Help, Exit, Reset
};
// A small mark over the lower right corner of a glyph, so that one drawing can serve several
// commands, such as Cart with Up for ActJobSale and with Down for ActJobPurchase.
enum class Badge { None, Plus, Minus, Cross, Up, Down, Bell };

struct Picture {
    Glyph glyph;
    QColor colour;
    Badge badge = Badge::None;
};

// Maps command names to their drawings. The table is built on the first call and then shared.
// Lookup is case-sensitive, so actCodingLen and ActCodingLen would be different keys.
const QHash<QString, Picture> &pictures()
{
    // The map below copies these colours, so they must be initialised before it.
    static const QColor blue(0x2b, 0x6c, 0xb0), green(0x2f, 0x8a, 0x4a), amber(0xc7, 0x7c, 0x0e),
        red(0xb8, 0x3a, 0x3a), violet(0x6e, 0x4a, 0xa8), teal(0x1f, 0x85, 0x8a), grey(0x55, 0x5e, 0x6a);
    static const QHash<QString, Picture> map = {
        {"ActExit", {Glyph::Exit, red}},
        {"ActScreenShot", {Glyph::Camera, grey}},
        {"ActUserList", {Glyph::People, blue}},
        {"ActSystemSettings", {Glyph::Gear, grey}},
        {"ActChangeBkImage", {Glyph::Picture, teal}},
        {"ActReportSettings", {Glyph::Page, grey, Badge::Plus}},
        {"ActClearBackgroundImage", {Glyph::Picture, teal, Badge::Cross}},
        {"ActDefineJobUnit", {Glyph::Shop, amber}},
        {"actCodingLen", {Glyph::Ruler, violet}},
        {"ActJobUnits", {Glyph::Ruler, teal}},
        {"ActJobWarehouses", {Glyph::Box, amber}},
        {"ActDefineUsers", {Glyph::People, blue, Badge::Plus}},
        {"ActJobsBank", {Glyph::Bank, blue}},
        {"ActJobInitialCashBox", {Glyph::Cash, green}},
        {"actGroupAccounts", {Glyph::Tree, violet}},
        {"ActGeneralAccDef", {Glyph::Tree, blue}},
        {"ActSubAccDef", {Glyph::Tree, teal}},
        {"ActJobPeople", {Glyph::People, green}},
        {"actDefaultCoding", {Glyph::Tree, green, Badge::Plus}},
        {"ActDeleteDefaultCoding", {Glyph::Tree, red, Badge::Minus}},
        {"ActJobSale", {Glyph::Cart, green, Badge::Up}},
        {"ActJobExpense", {Glyph::Cash, red, Badge::Down}},
        {"ActJobPurchase", {Glyph::Cart, blue, Badge::Down}},
        {"ActJobDepreciationExpense", {Glyph::Chart, red, Badge::Down}},
        {"ActAccDocument", {Glyph::Page, violet}},
        {"ActIssueOpeningDoc", {Glyph::Calendar, violet, Badge::Up}},
        {"ActAccountingReports", {Glyph::Chart, violet}},
        {"ActLedgers", {Glyph::Page, violet}},
        {"ActTrialBalance", {Glyph::Chart, blue}},
        {"ActComparativeBalance", {Glyph::Chart, teal}},
        {"ActBalanceChart", {Glyph::Chart, amber}},
        {"ActCapitalBill", {Glyph::Page, green}},
        {"ActJobPersons", {Glyph::People, teal}},
        {"ActJobPeopleInvoicePayoff", {Glyph::Page, teal}},
        {"ActJobSellerBuyer", {Glyph::People, amber}},
        {"ActJobGoodsBalance", {Glyph::Box, green}},
        {"ActJobGoodsLedger", {Glyph::Box, blue}},
        {"ActJobStatistics", {Glyph::Chart, blue}},
        {"ActJobIncomeExpenseAccount", {Glyph::Chart, green}},
        {"ActJobIncomeExpenseStatement", {Glyph::Page, green}},
        {"ActJobGoodsProfit", {Glyph::Chart, amber, Badge::Up}},
        {"ActJobDisplayInvoices", {Glyph::Page, blue}},
        {"ActJobBalances", {Glyph::Chart, violet}},
        {"ActJobPurchaseReview", {Glyph::Page, blue, Badge::Down}},
        {"ActJobSaleReview", {Glyph::Page, green, Badge::Up}},
        {"ActJobCashTurnover2", {Glyph::Bank, teal}},
        {"ActJobsLedger", {Glyph::Page, violet}},
        {"ActFinancialStatements", {Glyph::Chart, teal}},
        {"ActJobSeasonalDeals", {Glyph::Calendar, amber}},
        {"ActJobValueAddedTax", {Glyph::Page, red, Badge::Plus}},
        {"ActTaxReturn", {Glyph::Page, amber}},
        {"ActBillOfSale", {Glyph::Page, green}},
        {"actJobReceipt", {Glyph::Cash, green, Badge::Down}},
        {"ActJobPayment", {Glyph::Cash, red, Badge::Up}},
        {"ActJobDefineCheques", {Glyph::Cheque, blue}},
        {"ActJobReceivableCheque", {Glyph::Cheque, green, Badge::Down}},
        {"ActJobInstallment", {Glyph::Calendar, teal}},
        {"ActJobMoneyTransfer", {Glyph::Bank, amber, Badge::Up}},
        {"ActJobSalePayOff", {Glyph::Page, green, Badge::Down}},
        {"ActJobPurchasePayOff", {Glyph::Page, red, Badge::Up}},
        {"ActPayableCheques", {Glyph::Cheque, red, Badge::Bell}},
        {"ActRecievableCheques", {Glyph::Cheque, green, Badge::Bell}},
        {"ActJobAllPeoplePayOff", {Glyph::Page, teal}},
        {"ActJobCashTurnover", {Glyph::Bank, teal}},
        {"ActBackupDB", {Glyph::Disk, blue, Badge::Down}},
        {"ActRestoreDB", {Glyph::Disk, amber, Badge::Up}},
        {"ActChangePassword", {Glyph::Key, amber}},
        {"ActChangeUser", {Glyph::People, violet}},
        {"ActChangeSystemFirmPeriod", {Glyph::Calendar, blue}},
        {"ActResetData", {Glyph::Reset, red}},
        {"ActToDoJobs", {Glyph::Note, amber}},
        {"ActTipOfTheDay", {Glyph::Bulb, amber}},
        {"ActTelBook", {Glyph::Phone, teal}},
        {"ActCaculator", {Glyph::Calculator, grey}},
        {"ActRemoteSupport", {Glyph::Monitor, blue}},
        {"ActAboutUs", {Glyph::Info, blue}},
        {"ActPDFHelp", {Glyph::Help, red}},
        {"ActChmHelp", {Glyph::Help, blue}},
    };
    return map;
}

// Everything is drawn on a 32 × 32 grid.
void drawGlyph(QPainter &p, Glyph glyph, const QColor &c)
{
    // The shades come from the one colour passed in: lighter(170) multiplies its brightness by 1.7
    // and darker(130) divides it by 1.3, so grey, whose brightest channel is 0x6a or 106, gives
    // about 180 and 81.
    const QColor light = c.lighter(170);
    const QPen outline(c.darker(130), 1.6);
    // The starting pen for every glyph. Cases may replace pen, brush or font and do not put them
    // back, so code that draws afterwards must set its own, as drawBadge does.
    p.setPen(outline);
    switch (glyph) {
    case Glyph::Gear: {
        p.setBrush(light);
        QPainterPath gear;
        // Eight teeth, 45 degrees apart. Each reaches from 14 to 8 units off the centre, and the
        // disc of radius 9 drawn next covers their inner ends, so the order matters.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(16, 16);
            p.rotate(i * 45);
            p.drawRect(QRectF(-2.5, -14, 5, 6));
            p.restore();
        }
        p.drawEllipse(QPointF(16, 16), 9, 9);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 16), 3.5, 3.5);
        break;
    }
    case Glyph::Picture:
        p.setBrush(QColor(0xdd, 0xee, 0xff));
        p.drawRect(QRectF(3, 6, 26, 20));
        p.setBrush(c);
        p.drawPolygon(QPolygonF({QPointF(5, 24), QPointF(13, 13), QPointF(19, 20), QPointF(22, 16), QPointF(27, 24)}));
        p.setBrush(QColor(0xf2, 0xc1, 0x1b));
        p.drawEllipse(QPointF(23, 11), 2.5, 2.5);
        break;
    case Glyph::Shop:
        p.setBrush(light);
        p.drawRect(QRectF(6, 14, 20, 14));
        p.setBrush(c);
        p.drawPolygon(QPolygonF({QPointF(3, 14), QPointF(8, 5), QPointF(24, 5), QPointF(29, 14)}));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(13, 19, 6, 9));
        break;
    case Glyph::Ruler:
        // The ruler is drawn level around the origin and tilted by the painter; without the
        // restore the badge would be shifted and tilted too.
        p.save();
        p.translate(16, 16);
        p.rotate(-35);
        p.setBrush(light);
        p.drawRect(QRectF(-14, -5, 28, 10));
        for (int x = -11; x <= 11; x += 4)
            p.drawLine(QPointF(x, -5), QPointF(x, x % 8 == 1 ? 0 : -2));
        p.restore();
        break;
    case Glyph::Box:
        p.setBrush(light);
        // Top, left and right faces of a cube; they share the corner (16, 16), and three shades
        // give the depth.
        p.drawPolygon(QPolygonF({QPointF(4, 10), QPointF(16, 4), QPointF(28, 10), QPointF(16, 16)}));
        p.setBrush(c);
        p.drawPolygon(QPolygonF({QPointF(4, 10), QPointF(16, 16), QPointF(16, 29), QPointF(4, 23)}));
        p.setBrush(c.lighter(130));
        p.drawPolygon(QPolygonF({QPointF(28, 10), QPointF(16, 16), QPointF(16, 29), QPointF(28, 23)}));
        break;
    case Glyph::People:
        p.setBrush(light);
        p.drawEllipse(QPointF(22, 10), 4.5, 4.5);
        // Qt counts these angles in sixteenths of a degree: 0 to 180 * 16 is the upper half of the
        // ellipse, here a pair of shoulders.
        p.drawChord(QRectF(14, 15, 16, 16), 0, 180 * 16);
        p.setBrush(c);
        p.drawEllipse(QPointF(12, 12), 5.5, 5.5);
        p.drawChord(QRectF(2, 18, 20, 18), 0, 180 * 16);
        break;
    case Glyph::Bank:
        p.setBrush(c);
        p.drawPolygon(QPolygonF({QPointF(3, 11), QPointF(16, 3), QPointF(29, 11)}));
        p.setBrush(light);
        for (int x = 6; x <= 23; x += 6)
            p.drawRect(QRectF(x, 13, 3.5, 11));
        p.setBrush(c);
        p.drawRect(QRectF(3, 25, 26, 4));
        break;
    case Glyph::Cash:
        p.setBrush(light);
        p.drawRect(QRectF(2, 9, 28, 15));
        p.setBrush(c);
        p.drawEllipse(QPointF(16, 16.5), 4.5, 4.5);
        p.drawEllipse(QPointF(6.5, 16.5), 1.5, 1.5);
        p.drawEllipse(QPointF(25.5, 16.5), 1.5, 1.5);
        break;
    case Glyph::Tree:
        p.setBrush(c);
        p.drawRect(QRectF(12, 3, 8, 6));
        p.drawLine(QPointF(16, 9), QPointF(16, 14));
        p.drawLine(QPointF(7, 14), QPointF(25, 14));
        p.drawLine(QPointF(7, 14), QPointF(7, 19));
        p.drawLine(QPointF(25, 14), QPointF(25, 19));
        p.setBrush(light);
        p.drawRect(QRectF(3, 19, 8, 6));
        p.drawRect(QRectF(21, 19, 8, 6));
        break;
    case Glyph::Cart:
        p.setBrush(light);
        p.drawPolygon(QPolygonF({QPointF(7, 8), QPointF(29, 8), QPointF(26, 19), QPointF(10, 19)}));
        p.drawLine(QPointF(2, 4), QPointF(6, 4));
        p.drawLine(QPointF(6, 4), QPointF(10, 19));
        p.drawLine(QPointF(10, 19), QPointF(9, 23));
        p.drawLine(QPointF(9, 23), QPointF(27, 23));
        p.setBrush(c);
        p.drawEllipse(QPointF(11, 27), 2.5, 2.5);
        p.drawEllipse(QPointF(25, 27), 2.5, 2.5);
        break;
    case Glyph::Page:
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(6, 3), QPointF(21, 3), QPointF(27, 9), QPointF(27, 29), QPointF(6, 29)}));
        p.setPen(QPen(c, 1.6));
        for (int y = 12; y <= 24; y += 4)
            p.drawLine(QPointF(10, y), QPointF(23, y));
        break;
    case Glyph::Chart:
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(4, 28), QPointF(28, 28));
        p.drawLine(QPointF(4, 28), QPointF(4, 4));
        p.setBrush(c);
        p.drawRect(QRectF(8, 18, 5, 10));
        p.setBrush(light);
        p.drawRect(QRectF(15, 10, 5, 18));
        p.setBrush(c);
        p.drawRect(QRectF(22, 14, 5, 14));
        break;
    case Glyph::Cheque:
        p.setBrush(light);
        p.drawRect(QRectF(2, 8, 28, 16));
        p.setPen(QPen(c, 1.4));
        p.drawLine(QPointF(5, 13), QPointF(17, 13));
        p.drawLine(QPointF(5, 19), QPointF(14, 19));
        p.drawPolyline(QPolygonF({QPointF(18, 20), QPointF(21, 17), QPointF(23, 20), QPointF(27, 16)}));
        break;
    case Glyph::Calendar:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 6, 24, 22));
        p.setBrush(c);
        p.drawRect(QRectF(4, 6, 24, 6));
        p.setPen(QPen(c, 1));
        // Three rows at y 15, 19.5 and 24 by four columns at x 7, 12, 17 and 22 make twelve day
        // marks. The step 4.5 is exact in binary, so the last row is not lost to rounding.
        for (double y = 15; y <= 24; y += 4.5)
            for (int x = 7; x <= 24; x += 5)
                p.drawRect(QRectF(x, y, 2.5, 2.5));
        break;
    case Glyph::Disk:
        p.setBrush(c);
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 4, 14, 9));
        p.setBrush(light);
        p.drawRect(QRectF(8, 18, 16, 10));
        break;
    case Glyph::Key:
        p.setBrush(light);
        p.drawEllipse(QPointF(10, 16), 7, 7);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 16), 2, 2);
        p.setPen(QPen(c.darker(130), 3));
        p.drawLine(QPointF(17, 16), QPointF(29, 16));
        p.drawLine(QPointF(25, 16), QPointF(25, 21));
        p.drawLine(QPointF(29, 16), QPointF(29, 20));
        break;
    case Glyph::Note:
        p.setBrush(QColor(0xff, 0xf1, 0xa8));
        p.drawRect(QRectF(5, 4, 22, 25));
        p.setPen(QPen(c, 1.4));
        for (int y = 10; y <= 24; y += 4)
            p.drawLine(QPointF(9, y), QPointF(23, y));
        break;
    case Glyph::Bulb:
        p.setBrush(QColor(0xff, 0xe0, 0x6a));
        p.drawEllipse(QPointF(16, 13), 9, 9);
        p.setBrush(c);
        p.drawRect(QRectF(12, 21, 8, 7));
        break;
    case Glyph::Phone:
        p.setBrush(c);
        p.drawRoundedRect(QRectF(9, 3, 14, 26), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(11, 6, 10, 15));
        p.drawEllipse(QPointF(16, 25), 1.5, 1.5);
        break;
    case Glyph::Calculator:
        p.setBrush(light);
        p.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 6, 14, 6));
        p.setBrush(c);
        for (int y = 15; y <= 24; y += 5)
            for (int x = 9; x <= 20; x += 5)
                p.drawRect(QRectF(x, y, 3, 3));
        break;
    case Glyph::Monitor:
        p.setBrush(light);
        p.drawRect(QRectF(3, 5, 26, 17));
        p.setBrush(c);
        p.drawRect(QRectF(13, 22, 6, 4));
        p.drawRect(QRectF(9, 26, 14, 3));
        break;
    case Glyph::Camera:
        p.setBrush(c);
        p.drawRoundedRect(QRectF(3, 9, 26, 18), 3, 3);
        p.drawRect(QRectF(11, 5, 10, 5));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 18), 6, 6);
        break;
    case Glyph::Info:
    case Glyph::Help: {
        p.setBrush(c);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        QFont f = p.font();
        // The size is in grid units and scales with the painter: 20 becomes 10 pixels in the 16
        // pixel icon and 40 in the 64 pixel one.
        f.setPixelSize(20);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, glyph == Glyph::Info ? QStringLiteral("i") : QStringLiteral("?"));
        break;
    }
    case Glyph::Exit:
        p.setBrush(light);
        p.drawRect(QRectF(5, 3, 14, 26));
        p.setPen(QPen(c, 3));
        p.drawLine(QPointF(14, 16), QPointF(29, 16));
        p.drawLine(QPointF(24, 11), QPointF(29, 16));
        p.drawLine(QPointF(24, 21), QPointF(29, 16));
        break;
    case Glyph::Reset:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c, 3.5));
        // Starts at 60 degrees and runs 280 counter-clockwise to 340, leaving a gap of 80 degrees
        // on the right; the triangle below sits on the starting end as the arrowhead.
        p.drawArc(QRectF(5, 5, 22, 22), 60 * 16, 280 * 16);
        p.setBrush(c);
        // Without this the thick pen would fatten the arrowhead.
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(19, 1), QPointF(25, 8), QPointF(16, 10)}));
        break;
    }
}

void drawBadge(QPainter &p, Badge badge)
{
    if (badge == Badge::None)
        return;
    // Spans 18 to 31 both ways with its centre at (24.5, 24.5); half of the 1.5 wide rim reaches
    // to 31.75, just inside the grid.
    const QRectF circle(18, 18, 13, 13);
    const QColor colour = badge == Badge::Minus || badge == Badge::Cross ? QColor(0xc0, 0x30, 0x30)
                          : badge == Badge::Bell                         ? QColor(0xe0, 0x90, 0x10)
                                                                         : QColor(0x20, 0x80, 0x40);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(colour);
    p.drawEllipse(circle);
    p.setPen(QPen(Qt::white, 2.2));
    const QPointF c = circle.center();
    switch (badge) {
    case Badge::Plus:
        p.drawLine(c - QPointF(4, 0), c + QPointF(4, 0));
        p.drawLine(c - QPointF(0, 4), c + QPointF(0, 4));
        break;
    case Badge::Minus:
        p.drawLine(c - QPointF(4, 0), c + QPointF(4, 0));
        break;
    case Badge::Cross:
        p.drawLine(c - QPointF(3, 3), c + QPointF(3, 3));
        p.drawLine(c + QPointF(-3, 3), c + QPointF(3, -3));
        break;
    case Badge::Up:
    case Badge::Down: {
        // Flips the arrow. y grows downwards, so for Up s is -1 and the head meets 4 above the
        // centre, with its barbs starting 1 above it.
        const double s = badge == Badge::Up ? -1 : 1;
        p.drawLine(c - QPointF(0, 4 * s), c + QPointF(0, 4 * s));
        p.drawLine(c + QPointF(-3, 1 * s), c + QPointF(0, 4 * s));
        p.drawLine(c + QPointF(3, 1 * s), c + QPointF(0, 4 * s));
        break;
    }
    case Badge::Bell:
        // A stroke from 4 above to 1 below the centre and a point 4 below it: an exclamation mark,
        // not the shape of a bell.
        p.drawLine(c - QPointF(0, 4), c + QPointF(0, 1));
        p.drawPoint(c + QPointF(0, 4));
        break;
    case Badge::None:
        break;
    }
}

QPixmap drawPicture(const Picture &picture, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents, so it must be cleared before painting or stray pixels
    // could show around the glyph.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The divisor must be 32.0: with integers 16 / 32 would be 0. The factor is 0.5 at 16 pixels,
    // 1 at 32 and 2 at 64.
    p.scale(size / 32.0, size / 32.0);
    drawGlyph(p, picture.glyph, picture.colour);
    drawBadge(p, picture.badge);
    return pixmap;
}

void showScreenShotFolder()
{
    // This runs from an action's signal, and Qt does not support exceptions passing through its
    // event loop, so they are caught and shown here.
    try {
        const QString file = TakeScreenshot(true);
        CurrentDesktopLauncher().openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
    } catch (const std::exception &e) {
        ShowMessageDlg(MsgScreenShotFailed + QStringLiteral("\r\n") + QString::fromUtf8(e.what()), mtError, mbOK);
    }
}

} // namespace

// Looks the name up and paints its drawing in three sizes. An unknown name yields a null icon, so
// the command still works, only without a picture.
QIcon RibbonCommandIcon(const QString &name)
{
    const auto it = pictures().constFind(name);
    if (it == pictures().constEnd())
        return {};
    QIcon icon;
    for (int size : {16, 32, 64})
        icon.addPixmap(drawPicture(*it, size));
    return icon;
}

// The window must not be null, since the actions are added to it. It also owns this object and the
// actions, so nothing is deleted here.
TMainRibbon::TMainRibbon(QWidget *window) : QObject(window)
{
    m_ribbon = new Ribbon(window);
    m_appMenu = new QMenu(m_ribbon);
    m_ribbon->applicationButton()->setIcon(RibbonCommandIcon(QStringLiteral("ActSystemSettings")));

    // Groups refer to pages and commands to groups, so pages are added first, then groups, then
    // commands.
    for (const TRibbonPage &page : RibbonPages())
        m_ribbon->addPage(page.Caption);
    for (const TRibbonGroup &group : RibbonGroups())
        m_ribbon->addGroup(group.Page, group.Caption);

    for (const TRibbonCommand &command : RibbonCommands()) {
        auto *action = new QAction(RibbonCommandIcon(command.Name), command.Caption, window);
        action->setObjectName(command.Name);
        // In the action's text the & marks the mnemonic, but a tooltip would show it as a
        // character, so it is taken out of a copy.
        action->setToolTip(QString(command.Caption).remove(QLatin1Char('&')));
        // PortableText reads names such as Ctrl+S the same in every system language; an empty text
        // gives no shortcut.
        action->setShortcut(QKeySequence(EffectiveShortcut(command.Name), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
        // Nothing can be started from an action until refreshEnabling has asked the command set,
        // at the first Wire or ApplyAccess.
        action->setEnabled(false);
        // The lambda outlives the loop, so it keeps its own copy of the name. The handler is
        // looked up at each trigger, which lets Wire come after construction.
        const QString name = command.Name;
        connect(action, &QAction::triggered, this, [this, name] { m_commands.Run(name); });
        // Needed above all for NoItem commands, whose shortcut would otherwise belong to no widget
        // at all.
        window->addAction(action);
        m_actions.insert(name, action);

        switch (command.Place) {
        case TRibbonItemPlace::Group:
            if (command.Size == TRibbonItemSize::Large)
                m_ribbon->addLargeButton(command.Group, action);
            else
                m_ribbon->addSmallButton(command.Group, action);
            break;
        case TRibbonItemPlace::HiddenItem:
            // The action is kept in m_actions and refreshed like the others, but has no button or
            // menu entry. Run goes to the command set by name, so it does not need one.
            action->setVisible(false);
            break;
        case TRibbonItemPlace::ApplicationMenu:
            m_appMenu->addAction(action);
            break;
        case TRibbonItemPlace::NoItem:
            break;
        }
    }
    m_ribbon->setApplicationMenu(m_appMenu);
    m_ribbon->setCurrentPage(AccountingPageIndex);
}

void TMainRibbon::Wire(const QString &name, TRibbonCommandSet::Handler run)
{
    m_commands.Wire(name, std::move(run));
    refreshEnabling();
}

// Both values are stored before the one refresh, so no state is shown that mixes new rights with
// the old business kind. Nothing here notices a later change of either, so the caller must call
// again.
void TMainRibbon::ApplyAccess(std::int64_t userRights, Byte businessKind)
{
    m_commands.SetUserRights(userRights);
    m_commands.SetBusinessKind(businessKind);
    refreshEnabling();
}

// Copies the command set's answers to the actions. It covers all of them each time, so a new
// handler, right or business kind leaves no stale state behind.
void TMainRibbon::refreshEnabling()
{
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it) {
        it.value()->setEnabled(m_commands.IsEnabled(it.key()));
        // A command greyed out for a right the user lacks says which right that is.
        const QString caption = it.value()->text().remove(QLatin1Char('&'));
        const QString right = m_commands.MissingRight(it.key());
        // For the caption "&Sale" with nothing missing the tip is "Sale"; with a missing right it
        // is "Sale", a line break and the message with the right's name filled in.
        const QString hint = right.isEmpty() ? caption : caption + QLatin1Char('\n') + MsgCommandNeedsRight.arg(right);
        it.value()->setToolTip(hint);
        // Cleared when nothing is missing, or the old reason would stay after the user gains the
        // right.
        it.value()->setStatusTip(right.isEmpty() ? QString() : MsgCommandNeedsRight.arg(right));
    }
}

void WireAvailableCommands(TMainRibbon &ribbon, QWidget *mainWindow)
{
    // close() goes through the window's closeEvent, which can still refuse. The lambda keeps the
    // bare pointer, so mainWindow must still exist when the command runs.
    ribbon.Wire(QStringLiteral("ActExit"), [mainWindow] { mainWindow->close(); });
    ribbon.Wire(QStringLiteral("ActScreenShot"), [] { showScreenShotFolder(); });
    // The name is a key, so this spelling has to stay the same as in the table of pictures.
    ribbon.Wire(QStringLiteral("ActCaculator"), [] { StartCalculator(); });
    ribbon.Wire(QStringLiteral("ActTaxReturn"), [] { ShowMessageDlg(MsgTaxReturnInPreparation, mtInformation, mbOK); });
    ribbon.Wire(QStringLiteral("ActPDFHelp"), [] { OpenHelpAtPage(1); });
    ribbon.Wire(QStringLiteral("ActChmHelp"), [] { ShowMessageDlg(MsgClassifiedHelpInPreparation, mtInformation, mbOK); });
}

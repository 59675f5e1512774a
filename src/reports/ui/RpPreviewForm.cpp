/*
 * Shows a report page by page with zoom, page navigation, printing, saving and export, also while
 * later pages are still being generated. Navigation ends in goToPage and zooming in setZoom or a
 * fit mode; both lead to render, which draws the current page and refreshes the boxes and buttons.
 * During generation setLayingOut comes first, then pageLaidOut, then layoutFinished. A page not
 * yet ready and an action needing the whole report are remembered meanwhile, and the busy cursor
 * shows that something is waiting.
 */
#include "reports/ui/RpPreviewForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <climits>
#include <utility>

#include "common/AmountUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/UtilsUnit.h"
#include "reports/DmReportsUnit.h"
#include "reports/ReportRender.h"
#include "reports/ReportSnapshot.h"
#include "reports/ui/RpSetupForm.h"
#include "platform/ui/LatinDigitInput.h"

const QString MsgNotAReportSnapshot = QStringLiteral("فایل انتخاب شده گزارش ذخیره شده این برنامه نیست یا آسیب دیده است.");

namespace {
// The program's own file of a report's pages.
const QString SnapshotFilter = QStringLiteral("Report Snapshot Files (*.ndr)");
constexpr double ScreenDpi = 96;
// The limits are percentages and the step is a factor: zooming in from 100 gives 125, then 156.25.
constexpr double MinZoom = 10, MaxZoom = 500, ZoomStep = 1.25;
} // namespace

TRpFrmPreview::TRpFrmPreview(std::shared_ptr<const ReportDocument> doc, QWidget *parent) : QDialog(parent), m_doc(std::move(doc))
{
    setWindowTitle(ReportPreviewTitle);
    setLayoutDirection(Qt::RightToLeft);
    resize(850, 650);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *menus = new QMenuBar(this);
    QMenu *fileMenu = menus->addMenu(QStringLiteral("فايل&"));
    QMenu *pageMenu = menus->addMenu(QStringLiteral("صفحه&"));
    QMenu *zoomMenu = menus->addMenu(QStringLiteral("بزرگ نمايي&"));
    // Each action belongs to its menu, and the toolbar below shows the same objects, so enabling
    // or disabling one changes both places. An empty key sequence means no shortcut.
    const auto action = [this](QMenu *menu, const QString &text, QKeySequence keys, auto slot) {
        QAction *a = menu->addAction(text);
        a->setShortcut(keys);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    // Opening replaces m_doc, while saving, printing and exporting need every page, so these go
    // through whenWhole and wait for generation to end. Leaving and moving about do not wait.
    QAction *open = action(fileMenu, QStringLiteral("باز كردن"), QKeySequence(Qt::CTRL | Qt::Key_O), [this] { whenWhole([this] { openReport(); }); });
    QAction *save = action(fileMenu, QStringLiteral("ذخيره "), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { whenWhole([this] { saveReport(false); }); });
    QAction *print = action(fileMenu, QStringLiteral("چاپ"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { whenWhole([this] { printReport(); }); });
    QAction *excel = action(fileMenu, QStringLiteral("ارسال به اکسل"), QKeySequence(Qt::CTRL | Qt::Key_E),
                            [this] { whenWhole([this] { ExportQueryToExcel(m_doc->table); }); });
    excel->setToolTip(QStringLiteral("ارسال گزارش به اکسل"));
    QAction *pdf = action(fileMenu, QStringLiteral("ارسال به PDF "), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { whenWhole([this] { saveReport(true); }); });
    pdf->setToolTip(QStringLiteral("ذخيره گزارش بصورت PDF") + RLM);
    QAction *exit = action(fileMenu, QStringLiteral("خروج"), QKeySequence(Qt::CTRL | Qt::Key_X), [this] { close(); });
    ActFirst = action(pageMenu, QStringLiteral("اول"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { goToPage(1); });
    ActPrior = action(pageMenu, QStringLiteral("قبلي"), QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { goToPage(m_page - 1); });
    ActNext = action(pageMenu, QStringLiteral("بعدي"), QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { goToPage(m_page + 1); });
    ActLast = action(pageMenu, QStringLiteral("آخر"), QKeySequence(Qt::CTRL | Qt::Key_End), [this] { goToLastPage(); });
    action(pageMenu, QStringLiteral("انتقال به صفحه"), QKeySequence(Qt::CTRL | Qt::Key_G), [this] { askPage(); });
    QAction *zoomIn = action(zoomMenu, QStringLiteral("بزرگ نمايي"), QKeySequence(), [this] { setZoom(m_zoom * ZoomStep); });
    QAction *zoomOut = action(zoomMenu, QStringLiteral("كوچك نمايي"), QKeySequence(), [this] { setZoom(m_zoom / ZoomStep); });
    QAction *fitP = action(zoomMenu, QStringLiteral("گنجاندن در صفحه"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] { fitPage(); });
    QAction *fitW = action(zoomMenu, QStringLiteral("گنجاندن در پهنا"), QKeySequence(Qt::CTRL | Qt::Key_W), [this] { fitWidth(); });
    layout->setMenuBar(menus);

    auto *tools = new QToolBar(this);
    m_zoomBox = new QComboBox(tools);
    m_zoomBox->setObjectName(QStringLiteral("ZoomBox"));
    m_zoomBox->setEditable(true);
    for (const char *z : {"50.0", "75.0", "100.0", "150.0", "200.0"})
        m_zoomBox->addItem(QLatin1String(z));
    m_zoomBox->setValidator(new QDoubleValidator(MinZoom, MaxZoom, 1, m_zoomBox));
    // textActivated comes from the user's choice only, so the text that render writes into the box
    // does not lead back here.
    connect(m_zoomBox, &QComboBox::textActivated, this, [this](const QString &text) {
        bool ok = false;
        const double z = text.toDouble(&ok);
        if (ok && z != m_zoom)
            setZoom(z);
    });
    tools->addWidget(m_zoomBox);
    tools->addWidget(new QLabel(QStringLiteral("%") + QStringLiteral(" بزرگنمايي"), tools));
    tools->addActions({fitP, fitW, zoomOut, zoomIn});
    tools->addSeparator();
    tools->addWidget(new QLabel(QStringLiteral("صفحه"), tools));
    m_pageBox = new QLineEdit(tools);
    m_pageBox->setObjectName(QStringLiteral("PageBox"));
    m_pageBox->setMaximumWidth(60);
    // Zero is let through because goToPage turns it into page 1.
    m_pageBox->setValidator(new QIntValidator(0, 1000000, m_pageBox));
    AcceptLocalDigits(m_pageBox);
    AcceptLocalDigits(m_zoomBox);
    connect(m_pageBox, &QLineEdit::editingFinished, this, [this] { goToPage(m_pageBox->text().toInt()); });
    tools->addWidget(m_pageBox);
    m_countLabel = new QLabel(tools);
    tools->addWidget(m_countLabel);
    tools->addActions({ActLast, ActNext, ActPrior, ActFirst});
    tools->addSeparator();
    tools->addActions({print, save, open, excel, pdf, exit});
    layout->addWidget(tools);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_image = new QLabel(m_scroll);
    m_scroll->setWidget(m_image);
    // the page fits the room the layout gives the view, which comes after the window's own size
    m_scroll->viewport()->installEventFilter(this);
    layout->addWidget(m_scroll, 1);
    m_status = new QLabel(this);
    layout->addWidget(m_status);
    // The menus keep their own keys while they are open.
    for (QWidget *child : findChildren<QWidget *>())
        if (child->focusPolicy() != Qt::NoFocus && !qobject_cast<QMenu *>(child) && !qobject_cast<QMenuBar *>(child))
            child->installEventFilter(this);
    // Comes last because render uses the scroll area, both boxes, the count label and the status
    // line, which must exist by then.
    goToPage(1);
}

QString TRpFrmPreview::statusText() const
{
    QString text = QStringLiteral("صفحه") + QStringLiteral(" ") + QString::number(m_page) + QStringLiteral(" از ")
                   + QString::number(pageCount());
    if (m_layingOut)
        text += QStringLiteral("    ") + QString(ReportGenerationStatus).replace(QStringLiteral("%p"), QString::number(m_ready));
    return text;
}

// Shows a page, or notes it as wanted when it is not generated yet. With 4 pages ready, a request
// for 7 sets m_waitForPage to 7 and leaves the current page on screen; a request for 3 after that
// is shown at once and cancels the wait.
void TRpFrmPreview::goToPage(int page)
{
    if (m_layingOut && page > m_ready) {
        // shown once it is generated; the page shown stays meanwhile
        m_waitForPage = page;
        showWaiting();
        showCount();
        return;
    }
    if (m_waitForPage > 0) { // a page shown now takes the place of one asked for before
        m_waitForPage = 0;
        showWaiting();
    }
    // The upper bound is at least 1 because std::clamp needs its limits in order. An empty
    // document thus gives page 1, and render returns without drawing.
    m_page = std::clamp(page, 1, std::max(1, pageCount()));
    render();
}

void TRpFrmPreview::goToLastPage()
{
    // The last page is unknown during generation. INT_MAX is above any ready count, so the wait
    // lasts until layoutFinished, where the clamp turns it into the real last page.
    if (m_layingOut)
        goToPage(INT_MAX);
    else
        goToPage(pageCount());
}

// Runs the action now, or once generation has ended. One action is held at a time, so a later
// request replaces an earlier one.
void TRpFrmPreview::whenWhole(std::function<void()> action)
{
    if (!m_layingOut) {
        action();
        return;
    }
    m_whenWhole = std::move(action);
    showWaiting();
}

void TRpFrmPreview::showWaiting()
{
    // Derives the cursor from the waiting state, so it has to be called after each change to
    // m_waitForPage, m_whenWhole or m_closed.
    const bool waiting = !m_closed && (m_waitForPage > 0 || m_whenWhole);
    if (waiting == m_busyCursor)
        return;
    // Override cursors form a stack in Qt. The flag ensures one push for one pop, however often
    // this method is called.
    m_busyCursor = waiting;
    if (waiting)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TRpFrmPreview::setLayingOut(int pageReady)
{
    m_layingOut = true;
    // Set before goToPage, which would otherwise take page 1 as not ready and wait for it.
    m_ready = pageReady;
    m_sinceEvents.start();
    goToPage(1);
}

// Called as pages are generated, with the number ready so far; the answer turns false once the
// window was closed.
bool TRpFrmPreview::pageLaidOut(int pageReady)
{
    m_ready = pageReady;
    // The window is kept alive a few times a second; reacting after every page would cost the
    // generation more than the page itself.
    if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < 40)
        return !m_closed;
    // A wanted page is looked for only when the interval has passed, so it may appear a few pages
    // late, or in layoutFinished at the latest. The wish is cleared first so that the cursor is
    // restored before the page is drawn.
    if (m_waitForPage > 0 && m_waitForPage <= m_ready) {
        const int page = std::exchange(m_waitForPage, 0);
        showWaiting();
        goToPage(page);
    } else {
        showCount();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    // Restarted after the events, so the time spent handling them does not count towards the next
    // interval.
    m_sinceEvents.start();
    return !m_closed;
}

void TRpFrmPreview::layoutFinished()
{
    // Cleared before goToPage, so that a page beyond the end is clamped to the last one instead of
    // waiting again.
    m_layingOut = false;
    m_ready = m_doc->pageCount();
    if (m_waitForPage > 0) {
        const int page = std::exchange(m_waitForPage, 0);
        goToPage(page);
    } else {
        render();
    }
    // The action is taken out before showWaiting, which then finds nothing pending and restores
    // the normal cursor before the action opens its own dialog. It is dropped if the window was
    // closed meanwhile.
    const std::function<void()> action = std::exchange(m_whenWhole, {});
    showWaiting();
    if (action && !m_closed)
        action();
}

// Closing a visible QDialog also ends up here through reject(), so the flag is set whether the
// user chose exit, pressed Escape or used the window's close button.
void TRpFrmPreview::done(int result)
{
    m_closed = true;
    showWaiting(); // what waited for the last page is dropped with the window
    QDialog::done(result);
}

void TRpFrmPreview::showCount()
{
    m_countLabel->setText(QStringLiteral("  از") + QLatin1Char(' ') + QString::number(pageCount()));
    m_status->setText(statusText());
    // Both stay enabled on the last ready page during generation, since more pages may follow and
    // goToPage can wait for them.
    ActNext->setEnabled(m_page < pageCount() || m_layingOut);
    ActLast->setEnabled(m_page < pageCount() || m_layingOut);
}

void TRpFrmPreview::setZoom(double percent)
{
    // A zoom set by hand ends the fit mode; otherwise the next resize would overwrite it.
    m_fit = Fit::None;
    m_zoom = std::clamp(percent, MinZoom, MaxZoom);
    render();
}

void TRpFrmPreview::fitWidth()
{
    // Only the mode is stored here; render works out the percentage, and does so again at each
    // resize while the mode lasts.
    m_fit = Fit::Width;
    render();
}

void TRpFrmPreview::fitPage()
{
    m_fit = Fit::Page;
    render();
}

void TRpFrmPreview::render()
{
    if (pageCount() == 0)
        return;
    // The 24 pixels kept free let a fitted page stay inside the view without a scroll bar in the
    // fitted direction, unless the minimum zoom holds it larger.
    const QSize room = m_scroll->viewport()->size() - QSize(24, 24);
    // Page sizes are in centimetres, turned into pixels at 100 %. A width of 21 gives 21 / 2.54 *
    // 96 = 793.7; with 826 pixels of room, fitting the width gives 104.1 %, and the page is drawn
    // at about 99.9 dpi.
    const double pageW = m_doc->pageWidth / 2.54 * ScreenDpi, pageH = m_doc->pageHeight / 2.54 * ScreenDpi;
    if (m_fit == Fit::Width && room.width() > 0)
        m_zoom = std::clamp(100.0 * room.width() / pageW, MinZoom, MaxZoom);
    else if (m_fit == Fit::Page && room.width() > 0 && room.height() > 0)
        m_zoom = std::clamp(100.0 * std::min(room.width() / pageW, room.height() / pageH), MinZoom, MaxZoom);
    const QImage image = RenderReportPage(*m_doc, m_page, ScreenDpi * m_zoom / 100);
    m_image->setPixmap(QPixmap::fromImage(image));
    // The scroll area does not size its widget by itself here, so the label takes the image's
    // size, from which the scroll bars get their ranges.
    m_image->resize(image.size());
    m_pageBox->setText(QString::number(m_page));
    m_zoomBox->setEditText(QString::number(m_zoom, 'f', 1));
    ActFirst->setEnabled(m_page > 1);
    ActPrior->setEnabled(m_page > 1);
    showCount();
}

bool TRpFrmPreview::eventFilter(QObject *watched, QEvent *event)
{
    // The window reads every key before the control that has the focus.
    if (event->type() == QEvent::KeyPress && watched != this && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    // The event is only observed and still goes on to the viewport.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_fit != Fit::None)
        render();
    return QDialog::eventFilter(watched, event);
}

void TRpFrmPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_fit != Fit::None)
        render();
}

void TRpFrmPreview::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QDialog::keyPressEvent(event);
}

// Returns true when the key is used up and false when it should go on to the focused control or
// the dialog. Both eventFilter and keyPressEvent rely on this.
bool TRpFrmPreview::handleKey(QKeyEvent *event)
{
    // The keypad flag is removed so that keypad arrows and signs act like those of the main keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool plainOrCtrl = mods == Qt::NoModifier || mods == Qt::ControlModifier;
    QScrollBar *down = m_scroll->verticalScrollBar();
    QScrollBar *across = m_scroll->horizontalScrollBar();
    // Right to left, the view starts at the page's right edge and moves left as the bar grows.
    const int leftward = layoutDirection() == Qt::RightToLeft ? 1 : -1;
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_Up:
        if (!plainOrCtrl)
            return false;
        // At the top edge the previous page opens at its bottom, so reading goes on without a
        // jump. A page that fits the view has equal minimum and maximum, so each press turns a
        // page. The maximum is read after goToPage, which may have changed it.
        if (down->value() <= down->minimum() && m_page > 1) {
            goToPage(m_page - 1);
            down->setValue(down->maximum());
        } else {
            down->setValue(down->value() - (event->key() == Qt::Key_Up ? down->singleStep() : down->pageStep()));
        }
        break;
    case Qt::Key_PageDown:
    case Qt::Key_Down:
        if (!plainOrCtrl)
            return false;
        if (down->value() >= down->maximum() && m_page < pageCount()) {
            goToPage(m_page + 1);
            down->setValue(down->minimum());
        } else {
            down->setValue(down->value() + (event->key() == Qt::Key_Down ? down->singleStep() : down->pageStep()));
        }
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!plainOrCtrl)
            return false;
        down->setValue(event->key() == Qt::Key_Home ? down->minimum() : down->maximum());
        break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Ctrl moves by a step and Ctrl+Shift by a screenful. Plain arrows are left to the text
        // boxes for moving their cursor.
        const bool step = mods == Qt::ControlModifier;
        if (!step && mods != (Qt::ControlModifier | Qt::ShiftModifier))
            return false;
        const int sign = event->key() == Qt::Key_Left ? leftward : -leftward;
        across->setValue(across->value() + sign * (step ? across->singleStep() : across->pageStep()));
        break;
    }
    case Qt::Key_Escape:
        close();
        break;
    default: {
        const QString text = event->text();
        // Shift is allowed because it may be needed to type a plus sign, and letters are lowered
        // afterwards, so N and n do the same.
        if (text.size() != 1 || !text.at(0).isPrint() || (mods & ~Qt::ShiftModifier) != Qt::NoModifier)
            return false; // Enter, backspace and the keys of the boxes and menus go on
        const QChar c = text.at(0).toLower();
        if (c == u'x')
            close();
        else if (c == u'+')
            setZoom(m_zoom * ZoomStep);
        else if (c == u'-')
            setZoom(m_zoom / ZoomStep);
        else if (c == u'b')
            goToPage(1);
        else if (c == u'e')
            goToLastPage();
        else if (c == u'f')
            fitPage();
        else if (c == u'n')
            goToPage(m_page + 1);
        else if (c == u'p')
            goToPage(m_page - 1);
        else if (c == u'w')
            fitWidth();
        else if (c.isDigit() || c == u'.')
            return false; // typed into the page and zoom boxes
        else
            return true; // any other character is ignored
    }
    }
    // After a key that was acted on, both boxes have their text selected, so digits typed next
    // replace the old number instead of adding to it.
    m_pageBox->selectAll();
    m_zoomBox->lineEdit()->selectAll();
    return true;
}

void TRpFrmPreview::askPage()
{
    QString value = QString::number(m_page);
    if (!ShowInputQuery(QStringLiteral("برو به صفحه شماره؟"), QStringLiteral("لطفاً شماره صفحه را وارد نماييد:"), value))
        return;
    bool ok = false;
    const int page = value.trimmed().toInt(&ok);
    // Text that is not a number, a negative number and the current page are ignored. Zero passes
    // and becomes page 1 in goToPage.
    if (ok && page >= 0 && page != m_page)
        goToPage(page);
}

void TRpFrmPreview::printReport()
{
    // Reached through whenWhole, so the page count given to the set-up window is final.
    TPrintSetup setup;
    setup.Destination = ReportDestination::Printer;
    TRpFrmSetup window(true, pageCount(), this);
    if (!window.run(setup))
        return;
    if (!HasPhysicalPrinter()) {
        ShowMessageDlg(MsgNoPrinter, mtWarning, mbOK);
        return;
    }
    DM_Reports().Deliver(*m_doc, setup);
}

bool TRpFrmPreview::openSnapshot(const QString &fileName)
{
    QString error;
    // Loaded into a local pointer first, so a file that cannot be read leaves the report on screen
    // as it was.
    std::shared_ptr<ReportDocument> doc = LoadReportSnapshot(fileName, &error);
    if (!doc) {
        ShowMessageDlg(MsgNotAReportSnapshot + QStringLiteral("\r\n") + error, mtWarning, mbOK);
        return false;
    }
    // The file's pages take the place of those shown before.
    m_doc = std::move(doc);
    setWindowTitle(QStringLiteral("  گزارش - [ ") + QFileInfo(fileName).fileName() + QStringLiteral(" ]"));
    // Needed because m_page still belongs to the replaced document and may lie beyond the end of
    // the new one.
    goToPage(1);
    return true;
}

void TRpFrmPreview::openReport()
{
    const QString name = QFileDialog::getOpenFileName(this, QStringLiteral("Open File"), QString(),
                                                      SnapshotFilter + QStringLiteral(";;All Files (*)"));
    if (!name.isEmpty())
        openSnapshot(name);
}

void TRpFrmPreview::saveReport(bool pdfOnly)
{
    const QString filter = pdfOnly ? QStringLiteral("Adobe Acrobat (PDF) (*.pdf)")
                                   : SnapshotFilter + QStringLiteral(";;Adobe Acrobat (PDF) (*.pdf);;Microsoft Excel (XLSX) (*.xlsx)");
    QString chosen;
    const QString name = QFileDialog::getSaveFileName(this, QString(), QString(), filter, &chosen);
    if (name.isEmpty())
        return;
    // The pages themselves, to be opened in the preview again.
    if (chosen == SnapshotFilter) {
        QString error;
        // The extension is added only to a name without a suffix: "a" gets it, while "a.b" is kept
        // as typed.
        const QString file = QFileInfo(name).suffix().isEmpty() ? name + QLatin1Char('.') + ReportSnapshotExtension : name;
        if (!SaveReportSnapshot(*m_doc, file, &error))
            ShowMessageDlg(error, mtError, mbOK);
        return;
    }
    TPrintSetup setup;
    // For a chosen Excel filter the format is Xlsx even if the name ends in .pdf. With no filter
    // reported, "a.xlsx" gives Xlsx and a plain "a" gives Pdf.
    setup.Destination = ReportDestination::File;
    // The filter chosen says the format; a name's suffix only when no filter was (PDF or Excel alone).
    setup.Format = chosen.contains(QLatin1String("xlsx"))  ? ReportFileFormat::Xlsx
                   : chosen.contains(QLatin1String("pdf")) ? ReportFileFormat::Pdf
                   : ReportFormatOfFile(name) == ReportFileFormat::Xlsx ? ReportFileFormat::Xlsx
                                                                         : ReportFileFormat::Pdf;
    setup.FileName = ReportOutputFileName(name, setup.Format);
    // Pushed and popped around the delivery, as each override needs its own restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DM_Reports().Deliver(*m_doc, setup);
    QApplication::restoreOverrideCursor();
}

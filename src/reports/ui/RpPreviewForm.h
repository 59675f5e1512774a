#pragma once

// The preview of a generated report: pages drawn at a zoom, page and zoom navigation from the tool
// bar, the menus and the keyboard, printing through the set-up window, saving as PDF or as a
// spreadsheet of the report's rows, and the export of those rows to the spreadsheet program.

#include <QDialog>
#include <QElapsedTimer>

#include <functional>
#include <memory>

#include "reports/ReportEngine.h"

class QLabel;
class QLineEdit;
class QComboBox;
class QScrollArea;
class QAction;

extern const QString MsgNotAReportSnapshot;

class TRpFrmPreview : public QDialog
{
    Q_OBJECT
public:
    explicit TRpFrmPreview(std::shared_ptr<const ReportDocument> doc, QWidget *parent = nullptr);

    // A document still being generated: its first pageReady pages are final. The preview shows
    // them, and what needs every page (printing, saving, the export, the last page, a page not yet
    // generated) waits for layoutFinished.
    void setLayingOut(int pageReady);
    // Another page is final; the window reacts now and then (every few hundredths of a second).
    // False once the user has closed the window.
    bool pageLaidOut(int pageReady);
    // Every page is generated: the count is the document's, and what waited is done.
    void layoutFinished();
    bool layingOut() const { return m_layingOut; }
    bool closedByUser() const { return m_closed; }

    int currentPage() const { return m_page; }
    int pageCount() const { return m_layingOut ? m_ready : m_doc->pageCount(); }
    double zoom() const { return m_zoom; }
    // Pages outside the document go to its first or last page.
    void goToPage(int page);
    void setZoom(double percent);
    void fitWidth();
    void fitPage();
    QString statusText() const;
    // The pages of a saved report file in place of those shown; false (said) for another file.
    bool openSnapshot(const QString &fileName);

    QAction *ActFirst = nullptr, *ActPrior = nullptr, *ActNext = nullptr, *ActLast = nullptr;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A key of the window's own (page, scroll, zoom, close): done and the boxes' texts selected.
    bool handleKey(QKeyEvent *event);
    void render();
    void printReport();
    void saveReport(bool pdfOnly);
    void openReport();
    void askPage();
    void goToLastPage();
    // Runs action now, or once every page is generated.
    void whenWhole(std::function<void()> action);
    void showCount();
    // The busy cursor while something waits for pages not generated yet.
    void showWaiting();

    std::shared_ptr<const ReportDocument> m_doc;
    bool m_layingOut = false;
    int m_ready = 0;
    int m_waitForPage = 0; // a page asked for that is not generated yet (INT_MAX: the last)
    std::function<void()> m_whenWhole;
    bool m_closed = false;
    bool m_busyCursor = false;
    QElapsedTimer m_sinceEvents;
    int m_page = 1;
    double m_zoom = 100;
    enum class Fit { None, Width, Page } m_fit = Fit::Width;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_image = nullptr;
    QLineEdit *m_pageBox = nullptr;
    QLabel *m_countLabel = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QLabel *m_status = nullptr;
};

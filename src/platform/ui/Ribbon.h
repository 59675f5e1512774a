#pragma once

#include <QList>
#include <QWidget>

class QAction;
class QFontMetrics;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

// A large button's caption as it is shown: one line when short, else split at the space that
// makes the longer of the two lines shortest, so no word is lost and the button is narrowest.
QStringList RibbonCaptionLines(const QString &caption, const QFontMetrics &fm);

// A right-to-left ribbon: a title line with the document name, a row of page tabs after
// the application button, and the current page's groups with their captions underneath.
// Large buttons show the icon above the caption (wrapped to two lines); small buttons
// show it beside the caption and stack three high. Buttons follow their actions (text,
// enabling, tooltip); the access key of a caption works on the page shown. Ctrl+Tab and
// Ctrl+Shift+Tab, or the arrows on the focused tabs, move between pages.
class Ribbon : public QWidget
{
    Q_OBJECT
public:
    explicit Ribbon(QWidget *parent = nullptr);

    void setDocumentName(const QString &name);
    QString documentName() const;
    QWidget *titleLine() const;

    // The application button opens this menu (not owned); without one it is hidden.
    void setApplicationMenu(QMenu *menu);
    QToolButton *applicationButton() const { return m_appButton; }

    int addPage(const QString &caption);
    // Returns the group's index among all groups.
    int addGroup(int page, const QString &caption);
    QToolButton *addLargeButton(int group, QAction *action);
    QToolButton *addSmallButton(int group, QAction *action);

    int pageCount() const;
    int currentPage() const;
    QString pageCaption(int page) const;
    QWidget *pageWidget(int page) const;
    QString groupCaption(int group) const;
    QList<QToolButton *> groupButtons(int group) const;

public slots:
    void setCurrentPage(int page);
    void nextPage();
    void previousPage();

signals:
    void currentPageChanged(int page);
    // A right click on the title line.
    void titleRightClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Group;
    void updatePageHeight();
    Group &group(int index) const;

    QLabel *m_title = nullptr;
    QToolButton *m_appButton = nullptr;
    QTabBar *m_tabs = nullptr;
    QStackedWidget *m_pages = nullptr;
    QList<Group *> m_groups;
};

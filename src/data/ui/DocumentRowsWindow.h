#pragma once

// A document window: its header declared as a table of fields (TFieldWindow) and its rows in a
// box under it, with a navigator, fields and grid of their own. The navigator keys act on the
// box the user works in; neither side moves while the other is being edited; a pending row is
// stored before the window closes; a new document or row is filled by the window (a row it cannot
// fill is cancelled); the labels beside both sides' fields follow the rows they stand on.

#include <functional>

#include "common/ui/FieldTable.h"

class QGroupBox;
class QPushButton;

struct TDocumentRowsSpec {
    QString Title;
    QString NavigatorName;
    QString GridName;
    TFieldTable Fields;
    DataSource *Source = nullptr;
    int PairsPerLine = 3;
    DataSet *Header = nullptr;
    DataSet *Rows = nullptr;
    // The row field that takes the focus, its text selected, once a new row is filled.
    QString FilledFocus;
};

class TDocumentRowsWindow : public TFieldWindow
{
    Q_OBJECT
public:
    using TFieldWindow::TFieldWindow;

    QGroupBox *GrBoxDetail = nullptr;
    DBNavigator *RowNavigator = nullptr;
    TFieldPanel *RowFields = nullptr;
    DBGrid *RowGrid = nullptr;

    DBNavigator *keyNavigator() const override;
    void done(int result) override;

protected:
    // Builds the rows box below the header; called once by the window's constructor after Build.
    void BuildRows(const TDocumentRowsSpec &Spec);
    // A row just put in insert by the rows' navigator: filled by the window; false cancels it.
    virtual bool fillNewRow() { return true; }
    // A document just put in insert by the header's navigator, filled by the window on Today.
    virtual void fillNewDocument(const QString &Today) { (void)Today; }
    // The labels beside the header's fields and beside the current row's.
    virtual void showHeaderLabels() {}
    virtual void showRowLabels() {}
    // Shows the labels again whenever either side moves, changes or reloads, and shows them now;
    // called once by the window's constructor after its labels exist.
    void WatchLabels();
    // A button of the bar that puts a new document before the current one, where Start agrees.
    QPushButton *addInsertBeforeButton(const QString &Caption, std::function<bool()> Start);

    void afterAction(TNavigateBtn button) override;
    void showEvent(QShowEvent *event) override;

private:
    void afterRowAction(TNavigateBtn button);

    DataSet *m_header = nullptr;
    DataSet *m_rows = nullptr;
    DataSource *m_rowSource = nullptr;
    QString m_filledFocus;
};

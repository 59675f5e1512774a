#pragma once

// A document window: its header declared as a table of fields (TFieldWindow) and its rows in a
// box under it, with a navigator, fields and grid of their own. The navigator keys act on the
// box the user works in; neither side moves while the other is being edited; a pending row is
// stored before the window closes; a row put in insert is filled by the window (or cancelled).

#include <functional>

#include "common/ui/FieldTable.h"

class QGroupBox;

struct TDocumentRowsSpec {
    QString Title;
    QString NavigatorName;
    QString GridName;
    TFieldTable Fields;
    DataSource *Source = nullptr;
    int PairsPerLine = 3;
    DataSet *Header = nullptr;
    DataSet *Rows = nullptr;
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
    // After a new row was filled (the window gives the focus).
    virtual void rowFilled() {}

private:
    void afterRowAction(TNavigateBtn button);

    DataSet *m_rows = nullptr;
};

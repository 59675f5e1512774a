/*
 * Builds the rows half of a document window from a spec and ties it to the header half that
 * TFieldWindow provides. BuildRows stores the datasets and the source that the later handlers
 * read, so it has to run before WatchLabels. Each navigator's check looks at the other side's edit
 * state before acting, and an insert that succeeds goes on through afterAction or afterRowAction
 * to the derived window's fill methods.
 */
#include "data/ui/DocumentRowsWindow.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/DataWindowUnit.h"
#include "common/DateUnit.h"
#include "common/OpenYearDates.h"
#include "data/DmRulesDocuments.h"
#include "platform/DataSet.h"
#include "platform/DataSource.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"

void TDocumentRowsWindow::BuildRows(const TDocumentRowsSpec &Spec)
{
    // Copied because later handlers need them; Spec itself has to live only for this call.
    m_header = Spec.Header;
    m_rows = Spec.Rows;
    m_rowSource = Spec.Source;
    m_filledFocus = Spec.FilledFocus;
    GrBoxDetail = new QGroupBox(Spec.Title, this);
    GrBoxDetail->setObjectName(QStringLiteral("GrBoxDetail"));
    RowNavigator = new DBNavigator(GrBoxDetail);
    RowNavigator->setObjectName(Spec.NavigatorName);
    RowNavigator->setDataSource(Spec.Source);
    // A new row takes the next number: it goes after the last row, where its number lists it.
    RowNavigator->setInsertAtEnd(true);
    RowFields = new TFieldPanel(Spec.Fields, Spec.Source, Spec.PairsPerLine, GrBoxDetail);
    RowGrid = new DBGrid(GrBoxDetail);
    RowGrid->setObjectName(Spec.GridName);
    RowGrid->setDataSource(Spec.Source);
    RowGrid->setColumns(GridColumnsOf(Spec.Fields));
    RowGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RowGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab skips the grid, but a click puts the focus inside the rows box, so keyNavigator then
    // answers with RowNavigator.
    RowGrid->setFocusPolicy(Qt::ClickFocus);
    auto *rowsLayout = new QVBoxLayout(GrBoxDetail);
    rowsLayout->addWidget(RowNavigator);
    rowsLayout->addWidget(RowFields);
    rowsLayout->addWidget(RowGrid, 1);
    // The rows box, not the blank under the header, takes the room left.
    for (int i = body()->count() - 1; i >= 0; --i)
        if (body()->itemAt(i)->spacerItem())
            delete body()->takeAt(i);
    body()->addWidget(GrBoxDetail, 1);
    watchDataSource(Spec.Source);

    // Both pointers must be set here. The handlers below keep references to the datasets
    // themselves, so the datasets must outlive the navigators' use of them.
    DataSet &header = *Spec.Header;
    DataSet &rows = *Spec.Rows;
    Navigator->setBeforeAction([&rows](TNavigateBtn) { return RefuseWhileEditing(rows, MsgFinishRowsFirst); });
    RowNavigator->setBeforeAction([&header, &rows](TNavigateBtn) {
        Verdict v = RefuseWhileEditing(header, MsgFinishHeaderFirst);
        // A refusal caused by the header also gives up a row still being edited, so both sides are
        // not left pending at once.
        if (!v.accepted() && rows.isEditing())
            rows.cancel();
        return v;
    });
    connect(RowNavigator, &DBNavigator::clicked, this, [this](TNavigateBtn b) { afterRowAction(b); });
}

DBNavigator *TDocumentRowsWindow::keyNavigator() const
{
    // The navigator keys act on the box the user works in.
    const QWidget *focus = focusWidget();
    // With no focus, or before BuildRows has made the box, the answer is the header's navigator.
    if (focus && GrBoxDetail && GrBoxDetail->isAncestorOf(focus))
        return RowNavigator;
    return Navigator;
}

void TDocumentRowsWindow::done(int result)
{
    // A pending row is stored before the header; a refused save keeps the window open on it.
    if (m_rows && m_rows->isEditing() && (!FinishEntries(this, m_rows) || !m_rows->checkBrowseMode()))
        return;
    TFieldWindow::done(result);
}

void TDocumentRowsWindow::WatchLabels()
{
    DataSource *headerSource = source();
    connect(headerSource, &DataSource::currentChanged, this, [this] { showHeaderLabels(); });
    connect(headerSource, &DataSource::rowChanged, this, [this] { showHeaderLabels(); });
    connect(headerSource, &DataSource::dataReset, this, [this] { showHeaderLabels(); });
    // m_rowSource comes from BuildRows; without it there would be nothing to connect to.
    connect(m_rowSource, &DataSource::currentChanged, this, [this] { showRowLabels(); });
    connect(m_rowSource, &DataSource::dataReset, this, [this] { showRowLabels(); });
    // The signals report later changes only, so the labels for the present rows are set here.
    showHeaderLabels();
    showRowLabels();
}

QPushButton *TDocumentRowsWindow::addInsertBeforeButton(const QString &Caption, std::function<bool()> Start)
{
    QPushButton *button = addButton(QStringLiteral("SpeedBtnInsertBetween"), Caption);
    connect(button, &QPushButton::clicked, this, [this, Start = std::move(Start)] {
        if (Start())
            Navigator->press(nbInsert);
    });
    return button;
}

void TDocumentRowsWindow::showEvent(QShowEvent *event)
{
    TFieldWindow::showEvent(event);
    showHeaderLabels();
    showRowLabels();
}

void TDocumentRowsWindow::afterAction(TNavigateBtn button)
{
    // The state is tested as well as the button, because a pressed insert need not have left the
    // header in insert.
    if (!m_header || button != nbInsert || m_header->state() != DataSet::State::Insert)
        return;
    fillNewDocument(OpenYearDefaultDate());
    // The new document is entered from its first field, whatever the filling did with the focus.
    focusInsertEditor();
}

void TDocumentRowsWindow::afterRowAction(TNavigateBtn button)
{
    if (!m_rows || button != nbInsert || m_rows->state() != DataSet::State::Insert)
        return;
    if (!fillNewRow()) {
        // Leaves before the labels and focus are touched, since the row they would describe is
        // given up.
        DropGivenUpChange(*m_rows);
        return;
    }
    showRowLabels();
    if (QWidget *focus = m_filledFocus.isEmpty() ? nullptr : RowFields->editor(m_filledFocus)) {
        focus->setFocus();
        // Selected text lets typing replace the filled value; an editor of another kind just gets
        // the focus.
        if (auto *line = qobject_cast<QLineEdit *>(focus))
            line->selectAll();
    }
}

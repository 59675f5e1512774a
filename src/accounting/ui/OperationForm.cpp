/*
 * Shows prepared goods figures in a read-only grid and filters them by name while the user types.
 * The constructor points a dataset at the statistics table, hangs the grid and the navigator on
 * one data source, and opens the dataset once everything is connected. Text changes go to the
 * search method, which only sets or clears a filter on the open dataset. Numeric cells are
 * formatted by a delegate at paint time, so the dataset keeps the raw values.
 */
#include "accounting/ui/OperationForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/AmountUnit.h"
#include "common/ui/DataWindowUi.h"
#include "data/MethodsGoodsBalance.h"
#include "data/storage/Session.h"
#include "platform/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "reports/printing/RpStockReportsUnit.h"

const QString OperationCaption = QStringLiteral("آمار و جستجوی کالا");

namespace {

const QString SearchCaption = QStringLiteral("جستجوي کالا");
const QString ShowAllCaption = QStringLiteral("نمایش همه");
const QString ExitCaption = QStringLiteral("خروج");
const QString HelpCaption = QStringLiteral("راهنما");
const QString PrintCaption = QStringLiteral("چاپ");
const QString NameColumn = QStringLiteral("AccName");

// Zero-based positions in the column list set by the constructor: 4 to 6 are the bought, sold and
// stock quantities, 7 and 8 the average prices. Adding or moving a column there means changing
// these two numbers as well.
constexpr int FirstQuantityColumn = 4;
constexpr int FirstPriceColumn = 7;

// The quantities with up to two fraction digits, the average prices grouped by thousands;
// an empty figure stays empty.
class StatisticsDelegate : public StripedGridDelegate
{
public:
    explicit StatisticsDelegate(DBGrid *grid) : StripedGridDelegate(grid), m_grid(grid) {}

    // Text columns and empty figures go to the base delegate. The other cells are formatted and
    // drawn here, so the font and the highlight have to be worked out here too.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QVariant value = index.data(Qt::DisplayRole);
        // Without the null and empty tests a missing figure would convert to zero and be shown as
        // a real 0.
        if (index.column() < FirstQuantityColumn || value.isNull() || value.toString().isEmpty())
            return StripedGridDelegate::paint(painter, option, index);
        QString text;
        if (index.column() < FirstPriceColumn) {
            // Two decimals are written first, then trailing zeros and a bare point are cut: 2.50
            // becomes 2.5, and 3.00 goes through 3.0 and 3. to 3. The loop needs a point in the
            // text, so 100.00 stops at 100 and keeps its own zeros.
            text = QString::number(value.toDouble(), 'f', 2);
            while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
                text.chop(1);
        } else {
            // Prices are read as whole numbers, so no fraction is shown for an average.
            text = FormatAmount(QStringLiteral(","), value.toLongLong());
        }
        const DataSet *rows = m_grid->dataSet();
        // recNo counts from 1 and model rows from 0, hence the subtraction: record 1 is row 0. The
        // dataset's current row is highlighted even when the view has not marked the cell as
        // selected.
        const bool current = rows && index.row() == rows->recNo() - 1;
        painter->setFont(option.font);
        DrawStripedGridCell(painter, option.rect, text, index.row() + 1, current || (option.state & QStyle::State_Selected));
    }

private:
    DBGrid *m_grid;
};

} // namespace

// Tbl_Query is a member by value, so its connection has to be settled in the initializer list.
// With no current session it gets a default QSqlDatabase, which is not a valid connection.
TFrmOperation::TFrmOperation(QWidget *parent)
    : DataWindow(parent), Tbl_Query(TSession::Current() ? TSession::Current()->Connection() : QSqlDatabase(),
                                    QStringLiteral("Tbl_Query"))
{
    setObjectName(QStringLiteral("FrmOperation"));
    setWindowTitle(OperationCaption);
    setLayoutDirection(Qt::RightToLeft);
    resize(1000, 600);

    // Query text, order and key are set while the dataset is still closed; open() is the last step
    // of the constructor. The rows come sorted by item name.
    Tbl_Query.setSql(SqlCondition(QStringLiteral("SELECT * FROM ") + TMethods::GoodsStatisticsTable));
    Tbl_Query.setOrderBy({NameColumn});
    Tbl_Query.setQueryKey({QStringLiteral("AccCode")});
    DS_Query = new DataSource(&Tbl_Query, this);

    DBGridQuery = new DBGrid(this);
    DBGridQuery->setObjectName(QStringLiteral("DBGridQuery"));
    DBGridQuery->setDataSource(DS_Query);
    DBGridQuery->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const auto column = [](const char *field, const QString &title, int width) {
        return DBGridColumn{QString::fromLatin1(field), title, width, true, true};
    };
    DBGridQuery->setColumns({column("AccCode", QStringLiteral("کد کالا"), 80), column("AccName", QStringLiteral("نام کالا"), 220),
                             column("Unit_Name", QStringLiteral("واحد"), 60),
                             column("PlaceHolder", QStringLiteral("محل نگهداري"), 90),
                             column("SumEntryQuatity", QStringLiteral("تعداد خريد"), 80),
                             column("SumExitQuatity", QStringLiteral("تعداد فروش"), 80),
                             column("GoodsBalance", QStringLiteral("تعداد موجودي"), 85),
                             column("EntAveragePrice", QStringLiteral("ميانگين خريد"), 95),
                             column("ExtAveragePrice", QStringLiteral("ميانگين فروش"), 95)});
    DBGridQuery->setItemDelegate(new StatisticsDelegate(DBGridQuery));

    DBNavQuery = new DBNavigator(this);
    DBNavQuery->setObjectName(QStringLiteral("DBNavQuery"));
    DBNavQuery->setDataSource(DS_Query);
    // The editing buttons and refresh are hidden, in line with the grid's disabled edit triggers,
    // which leaves the navigator for moving through the rows.
    for (TNavigateBtn b : {nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh})
        DBNavQuery->setButtonVisible(b, false);
    setKeyNavigator(DBNavQuery);

    EditSearchName = new QLineEdit(this);
    EditSearchName->setObjectName(QStringLiteral("EditSearchName"));
    BtnShowAll = new QPushButton(ShowAllCaption, this);
    BtnShowAll->setObjectName(QStringLiteral("BtnShowAll"));
    SpeedBtnHelp = new QPushButton(HelpCaption, this);
    SpeedBtnHelp->setObjectName(QStringLiteral("SpeedBtnHelp"));
    SpeedBtnExit = new QPushButton(ExitCaption, this);
    SpeedBtnExit->setObjectName(QStringLiteral("SpeedBtnExit"));
    BitBtnPrint = new QPushButton(PrintCaption, this);
    BitBtnPrint->setObjectName(QStringLiteral("BitBtnPrint"));
    // Push buttons in a QDialog are auto-default, so Enter in the search box could press one of
    // them, for example the exit button.
    for (QPushButton *b : {BtnShowAll, BitBtnPrint, SpeedBtnHelp, SpeedBtnExit})
        b->setAutoDefault(false);

    auto *bar = new QHBoxLayout;
    bar->addWidget(DBNavQuery);
    bar->addWidget(new QLabel(SearchCaption, this));
    bar->addWidget(EditSearchName, 1);
    bar->addWidget(BtnShowAll);
    bar->addStretch(0);
    bar->addWidget(BitBtnPrint);
    bar->addWidget(SpeedBtnHelp);
    bar->addWidget(SpeedBtnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(DBGridQuery, 1);

    // textChanged also fires when the box is cleared by code. The show-all button therefore only
    // clears the text, and search receives the empty string that lifts the filter.
    connect(EditSearchName, &QLineEdit::textChanged, this, [this](const QString &text) { search(text); });
    connect(BtnShowAll, &QPushButton::clicked, this, [this] { EditSearchName->clear(); });
    connect(SpeedBtnExit, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnPrint, &QPushButton::clicked, this, [] { PrintGoodsStatistics(); });
    // Opened last, when the grid, the navigator and the search are all attached.
    Tbl_Query.open();
}

// Filters the rows on the item name, matching the text anywhere in it: typing "ab" keeps both
// "abc" and "cab". Each call replaces the filter, so deleting a letter widens the list again.
void TFrmOperation::search(const QString &Text)
{
    // Empty text means no restriction, so the filter is removed instead of being set to an empty
    // pattern.
    if (Text.isEmpty()) {
        Tbl_Query.clearFilter();
        return;
    }
    // The condition is put in place before filtering is switched on, so no earlier condition is
    // applied in between.
    Tbl_Query.setFilter(FieldFilter{NameColumn, Text, FieldFilter::Match::Contains});
    Tbl_Query.setFiltered(true);
}

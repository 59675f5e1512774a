/*
 * Builds and runs the invoice window that serves both sales and purchases: the side passed in
 * supplies the captions, field names and optional parts, and m_invoice holds the header and row
 * data sets with their rules. Editors are bound to DS_Header and DS_Rows, while names, words and
 * the tax box are refilled by showHeaderLabels and showRowLabels when the current record moves or
 * is reloaded. The two navigators hold each other back, so header and rows are not worked on at
 * once, and after an insert afterHeaderAction or afterRowAction fills the new record. Keys pass
 * through eventFilter, which tells keyNavigator what was pressed.
 */
#include "trade/ui/JobSaleForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>


#include "common/AmountUnit.h"
#include "common/DataTypesUnit.h"
#include "common/DataWindowUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/OpenYearDates.h"
#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"
#include "common/ui/FieldTable.h"
#include "common/ui/WindowPlacement.h"
#include "data/DmRulesTradeDocuments.h"
#include "data/DmUnit.h"
#include "data/MethodsAccountNames.h"
#include "data/MethodsLookups.h"
#include "platform/DataSource.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/SolarDateEdit.h"
#include "trade/ui/SettlementForm.h"

namespace {

const QString ExitCaption = QStringLiteral("خروج");
// Left open at the bracket: showEvent appends the current percent and "%)", so a percent of 9 ends
// the caption with "(9%)". The duty caption is completed in the same way.
const QString TaxPercentCaption = QStringLiteral("ماليات (");
const QString DutyPercentCaption = QStringLiteral("عوارض (");
const QString HelpCaption = QStringLiteral("راهنما");
const QString PrintCaption = QStringLiteral("نمایش سند");
const QString SearchPersonCaption = QStringLiteral("جستجوی طرف حساب");
const QString SearchDocCaption = QStringLiteral("جستجوی شماره سند");
const QString InsertBetweenCaption = QStringLiteral("درج قبل از سند جاری");
const QString SettlementCaption = QStringLiteral("تسویه نقدی");
const QString CalculatorCaption = QStringLiteral("ماشين حساب");
const QString ThermalCaption = QStringLiteral("چاپ فیش");
const QString TotalDiscountButton = QStringLiteral("اعمال تخفیف کلی");
// The till's keys for what a cashier does at the end of every sale, shown on their buttons:
// the total discount, the cash settlement and the receipt. F3 always begins a new invoice and
// Ctrl+Insert a new row, wherever the focus stands.
const QKeySequence TotalDiscountKey(Qt::Key_F6);
const QKeySequence SettlementKey(Qt::Key_F7);
const QKeySequence ThermalKey(Qt::Key_F8);
const QKeySequence NewInvoiceKey(Qt::Key_F3);
const QKeySequence NewRowKey(Qt::CTRL | Qt::Key_Insert);

// A caption with its key under it, so the bar keeps its width on a small screen.
QString WithKey(const QString &caption, const QKeySequence &key)
{
    // The key is only written here, giving for instance "F7" on the second line; no shortcut is
    // registered for it. eventFilter compares the presses with the same constants.
    return caption + QLatin1Char('\n') + key.toString();
}
const QString StatisticsCaption = QStringLiteral("آمار کالا");
const QString WarehousesCaption = QStringLiteral("تعریف انبار");
const QString BarcodeLabel = QStringLiteral("ثبت سطر جدید با ورود بارکد:");
const QString CodeLabel = QStringLiteral("شماره فاکتور");
const QString ConjLabel = QStringLiteral("شماره عطف");
const QString DocTypeLabel = QStringLiteral("وضعیت سند");
const QString DateLabel = QStringLiteral("تاریخ");
const QString KindLabel = QStringLiteral("نوع فاکتور: ");
const QString DocumentsLabel = QStringLiteral("شرح مستندات و مدارک: ");
const QString SumOverCaption = QStringLiteral("تجمیع");
const QString RefusalCaption = QStringLiteral("امتناع");
const QString QuantityLabel = QStringLiteral("مقدار/تعداد");
const QString PriceLabel = QStringLiteral("قیمت واحد");
const QString DiscountLabel = QStringLiteral("تخفیف");
const QString Ellipsis = QStringLiteral("...");

// The totals of the header, caption and field.
const QList<std::pair<QString, QString>> &HeaderTotals(bool sale)
{
    static const QList<std::pair<QString, QString>> saleTotals{
        {QStringLiteral("جمع فاكتور:"), QStringLiteral("TotalAmount")},
        {QStringLiteral("جمع مالیات"), QStringLiteral("SumTotalTaxDuty")},
        {QStringLiteral("جمع تخفیف"), QStringLiteral("SumDiscount")},
        {QStringLiteral("جمع خالص"), QStringLiteral("NetTotalAmount")},
        {QStringLiteral("قابل پرداخت:"), QStringLiteral("PayableAmount")}};
    // Picked by position: 0 is the total, 1 the tax and duty, 4 the payable amount, so a purchase
    // shows no discount and no net line. Adding or moving an entry of saleTotals means correcting
    // these indexes.
    static const QList<std::pair<QString, QString>> purchaseTotals{saleTotals[0], saleTotals[1], saleTotals[4]};
    return sale ? saleTotals : purchaseTotals;
}

// The totals of the current row, caption and field, in the order they stand between the row's
// editors and the grid. Like the header's, the lists are built once and handed out by reference.
const QList<std::pair<QString, QString>> &RowTotals(bool sale)
{
    static const QList<std::pair<QString, QString>> saleTotals{
        {QStringLiteral("قیمت کل"), QStringLiteral("TotalPrice")},
        {QStringLiteral("قیمت کل با تخفیف"), QStringLiteral("NetAmount")},
        {QStringLiteral("جمع مالیات و عوارض"), QStringLiteral("SumTaxDuty")},
        {QStringLiteral("جمع کل ردیف"), QStringLiteral("SumAmount")}};
    // Again by position: 0, 2 and 3 leave out the price after discount, which a purchase does not
    // show.
    static const QList<std::pair<QString, QString>> purchaseTotals{saleTotals[0], saleTotals[2], saleTotals[3]};
    return sale ? saleTotals : purchaseTotals;
}

QLabel *label(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}


// Bound to the field but closed to typing, for values that are worked out elsewhere, such as a
// row's tax and duty. With ClickFocus the text can still be selected with the mouse while Tab
// passes the box by.
QLineEdit *readOnlyEdit(DataSource *source, const QString &field, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    BindLineEdit(edit, source, field);
    return edit;
}

// A total shown read-only with its thousands grouped.
QLabel *totalLabel(DataSource *source, const QString &field, QWidget *parent)
{
    auto *shown = new QLabel(parent);
    shown->setObjectName(field);
    shown->setFrameShape(QFrame::StyledPanel);
    shown->setMinimumWidth(110);
    // Asks the source for its data set at each call instead of keeping a pointer, and shows a
    // blank when there is no set, when it is closed or when it is empty. A zero amount of a real
    // record is therefore told apart from no record at all.
    const auto show = [shown, source, field] {
        DataSet *ds = source->dataSet();
        const bool has = ds && ds->isActive() && !ds->isEmpty();
        shown->setText(has ? FormatAmount(QStringLiteral(","), ds->value(field).asInt64()) : QString());
    };
    // All four signals are needed: moving to another record, reloading, a change of the row and a
    // change of one field while it is being edited. The label is the context object, so the
    // connections end with it.
    QObject::connect(source, &DataSource::currentChanged, shown, show);
    QObject::connect(source, &DataSource::dataReset, shown, show);
    QObject::connect(source, &DataSource::rowChanged, shown, show);
    QObject::connect(source, &DataSource::fieldChanged, shown, show);
    // No signal comes for the state the source is already in, so the label is filled once by hand.
    show();
    return shown;
}

// Fits something to a widget again each time the widget is resized.
class TRefitOnResize : public QObject
{
public:
    // The owner is the QObject parent and deletes the fitter with itself. fit() is not called
    // here, because a virtual call in a base constructor would not reach the derived class; a
    // derived class that needs a first fit makes it itself.
    TRefitOnResize(QObject *owner, QWidget *watched) : QObject(owner) { watched->installEventFilter(this); }
    virtual void fit() = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A resize event arrives when the widget already has its new size, so fit() can read it.
        // The event is only observed and still goes on to the widget.
        if (event->type() == QEvent::Resize)
            fit();
        return QObject::eventFilter(watched, event);
    }
};

// Keeps a word-wrapped label as tall as its lines at its width: the boxes it sits in do not
// pass a height for a width on, so a long text (an amount in words) was cut at its last lines.
class TWrappedLines : public TRefitOnResize
{
public:
    // The label is both owner and watched widget, so the fitter lives exactly as long as the label
    // it measures.
    explicit TWrappedLines(QLabel *label) : TRefitOnResize(label, label), m_label(label) {}
    // The height is computed from the width alone. When the new minimum makes the label taller,
    // the resize that follows gives the same height at the same width, so the refitting comes to
    // rest.
    void fit() override { m_label->setMinimumHeight(m_label->heightForWidth(m_label->width())); }

private:
    QLabel *m_label;
};

} // namespace

// Turns the side's column list into grid columns and chooses each format by field name: a name in
// the money list is an amount, Quantity is a quantity, the rest is text. "DiscountAmount" thus
// gets grouped thousands. A new money field has to be added to the list, or it is shown as text
// and measured with a text sample. The width of 90 is a start that FitTradeGridColumns replaces
// unless a stored layout exists.
QList<DBGridColumn> TradeGridColumns(const QList<TTradeColumn> &Columns)
{
    static const QStringList money{
        QStringLiteral("Price"),       QStringLiteral("TotalPrice"),     QStringLiteral("DiscountAmount"),
        QStringLiteral("NetAmount"),   QStringLiteral("Tax"),            QStringLiteral("Duty"),
        QStringLiteral("SumTaxDuty"),  QStringLiteral("SumAmount"),      QStringLiteral("TotalAmount"),
        QStringLiteral("SumDiscount"), QStringLiteral("NetTotalAmount"), QStringLiteral("SumTotalTaxDuty"),
        QStringLiteral("PayableAmount")};
    QList<DBGridColumn> columns;
    for (const TTradeColumn &c : Columns) {
        const DBGridFormat format = money.contains(c.Field)                  ? DBGridFormat::Amount
                                    : c.Field == QStringLiteral("Quantity") ? DBGridFormat::Quantity
                                                                            : DBGridFormat::Text;
        columns << DBGridColumn{c.Field, c.Title, 90, true, c.Visible, format};
    }
    return columns;
}

namespace {

// What the widest value of a trade column looks like.
QString TradeColumnSample(const DBGridColumn &Column)
{
    static const QHash<QString, QString> samples{
        {QStringLiteral("Entry_No"), QStringLiteral("999")},
        {QStringLiteral("Sale_Code"), QStringLiteral("99999")},
        {QStringLiteral("Purchase_Code"), QStringLiteral("99999")},
        {QStringLiteral("Conjunction_No"), QStringLiteral("99999")},
        {QStringLiteral("General_Code"), QStringLiteral("9999")},
        {QStringLiteral("Sub_Code"), QStringLiteral("99999999")},
        {QStringLiteral("Detail_Code"), QStringLiteral("99999999")},
        {QStringLiteral("Sale_Date"), QStringLiteral("1403/12/29")},
        {QStringLiteral("Purchase_Date"), QStringLiteral("1403/12/29")},
        {QStringLiteral("UnitName"), QStringLiteral("کیلوگرم")},
        {QStringLiteral("Exit_Type"), QStringLiteral("برگشت از خرید")},
        {QStringLiteral("Entry_Type"), QStringLiteral("برگشت از فروش")},
        {QStringLiteral("FullName"), QStringLiteral("محمدحسین رضایی")},
        {QStringLiteral("WarehouseName"), QStringLiteral("انبار اصلی")},
        {QStringLiteral("AccName"), QStringLiteral("مواد غذایی/برنج هاشمی")},
        {QStringLiteral("SaleDocuments"), QStringLiteral("شرح مستندات فاکتور")},
        {QStringLiteral("PurchaseDocuments"), QStringLiteral("شرح مستندات فاکتور")}};
    // The format decides before the name does: an amount or quantity column uses its common
    // sample, and only text columns are looked up in the table. A text field that is not listed is
    // measured as "99999", so a column with longer values needs an entry of its own.
    switch (Column.format) {
    case DBGridFormat::Amount:
        return QStringLiteral("9,999,999,999");
    case DBGridFormat::Quantity:
        return QStringLiteral("9999.25");
    case DBGridFormat::Text:
        break;
    }
    return samples.value(Column.fieldName, QStringLiteral("99999"));
}

// Gives the stretching column what the grid's view has beyond the other columns, as it resizes.
class TStretchColumn : public TRefitOnResize
{
public:
    // Owned by the grid but watching its viewport, since the viewport's width is what the columns
    // share once the frame and a vertical scroll bar are taken off.
    TStretchColumn(DBGrid *grid, int column, int least)
        : TRefitOnResize(grid, grid->viewport()), m_grid(grid), m_column(column), m_least(least)
    {
        // The viewport may have its size already, and then no resize would come to bring about the
        // first fit.
        fit();
    }
    void setLeast(int least)
    {
        m_least = least;
        fit();
    }

    // Sums the visible columns other than the stretching one and gives that one the remainder, but
    // not less than m_least. With a viewport of 800 and others of 620 it gets 180; with others of
    // 780 the remainder is 20, so a least width of 60 wins and the grid scrolls sideways.
    void fit() override
    {
        const QHeaderView *header = m_grid->horizontalHeader();
        int others = 0;
        for (int i = 0; i < header->count(); ++i)
            if (i != m_column && !header->isSectionHidden(i))
                others += header->sectionSize(i);
        m_grid->setColumnWidth(m_column, std::max(m_least, m_grid->viewport()->width() - others));
    }

private:
    DBGrid *m_grid;
    int m_column;
    int m_least;
};

} // namespace

// Measures each column by the wider of its title and a sample value, then lets StretchField take
// up what is left of the view. It may be called at each show of a window; the grid must have its
// columns and its object name by then.
void FitTradeGridColumns(DBGrid *Grid, const QString &StretchField)
{
    // A layout stored under the grid's object name wins over measuring: the function then leaves
    // before it touches a width or makes a fitter.
    TGridLayout saved;
    if (LoadGridLayout(Grid->objectName(), saved))
        return;
    const QFontMetrics cells(Grid->font());
    const QFontMetrics titles(Grid->horizontalHeader()->font());
    const QList<DBGridColumn> &columns = Grid->gridModel()->columns();
    int stretch = -1, least = 0;
    for (int i = 0; i < columns.size(); ++i) {
        // The 14 pixels are added to whichever text is wider: a sample of 80 under a title of 95
        // gives a column of 109. Cells and titles are measured in their own fonts, as these may
        // differ.
        const int width = std::max(cells.horizontalAdvance(TradeColumnSample(columns[i])),
                                   titles.horizontalAdvance(columns[i].title))
                          + 14;
        Grid->setColumnWidth(i, width);
        // The stretching column may narrow well below its text: a long name is elided rather
        // than the grid scrolled sideways.
        if (columns[i].fieldName == StretchField) {
            stretch = i;
            // A column measured at 150 may shrink to 60, while one measured at 45 keeps 45 as its
            // least, so the limit does not exceed the column's own measure.
            least = std::min(width, 60);
        }
    }
    // With no column of that name the measured widths stand as they are and nothing stretches.
    if (stretch < 0)
        return;
    // From the second call on, the fitter made earlier is found among the grid's children and used
    // again, so that fitters do not pile up on one viewport. The class has no Q_OBJECT macro,
    // which is why dynamic_cast is used and not qobject_cast.
    for (QObject *child : Grid->children())
        if (auto *fitter = dynamic_cast<TStretchColumn *>(child)) {
            // Besides taking the new least width this fits again, which is needed because the loop
            // above has just set the stretching column back to its measured width.
            fitter->setLeast(least);
            return;
        }
    // Not leaked: the grid is its parent and deletes it.
    new TStretchColumn(Grid, stretch, least);
}

// Text beside the icon keeps a navigator one line high, which leaves more height for the rows
// grid.
void CompactNavigator(DBNavigator *Navigator)
{
    for (int i = 0; i < NavigateBtnCount; ++i)
        Navigator->button(TNavigateBtn(i))->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

// Lets a button in a crowded bar shrink down to its text. The text is measured once, here, so the
// caption and font have to be set beforehand, and a caption changed later needs another call.
void LetButtonNarrow(QPushButton *Button)
{
    Button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Button->setMinimumWidth(Button->fontMetrics().horizontalAdvance(Button->text()) + 12);
}

// Makes the window for one side. DM_Tables must exist already, as the invoice is constructed on
// it. The sources are fetched before the build methods run because the editors bind to them there,
// and the bar is filled after buildButtons because it lists the buttons made by it.
TfrmJobSale::TfrmJobSale(const TTradeWindowSide &Side, QWidget *parent)
    : DataWindow(parent), m_invoice(*DM_Tables, Side)
{
    setObjectName(Side.Rules().IsSale() ? QStringLiteral("frmJobSale") : QStringLiteral("frmJobPurchase"));
    setWindowTitle(Side.Caption);
    // Room for the header and a dozen rows where the screen has it.
    ResizeWithinScreen(this, QSize(1150, 880));
    DS_Header = DM_Tables->SourceOf(m_invoice.Header());
    DS_Rows = DM_Tables->SourceOf(m_invoice.Rows());
    watchDataSource(DS_Header);
    watchDataSource(DS_Rows);
    buildHeader();
    buildRows();
    buildButtons();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(3);
    // The total discount and thermal receipt buttons stay null on a side that does not have them,
    // so the loop skips null entries. The order of the list is the order on the bar.
    for (QPushButton *b : {SpeedBtnExit, SpeedBtnHelp, SpeedBtnPrint, SpeedBtnSearchPerson, SpeedBtnSearchDocNumber,
                           SpeedBtnInsertBetween, SpeedBtnPayoff, BitBtnSettlement, SpeedBtnCalculator,
                           SpeedBtnApplyTotalDiscount, spBtnThermalPrinter, BitBtnStatistics})
        if (b) {
            LetButtonNarrow(b);
            bar->addWidget(b);
        }
    bar->addStretch();
    layout->addLayout(bar);
    layout->addWidget(GrBoxInfo);
    // The stretch of 1 gives spare height to the rows box, and with it to the grid, while the
    // header box keeps the height it needs.
    layout->addWidget(GrBoxDetail, 1);

    // The data sets may already stand on a record, for which no signal will come, so the labels
    // are filled once both boxes exist.
    showHeaderLabels();
    showRowLabels();
}

// Builds the header box: the field panel with the navigator above it on one side, the totals with
// the payable amount in words on the other, and the connections that keep the labels and the
// warehouse box in step with the record.
void TfrmJobSale::buildHeader()
{
    const TTradeSide &rules = side().Rules();
    // Goes into the object names in place of %1, giving DBEditSaleCode on one side and
    // DBEditPurchaseCode on the other.
    const QString doc = rules.IsSale() ? QStringLiteral("Sale") : QStringLiteral("Purchase");
    GrBoxInfo = new QGroupBox(side().HeaderBox, this);
    GrBoxInfo->setObjectName(QStringLiteral("GrBoxInfo"));
    DBNavHeader = new DBNavigator(GrBoxInfo);
    DBNavHeader->setObjectName(QStringLiteral("DBNavHeader"));
    DBNavHeader->setDataSource(DS_Header);

    // The stored party type is the position of its text counted from one, as a string: three texts
    // give "1", "2" and "3". Reordering the side's texts would therefore change what stored
    // records mean.
    QVariantList partyValues;
    for (int i = 0; i < side().PartyTypeTexts.size(); ++i)
        partyValues << QString::number(i + 1);
    // Four pairs to a line: the numbers and the date; the kind and the party; the party type;
    // the remarks with the warehouse and the flags beside them (a line of their own would take
    // the rows grid's height, a pair of their own the width of a 1024-pixel screen).
    const QString documents = rules.IsSale() ? QStringLiteral("SaleDocuments") : QStringLiteral("PurchaseDocuments");
    // The spans have to fill lines of four, the number given to the panel below: four single
    // fields, then the kind and the party with two each, then the party type and the remarks with
    // four each. The fields marked ReadOnly are shown here and filled by the invoice's code.
    TFieldTable fields{
        {.Caption = CodeLabel, .Field = rules.Header.CodeField, .Name = QStringLiteral("DBEdit%1Code").arg(doc), .ReadOnly = true},
        {.Caption = ConjLabel, .Field = QStringLiteral("Conjunction_No"), .Name = QStringLiteral("DBEdit%1ConjNo").arg(doc),
         .ReadOnly = true},
        {.Caption = DocTypeLabel, .Field = QStringLiteral("Doc_Type"), .Name = QStringLiteral("DBEditDocType"), .ReadOnly = true},
        {.Caption = DateLabel, .Field = rules.Header.DateField, .Editor = TFieldEditor::Date,
         .Name = QStringLiteral("DBEdit%1Date").arg(doc)},
        {.Caption = KindLabel, .Field = rules.KindField, .Editor = TFieldEditor::Combo,
         .Name = rules.IsSale() ? QStringLiteral("DBCmbBoxExitType") : QStringLiteral("DBCmbBoxEntryType"), .Span = 2,
         .Items = m_invoice.KindListTexts()},
        {.Caption = side().PartyLabel, .Field = QStringLiteral("Person_Code"), .Name = QStringLiteral("DBEditPersonCode"),
         .Span = 2, .ReadOnly = true},
        {.Caption = side().PartyTypeBox.trimmed(), .Field = rules.PartyTypeField, .Editor = TFieldEditor::Radio,
         .Name = rules.IsSale() ? QStringLiteral("DBRadGroupBuyerType") : QStringLiteral("DBRadGroupSellerType"), .Span = 4,
         .Items = side().PartyTypeTexts, .Values = partyValues},
        {.Caption = DocumentsLabel, .Field = documents, .Editor = TFieldEditor::Memo,
         .Name = QStringLiteral("DBMemo%1Documents").arg(doc), .Span = 4},
    };
    auto *panel = new TFieldPanel(fields, DS_Header, 4, GrBoxInfo);
    // The members only point at editors the panel has made. They are fetched by field name and
    // widget type, so a changed field or editor kind in the table above must be changed here as
    // well.
    DBEditCode = panel->editor<QLineEdit>(rules.Header.CodeField);
    DBEditConjNo = panel->editor<QLineEdit>(QStringLiteral("Conjunction_No"));
    DBEditDocType = panel->editor<QLineEdit>(QStringLiteral("Doc_Type"));
    DBEditDate = panel->editor<SolarDateEdit>(rules.Header.DateField);
    DBEditPersonCode = panel->editor<QLineEdit>(QStringLiteral("Person_Code"));
    DBCmbBoxKind = panel->editor<QComboBox>(rules.KindField);
    DBMemoDocuments = panel->editor<QPlainTextEdit>(documents);
    // Makes a check box that stores "1" when ticked and "0" when not. It gets no parent here; it
    // is placed in the panel beside the remarks further down.
    const auto flag = [this](const QString &caption, const QString &field, const QString &name) {
        auto *check = new QCheckBox(caption);
        check->setObjectName(name);
        BindCheckBox(check, DS_Header, field, QStringLiteral("1"), QStringLiteral("0"));
        return check;
    };
    DBCheckBoxIsSumOver = flag(SumOverCaption, QStringLiteral("IsSumOver"), QStringLiteral("DBCheckBoxIsSumOver"));
    // Stays null on a side without refusal, which is why it is tested before it is placed.
    if (side().HasRefusal)
        DBCheckBoxIsRefusal = flag(RefusalCaption, QStringLiteral("IsRefusal"), QStringLiteral("DBCheckBoxIsRefusal"));
    DBRadGroupPartyType = panel->editor(rules.PartyTypeField);
    // The numbers are the rules' to fill: Tab passes them by.
    for (QLineEdit *shown : {DBEditCode, DBEditConjNo, DBEditDocType, DBEditPersonCode})
        shown->setFocusPolicy(Qt::ClickFocus);
    BitBtnSelectPerson = EllipsisButton(QStringLiteral("BitBtnSelectPerson"));
    LblPersonName = new QLabel;
    LblPersonName->setObjectName(QStringLiteral("LblPersonName"));
    LblPersonName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Beside the code, in reading order: the button, then the name.
    panel->addBeside(QStringLiteral("Person_Code"), LblPersonName);
    panel->addBeside(QStringLiteral("Person_Code"), BitBtnSelectPerson);
    DBEditPersonCode->setMaximumWidth(120);

    GrBoxInventory = new QGroupBox(GrBoxInfo);
    GrBoxInventory->setObjectName(rules.IsSale() ? QStringLiteral("GrBoxSaleInventry") : QStringLiteral("GrBoxPurchaseInventry"));
    DBLkupCmbBoxWarehouse = new QComboBox(GrBoxInventory);
    DBLkupCmbBoxWarehouse->setObjectName(QStringLiteral("DBLkupCmbBoxWarehouse"));
    DBLkupCmbBoxWarehouse->setMinimumWidth(160);
    // The box lists names from the warehouse table but writes the chosen Warehouse_Code into the
    // header.
    BindLookupComboBox(DBLkupCmbBoxWarehouse, DS_Header, QStringLiteral("Warehouse_Code"), &DM_Tables->Tbl_JobWarehouse,
                       QStringLiteral("Warehouse_Code"), QStringLiteral("Warehouse_Name"));
    BitBtnWarehouses = new QPushButton(WarehousesCaption, GrBoxInventory);
    BitBtnWarehouses->setObjectName(QStringLiteral("BitBtnWarehouses"));
    auto *warehouses = new QHBoxLayout(GrBoxInventory);
    warehouses->addWidget(label(side().WarehouseBox, DBLkupCmbBoxWarehouse, GrBoxInventory));
    warehouses->addWidget(DBLkupCmbBoxWarehouse);
    warehouses->addWidget(BitBtnWarehouses);
    connect(BitBtnWarehouses, &QPushButton::clicked, this, [this] { showWarehouses(); });
    // Only the state at building time; showEvent decides it again from BusinessKind whenever the
    // window is shown.
    GrBoxInventory->setVisible(BusinessKind == TradingBusiness);
    // Beside the remarks rather than under them: the height goes to the rows grid.
    if (DBCheckBoxIsRefusal)
        panel->addBeside(documents, DBCheckBoxIsRefusal);
    panel->addBeside(documents, DBCheckBoxIsSumOver);
    panel->addBeside(documents, GrBoxInventory);

    auto *totals = new QGroupBox(side().TotalsBox, GrBoxInfo);
    auto *totalsLayout = new QGridLayout(totals);
    totalsLayout->setContentsMargins(6, 4, 6, 4);
    totalsLayout->setVerticalSpacing(3);
    int row = 0;
    for (const auto &[caption, field] : HeaderTotals(rules.IsSale())) {
        totalsLayout->addWidget(new QLabel(caption, totals), row, 0);
        totalsLayout->addWidget(totalLabel(DS_Header, field, totals), row++, 1);
    }
    LblPayableInLetters = new QLabel(totals);
    LblPayableInLetters->setObjectName(QStringLiteral("LblPayableInLetters"));
    LblPayableInLetters->setWordWrap(true);
    auto *wordsLines = new TWrappedLines(LblPayableInLetters);
    // A new text at an unchanged width causes no resize event, so showHeaderLabels calls this
    // after setting the words. Keeping it as a function object leaves the fitter's class private
    // to this source file.
    m_fitWords = [wordsLines] { wordsLines->fit(); };
    totalsLayout->addWidget(LblPayableInLetters, row, 0, 1, 2);
    totalsLayout->setRowStretch(row + 1, 1);

    auto *box = new QHBoxLayout(GrBoxInfo);
    box->setContentsMargins(6, 4, 6, 4);
    auto *left = new QVBoxLayout;
    left->addWidget(DBNavHeader);
    left->addWidget(panel);
    left->addStretch(1);
    box->addLayout(left, 1);
    box->addWidget(totals);

    // When no person is picked the label keeps the name it had, in line with the unchanged record.
    connect(BitBtnSelectPerson, &QPushButton::clicked, this, [this] {
        QString name;
        if (m_invoice.PickPerson(name))
            LblPersonName->setText(name);
    });
    // activated is emitted for a choice by the user and not when moving through the invoices sets
    // the box, so browsing does not run the kind's rules on stored records. afterHeaderAction
    // calls kindChanged itself for a new invoice.
    connect(DBCmbBoxKind, &QComboBox::activated, this, [this] { kindChanged(); });
    // Any header action waits until the row being edited is posted or cancelled; otherwise the
    // header could move to another invoice under an open row.
    DBNavHeader->setBeforeAction([this](TNavigateBtn) { return RefuseWhileEditing(m_invoice.Rows(), MsgFinishRowsFirst); });
    connect(DBNavHeader, &DBNavigator::clicked, this, [this](TNavigateBtn b) { afterHeaderAction(b); });
    // The person's name and the amount in words are not bound to fields, so they have to be
    // written again when the header moves or is reloaded.
    connect(DS_Header, &DataSource::currentChanged, this, [this] { showHeaderLabels(); });
    connect(DS_Header, &DataSource::dataReset, this, [this] { showHeaderLabels(); });
}

// Builds the rows box from top to bottom: the navigator with the barcode box, the editors of the
// current row, its totals and the grid. It also sets which actions are refused while the header is
// open and what follows a choice, a tick or a scan.
void TfrmJobSale::buildRows()
{
    const TTradeSide &rules = side().Rules();
    GrBoxDetail = new QGroupBox(side().RowBox, this);
    GrBoxDetail->setObjectName(QStringLiteral("GrBoxDetail"));
    DBNavDetail = new DBNavigator(GrBoxDetail);
    DBNavDetail->setObjectName(QStringLiteral("DBNavDetail"));
    DBNavDetail->setDataSource(DS_Rows);
    DBNavDetail->setInsertAtEnd(true);
    // The default for the navigator keys; keyNavigator gives the header's navigator instead where
    // the key or the focus calls for it.
    setKeyNavigator(DBNavDetail);

    DBGridDetail = new DBGrid(GrBoxDetail);
    DBGridDetail->setObjectName(QStringLiteral("DBGridDetail"));
    DBGridDetail->setDataSource(DS_Rows);
    DBGridDetail->setFocusPolicy(Qt::ClickFocus);
    // The editors below take their captions from entries 2, 3 and 6 of this same list, for the
    // general account, the sub-account and the unit. Its order is therefore not free: a column put
    // in front of them would shift the captions to the wrong fields.
    DBGridDetail->setColumns(TradeGridColumns(side().RowColumns));

    // Three lines to the row: its accounts with their names; the quantity, unit, price and
    // discount; the tax flag with the tax and duty.
    TFieldTable fields{
        {.Caption = side().RowColumns.value(2).Title, .Field = QStringLiteral("General_Code"),
         .Name = QStringLiteral("DBEditGenAccCode"), .Span = 2, .ReadOnly = true},
        {.Caption = side().RowColumns.value(3).Title, .Field = QStringLiteral("Sub_Code"),
         .Name = QStringLiteral("DBEditSubAccCode"), .Span = 2, .ReadOnly = true},
        {.Caption = QuantityLabel, .Field = QStringLiteral("Quantity"), .Editor = TFieldEditor::Quantity,
         .Name = QStringLiteral("DBEditQuantity")},
        {.Caption = side().RowColumns.value(6).Title, .Field = QStringLiteral("UnitName"), .Name = QStringLiteral("DBEditUnitName"),
         .ReadOnly = true},
        {.Caption = PriceLabel, .Field = QStringLiteral("Price"), .Editor = TFieldEditor::Amount, .Name = QStringLiteral("DBEditPrice")},
    };
    // With a discount the second line is full with four fields; without one it holds three.
    // eventFilter tests DBEditDiscountAmount for null to know which amount is the row's last.
    if (rules.HasDiscount)
        fields << TFieldRow{.Caption = DiscountLabel, .Field = QStringLiteral("DiscountAmount"), .Editor = TFieldEditor::Amount,
                            .Name = QStringLiteral("DBEditDiscountAmount")};
    // Ticked is stored as "2" and unticked as "1", not as 1 and 0; showRowLabels compares with the
    // same "2". NewLine starts a line of its own even when the discount is left out above.
    fields << TFieldRow{.Caption = side().TaxApplies, .Field = QStringLiteral("TaxValueApplied"), .Editor = TFieldEditor::Check,
                        .Name = QStringLiteral("DBChkBoxTaxApplies"), .Span = 4, .NewLine = true,
                        .Values = {QStringLiteral("2"), QStringLiteral("1")}};
    auto *panel = new TFieldPanel(fields, DS_Rows, 4, GrBoxDetail);
    DBEditGenAccCode = panel->editor<QLineEdit>(QStringLiteral("General_Code"));
    DBEditSubAccCode = panel->editor<QLineEdit>(QStringLiteral("Sub_Code"));
    DBEditQuantity = panel->editor<QLineEdit>(QStringLiteral("Quantity"));
    DBEditUnitName = panel->editor<QLineEdit>(QStringLiteral("UnitName"));
    DBEditPrice = panel->editor<AmountEdit>(QStringLiteral("Price"));
    DBEditDiscountAmount = panel->editor<AmountEdit>(QStringLiteral("DiscountAmount"));
    DBChkBoxTaxApplies = panel->editor<QCheckBox>(QStringLiteral("TaxValueApplied"));
    // The codes are chosen with the buttons beside them: Tab passes them by.
    for (QLineEdit *chosen : {DBEditGenAccCode, DBEditSubAccCode, DBEditUnitName})
        chosen->setFocusPolicy(Qt::ClickFocus);
    // Puts a picker button and a name label beside an account's code and returns both, so the
    // general and the sub-account are built alike. Capturing by reference is fine since it is
    // called only within this method.
    const auto account = [&](const QString &field, QLineEdit *code, const char *buttonName) {
        code->setMaximumWidth(90);
        auto *button = EllipsisButton(QLatin1String(buttonName));
        auto *name = new QLabel;
        name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Beside the code, in reading order: the button, then the name.
        panel->addBeside(field, name);
        panel->addBeside(field, button);
        return std::pair{button, name};
    };
    std::tie(BitBtnGenAcc, LblGenAccName) = account(QStringLiteral("General_Code"), DBEditGenAccCode, "BitBtnGenAcc");
    std::tie(BitBtnSubAcc, LblSubAccName) = account(QStringLiteral("Sub_Code"), DBEditSubAccCode, "BitBtnSubAcc");

    // Holds the percents, the tax and the duty together so that they can be hidden as one when the
    // row is not taxed.
    GrBoxTax = new QGroupBox;
    GrBoxTax->setFlat(true);
    auto *taxLayout = new QHBoxLayout(GrBoxTax);
    taxLayout->setContentsMargins(0, 0, 0, 0);
    // The percents are written in when the window is shown: the settings may change while it is hidden.
    LblTaxPercent = new QLabel(GrBoxTax);
    LblDutyPercent = new QLabel(GrBoxTax);
    taxLayout->addWidget(LblTaxPercent);
    taxLayout->addWidget(readOnlyEdit(DS_Rows, QStringLiteral("Tax"), GrBoxTax));
    taxLayout->addWidget(LblDutyPercent);
    taxLayout->addWidget(readOnlyEdit(DS_Rows, QStringLiteral("Duty"), GrBoxTax));
    taxLayout->addStretch(1);
    panel->addBeside(QStringLiteral("TaxValueApplied"), GrBoxTax);

    LblBarCode = new QLabel(BarcodeLabel, GrBoxDetail);
    EditBarcode = new QLineEdit(GrBoxDetail);
    EditBarcode->setObjectName(QStringLiteral("EditBarcode"));
    // Codes read from left to right, also when the window itself is laid out from right to left.
    EditBarcode->setLayoutDirection(Qt::LeftToRight);
    EditBarcode->setMinimumWidth(160);
    LblBarCode->setBuddy(EditBarcode);
    // The scanned row's quantity is the next stop after the barcode box.
    setTabOrder(EditBarcode, DBEditQuantity);

    auto *rowTotals = new QHBoxLayout;
    for (const auto &[caption, field] : RowTotals(rules.IsSale())) {
        rowTotals->addWidget(new QLabel(caption, GrBoxDetail));
        rowTotals->addWidget(totalLabel(DS_Rows, field, GrBoxDetail), 1);
    }
    // The scanner's box on the navigator's line.
    auto *barcode = new QHBoxLayout;
    barcode->addWidget(DBNavDetail, 3);
    barcode->addWidget(LblBarCode);
    barcode->addWidget(EditBarcode, 1);

    auto *box = new QVBoxLayout(GrBoxDetail);
    box->setContentsMargins(6, 4, 6, 6);
    box->setSpacing(4);
    box->addLayout(barcode);
    box->addWidget(panel);
    box->addLayout(rowTotals);
    box->addWidget(DBGridDetail, 1);

    // The numbers are account levels: 2 for the general account, 3 for the sub-account.
    // pickAccount proposes a price only for level 3.
    connect(BitBtnGenAcc, &QPushButton::clicked, this, [this] { pickAccount(2); });
    connect(BitBtnSubAcc, &QPushButton::clicked, this, [this] { pickAccount(3); });
    // clicked answers the user and not a value set by the binding, so moving to another row does
    // not recompute its tax. For such moves showRowLabels shows or hides the tax box.
    connect(DBChkBoxTaxApplies, &QCheckBox::clicked, this, [this](bool checked) {
        m_invoice.ApplyRowTax(checked);
        GrBoxTax->setVisible(checked);
    });
    // textEdited is emitted for typing and scanning but not for clear(), so emptying the box in
    // ReadyBarcodeEntry or showEvent does not start a search.
    connect(EditBarcode, &QLineEdit::textEdited, this, [this](const QString &text) { barcodeEdited(text); });
    // Row actions are refused while the header is being edited. A row that is open at that moment
    // is cancelled as well, so that the two are not left waiting for each other: the header's
    // navigator refuses while a row is open.
    DBNavDetail->setBeforeAction([this](TNavigateBtn) {
        Verdict v = RefuseWhileEditing(m_invoice.Header(), MsgFinishHeaderFirst);
        if (!v.accepted() && m_invoice.Rows().isEditing())
            m_invoice.Rows().cancel();
        return v;
    });
    connect(DBNavDetail, &DBNavigator::clicked, this, [this](TNavigateBtn b) { afterRowAction(b); });
    connect(DS_Rows, &DataSource::currentChanged, this, [this] { showRowLabels(); });
    connect(DS_Rows, &DataSource::dataReset, this, [this] { showRowLabels(); });
}

// Makes the buttons and connects them; the constructor puts them on the bar. Buttons that belong
// to one side only are left null on the other, and the later code tests them before use.
void TfrmJobSale::buildButtons()
{
    // A key given here appears only in the caption. The press itself is handled in eventFilter, so
    // a new key needs an entry there too.
    const auto button = [this](const QString &caption, const char *name, const QKeySequence &key = {}) {
        auto *b = new QPushButton(key.isEmpty() ? caption : WithKey(caption, key), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    SpeedBtnExit = button(ExitCaption, "SpeedBtnExit");
    SpeedBtnHelp = button(HelpCaption, "SpeedBtnHelp");
    SpeedBtnPrint = button(PrintCaption, "SpeedBtnPrint");
    SpeedBtnSearchPerson = button(SearchPersonCaption, "SpeedBtnSearchPerson");
    SpeedBtnSearchDocNumber = button(SearchDocCaption, "SpeedBtnSearchDocNumber");
    SpeedBtnInsertBetween = button(InsertBetweenCaption, "SpeedBtnInsertBetween");
    SpeedBtnPayoff = button(side().PayoffCaption, "SpeedBtnPayoff");
    BitBtnSettlement = button(SettlementCaption, "BitBtnSettlement", SettlementKey);
    SpeedBtnCalculator = button(CalculatorCaption, "SpeedBtnCalculator");
    if (side().HasTotalDiscount)
        SpeedBtnApplyTotalDiscount = button(TotalDiscountButton, "SpeedBtnApplyTotalDiscount", TotalDiscountKey);
    if (side().Rules().IsSale())
        spBtnThermalPrinter = button(ThermalCaption, "spBtnThermalPrinter", ThermalKey);
    BitBtnStatistics = button(StatisticsCaption, "BitBtnStatistics");

    // close() leads through closeEvent, so leaving by this button also posts what is still being
    // edited.
    connect(SpeedBtnExit, &QPushButton::clicked, this, [this] { close(); });
    connect(SpeedBtnHelp, &QPushButton::clicked, this, [this] { OpenHelpAtPage(side().HelpPage); });
    connect(SpeedBtnCalculator, &QPushButton::clicked, this, [] { StartCalculator(); });
    connect(SpeedBtnPrint, &QPushButton::clicked, this, [this] { print(false); });
    if (spBtnThermalPrinter)
        connect(spBtnThermalPrinter, &QPushButton::clicked, this, [this] { print(true); });
    connect(SpeedBtnSearchDocNumber, &QPushButton::clicked, this, [this] {
        LocateByCodePrompt(m_invoice.Header(), side().Rules().Header.CodeField, side().SearchCaption, side().SearchPrompt);
    });
    connect(SpeedBtnSearchPerson, &QPushButton::clicked, this, [this] { m_invoice.SearchByPerson(); });
    connect(SpeedBtnInsertBetween, &QPushButton::clicked, this, [this] { insertBefore(); });
    connect(SpeedBtnPayoff, &QPushButton::clicked, this, [this] { payoff(); });
    connect(BitBtnSettlement, &QPushButton::clicked, this, [this] { settle(); });
    connect(BitBtnStatistics, &QPushButton::clicked, this, [this] { m_invoice.ShowGoodsStatistics(); });
    if (SpeedBtnApplyTotalDiscount)
        connect(SpeedBtnApplyTotalDiscount, &QPushButton::clicked, this, [] { ApplySaleTotalDiscount(*DM_Tables); });
}

// Chooses the navigator that a key press acts on. The two insert keys have a fixed target; for
// others the focus decides, and with no focus, or focus outside the header box, it is the rows'
// navigator.
DBNavigator *TfrmJobSale::keyNavigator() const
{
    // A new invoice and a new row each have a key of their own; the other navigator keys act on
    // the box the cashier works in.
    if (m_key == NewInvoiceKey)
        return DBNavHeader;
    if (m_key == NewRowKey)
        return DBNavDetail;
    const QWidget *focus = focusWidget();
    if (focus && GrBoxInfo && GrBoxInfo->isAncestorOf(focus))
        return DBNavHeader;
    return DBNavDetail;
}

// Brings up to date what may have changed while the window was hidden: tax percents, business
// kind, rights, the presence of barcodes and the document to open on. Settings changed while it is
// open show at its next showing.
void TfrmJobSale::showEvent(QShowEvent *event)
{
    DataWindow::showEvent(event);
    // The percents the rows are taxed at now.
    const TTaxSettings &tax = DM_Tables->Session.Tax();
    LblTaxPercent->setText(TaxPercentCaption + QString::number(tax.TaxPercentValue) + QStringLiteral("%)"));
    LblDutyPercent->setText(DutyPercentCaption + QString::number(tax.DutyPercentValue) + QStringLiteral("%)"));
    CompactNavigator(DBNavHeader);
    CompactNavigator(DBNavDetail);
    // F3 is the header's (a new invoice): the rows' insert button names its own key.
    DBNavDetail->button(nbInsert)->setToolTip(QStringLiteral("Ctrl + Insert"));
    FitTradeGridColumns(DBGridDetail);
    const TTradeSide &rules = side().Rules();
    const bool trading = BusinessKind == TradingBusiness;
    GrBoxInventory->setVisible(trading);
    // Statistics and payoffs are hidden without their right, while printing stays visible but
    // disabled. The statistics need a trading business as well.
    BitBtnStatistics->setVisible(trading && DM_Tables->Session.HasRight(GoodsStatisticsRight));
    SpeedBtnPrint->setEnabled(DM_Tables->Session.HasRight(ShowDocumentsRight));
    SpeedBtnPayoff->setVisible(DM_Tables->Session.HasRight(ReceiptsRight));
    // The barcode box is there when it is switched on or when goods carry barcodes to scan.
    const bool barcodes = BarcodeEnabled
        || TMethods::TableHasValues(QStringLiteral("Subsidiary_Accounts"),
                                    SqlCondition(QStringLiteral("Barcode IS NOT NULL AND Barcode <> ''")))
            > 0;
    // The goods are queried only if the switch is off, since the test stops at the first true
    // part. Elsewhere the box's visibility stands for a till with a scanner: eventFilter and
    // ReadyBarcodeEntry both go by it.
    LblBarCode->setVisible(barcodes);
    EditBarcode->setVisible(barcodes);
    m_invoice.ForgetBarcode();
    EditBarcode->clear();
    // A code above zero asks for a certain invoice; zero leaves the header on its current record.
    // This comes before the labels are filled, so they describe the invoice that was found.
    if (DocumentToShow > 0)
        m_invoice.Header().locate(rules.Header.CodeField, qlonglong(DocumentToShow));
    showHeaderLabels();
    showRowLabels();
}

void TfrmJobSale::closeEvent(QCloseEvent *event)
{
    // What is pending is posted first; a refused post keeps the window open on it.
    for (DataSet *ds : {&m_invoice.Rows(), &m_invoice.Header()})
        if (ds->isEditing()) {
            // The post is called directly and not by way of a navigator button, so the action is
            // put on the stack here. The rows are posted ahead of the header, and a row refused
            // leaves the header untouched.
            PushNavAction(NavigatorActionStack, nbPost);
            if (!ds->post()) {
                event->ignore();
                return;
            }
        }
    // Reached only when neither data set is still waiting for a post that was refused.
    DataWindow::closeEvent(event);
}

// Completes a new invoice after the navigator's insert. The state is checked besides the button,
// because an insert that did not take place must not have the current, stored invoice filled with
// defaults.
void TfrmJobSale::afterHeaderAction(TNavigateBtn button)
{
    DataSet &header = m_invoice.Header();
    if (button != nbInsert || header.state() != DataSet::State::Insert)
        return;
    // The default is the warehouse the table currently stands on, or 0 when the table is closed or
    // empty.
    std::int64_t warehouse = 0;
    DataSet &warehouses = DM_Tables->Tbl_JobWarehouse;
    if (warehouses.isActive() && !warehouses.isEmpty())
        warehouse = warehouses.value(QStringLiteral("Warehouse_Code")).asInt64();
    m_invoice.FillNewInvoice(warehouse, OpenYearDefaultDate());
    // Comes after the defaults are filled in, as the kind set there decides whether the warehouse
    // can be chosen.
    kindChanged();
    // The label would otherwise still show the party of the invoice that was current before.
    LblPersonName->clear();
    DBEditDate->setFocus();
}

// Completes a new row after the navigator's insert, under the same double check of button and
// state as for the header. When the row cannot be filled it is cancelled, so no empty row remains
// open.
void TfrmJobSale::afterRowAction(TNavigateBtn button)
{
    DataSet &rows = m_invoice.Rows();
    if (button != nbInsert || rows.state() != DataSet::State::Insert)
        return;
    if (!m_invoice.FillNewRow()) {
        if (rows.isEditing())
            rows.cancel();
        return;
    }
    // A row begun by a scan is left alone here: barcodeEdited refreshes the labels and keeps the
    // focus in the barcode box, ready for the next code.
    if (!m_invoice.BarcodeFillActive()) {
        showRowLabels();
        DBEditQuantity->setFocus();
        DBEditQuantity->selectAll();
    }
}

// Lets the user choose the account of the given level for the current row, and fills in a price
// where the row has none yet.
void TfrmJobSale::pickAccount(int level)
{
    DataSet &rows = m_invoice.Rows();
    if (!m_invoice.PickRowAccount(level)) {
        // The pick was given up, so the last action is taken off the stack too. A row being
        // inserted is cancelled, while an existing row that was being edited stays open with its
        // changes.
        PopNavAction(NavigatorActionStack, LastNavAction);
        if (rows.state() == DataSet::State::Insert)
            rows.cancel();
        return;
    }
    // A price is proposed only for a sub-account, on a row being edited whose price is still 0,
    // and not for the kind that carries no price. A row already priced at 250000 keeps that price
    // when its goods are changed.
    if (level == 3 && rows.isEditing() && rows.value(QStringLiteral("Price")).asInt64() == 0
        && m_invoice.HeaderTag() != side().Rules().PricelessTag)
        rows.fieldByName(QStringLiteral("Price")).setValue(qlonglong(m_invoice.ProposedPrice(rows.value(QStringLiteral("Sub_Code")).asInt64())));
    showRowLabels();
}

// Runs the invoice's rules for the new kind and then opens or closes the warehouse box. In this
// order HeaderTag is read after the change has been dealt with.
void TfrmJobSale::kindChanged()
{
    m_invoice.KindChanged();
    GrBoxInventory->setEnabled(KindTakesWarehouse(side(), m_invoice.HeaderTag()));
}

// Writes the parts of the header that are not bound to a field. The name is looked up by the
// person's code at each call; with no record, or a record without a person, it is blank.
void TfrmJobSale::showHeaderLabels()
{
    if (!LblPersonName)
        return;
    const DataSet &header = m_invoice.Header();
    const bool has = header.isActive() && !header.isEmpty();
    QString name;
    if (has && !header.value(QStringLiteral("Person_Code")).isNull())
        TMethods::GetFieldAsString(QStringLiteral("Jobs_People"), QStringLiteral("FullName"), name,
                                   SqlCondition::equals(QStringLiteral("Person_Code"), header.value(QStringLiteral("Person_Code")).asInt64()));
    LblPersonName->setText(name);
    // A missing record and a payable amount of zero both give 0 here; the next line tells them
    // apart by leaving the words blank when there is no record.
    const std::int64_t payable = has ? header.value(QStringLiteral("PayableAmount")).asInt64() : 0;
    LblPayableInLetters->setText(has ? DigitsToPersianWords(QString::number(payable)) : QString());
    if (m_fitWords)
        m_fitWords();
    // Only for a record at rest: while the header is being edited, kindChanged sets this from the
    // user's choice.
    if (has && !header.isEditing())
        GrBoxInventory->setEnabled(KindTakesWarehouse(side(), m_invoice.HeaderTag()));
}

// Writes the account names of the current row and shows the tax box for a taxed one. It returns
// early as long as buildRows has not made the widgets. Without a row the names are blank and the
// tax box is hidden.
void TfrmJobSale::showRowLabels()
{
    if (!LblSubAccName || !GrBoxTax)
        return;
    const DataSet &rows = m_invoice.Rows();
    const bool has = rows.isActive() && !rows.isEmpty();
    QString general, sub;
    if (has) {
        TMethods::GetGenAccountName(rows.value(QStringLiteral("General_Code")).asInt64(), general);
        TMethods::GetSubAccountName(rows.value(QStringLiteral("Sub_Code")).asInt64(), sub);
    }
    LblGenAccName->setText(general);
    LblSubAccName->setText(sub);
    GrBoxTax->setVisible(has && rows.value(QStringLiteral("TaxValueApplied")).asString() == QStringLiteral("2"));
}

// Runs at each change of the text, so a code typed by hand is tried after every character. The
// flag takes the latest result, and an edit that adds no row sets it back to false. Once a row is
// added, the selected text lets the next scan replace the code.
void TfrmJobSale::barcodeEdited(const QString &text)
{
    BarcodeRowPending = m_invoice.AddRowByBarcode(text);
    if (BarcodeRowPending) {
        showRowLabels();
        EditBarcode->selectAll();
        EditBarcode->setFocus();
    }
}

// Prepares for the next scan after a row is stored. A hidden box is emptied too but is not given
// the focus, so a till without a scanner keeps the focus where it was.
void TfrmJobSale::ReadyBarcodeEntry()
{
    EditBarcode->clear();
    m_invoice.ForgetBarcode();
    if (EditBarcode->isVisible())
        EditBarcode->setFocus();
}

// Stores the current row and starts the next one. A refused post returns false before anything is
// inserted, so the row stays open for correction; otherwise the result is that of the insert.
bool TfrmJobSale::postAndBeginRow()
{
    DataSet &rows = m_invoice.Rows();
    PushNavAction(NavigatorActionStack, nbPost);
    if (!rows.post())
        return false;
    return DBNavDetail->press(nbInsert);
}

// Sorts key presses by precedence: Enter in the barcode box, Enter in the remarks, Enter on the
// last amount, the three till keys, and then the base window's own handling. Returning true ends
// the press, so a case placed earlier hides it from those after it.
bool TfrmJobSale::eventFilter(QObject *watched, QEvent *event)
{
    // A scanner ends each code with Enter: the box keeps the focus, its code selected so that
    // the next scan replaces it.
    if (event->type() == QEvent::KeyPress && watched == EditBarcode) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            EditBarcode->selectAll();
            return true;
        }
    }
    if (event->type() != QEvent::KeyPress)
        return DataWindow::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Counts as plain Enter only without Shift, Ctrl or Alt. The keypad modifier is masked out,
    // because the Enter of the numeric pad carries it and would otherwise not be recognised.
    const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                       && !(key->modifiers() & ~Qt::KeypadModifier);
    // The remarks take a line break with Shift+Enter; Enter moves on, as in every field.
    if (enter && watched == DBMemoDocuments) {
        focusNextChild();
        return true;
    }
    // With Enter posting rows, Enter on the row's last amount stores the row; a till with a
    // scanner then waits for the next code, one without opens the goods picker of a new row.
    QWidget *last = DBEditDiscountAmount ? static_cast<QWidget *>(DBEditDiscountAmount) : DBEditPrice;
    // Needs an open row: with nothing being edited, Enter on this field goes on to the general
    // handling below.
    if (SystemSettingsRecord.ProcessEnterKey && enter && watched == last && m_invoice.Rows().isEditing()) {
        if (EditBarcode && EditBarcode->isVisible()) {
            PushNavAction(NavigatorActionStack, nbPost);
            // After a refused post the barcode box is not cleared and the focus stays on the
            // amount, with the row still open.
            if (m_invoice.Rows().post())
                ReadyBarcodeEntry();
        } else {
            postAndBeginRow();
        }
        return true;
    }
    // The keys of the buttons a cashier ends every sale with, wherever the focus stands.
    if (watched == QApplication::focusWidget() && QApplication::focusWidget() && QApplication::focusWidget()->window() == this) {
        // Compares the key together with its modifiers, so Ctrl+F7 is not taken for F7. The
        // condition above limits these keys to presses in this window, which keeps them out of a
        // dialog opened over it.
        const QKeySequence pressed(key->keyCombination());
        for (const auto &[button, shortcut] : {std::pair<QPushButton *, QKeySequence>{SpeedBtnApplyTotalDiscount, TotalDiscountKey},
                                               {BitBtnSettlement, SettlementKey}, {spBtnThermalPrinter, ThermalKey}})
            if (button && pressed == shortcut) {
                // The key goes through the button, so it does the same as a mouse click and obeys
                // the same hiding and disabling. For a hidden or disabled button the press is used
                // up without effect; for a null one, such as F6 on a side without total discount,
                // it goes on to the base window.
                if (button->isVisible() && button->isEnabled())
                    button->click();
                return true;
            }
    }
    // Set only for the length of the base call, during which keyNavigator can read the pressed
    // key. It is emptied afterwards so that a later question without a key press goes by the focus
    // again.
    m_key = QKeySequence(key->keyCombination());
    const bool taken = DataWindow::eventFilter(watched, event);
    m_key = QKeySequence();
    return taken;
}

// The invoice is asked first and may decline, in which case nothing is inserted. The new header
// then comes from the same navigator insert as any other invoice.
void TfrmJobSale::insertBefore()
{
    if (m_invoice.StartInsertBefore()) {
        DBEditDate->setFocus();
        DBNavHeader->press(nbInsert);
    }
}

void TfrmJobSale::payoff()
{
    // A tag of 0 means that the side has no kind without payoffs. Without the second test, a
    // header whose own tag is 0 would be turned away on such a side.
    if (m_invoice.HeaderTag() == side().NoPayoffTag && side().NoPayoffTag != 0)
        return;
    if (!m_invoice.InvoiceReady())
        return;
    AskTradeWindows().ShowPayoffs(side().SettlementKind, m_invoice.Header().value(QStringLiteral("Person_Code")).asInt64());
}

// Prints the current invoice once InvoiceReady agrees, and passes on only the kind of document and
// the invoice's code.
void TfrmJobSale::print(bool thermal)
{
    if (!m_invoice.InvoiceReady())
        return;
    TTradePrintRequest request;
    // The side is tested first, so a purchase gives a purchase invoice whatever thermal says. For
    // a sale, true chooses the receipt and false the simple invoice.
    request.Document = !side().Rules().IsSale() ? TTradeDocument::PurchaseInvoice
                       : thermal                ? TTradeDocument::ThermalReceipt
                                                : TTradeDocument::SimpleSaleInvoice;
    request.Code = m_invoice.Header().value(side().Rules().Header.CodeField).asInt64();
    AskTradeWindows().Print(request);
}

void TfrmJobSale::showWarehouses()
{
    AskTradeWindows().ShowWarehouses();
}

// InvoiceToSettle both checks the invoice and fills the structure; when it returns false, the
// settlement window is not opened and the structure is not used.
void TfrmJobSale::settle()
{
    TSettlementInvoice invoice;
    if (!m_invoice.InvoiceToSettle(invoice))
        return;
    TFrmSettlement::ShowForm(invoice, this);
}

/*
 * Edits the shared ReportSettings in a window with general, colour and column pages, the last for
 * one report type. The constructor builds the widgets, then fills them from the settings. Fonts
 * and colours are written to ReportSettings as soon as they are chosen; the other values wait in
 * the widgets until pressOk gathers them into a TReportOptionsInput and has them applied. Saving
 * is a separate question after that. The column boxes belong to one layout row, whose first number
 * is the permitted total, the second the column count and the rest the widths.
 */
#include "reports/ui/ReportOptionsForm.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"
#include "common/ui/DataWindowUi.h"
#include "reports/ReportOptionsUnit.h"
#include "reports/ReportSettingsUnit.h"
#include "platform/ui/LatinDigitInput.h"

namespace {

// The guide's section on previewing, printing and exporting a report.
constexpr int ReportOptionsHelpPage = 188;

// A box for a number from 0 to 99. The validator is a child of the box, since setValidator does
// not take ownership, and so goes away with it.
QLineEdit *numberEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(2);
    edit->setValidator(new QIntValidator(0, 99, edit));
    AcceptLocalDigits(edit);
    edit->setMaximumWidth(60);
    return edit;
}

// A colour button of the colour page: its caption drawn in the colour it edits.
QPushButton *colourButton(QWidget *parent, const QString &caption, TColor *field)
{
    // The button keeps the pointer and both reads and writes through it, so the field has to
    // outlive the button.
    auto *button = new QPushButton(caption, parent);
    const auto paint = [button, field] {
        button->setStyleSheet(QStringLiteral("color: %1").arg(QColor(TColorToRgb(*field)).name()));
    };
    paint();
    QObject::connect(button, &QPushButton::clicked, button, [button, field, paint] {
        const QColor c = QColorDialog::getColor(QColor(TColorToRgb(*field)), button);
        // A cancelled colour dialog returns an invalid colour, and the field then stays as it was.
        if (c.isValid()) {
            *field = RgbToTColor(c.rgb());
            paint();
        }
    });
    return button;
}

} // namespace

// The settings are loaded before the dialog is built, because the constructor already reads
// ReportSettings to fill its pages. Any close other than an accept counts as mrCancel.
int TFrmReportOptions::ShowReportSettingsDialog(TReportType type)
{
    LoadReportSettings(ReportSettings);
    TFrmReportOptions dialog(type);
    return dialog.exec() == QDialog::Accepted ? mrOk : mrCancel;
}

// Widgets first, values second: loadFromSettings and buildColumnPage at the end use controls,
// lists and layouts that the code above them creates.
TFrmReportOptions::TFrmReportOptions(TReportType type, QWidget *parent) : QDialog(parent), m_type(type)
{
    setWindowTitle(ReportOptionsCaption);
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    layout->addWidget(Pages);

    // General page.
    auto *general = new QWidget(Pages);
    auto *g = new QGridLayout(general);
    auto *numbers = new QFormLayout;
    EditRowNum = numberEdit(general);
    EditPrecisionNums = numberEdit(general);
    EditThermalPaperWidth = numberEdit(general);
    // The roll width may need three digits, so both limits set by numberEdit are replaced: a
    // length of 2 would keep 100 from being typed, and so would the validator's top of 99.
    EditThermalPaperWidth->setMaxLength(3);
    EditThermalPaperWidth->setValidator(new QIntValidator(0, 255, EditThermalPaperWidth));
    numbers->addRow(QStringLiteral("تعداد سطرهاي گزارش: "), EditRowNum);
    numbers->addRow(QStringLiteral("تعداد رقم اعشار"), EditPrecisionNums);
    numbers->addRow(QStringLiteral("اندازه پهنای کاغذ فیش پرینتر(میلی متر):"), EditThermalPaperWidth);
    g->addLayout(numbers, 0, 0);
    auto *checks = new QVBoxLayout;
    ChkBoxDotLine = new QCheckBox(QStringLiteral("نمايش خطوط سطرها به صورت نقطه چين"), general);
    ChkBoxShowPrintSetup = new QCheckBox(QStringLiteral("نمايش تنظيمات چاپ"), general);
    ChkBoxShowFactorCreditDebit = new QCheckBox(QStringLiteral("نمایش مبلغ بدهکار و بستانکار در پایین فاکتور"), general);
    ChkBoxReportDate = new QCheckBox(QStringLiteral("درج تاریخ تهیه در بالای گزارشها"), general);
    for (QCheckBox *c : {ChkBoxDotLine, ChkBoxShowPrintSetup, ChkBoxShowFactorCreditDebit, ChkBoxReportDate})
        checks->addWidget(c);
    g->addLayout(checks, 1, 0);
    auto *money = new QGroupBox(QStringLiteral(" واحد پول  "), general);
    auto *moneyLayout = new QHBoxLayout(money);
    // Position 0 is the rial and 1 the toman; loadFromSettings and pressOk use these positions
    // directly.
    for (const QString &t : {QStringLiteral("ريال"), QStringLiteral("تومان")}) {
        MoneyUnits << new QRadioButton(t, money);
        moneyLayout->addWidget(MoneyUnits.last());
    }
    g->addWidget(money, 2, 0);
    // Radio buttons exclude each other within one parent, so orientation, money unit and paper
    // size each need a group box of their own.
    auto *orientation = new QGroupBox(general);
    auto *orientationLayout = new QHBoxLayout(orientation);
    RadBtnPortrait = new QRadioButton(QStringLiteral("نمايش معمولي"), orientation);
    RadBtnLandScape = new QRadioButton(QStringLiteral("نمايش افقي"), orientation);
    orientationLayout->addWidget(RadBtnPortrait);
    orientationLayout->addWidget(RadBtnLandScape);
    // Turning the page also proposes a line count, 20 for landscape and 28 for portrait. It hangs
    // on clicked, which setChecked does not emit, so loading the settings keeps the stored count.
    connect(RadBtnLandScape, &QRadioButton::clicked, this, [this] { EditRowNum->setText(QStringLiteral("20")); });
    connect(RadBtnPortrait, &QRadioButton::clicked, this, [this] { EditRowNum->setText(QStringLiteral("28")); });
    g->addWidget(orientation, 3, 0);
    auto *paper = new QGroupBox(QStringLiteral("  اندازه کاغذ چاپ  "), general);
    auto *paperLayout = new QHBoxLayout(paper);
    // The position is the paper size number: loadFromSettings indexes this list with PaperSize,
    // and pressOk hands the position back as PaperIndex.
    for (const char *size : {"A3", "A4", "A5", "A6"}) {
        PaperSizes << new QRadioButton(QLatin1String(size), paper);
        paperLayout->addWidget(PaperSizes.last());
    }
    g->addWidget(paper, 4, 0);
    auto *fonts = new QGroupBox(QStringLiteral("ليست فونتهاي سفارشي"), general);
    auto *fontLayout = new QVBoxLayout(fonts);
    ChkLstBoxSelectFont = new QListWidget(fonts);
    CmbBoxFontSize = new QComboBox(fonts);
    // Eleven sizes, 6 to 16, so index = size - 6: size 12 stands at index 6. The other methods add
    // or take off the same 6 and keep the index within 0 to 10.
    for (int size = 6; size <= 16; ++size)
        CmbBoxFontSize->addItem(QString::number(size));
    LblFontSize = new QLabel(QStringLiteral("نوع و اندازه فونت"), fonts);
    auto *fontButtons = new QHBoxLayout;
    auto *add = new QPushButton(QStringLiteral("افزودن"), fonts);
    auto *remove = new QPushButton(QStringLiteral("حذف"), fonts);
    fontButtons->addWidget(add);
    fontButtons->addWidget(remove);
    fontLayout->addWidget(ChkLstBoxSelectFont);
    fontLayout->addWidget(CmbBoxFontSize);
    fontLayout->addLayout(fontButtons);
    fontLayout->addWidget(LblFontSize);
    // Spans the four rows beside the number boxes, checks, money unit and orientation; the
    // description goes below it in row 4.
    g->addWidget(fonts, 0, 1, 4, 1);
    connect(ChkLstBoxSelectFont, &QListWidget::itemClicked, this, [this] { showSelectedFont(); });
    connect(CmbBoxFontSize, &QComboBox::currentIndexChanged, this, [this] { showSelectedFont(); });
    connect(add, &QPushButton::clicked, this, [this] { addFont(); });
    connect(remove, &QPushButton::clicked, this, [this] { deleteFont(); });
    auto *desc = new QFormLayout;
    MemDocDesc = new QPlainTextEdit(general);
    desc->addRow(QStringLiteral("توضيحات:"), MemDocDesc);
    g->addLayout(desc, 4, 1);
    Pages->addTab(general, QStringLiteral("تنظيمات عمومي"));

    // Colour page: each change goes into the settings at once.
    auto *colours = new QWidget(Pages);
    auto *c = new QVBoxLayout(colours);
    c->addWidget(colourButton(colours, QStringLiteral("رنگ عناوين بالاي گزارش:"), &ReportSettings.TitlesColor));
    c->addWidget(colourButton(colours, QStringLiteral("رنگ عناوين ستونهاي گزارش:"), &ReportSettings.ColumnsColor));
    c->addWidget(colourButton(colours, QStringLiteral("رنگ متن بدنه گزارش:"), &ReportSettings.BodyColor));
    c->addWidget(colourButton(colours, QStringLiteral("رنگ پس زمينه گزارش:"), &ReportSettings.RowShadeColor));
    c->addStretch();
    Pages->addTab(colours, QStringLiteral("تنظيمات رنگ"));

    // Column page.
    m_columnPage = new QWidget(Pages);
    auto *cp = new QVBoxLayout(m_columnPage);
    cp->addWidget(new QLabel(QStringLiteral("نام گزارش: ") + ReportColumnPageName(type), m_columnPage));
    m_columnGrid = new QGridLayout;
    cp->addLayout(m_columnGrid);
    LblEntered = new QLabel(m_columnPage);
    LblRequired = new QLabel(m_columnPage);
    LblDifference = new QLabel(m_columnPage);
    for (QLabel *l : {LblEntered, LblRequired, LblDifference})
        cp->addWidget(l);
    auto *note = new QLabel(QStringLiteral("مجموع مقادير وارد شده بايد در محدوده مجاز تعريف شده باشد! مقدار صفر براي هر ستون، به منزله حذف آن در گزارش خواهد بود"),
                            m_columnPage);
    note->setWordWrap(true);
    cp->addWidget(note);
    auto *columnButtons = new QHBoxLayout;
    auto *defaults = new QPushButton(QStringLiteral("مقادير پيش فرض"), m_columnPage);
    auto *spread = new QPushButton(QStringLiteral("تنظیم ستونها"), m_columnPage);
    columnButtons->addWidget(defaults);
    columnButtons->addWidget(spread);
    cp->addLayout(columnButtons);
    cp->addStretch();
    // The boxes hold copies of the widths, so after the reset they are built anew from the
    // settings.
    connect(defaults, &QPushButton::clicked, this, [this] {
        ResetReportColumnWidths(m_type, ReportSettings);
        buildColumnPage();
    });
    // Fits the entered widths to the row's permitted total and puts them back in the boxes. The
    // settings are not touched until pressOk. value(i) gives 0 should the result be shorter than
    // the list of boxes, and each box whose value changes refreshes the sums.
    connect(spread, &QPushButton::clicked, this, [this] {
        if (m_row < 1)
            return;
        const QList<double> spreadWidths = ProrateColumnWidths(enteredWidths(), ReportSettings.row(m_row)[0]);
        for (int i = 0; i < ColumnEdits.size(); ++i)
            ColumnEdits[i]->setValue(spreadWidths.value(i));
    });
    Pages->addTab(m_columnPage, QStringLiteral("تنظيمات ستون گزارشها"));

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("تأييد"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("لغو"), QDialogButtonBox::RejectRole);
    auto *help = buttons->addButton(QStringLiteral("راهنما"), QDialogButtonBox::HelpRole);
    layout->addWidget(buttons);
    // The accept button leads to pressOk and not straight to accept(), so a refused value keeps
    // the window open.
    connect(buttons, &QDialogButtonBox::accepted, this, &TFrmReportOptions::pressOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { OpenHelpAtPage(ReportOptionsHelpPage); });

    loadFromSettings();
    buildColumnPage();
    Pages->setCurrentIndex(0);
}

void TFrmReportOptions::loadFromSettings()
{
    // A reference, not a copy: what showSelectedFont writes while this method runs is seen through
    // s as well.
    const TReportSettings &s = ReportSettings;
    EditRowNum->setText(QString::number(s.LinesPerPage));
    EditPrecisionNums->setText(QString::number(s.PrecisionNums));
    EditThermalPaperWidth->setText(QString::number(s.MyThermalPaperWidth));
    ChkBoxDotLine->setChecked(s.IsDotLines);
    ChkBoxShowPrintSetup->setChecked(s.ShowPrintSetup);
    ChkBoxShowFactorCreditDebit->setChecked(s.ShowFactorCreditDebit);
    ChkBoxReportDate->setChecked(s.DisplayReportDate);
    // The grey scale flag and the four document titles have no control here. They are held in
    // members and given back by pressOk, so that applying the options does not lose them.
    m_grayScale = s.ArmGrayScaled;
    MoneyUnits[s.MoneyUnit == 1 ? 1 : 0]->setChecked(true);
    (s.PageOrient == poLandScape ? RadBtnLandScape : RadBtnPortrait)->setChecked(true);
    // A stored size beyond A6 has no button, so none is checked and pressOk leaves PaperIndex at
    // its starting value.
    if (s.PaperSize <= PaperSizeA6)
        PaperSizes[s.PaperSize]->setChecked(true);
    MemDocDesc->setPlainText(s.RpDocDesc.text());
    m_docTitles[0] = s.RpDocTitle1.text();
    m_docTitles[1] = s.RpDocTitle2.text();
    m_docTitles[2] = s.RpDocTitle3.text();
    m_docTitles[3] = s.RpDocTitle4.text();
    const QStringList fonts = LoadReportFontList();
    ChkLstBoxSelectFont->clear();
    ChkLstBoxSelectFont->addItems(fonts);
    // A stored font that is not in the list gives -1, raised to 0, the first row. With an empty
    // list, value() falls back to the name given as its default.
    const int index = std::max(0, int(fonts.indexOf(s.RpFontName.text())));
    const QString chosenFont = fonts.value(index, QStringLiteral("Nazanin"));
    for (int i = 0; i < ChkLstBoxSelectFont->count(); ++i)
        ChkLstBoxSelectFont->item(i)->setCheckState(i == index ? Qt::Checked : Qt::Unchecked);
    // The row goes before the size: a changed size index runs showSelectedFont, which writes the
    // current row's font and the size into ReportSettings. A stored size of 20 gives 14, is held
    // to index 10, and so is written back as 16.
    ChkLstBoxSelectFont->setCurrentRow(index);
    CmbBoxFontSize->setCurrentIndex(std::clamp(int(s.RpFontSize) - 6, 0, 10));
    LblFontSize->setFont(QFont(chosenFont, s.RpFontSize));
}

// Makes the current row the one checked font and writes it with its size to ReportSettings at
// once, which is why pressOk does not collect the font. Without a current row nothing changes.
void TFrmReportOptions::showSelectedFont()
{
    QListWidgetItem *item = ChkLstBoxSelectFont->currentItem();
    if (!item)
        return;
    for (int i = 0; i < ChkLstBoxSelectFont->count(); ++i)
        ChkLstBoxSelectFont->item(i)->setCheckState(ChkLstBoxSelectFont->item(i) == item ? Qt::Checked : Qt::Unchecked);
    ReportSettings.RpFontName = item->text();
    // The reverse of the index used on loading: index 6 gives size 12.
    ReportSettings.RpFontSize = Byte(CmbBoxFontSize->currentIndex() + 6);
    LblFontSize->setFont(QFont(item->text(), ReportSettings.RpFontSize));
}

// Asks again until a TrueType font is picked or the dialog is cancelled. The font list is saved
// here and does not wait for pressOk.
void TFrmReportOptions::addFont()
{
    for (;;) {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, QFont(ReportSettings.RpFontName.text(), ReportSettings.RpFontSize), this);
        if (!ok)
            return;
        if (!IsTrueTypeFont(font.family())) {
            ShowMessageDlg(MsgFontNotSuitable, mtWarning, mbOK);
            continue;
        }
        QStringList fonts;
        for (int i = 0; i < ChkLstBoxSelectFont->count(); ++i)
            fonts << ChkLstBoxSelectFont->item(i)->text();
        // A family already listed is only selected, neither added nor saved twice.
        if (!fonts.contains(font.family())) {
            fonts << font.family();
            ChkLstBoxSelectFont->addItem(font.family());
            SaveReportFontList(fonts);
        }
        // fonts was gathered in row order and a new family is appended to both, so its index there
        // is also its row: with three fonts listed, a new one is at 3.
        ChkLstBoxSelectFont->setCurrentRow(int(fonts.indexOf(font.family())));
        // A font set in pixels reports a point size of -1; that gives -7, held to index 0, size 6.
        CmbBoxFontSize->setCurrentIndex(std::clamp(font.pointSize() - 6, 0, 10));
        // Called directly because setCurrentRow does not emit itemClicked, and the size box stays
        // silent when its index is unchanged.
        showSelectedFont();
        return;
    }
}

// Removes the current row and saves the shorter list at once. The first remaining font then
// becomes the chosen one; when none remains, the font in ReportSettings is left as it is.
void TFrmReportOptions::deleteFont()
{
    const int row = ChkLstBoxSelectFont->currentRow();
    if (row < 0)
        return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete ChkLstBoxSelectFont->takeItem(row);
    QStringList fonts;
    for (int i = 0; i < ChkLstBoxSelectFont->count(); ++i)
        fonts << ChkLstBoxSelectFont->item(i)->text();
    SaveReportFontList(fonts);
    if (!fonts.isEmpty()) {
        ChkLstBoxSelectFont->setCurrentRow(0);
        showSelectedFont();
    }
}

void TFrmReportOptions::buildColumnPage()
{
    // The object names mark what an earlier call built. The sum labels and the note are direct
    // children of this page too, and stay because they don't bear the name.
    qDeleteAll(m_columnPage->findChildren<QDoubleSpinBox *>(QStringLiteral("column"), Qt::FindDirectChildrenOnly));
    qDeleteAll(m_columnPage->findChildren<QLabel *>(QStringLiteral("columnLabel"), Qt::FindDirectChildrenOnly));
    // The boxes have just been deleted, so their pointers must go before enteredWidths can walk
    // the list.
    ColumnEdits.clear();
    m_row = ReportLayoutRow(m_type, ReportSettings);
    // Below 1 there is no layout row for this report: no boxes are built and refreshSums empties
    // the labels. The other users of m_row test the same bound before reading a row.
    if (m_row < 1) {
        refreshSums();
        return;
    }
    const TReportLayoutRow &row = ReportSettings.row(m_row);
    // The count is stored as a floating number, so it is rounded, and at most 15 boxes are built.
    // A count of 5 gives boxes for row[2] to row[6].
    const int n = std::min(15, int(std::lround(row[1])));
    for (int i = 0; i < n; ++i) {
        auto *label = new QLabel(QStringLiteral("ستون ") + QStringLiteral("(%1) ").arg(i + 1), m_columnPage);
        label->setObjectName(QStringLiteral("columnLabel"));
        auto *edit = new QDoubleSpinBox(m_columnPage);
        edit->setObjectName(QStringLiteral("column"));
        edit->setDecimals(2);
        edit->setRange(0, 100);
        edit->setValue(row[i + 2]);
        // Connected after setValue, so filling the boxes does not refresh the sums over a
        // half-built list; one call after the loop does it.
        connect(edit, &QDoubleSpinBox::valueChanged, this, [this] { refreshSums(); });
        // Eight columns of the report stand below each other, then a new pair of grid columns
        // begins: i = 9 goes to grid row 1, label in column 2 and box in column 3.
        m_columnGrid->addWidget(label, i % 8, (i / 8) * 2);
        m_columnGrid->addWidget(edit, i % 8, (i / 8) * 2 + 1);
        ColumnEdits << edit;
    }
    refreshSums();
}

QList<double> TFrmReportOptions::enteredWidths() const
{
    QList<double> widths;
    for (const QDoubleSpinBox *e : ColumnEdits)
        widths << e->value();
    return widths;
}

// Compares the sum of the boxes with the total the layout row permits. It only informs; whether
// the widths are accepted is settled in pressOk.
void TFrmReportOptions::refreshSums()
{
    if (m_row < 1) {
        for (QLabel *l : {LblEntered, LblRequired, LblDifference})
            l->clear();
        return;
    }
    const QList<double> widths = enteredWidths();
    double entered = 0;
    for (double w : widths)
        entered += w;
    const double required = ReportSettings.row(m_row)[0];
    // The sum of many doubles can carry a small remainder, so it is rounded before it is shown.
    LblEntered->setText(QStringLiteral("جمع مقادير وارد شده: ") + QString::number(RoundWidth(entered), 'f', 2));
    LblRequired->setText(QStringLiteral("جمع مقادير مجاز: ") + QString::number(required, 'f', 2));
    LblDifference->setText(QStringLiteral("اختلاف:") + ColumnDifferenceText(widths, required));
}

// Checks, applies, then offers to save, in that order. A refusal or a failed save returns before
// accept(), so the window stays open with the entries still in it.
void TFrmReportOptions::pressOk()
{
    TReportOptionsInput in;
    in.Lines = EditRowNum->text();
    in.Orientation = RadBtnLandScape->isChecked() ? poLandScape : poPortrait;
    // The line count is judged together with the orientation, and before the rest is gathered, so
    // a refused count reaches nothing in ReportSettings. The general page is brought forward first
    // so that the box can take the focus.
    if (const QString refused = LinesPerPageRefusal(in.Lines, in.Orientation); !refused.isEmpty()) {
        ShowMessageDlg(refused, mtWarning, mbOK);
        Pages->setCurrentIndex(0);
        EditRowNum->setFocus();
        EditRowNum->selectAll();
        return;
    }
    in.Precision = EditPrecisionNums->text();
    in.RollWidth = EditThermalPaperWidth->text();
    in.Orientation = RadBtnLandScape->isChecked() ? poLandScape : poPortrait;
    for (int i = 0; i < PaperSizes.size(); ++i)
        if (PaperSizes[i]->isChecked())
            in.PaperIndex = i;
    in.DotLines = ChkBoxDotLine->isChecked();
    in.GrayScale = m_grayScale;
    in.ShowPrintSetup = ChkBoxShowPrintSetup->isChecked();
    in.ShowCreditDebit = ChkBoxShowFactorCreditDebit->isChecked();
    in.ReportDate = ChkBoxReportDate->isChecked();
    in.MoneyUnitIndex = MoneyUnits[1]->isChecked() ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        in.DocTitles[i] = m_docTitles[i];
    // The description is cut to its first 250 characters: of 260 typed, the last 10 are dropped.
    in.DocDesc = MemDocDesc->toPlainText().left(250);
    in.Widths = enteredWidths();
    // A false result is reported as widths out of range, so the column page is shown. A report
    // without a layout row has no box to focus.
    if (!ApplyReportOptions(ReportSettings, m_type, in)) {
        ShowMessageDlg(MsgColumnWidthsOutOfRange, mtWarning, mbOK);
        Pages->setCurrentWidget(m_columnPage);
        if (!ColumnEdits.isEmpty())
            ColumnEdits.first()->setFocus();
        return;
    }
    // Shows the line count as ReportSettings now holds it, which may be written differently from
    // what was typed.
    EditRowNum->setText(QString::number(ReportSettings.LinesPerPage));
    // Answering no skips only the saving: the dialog is still accepted and ReportSettings keeps
    // what was applied.
    if (ShowMessageDlg(MsgSaveReportSettings, mtConfirmation, mbYes | mbNo) == mrYes) {
        try {
            SaveReportSettings(ReportSettings);
        } catch (const EInOutError &e) {
            ShowMessageDlg(QString::fromStdString(e.what()), mtError, mbOK);
            return;
        }
    }
    accept();
}

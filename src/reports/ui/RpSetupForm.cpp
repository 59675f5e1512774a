/*
 * Builds a modal window for the destination, copies, sides and page range of a print, and carries
 * a TPrintSetup through it. The constructor makes the controls and connects the ones that others
 * depend on to updateControls, which works out afresh what is enabled. run loads the setup into
 * the controls, shows the window and writes the setup back only after OK. The printer's name and
 * its duplex mode have no editing control of their own, so members carry them from run and the
 * printer's dialog back to run.
 */
#include "reports/ui/RpSetupForm.h"
#include "platform/ui/LatinDigitInput.h"

#include "reports/ui/ReportPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// One row of the format box and one filter of the save dialog. The dialog hands back the filter
// text as it was given, so that text also serves to find the entry again and must differ from row
// to row.
struct FileFormatItem {
    ReportFileFormat format;
    QString caption, filter;
};
// The preview's own file and the printer's output first, then the converted formats.
const QList<FileFormatItem> FileFormats{
    {ReportFileFormat::Snapshot, QStringLiteral("Report Snapshot File (NDR)"), QStringLiteral("Report Snapshot File (NDR) (*.ndr)")},
    {ReportFileFormat::PrinterOutput, QStringLiteral("Native Printer Output (PRN)"), QStringLiteral("Native Printer Output (PRN) (*.prn)")},
    {ReportFileFormat::Pdf, QStringLiteral("Adobe Acrobat (PDF)"), QStringLiteral("Adobe Acrobat (PDF) (*.pdf)")},
    {ReportFileFormat::Xlsx, QStringLiteral("Microsoft Excel (XLSX)"), QStringLiteral("Microsoft Excel (XLSX) (*.xlsx)")},
};

} // namespace

// The page count is raised to at least 1 because it is the upper end of page boxes that start at
// 1: a count of 0 gives the range 1 to 1 and the selection text 1-1.
TRpFrmSetup::TRpFrmSetup(bool previewSetup, int pageCount, QWidget *parent)
    : QDialog(parent), m_previewSetup(previewSetup), m_pageCount(std::max(1, pageCount))
{
    setWindowTitle(ReportSetupTitle);
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);

    auto *printerBox = new QGroupBox(QStringLiteral("  چاپگر انتخاب شده  "), this);
    LblPrinter = new QLabel(printerBox);
    BtnPrinterSetup = new QPushButton(QStringLiteral("تنظيمات چاپگر"), printerBox);
    BtnPrinterSetup->setObjectName(QStringLiteral("BtnPrinterSetup"));
    auto *printerRow = new QHBoxLayout(printerBox);
    printerRow->addWidget(LblPrinter, 1);
    printerRow->addWidget(BtnPrinterSetup);
    layout->addWidget(printerBox);
    // The button's handler treats an empty function here like a cancelled dialog and changes
    // nothing.
    PrinterSetupDialog = RunPrinterSetupDialog;

    auto *optionsBox = new QGroupBox(QStringLiteral("  گزينه ها  "), this);
    auto *options = new QFormLayout(optionsBox);
    EditCopies = new QSpinBox(optionsBox);
    EditCopies->setRange(1, 999);
    ChkCollate = new QCheckBox(QStringLiteral("سري"), optionsBox);
    ChkCollate->setChecked(true);
    ChkDuplex = new QCheckBox(QStringLiteral("پشت و رو"), optionsBox);
    ChkDuplex->setObjectName(QStringLiteral("ChkDuplex"));
    options->addRow(QStringLiteral("نسخه ها"), EditCopies);
    options->addRow(ChkCollate);
    options->addRow(ChkDuplex);
    layout->addWidget(optionsBox);

    auto *destinationBox = new QGroupBox(QStringLiteral("  مقصد چاپ   "), this);
    auto *destination = new QVBoxLayout(destinationBox);
    // Radio buttons exclude one another within their parent widget. These three belong to
    // destinationBox and the three of the range to rangeBox, so a choice in one box leaves the
    // other alone.
    RadPrinter = new QRadioButton(QStringLiteral("چاپگر"), destinationBox);
    RadPreview = new QRadioButton(QStringLiteral("پيش نمايش"), destinationBox);
    RadFile = new QRadioButton(QStringLiteral("فايل"), destinationBox);
    auto *fileRow = new QHBoxLayout;
    EditFileName = new QLineEdit(destinationBox);
    auto *browse = new QPushButton(QStringLiteral("..."), destinationBox);
    fileRow->addWidget(EditFileName);
    fileRow->addWidget(browse);
    CmbFormat = new QComboBox(destinationBox);
    CmbFormat->setObjectName(QStringLiteral("CmbFormat"));
    // Rows are added in the order of FileFormats, so a row number is also an index into that list,
    // which the browse handler relies on. The row's data holds the format itself for format and
    // setFormat.
    for (const FileFormatItem &item : FileFormats)
        CmbFormat->addItem(item.caption, int(item.format));
    destination->addWidget(RadPrinter);
    destination->addWidget(RadPreview);
    destination->addWidget(RadFile);
    destination->addLayout(fileRow);
    auto *formatRow = new QFormLayout;
    formatRow->addRow(QStringLiteral("قالب:"), CmbFormat);
    destination->addLayout(formatRow);
    layout->addWidget(destinationBox);

    auto *rangeBox = new QGroupBox(QStringLiteral("  محدوده چاپ  "), this);
    auto *range = new QFormLayout(rangeBox);
    RadAllPages = new QRadioButton(QStringLiteral("همه"), rangeBox);
    RadSelection = new QRadioButton(QStringLiteral("محدوده انتخابي:"), rangeBox);
    RadPages = new QRadioButton(QStringLiteral("صفحات: "), rangeBox);
    EditSelection = new QLineEdit(rangeBox);
    // The pattern limits the characters, not their order: 1-3,7 can be typed, and so can an empty
    // text.
    EditSelection->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,\\-]*")), EditSelection));
    EditFrom = new QSpinBox(rangeBox);
    EditTo = new QSpinBox(rangeBox);
    EditFrom->setRange(1, m_pageCount);
    EditTo->setRange(1, m_pageCount);
    // The range has to be set before the value, since a spin box starts with 0 to 99 and cuts a
    // value to its range: with 250 pages the other order would leave 99 here.
    EditTo->setValue(m_pageCount);
    for (QWidget *number : std::initializer_list<QWidget *>{EditCopies, EditSelection, EditFrom, EditTo})
        AcceptLocalDigits(number);
    EditSelection->setText(QStringLiteral("1-") + QString::number(m_pageCount));
    auto *fromTo = new QHBoxLayout;
    fromTo->addWidget(new QLabel(QStringLiteral("از "), rangeBox));
    fromTo->addWidget(EditFrom);
    fromTo->addWidget(new QLabel(QStringLiteral("تا "), rangeBox));
    fromTo->addWidget(EditTo);
    range->addRow(RadAllPages);
    range->addRow(RadSelection, EditSelection);
    range->addRow(RadPages, fromTo);
    RadAllPages->setChecked(true);
    layout->addWidget(rangeBox);
    // The range belongs to a document already made; before generation there is none to choose from.
    rangeBox->setVisible(m_previewSetup);
    // Just one of the range box and the destination box is visible, depending on the mode, and run
    // reads back the one that was shown.
    destinationBox->setVisible(!m_previewSetup);

    auto *buttons = new QDialogButtonBox(this);
    BtnOk = buttons->addButton(QStringLiteral("تأييد"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("لغو"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A change of choice sends toggled twice, for the button let go and for the one taken.
    // updateControls works from the controls' present values, so the second run simply settles the
    // final state.
    for (QRadioButton *r : {RadPrinter, RadPreview, RadFile, RadAllPages, RadSelection, RadPages})
        connect(r, &QRadioButton::toggled, this, &TRpFrmSetup::updateControls);
    connect(EditFileName, &QLineEdit::textChanged, this, &TRpFrmSetup::updateControls);
    connect(CmbFormat, &QComboBox::currentIndexChanged, this, &TRpFrmSetup::updateControls);
    // The printer's own set-up: which printer and its properties; the label names the one chosen.
    connect(BtnPrinterSetup, &QPushButton::clicked, this, [this] {
        // The dialog works on copies of the name and the mode, so cancelling it leaves the members
        // and the check box as they were.
        QString name = m_printerName;
        ReportDuplex duplex = ChkDuplex->isChecked() ? m_duplexMode : ReportDuplex::None;
        if (!PrinterSetupDialog || !PrinterSetupDialog(this, name, duplex))
            return;
        m_printerName = name;
        // One-sided printing is not stored as a mode, so the last two-sided mode is remembered:
        // after LongSide and then None, ticking the check box again gives LongSide.
        if (duplex != ReportDuplex::None)
            m_duplexMode = duplex;
        ChkDuplex->setChecked(duplex != ReportDuplex::None);
        showPrinter();
    });
    connect(browse, &QPushButton::clicked, this, [this] {
        QStringList filters;
        for (const FileFormatItem &item : FileFormats)
            filters << item.filter;
        // The dialog opens on the filter of the current format and writes the filter the user
        // ended with into the same variable. With no row chosen, value gives an empty item and so
        // no preferred filter.
        QString chosen = FileFormats.value(CmbFormat->currentIndex()).filter;
        const QString name = QFileDialog::getSaveFileName(this, QString(), EditFileName->text(), filters.join(QStringLiteral(";;")), &chosen);
        if (!name.isEmpty()) {
            EditFileName->setText(name);
            const qsizetype filter = filters.indexOf(chosen);
            // A name with a suffix settles the format through ReportFormatOfFile, whatever filter
            // was chosen. A name without one takes the filter's format: report under the XLSX
            // filter gives Xlsx. indexOf gives -1 for a filter that is not in the list, and then
            // the name decides as well.
            setFormat(QFileInfo(name).suffix().isEmpty() && filter >= 0 ? FileFormats[filter].format : ReportFormatOfFile(name));
        }
    });
}

// Falls back to PDF for a format that the box does not hold or that cannot be made here.
// formatUsable refuses nothing but the printer's output, so the fallback itself is usable and the
// call back into updateControls, set off by the new index, ends there.
void TRpFrmSetup::setFormat(ReportFileFormat Format)
{
    int index = CmbFormat->findData(int(Format));
    if (index < 0 || !formatUsable(index))
        index = CmbFormat->findData(int(ReportFileFormat::Pdf));
    CmbFormat->setCurrentIndex(index);
}

ReportFileFormat TRpFrmSetup::format() const
{
    return ReportFileFormat(CmbFormat->currentData().toInt());
}

bool TRpFrmSetup::formatUsable(int Index) const
{
    // The printer's output is made by a printer's driver: none without a printer.
    return ReportFileFormat(CmbFormat->itemData(Index).toInt()) != ReportFileFormat::PrinterOutput || HasPhysicalPrinter();
}

void TRpFrmSetup::showPrinter()
{
    if (!HasPhysicalPrinter()) {
        LblPrinter->setText(QStringLiteral("هيچ چاپگري متصل نيست!"));
        return;
    }
    // The order of preference is the chosen name, the system's default printer, then the first one
    // available. A chosen name is shown as it stands, even if the system has no details for it.
    const QPrinterInfo printer = m_printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(m_printerName);
    LblPrinter->setText(!m_printerName.isEmpty() ? m_printerName
                        : printer.isNull()       ? QPrinterInfo::availablePrinterNames().value(0)
                                                 : printer.printerName());
}

void TRpFrmSetup::updateControls()
{
    const bool printer = HasPhysicalPrinter();
    RadPrinter->setEnabled(printer);
    const bool file = RadFile->isChecked();
    EditFileName->setEnabled(file);
    CmbFormat->setEnabled(file);
    // A combo box uses a QStandardItemModel unless given another model, and its items can be
    // disabled one by one. With any other model the cast gives null and the rows stay as they are.
    if (auto *model = qobject_cast<QStandardItemModel *>(CmbFormat->model()))
        for (int i = 0; i < CmbFormat->count(); ++i)
            if (QStandardItem *item = model->item(i))
                item->setEnabled(formatUsable(i));
    if (!formatUsable(CmbFormat->currentIndex()))
        setFormat(ReportFileFormat::Pdf);
    // Copies, collation and sides matter when the output goes to a printer: by the destination
    // chosen here, or because the window was opened from the preview's print command.
    EditCopies->setEnabled(printer && (RadPrinter->isChecked() || m_previewSetup));
    ChkCollate->setEnabled(EditCopies->isEnabled());
    ChkDuplex->setEnabled(EditCopies->isEnabled());
    // The printer's set-up serves the printer and the preview (printed from later), not a file.
    BtnPrinterSetup->setEnabled(printer && !file);
    EditSelection->setEnabled(RadSelection->isChecked());
    EditFrom->setEnabled(RadPages->isChecked());
    EditTo->setEnabled(RadPages->isChecked());
    // A file needs a name that is more than blanks; the other destinations need none.
    BtnOk->setEnabled(!file || !EditFileName->text().trimmed().isEmpty());
}

// Returns false on cancel and leaves setup untouched, because nothing is written to it before exec
// has returned Accepted.
bool TRpFrmSetup::run(TPrintSetup &setup)
{
    switch (setup.Destination) {
    // Without a printer the choice moves to the preview, since updateControls disables RadPrinter.
    case ReportDestination::Printer: (HasPhysicalPrinter() ? RadPrinter : RadPreview)->setChecked(true); break;
    case ReportDestination::Preview: RadPreview->setChecked(true); break;
    case ReportDestination::File: RadFile->setChecked(true); break;
    }
    EditFileName->setText(setup.FileName);
    setFormat(setup.Format);
    EditCopies->setValue(std::max(1, setup.Copies));
    ChkCollate->setChecked(setup.Collate);
    m_printerName = setup.PrinterName;
    m_duplexMode = setup.Duplex;
    ChkDuplex->setChecked(setup.Duplex != ReportDuplex::None);
    // Setting a control to the value it already has sends no signal, so the label and the enabled
    // states are worked out here once in any case before the window appears.
    showPrinter();
    updateControls();
    if (exec() != QDialog::Accepted)
        return false;
    setup.Copies = EditCopies->value();
    setup.Collate = ChkCollate->isChecked();
    // Both sides: the mode the printer's set-up chose, else the long edge.
    setup.Duplex = !ChkDuplex->isChecked()                  ? ReportDuplex::None
                   : m_duplexMode != ReportDuplex::None ? m_duplexMode
                                                        : ReportDuplex::LongSide;
    setup.PrinterName = m_printerName;
    // From the preview the destination is fixed, and Format and FileName keep what the caller
    // passed. The pages become text, 2 to 5 giving 2-5, and an empty text when the whole document
    // is chosen.
    if (m_previewSetup) {
        setup.Destination = ReportDestination::Printer;
        setup.PageSelection = RadSelection->isChecked() ? EditSelection->text()
                              : RadPages->isChecked()   ? QStringLiteral("%1-%2").arg(EditFrom->value()).arg(EditTo->value())
                                                        : QString();
        return true;
    }
    setup.Destination = RadPrinter->isChecked() ? ReportDestination::Printer
                        : RadFile->isChecked()  ? ReportDestination::File
                                                : ReportDestination::Preview;
    setup.Format = format();
    setup.FileName = ReportOutputFileName(EditFileName->text(), setup.Format);
    return true;
}

/*
 * Lets the user pick a firm and a year. The two lists mirror the firm and period tables of
 * DM_Tables: a reset of a table refills its list through FillList, and a picked row moves the
 * table to the same record, so the choice lives in the tables and not in the dialog. Select passes
 * the state of both lists to FirmPeriod::ConfirmSelection and closes the window only if that
 * agrees. The edit button steps aside for the firm form and then refills both lists.
 */
#include "shell/ui/SelectFirmPeriodForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "common/MessageDlgUnit.h"
#include "common/UtilsUnit.h"
#include "data/DmUnit.h"
#include "shell/ui/ContactUsForm.h"

const QString SelectCaption = QStringLiteral("انتخاب واحد شغلی و سال مالي");
const QString SelectButtonCaption = QStringLiteral("انتخاب");
const QString ExitButtonCaption = QStringLiteral("خروج");
const QString HelpButtonCaption = QStringLiteral("راهنما");
const QString EditFirmPeriodCaption = QStringLiteral("تعريف واحد شغلی و سال مالي");
const QString SaveSelectionCaption = QStringLiteral("ذخیره انتخاب واحد شغلی و سال مالی");
const QString ShowVersionCaption = QStringLiteral("نمایش اطلاعات نسخه نرم افزار");
const QString HideVersionCaption = QStringLiteral("عدم نمایش اطلاعات نسخه نرم افزار");
const QString VersionGroupCaption = QStringLiteral("اطلاعات نسخه نرم افزار و به روز رسانی ");
// The version is appended straight to this text, so the closing space must stay.
const QString VersionLabelText = QStringLiteral("نسخه نرم افزار شما : ");
const QString VersionNoteText = QStringLiteral("برای دریافت آخرین نسخه و به روزرسانی نرم افزار از وب سایت «تارنولیس» روی دکمه زیر کلیک نمایید  ");

namespace {

constexpr int HelpPage = 39;

} // namespace

// Creates the widgets, then links them to the tables. ShowVersionInfo and FillList use the member
// widgets, so they can be called only once those exist.
TFrmSelectFirmPeriod::TFrmSelectFirmPeriod(bool EditFirmPeriodEnabled, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSelectFirmPeriod"));
    setWindowTitle(SelectCaption);
    setLayoutDirection(Qt::RightToLeft);

    DBLkupLstBoxFirm = new QListWidget(this);
    DBLkupLstBoxFirm->setObjectName(QStringLiteral("DBLkupLstBoxFirm"));
    DBLkupLstBoxPeriod = new QListWidget(this);
    DBLkupLstBoxPeriod->setObjectName(QStringLiteral("DBLkupLstBoxPeriod"));
    BitBtnSelect = new QPushButton(SelectButtonCaption, this);
    BitBtnSelect->setObjectName(QStringLiteral("BitBtnSelect"));
    BitBtnSelect->setDefault(true);
    BitBtnCancel = new QPushButton(ExitButtonCaption, this);
    BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));
    BitBtnHelp = new QPushButton(HelpButtonCaption, this);
    BitBtnHelp->setObjectName(QStringLiteral("BitBtnHelp"));
    BitBtnEditFirmPeriod = new QPushButton(EditFirmPeriodCaption, this);
    BitBtnEditFirmPeriod->setObjectName(QStringLiteral("BitBtnEditFirmPeriod"));
    BitBtnEditFirmPeriod->setEnabled(EditFirmPeriodEnabled);
    chkBoxSaveFirmPeriodSelection = new QCheckBox(SaveSelectionCaption, this);
    chkBoxSaveFirmPeriodSelection->setObjectName(QStringLiteral("chkBoxSaveFirmPeriodSelection"));
    // Stays out of sight, yet its state counts: showEvent sets it and BitBtnSelectClick passes it
    // on.
    chkBoxSaveFirmPeriodSelection->setVisible(false);
    BitBtnVersionInfo = new QPushButton(ShowVersionCaption, this);
    BitBtnVersionInfo->setObjectName(QStringLiteral("BitBtnVersionInfo"));
    bitBtnVersionInfo2 = new QPushButton(HideVersionCaption, this);
    bitBtnVersionInfo2->setObjectName(QStringLiteral("bitBtnVersionInfo2"));

    GrpBoxVersionInfo = new QGroupBox(VersionGroupCaption, this);
    GrpBoxVersionInfo->setObjectName(QStringLiteral("GrpBoxVersionInfo"));
    auto *versionLayout = new QVBoxLayout(GrpBoxVersionInfo);
    versionLayout->addWidget(new QLabel(VersionLabelText + GetFileVersionString(), GrpBoxVersionInfo));
    auto *note = new QLabel(VersionNoteText, GrpBoxVersionInfo);
    note->setWordWrap(true);
    versionLayout->addWidget(note);
    // The download page is the installation's contact data, not an address of the program's own.
    const QString downloadPage = ReadContactDetails().DownloadPage;
    auto *link = new QPushButton(downloadPage, GrpBoxVersionInfo);
    link->setObjectName(QStringLiteral("BtnDownloadLink"));
    link->setEnabled(!downloadPage.isEmpty());
    versionLayout->addWidget(link);

    auto *lists = new QHBoxLayout;
    lists->addWidget(DBLkupLstBoxFirm, 2);
    lists->addWidget(DBLkupLstBoxPeriod, 1);
    auto *buttons = new QGridLayout;
    buttons->addWidget(BitBtnSelect, 0, 0);
    buttons->addWidget(BitBtnCancel, 0, 1);
    buttons->addWidget(BitBtnHelp, 0, 2);
    buttons->addWidget(BitBtnEditFirmPeriod, 1, 0, 1, 2);
    buttons->addWidget(BitBtnVersionInfo, 1, 2);
    // Shares the cell with the button above; ShowVersionInfo shows just one of the two at a time.
    buttons->addWidget(bitBtnVersionInfo2, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    layout->addWidget(chkBoxSaveFirmPeriodSelection);
    layout->addWidget(GrpBoxVersionInfo);
    ShowVersionInfo(false);

    // Without the data module the lists stay empty and unlinked. The lambdas below hold references
    // to the tables, so the tables must outlive this window.
    if (DM_Tables) {
        DataSet &firm = DM_Tables->Tbl_Firm;
        DataSet &period = DM_Tables->Tbl_Period;
        connect(&firm, &DataSet::dataReset, this, [this, &firm] { FillList(DBLkupLstBoxFirm, firm, QStringLiteral("Firm_Name")); });
        connect(&period, &DataSet::dataReset, this,
                [this, &period] { FillList(DBLkupLstBoxPeriod, period, QStringLiteral("Fiscal_Year")); });
        // Rows count from 0 and records from 1, so row 2 goes to record 3. Row -1 means no current
        // row and must leave the table where it is.
        connect(DBLkupLstBoxFirm, &QListWidget::currentRowChanged, this, [&firm](int row) {
            if (row >= 0)
                firm.setRecNo(row + 1);
        });
        connect(DBLkupLstBoxPeriod, &QListWidget::currentRowChanged, this, [&period](int row) {
            if (row >= 0)
                period.setRecNo(row + 1);
        });
        // The signal reports only later resets, so the lists are filled once by hand. Firms go
        // first, because a lone firm moves the firm table before the years are read.
        FillList(DBLkupLstBoxFirm, firm, QStringLiteral("Firm_Name"));
        FillList(DBLkupLstBoxPeriod, period, QStringLiteral("Fiscal_Year"));
    }

    connect(BitBtnSelect, &QPushButton::clicked, this, &TFrmSelectFirmPeriod::BitBtnSelectClick);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtnHelp, &QPushButton::clicked, this, [] { OpenHelpAtPage(HelpPage); });
    connect(BitBtnEditFirmPeriod, &QPushButton::clicked, this, &TFrmSelectFirmPeriod::BitBtnEditFirmPeriodClick);
    connect(BitBtnVersionInfo, &QPushButton::clicked, this, [this] { ShowVersionInfo(true); });
    connect(bitBtnVersionInfo2, &QPushButton::clicked, this, [this] { ShowVersionInfo(false); });
    connect(link, &QPushButton::clicked, this, [downloadPage] { CurrentDesktopLauncher().openUrl(QUrl(downloadPage)); });
}

// Rebuilds a list with one row per record in table order, which the row-to-record step in the
// constructor relies on. A negative column index leaves the list empty.
void TFrmSelectFirmPeriod::FillList(QListWidget *list, DataSet &table, const QString &field)
{
    // clear() and setCurrentRow() could otherwise emit currentRowChanged and move the table in the
    // middle of the refill. This is also why the single row needs its own setRecNo.
    const QSignalBlocker blocker(list);
    list->clear();
    const int column = table.fieldIndex(field);
    for (int row = 0; column >= 0 && row < table.recordCount(); ++row)
        list->addItem(table.rowAt(row).at(column).asString());
    // The only firm, or the only year of the firm, is chosen already: the user has nothing to pick.
    if (list->count() == 1) {
        table.setRecNo(1);
        // Selected as well as current, because BitBtnSelectClick asks for both.
        list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    } else {
        // With no rows or several, nothing is preset and the user has to choose.
        list->setCurrentRow(-1);
    }
}

// Runs at each showing, so also when the window comes back from the firm form.
void TFrmSelectFirmPeriod::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    chkBoxSaveFirmPeriodSelection->setChecked(FirmPeriod::PrepareSelection());
}

void TFrmSelectFirmPeriod::ShowVersionInfo(bool shown)
{
    GrpBoxVersionInfo->setVisible(shown);
    BitBtnVersionInfo->setVisible(!shown);
    bitBtnVersionInfo2->setVisible(shown);
    setFixedSize(512, shown ? OpenHeight : ClosedHeight);
}

void TFrmSelectFirmPeriod::BitBtnSelectClick()
{
    // currentItem() is null when there is no current row, so the row test must come first. An item
    // can be current without being selected, and then does not count as chosen.
    const bool firmChosen = DBLkupLstBoxFirm->currentRow() >= 0 && DBLkupLstBoxFirm->currentItem()->isSelected();
    const bool periodChosen = DBLkupLstBoxPeriod->currentRow() >= 0 && DBLkupLstBoxPeriod->currentItem()->isSelected();
    if (FirmPeriod::ConfirmSelection(firmChosen, periodChosen, chkBoxSaveFirmPeriodSelection->isChecked()))
        accept();
}

void TFrmSelectFirmPeriod::BitBtnEditFirmPeriodClick()
{
    // QDialog::hide would end the modal loop; the window only steps aside for the firm form.
    QWidget::setVisible(false);
    FirmPeriod::EditFirmPeriod();
    // Firms and years added, renamed or removed in the firm form are listed at once; the
    // lists stay right to left.
    if (DM_Tables) {
        // A refill drops the earlier choice: with two or more firms nothing is current and the
        // user picks again.
        FillList(DBLkupLstBoxFirm, DM_Tables->Tbl_Firm, QStringLiteral("Firm_Name"));
        FillList(DBLkupLstBoxPeriod, DM_Tables->Tbl_Period, QStringLiteral("Fiscal_Year"));
    }
    QWidget::setVisible(true);
    // A window shown again may come up behind others, so it is brought to the front and activated.
    raise();
    activateWindow();
}

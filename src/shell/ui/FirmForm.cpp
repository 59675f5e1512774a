/*
 * Edits business units and their fiscal periods on two stacked pages, each with its own navigator
 * and grid over a data module table. Control moves between the pages through SpeedBtnPeriodClick
 * and SpeedBtnFirmClick, which first ask a rule whether the current page may be left and then call
 * SetActivePage. The event filter looks after the year and Latin name boxes, including the
 * keyboard language, which goes to English in the Latin box and back to Persian on leaving it. The
 * logo is stored in the firm row, and ShowImage redraws it from there after a change. Closing
 * passes through done, which saves pending rows first.
 */
#include "shell/ui/FirmForm.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/DataTypesUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/UtilsUnit.h"
#include "common/ui/DataWindowUi.h"
#include "data/DmRulesFirmPeriodUsers.h"
#include "data/DmUnit.h"
#include "platform/EditMask.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/LatinDigits.h"
#include "platform/ui/LatinDigitInput.h"
#include "platform/ui/SolarDateEdit.h"
#include "shell/FirmFormUnit.h"
#include "shell/SelectFirmPeriodUnit.h"

namespace {

const QString PeriodButtonCaption = QStringLiteral("سال مالي");
const QString HelpCaption = QStringLiteral("راهنما");
const QString ExitCaption = QStringLiteral("خروج");
const QString FirmCodeCaption = QStringLiteral("كد ");
const QString FirmNameCaption = QStringLiteral("نام واحد شغلی");
const QString LatinNameCaption = QStringLiteral("نام لاتين ");
// Its eight places agree with LatinNameLength, so the two must change together. QLineEdit has a
// mask syntax of its own, so showEvent converts this text before using it.
const QString LatinNameMask = QStringLiteral("llllllll;0;_");
const QString ChangeLanguageCaption = QStringLiteral("تغيير زبان");
const QString ArmCaption = QStringLiteral("آرم واحد شغلی");
const QString ArmSizeNote = QStringLiteral("ابعاد مناسب: 100*100");
const QString NewArmCaption = QStringLiteral("آرم جديد");
const QString DeleteArmCaption = QStringLiteral("حذف آرم");
const QString FirmButtonCaption = QStringLiteral("واحد شغلی");
const QString FirmNameLabel = QStringLiteral("نام شركت: ");
const QString FirmLatinLabel = QStringLiteral("نام لاتین: ");
const QString FiscalYearCaption = QStringLiteral("سال مالي");
const QString BeginDateCaption = QStringLiteral("تاريخ شروع");
const QString EndDateCaption = QStringLiteral("تاريخ پايان");
const QString DescriptionCaption = QStringLiteral("توضيحات");
const QString PeriodCodeTitle = QStringLiteral("كد دوره مالي");
const QString PersianLanguage = QStringLiteral("FA");
const QString EnglishLanguage = QStringLiteral("EN");
// Matched by position with the shown fields in FirmColumns: the fourth title belongs to the fourth
// field, RegistrationNumber. Adding or moving one means doing the same in the other list.
const QStringList FirmGridTitles{QStringLiteral("کد واحد شغلي"), QStringLiteral("نام واحد شغلي"), QStringLiteral("نام لاتين"),
                                 QStringLiteral("شماره ثبت"), QStringLiteral("تاريخ ثبت"), QStringLiteral("کد اقتصادي"),
                                 QStringLiteral("شناسه ملي"), QStringLiteral("نوع واحد شغلي"), QStringLiteral("موضوع فعاليت")};

constexpr int HelpPage = 44;
constexpr int LatinNameLength = 8;
constexpr int FiscalYearLength = 4;
const QSize LogoSize(100, 100);

QToolButton *MakeButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// Returns the pointer with its own type, so that a widget can be created, named and assigned in
// one expression.
template <typename Widget>
Widget *Named(Widget *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// Firm2's columns in grid order: nine shown, the contact columns and the logo hidden.
QList<DBGridColumn> FirmColumns()
{
    const QStringList shown{"Firm_Code",        "Firm_Name",     "Latin_Name", "RegistrationNumber", "RegistrationDate",
                            "Economic_Code",    "National_Code", "Firm_Type",  "Activity_Subject"};
    const QStringList hidden{"Tel", "Fax", "Mobile", "Email", "Website", "Address", "Arm"};
    QList<DBGridColumn> columns;
    // The loop runs over the fields and indexes the titles with the same number, so a title list
    // shorter than the field list would be read past its end.
    for (int i = 0; i < shown.size(); ++i)
        columns << DBGridColumn{shown[i], FirmGridTitles[i], 100, true, true};
    for (const QString &field : hidden)
        columns << DBGridColumn{field, field, 100, true, false};
    return columns;
}

} // namespace

TfrmFirm::TfrmFirm(QWidget *parent) : DataWindow(parent)
{
    setObjectName(QStringLiteral("frmFirm"));
    setWindowTitle(FirmFormCaption);
    resize(747, 537);
    m_firm = &DM_Tables->DS_Firm;
    m_period = &DM_Tables->DS_Period;
    watchDataSource(m_firm);
    watchDataSource(m_period);
    // Held in a member so that the file dialog can be replaced. The filter may come as a caption
    // and a pattern split by a bar: "Pictures (*.jpg)|*.jpg" gives "Pictures (*.jpg)", which Qt
    // understands as it is. If the first part has no parenthesis, the whole text is passed on.
    PickImageFile = [this](const QString &filter) {
        const QStringList parts = filter.split(QLatin1Char('|'));
        const QString qtFilter = parts.value(0).contains(QLatin1Char('(')) ? parts.value(0) : filter;
        return QFileDialog::getOpenFileName(this, QString(), QString(), qtFilter);
    };

    auto *outer = new QVBoxLayout(this);
    // The order in which pages are added is their index: 0 is the firm page and 1 the period page.
    // keyNavigator and SetActivePage depend on it.
    pgCtrlFirm = Named(new QStackedWidget(this), QStringLiteral("pgCtrlFirm"));
    outer->addWidget(pgCtrlFirm);
    auto *commonButtons = new QHBoxLayout;
    SpeedBtnPeriod = MakeButton(QStringLiteral("SpeedBtnPeriod"), PeriodButtonCaption, this);
    SpeedBtnFirm = MakeButton(QStringLiteral("SpeedBtnFirm"), FirmButtonCaption, this);
    SpeedBtnHelp = MakeButton(QStringLiteral("SpeedBtnHelp"), HelpCaption, this);
    SpeedBtnExit = MakeButton(QStringLiteral("SpeedBtnExit"), ExitCaption, this);
    for (QToolButton *b : {SpeedBtnPeriod, SpeedBtnFirm, SpeedBtnHelp, SpeedBtnExit})
        commonButtons->addWidget(b);
    commonButtons->addStretch();
    outer->addLayout(commonButtons);

    // ---- Firm page ----
    TabShtFirm = Named(new QWidget, QStringLiteral("TabShtFirm"));
    auto *firmLayout = new QVBoxLayout(TabShtFirm);
    DBNavigatorFirm = Named(new DBNavigator(TabShtFirm), QStringLiteral("DBNavigatorFirm"));
    DBNavigatorFirm->setDataSource(m_firm);
    firmLayout->addWidget(DBNavigatorFirm);
    auto *fields = new QGridLayout;
    DBEditFirmCode = Named(new QLineEdit(TabShtFirm), QStringLiteral("DBEditFirmCode"));
    DbEditFirmName = Named(new QLineEdit(TabShtFirm), QStringLiteral("DbEditFirmName"));
    DBEditLatinName = Named(new QLineEdit(TabShtFirm), QStringLiteral("DBEditLatinName"));
    DBEditLatinName->setMaxLength(LatinNameLength);
    DBEditLatinName->setLayoutDirection(Qt::LeftToRight);
    SpeedBtnChangeLanguage = MakeButton(QStringLiteral("SpeedBtnChangeLanguage"), ChangeLanguageCaption, TabShtFirm);
    LblLanguage = Named(new QLabel(PersianLanguage, TabShtFirm), QStringLiteral("LblLanguage"));
    fields->addWidget(new QLabel(FirmCodeCaption, TabShtFirm), 0, 0);
    fields->addWidget(DBEditFirmCode, 0, 1);
    fields->addWidget(new QLabel(FirmNameCaption, TabShtFirm), 1, 0);
    fields->addWidget(DbEditFirmName, 1, 1);
    fields->addWidget(new QLabel(LatinNameCaption, TabShtFirm), 2, 0);
    fields->addWidget(DBEditLatinName, 2, 1);
    fields->addWidget(SpeedBtnChangeLanguage, 2, 2);
    fields->addWidget(LblLanguage, 2, 3);
    ImgArm = Named(new QLabel(TabShtFirm), QStringLiteral("ImgArm"));
    // The fixed size is also the box that ShowImage scales the logo to, so a large picture cannot
    // stretch the page.
    ImgArm->setFixedSize(LogoSize);
    ImgArm->setFrameShape(QFrame::Box);
    ImgArm->setAlignment(Qt::AlignCenter);
    SpeedBtnSelectNewImage = MakeButton(QStringLiteral("SpeedBtnSelectNewImage"), NewArmCaption, TabShtFirm);
    SpeedBtnDeleteImage = MakeButton(QStringLiteral("SpeedBtnDeleteImage"), DeleteArmCaption, TabShtFirm);
    auto *logo = new QVBoxLayout;
    logo->addWidget(new QLabel(ArmCaption, TabShtFirm));
    logo->addWidget(ImgArm);
    logo->addWidget(new QLabel(ArmSizeNote, TabShtFirm));
    logo->addWidget(SpeedBtnSelectNewImage);
    logo->addWidget(SpeedBtnDeleteImage);
    fields->addLayout(logo, 0, 4, 4, 1);
    firmLayout->addLayout(fields);
    BindLineEdit(DBEditFirmCode, m_firm, QStringLiteral("Firm_Code"));
    BindLineEdit(DbEditFirmName, m_firm, QStringLiteral("Firm_Name"));
    BindLineEdit(DBEditLatinName, m_firm, QStringLiteral("Latin_Name"));
    DbComboBoxFirmType = Named(new QComboBox(TabShtFirm), QStringLiteral("DbComboBoxFirmType"));
    BindComboBox(DbComboBoxFirmType, m_firm, QStringLiteral("Firm_Type"), FirmTypes);
    DbComboBoxFirmType->hide();
    // Bound but not shown: kept so the row carries them as the firm's particulars.
    for (const char *field : {"Tel", "Mobile", "Fax", "Economic_Code", "Email", "Address", "Website",
                              "RegistrationNumber", "National_Code", "RegistrationDate", "Activity_Subject"}) {
        // No member keeps these boxes; the page owns them and deletes them with itself. The name
        // is built from the field, so "Tel" gives "DBEditTel".
        auto *edit = Named(new QLineEdit(TabShtFirm), QStringLiteral("DBEdit") + QLatin1String(field));
        BindLineEdit(edit, m_firm, QLatin1String(field));
        edit->hide();
    }
    DBGridFirm = Named(new DBGrid(TabShtFirm), QStringLiteral("DBGridFirm"));
    DBGridFirm->setDataSource(m_firm);
    DBGridFirm->setColumns(FirmColumns());
    // Cells are not edited in place: changes go through the bound boxes above, where the input
    // rules of this window apply.
    DBGridFirm->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridFirm->setSelectionBehavior(QAbstractItemView::SelectRows);
    firmLayout->addWidget(DBGridFirm);
    pgCtrlFirm->addWidget(TabShtFirm);

    // ---- Period page ----
    TabShtPeriod = Named(new QWidget, QStringLiteral("TabShtPeriod"));
    auto *periodLayout = new QVBoxLayout(TabShtPeriod);
    DBNavigatorPeriod = Named(new DBNavigator(TabShtPeriod), QStringLiteral("DBNavigatorPeriod"));
    DBNavigatorPeriod->setDataSource(m_period);
    periodLayout->addWidget(DBNavigatorPeriod);
    auto *firmShown = new QHBoxLayout;
    LblFirmName = Named(new QLabel(TabShtPeriod), QStringLiteral("LblFirmName"));
    LblFirmLatinName = Named(new QLabel(TabShtPeriod), QStringLiteral("LblFirmLatinName"));
    firmShown->addWidget(new QLabel(FirmNameLabel, TabShtPeriod));
    firmShown->addWidget(LblFirmName);
    firmShown->addWidget(new QLabel(FirmLatinLabel, TabShtPeriod));
    firmShown->addWidget(LblFirmLatinName);
    firmShown->addStretch();
    periodLayout->addLayout(firmShown);
    auto *periodFields = new QGridLayout;
    DbEditPeriod = Named(new QLineEdit(TabShtPeriod), QStringLiteral("DbEditPeriod"));
    // Four places hold a whole year, so a full box takes no further digit until some text is
    // selected; the focus handling in eventFilter relies on selecting it.
    DbEditPeriod->setMaxLength(FiscalYearLength);
    DbEditBeginDate = Named(new SolarDateEdit(TabShtPeriod), QStringLiteral("DbEditBeginDate"));
    DbEditEndDate = Named(new SolarDateEdit(TabShtPeriod), QStringLiteral("DbEditEndDate"));
    DbEditPeriodDesc = Named(new QLineEdit(TabShtPeriod), QStringLiteral("DbEditPeriodDesc"));
    periodFields->addWidget(new QLabel(FiscalYearCaption, TabShtPeriod), 0, 0);
    periodFields->addWidget(DbEditPeriod, 0, 1);
    periodFields->addWidget(new QLabel(BeginDateCaption, TabShtPeriod), 1, 0);
    periodFields->addWidget(DbEditBeginDate, 1, 1);
    periodFields->addWidget(new QLabel(EndDateCaption, TabShtPeriod), 2, 0);
    periodFields->addWidget(DbEditEndDate, 2, 1);
    periodFields->addWidget(new QLabel(DescriptionCaption, TabShtPeriod), 3, 0);
    periodFields->addWidget(DbEditPeriodDesc, 3, 1);
    periodLayout->addLayout(periodFields);
    BindLineEdit(DbEditPeriod, m_period, QStringLiteral("Fiscal_Year"));
    BindSolarDateEdit(DbEditBeginDate, m_period, QStringLiteral("Begin_Period"));
    BindSolarDateEdit(DbEditEndDate, m_period, QStringLiteral("End_Period"));
    BindLineEdit(DbEditPeriodDesc, m_period, QStringLiteral("Descriptions"));
    DBGridPeriod = Named(new DBGrid(TabShtPeriod), QStringLiteral("DBGridPeriod"));
    DBGridPeriod->setDataSource(m_period);
    // Firm_Code is listed but hidden, so the link to the firm is among the columns without being
    // shown.
    DBGridPeriod->setColumns({{QStringLiteral("Period_Code"), PeriodCodeTitle, 80, true, true},
                              {QStringLiteral("Firm_Code"), QStringLiteral("Firm_Code"), 80, true, false},
                              {QStringLiteral("Fiscal_Year"), FiscalYearCaption, 80, true, true},
                              {QStringLiteral("Begin_Period"), BeginDateCaption, 100, true, true},
                              {QStringLiteral("End_Period"), EndDateCaption, 100, true, true},
                              {QStringLiteral("Descriptions"), DescriptionCaption, 200, true, true}});
    DBGridPeriod->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridPeriod->setSelectionBehavior(QAbstractItemView::SelectRows);
    periodLayout->addWidget(DBGridPeriod);
    pgCtrlFirm->addWidget(TabShtPeriod);

    connect(DBNavigatorFirm, &DBNavigator::clicked, this, [this](TNavigateBtn b) { FirmNavigatorClicked(b); });
    connect(DBNavigatorPeriod, &DBNavigator::clicked, this, [this](TNavigateBtn b) { PeriodNavigatorClicked(b); });
    connect(SpeedBtnPeriod, &QToolButton::clicked, this, &TfrmFirm::SpeedBtnPeriodClick);
    // A double click on a firm takes the same path as the period button, including the check that
    // may refuse to leave the page.
    connect(DBGridFirm, &QAbstractItemView::doubleClicked, this, &TfrmFirm::SpeedBtnPeriodClick);
    // The logo label is not bound to the data source, so a click on a row has to redraw it
    // explicitly.
    connect(DBGridFirm, &QAbstractItemView::clicked, this, &TfrmFirm::ShowImage);
    connect(SpeedBtnFirm, &QToolButton::clicked, this, &TfrmFirm::SpeedBtnFirmClick);
    connect(SpeedBtnHelp, &QToolButton::clicked, this, [] { OpenHelpAtPage(HelpPage); });
    connect(SpeedBtnExit, &QToolButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(SpeedBtnChangeLanguage, &QToolButton::clicked, this, &TfrmFirm::SpeedBtnChangeLanguageClick);
    connect(SpeedBtnSelectNewImage, &QToolButton::clicked, this, &TfrmFirm::SpeedBtnSelectNewImageClick);
    connect(SpeedBtnDeleteImage, &QToolButton::clicked, this, &TfrmFirm::SpeedBtnDeleteImageClick);
    DbEditPeriod->installEventFilter(this);
    AcceptLocalDigits(DbEditPeriod);
    DBEditLatinName->installEventFilter(this);
}

TfrmFirm::~TfrmFirm() = default;

int TfrmFirm::ShowForm()
{
    return exec();
}

// Keys go to the navigator of the page in view, so a shortcut does not act on the table of the
// hidden page.
DBNavigator *TfrmFirm::keyNavigator() const
{
    return pgCtrlFirm->currentIndex() == 0 ? DBNavigatorFirm : DBNavigatorPeriod;
}

// Each showing starts on the firm page with the Persian keyboard, whatever the last one ended on.
// The mask is set only if it differs, because setting it makes the box process its text again.
void TfrmFirm::showEvent(QShowEvent *event)
{
    const QString mask = ToQtInputMask(LatinNameMask);
    if (DBEditLatinName->inputMask() != mask)
        DBEditLatinName->setInputMask(mask);
    SetLanguage(1);
    SetActivePage(0);
    DataWindow::showEvent(event);
    SetDBControlsAlignment(this, Qt::AlignRight | Qt::AlignAbsolute);
    ShowImage();
}

// Switches without asking whether the page may be left; callers that need that check make it
// first. Only the button leading to the other page is visible. The names are read again at each
// switch, so the period page shows the firm that was current when it was opened.
void TfrmFirm::SetActivePage(int Index)
{
    pgCtrlFirm->setCurrentIndex(Index);
    const bool firmPage = Index == 0;
    SpeedBtnPeriod->setVisible(firmPage);
    SpeedBtnFirm->setVisible(!firmPage);
    // The firm cannot change while its periods are shown, so its names are copied, not bound.
    const QString firmName = DM_Tables->Tbl_Firm.value(QStringLiteral("Firm_Name")).asString();
    LblFirmName->setText(firmName);
    LblFirmLatinName->setText(DM_Tables->Tbl_Firm.value(QStringLiteral("Latin_Name")).asString());
    setWindowTitle(firmPage ? FirmPageCaption : PeriodPageCaptionOpen + firmName + PeriodPageCaptionClose);
}

void TfrmFirm::SpeedBtnPeriodClick()
{
    // The rule answers with a message, and an empty one means the page may be left. The page must
    // not change before this check, or the periods could be shown for a firm the rule has not
    // accepted.
    const QString refusal = FirmPageLeaveRefusal(DM_Tables->Tbl_Firm);
    if (!refusal.isEmpty()) {
        ShowMessageDlg(refusal, mtWarning, mbOK);
        return;
    }
    SetActivePage(1);
    DbEditPeriod->setFocus();
}

void TfrmFirm::SpeedBtnFirmClick()
{
    // The same check in the other direction, this time on the period table, before the firm page
    // becomes reachable again.
    const QString refusal = PeriodPageLeaveRefusal(DM_Tables->Tbl_Period);
    if (!refusal.isEmpty()) {
        ShowMessageDlg(refusal, mtWarning, mbOK);
        return;
    }
    SetActivePage(0);
    DbEditFirmName->setFocus();
}

void TfrmFirm::FirmNavigatorClicked(int Button)
{
    // The click is reported even if the insert did not happen, so the table's state decides.
    // Without this test the defaults would be written over an existing firm.
    if (Button != nbInsert || DM_Tables->Tbl_Firm.state() != DataSet::State::Insert)
        return;
    // The picture on screen belongs to the firm that was current before the insert.
    ImgArm->clear();
    if (FillNewFirm(DM_Tables->Tbl_Firm))
        DbEditFirmName->setFocus();
}

void TfrmFirm::PeriodNavigatorClicked(int Button)
{
    if (Button != nbInsert && Button != nbEdit)
        return;
    DataSet &period = DM_Tables->Tbl_Period;
    if (!period.isEditing())
        return; // a rule refused the action
    // The last argument tells the rule whether this is an insert or an edit. A refusal ends here,
    // before any default is put in the row.
    const QString refusal = CheckPeriodAction(DM_Tables->Tbl_Firm, period, Button == nbInsert);
    if (!refusal.isEmpty()) {
        ShowMessageDlg(refusal, mtWarning, mbOK);
        return;
    }
    if (Button == nbInsert) {
        // The defaults go in before the text is selected, so the selection covers the proposed
        // year. An edit keeps the year it has.
        FillNewPeriod(DM_Tables->Tbl_Firm, period);
        DbEditPeriod->setFocus();
        // The proposed year fills the box's four places: selected, the digits typed replace it.
        DbEditPeriod->selectAll();
    }
}

// 0 stands for English and other values for Persian in the label. Keyboard, label and remembered
// value change together, so the switch button always starts from what the label shows.
void TfrmFirm::SetLanguage(int Language)
{
    m_language = Language;
    SwitchKeyboardLayout(Language);
    LblLanguage->setText(Language == 0 ? EnglishLanguage : PersianLanguage);
}

void TfrmFirm::SpeedBtnChangeLanguageClick()
{
    SetLanguage(m_language == 0 ? 1 : 0);
}

// Only unwanted keys in the year box are swallowed. The focus branches do their work and let the
// event go on to the base class, since the boxes need it to show the cursor and complete their own
// focus handling.
bool TfrmFirm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DbEditPeriod && event->type() == QEvent::KeyPress) {
        // Only digits reach the year box (a Persian keyboard's too, which reach it as Latin
        // digits); every other key that types is dropped, Backspace too.
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Keys without printable text, such as Tab, Enter and the arrows, pass, so that moving
        // about still works. Of the rest, "5" and a Persian five pass because LatinDigit maps both
        // into the range 0 to 9, while "a" is dropped. Backspace has to be named, as its text is
        // not printable.
        const bool typesText = key->key() == Qt::Key_Backspace || (!text.isEmpty() && text.at(0).isPrint());
        if (typesText && !(text.size() == 1 && LatinDigit(text.at(0)) >= u'0' && LatinDigit(text.at(0)) <= u'9'))
            return true;
    }
    if (watched == DbEditPeriod && event->type() == QEvent::FocusIn) {
        // A full box takes no digit and Backspace never reaches it: entering it selects the year,
        // so that typing replaces it (after a click, once the click has placed the cursor).
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason)
            QTimer::singleShot(0, this, [this] {
                if (DbEditPeriod->hasFocus())
                    DbEditPeriod->selectAll();
            });
        else
            DbEditPeriod->selectAll();
    }
    // The year is passed on when the box is left, not at each key, so that the beginnings of a
    // year are not taken for a year while it is being typed.
    if (watched == DbEditPeriod && event->type() == QEvent::FocusOut)
        SetPeriodYearRange(DM_Tables->Tbl_Period, DbEditPeriod->text());
    // The box switches the keyboard only while the firm row is being edited. In browse, entering
    // it leaves language and selection alone.
    if (watched == DBEditLatinName && event->type() == QEvent::FocusIn && DM_Tables->Tbl_Firm.isEditing()) {
        // Entered by a click, the box first takes the click (which places the cursor and would
        // undo the selection); the text is selected and the keyboard switched once it has.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason) {
            // The same delay as for the year box, with the same focus check: switching to English
            // after the focus has moved on would leave the next box with the wrong keyboard.
            QTimer::singleShot(0, this, [this] {
                if (DBEditLatinName->hasFocus())
                    EnterLatinName();
            });
        } else {
            EnterLatinName();
        }
    }
    // Leaving the box restores Persian however it was left and whatever the change button was last
    // set to, as the other text boxes are filled in Persian.
    if (watched == DBEditLatinName && event->type() == QEvent::FocusOut)
        SetLanguage(1);
    return DataWindow::eventFilter(watched, event);
}

void TfrmFirm::EnterLatinName()
{
    DBEditLatinName->selectAll();
    SetLanguage(0);
}

void TfrmFirm::ShowImage()
{
    // The firm table may open while the window is still being built (its grid attaches first).
    if (!ImgArm || !SpeedBtnDeleteImage)
        return;
    // Read from the current row each time, so the label follows the table and not the last picture
    // chosen.
    const QByteArray arm = DM_Tables->Tbl_Firm.value(QStringLiteral("Arm")).value().toByteArray();
    QImage logo;
    // An empty field and bytes that do not decode as JPEG end alike: a blank label and a disabled
    // delete button.
    if (!arm.isEmpty() && logo.loadFromData(arm, "JPEG")) {
        // The proportions are kept, so a picture of 200 by 100 is drawn at 100 by 50 in the square
        // label, centred by its alignment.
        ImgArm->setPixmap(QPixmap::fromImage(logo.scaled(ImgArm->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        SpeedBtnDeleteImage->setEnabled(true);
    } else {
        ImgArm->clear();
        SpeedBtnDeleteImage->setEnabled(false);
    }
}

void TfrmFirm::SpeedBtnSelectNewImageClick()
{
    // An absent picker and a cancelled dialog both give an empty name, which ends the action
    // without a message.
    const QString file = PickImageFile ? PickImageFile(JpegFileFilter) : QString();
    if (file.isEmpty())
        return;
    QImage picture;
    // Both tests are needed: the name alone does not prove the content, and decoding here, before
    // the save, keeps an unreadable file out of the firm row.
    if (!IsJpegFileName(file) || !picture.load(file, "JPEG")) {
        ShowMessageDlg(MsgOnlyJpegPictures, mtWarning, mbOK);
        return;
    }
    // When the save fails, the label and FirmLogo keep the old picture, so the screen does not run
    // ahead of the row.
    if (!SaveImageToTable(DM_Tables->Tbl_Firm, QStringLiteral("Arm"), file))
        return;
    ShowImage();
    // FirmLogo takes the picture at its full size; the scaled copy exists only in the label.
    FirmLogo = picture;
}

void TfrmFirm::SpeedBtnDeleteImageClick()
{
    DeleteFirmImage(DM_Tables->Tbl_Firm);
    // Redrawing from the row, instead of just clearing the label, also brings the delete button
    // into line with what the row now holds.
    ShowImage();
}

// Runs for the exit button, Escape and the window's close box alike. FinishEntries must come
// before the period's post, so that the date boxes are dealt with before the row is saved. The
// period is handled first, and if it is refused the firm is not posted at all.
void TfrmFirm::done(int result)
{
    // Pending rows are saved first; a refused save keeps the window open, and so does a
    // date box holding a text that is no date.
    if (DM_Tables->Tbl_Period.isEditing()
        && (!FinishEntries(this, &DM_Tables->Tbl_Period) || !DM_Tables->Tbl_Period.post()))
        return;
    // Reached once no period edit is pending. A refused post returns without calling the base
    // class, so the dialog's event loop goes on and the user can correct the row.
    if (DM_Tables->Tbl_Firm.isEditing() && !DM_Tables->Tbl_Firm.post())
        return;
    DataWindow::done(result);
}

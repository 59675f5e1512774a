#pragma once

// The program's contacts with the desktop and the file system that are not settings:
// the daily error log, the administrator check, the help file, screen-capture files,
// the INI files beside the program, export of rows to a spreadsheet and the version text.

#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <exception>
#include <optional>

#include "common/DataTypesUnit.h"

// ---- Texts shown to the user ----
extern const QString MsgHelpFileMissing;       // help opened from F1 or the help command
extern const QString MsgHelpFileMissingAtPage; // help opened at a window's page
extern const QString MsgFileMissingOrInvalid;  // followed by a line break and the file's path
extern const QString MsgRunAsAdministrator;
extern const QString MsgSeasonalDealsUnsupported;
extern const QString MsgExportedWithoutProgram;
extern const QString MsgCalculatorNotFound;

// ---- Error log ----

// Today's log of the current database: database folder + "/ErrorLog/Log(yyyy-mm-dd).txt".
QString ErrorLogFilePath();
// Appends the four lines of one error (CRLF, UTF-8); file errors raise EInOutError.
void LogError(const std::exception &E);
void LogError(const QString &ErrorClass, const QString &Message);
// The class name of an exception as written to the log and shown by the error handler.
QString ExceptionClassName(const std::exception &E);
// The message with passwords, password hashes and connection secrets masked.
QString RedactSecrets(const QString &Message);

// ---- Administrator check ----

// True when the data root is writable (the program never needs more).
bool IsUserAdministrator(const QString &MachineName = QString());
// The start-up check: warns and answers False when the data root is not writable.
bool EnsureAdministrator();

// ---- Desktop ----

// Opens documents and starts programs; the default uses the desktop's services,
// tests install a recorder.
class DesktopLauncher
{
public:
    virtual ~DesktopLauncher() = default;
    virtual bool openUrl(const QUrl &url) = 0;
    // Whether the desktop has a program that opens the file (a spreadsheet for a workbook).
    virtual bool hasProgramFor(const QString &filePath) { (void)filePath; return true; }
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;
    // The same with the program's working folder.
    virtual bool startDetachedIn(const QString &program, const QStringList &arguments, const QString &folder)
    {
        (void)folder;
        return startDetached(program, arguments);
    }
};
// Installs the launcher (not owned); nullptr restores the default. Returns the previous one.
DesktopLauncher *SetDesktopLauncher(DesktopLauncher *launcher);
DesktopLauncher &CurrentDesktopLauncher();

// A file the program ships beside itself (the guide, the tips, the contact details): the data
// folder's own copy when it has one, which an installation may put there, else the one beside the
// program (programFolder, the program's folder when empty); the data folder's path when neither exists.
QString ShippedFilePath(const QString &Relative, const QString &ProgramFolder = QString());
QString HelpFilePath();
// The table beside the help PDF from a window's help page number to the guide's page that
// describes the window (section "Pages", "number=page").
QString HelpPagesFilePath();
// The guide's page for a window's help page number: from the table when there is one (the first
// page, the contents, for a number it lacks), the number itself for a help file without a table.
int HelpGuidePage(int Page);
// Opens the help PDF with the desktop's viewer; warns when it is missing.
void OpenHelpFile(const QString &Name = QString());
// The same at a window's page (HelpGuidePage, given to the viewer HelpViewer.h chooses);
// nothing for page 0.
void OpenHelpAtPage(int Page);

// The calculator's program and arguments: the command line in TARNOLIS_CALCULATOR, else
// the first desktop calculator found on the path; empty when there is none.
QStringList CalculatorCommand();
// Starts the calculator through the launcher; warns and answers False when it cannot.
bool StartCalculator();

// ---- Screen captures ----

// DataPath + "/ScreenShots/" + Solar date and time yyyy-mm-dd--hh-mm-ss + ".jpg".
QString ScreenShotFilePath();
// Saves the picture as JPEG under that name and returns it; failure raises EInOutError.
QString SaveScreenShot(const QImage &picture);

// ---- INI files ----

// A small reader of INI text: [sections] and key=value lines, names compared without
// regard to case, values kept as written (UTF-8; Windows-1256 when the file is not UTF-8).
class TIniFile
{
public:
    static TIniFile FromFile(const QString &path);
    static TIniFile FromBytes(const QByteArray &bytes);

    QStringList keys(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &fallback = QString()) const;

private:
    struct Section {
        QStringList keys; // in file order, as written
        QHash<QString, QString> values; // by folded key
    };
    QHash<QString, Section> m_sections; // by folded name
};

int CountIniSectionKeys(const TIniFile &IniFile, const QString &Section);

QString ServerInfoFilePath();
// What an installation chooses for itself, beside its other data files: "Data/Installation.ini",
// section "Installation". Barcode=1 shows the barcode entry boxes (a shop with a scanner).
QString InstallationFilePath();
bool BarcodeEntryInstalled();
QString TipsFilePath();
// Reads section "Server" of the server information file; a missing key keeps the caller's
// value. A missing file is reported and answers False.
bool ReadServerInfo(int Kind, QString &ServerIP, QString &ServerName, QString &InstanceName);
// One tip picked at random from section "Tips"; Tip is kept when the chosen key is missing.
void GetRandomTip(QString &Tip);
// True when the tips file holds at least one tip.
bool HasTipsOfTheDay();

// ---- Export to a spreadsheet ----

// Rows to export as they are shown: column labels and display texts. A text that reads as a
// figure ("1,500,000", "(3,729,000)", "- 12", "2.5") goes to the sheet as a number; plain digits
// ("500") do only in a column or a row of figures, since elsewhere they are codes and numbers of
// rows.
class TExportSource
{
public:
    virtual ~TExportSource() = default;
    virtual int columnCount() const = 0;
    virtual QString columnLabel(int column) const = 0;
    virtual int rowCount() const = 0;
    virtual QString displayText(int row, int column) const = 0;
    virtual bool figureColumn(int column) const { (void)column; return false; }
    virtual bool figureRow(int row) const { (void)row; return false; }
};

struct TExportTable : TExportSource {
    QStringList Labels;
    QList<QStringList> Rows;
    // Columns of amounts and quantities, by position; rows that are all figures (a block of sums).
    QList<bool> FigureColumns;
    QList<int> FigureRows;

    int columnCount() const override { return int(Labels.size()); }
    QString columnLabel(int column) const override { return Labels.value(column); }
    int rowCount() const override { return int(Rows.size()); }
    QString displayText(int row, int column) const override { return Rows.value(row).value(column); }
    bool figureColumn(int column) const override { return FigureColumns.value(column); }
    bool figureRow(int row) const override { return FigureRows.contains(row); }
};

// The sides of a balance as printed after its size: "بد" what a person owes, "بس" what is owed
// to him.
extern const QString DebitSideText;
extern const QString CreditSideText;

// A printed figure read back: its value and its decimals; nullopt for any other text. A balance
// printed with its side ("3,500 بس") reads as a signed value, debit positive, and keeps its side
// for the cell's format.
struct TExportFigure {
    double Value = 0;
    int Decimals = 0;
    bool Sided = false;
};
std::optional<TExportFigure> ReadExportFigure(const QString &Text, bool PlainDigits);

// Spreadsheet column name of a 0-based column: A..Z, AA, AB, ...
QString ExcelColumnName(int column);
// Writes the sheet, right to left: labels in row 1 (Tahoma, bold, blue, vertically centred),
// the rows from row 2 in Tahoma, figures as numbers with thousands separators (negatives in
// parentheses), other texts (dates among them) as printed; widths fitted to the texts. Failure
// raises EInOutError.
void WriteRowsToXlsx(const TExportSource &Source, const QString &FilePath);
// Writes the rows to a new workbook in the Temp folder of the data folder and opens it
// with the desktop's spreadsheet program; without one, says where the file is. Returns the file
// written.
QString ExportQueryToExcel(const TExportSource &Source);

// The tax office's Access file cannot be written here: says so and answers False.
bool PrepareSeasonalDealsFile(Byte Season, QString &Path);

// ---- Pictures and texts ----

// True when the picture covers at most 60 % of the control.
bool PictureNeedsTiling(QSize Picture, QSize Control);
// The picture repeated over the control's size when it is small, else the picture itself.
QImage TileSmallPicture(const QImage &Picture, QSize Control);

bool ContainsLatinLetters(const QString &Text);
// Moves runs of Latin letters, digits and blanks as units for right-to-left printing.
QString ReorderMixedText(const QString &Text);
// Wraps each stretch of left-to-right text inside a Persian text (a path, a database name, a
// server's message) in a left-to-right embedding (U+202A ... U+202C), so that a right-to-left
// window shows it in its own order. Stretches of bare numbers stay as they are.
QString IsolateLatinRuns(const QString &Text);

// The program's version as four numbers joined by ".".
QString GetFileVersionString();

inline int IfThenInt(bool Flag, int A, int B) { return Flag ? A : B; }
inline double IfThenFloat(bool Flag, double A, double B) { return Flag ? A : B; }
inline QString IfThenStr(bool Flag, const QString &A, const QString &B) { return Flag ? A : B; }

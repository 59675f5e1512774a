#pragma once

// What the firm and fiscal-year form decides, apart from its widgets: the defaults of a new
// firm and a new period, the whole-year range of a typed year, the page-switch checks and the
// firm's logo stored in and cleared from its row.

#include <QString>
#include <QStringList>

class DataSet;

extern const QString FirmFormCaption;
extern const QString FirmPageCaption;
extern const QString PeriodPageCaptionOpen; // + the firm's name + PeriodPageCaptionClose
extern const QString PeriodPageCaptionClose;
extern const QString MsgFinishFirmChanges;
extern const QString MsgNoFirmDefined;
extern const QString MsgFinishPeriodChanges;
extern const QString MsgEnterFirmFirst;
extern const QString MsgOnlyJpegPictures;
extern const QString JpegFileFilter; // "description|pattern"
extern const QStringList FirmTypes;

// The first and last day of the Solar year Year ("yyyy/01/01", "yyyy/12/30" in a leap year
// else "yyyy/12/29").
void WholeYearRange(int Year, QString &Begin, QString &End);

// After the navigator's Insert on the firms: the next code and the default type. False when the
// code could not be found (the insert is cancelled).
bool FillNewFirm(DataSet &Firm);

// After the navigator's Insert or Edit on the periods; empty when it may go on, else the warning
// (the period row has been cancelled).
QString CheckPeriodAction(DataSet &Firm, DataSet &Period, bool Inserting);
// The new period of the firm in today's Solar year.
void FillNewPeriod(DataSet &Firm, DataSet &Period);
// The typed year's whole range, while the period row is edited or inserted.
void SetPeriodYearRange(DataSet &Period, const QString &Year);

// Why the page may not be left now; empty when it may.
QString FirmPageLeaveRefusal(const DataSet &Firm);
QString PeriodPageLeaveRefusal(const DataSet &Period);

// Only a file named *.jpg (any case) is a logo.
bool IsJpegFileName(const QString &FilePath);
// Stores the file in the blob field of the current row (cleared when the file is gone) and
// posts it without the row-save question. False when the post was refused.
bool SaveImageToTable(DataSet &Table, const QString &BlobField, const QString &FilePath);
// Clears the firm's logo, requeries the firms and returns to the same firm (also after a
// refused post). True when the logo is gone.
bool DeleteFirmImage(DataSet &Firm);

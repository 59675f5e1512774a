#pragma once

// The window that carries the previous year into a new one: its backup restored over the new
// year, then the transfer of balances, open cheques and stock (stock/YearOpening.h). Of its three
// pages only the opening one works; the main window shows it alone.

#include <QDialog>

#include "stock/YearOpening.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

extern const QString CloseOpenAccountsCaption;
extern const QString OpeningCaptionTail;     // after the command's caption in the window's title
extern const QString MsgSelectLastBackup;
extern const QString MsgLastBackupMissing;
extern const QString TransferCaption;
extern const QString TransferPrompt;
extern const QString MsgTransferDone;
extern const QString MsgTransferFailed;      // followed by a line break and the failure
extern const QString MsgLeftOutGoods;        // followed by a line per goods item
extern const QString LeftOutGoodsLine;       // %1 code, %2 name, %3 warehouse, %4 quantity
extern const QString MsgYearHasItsOwnRows;   // %1 the latest date, %2 the period's first day
extern const QString MsgReplaceOwnRows;      // %1 a line per kind of row the year holds of its own

class TFrmCloseOpenAccounts : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmCloseOpenAccounts(QWidget *parent = nullptr);

    QTabWidget *PgControlCloseOpenAccounts;
    QWidget *TSCloseTemporary, *TSClosePermanent, *TSOpneAccounts;
    QGroupBox *GrpBoxRestoreDB;
    QLabel *Label4;
    QLineEdit *EditSelectLastBackup;
    QPushButton *BitBtnSelectLastBackup, *SpeedBtnRestoreDB;
    QGroupBox *GrpBoxOpeningAccounts;
    QPushButton *SpeedBtnOpenPermanent;
    QLabel *Label3;
    QPushButton *BitBtnExit, *BitBtnHelp;

    // One page shown, its tab alone (index 2: the opening page), under the command's caption.
    void ShowPage(int Index, const QString &CommandCaption);

    void BitBtnSelectLastBackupClick();
    // Refuses a year that holds rows of its own period; else restores the backup on a worker
    // thread. The transfer is enabled once the restore has succeeded.
    void SpeedBtnRestoreDBClick();
    // The transfer on a worker thread under the progress window; its outcome in a message.
    void SpeedBtnOpenPermanentClick();

    // The ribbon command: a new window on the opening page, shown modally and freed.
    static void ShowOpeningPage(QWidget *Parent);

signals:
    void RestoreFinished(bool Succeeded);
};

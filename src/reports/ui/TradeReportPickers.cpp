/*
 * Gives the reports one replaceable set of pickers for people, accounts and banks. A single static
 * pointer holds the installed set; ReportPickers reads it, so a set must be installed before the
 * first request. The program's own set opens the selection dialogs over the active window and
 * turns what was chosen into codes, with 0 standing for no choice.
 */
#include "reports/ui/TradeReportPickers.h"

#include <QApplication>
#include <QPushButton>
#include <QStringList>

#include "accounting/ui/SearchAccountsForm.h"
#include "accounting/ui/SelectBankForm.h"
#include "accounting/ui/SelectPeopleForm.h"

namespace {

// Returns a reference to the pointer itself, so the same function serves for reading and replacing
// it; the set pointed to is not owned.
TReportPickers *&installed()
{
    static TReportPickers *pickers = nullptr;
    return pickers;
}

// Parts that are not numbers convert to 0 and are dropped: "12, x, 15" gives 12 and 15.
QList<std::int64_t> codesOf(const QString &list)
{
    QList<std::int64_t> codes;
    for (const QString &part : list.split(u',', Qt::SkipEmptyParts))
        if (const std::int64_t code = part.trimmed().toLongLong(); code != 0)
            codes << code;
    return codes;
}

// Any other level yields 0, which PickAccounts strips and so reports as nothing picked.
std::int64_t codeAtLevel(const TAccounts &a, TAccountKind level)
{
    switch (level) {
    case Group: return a.GroupCode;
    case General: return a.GeneralCode;
    case Subsidiary: return a.SubsidiaryCode;
    default: return 0;
    }
}

// The pickers of the program, over the window that asks.
class ProgramReportPickers : public TReportPickers
{
public:
    bool PickPeople(TPersonType Kind, QList<std::int64_t> &Codes) override
    {
        TFrmSelectPeople picker(Kind, QApplication::activeWindow());
        picker.SpeedBtnEditPeople->hide();
        picker.BtnMultiSelect->show();
        if (picker.exec() != QDialog::Accepted)
            return false;
        const TPeopleRec &chosen = picker.SelectedPerson;
        // A multiple choice takes precedence over the single person. Cancelling leaves Codes
        // untouched, while accepting without a usable code empties it and returns false.
        Codes = !chosen.MultiSelect.isEmpty() ? codesOf(chosen.MultiSelect) : QList<std::int64_t>{chosen.PeolpeCode};
        Codes.removeAll(0);
        return !Codes.isEmpty();
    }

    bool PickAccounts(TAccountKind Level, const SqlCondition &Restriction, bool Many, QList<std::int64_t> &Codes) override
    {
        TfrmSearchAccounts picker(Level, QApplication::activeWindow());
        picker.AccountSearchCondition = Restriction;
        picker.BtnMultiSelect->show();
        if (picker.exec() != QDialog::Accepted)
            return false;
        const TAccounts &chosen = picker.Accounts;
        Codes = Many && !chosen.MultiSelect.isEmpty() ? codesOf(chosen.MultiSelect) : QList<std::int64_t>{codeAtLevel(chosen, Level)};
        Codes.removeAll(0);
        return !Codes.isEmpty();
    }

    bool PickBank(TBankRec &Bank) override
    {
        TFrmSelectBank picker(QApplication::activeWindow());
        picker.SpeedBtnEditBank->hide();
        picker.exec();
        Bank = picker.SelectedBank;
        // The outcome is judged by the bank's code, not by the dialog's result; Bank is
        // overwritten either way.
        return Bank.BankCode != 0;
    }
};

} // namespace

TReportPickers &ReportPickers()
{
    if (!installed())
        qFatal("TReportPickers: no report pickers are installed");
    return *installed();
}

TReportPickers *InstallReportPickers(TReportPickers *Pickers)
{
    // Hands back the former set so that a caller can put it back later.
    return std::exchange(installed(), Pickers);
}

void InstallProgramReportPickers()
{
    // Static, because the installed pointer must stay valid after this function returns.
    static ProgramReportPickers pickers;
    InstallReportPickers(&pickers);
}

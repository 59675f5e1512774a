/*
 * Routes the trade windows' requests through a chain of handlers, so a test can answer some of
 * them and leave the rest. Constructing a script installs it and remembers the handler it
 * replaced; a request runs the matching function if one is set, else goes down the chain until
 * some handler answers. Where nothing was installed before, the chain ends in a handler that
 * records a test failure. Person and Accounts build ready-made pick functions that read the open
 * database, so the rows they name must exist there when the pick happens, not when the script is
 * written.
 */
#pragma once

// Stands in for the windows the trade windows ask for while it lives: each request is answered
// by the function set for it, else passed on to what was installed before. Under every script
// the test programs install UnscriptedTradeWindows, so a request that no script answers fails
// the test (and chooses nothing) instead of opening a window nobody closes. Scopes nest.
//
//     ScriptedTradeWindows trade;
//     trade.pickPerson = ScriptedTradeWindows::Person(buyer);
//     trade.pickAccount = ScriptedTradeWindows::Accounts({301, Rent}); // a general account, then a subsidiary
//     trade.print = [&](const TTradePrintRequest &r) { asked.push_back(r); return true; };

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/DataTypesUnit.h"
#include "data/MethodsUnit.h"
#include "trade/TradeWindowRequests.h"

// Every request fails the test: the bottom of the scripts.
class UnscriptedTradeWindows : public TTradeWindowRequests
{
public:
    // The output arguments are left as the caller passed them; the false result alone says that
    // nothing was picked.
    bool PickAccount(int, const SqlCondition &, TPickedAccount &) override { return unscripted("pick an account"); }
    bool PickPerson(std::int64_t &, QString &) override { return unscripted("pick a person"); }
    bool PickPlanPerson(std::int64_t &, QString &) override { return unscripted("pick a plan's customer"); }
    bool PickBank(TBankRec &) override { return unscripted("pick a bank"); }
    bool PickChequeLeaf(TCheckInfo &) override { return unscripted("pick a cheque leaf"); }
    bool PickReceivedCheque(const SqlCondition &, bool, TCheckInfo &) override { return unscripted("pick a received cheque"); }
    bool PickInstallment(std::int64_t, const QString &, TPickedInstallment &) override
    {
        return unscripted("pick an installment");
    }
    void ShowGoods() override { unscripted("show the goods"); }
    void ShowWarehouses() override { unscripted("show the warehouses"); }
    void ShowPayoffs(TSettlementKind, std::int64_t) override { unscripted("show a person's receipts or payments"); }
    void ShowWarningSettings() override { unscripted("show the settings"); }
    void ShowPlanEditor() override { unscripted("show the plan editor"); }
    void ShowReceivedCheques(const QString &) override { unscripted("show the received cheques"); }
    bool Print(const TTradePrintRequest &) override { return unscripted("print a document"); }

private:
    // Returns false so that the bool requests can hand the result straight back as "nothing
    // chosen"; the void ones drop it. The failure is non-fatal, so the code under test carries on
    // as if the user had left the window.
    static bool unscripted(const char *what)
    {
        ADD_FAILURE() << "the trade windows were asked to " << what << " and no script answers it";
        return false;
    }
};

class ScriptedTradeWindows : public TTradeWindowRequests
{
public:
    // m_previous is declared last, so the function members already exist, still empty, when this
    // object becomes the installed handler.
    ScriptedTradeWindows() : m_previous(InstallTradeWindowRequests(this)) {}
    ~ScriptedTradeWindows() override
    {
        // Installing returns the handler being replaced, which must be this one. If an outer
        // script ended before an inner one, the call would return the inner script and the test
        // would fail. The swap happens in any case, while the function members are still alive.
        EXPECT_EQ(InstallTradeWindowRequests(m_previous), this) << "trade window scripts ended out of order";
    }
    ScriptedTradeWindows(const ScriptedTradeWindows &) = delete;
    ScriptedTradeWindows &operator=(const ScriptedTradeWindows &) = delete;

    using PersonPick = std::function<bool(std::int64_t &Code, QString &Name)>;
    using AccountPick = std::function<bool(int Level, const SqlCondition &Condition, TPickedAccount &Picked)>;

    // An empty function means "not scripted" and passes the request on. A function that is set
    // answers for good: when it returns false, the request counts as cancelled and is not offered
    // to the previous handler.
    AccountPick pickAccount;
    PersonPick pickPerson;
    PersonPick pickPlanPerson;
    std::function<bool(TBankRec &Picked)> pickBank;
    std::function<bool(TCheckInfo &Picked)> pickChequeLeaf;
    std::function<bool(const SqlCondition &Condition, bool ForPayment, TCheckInfo &Picked)> pickReceivedCheque;
    std::function<bool(std::int64_t PersonCode, const QString &FullName, TPickedInstallment &Picked)> pickInstallment;
    std::function<void()> showGoods;
    std::function<void()> showWarehouses;
    std::function<void(TSettlementKind Kind, std::int64_t PersonCode)> showPayoffs;
    std::function<void()> showWarningSettings;
    std::function<void()> showPlanEditor;
    std::function<void(const QString &Serial)> showReceivedCheques;
    std::function<bool(const TTradePrintRequest &Request)> print;

    // The person of a code, as the people picker hands it over; nothing when there is none.
    static PersonPick Person(std::int64_t code)
    {
        // The code is captured by value, so the function can outlive the call that made it. The
        // query runs anew at each pick and therefore sees a person added or renamed after the
        // script was set.
        return [code](std::int64_t &Code, QString &Name) {
            QVariantList row;
            // A failed query and a missing person both return false before Code or Name is
            // written, so the caller's values survive.
            if (!TMethods::ReadFirstRow(
                    SqlCondition(QStringLiteral("SELECT FullName FROM Jobs_People WHERE Person_Code = ?"), {qlonglong(code)}),
                    row)
                || row.isEmpty())
                return false;
            Code = code;
            Name = row.first().toString();
            return true;
        };
    }

    // Picks in turn, each the account of the next code from the account picker's own list for
    // the level and the caller's condition (0: the user leaves the picker); nothing when the list
    // does not offer the code. A pick beyond the codes fails the test.
    static AccountPick Accounts(const QList<std::int64_t> &codes)
    {
        // The remaining codes are shared through a pointer because std::function copies its
        // target: all copies then draw from one list instead of each starting again at the first
        // code.
        auto left = std::make_shared<QList<std::int64_t>>(codes);
        return [left](int Level, const SqlCondition &Condition, TPickedAccount &Picked) {
            if (left->isEmpty()) {
                ADD_FAILURE() << "an account was picked beyond the scripted codes";
                return false;
            }
            // A code is used up by its pick even when the list does not offer it. With {301, 0},
            // the first pick looks for 301, the second returns false without a query, and a third
            // fails the test.
            const std::int64_t code = left->takeFirst();
            return code != 0 && AccountOfList(code, Level, Condition, Picked);
        };
    }

    bool PickAccount(int Level, const SqlCondition &Condition, TPickedAccount &Picked) override
    {
        return pickAccount ? pickAccount(Level, Condition, Picked) : previous().PickAccount(Level, Condition, Picked);
    }
    bool PickPerson(std::int64_t &Code, QString &Name) override
    {
        return pickPerson ? pickPerson(Code, Name) : previous().PickPerson(Code, Name);
    }
    bool PickPlanPerson(std::int64_t &Code, QString &Name) override
    {
        return pickPlanPerson ? pickPlanPerson(Code, Name) : previous().PickPlanPerson(Code, Name);
    }
    bool PickBank(TBankRec &Picked) override { return pickBank ? pickBank(Picked) : previous().PickBank(Picked); }
    bool PickChequeLeaf(TCheckInfo &Picked) override
    {
        return pickChequeLeaf ? pickChequeLeaf(Picked) : previous().PickChequeLeaf(Picked);
    }
    bool PickReceivedCheque(const SqlCondition &Condition, bool ForPayment, TCheckInfo &Picked) override
    {
        return pickReceivedCheque ? pickReceivedCheque(Condition, ForPayment, Picked)
                                  : previous().PickReceivedCheque(Condition, ForPayment, Picked);
    }
    bool PickInstallment(std::int64_t PersonCode, const QString &FullName, TPickedInstallment &Picked) override
    {
        return pickInstallment ? pickInstallment(PersonCode, FullName, Picked)
                               : previous().PickInstallment(PersonCode, FullName, Picked);
    }
    // Both branches are void expressions, which lets the conditional stand as a whole statement;
    // the void requests below follow the same pattern.
    void ShowGoods() override { showGoods ? showGoods() : previous().ShowGoods(); }
    void ShowWarehouses() override { showWarehouses ? showWarehouses() : previous().ShowWarehouses(); }
    void ShowPayoffs(TSettlementKind Kind, std::int64_t PersonCode) override
    {
        showPayoffs ? showPayoffs(Kind, PersonCode) : previous().ShowPayoffs(Kind, PersonCode);
    }
    void ShowWarningSettings() override { showWarningSettings ? showWarningSettings() : previous().ShowWarningSettings(); }
    void ShowPlanEditor() override { showPlanEditor ? showPlanEditor() : previous().ShowPlanEditor(); }
    void ShowReceivedCheques(const QString &Serial) override
    {
        showReceivedCheques ? showReceivedCheques(Serial) : previous().ShowReceivedCheques(Serial);
    }
    bool Print(const TTradePrintRequest &Request) override { return print ? print(Request) : previous().Print(Request); }

private:
    static bool AccountOfList(std::int64_t code, int Level, const SqlCondition &Condition, TPickedAccount &Picked)
    {
        // Level 2 means general and 3 subsidiary; every other level is treated as detail.
        const TAccountKind kind = Level == 2 ? General : Level == 3 ? Subsidiary : Detail;
        QSqlQuery list;
        if (!TMethods::OpenSQLQuery(list, TMethods::OpenSearchAcountsQuery(Condition, kind)))
            return false;
        // Looks the column up by name in the current row. A name the query does not return gives
        // an invalid QVariant, which reads as 0 or an empty string below rather than stopping the
        // pick.
        const auto column = [&list](const QString &name) {
            const int index = list.record().indexOf(name);
            return index < 0 ? QVariant() : list.value(index);
        };
        while (list.next()) {
            // Compares the code column of the level asked for, so 301 at level 2 matches a general
            // account and at level 3 a subsidiary one. The first match wins.
            if (column(TMethods::AccountCodeColumn(kind)).toLongLong() != code)
                continue;
            // The codes of the levels above come from the same row, and those below the picked
            // level are set to 0. A subsidiary pick thus fills GeneralCode and SubCode and leaves
            // DetailCode 0, whatever Picked held before.
            Picked.GeneralCode = column(QStringLiteral("General_Code")).toLongLong();
            Picked.SubCode = kind == General ? 0 : column(QStringLiteral("Sub_Code")).toLongLong();
            Picked.DetailCode = kind == Detail ? column(QStringLiteral("Detail_Code")).toLongLong() : 0;
            Picked.Name = column(kind == General      ? QStringLiteral("GenAcc_Name")
                                 : kind == Subsidiary ? QStringLiteral("SubAcc_Name")
                                                      : QStringLiteral("DetAcc_Name"))
                              .toString();
            // Only a subsidiary pick carries a unit; for the other kinds the text is cleared so
            // that no earlier pick's unit remains.
            Picked.Unit = kind == Subsidiary ? column(QStringLiteral("Unit_Name")).toString() : QString();
            return true;
        }
        // The list was read to its end without the code, and Picked is unchanged.
        return false;
    }

    // Gives the next handler down the chain. It is asked for only when a request has no function
    // set, so a fully scripted test never reaches it.
    TTradeWindowRequests &previous()
    {
        if (m_previous)
            return *m_previous;
        // Built on first use and kept until the program ends, so the returned reference stays
        // valid.
        static UnscriptedTradeWindows unscripted;
        return unscripted;
    }

    // Not owned, and null when nothing was installed before. The handler it points to must outlive
    // this scope, since requests are passed to it and the destructor installs it again.
    TTradeWindowRequests *m_previous;
};

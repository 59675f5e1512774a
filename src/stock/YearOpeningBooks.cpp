/*
 * Carries the previous year's accounts into the new year's books in two steps that the caller must
 * keep in order. ReadClosingBooks sums the final documents into net balances per account, moves
 * the income and expense classes into the capital account, and leaves the result in a TYearBooks.
 * IssueOpeningDocument later writes those entries as one temporary document with its rows, so the
 * old documents can be removed in between. The remaining functions list the documents that are not
 * final and build the texts shown to the user. Nothing here starts or ends a transaction, so
 * undoing a half-finished step is up to the caller.
 */
#include "stock/YearOpeningBooks.h"

#include <QStringList>
#include <QVariant>

#include <map>
#include <tuple>

#include "data/AccountNamePhrases.h"
#include "data/DmRulesDocuments.h"
#include "data/MethodsAccountingReports.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/TableNames.h"

namespace Stock {

// Stored in the document's Method column, so a change here affects only documents issued
// afterwards.
const QString OpeningDocumentKind = QStringLiteral("افتتاحيه");
const QString OpeningDocumentDescription = QStringLiteral("سند افتتاحيه: مانده حسابهاي ترازنامه اي سال مالي قبل");
const QString MsgNoCapitalAccount = QStringLiteral("سود يا زيان سال مالي قبل به حساب سرمايه بسته مي شود، ولي حساب معيني به نام «%1» "
                                                   "در کدينگ نيست؛ لطفاً آن را تعريف نماييد.");

namespace {

namespace G = Db::GeneralAcc_Document;
namespace D = Db::DetailAcc_Document;
namespace A = Db::General_Accounts;
namespace R = Db::Group_Accounts;
namespace S = Db::Subsidiary_Accounts;

const QString MsgUnfinishedDocuments = QStringLiteral("اسناد زير قطعي نيستند و به سال مالي جديد منتقل نمي شوند:");
const QString TemporaryDocumentsLine = QStringLiteral("اسناد موقت: %1");
const QString NoteDocumentsLine = QStringLiteral("يادداشتها: %1");
const QString MsgContinueOpening = QStringLiteral("آيا با انتقال حسابها موافقيد؟");
const QString MsgOpeningDocumentIssued = QStringLiteral("سند افتتاحيه شماره %1 به تاريخ %2 با وضعيت «موقت» صادر شد.");

using TAccountKey = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>; // group, general, sub, detail

// The capital account the profit closes into: the subsidiary account named as the opening
// capital, one of an equity group (class 5) first.
QSqlError capitalAccount(QSqlDatabase &db, TAccountKey &key, bool &found)
{
    found = false;
    QList<QVariantList> rows;
    // The left join keeps an account whose group is missing, with class 0. Ordering by subsidiary
    // code makes the lowest code win when several names match.
    if (QSqlError error = ProcReadRows(db, SqlCondition(QStringLiteral("SELECT S.%1, S.%2, S.%3, S.%4, COALESCE(R.%5, 0) FROM %6 S "
                                                                       "LEFT JOIN %7 R ON R.%8 = S.%1 ORDER BY S.%3")
                                                            .arg(S::Group_Code, S::General_Code, S::Sub_Code, S::SubAcc_Name,
                                                                 R::Group_Class, S::Table, R::Table, R::Group_Code)),
                                       rows);
        error.isValid())
        return error;
    // The first pass accepts only accounts in a class 5 group. The second accepts a matching name
    // in whatever class, so a chart without proper group classes still gets an account.
    for (int pass = 0; pass < 2 && !found; ++pass)
        for (const QVariantList &row : rows) {
            const bool equity = row.at(4).toInt() == 5;
            if ((pass == 0 && !equity) || !NameContainsPhrase(row.at(3).toString(), PhraseInitialCapital))
                continue;
            // Detail 0 puts the profit on the subsidiary account itself, not on one of its detail
            // accounts.
            key = {row.at(0).toLongLong(), row.at(1).toLongLong(), row.at(2).toLongLong(), 0};
            found = true;
            break;
        }
    // Finding no account is not an error here: found stays false and the caller decides whether
    // that matters.
    return QSqlError();
}

QString numbers(const QList<std::int64_t> &codes)
{
    QStringList texts;
    for (std::int64_t code : codes)
        texts << QString::number(code);
    return texts.join(QStringLiteral("، "));
}

} // namespace

QSqlError ReadClosingBooks(QSqlDatabase &db, const QString &periodStart, TYearBooks &books, QString &Refusal)
{
    books = TYearBooks();
    // Emptied first, so that text in it after the call means a refusal and not a failed query.
    Refusal.clear();
    // A row's group is its general account's when the row does not say it.
    const SqlCondition query(
        QStringLiteral("SELECT COALESCE(NULLIF(D.%1, 0), A.%2, 0) AS GroupCode, COALESCE(D.%3, 0), COALESCE(D.%4, 0), "
                       "COALESCE(D.%5, 0), COALESCE(R.%6, 0), CAST(SUM(COALESCE(D.%7, 0)) AS BIGINT), "
                       "CAST(SUM(COALESCE(D.%8, 0)) AS BIGINT) "
                       "FROM %9 D INNER JOIN %10 H ON H.%11 = D.%11 "
                       "LEFT JOIN %12 A ON A.%13 = D.%3 "
                       "LEFT JOIN %14 R ON R.%15 = COALESCE(NULLIF(D.%1, 0), A.%2) "
                       "WHERE H.%16 = ? AND H.%17 < ? "
                       "GROUP BY COALESCE(NULLIF(D.%1, 0), A.%2, 0), COALESCE(D.%3, 0), COALESCE(D.%4, 0), COALESCE(D.%5, 0), "
                       "COALESCE(R.%6, 0) ORDER BY 1, 2, 3, 4")
            .arg(D::Group_Code, A::Group_Code, D::General_Code, D::Sub_Code, D::Detail_Code, R::Group_Class, D::Debit, D::Credit,
                 D::Table)
            .arg(G::Table, G::GenDoc_Code, A::Table, A::General_Code, R::Table, R::Group_Code, G::Doc_Type, G::Event_Date),
        {DocStateFinal, periodStart});
    // Columns 0 to 3 are the account codes, 4 the group class, 5 and 6 the debit and credit sums.
    // Dates are compared as text, which works only for zero-padded year/month/day: "1404/12/29" is
    // before "1405/01/01", and a document dated on the first day itself is left out.
    QList<QVariantList> rows;
    if (QSqlError error = ProcReadRows(db, query, rows); error.isValid())
        return error;
    // The map's key order gives the entries their order by group, general, subsidiary and detail
    // code.
    std::map<TAccountKey, std::int64_t> balances; // debit positive
    for (const QVariantList &row : rows) {
        const int groupClass = row.at(4).toInt();
        // Income lies on the credit side and so has a negative net. With income of 900 credit and
        // expenses of 600 debit the nets are -900 and 600, and Profit becomes 900 - 600 = 300.
        // These accounts never enter balances, so they start the new year at zero.
        const std::int64_t net = row.at(5).toLongLong() - row.at(6).toLongLong();
        if (groupClass >= 6 && groupClass <= 9)
            books.Profit -= net;
        else if (groupClass >= 1 && groupClass <= 5)
            balances[{row.at(0).toLongLong(), row.at(1).toLongLong(), row.at(2).toLongLong(), row.at(3).toLongLong()}] += net;
        // An account of no class belongs to no statement: the books carry what the statements read.
    }
    if (books.Profit != 0) {
        TAccountKey capital;
        bool found = false;
        if (QSqlError error = capitalAccount(db, capital, found); error.isValid())
            return error;
        if (!found) {
            Refusal = MsgNoCapitalAccount.arg(PhraseInitialCapital);
            // The refusal is also returned as an error, so a caller that looks only at the error
            // still stops.
            return ProcRefusal(Refusal);
        }
        // Balances are debit positive, so a profit is subtracted: capital of -1000 with a profit
        // of 300 becomes -1300, a larger credit, while a loss reduces it. The index creates the
        // account at zero when it had no balance of its own. When the final documents balance and
        // their accounts all have classes 1 to 9, this step is what makes the opening entries
        // balance.
        balances[capital] -= books.Profit;
        books.CapitalAccount = std::get<2>(capital);
    }
    for (const auto &[key, balance] : balances) {
        // Settled accounts get no row, including a capital account that the loss used up exactly.
        // If nothing remains, the books are empty and no document is issued.
        if (balance == 0)
            continue;
        const auto &[group, general, sub, detail] = key;
        // The sign picks the side and the other side stays 0: -1300 becomes a credit of 1300.
        books.Entries.push_back({group, general, sub, detail, balance > 0 ? balance : 0, balance < 0 ? -balance : 0});
    }
    return QSqlError();
}

QSqlError IssueOpeningDocument(QSqlDatabase &db, const QString &periodStart, const TYearBooks &books, std::int64_t &Code)
{
    // Code stays 0 until the last row is written, so a failure never hands out a document number.
    Code = 0;
    if (books.IsEmpty())
        return QSqlError();
    // The document number and the conjunction number are separate series, each continued from its
    // own maximum. An emptied table gives 0 for both, so the opening document gets 1 and 1.
    std::int64_t last = 0, lastConjunction = 0;
    if (QSqlError error = ProcReadNumber(db, SqlCondition(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(G::GenDoc_Code, G::Table)),
                                         last);
        error.isValid())
        return error;
    if (QSqlError error = ProcReadNumber(db, SqlCondition(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(G::Conjunction_No, G::Table)),
                                         lastConjunction);
        error.isValid())
        return error;
    // The totals stored in the document come from the same entries as its rows, so the two agree.
    std::int64_t debit = 0, credit = 0;
    for (const TOpeningEntry &e : books.Entries) {
        debit += e.Debit;
        credit += e.Credit;
    }
    const std::int64_t code = last + 1;
    if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10) "
                                                                   "VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?)")
                                                        .arg(G::Table, G::GenDoc_Code, G::Conjunction_No, G::Event_Date, G::Attachments,
                                                             G::Doc_Type, G::Method, G::Description, G::Total_Debit)
                                                        .arg(G::Total_Credit),
                                                    {qlonglong(code), qlonglong(lastConjunction + 1), periodStart, DocTypeTemporary,
                                                     OpeningDocumentKind, OpeningDocumentDescription, qlonglong(debit), qlonglong(credit)}));
        error.isValid())
        return error;
    // A code of 0 means no account at that level and is stored as NULL. ReadClosingBooks turns
    // NULL back into 0, so the same account has the same key a year later.
    const auto orNull = [](std::int64_t v) { return v == 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(qlonglong(v)); };
    int entry = 0;
    // Rows are numbered from 1 in the order of the entries. An error returns at once, with the
    // document and the earlier rows already inserted, so the caller must roll back.
    for (const TOpeningEntry &e : books.Entries)
        if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10) "
                                                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                                            .arg(D::Table, D::GenDoc_Code, D::Entry_No, D::Group_Code, D::General_Code,
                                                                 D::Sub_Code, D::Detail_Code, D::Debit, D::Credit)
                                                            .arg(D::Event_Description),
                                                        {qlonglong(code), ++entry, orNull(e.Group), orNull(e.General), orNull(e.Sub),
                                                         orNull(e.Detail), qlonglong(e.Debit), qlonglong(e.Credit),
                                                         OpeningDocumentDescription}));
            error.isValid())
            return error;
    Code = code;
    return QSqlError();
}

QSqlError ReadUnfinishedDocuments(QSqlDatabase &db, TUnfinishedDocuments &documents)
{
    documents = TUnfinishedDocuments();
    QList<QVariantList> rows;
    // COALESCE keeps documents whose state is NULL, which a plain comparison would drop. There is
    // no date limit, so this must be asked while the database holds the previous year's documents.
    if (QSqlError error = ProcReadRows(db, SqlCondition(QStringLiteral("SELECT %1, %2 FROM %3 WHERE COALESCE(%2, '') <> ? ORDER BY %1")
                                                            .arg(G::GenDoc_Code, G::Doc_Type, G::Table),
                                                        {DocStateFinal}),
                                       rows);
        error.isValid())
        return error;
    // Whatever is not a note counts as temporary, a document without a state too.
    for (const QVariantList &row : rows)
        (row.at(1).toString() == DocStateNote ? documents.Notes : documents.Temporary) << row.at(0).toLongLong();
    return QSqlError();
}

QString UnfinishedDocumentsQuestion(const TUnfinishedDocuments &documents)
{
    // A heading and the closing question are added even for empty lists, so callers check IsEmpty
    // first.
    QStringList lines{MsgUnfinishedDocuments};
    if (!documents.Temporary.isEmpty())
        lines << TemporaryDocumentsLine.arg(numbers(documents.Temporary));
    if (!documents.Notes.isEmpty())
        lines << NoteDocumentsLine.arg(numbers(documents.Notes));
    lines << MsgContinueOpening;
    return lines.join(QLatin1Char('\n'));
}

QString OpeningDocumentIssuedText(std::int64_t Code, const QString &Date)
{
    return MsgOpeningDocumentIssued.arg(QString::number(Code), Date);
}

} // namespace Stock

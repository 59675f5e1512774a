/*
 * Matches account names against fixed phrases whichever way their letters are typed, in memory and
 * inside a query. FoldedForms drives both sides: FoldLetterForms applies it to text and
 * FoldedNameColumn turns it into nested REPLACE calls, so a pair added there reaches both. A
 * phrase compared with the folded SQL column has to go through FoldLetterForms first, since the
 * column no longer holds the Arabic letters.
 */
#include "data/AccountNamePhrases.h"

#include <QVariantList>

#include <array>
#include <utility>

const QString PhraseNonOperatingIncome = QStringLiteral("درآمدهاي غير عملياتي");
const QString PhraseNonOperatingExpenses = QStringLiteral("هزينه هاي غير عملياتي");
const QString PhraseFinanceCosts = QStringLiteral("هزينه هاي مالي");
const QString PhraseIncomeTax = QStringLiteral("ماليات بر درآمد");
const QString PhraseInitialCapital = QStringLiteral("سرمايه گذاري اوليه");
const QString PhraseReinvestment = QStringLiteral("سرمايه گذاري مجدد");
const QString PhraseWithdrawal = QStringLiteral("برداشت");

namespace {

// The letter forms that phrase matching reads as one: Arabic yeh and kaf, the zero-width
// non-joiner; each with the form it reads as.
const std::array<std::pair<QChar, QChar>, 3> FoldedForms{{
    {QChar(0x064A), QChar(0x06CC)}, // ي as ی
    {QChar(0x0643), QChar(0x06A9)}, // ك as ک
    {QChar(0x200C), QChar(0x0020)}, // the non-joiner as a space
}};

} // namespace

QString FoldLetterForms(const QString &Text)
{
    QString folded = Text;
    for (const auto &[from, to] : FoldedForms)
        folded.replace(from, to);
    return folded;
}

bool NameContainsPhrase(const QString &Name, const QString &Phrase)
{
    return FoldLetterForms(Name).contains(FoldLetterForms(Phrase));
}

bool NameIsPhrase(const QString &Name, const QString &Phrase)
{
    // Trimmed after folding, so that a non-joiner at either end, by then a space, goes too.
    return FoldLetterForms(Name).trimmed() == FoldLetterForms(Phrase);
}

TResultLine ResultLineOf(const QString &AccountName)
{
    const QString *phrases[] = {&PhraseNonOperatingIncome, &PhraseNonOperatingExpenses, &PhraseFinanceCosts, &PhraseIncomeTax};
    // The index is cast to the enum, so the array must keep the order of TResultLine's values; a
    // name holding two phrases gets the earlier line.
    for (int i = 0; i < 4; ++i)
        if (NameContainsPhrase(AccountName, *phrases[i]))
            return TResultLine(i);
    return TResultLine::None;
}

SqlCondition FoldedNameColumn(const QString &Column)
{
    QString sql = Column;
    QVariantList values;
    for (const auto &[from, to] : FoldedForms) {
        // Each turn wraps the last: REPLACE(REPLACE(Name, ?, ?), ?, ?) after two. The innermost
        // marks come first in the text, so values appended in loop order bind correctly.
        sql = QStringLiteral("REPLACE(%1, ?, ?)").arg(sql);
        values << QString(from) << QString(to);
    }
    return SqlCondition(sql, values);
}

#pragma once

// The phrases that place an account by its name (the lines below the operating result, the
// capital accounts), and how a name is read against them: the Arabic and Persian letter forms
// and the zero-width non-joiner alike, in C++ and in SQL. The statements and the opening of a
// new year both read them.

#include <QString>

#include "platform/SqlCondition.h"

// The phrases that place a general account among the lines below the operating result.
extern const QString PhraseNonOperatingIncome;   // "درآمدهاي غير عملياتي"
extern const QString PhraseNonOperatingExpenses; // "هزينه هاي غير عملياتي"
extern const QString PhraseFinanceCosts;         // "هزينه هاي مالي"
extern const QString PhraseIncomeTax;            // "ماليات بر درآمد"
// The phrases of the capital accounts.
extern const QString PhraseInitialCapital; // "سرمايه گذاري اوليه"
extern const QString PhraseReinvestment;   // "سرمايه گذاري مجدد"
extern const QString PhraseWithdrawal;     // "برداشت"

// A name as the phrase matching reads it: the Arabic yeh and kaf as the Persian ones, the
// zero-width non-joiner as a space, so a chart spelt either way matches.
QString FoldLetterForms(const QString &Text);
bool NameContainsPhrase(const QString &Name, const QString &Phrase);
bool NameIsPhrase(const QString &Name, const QString &Phrase);
// A name column in SQL folded the same way, the replaced forms bound as values.
SqlCondition FoldedNameColumn(const QString &Column);

// The line below the operating result that an account belongs to: the first of the four phrases,
// in the order above, that its name contains.
enum class TResultLine : int { None = -1, NonOperatingIncome = 0, NonOperatingExpenses, FinanceCosts, IncomeTax };
TResultLine ResultLineOf(const QString &AccountName);

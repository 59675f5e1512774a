#pragma once

// Amounts in figures and in Persian words: grouping of digits inside right-to-left
// marks, decimal quantities and prices, amounts spelled out for printed documents,
// word-wrapping of long texts for printed columns and the quick keys of amount boxes.

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "common/DataTypesUnit.h"

// The right-to-left mark that keeps a figure in its order inside Persian text.
inline constexpr QChar RLM{0x200F};

// Fraction digits that FormatDecimalAmount accepts (the report settings' PrecisionNums).
inline constexpr int MaxPrecisionNums = 4;

// Digits of |Value| grouped by three with Separator, the whole between two RLMs;
// a negative value keeps its "-" inside the marks.
QString GroupThousands(const QString &Separator, std::int64_t Value);

// "- " before the marks for a negative value, otherwise GroupThousands.
QString FormatAmount(const QString &Separator, std::int64_t Value);

// An amount as the program's messages show it: grouped by "," (FormatAmount).
QString AmountInMessage(std::int64_t Amount);

// Rounds to the nearest whole number (halves to even) and formats it as FormatAmount.
QString FormatAmountFloat(const QString &Separator, double Value);

// A quantity or price with PrecisionNums fraction digits (0..4): RLM, fraction, "/",
// grouped integer part, so a right-to-left line shows the integer part first.
QString FormatDecimalAmount(const QString &Separator, double Value, int PrecisionNums);

// |Value| in Persian words; 0 gives the zero word; more than 15 digits gives the too-large text.
QString NumberToPersianWords(std::int64_t Value);

// NumberToPersianWords followed by the currency word: Toman for MoneyUnit 1, Rial otherwise.
QString AmountToPersianWords(int MoneyUnit, std::int64_t Value);

// The words of a string of decimal digits, as printed on invoices (up to five groups of three).
QString DigitsToPersianWords(const QString &Digits);

// First line of the trimmed text word-wrapped at Width, and the rest on one line.
void SplitAtWidth(const QString &Text, int Width, QString &First, QString &Rest);

// Clears List and fills it with the trimmed lines of the text word-wrapped at Width.
void WrapTextToList(const QString &Text, int Width, QStringList &List);

// The text of an amount box after Key: "+" multiplies by 1000, "." by 100. Other keys, and a
// product beyond 64 bits, leave the text as it is.
QString AmountEditQuickKeys(const QString &EditText, QChar Key);

// Number of decimal digits of Value; 0 for 0 and for negative values.
Byte DigitCount(std::int64_t Value);

// ---- numbers typed in a box ----

// The largest whole number a box takes unless it says otherwise: the edge of money, where both
// engines still add exactly.
inline constexpr std::int64_t MaxBoxNumber = 999'999'999'999'999;

// What a number box takes: whole numbers up to Largest (decimals too when Decimal), below zero
// only when Signed.
struct TNumberBox {
    std::int64_t Largest = MaxBoxNumber;
    bool Signed = false;
    bool Decimal = false;
};

// A box's text read as a person types or pastes it: Persian and Arabic-Indic digits, thousands
// separators ("," and the Arabic ones) between groups of three, the direction marks and blanks
// around. Anything else reads as no number, and says why in Refusal; an empty box reads as
// Empty, with no refusal.
struct TBoxNumber {
    bool Empty = true;
    std::int64_t Whole = 0; // the number (a decimal's whole part)
    double Decimal = 0;     // the number with its fraction
    QString Refusal;        // empty when the text reads as a number of the box's kind
    bool ok() const { return Refusal.isEmpty(); }
};
TBoxNumber ReadBoxNumber(const QString &Text, const TNumberBox &Box = {});

extern const QString MsgBoxNotANumber;
extern const QString MsgBoxNotWhole;
extern const QString MsgBoxNotNegative;
extern const QString MsgBoxTooLarge;  // + line break + MsgBoxLargestIs
extern const QString MsgBoxLargestIs; // %s the largest number

/*
 * Turns amounts into grouped figures and Persian words, wraps text for printed columns, and reads
 * typed numbers back. On the way out, a value is reduced to its unsigned digit string, which is
 * then either grouped by three or spelled out in groups of three. There are two separate spellers
 * with their own word tables: one starts from an integer, the other from a string of digits. On
 * the way in, ReadBoxNumber strips marks, splits sign, whole part and fraction, then applies the
 * limits of the box. Nothing is kept between calls; the word tables are constant.
 */
#include "common/AmountUnit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/MessageDlgUnit.h"
#include "platform/LatinDigits.h"

namespace {

const QString UnitWords[] = {QStringLiteral(u"صفر"), QStringLiteral(u"يک"), QStringLiteral(u"دو"), QStringLiteral(u"سه"), QStringLiteral(u"چهار"), QStringLiteral(u"پنج"), QStringLiteral(u"شش"), QStringLiteral(u"هفت"), QStringLiteral(u"هشت"), QStringLiteral(u"نه")};
const QString TeenWords[] = {QStringLiteral(u"ده"), QStringLiteral(u"يازده"), QStringLiteral(u"دوازده"), QStringLiteral(u"سيزده"), QStringLiteral(u"چهارده"), QStringLiteral(u"پانزده"), QStringLiteral(u"شانزده"), QStringLiteral(u"هفده"), QStringLiteral(u"هجده"), QStringLiteral(u"نوزده")};
const QString TenWords[] = {QString(), QString(), QStringLiteral(u"بيست"), QStringLiteral(u"سي"), QStringLiteral(u"چهل"), QStringLiteral(u"پنجاه"), QStringLiteral(u"شصت"), QStringLiteral(u"هفتاد"), QStringLiteral(u"هشتاد"), QStringLiteral(u"نود")};
const QString HundredWords[] = {QString(), QStringLiteral(u"يکصد"), QStringLiteral(u"دويست"), QStringLiteral(u"سيصد"), QStringLiteral(u"چهارصد"), QStringLiteral(u"پانصد"), QStringLiteral(u"ششصد"), QStringLiteral(u"هفتصد"), QStringLiteral(u"هشتصد"), QStringLiteral(u"نهصد")};
const QString ScaleWords[] = {QString(), QStringLiteral(u"هزار"), QStringLiteral(u"ميليون"), QStringLiteral(u"ميليارد"), QStringLiteral(u"تريليون")};
// The Joined tables carry the "and" inside the word, unlike the tables above, where Joiner is
// added between words. Code using them must therefore strip the surplus one at the end of a
// number.
const QString JoinedHundredWords[] = {QString(), QStringLiteral(u"يكصد و"), QStringLiteral(u"دويست و"), QStringLiteral(u"سيصد و"), QStringLiteral(u"چهارصد و"), QStringLiteral(u"پانصد و"), QStringLiteral(u"ششصد و"), QStringLiteral(u"هفتصد و"), QStringLiteral(u"هشتصد و"), QStringLiteral(u"نهصد و")};
const QString JoinedTenWords[] = {QString(), QString(), QStringLiteral(u"بيست و"), QStringLiteral(u"سي و"), QStringLiteral(u"چهل و"), QStringLiteral(u"پنجاه و"), QStringLiteral(u"شصت و"), QStringLiteral(u"هفتاد و"), QStringLiteral(u"هشتاد و"), QStringLiteral(u"نود و")};
// The entry for 2 has one extra vav because ThreeDigitWords cuts a final vav from every group;
// without it the word for 2 would lose its own last letter.
const QString JoinedUnitWords[] = {QString(), QStringLiteral(u"يک"), QStringLiteral(u"دوو"), QStringLiteral(u"سه"), QStringLiteral(u"چهار"), QStringLiteral(u"پنج"), QStringLiteral(u"شش"), QStringLiteral(u"هفت"), QStringLiteral(u"هشت"), QStringLiteral(u"نه")};
const QString JoinedScaleWords[] = {QStringLiteral(u"ميليارد و"), QStringLiteral(u"ميليون و"), QStringLiteral(u"هزار و")};
const QString Joiner = QStringLiteral(u" و ");
const QString TooLargeNumberText = QStringLiteral(u"عدد مورد نظر بسيار بزرگ است و يا معتبر نيست");
const QString ZeroWord = QStringLiteral(u"صفر");
const QString TomanWord = QStringLiteral(u"تومان");
const QString RialWord = QStringLiteral(u"ريال");

const QChar Vav = Joiner.at(1);
const QChar LineMark = QLatin1Char('\\');
// Five groups of three digits, as many as ScaleWords has entries; a sixth group would index past
// the table.
constexpr int MaxWordDigits = 15;
constexpr int MaxWrappedLastLine = 100;

// |v| without overflow for the smallest 64-bit value.
std::uint64_t Magnitude(std::int64_t v)
{
    // Unsigned subtraction wraps by definition, so the smallest value gives 2^63, whereas negating
    // it as a signed number would be undefined.
    return v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
}

QString GroupDigits(const QString &separator, const QString &digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3 * separator.size());
    for (int i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever the count of digits still to write is a multiple of three:
        // 1234567 gets one before the 2 (six left) and one before the 5 (three left), giving
        // 1,234,567. The test on i keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}

QString Enclosed(const QString &text)
{
    return RLM + text + RLM;
}

// Rounds to a whole number, halves to even; values beyond 64 bits are held at the limits.
std::int64_t RoundHalfEven(double value)
{
    // NaN fails both limit tests below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // Relies on the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(value);
    // As a double this literal is 2^63, the first value that no longer fits, hence >= and not >.
    if (r >= 9223372036854775807.0)
        return std::numeric_limits<std::int64_t>::max();
    if (r <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

QString WordsOfGroup(int g)
{
    const int h = g / 100;
    const int r = g % 100;
    QString s;
    if (h != 0)
        s += HundredWords[h] + Joiner;
    // Ten to nineteen are single words, so they return at once, with no trailing joiner to remove.
    if (r >= 10 && r <= 19)
        return s + TeenWords[r - 10];
    if (r / 10 != 0)
        s += TenWords[r / 10] + Joiner;
    if (r % 10 != 0)
        s += UnitWords[r % 10] + Joiner;
    // Every part above ends in the three-character Joiner; this drops the last one. 305 is built
    // as hundred, joiner, five, joiner and loses the final joiner here.
    s.chop(3);
    return s;
}

// Words of a magnitude of at most fifteen digits (steps 3-4 of the number words).
QString WordsOfDigits(const QString &digits)
{
    if (digits == QLatin1String("0"))
        return ZeroWord;
    QString padded = digits;
    while (padded.size() % 3 != 0)
        padded.prepend(QLatin1Char('0'));
    const int groups = padded.size() / 3;
    QString s;
    for (int i = 0; i < groups; ++i) {
        const int g = padded.mid(i * 3, 3).toInt();
        // A zero group is skipped together with its scale word, so 1000005 reads as one million
        // and five with no mention of thousands. The scale index counts from the right: the first
        // of three groups takes ScaleWords[2].
        if (g != 0)
            s += WordsOfGroup(g) + QLatin1Char(' ') + ScaleWords[groups - 1 - i] + Joiner;
    }
    s.chop(3);
    return s;
}

// Expects exactly three decimal digits. The result ends in a blank so that a scale word can follow
// directly; "000" gives only a blank, which the caller uses to recognise an empty group.
QString ThreeDigitWords(const QString &three)
{
    const int hd = three.at(0).digitValue();
    const int td = three.at(1).digitValue();
    const int ud = three.at(2).digitValue();
    QString s = JoinedHundredWords[hd] + QLatin1Char(' ');
    if (td == 1) {
        s += TeenWords[three.mid(1).toInt() - 10] + QLatin1Char(' ');
    } else {
        s += JoinedTenWords[td] + QLatin1Char(' ');
        s += JoinedUnitWords[ud] + QLatin1Char(' ');
    }
    s = s.trimmed();
    // Removes the joiner left when nothing follows it, as in 120 or 300, and the extra vav of the
    // word for 2.
    if (s.endsWith(Vav))
        s.chop(1);
    return s + QLatin1Char(' ');
}

bool IsBreakChar(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// Word-wraps at width columns: breaks after a blank, tab, "-" or "." (never inside a
// word), and at every line mark, which is dropped. Lines keep their trailing break characters.
QStringList WrapLines(const QString &text, int width)
{
    QStringList lines;
    const int n = text.size();
    int p = 0;
    while (p < n) {
        // The scan remembers the latest break position and cuts there once it reaches the limit.
        // With width 2, "ab cd" finds the blank at index 2, emits "ab " and goes on at "cd". A
        // word longer than the width finds no break and runs on to the next one, so a line can
        // exceed the width.
        const int limit = p + width;
        int lastBreak = -1;
        int i = p;
        bool cut = false;
        for (; i < n; ++i) {
            const QChar c = text.at(i);
            if (c == LineMark) {
                lines << text.mid(p, i - p);
                p = i + 1;
                cut = true;
                break;
            }
            // A blank just past the width still ends the line that fits before it.
            if (i >= limit && (c == QLatin1Char(' ') || c == QLatin1Char('\t')))
                lastBreak = i;
            if (i >= limit && lastBreak >= 0) {
                lines << text.mid(p, lastBreak - p + 1);
                p = lastBreak + 1;
                // Further blanks after the cut are swallowed, so that the next line does not start
                // with them.
                while (p < n && (text.at(p) == QLatin1Char(' ') || text.at(p) == QLatin1Char('\t')))
                    ++p;
                cut = true;
                break;
            }
            if (IsBreakChar(c))
                lastBreak = i;
        }
        if (!cut) {
            lines << text.mid(p);
            p = n;
        } else if (p == n && text.at(n - 1) == LineMark) {
            // A mark at the very end opens one more, empty line, which the outer loop would not
            // produce because p has already reached n.
            lines << QString();
        }
    }
    // Callers take the first or last line without checking, so even an empty text has to give one
    // line.
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

} // namespace

QString GroupThousands(const QString &Separator, std::int64_t Value)
{
    const QString digits = GroupDigits(Separator, QString::number(Magnitude(Value)));
    return Enclosed(Value < 0 ? QLatin1Char('-') + digits : digits);
}

QString FormatAmount(const QString &Separator, std::int64_t Value)
{
    if (Value < 0)
        return QStringLiteral("- ") + Enclosed(GroupDigits(Separator, QString::number(Magnitude(Value))));
    return GroupThousands(Separator, Value);
}

QString AmountInMessage(std::int64_t Amount)
{
    return FormatAmount(QStringLiteral(","), Amount);
}

QString FormatAmountFloat(const QString &Separator, double Value)
{
    return FormatAmount(Separator, RoundHalfEven(Value));
}

QString FormatDecimalAmount(const QString &Separator, double Value, int PrecisionNums)
{
    if (!std::isfinite(Value))
        Value = 0;
    int d = qBound(0, PrecisionNums, MaxPrecisionNums);
    QString sign;
    // Written as a negated >= rather than <; NaN has already been replaced by 0 above, so only
    // negative values enter.
    if (!(Value >= 0)) {
        sign = QStringLiteral("- ");
        Value = -Value;
    }
    // Past the exact range of a double no fraction digit is meaningful.
    if (Value >= 1e15)
        d = 0;
    const double scale = std::pow(10.0, d);
    // Rounding comes before the split so that a carry reaches the whole part: 0.999 with two
    // digits becomes 100 hundredths, hence whole 1 and fraction 0, not a fraction of 100.
    const double scaled = std::nearbyint(Value * scale);
    // A value that rounds to nothing, such as -0.004 with two digits, shows as 0 without a minus.
    if (scaled == 0)
        sign.clear();
    const double whole = std::floor(scaled / scale);
    const auto f = static_cast<std::int64_t>(std::nearbyint(scaled - whole * scale));
    const QString integerPart = Enclosed(GroupDigits(Separator, QString::number(whole, 'f', 0)));
    if (f == 0)
        return sign + integerPart;
    // The fraction is padded on the left to d digits: 1.05 with two digits has f = 5 and must
    // print 05, not 5. Zeros on the right stay, so 1234.5 shows 50 as its fraction.
    return sign + RLM + QString::number(f).rightJustified(d, QLatin1Char('0')) + QLatin1Char('/') + integerPart;
}

QString NumberToPersianWords(std::int64_t Value)
{
    if (Value == 0)
        return ZeroWord;
    const QString digits = QString::number(Magnitude(Value));
    if (digits.size() > MaxWordDigits)
        return TooLargeNumberText;
    return WordsOfDigits(digits);
}

QString AmountToPersianWords(int MoneyUnit, std::int64_t Value)
{
    // Zero returns the word alone, without a currency; the sign of a negative amount is not
    // spelled.
    if (Value == 0)
        return ZeroWord;
    const QString digits = QString::number(Magnitude(Value));
    if (digits.size() > MaxWordDigits)
        return TooLargeNumberText;
    return WordsOfDigits(digits) + QLatin1Char(' ') + (MoneyUnit == 1 ? TomanWord : RialWord);
}

QString DigitsToPersianWords(const QString &Digits)
{
    if (Digits.isEmpty())
        return QString();
    for (const QChar c : Digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
    // Counts the characters as given, so leading zeros use up the limit too.
    if (Digits.size() > MaxWordDigits)
        return TooLargeNumberText;
    QString padded = Digits;
    while (padded.size() % 3 != 0)
        padded.prepend(QLatin1Char('0'));
    if (padded.size() == 3)
        return ThreeDigitWords(padded);

    // Scale entries from the left; a fifth group takes the trillion word with its joiner.
    const QString scales[] = {ScaleWords[4] + Joiner.chopped(1), JoinedScaleWords[0], JoinedScaleWords[1],
                              JoinedScaleWords[2], QString()};
    const int groups = padded.size() / 3;
    // Lines the groups up with the right end of scales: 1234567 makes three groups, so it starts
    // at index 2, the million entry, and ends at the empty one.
    const int firstScale = 5 - groups;
    QString s;
    for (int i = 0; i < groups; ++i) {
        const QString words = ThreeDigitWords(padded.mid(i * 3, 3));
        if (!words.trimmed().isEmpty())
            s += words + scales[firstScale + i] + QLatin1Char(' ');
    }
    s = s.trimmed();
    // When the last groups are zero, as in 1000, the text ends in the joiner of a scale word and
    // it is cut. A number ending in 2 ends in a word whose own last letter is vav, which must
    // stay.
    if (!Digits.endsWith(QLatin1Char('2')) && s.endsWith(Vav))
        s.chop(1);
    return s;
}

void SplitAtWidth(const QString &Text, int Width, QString &First, QString &Rest)
{
    const QString text = Text.trimmed();
    if (text.size() < Width) {
        First = text;
        Rest.clear();
        return;
    }
    QStringList lines = WrapLines(text, Width);
    First = lines.takeFirst().trimmed();
    for (QString &line : lines)
        line = line.trimmed();
    // Empty lines are dropped before joining, so consecutive line marks do not leave double blanks
    // in Rest.
    lines.removeAll(QString());
    Rest = lines.join(QLatin1Char(' '));
}

void WrapTextToList(const QString &Text, int Width, QStringList &List)
{
    List.clear();
    for (const QString &line : WrapLines(Text.trimmed(), Width))
        List << line.trimmed();
    // Only the last line is shortened; the ones before it keep their full length. Empty lines stay
    // in List here, unlike in SplitAtWidth.
    List.last().truncate(MaxWrappedLastLine);
}

QString AmountEditQuickKeys(const QString &EditText, QChar Key)
{
    std::int64_t factor = 0;
    if (Key == QLatin1Char('+'))
        factor = 1000;
    else if (Key == QLatin1Char('.'))
        factor = 100;
    else
        return EditText;
    QString plain = EditText;
    // The box may hold a figure already grouped, so commas and marks go before parsing: "1,250"
    // with "+" gives "1250000", returned ungrouped.
    plain.remove(QLatin1Char(',')).remove(RLM);
    bool ok = false;
    std::int64_t value = plain.trimmed().toLongLong(&ok);
    // An empty or unreadable text counts as 0, so a quick key turns it into "0".
    if (!ok)
        value = 0;
    std::int64_t product = 0;
    if (__builtin_mul_overflow(value, factor, &product))
        return EditText;
    return QString::number(product);
}

Byte DigitCount(std::int64_t Value)
{
    Byte n = 0;
    for (; Value > 0; Value /= 10)
        ++n;
    return n;
}

// ---- numbers typed in a box ----

const QString MsgBoxNotANumber = QStringLiteral("مقدار وارد شده عدد نيست؛ لطفاً فقط رقم وارد نماييد!");
const QString MsgBoxNotWhole = QStringLiteral("در اين قسمت عدد بايد صحيح و بدون اعشار باشد!");
const QString MsgBoxNotNegative = QStringLiteral("در اين قسمت عدد منفي پذيرفته نمي شود!");
const QString MsgBoxTooLarge = QStringLiteral("عدد وارد شده بيش از حد مجاز است!");
const QString MsgBoxLargestIs = QStringLiteral("بيشترين مقدار مجاز: %s");

namespace {

bool IsGroupSeparator(QChar c)
{
    // ",", the Arabic thousands separator and the Arabic comma a Persian keyboard types.
    return c == u',' || c == QChar(0x066C) || c == QChar(0x060C);
}

bool IsDecimalPoint(QChar c)
{
    return c == u'.' || c == QChar(0x066B);
}

bool IsDirectionMark(QChar c)
{
    return c == QChar(0x200E) || c == QChar(0x200F) || c == QChar(0x061C) || c == QChar(0x202A) || c == QChar(0x202B)
           || c == QChar(0x202C) || c == QChar(0x2066) || c == QChar(0x2067) || c == QChar(0x2068) || c == QChar(0x2069);
}

bool IsLatinDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The digits of a whole part: plain, or grouped by three after a first group of one to three.
bool ReadWholeDigits(const QString &text, QString &digits)
{
    // Text without a separator may have any length, while "1,23" and ",123" are refused. An empty
    // text succeeds with no digits, which lets ".5" through; the caller refuses the case where the
    // fraction is empty as well.
    digits.clear();
    const QStringList groups = [&] {
        QStringList parts;
        QString part;
        for (QChar c : text) {
            if (IsGroupSeparator(c)) {
                parts << part;
                part.clear();
            } else {
                part += c;
            }
        }
        parts << part;
        return parts;
    }();
    for (int i = 0; i < groups.size(); ++i) {
        const QString &g = groups[i];
        if (!std::all_of(g.begin(), g.end(), IsLatinDigit))
            return false;
        if (groups.size() > 1 && (i == 0 ? g.isEmpty() || g.size() > 3 : g.size() != 3))
            return false;
        digits += g;
    }
    return true;
}

} // namespace

TBoxNumber ReadBoxNumber(const QString &Text, const TNumberBox &Box)
{
    // Every refusal returns with Whole and Decimal still 0, so a caller has to look at ok() before
    // using them.
    TBoxNumber read;
    QString text = LatinDigits(Text);
    text.removeIf(IsDirectionMark);
    text = text.trimmed();
    if (text.isEmpty())
        return read;
    read.Empty = false;
    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(QChar(0x2212))) {
        negative = true;
        // The second trim accepts a blank after the sign, the form FormatAmount gives to negative
        // values.
        text = text.mid(1).trimmed();
    }
    QString whole = text;
    QString fraction;
    // Splits at the first point only; a second one lands in the fraction and fails the digit test
    // there.
    const auto point = std::find_if(text.begin(), text.end(), IsDecimalPoint);
    if (point != text.end()) {
        const qsizetype at = point - text.begin();
        whole = text.left(at);
        fraction = text.mid(at + 1);
    }
    QString digits;
    if (!ReadWholeDigits(whole, digits) || !std::all_of(fraction.begin(), fraction.end(), IsLatinDigit)
        || (digits.isEmpty() && fraction.isEmpty())) {
        read.Refusal = MsgBoxNotANumber;
        return read;
    }
    // Only a digit other than 0 counts as a fraction, so a whole-number box accepts "12.00".
    const bool hasFraction = std::any_of(fraction.begin(), fraction.end(), [](QChar c) { return c != u'0'; });
    if (hasFraction && !Box.Decimal) {
        read.Refusal = MsgBoxNotWhole;
        return read;
    }
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    bool fits = false;
    const std::int64_t magnitude = digits.isEmpty() ? 0 : digits.toLongLong(&fits);
    // fits stays false when there are no digits, as in ".5", so that case is told apart from a
    // number too long for 64 bits.
    if ((!digits.isEmpty() && !fits) || magnitude > Box.Largest) {
        read.Refusal = MsgBoxTooLarge + QStringLiteral("\r\n") + FormatMessageText(MsgBoxLargestIs, {AmountInMessage(Box.Largest)});
        return read;
    }
    // "-0" passes in an unsigned box since it is just zero, but "-0.5" is refused although its
    // whole part is 0.
    if (negative && (magnitude != 0 || hasFraction) && !Box.Signed) {
        read.Refusal = MsgBoxNotNegative;
        return read;
    }
    read.Whole = negative ? -magnitude : magnitude;
    // Rebuilt with a plain "." so that the result does not depend on which decimal sign was typed.
    // "-2.75" in a signed decimal box gives Whole -2 and Decimal -2.75.
    read.Decimal = (QString::number(magnitude) + QStringLiteral(".") + (fraction.isEmpty() ? QStringLiteral("0") : fraction)).toDouble();
    if (negative)
        read.Decimal = -read.Decimal;
    return read;
}

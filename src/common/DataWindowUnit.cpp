/*
 * Keeps the navigators' button history as a plain vector that callers push to and pop from, and
 * works out grid column widths in two steps: GridFieldBaseWidth gives a base by field type, and
 * ComputeGridColumnWidths takes that base as Tag and spreads the spare width over the visible
 * columns. The dataset helpers act on the dataset handed to them; DropGivenUpChange also changes
 * the shared NavigatorActionStack and LastNavAction. The text and colour functions return new
 * values and touch no shared state.
 */
#include "common/DataWindowUnit.h"

#include <algorithm>
#include <array>

#include "common/MessageDlgUnit.h"
#include "platform/DataSet.h"
#include "platform/LatinDigits.h"

const QString MsgRowCodeNotFound = QStringLiteral("کد رديف «%d» وجود ندارد!");

namespace {

struct NavButtonText {
    QString hint;
    QString caption;
};

const std::array<NavButtonText, NavigateBtnCount> &NavButtonTexts()
{
    // The rows are indexed by the TNavigateBtn value, so their order must follow the enumeration:
    // nbFirst is row 0 and nbCancelUpdates row 11. A button added there needs its row here at the
    // same place and a new NavigateBtnCount.
    static const std::array<NavButtonText, NavigateBtnCount> texts = {{
        {QStringLiteral("Ctrl + Home"), QStringLiteral("نخستين")},
        {QStringLiteral("Up"), QStringLiteral("قبلي")},
        {QStringLiteral("Down"), QStringLiteral("بعدي")},
        {QStringLiteral("Ctrl + End"), QStringLiteral("آخرين")},
        {QStringLiteral("F3"), QStringLiteral("ايجاد")},
        {QStringLiteral("Ctrl + Delete"), QStringLiteral("حذف")},
        {QStringLiteral("F3"), QStringLiteral("ويرايش")},
        {QStringLiteral("F2"), QStringLiteral("ثبت")},
        {QStringLiteral("F4"), QStringLiteral("لغو")},
        {QStringLiteral("F5"), QStringLiteral("بازخواني")},
        {QStringLiteral("Ctrl + F6"), QStringLiteral("اعمال تغييرات")},
        {QStringLiteral("Ctrl + F7"), QStringLiteral("لغو تغييرات")},
    }};
    return texts;
}

} // namespace

// ---------------------------------------------------------------- navigator stack

void PushNavAction(TNavActionStack &Stack, TNavigateBtn Button)
{
    Stack.push_back(Button);
}

void PopNavAction(TNavActionStack &Stack, TNavigateBtn &Button)
{
    // An empty stack is a normal case, not an error: the caller gets nbCancel and the stack stays
    // empty.
    if (Stack.empty()) {
        Button = nbCancel;
        return;
    }
    Button = Stack.back();
    Stack.pop_back();
}

void PeekNavAction(const TNavActionStack &Stack, TNavigateBtn &Button)
{
    Button = Stack.empty() ? nbCancel : Stack.back();
}

QString NavButtonHint(TNavigateBtn Button)
{
    return NavButtonTexts().at(Button).hint;
}

QString NavButtonCaption(TNavigateBtn Button)
{
    return NavButtonTexts().at(Button).caption;
}

// ---------------------------------------------------------------- column widths

int GridFieldBaseWidth(QMetaType Type, int Size)
{
    switch (Type.id()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        if (Size >= 1 && Size <= 5)
            return 40;
        if (Size >= 6 && Size <= 11)
            return 60;
        if (Size >= 12 && Size <= 31)
            return 80;
        if (Size >= 32 && Size <= 51)
            return 100;
        if (Size >= 52 && Size <= 101)
            return 160;
        if (Size >= 102 && Size <= 999)
            return 200;
        // Reached for sizes below 1 or above 999. The 0 means no base width, and
        // ComputeGridColumnWidths then answers -1 for that column unless it is hidden or has no
        // field.
        return 0;
    case QMetaType::Int:
    case QMetaType::UInt:
        return 40;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return 50;
    case QMetaType::Float:
        return 70;
    default:
        return 30;
    }
}

QList<int> ComputeGridColumnWidths(const QList<TGridColumnSizing> &Columns, const TGridSizingFrame &Frame)
{
    int visible = 0;
    int sum = 0;
    for (const TGridColumnSizing &c : Columns) {
        if (!c.Visible)
            continue;
        ++visible;
        // First pass: the least each visible column needs. A field column reserves its base width
        // or its title plus 10 pixels, whichever is larger; a column without a field reserves at
        // least 100.
        sum += c.HasField ? std::max(c.Tag, c.TitleWidth + 10) : std::max(c.TitleWidth, 100);
    }
    if (Frame.ColumnLines)
        sum += visible;
    if (Frame.Indicator)
        sum += 11;
    const int spare = std::max(0, Frame.ClientWidth - sum);
    // Whole pixels only, and the test keeps a grid without visible columns from dividing by zero.
    // With ClientWidth 400, column lines and two columns (Tag 40, title 50; Tag 80, title 30) the
    // sum is 60 + 80 + 2 = 142, the spare 258 and extra 129, giving widths 179 and 209.
    const int extra = visible > 0 ? spare / visible : 0;

    QList<int> widths;
    for (const TGridColumnSizing &c : Columns) {
        if (!c.Visible)
            widths << -1;
        else if (!c.HasField)
            widths << std::max(c.TitleWidth + extra, extra + 100);
        else if (c.Tag != 0)
            widths << std::max(c.Tag + extra, c.TitleWidth + extra);
        else
            widths << -1; // a field without a base width keeps the width it has
    }
    return widths;
}

// ---------------------------------------------------------------- datasets

bool PostIfEditing(DataSet &DataSet)
{
    if (DataSet.isEditing())
        DataSet.post();
    return true;
}

bool IsBrowsingWithRecords(const DataSet &DataSet)
{
    return DataSet.state() == DataSet::State::Browse && DataSet.recordCount() > 0;
}

bool HasRowToShow(const DataSet &DataSet)
{
    return DataSet.isActive() && (!DataSet.isEmpty() || DataSet.isEditing());
}

void DropGivenUpChange(DataSet &DataSet)
{
    // The pop also stores the dropped action in LastNavAction, or nbCancel when the stack was
    // empty.
    PopNavAction(NavigatorActionStack, LastNavAction);
    if (DataSet.isEditing())
        DataSet.cancel();
}

void RequeryKeepPosition(DataSet &) {}

void LocateByCodePrompt(DataSet &DataSet, const QString &KeyField, const QString &Caption, const QString &Prompt)
{
    QString text = QStringLiteral("1");
    if (!ShowInputQuery(Caption, Prompt, text))
        return;
    bool ok = false;
    // toInt reads only Latin digits, so digits typed on a Persian keyboard are converted first.
    // Text that is still no number is looked up as code 0, and the warning then names 0.
    int code = LatinDigits(text).trimmed().toInt(&ok);
    if (!ok)
        code = 0;
    if (!DataSet.locate(KeyField, code))
        ShowMessageDlg(QString(MsgRowCodeNotFound).replace(QLatin1String("%d"), QString::number(code)), mtWarning,
                       mbOK);
}

// ---------------------------------------------------------------- texts and colours

int CountDateChars(const QString &Text)
{
    return int(std::count_if(Text.begin(), Text.end(),
                             [](QChar c) { return c != QLatin1Char('/') && c != QLatin1Char(' '); }));
}

QString ReplaceFirst(const QString &Text, const QString &Find, const QString &Repl)
{
    // An empty Find counts as not found; indexOf would report it at position 0 and Repl would be
    // put in front of the text.
    const int at = Find.isEmpty() ? -1 : int(Text.indexOf(Find));
    if (at < 0)
        return Text;
    QString result = Text;
    return result.replace(at, Find.size(), Repl);
}

QString ReplaceAllText(const QString &Text, const QString &Find, const QString &Repl)
{
    // A Repl that contains Find would bring it back on every pass and the loop below would never
    // end, so such a call replaces the first occurrence only.
    if (Find.isEmpty() || Repl.contains(Find))
        return ReplaceFirst(Text, Find, Repl);
    QString result = Text;
    // Each pass searches from the start again, so matches formed by an earlier replacement go too:
    // four blanks, with two replaced by one, end as a single blank.
    while (result.contains(Find))
        result = ReplaceFirst(result, Find, Repl);
    return result;
}

QColor LightenColor(const QColor &Color, int Percent)
{
    const int p = std::clamp(Percent, 0, 100); // below 0 would leave the colour range
    // Adds the missing share of the distance to 255, in whole numbers: at 60 percent a channel of
    // 100 becomes 100 + 40 * 155 / 100 = 162.
    const auto lighten = [p](int c) { return c + (100 - p) * (255 - c) / 100; };
    return QColor(lighten(Color.red()), lighten(Color.green()), lighten(Color.blue()));
}

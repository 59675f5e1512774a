/*
 * Checks the rules that pick a dialog's default, focused and cancel buttons, and the
 * ScriptedDialogs helper that answers dialogs in tests. Message and input calls go to the current
 * handler if there is one; otherwise they give a fixed answer. ScriptedDialogs makes itself that
 * handler for its lifetime, hands out queued replies in order and records what was shown. Its own
 * failures are tested by capturing them, so the object's scope matters as much as the calls made
 * on it.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "common/MessageDlgUnit.h"
#include "support/ScriptedDialogs.h"

namespace {

struct RuleCase
{
    const char *name;
    TMsgDlgType kind;
    TMsgDlgButtons buttons;
    // The three results are separate rules and may differ within one dialog; mrNone means that no
    // button has the role.
    int defaultResult;
    int focusResult;
    int cancelResult;
};

// A warning with a No button focuses No although Yes stays the default, so a careless key press
// does not confirm; other kinds focus the default. The cancel result is Cancel if present, then
// No, then a lone OK, and none for Abort, Retry and Ignore. Without a default, focus still goes to
// a button, as the last row shows.
const RuleCase kRuleCases[] = {
    {"WarningOK", mtWarning, mbOK, mrOk, mrOk, mrOk},
    {"InformationOK", mtInformation, mbOK, mrOk, mrOk, mrOk},
    {"ErrorOK", mtError, mbOK, mrOk, mrOk, mrOk},
    {"WarningYesNo", mtWarning, mbYes | mbNo, mrYes, mrNo, mrNo},
    {"ConfirmationYesNo", mtConfirmation, mbYes | mbNo, mrYes, mrYes, mrNo},
    {"WarningYesNoCancel", mtWarning, mbYes | mbNo | mbCancel, mrYes, mrNo, mrCancel},
    {"InformationYesNo", mtInformation, mbYes | mbNo, mrYes, mrYes, mrNo},
    {"OKCancel", mtConfirmation, mbOK | mbCancel, mrOk, mrOk, mrCancel},
    {"AbortRetryIgnore", mtError, mbAbort | mbRetry | mbIgnore, mrRetry, mrRetry, mrNone},
    {"AbortIgnoreHasNoDefault", mtError, mbAbort | mbIgnore, mrNone, mrIgnore, mrNone},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// RuleCase.
void PrintTo(const RuleCase &c, std::ostream *os) { *os << c.name; }

class DialogRules : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(DialogRules, DefaultFocusAndCancelButtons)
{
    const RuleCase &c = GetParam();
    EXPECT_EQ(DefaultButtonResult(c.buttons), c.defaultResult);
    EXPECT_EQ(InitialFocusResult(c.kind, c.buttons), c.focusResult);
    EXPECT_EQ(CancelButtonResult(c.buttons), c.cancelResult);
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(MessageDlg, DialogRules, ::testing::ValuesIn(kRuleCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MessageDlg, ButtonsReturnTheirValues)
{
    // Entry i belongs to the button with bit 1 << i, so the order must follow the bits. A button
    // added without a value here would be expected to return 0, because the array is zero-filled.
    const int expected[MsgDlgButtonCount] = {6, 7, 1, 2, 3, 4, 5, 12, 13, 14, 0};
    for (int i = 0; i < MsgDlgButtonCount; ++i)
        EXPECT_EQ(ButtonModalResult(TMsgDlgBtn(1 << i)), expected[i]) << "button " << i;
}

TEST(MessageDlg, WithoutHandlerAnswersTheFocusedButtonAndCancelsInput)
{
    // A handler still installed from elsewhere would answer the calls below, so the test stops if
    // there is one.
    ASSERT_EQ(CurrentDialogHandler(), nullptr);
    EXPECT_EQ(ShowMessageDlg(QStringLiteral("x"), mtWarning, mbYes | mbNo), mrNo);
    EXPECT_EQ(ShowMessageDlg(QStringLiteral("x"), mtConfirmation, mbYes | mbNo), mrYes);
    QString value = QStringLiteral("1");
    EXPECT_FALSE(ShowInputQuery(QStringLiteral("c"), QStringLiteral("p"), value));
    EXPECT_EQ(value, QStringLiteral("1"));
}

TEST(ScriptedDialogs, InstallsItselfAndRestoresThePreviousHandler)
{
    {
        ScriptedDialogs outer;
        EXPECT_EQ(CurrentDialogHandler(), &outer);
        {
            ScriptedDialogs inner;
            EXPECT_EQ(CurrentDialogHandler(), &inner);
        }
        EXPECT_EQ(CurrentDialogHandler(), &outer);
    }
    EXPECT_EQ(CurrentDialogHandler(), nullptr);
}

TEST(ScriptedDialogs, AnswersQuestionsInOrderAndRecordsEveryMessage)
{
    ScriptedDialogs dialogs;
    // The second reply also names its question, which guards against answering a different one.
    dialogs.expectMessage(mrNo).expectMessage(mrCancel, QStringLiteral("second?"));

    EXPECT_EQ(ShowMessageDlg(QStringLiteral("first?"), mtConfirmation, mbYes | mbNo), mrNo);
    EXPECT_EQ(ShowMessageDlg(QStringLiteral("note"), mtWarning, mbOK), mrOk);  // takes no reply
    EXPECT_EQ(ShowMessageDlg(QStringLiteral("second?"), mtWarning, mbYes | mbNo | mbCancel), mrCancel);

    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("first?"), QStringLiteral("note"), QStringLiteral("second?")}));
    ASSERT_EQ(dialogs.messages().size(), 3);
    EXPECT_EQ(dialogs.messages()[1].kind, mtWarning);
    EXPECT_EQ(dialogs.messages()[2].buttons, mbYes | mbNo | mbCancel);
    // The answer given is stored with the message, so a test can check it afterwards.
    EXPECT_EQ(dialogs.messages()[2].reply, mrCancel);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("second?"));
}

TEST(ScriptedDialogs, AnswersInputQueries)
{
    ScriptedDialogs dialogs;
    dialogs.expectInput(QStringLiteral("1403/01/01")).expectInputCancel();

    QString value = QStringLiteral("1402/12/29");
    EXPECT_TRUE(ShowInputQuery(QStringLiteral("c"), QStringLiteral("p"), value, true));
    EXPECT_EQ(value, QStringLiteral("1403/01/01"));
    // Both input functions draw on the same queue, and a cancelled query leaves the value from the
    // previous answer untouched.
    EXPECT_FALSE(InputQueryDialog(QStringLiteral("c"), QStringLiteral("p"), value));
    EXPECT_EQ(value, QStringLiteral("1403/01/01"));

    ASSERT_EQ(dialogs.queries().size(), 2);
    // The recorded value is the one offered to the user, taken before the reply replaced it.
    EXPECT_EQ(dialogs.queries()[0].value, QStringLiteral("1402/12/29"));
    EXPECT_TRUE(dialogs.queries()[0].masked);
    EXPECT_FALSE(dialogs.queries()[1].masked);
}

TEST(ScriptedDialogs, UnscriptedQuestionFailsAndAnswersAsEsc)
{
    ScriptedDialogs dialogs;
    int reply = -1;
    // The macro captures the failure and looks for the given text in it, so the expected failure
    // does not fail this test. Starting reply at -1 proves that an answer was still returned.
    EXPECT_NONFATAL_FAILURE(reply = ShowMessageDlg(QStringLiteral("delete?"), mtWarning, mbYes | mbNo),
                            "unexpected question: \"delete?\"");
    EXPECT_EQ(reply, mrNo);
    QString value = QStringLiteral("v");
    bool ok = true;
    EXPECT_NONFATAL_FAILURE(ok = ShowInputQuery(QStringLiteral("code"), QStringLiteral("p"), value),
                            "unexpected input query: \"code\"");
    EXPECT_FALSE(ok);
    EXPECT_EQ(value, QStringLiteral("v"));
}

TEST(ScriptedDialogs, QuestionOtherThanScriptedFailsAndAnswersAsEsc)
{
    ScriptedDialogs dialogs;
    dialogs.expectMessage(mrYes, QStringLiteral("save?"));
    int reply = -1;
    EXPECT_NONFATAL_FAILURE(reply = ShowMessageDlg(QStringLiteral("delete?"), mtWarning, mbYes | mbNo | mbCancel),
                            "expected the question \"save?\", shown \"delete?\"");
    // The scripted Yes is not used for the wrong question. It is still consumed, or the leftover
    // check at the end of the script would add a failure here.
    EXPECT_EQ(reply, mrCancel);
}

TEST(ScriptedDialogs, ReplyThatIsNotAButtonFails)
{
    ScriptedDialogs dialogs;
    // mrOk is 1, which neither Yes nor No returns, so the answer falls back to No, the cancel
    // result.
    dialogs.expectMessage(mrOk);
    int reply = -1;
    EXPECT_NONFATAL_FAILURE(reply = ShowMessageDlg(QStringLiteral("q"), mtConfirmation, mbYes | mbNo),
                            "reply 1 is not a button");
    EXPECT_EQ(reply, mrNo);
}

TEST(ScriptedDialogs, LeftoverRepliesFailWhenTheScriptEnds)
{
    // The leftover check runs when the object is destroyed, so its whole lifetime has to lie
    // inside the captured block.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(mrYes, QStringLiteral("never"));
        },
        "scripted reply 6 to \"never\" was never asked for");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expectInput(QStringLiteral("x"));
        },
        "scripted input \"x\" was never asked for");
}

} // namespace

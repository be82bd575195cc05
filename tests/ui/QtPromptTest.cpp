// The real message box behind the prompt, driven as a user would (Enter, Escape, each button), so that what
// the scripted prompt of the other tests assumes (Enter gives the first button; Escape the safe one) is
// checked against Qt; and the hourglass of a long operation is not shown over a question.

#include "ui/QtPrompt.h"
#include "QtTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>

namespace velmarine::ui::test {
namespace {

struct BoxCase {
    std::string name;
    Buttons buttons;
    // A key pressed in the box, or the button clicked (its standard button) when the key is 0.
    Qt::Key key;
    QMessageBox::StandardButton click;
    Answer expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BoxCase& c, std::ostream* os)
{
    *os << c.name;
}

class QtPromptTest : public ::testing::TestWithParam<BoxCase> {
protected:
    velmarine::test::QtApp app;
};

TEST_P(QtPromptTest, AnswerIsTheButtonTheUserChose)
{
    const BoxCase& c = GetParam();
    QtPrompt prompt;
    bool answered = false;
    bool hourglassOverBox = true;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no message box shown";
            return;
        }
        answered = true;
        hourglassOverBox = QApplication::overrideCursor() != nullptr;
        if (c.key != Qt::Key(0)) {
            QTest::keyClick(box, c.key);
        } else {
            box->button(c.click)->click();
        }
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Answer answer = prompt.ask({"A question?", c.buttons, Icon::Critical, "Velmarine"});
    ASSERT_TRUE(answered);
    EXPECT_EQ(answer, c.expected);
    EXPECT_FALSE(hourglassOverBox);
    // The operation that asked gets its hourglass back.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, QtPromptTest,
    ::testing::Values(
        BoxCase{"OkEnter", Buttons::Ok, Qt::Key_Return, QMessageBox::NoButton, Answer::Ok},
        BoxCase{"OkEscape", Buttons::Ok, Qt::Key_Escape, QMessageBox::NoButton, Answer::Ok},
        BoxCase{"OkClicked", Buttons::Ok, Qt::Key(0), QMessageBox::Ok, Answer::Ok},
        BoxCase{"YesNoEnter", Buttons::YesNo, Qt::Key_Return, QMessageBox::NoButton, Answer::Yes},
        BoxCase{"YesNoEscape", Buttons::YesNo, Qt::Key_Escape, QMessageBox::NoButton, Answer::No},
        BoxCase{"YesClicked", Buttons::YesNo, Qt::Key(0), QMessageBox::Yes, Answer::Yes},
        BoxCase{"NoClicked", Buttons::YesNo, Qt::Key(0), QMessageBox::No, Answer::No},
        BoxCase{"RetryCancelEnter", Buttons::RetryCancel, Qt::Key_Return, QMessageBox::NoButton, Answer::Retry},
        BoxCase{"RetryCancelEscape", Buttons::RetryCancel, Qt::Key_Escape, QMessageBox::NoButton, Answer::Cancel},
        BoxCase{"RetryClicked", Buttons::RetryCancel, Qt::Key(0), QMessageBox::Retry, Answer::Retry},
        BoxCase{"CancelClicked", Buttons::RetryCancel, Qt::Key(0), QMessageBox::Cancel, Answer::Cancel}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmarine::ui::test

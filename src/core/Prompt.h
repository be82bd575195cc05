#pragma once

// The core's way of reaching the user: a modal message box or question. The window layer answers with a real
// dialog, the command line with stderr, tests with a scripted fake.

#include <string>
#include <string_view>

namespace velmarine {

inline constexpr std::string_view kProgramName = "Velmarine";

enum class Buttons { Ok, YesNo, RetryCancel };
enum class Icon { None, Exclamation, Critical };
enum class Answer { Ok, Yes, No, Retry, Cancel };

struct Message {
    std::string text;  // lines joined by '\n'
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    std::string title = std::string(kProgramName);  // a box with no title of its own shows the program's name
};

class Prompt {
public:
    virtual ~Prompt() = default;

    // Shows the box modally and returns the button pressed.
    virtual Answer ask(const Message& message) = 0;

    // Shorthand for the common box: text, OK button, no icon, the program's name as title.
    Answer show(std::string text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None)
    {
        return ask(Message{std::move(text), buttons, icon});
    }
};

}  // namespace velmarine

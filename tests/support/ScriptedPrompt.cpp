/*
 * Records each box it is shown and answers from the queue the test set up, falling back to the
 * box's first button once the queue runs out.
 */
#include "support/ScriptedPrompt.h"

namespace velmarine::test {

Answer ScriptedPrompt::ask(const Message& message)
{
    // Each message is recorded, including those answered from the queue.
    shown_.push_back(message);
    if (!answers_.empty()) {
        const Answer answer = answers_.front();
        // Each queued answer is used once, whatever buttons the box offers.
        answers_.pop_front();
        return answer;
    }
    switch (message.buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::Yes;
    case Buttons::RetryCancel: return Answer::Retry;
    }
    // Reached only for a buttons value outside the three cases.
    return Answer::Ok;
}

std::vector<std::string> ScriptedPrompt::texts() const
{
    std::vector<std::string> result;
    result.reserve(shown_.size());
    for (const Message& message : shown_) {
        result.push_back(message.text);
    }
    return result;
}

}  // namespace velmarine::test

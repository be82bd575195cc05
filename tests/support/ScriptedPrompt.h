#pragma once

// A prompt for tests: records every box it is shown and answers from a queue set up by the test.

#include "core/Prompt.h"

#include <deque>
#include <vector>

namespace velmarine::test {

class ScriptedPrompt final : public Prompt {
public:
    // Answers given in order; once the queue is empty every box is answered with its first button
    // (OK, Yes or Retry), as a user pressing Enter would.
    explicit ScriptedPrompt(std::deque<Answer> answers = {}) : answers_(std::move(answers)) {}

    Answer ask(const Message& message) override;

    void queue(Answer answer) { answers_.push_back(answer); }
    const std::vector<Message>& shown() const { return shown_; }
    // The texts of every box, in order: the usual thing to assert on.
    std::vector<std::string> texts() const;
    void clear() { shown_.clear(); }

private:
    std::deque<Answer> answers_;
    std::vector<Message> shown_;
};

}  // namespace velmarine::test

#pragma once
// A Notifex sink for tests: installed for its lifetime, it keeps every box and answers from a
// script (then with the unattended answer), so a test can check what the user would have seen
// and drive the questions without any window.

#include "outside/notifex/Notifex.h"

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace notifex {

class RecordingSink : public Sink {
public:
    RecordingSink() : previous_(InstallSink(this)) {}
    ~RecordingSink() override
    {
        // A box of the test still waiting for the event loop is the test's, not the next one's.
        ShowDeferredBoxesNow();
        AnswerStanding();
        InstallSink(previous_);
    }
    RecordingSink(const RecordingSink&) = delete;
    RecordingSink& operator=(const RecordingSink&) = delete;

    // Answers given to the next questions (boxes with more than an Ok button), in order.
    void Script(std::initializer_list<int> answers) { answers_.insert(answers_.end(), answers); }

    int Show(const Box& box) override
    {
        boxes.push_back(box);
        // An Ok box asks nothing: a box that shows only sometimes (a warning that a port is
        // taken by another program) must not take the answer a later question was given.
        if (answers_.empty() || box.buttons == Box::Buttons::Ok)
            return UnattendedAnswer(box.buttons);
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    // A box the program raised on its own is recorded as it is posted; with keepPosted it then
    // stands, as a window does, until AnswerStanding (a repeat of it is not posted again);
    // without, it is answered at once.
    void Post(int id, const Box& box) override
    {
        if (!keepPosted) {
            Sink::Post(id, box);  // through Show, answered at once
            return;
        }
        boxes.push_back(box);
        standing_.push_back(id);
    }
    void Repeated(int, const Box& box, int times) override { repeats[box.text] = times; }
    // OK on every box that stands.
    void AnswerStanding()
    {
        for (int id : std::exchange(standing_, {}))
            BoxAnswered(id);
    }

    std::vector<Box> boxes;
    bool keepPosted = false;
    std::map<std::string, int> repeats;  // by text: the times a posted box was raised again while it stood

private:
    Sink* previous_;
    std::deque<int> answers_;
    std::vector<int> standing_;
};

}  // namespace notifex

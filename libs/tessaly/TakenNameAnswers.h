#pragma once
// For tests of the library's loads: the question a load asks about a database of its file's
// name answered as a user would.

#include <string>
#include <vector>

#include "outside/notifex/Notifex.h"

namespace tessaly::test {

// Answers the question a load asks about a database of its file's name on disk ("A waypoint
// database with the name - ... already exists") as told: no (the default) keeps both, the
// load's database then "<title>(2)", ...; yes replaces; cancel loads nothing. Each question is
// kept in `asked`; every other box goes on to the sink installed before.
class TakenNameAnswers : public notifex::Sink {
public:
    explicit TakenNameAnswers(int answer = notifex::kNo) : answer_(answer), previous_(notifex::InstallSink(this)) {}
    ~TakenNameAnswers() override { notifex::InstallSink(previous_); }
    TakenNameAnswers(const TakenNameAnswers&) = delete;
    TakenNameAnswers& operator=(const TakenNameAnswers&) = delete;

    int Show(const notifex::Box& box) override
    {
        if (box.buttons == notifex::Box::Buttons::YesNoCancel &&
            box.text.find(" already exists.\nDo you want to replace the existing ") != std::string::npos) {
            asked.push_back(box.text);
            return answer_;
        }
        return previous_ ? previous_->Show(box) : notifex::UnattendedAnswer(box.buttons);
    }
    void Post(int id, const notifex::Box& box) override
    {
        if (previous_)
            previous_->Post(id, box);
        else
            notifex::Sink::Post(id, box);
    }
    void Repeated(int id, const notifex::Box& box, int times) override
    {
        if (previous_)
            previous_->Repeated(id, box, times);
    }

    std::vector<std::string> asked;

private:
    int answer_;
    notifex::Sink* previous_;
};

}  // namespace tessaly::test

/*
 * Drives the name entry with a scripted asker through a table of four answers: one with outer
 * blanks, one of blanks only, one empty and one cancelled. Each case starts again from "North", so
 * a refused answer must leave that name.
 */
#include "outside/zadov/Zadov.h"

#include <gtest/gtest.h>

namespace {

class ScriptedAsker : public zadov::Asker {
public:
    bool Ask(std::string_view title, std::string& name, QWidget*) override
    {
        seenTitle = std::string(title);
        // Kept before the answer overwrites it, to show that the caller's name is the starting
        // text.
        seenName = name;
        if (!confirm) return false;
        name = answer;
        return true;
    }
    bool confirm = true;
    std::string answer;
    std::string seenTitle, seenName;
};

TEST(Zadov, GivesTheConfirmedNameWithoutOuterBlanks)
{
    ScriptedAsker asker;
    zadov::Asker* old = zadov::InstallAsker(&asker);
    struct Case {
        bool confirm;
        const char* answer;
        int result;
        const char* name;
    };
    const Case cases[] = {{true, "  North Sea ", 1, "North Sea"}, {true, "   ", 0, "North"}, {true, "", 0, "North"},
                          {false, "Ignored", 0, "North"}};
    for (const Case& c : cases) {
        asker.confirm = c.confirm;
        asker.answer = c.answer;
        std::string name = "North";
        EXPECT_EQ(DoGetFileName("Chart Folio", name), c.result) << c.answer;
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(asker.seenTitle, "Chart Folio");
        EXPECT_EQ(asker.seenName, "North");
    }
    // Restored while asker still exists, since only its address was installed.
    zadov::InstallAsker(old);
}

}  // namespace

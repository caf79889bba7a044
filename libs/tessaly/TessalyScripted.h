#pragma once
// For tests of the library's exports: scripted answers for every question, name, list choice
// and file dialog they can show, installed for the helper's lifetime. Each call is recorded;
// once a script runs out the user is taken to cancel.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "libs/tessaly/OpenFileDialog.h"
#include "outside/gridlane/Gridlane.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/zadov/Zadov.h"

struct TessalyScripted : zadov::Asker, gridlane::Chooser, tessaly::OpenFileAsker {
    TessalyScripted()
        : previousAsker(zadov::InstallAsker(this)), previousChooser(gridlane::InstallChooser(this)),
          previousFiles(tessaly::InstallOpenFileAsker(this))
    {
    }
    ~TessalyScripted() override
    {
        zadov::InstallAsker(previousAsker);
        gridlane::InstallChooser(previousChooser);
        tessaly::InstallOpenFileAsker(previousFiles);
    }
    TessalyScripted(const TessalyScripted&) = delete;
    TessalyScripted& operator=(const TessalyScripted&) = delete;

    // A name entry: nullopt cancels, a text replaces the proposal, "" keeps it.
    bool Ask(std::string_view title, std::string& name, QWidget*) override
    {
        askedTitles.emplace_back(title);
        proposed.push_back(name);
        if (names.empty() || !names.front()) {
            if (!names.empty())
                names.pop_front();
            return false;
        }
        if (!names.front()->empty())
            name = *names.front();
        names.pop_front();
        return true;
    }
    // A list choice: the name to pick, or nullopt to cancel.
    bool Choose(const gridlane::ListChoice& choice, std::vector<int>& chosen) override
    {
        choices.push_back(choice);
        chosen.clear();
        if (picks.empty() || !picks.front()) {
            if (!picks.empty())
                picks.pop_front();
            return false;
        }
        // One name, or several separated by '|' for a choice of any number.
        const std::string wanted = "|" + *picks.front() + "|";
        for (std::size_t i = 0; i < choice.names.size(); ++i) {
            if (wanted.find("|" + choice.names[i] + "|") != std::string::npos)
                chosen.push_back(static_cast<int>(i));
        }
        picks.pop_front();
        return !chosen.empty();
    }
    bool Ask(const tessaly::OpenFileRequest& request, std::string& path) override
    {
        fileRequests.push_back(request);
        if (files.empty() || !files.front()) {
            if (!files.empty())
                files.pop_front();
            return false;
        }
        path = *files.front();
        files.pop_front();
        return true;
    }

    notifex::RecordingSink boxes;
    std::deque<std::optional<std::string>> names;
    std::deque<std::optional<std::string>> picks;
    std::deque<std::optional<std::string>> files;

    std::vector<std::string> askedTitles;
    std::vector<std::string> proposed;
    std::vector<gridlane::ListChoice> choices;
    std::vector<tessaly::OpenFileRequest> fileRequests;

private:
    zadov::Asker* previousAsker;
    gridlane::Chooser* previousChooser;
    tessaly::OpenFileAsker* previousFiles;
};

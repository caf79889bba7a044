/*
 * Passes a request for a file name to the installed asker, or to the file dialog when there is
 * none.
 */
#include "libs/tessaly/OpenFileDialog.h"

namespace tessaly {

namespace {

// Not owned: an asker must outlive its installation.
OpenFileAsker* g_asker = nullptr;

}  // namespace

OpenFileAsker* InstallOpenFileAsker(OpenFileAsker* asker)
{
    OpenFileAsker* previous = g_asker;
    g_asker = asker;
    return previous;
}

bool AskOpenFileName(const OpenFileRequest& request, std::string& path)
{
    if (g_asker)
        return g_asker->Ask(request, path);
    return ShowOpenFileDialog(request, path);
}

}  // namespace tessaly

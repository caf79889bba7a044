#pragma once
// The open-file dialog of the library's exports and dialogs. It goes through one replaceable
// asker: the library's own shows a file dialog; tests install their own with scripted paths,
// so no test waits on a dialog. This header includes no Qt header.

#include <string>

namespace tessaly {

struct OpenFileRequest {
    std::string filter;            // "Text (*.x)|*.x|All Files (*.*)|*.*||"
    std::string defaultExtension;  // "*.PLN"
    std::string initialName;       // file name offered first
    std::string folder;            // where the dialog starts; empty: its last folder
    std::string title;             // the dialog's caption; empty: the system's
};

class OpenFileAsker {
public:
    virtual ~OpenFileAsker() = default;
    // True when the user chose a file; `path` then holds its full path.
    virtual bool Ask(const OpenFileRequest& request, std::string& path) = 0;
};

// Installs an asker and returns the one it replaces; nullptr restores the file dialog.
OpenFileAsker* InstallOpenFileAsker(OpenFileAsker* asker);

// True with the chosen file's path; false when the user cancelled.
bool AskOpenFileName(const OpenFileRequest& request, std::string& path);

// The file dialog itself (qt/OpenFileDialog.cpp).
bool ShowOpenFileDialog(const OpenFileRequest& request, std::string& path);

}  // namespace tessaly

#pragma once
// The current user's Documents and Pictures folders, as the desktop names them
// (XDG_DOCUMENTS_DIR and XDG_PICTURES_DIR in the user-dirs file, else ~/Documents and
// ~/Pictures). Results have no trailing '/'.

#include <string>

namespace platform {

std::string UserDocumentsFolder();
std::string UserPicturesFolder();

}  // namespace platform

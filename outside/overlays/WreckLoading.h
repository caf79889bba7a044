#pragma once
// Start-up of the wreck overlay: the search list takes its stored settings and the frame's
// loader reads the wreck file (and runs the stored search) in the background.

#include <functional>

class CWreckList;

// Reads the search list's settings, then runs `start` (the frame's wreck loader) with the
// search flag set. The wreck list is the one the loader fills; it is not touched here. True
// when the loader started; false when it could not or `start` is empty.
bool LoadingWrecks(CWreckList& wrecks, CWreckList& search, const std::function<bool(bool search)>& start);

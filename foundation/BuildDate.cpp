// The only unit that holds the date of the build, so a new day recompiles nothing else.
#include "foundation/VersionInfo.h"

const char* BuildDateText()
{
    return __DATE__;
}

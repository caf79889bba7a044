/*
 * Hands out one empty string, built on first use, and streams text through str().
 */
#include "foundation/RareText.h"

#include <ostream>

const std::string& RareText::Empty()
{
    static const std::string empty;
    return empty;
}

std::ostream& operator<<(std::ostream& out, const RareText& text) { return out << text.str(); }

#pragma once
// The element, text and markup events of an expat parser handed to a streaming reader's own
// members: Start(name, attributes), End(), AddText(text, length) and Markup(cdataStarts), the
// last for a CDATA section's start (true), its end, a comment and a processing instruction
// (false). Each goes through the reader's static Guarded(data, step), which calls step(reader)
// and keeps what it throws from the parser: expat is C, and nothing may be thrown through it.
// A reader derives from ExpatEvents<Reader> and makes it its friend.
#include <expat.h>

template <class Reader>
class ExpatEvents {
protected:
    // Hands `parser`'s events to this reader.
    void ConnectEvents(XML_Parser parser)
    {
        XML_SetUserData(parser, static_cast<Reader*>(this));
        XML_SetElementHandler(parser, &OnStart, &OnEnd);
        XML_SetCharacterDataHandler(parser, &OnText);
        XML_SetCdataSectionHandler(parser, &OnCdataStart, &OnCdataEnd);
        XML_SetCommentHandler(parser, &OnComment);
        XML_SetProcessingInstructionHandler(parser, &OnInstruction);
    }

private:
    static void OnStart(void* data, const char* name, const char** attributes)
    {
        Reader::Guarded(data, [&](Reader& reader) { reader.Start(name, attributes); });
    }
    static void OnEnd(void* data, const char*)
    {
        Reader::Guarded(data, [](Reader& reader) { reader.End(); });
    }
    static void OnText(void* data, const char* text, int length)
    {
        Reader::Guarded(data, [&](Reader& reader) { reader.AddText(text, length); });
    }
    static void OnCdataStart(void* data)
    {
        Reader::Guarded(data, [](Reader& reader) { reader.Markup(true); });
    }
    static void OnCdataEnd(void* data)
    {
        Reader::Guarded(data, [](Reader& reader) { reader.Markup(false); });
    }
    static void OnComment(void* data, const char*)
    {
        Reader::Guarded(data, [](Reader& reader) { reader.Markup(false); });
    }
    static void OnInstruction(void* data, const char*, const char*)
    {
        Reader::Guarded(data, [](Reader& reader) { reader.Markup(false); });
    }
};

#pragma once
// The element, text and markup events of an expat parser handed to a streaming reader's own
// members: Start(name, attributes), End() and AddText(text, length). A text reaches AddText in
// as many pieces as the parser hands it (each character reference, each CDATA section, each
// block of the file); comments and processing instructions are no events. A reader adds the
// pieces of a text into one (XmlElementText). Each goes
// through the reader's static Guarded(data, step), which calls step(reader) and keeps what it
// throws from the parser: expat is C, and nothing may be thrown through it. A reader derives
// from ExpatEvents<Reader> and makes it its friend.
#include <expat.h>

#include <cstddef>

#include "overlays/XmlReading.h"

template <class Reader>
class ExpatEvents {
protected:
    // Hands the events of `pass`'s parser to this reader. The strict reading leaves a document
    // that declares entities to the lenient one, where no entity is ever expanded; either
    // refuses a document that declares attributes (XmlReadingPass::AttributeDeclared).
    void ConnectEvents(XmlReadingPass& pass)
    {
        XML_Parser parser = pass.parser();
        pass_ = &pass;
        XML_SetUserData(parser, static_cast<Reader*>(this));
        XML_SetElementHandler(parser, &OnStart, &OnEnd);
        XML_SetCharacterDataHandler(parser, &OnText);
        if (!pass.lenient())
            XML_SetEntityDeclHandler(parser, &OnEntityDeclaration);
        XML_SetAttlistDeclHandler(parser, &OnAttributeDeclaration);
    }

private:
    static void OnAttributeDeclaration(void* data, const char*, const char*, const char*, const char*, int)
    {
        Events(data).pass_->AttributeDeclared();
    }
    static void OnEntityDeclaration(void* data, const char*, int, const char*, int, const char*, const char*,
                                    const char*, const char*)
    {
        Events(data).pass_->EntityDeclared();
    }
    static ExpatEvents& Events(void* data) { return *static_cast<Reader*>(data); }
    static void OnStart(void* data, const char* name, const char** attributes)
    {
        ++Events(data).depth_;
        if (!Events(data).pass_->ElementStarts(name))
            return;  // an element inside a text: the lenient reading reads it as text
        Reader::Guarded(data, [&](Reader& reader) { reader.Start(name, attributes); });
    }
    static void OnEnd(void* data, const char*)
    {
        Events(data).pass_->ElementEnds();
        Reader::Guarded(data, [](Reader& reader) { reader.End(); });
        // Past the root element's end the file holds nothing of the document.
        if (--Events(data).depth_ == 0)
            Events(data).pass_->RootEnded();
    }
    static void OnText(void* data, const char* text, int length)
    {
        Reader::Guarded(data, [&](Reader& reader) { reader.AddText(text, length); });
    }

    XmlReadingPass* pass_ = nullptr;
    std::size_t depth_ = 0;  // of the elements open
};

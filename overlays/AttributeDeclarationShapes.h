#pragma once
// For tests of the exchange readers: GPX and KML documents whose document type declaration
// gives attributes to the elements a reader meets most (waypoints, placemarks, styles): a
// default for each of many attributes, many declarations of one default each, one long
// default, or many attributes declared without a default. A parser gives every element the
// declaration names every attribute it declares, so that such a document would cost its reader
// declarations times elements, not its bytes. No device writes a document type declaration into
// a GPX or KML file.
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace attributedeclarations {

struct Shape {
    std::string what;
    std::string document;
    int line = 0;  // of the first attribute declared
};

// Each way of declaring attributes of `element`, as the internal subset of a document type
// declaration, with the line of the subset the first attribute stands on (from 1). One declares
// an entity first, which has the document read leniently.
struct Declaration {
    std::string what, subset;
    int line = 1;
};

inline std::vector<Declaration> Declarations(const std::string& element)
{
    const auto many = [&element](const char* format, bool eachItsOwn) {
        std::string text = eachItsOwn ? std::string() : "<!ATTLIST " + element;
        for (std::size_t i = 0; i < 40'000; ++i) {
            char attribute[64];
            std::snprintf(attribute, sizeof attribute, format, i);
            text += eachItsOwn ? "<!ATTLIST " + element + attribute + ">\n" : std::string(attribute);
        }
        return eachItsOwn ? text : text + ">";
    };
    return {{"40,000 defaults of " + element, many(" d%05zu CDATA \"x\"", false)},
            {"40,000 declarations of one default of " + element + " each", many(" d%05zu CDATA \"x\"", true)},
            {"one default of 900 KB of " + element,
             "<!ATTLIST " + element + " note CDATA \"" + std::string(900'000, 'x') + "\">"},
            {"40,000 attributes of " + element + " without a default", many(" d%05zu CDATA #IMPLIED", false)},
            {"an entity, then 40,000 defaults of " + element + " (read leniently)",
             "<!ENTITY buoy \"Buoy\">\n" + many(" d%05zu CDATA \"x\"", false), 2}};
}

inline std::string Prolog(const std::string& root, const std::string& declarations)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE " + root + " [\n" + declarations + "\n]>\n";
}

// GPX documents of `records` waypoints, each shape declaring attributes of "wpt".
inline std::vector<Shape> GpxShapes(std::size_t records)
{
    std::string body = "<gpx version=\"1.1\" creator=\"t\">\n";
    for (std::size_t i = 0; i < records; ++i)
        body += "<wpt lat=\"50.5\" lon=\"-1.5\"><name>Buoy " + std::to_string(i) + "</name></wpt>\n";
    body += "</gpx>\n";
    std::vector<Shape> shapes;
    for (const Declaration& declaration : Declarations("wpt"))
        shapes.push_back({declaration.what, Prolog("gpx", declaration.subset) + body, 2 + declaration.line});
    return shapes;
}

// KML documents of `records` placemarks and as many styles, each shape declaring attributes of
// "Placemark" or of "Style".
inline std::vector<Shape> KmlShapes(std::size_t records)
{
    std::string body = "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>\n";
    for (std::size_t i = 0; i < records; ++i)
        body += "<Style id=\"s" + std::to_string(i) +
                "\"><LineStyle><color>ff0000ff</color></LineStyle></Style>\n<Placemark><name>Buoy " +
                std::to_string(i) + "</name><Point><coordinates>-1.5,50.5</coordinates></Point></Placemark>\n";
    body += "</Document></kml>\n";
    std::vector<Shape> shapes;
    for (const char* element : {"Placemark", "Style"})
        for (const Declaration& declaration : Declarations(element))
            shapes.push_back({declaration.what, Prolog("kml", declaration.subset) + body, 2 + declaration.line});
    return shapes;
}

}  // namespace attributedeclarations

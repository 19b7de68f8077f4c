/*
 * Converts an XML property list to JSON by walking the element tree that pugixml builds.
 * parsePlist loads the text, steps through the optional plist wrapper and hands the one value to
 * valueOf, which calls itself for the contents of dicts and arrays. Containers are read through
 * elementsOf and leaves through textOf, and both refuse content that does not belong there. Each
 * failure ends in a std::runtime_error with a byte position where one is known, so no partial
 * result is returned.
 */
#include "engine/resource/Plist.h"

#include <pugixml.hpp>

#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// Never returns, which lets valueOf end in a call to it without a return value.
[[noreturn]] void fail(const std::string& what, const pugi::xml_node& at)
{
    throw std::runtime_error("property list: " + what + " at byte " + std::to_string(at.offset_debug()));
}

// True for an empty string too. Indentation between elements passes this test.
bool blank(const char* text)
{
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r')
            return false;
    return true;
}

// The text of a leaf element; an element inside one is no property list.
std::string textOf(const pugi::xml_node& element)
{
    // Text can come in several pieces, for instance around a CDATA section or a comment, so the
    // pieces are joined. Comments themselves add nothing.
    std::string text;
    for (const auto& child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (child.type() == pugi::node_element)
            fail("element inside <" + std::string(element.name()) + ">", child);
    }
    return text;
}

// The element children of a container; stray text between them is refused.
std::vector<pugi::xml_node> elementsOf(const pugi::xml_node& container)
{
    std::vector<pugi::xml_node> elements;
    for (const auto& child : container.children()) {
        if (child.type() == pugi::node_element)
            elements.push_back(child);
        else if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) && !blank(child.value()))
            fail("text between elements", child);
    }
    return elements;
}

// Picks the conversion by tag name; the match is case-sensitive.
nlohmann::json valueOf(const pugi::xml_node& element)
{
    const std::string tag = element.name();
    if (tag == "dict") {
        nlohmann::json obj = nlohmann::json::object();
        const auto elements = elementsOf(element);
        // Keys and values alternate, so the elements are taken in pairs. With key, value, key the
        // second round starts at 2, finds no element 3 and fails. A repeated key keeps its last
        // value.
        for (size_t i = 0; i < elements.size(); i += 2) {
            if (std::string(elements[i].name()) != "key")
                fail("expected a key", elements[i]);
            if (i + 1 >= elements.size())
                fail("a key without a value", elements[i]);
            obj[textOf(elements[i])] = valueOf(elements[i + 1]);
        }
        return obj;
    }
    if (tag == "array") {
        nlohmann::json arr = nlohmann::json::array();
        for (const auto& child : elementsOf(element))
            arr.push_back(valueOf(child));
        return arr;
    }
    if (tag == "true" || tag == "false") {
        // elementsOf itself throws on text, so <true>x</true> is refused as well.
        if (!elementsOf(element).empty())
            fail("element inside <" + tag + ">", element);
        return tag == "true";
    }
    // Dates and data stay as their text; nothing is decoded.
    if (tag == "string" || tag == "date" || tag == "data")
        return textOf(element);
    if (tag == "integer" || tag == "real") {
        const std::string text = textOf(element);
        // Both conversions throw on empty text, on text that does not start with a number and on
        // values out of range. The catch turns each of these into the error with a position.
        try {
            if (tag == "integer")
                return std::stoll(text);
            return std::stod(text);
        } catch (const std::exception&) {
            fail("bad number", element);
        }
    }
    fail("unknown element <" + tag + ">", element);
}

} // namespace

nlohmann::json parsePlist(const std::string& xml)
{
    // The nodes passed around point into this document, so it has to live until valueOf is done.
    // The JSON holds its own copies of the text.
    pugi::xml_document doc;
    // Whitespace-only text is kept where it is all an element holds: a
    // string of spaces stays one.
    const auto result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result)
        throw std::runtime_error(std::string("property list: ") + result.description() + " at byte " +
                                 std::to_string(result.offset));
    pugi::xml_node root = doc.document_element();
    if (!root)
        throw std::runtime_error("property list: no element");
    if (std::string(root.name()) != "plist")
        return valueOf(root); // a bare value without the plist wrapper
    // An empty wrapper and one with two values are both refused.
    const auto values = elementsOf(root);
    if (values.size() != 1)
        fail("a property list holds one value", root);
    return valueOf(values.front());
}

} // namespace engine

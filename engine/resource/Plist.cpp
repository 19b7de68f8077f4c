#include "engine/resource/Plist.h"

#include <stdexcept>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

class PlistReader {
public:
    explicit PlistReader(const std::string& text) : s_(text) {}

    nlohmann::json document()
    {
        skipMisc();
        std::string tag = openTag();
        if (tag == "plist") {
            skipMisc();
            nlohmann::json value = valueFromTag(openTag());
            skipMisc();
            expectClose("plist");
            return value;
        }
        return valueFromTag(tag); // a bare value without the plist wrapper
    }

private:
    [[noreturn]] void fail(const char* what) const
    {
        throw std::runtime_error(std::string("property list: ") + what + " at byte " + std::to_string(pos_));
    }

    bool startsWith(const char* prefix) const { return s_.compare(pos_, std::char_traits<char>::length(prefix), prefix) == 0; }

    void skipSpace()
    {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
            ++pos_;
    }

    void skipPast(const char* end)
    {
        size_t found = s_.find(end, pos_);
        if (found == std::string::npos)
            fail("unterminated markup");
        pos_ = found + std::char_traits<char>::length(end);
    }

    // Declarations, doctype and comments between elements.
    void skipMisc()
    {
        while (true) {
            skipSpace();
            if (startsWith("<?"))
                skipPast("?>");
            else if (startsWith("<!--"))
                skipPast("-->");
            else if (startsWith("<!"))
                skipPast(">");
            else
                return;
        }
    }

    // Reads "<name attrs>" or "<name/>"; sets selfClosed_.
    std::string openTag()
    {
        if (pos_ >= s_.size() || s_[pos_] != '<' || startsWith("</"))
            fail("expected an element");
        size_t close = s_.find('>', pos_);
        if (close == std::string::npos)
            fail("unterminated tag");
        std::string inner = s_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        selfClosed_ = !inner.empty() && inner.back() == '/';
        if (selfClosed_)
            inner.pop_back();
        size_t nameEnd = inner.find_first_of(" \t\r\n");
        return inner.substr(0, nameEnd);
    }

    void expectClose(const std::string& name)
    {
        skipMisc();
        std::string want = "</" + name;
        if (!startsWith(want.c_str()))
            fail("expected a closing tag");
        pos_ += want.size();
        skipSpace();
        if (pos_ >= s_.size() || s_[pos_] != '>')
            fail("bad closing tag");
        ++pos_;
    }

    std::string text(const std::string& name)
    {
        if (selfClosed_)
            return "";
        size_t end = s_.find('<', pos_);
        if (end == std::string::npos)
            fail("unterminated text");
        std::string raw = s_.substr(pos_, end - pos_);
        pos_ = end;
        expectClose(name);
        return unescape(raw);
    }

    std::string unescape(const std::string& raw) const
    {
        std::string out;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            size_t semi = raw.find(';', i);
            if (semi == std::string::npos) {
                out += raw[i];
                continue;
            }
            std::string entity = raw.substr(i + 1, semi - i - 1);
            if (entity == "amp") out += '&';
            else if (entity == "lt") out += '<';
            else if (entity == "gt") out += '>';
            else if (entity == "quot") out += '"';
            else if (entity == "apos") out += '\'';
            else if (entity.size() > 1 && entity[0] == '#') {
                try {
                    unsigned long cp = entity[1] == 'x' ? std::stoul(entity.substr(2), nullptr, 16) : std::stoul(entity.substr(1));
                    out += utf8::encode(char32_t(cp));
                } catch (const std::exception&) {
                    out += raw.substr(i, semi - i + 1);
                }
            } else {
                out += raw.substr(i, semi - i + 1);
            }
            i = semi;
        }
        return out;
    }

    nlohmann::json valueFromTag(const std::string& tag)
    {
        if (tag == "dict") {
            nlohmann::json obj = nlohmann::json::object();
            if (selfClosed_)
                return obj;
            while (true) {
                skipMisc();
                if (startsWith("</"))
                    break;
                if (openTag() != "key")
                    fail("expected a key");
                std::string key = text("key");
                skipMisc();
                obj[key] = valueFromTag(openTag());
            }
            expectClose("dict");
            return obj;
        }
        if (tag == "array") {
            nlohmann::json arr = nlohmann::json::array();
            if (selfClosed_)
                return arr;
            while (true) {
                skipMisc();
                if (startsWith("</"))
                    break;
                arr.push_back(valueFromTag(openTag()));
            }
            expectClose("array");
            return arr;
        }
        if (tag == "true" || tag == "false") {
            if (!selfClosed_)
                expectClose(tag);
            return tag == "true";
        }
        if (tag == "string" || tag == "date" || tag == "data")
            return text(tag);
        if (tag == "integer" || tag == "real") {
            std::string t = text(tag);
            try {
                size_t used = 0;
                if (tag == "integer") {
                    long long v = std::stoll(t, &used);
                    return v;
                }
                return std::stod(t, &used);
            } catch (const std::exception&) {
                fail("bad number");
            }
        }
        fail("unknown element");
    }

    const std::string& s_;
    size_t pos_ = 0;
    bool selfClosed_ = false;
};

} // namespace

nlohmann::json parsePlist(const std::string& xml)
{
    return PlistReader(xml).document();
}

} // namespace engine

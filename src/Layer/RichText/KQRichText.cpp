/*
 * Turns markup into a block of labels and pictures. analyzeText parses the text into records
 * without touching a widget; updateTextData walks those records, cuts text runs to the width left,
 * and hands the pieces to place, which gets a node from createByType and moves the pen. The pen is
 * curWidth_, allHeight_ and lineMaxHeight_: layout starts at (0,0) and runs right and down into
 * negative y, and only once it is finished does anchorShift move the children to suit the anchor.
 * Fonts, colours and widths are read during updateTextData, so a setting changed later shows from
 * the next layout on.
 */
#include "Layer/RichText/KQRichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

using engine::Color3B;
using engine::Ptr;
using engine::Vec2;

namespace {

// The openings stop short of the attributes, so these five characters alone start a font element
// once a closing follows.
constexpr std::string_view kFontOpen = "<font";
constexpr std::string_view kFontClose = "</font>";
constexpr std::string_view kSpriteOpen = "<sprite";
constexpr std::string_view kSpriteClose = "/>";
constexpr std::string_view kBreak = "</br>";
constexpr const char* kSystemFont = "Arial";

using Attributes = std::map<std::string, std::string, std::less<>>;

// The casts matter: the text is UTF-8, and passing a negative char to the ctype functions is
// undefined.
bool isAttrNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Every name=value stretch of the element; the later of two equal names wins.
Attributes readAttributes(std::string_view element)
{
    Attributes out;
    // Works outward from each "=": back over letters and digits for the name, forward for the
    // value. The scan covers the content between the tags too, which is why escape replaces "=" as
    // well as "<".
    for (size_t eq = element.find('='); eq != std::string_view::npos; eq = element.find('=', eq + 1)) {
        size_t nameStart = eq;
        while (nameStart > 0 && isAttrNameChar(element[nameStart - 1]))
            --nameStart;
        // No name directly before the sign, as in "addX =5", so the pair is dropped.
        if (nameStart == eq)
            continue;
        // A value ends at a blank or ">", not at "/". That is why a sprite needs a blank before
        // its "/>": "scale=0.5/>" would yield "0.5/", which toNumber refuses.
        size_t valueEnd = eq + 1;
        while (valueEnd < element.size() && !isSpace(element[valueEnd]) && element[valueEnd] != '>')
            ++valueEnd;
        out[std::string(element.substr(nameStart, eq - nameStart))] = std::string(element.substr(eq + 1, valueEnd - eq - 1));
    }
    return out;
}

// What markup may ask of the layout: texts from a server must not make a
// line or a picture so large that drawing it exhausts the memory.
constexpr float kMinFontSize = 1, kMaxFontSize = 100, kMaxScale = 10, kMaxShift = 1000;

// The whole value as a finite number held within [low, high]; anything else
// leaves the setting out.
std::optional<float> toNumber(const Attributes& attrs, std::string_view name, float low, float high)
{
    auto it = attrs.find(name);
    if (it == attrs.end() || it->second.empty())
        return std::nullopt;
    const std::string& v = it->second;
    double out = 0;
    // from_chars ignores the locale and must consume the whole value, so "20px" is refused. It
    // also accepts "inf" and "nan", hence the finite test: clamp would let a NaN through.
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(out))
        return std::nullopt;
    // Out-of-range numbers are pulled in, not refused: fontSize=500 becomes 100.
    return static_cast<float>(std::clamp<double>(out, low, high));
}

// The first three whole numbers joined by single commas, anywhere in value.
std::optional<Color3B> toColor(const std::string& value)
{
    // Reads the digits at pos and leaves end just past them, or returns nothing if there are none.
    auto digitsAt = [&](size_t pos, size_t& end) -> std::optional<int> {
        end = pos;
        while (end < value.size() && std::isdigit(static_cast<unsigned char>(value[end])))
            ++end;
        if (end == pos)
            return std::nullopt;
        int n = 0;
        // At most four digits are converted, so a long digit string cannot overflow the int;
        // "99999" reads as 9999 and is then capped at 255.
        std::from_chars(value.data() + pos, value.data() + std::min(end, pos + 4), n);
        return std::min(n, 255);
    };
    for (size_t i = 0; i < value.size(); ++i) {
        // Tries only the first digit of each number; otherwise a failed "1234" would be tried
        // again as "234". In "1,2,x10,20,30" the tries at 1 and 2 fail for want of a third number,
        // and 10,20,30 is taken.
        if (!std::isdigit(static_cast<unsigned char>(value[i])) || (i > 0 && std::isdigit(static_cast<unsigned char>(value[i - 1]))))
            continue;
        size_t e1 = 0, e2 = 0, e3 = 0;
        auto r = digitsAt(i, e1);
        if (!r || e1 >= value.size() || value[e1] != ',')
            continue;
        auto g = digitsAt(e1 + 1, e2);
        if (!g || e2 >= value.size() || value[e2] != ',')
            continue;
        auto b = digitsAt(e2 + 1, e3);
        if (!b)
            continue;
        return Color3B{static_cast<uint8_t>(*r), static_cast<uint8_t>(*g), static_cast<uint8_t>(*b)};
    }
    return std::nullopt;
}

// Copies of run, one per piece between "</br>"s, with breaks between them.
void appendSplitRuns(std::vector<MarkupElement>& out, const MarkupElement& run, std::string_view content)
{
    // Gives one more run than there are breaks, empty ones included: "a</br></br>b" becomes a,
    // break, empty, break, b. Empty content still gives one empty run, which createByType later
    // skips.
    size_t start = 0;
    while (true) {
        size_t br = content.find(kBreak, start);
        MarkupElement piece = run;
        piece.content_ = std::string(content.substr(start, br == std::string_view::npos ? std::string_view::npos : br - start));
        out.push_back(std::move(piece));
        if (br == std::string_view::npos)
            break;
        MarkupElement lineBreak;
        lineBreak.type_ = RICH_CHANGE_LINE;
        out.push_back(std::move(lineBreak));
        start = br + kBreak.size();
    }
}

MarkupElement lineBreakRecord()
{
    MarkupElement e;
    e.type_ = RICH_CHANGE_LINE;
    return e;
}

} // namespace

// One pass from left to right, where each turn consumes a font element, a sprite element or a
// stretch of plain text. Elements do not nest: the first closing after an opening ends it, and
// markup inside font content stays text, apart from breaks.
std::vector<MarkupElement> KQRichText::analyzeText(const std::string& text, const MarkupDefaults& defaults)
{
    std::vector<MarkupElement> out;
    const std::string_view all(text);
    // An opening at i is a complete element only when its closing follows it.
    const size_t lastFontClose = all.rfind(kFontClose);
    const size_t lastSpriteClose = all.rfind(kSpriteClose);
    auto fontAt = [&](size_t i) {
        return all.compare(i, kFontOpen.size(), kFontOpen) == 0 && lastFontClose != std::string_view::npos &&
               lastFontClose >= i + kFontOpen.size();
    };
    auto spriteAt = [&](size_t i) {
        return all.compare(i, kSpriteOpen.size(), kSpriteOpen) == 0 && lastSpriteClose != std::string_view::npos &&
               lastSpriteClose >= i + kSpriteOpen.size();
    };

    size_t pos = 0;
    while (pos < all.size()) {
        if (fontAt(pos)) {
            // Cannot fail, because fontAt has already seen a closing at or after this place. The
            // same holds for the sprite search below.
            size_t close = all.find(kFontClose, pos + kFontOpen.size());
            size_t end = close + kFontClose.size();
            std::string_view element = all.substr(pos, end - pos);
            Attributes attrs = readAttributes(element);
            MarkupElement run;
            run.type_ = RICH_TEXT;
            run.fontName_ = defaults.fontName;
            run.fontSize_ = defaults.fontSize;
            run.color_ = defaults.color;
            run.scale_ = 1.f;
            // A missing or unreadable setting leaves the default in place, so one bad attribute
            // does not cost the run its others.
            if (auto v = toNumber(attrs, "fontSize", kMinFontSize, kMaxFontSize))
                run.fontSize_ = *v;
            if (auto it = attrs.find("fontName"); it != attrs.end() && !it->second.empty())
                run.fontName_ = it->second;
            run.addY_ = toNumber(attrs, "addY", -kMaxShift, kMaxShift);
            run.addX_ = toNumber(attrs, "addX", -kMaxShift, kMaxShift);
            if (auto v = toNumber(attrs, "scale", -kMaxScale, kMaxScale))
                run.scale_ = *v;
            // Only the presence of the attribute counts, so "link=0" makes a link too.
            if (attrs.count("link"))
                run.type_ = RICH_LINK_TEXT;
            if (auto it = attrs.find("color"); it != attrs.end())
                if (auto c = toColor(it->second))
                    run.color_ = *c;
            size_t tagEnd = all.find('>', pos);
            // If the opening tag has no ">" of its own, the one found belongs to the closing tag
            // and lies past close. The min then makes the content empty instead of letting the
            // length below wrap around.
            size_t contentStart = std::min(tagEnd + 1, close);
            appendSplitRuns(out, run, all.substr(contentStart, close - contentStart));
            pos = end;
        } else if (spriteAt(pos)) {
            size_t end = all.find(kSpriteClose, pos + kSpriteOpen.size()) + kSpriteClose.size();
            Attributes attrs = readAttributes(all.substr(pos, end - pos));
            MarkupElement pic;
            pic.type_ = RICH_SPRITE;
            pic.scale_ = 1.f;
            if (auto it = attrs.find("texture"); it != attrs.end())
                pic.texture_ = it->second;
            if (attrs.count("link"))
                pic.type_ = RICH_LINK_SPRITE;
            if (auto v = toNumber(attrs, "scale", -kMaxScale, kMaxScale))
                pic.scale_ = *v;
            pic.addY_ = toNumber(attrs, "addY", -kMaxShift, kMaxShift);
            pic.addX_ = toNumber(attrs, "addX", -kMaxShift, kMaxShift);
            out.push_back(std::move(pic));
            pos = end;
        } else {
            // Nothing opens at pos, so the scan starts one further on. This guarantees progress,
            // and a lone "<" is kept as text.
            size_t next = pos + 1;
            while (next < all.size() && !fontAt(next) && !spriteAt(next))
                ++next;
            MarkupElement run;
            run.type_ = RICH_TEXT;
            run.fontName_ = defaults.fontName;
            run.fontSize_ = defaults.fontSize;
            run.color_ = defaults.color;
            appendSplitRuns(out, run, all.substr(pos, next - pos));
            pos = next;
        }
    }
    return out;
}

std::string KQRichText::escape(const std::string& text)
{
    // Without "<" nothing opens an element or a break; without "=" nothing
    // reads as an attribute setting inside the element it is put into. The
    // full-width forms draw the same characters.
    std::string out;
    out.reserve(text.size());
    // Going byte by byte is sound in UTF-8: the bytes of a multi-byte character are all above 127
    // and never equal "<" or "=".
    for (char c : text) {
        if (c == '<')
            out += "\xEF\xBC\x9C"; // U+FF1C
        else if (c == '=')
            out += "\xEF\xBC\x9D"; // U+FF1D
        else
            out += c;
    }
    return out;
}

KQRichText::KQRichText() = default;

// An omitted width or size keeps the member's default, 150 and 25. Both are set before
// updateTextData because the layout reads them.
Ptr<KQRichText> KQRichText::create(const std::string& text, std::optional<float> maxWidth, std::optional<float> fontSize,
                                   bool isSystemFont)
{
    auto widget = std::make_shared<KQRichText>();
    if (fontSize)
        widget->defaultFontSize_ = *fontSize;
    if (maxWidth)
        widget->maxWidth_ = *maxWidth;
    widget->updateTextData(text);
    // Stored after the first layout: system-font drawing starts with the next one.
    widget->isSystem = isSystemFont;
    return widget;
}

void KQRichText::setDefaultFontColor(std::optional<Color3B> color)
{
    if (color)
        defaultFontColor_ = *color;
}

// The width may be zero or negative when the pen already stands at or past the maximum; the caller
// takes a result of 0 as a sign to go to the next line.
size_t KQRichText::fitLength(const MarkupElement& run, std::string_view text, float width)
{
    auto& fonts = engine::FontLibrary::instance();
    const std::string font = fonts.resolveFont(run.fontName_);
    // Where not even a full stop fits, nothing does.
    if (fonts.fittingPrefix(font, run.fontSize_, ".", width) == 0)
        return 0;
    return fonts.fittingPrefix(font, run.fontSize_, text, width);
}

void KQRichText::changeLine()
{
    curWidth_ = 0;
    allHeight_ += lineMaxHeight_;
    lineMaxHeight_ = defaultLineHeight;
    maxLine_ += 1;
}

// Restarts the pen and rebuilds both the children and dataArray_. With a maximum of 100 and the
// pen at 70, a long run gets a first piece of at most 30, then pieces of at most 100, each after a
// break record of its own.
void KQRichText::updateTextData(const std::string& text)
{
    removeAllChildren();
    curWidth_ = 0;
    allHeight_ = 0;
    lineMaxHeight_ = 0;
    maxLine_ = 1;
    std::vector<MarkupElement> parsed = analyzeText(text, {defaultFontTTF_, defaultFontSize_, defaultFontColor_});
    dataArray_.clear();
    dataArray_.reserve(parsed.size());

    for (MarkupElement& record : parsed) {
        if (record.type_ == RICH_CHANGE_LINE) {
            changeLine();
            dataArray_.push_back(std::move(record));
            continue;
        }
        if (record.type_ != RICH_TEXT && record.type_ != RICH_LINK_TEXT) {
            place(std::move(record));
            continue;
        }
        // A run that does not fit is cut: what fits ends this line, the rest
        // goes on following lines, each as much as a line holds. One pass.
        const std::string content = std::move(record.content_);
        // rest only points into content, so content has to stay alive and unchanged until the last
        // piece is cut.
        std::string_view rest(content);
        size_t cut = fitLength(record, rest, maxWidth_ - curWidth_);
        // A character wider than a whole line goes on a line of its own.
        if (cut == 0 && curWidth_ == 0 && !rest.empty())
            engine::utf8::next(rest, cut);
        // Copied before record is moved away below. It leaves out scale, addX and addY, so these
        // apply to the first piece only.
        MarkupElement pieceTemplate;
        pieceTemplate.type_ = record.type_;
        pieceTemplate.fontName_ = record.fontName_;
        pieceTemplate.fontSize_ = record.fontSize_;
        pieceTemplate.color_ = record.color_;
        // May be empty when nothing fits behind what is already on the line. The empty record
        // stays in dataArray_ but draws nothing, and the whole text goes to the next line.
        record.content_ = std::string(rest.substr(0, cut));
        rest.remove_prefix(cut);
        place(std::move(record));
        while (!rest.empty()) {
            // Later pieces are measured against the full width, as changeLine puts the pen back to
            // 0. Taking at least one character keeps the loop from running forever.
            size_t n = fitLength(pieceTemplate, rest, maxWidth_);
            if (n == 0)
                engine::utf8::next(rest, n);
            changeLine();
            dataArray_.push_back(lineBreakRecord());
            MarkupElement piece = pieceTemplate;
            piece.content_ = std::string(rest.substr(0, n));
            rest.remove_prefix(n);
            place(std::move(piece));
        }
    }
    // changeLine counts a line only when it closes it, so the last one is added here. The shift
    // has to follow, since it depends on the final height and width.
    allHeight_ += lineMaxHeight_;
    updateAllChidrenPos();
}

void KQRichText::place(MarkupElement record)
{
    dataArray_.push_back(std::move(record));
    MarkupElement& placed = dataArray_.back();
    // The node is made before the offsets are read, because createByType sets addY_ on plain text
    // runs. The reference stays valid as long as nothing is appended to dataArray_ in between.
    Ptr<engine::Node> node = createByType(placed);
    if (!node)
        return;
    const float scale = placed.scale_.value_or(1.f);
    const engine::Size size{node->getContentSize().width * scale, node->getContentSize().height * scale};
    const float addX = placed.addX_.value_or(0.f);
    const float addY = placed.addY_.value_or(0.f);
    const bool picture = placed.type_ == RICH_SPRITE || placed.type_ == RICH_LINK_SPRITE;
    if (picture) {
        // A picture cannot be cut, so it moves to a new line as a whole. On an empty line it stays
        // even if too wide, as another line would not help.
        if (size.width > maxWidth_ - curWidth_ && curWidth_ != 0)
            changeLine();
        node->setPosition(curWidth_ + addX, -allHeight_ + addY + size.height - lineMaxHeight_);
    } else {
        // Text hangs from the top of the line. Its addX is not applied here; it only moves what
        // follows, through curWidth_ below.
        node->setPosition(curWidth_, -allHeight_ + addY);
    }
    addChild(node);
    curWidth_ += size.width + addX;
    lineMaxHeight_ = std::max(lineMaxHeight_, size.height);
}

// Returns null for whatever has nothing to draw, and place then leaves the pen where it is. Nodes
// anchor at (0,1), which the downward layout relies on.
Ptr<engine::Node> KQRichText::createByType(MarkupElement& element)
{
    switch (element.type_) {
    case RICH_TEXT:
    case RICH_LINK_TEXT: {
        // Empty runs take no room.
        if (element.content_.empty())
            return nullptr;
        Ptr<engine::Label> label = isSystem ? engine::Label::createWithSystemFont(element.content_, kSystemFont, element.fontSize_)
                                            : engine::Label::createWithTTF(element.content_, element.fontName_, element.fontSize_);
        label->setColor(element.color_);
        // Compares colours, not whether the markup set one: a run that names the default colour
        // gets no outline.
        if (accentOutline_ && !(element.color_ == defaultFontColor_))
            label->enableOutline(accentOutline_->first, accentOutline_->second);
        if (element.type_ == RICH_TEXT) {
            label->setAnchorPoint({0, 1});
            // Replaces any addY from the markup; only link text and pictures keep theirs.
            element.addY_ = element.fontName_ == "Eurostile-Reg.ttf" ? 2.f : -2.f;
            return label;
        }
        engine::Size size = label->getContentSize();
        // The box has the label's size, so place treats it like a plain label, while the bar one
        // unit high along its bottom underlines the link.
        auto box = engine::Node::create();
        box->setContentSize(size);
        box->setAnchorPoint({0, 1});
        label->setAnchorPoint({0, 0});
        label->setPosition(0, 0);
        box->addChild(label);
        auto bar = engine::LayerColor::create({element.color_.r, element.color_.g, element.color_.b, 255}, size.width, 1);
        bar->setPosition(0, 0);
        box->addChild(bar);
        attachLinkTouch(label);
        return box;
    }
    case RICH_SPRITE: {
        // The file is looked up first, so a picture that is missing is left out and takes no room.
        if (element.texture_.empty() || engine::FileUtils::instance().fullPathForFilename(element.texture_).empty())
            return nullptr;
        auto sprite = engine::Sprite::create(element.texture_);
        if (!sprite)
            return nullptr;
        sprite->setAnchorPoint({0, 1});
        if (element.scale_)
            sprite->setScale(*element.scale_);
        return sprite;
    }
    case RICH_LINK_SPRITE: {
        if (element.texture_.empty())
            return nullptr;
        // Here the texture names a sprite frame, not a file, so its sheet must be in the cache
        // before the layout runs.
        auto frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(element.texture_);
        if (!frame)
            return nullptr;
        auto sprite = engine::Sprite::createWithSpriteFrame(frame);
        sprite->setAnchorPoint({0, 1});
        attachLinkTouch(sprite);
        return sprite;
    }
    case RICH_CHANGE_LINE:
        break;
    }
    return nullptr;
}

void KQRichText::attachLinkTouch(const Ptr<engine::Node>& node)
{
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The closures hold the node weakly, so the listener does not keep a link alive after its
    // block has been thrown away.
    std::weak_ptr<engine::Node> weak = node;
    auto inside = [weak](const engine::Touch& touch) {
        auto n = weak.lock();
        if (!n)
            return false;
        // In the node's own space the area is simply 0 to its content size, wherever the block
        // stands.
        Vec2 p = n->convertToNodeSpace(touch.getLocation());
        engine::Size s = n->getContentSize();
        return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
    };
    listener->onTouchBegan = [weak, inside](engine::Touch& touch, engine::Event&) {
        // Returning false leaves the touch to other listeners; a touch inside is claimed and
        // swallowed, and dims the link until it ends or is cancelled.
        if (!inside(touch))
            return false;
        if (auto n = weak.lock())
            n->setOpacity(180);
        return true;
    };
    // A press that slides off and lifts there must not leave the link dimmed.
    auto restore = [weak](engine::Touch&, engine::Event&) {
        if (auto n = weak.lock())
            n->setOpacity(255);
    };
    listener->onTouchEnded = restore;
    listener->onTouchCancelled = restore;
    engine::Director::instance().eventDispatcher().addTouchListener(listener, node.get());
}

// The layout spans y from -allHeight_ to 0. For a block of 100 by 40, anchor (0,0) shifts by
// (0,40), which puts the bottom left corner on the origin, and (0.5,0.5) shifts by (-50,20).
Vec2 KQRichText::anchorShift() const
{
    return {-getRealWidth() * myAnchorPosX, allHeight_ * (1 - myAnchorPosY)};
}

void KQRichText::shiftChildren(float dx, float dy)
{
    for (const auto& child : children())
        child->setPosition(child->getPositionX() + dx, child->getPositionY() + dy);
}

void KQRichText::updateAllChidrenPos()
{
    Vec2 s = anchorShift();
    shiftChildren(s.x, s.y);
}

void KQRichText::setMyAnchorPoint(float ax, float ay)
{
    // The old shift must be taken back before the anchor changes; otherwise the shifts would add
    // up with each call.
    Vec2 old = anchorShift();
    shiftChildren(-old.x, -old.y);
    if (ax >= 0 && ax <= 1)
        myAnchorPosX = ax;
    if (ay >= 0 && ay <= 1)
        myAnchorPosY = ay;
    updateAllChidrenPos();
}

// Pictures add nothing, having no content: "a</br>b" gives "KQRichText a|b".
std::string KQRichText::describe() const
{
    std::string text;
    for (const auto& e : dataArray_)
        text += e.type_ == RICH_CHANGE_LINE ? "|" : e.content_;
    return "KQRichText " + text;
}

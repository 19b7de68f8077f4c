// Short formatted texts: a small markup of font runs, pictures and line
// breaks, laid out left to right in lines no wider than a maximum width and
// cut between characters where a run does not fit.
//
//   <font fontSize=20 color=0,255,0 fontName=a.ttf link=1 scale=1 addX=0 addY=0>text</font>
//   <sprite texture=icon.png scale=0.5 addX=2 addY=1 />     (a blank before "/>")
//   "</br>" ends a line inside font content and inside plain text.
//
// Anything else, unclosed elements included, is drawn as written. Text that
// came from other players goes through KQRichText::escape before it is put
// into markup, so it can neither open elements nor set attributes.
//
// The widget's own content size stays zero: callers size and place the block
// through getMyContentSize and setMyAnchorPoint.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

enum RichElementType {
    RICH_LINK_TEXT = 0,
    RICH_LINK_SPRITE = 1,
    RICH_TEXT = 2,
    RICH_SPRITE = 3,
    RICH_CHANGE_LINE = 4,
};

// One parsed piece of markup, in text order. A line break holds only type_.
struct MarkupElement {
    RichElementType type_ = RICH_TEXT;
    std::string content_;
    std::string fontName_;
    float fontSize_ = 0;
    engine::Color3B color_{255, 255, 255};
    std::optional<float> scale_;
    std::optional<float> addX_;
    std::optional<float> addY_;
    std::string texture_;
};

struct MarkupDefaults {
    std::string fontName = "STXINWEI.TTF";
    float fontSize = 25;
    engine::Color3B color{255, 255, 255};
};

class KQRichText : public engine::Node {
public:
    static engine::Ptr<KQRichText> create(const std::string& text = "", std::optional<float> maxWidth = std::nullopt,
                                          std::optional<float> fontSize = std::nullopt, bool isSystemFont = false);

    // Parses markup into elements (no layout); exposed for the tests and
    // for screens that only need the plain runs.
    static std::vector<MarkupElement> analyzeText(const std::string& text, const MarkupDefaults& defaults = {});
    // Makes any text safe to splice into markup: it is drawn as written and
    // opens no element and sets no attribute.
    static std::string escape(const std::string& text);

    // Throws the old block away and lays out text anew, keeping the anchor.
    void updateTextData(const std::string& text);
    void setDefaultFontColor(std::optional<engine::Color3B> color = std::nullopt);
    // Runs in a colour of their own (not the default) get this outline from
    // the next layout on, so an accent reads on a plate it was not made for.
    void setAccentOutline(engine::Color4B color, int width) { accentOutline_ = std::pair{color, width}; }
    void setDefaultFontSize(float size) { defaultFontSize_ = size; }
    void setDefaultLineHeight(float height = 14) { defaultLineHeight = height; }
    // A coordinate outside 0-1 keeps its old value.
    void setMyAnchorPoint(float ax, float ay);
    engine::Size getMyContentSize() const { return {getRealWidth(), allHeight_}; }
    // The end of the only line, or the maximum width once there are several.
    float getRealWidth() const { return maxLine_ == 1 ? curWidth_ : maxWidth_; }
    float getMaxWidth() const { return maxWidth_; }
    int getLineCount() const { return maxLine_; }
    const std::vector<MarkupElement>& elements() const { return dataArray_; }

    std::string describe() const override;

    KQRichText();

private:
    // Byte length of the longest start of text no wider than width in the
    // run's font and size.
    static size_t fitLength(const MarkupElement& run, std::string_view text, float width);
    void changeLine();
    // Appends the record and lays out its node at the current place.
    void place(MarkupElement record);
    engine::Ptr<engine::Node> createByType(MarkupElement& element);
    void attachLinkTouch(const engine::Ptr<engine::Node>& node);
    void shiftChildren(float dx, float dy);
    engine::Vec2 anchorShift() const;
    void updateAllChidrenPos();

    float maxWidth_ = 150;
    float defaultFontSize_ = 25;
    std::string defaultFontTTF_ = "STXINWEI.TTF";
    engine::Color3B defaultFontColor_{255, 255, 255};
    std::optional<std::pair<engine::Color4B, int>> accentOutline_;
    float defaultLineHeight = 25;
    bool isSystem = false;
    std::vector<MarkupElement> dataArray_;
    float curWidth_ = 0;
    float allHeight_ = 0;
    float lineMaxHeight_ = 0;
    int maxLine_ = 1;
    float myAnchorPosX = 0;
    float myAnchorPosY = 0;
};

/*
 * Builds timed message layers: a factory creates the layer, one build function adds the band and
 * its contents, and removeAfter schedules the end. The content height is worked out first because
 * the band is sized from it. createOther chooses the power count when both numbers are given and
 * markup lines otherwise. Scheduled callbacks hold weak pointers, so they do nothing once their
 * node is gone.
 */
#include "Layer/UtilLayer/PromptBoxLayer.h"

#include <cmath>

#include "Layer/RichText/KQRichText.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Utf8.h"

using engine::Ptr;

namespace {

constexpr engine::Color3B kGreen{11, 214, 21};
constexpr engine::Color3B kRed{234, 18, 18};
constexpr float kBandWidth = 640;
constexpr float kBandExtra = 140;
constexpr float kPowerBandHeight = 260;

engine::Size winSize() { return engine::Director::instance().winSize(); }
float centreX() { return 320 + ZUVOGetLayerOffsetX(); }

std::string numberText(double v)
{
    if (auto whole = tryWholeNumber(v, Whole::Floor))
        return std::to_string(*whole);
    return serverText(nlohmann::json(v));
}

} // namespace

int PromptBoxLayer::getLength(const std::string& text)
{
    int units = 0;
    size_t pos = 0;
    while (pos < text.size() && text[pos] != '\0') {
        // The lead byte decides the width, and next then skips the whole character, so its further
        // bytes are not counted. "AB" plus one Chinese character makes 4 units.
        units += static_cast<unsigned char>(text[pos]) < 128 ? 1 : 2;
        engine::utf8::next(text, pos);
    }
    return units;
}

engine::Size PromptBoxLayer::bandSize() const { return band_ ? band_->getContentSize() : engine::Size{}; }

void PromptBoxLayer::addBand(float height)
{
    auto band = engine::Scale9Sprite::create("table_qindu_1.png", {{0, 0}, {640, 145}}, {{319, 72}, {2, 1}});
    band->setContentSize({kBandWidth, height});
    band->setPosition(winSize().width / 2, winSize().height / 2);
    addChild(band);
    band_ = band;
}

void PromptBoxLayer::removeAfter(float seconds)
{
    auto weak = weakSelf<PromptBoxLayer>();
    scheduleOnce(
        [weak](float) {
            if (auto self = weak.lock())
                self->removeFromParent();
        },
        seconds, "PromptBoxLayer.remove");
}

Ptr<PromptBoxLayer> PromptBoxLayer::create(const std::string& text, float seconds)
{
    auto layer = std::make_shared<PromptBoxLayer>();
    // Allows 30 units to a line and 30 of height per line: 45 units round up to two lines, giving
    // 100. The float divisor matters, since integer division would drop the partial line before
    // ceil sees it.
    float h = 40 + std::ceil(getLength(text) / 30.f) * 30;
    layer->buildPlain(text, h);
    layer->removeAfter(seconds);
    return layer;
}

Ptr<PromptBoxLayer> PromptBoxLayer::create(const std::vector<std::string>& lines, float seconds)
{
    auto layer = std::make_shared<PromptBoxLayer>();
    float h = 40;
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Each entry wraps by itself, here at 40 units: entries of 41 and 10 units take two lines
        // and one, so h becomes 130.
        h += std::ceil(getLength(lines[i]) / 40.f) * 30;
        joined += (i ? "\n" : "") + lines[i];
    }
    layer->buildPlain(joined, h);
    layer->removeAfter(seconds);
    return layer;
}

void PromptBoxLayer::buildPlain(const std::string& text, float h)
{
    contentHeight_ = h;
    addBand(h + kBandExtra);
    auto label = engine::Label::createWithTTF(text, ZUVOLanguage::SimpleChineseTTF, 30, {560, h},
                                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setColor(kGreen);
    label->setPosition(centreX(), winSize().height / 2);
    addChild(label);
}

Ptr<PromptBoxLayer> PromptBoxLayer::createOther(const std::vector<std::string>& lines, float seconds,
                                                std::optional<double> oldPower, std::optional<double> change)
{
    auto layer = std::make_shared<PromptBoxLayer>();
    // One number without the other is not enough and falls back to markup. In the power form the
    // lines are not used.
    if (oldPower && change)
        layer->buildPower(*oldPower, *change);
    else
        layer->buildMarkup(lines);
    layer->removeAfter(seconds);
    return layer;
}

void PromptBoxLayer::buildMarkup(const std::vector<std::string>& lines)
{
    std::vector<Ptr<KQRichText>> texts;
    float h = 40;
    for (const auto& line : lines) {
        auto text = KQRichText::create(line, 580.f, 30.f);
        // Anchored at the bottom centre, so the y set below is the line's lower edge.
        text->setMyAnchorPoint(0.5f, 0);
        h += text->getMyContentSize().height;
        texts.push_back(text);
    }
    contentHeight_ = h;
    addBand(h + kBandExtra);
    float y = (winSize().height - h) / 2 + 20;
    // y grows upwards, so the last line is placed first, at the bottom.
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        (*it)->setPosition(centreX(), y);
        addChild(*it);
        y += (*it)->getMyContentSize().height;
    }
}

void PromptBoxLayer::buildPower(double oldPower, double change)
{
    // Here the band height is fixed and the content height is derived from it: 260 - 140 = 120.
    contentHeight_ = kPowerBandHeight - kBandExtra;
    addBand(kPowerBandHeight);
    auto image = engine::Sprite::create("table_zhanli_new.png");
    image->setPosition(centreX(), winSize().height / 2);
    addChild(image);

    const std::string start = numberText(oldPower);
    counter_ = engine::Label::createWithTTF(start, ZUVOLanguage::SimpleChineseTTF, 50);
    // Anchored at its left edge, so the number keeps its start while its width changes during the
    // count.
    counter_->setAnchorPoint({0, 0.5f});
    const float x = image->getContentSize().width / 2 + 20 + ZUVOGetLayerOffsetX();
    counter_->setPosition(x, winSize().height / 2);
    addChild(counter_, 99);

    // A change of zero takes the gain form, green with a plus sign.
    const bool gain = change >= 0;
    change_ = engine::Label::createWithTTF((gain ? " + " : " - ") + numberText(std::fabs(change)),
                                           ZUVOLanguage::SimpleChineseTTF, 50);
    change_->setColor(gain ? kGreen : kRed);
    change_->setAnchorPoint({0, 0.5f});
    // Allows 30 per character of the starting number: "1234" puts the change 120 to the right of
    // the counter's start.
    change_->setPosition(x + 30.f * static_cast<float>(engine::utf8::count(start)), winSize().height / 2);
    addChild(change_, 99);
    std::weak_ptr<engine::Label> weakChange = change_;
    change_->scheduleOnce(
        [weakChange](float) {
            if (auto c = weakChange.lock())
                c->removeFromParent();
        },
        0.5f, "PromptBoxLayer.change");

    // The callback captures by value and cannot modify its copies, so the step count lives behind
    // a shared pointer to persist between calls.
    auto step = std::make_shared<int>(0);
    std::weak_ptr<engine::Label> weakCounter = counter_;
    counter_->schedule(
        [weakCounter, step, oldPower, change](float) {
            auto c = weakCounter.lock();
            if (!c || *step >= kCountSteps)
                return;
            ++*step;
            // Multiplying before dividing makes the last step land on the full change: a change of
            // 100 shows 6 at step 1 and 100 at step 16. floor rounds losses away from zero, so
            // -100 starts at -7.
            double share = std::floor(change * *step / kCountSteps);
            // A small gain would otherwise stand still at first: a change of 5 gives 0 at step 1
            // and is shown as 1.
            if (share == 0)
                share = 1;
            c->setString(numberText(oldPower + share));
        },
        1.f / 12, kCountSteps - 1, 0.5f, "PromptBoxLayer.count");
}

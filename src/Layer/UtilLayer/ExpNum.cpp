/*
 * Draws a number as a row of sprites, one for each digit or slash, and rebuilds the row whenever
 * setString is given a text.
 */
#include "Layer/UtilLayer/ExpNum.h"

#include "engine/scene/Sprite.h"

engine::Ptr<ExpNum> ExpNum::create(const std::optional<std::string>& text)
{
    auto node = std::make_shared<ExpNum>();
    node->setString(text);
    return node;
}

void ExpNum::setString(const std::optional<std::string>& text)
{
    if (!text)
        return;
    for (const auto& s : _expImages)
        s->removeFromParent();
    _expImages.clear();
    float x = 0;
    for (char c : *text) {
        std::string file;
        if (c >= '0' && c <= '9')
            file = std::string("num_exp_") + c + ".png";
        else if (c == '/')
            file = "num_exp_xie.png";
        else
            continue;
        auto sprite = engine::Sprite::create(file);
        const float w = sprite->getContentSize().width;
        sprite->setPosition(x + w / 2, 0);
        x += w;
        addChild(sprite);
        _expImages.push_back(sprite);
    }
    // x now holds the total width. Three digits 10 wide sit at 5, 15 and 25, and move to -10, 0
    // and 10.
    for (const auto& s : _expImages)
        s->setPositionX(s->getPositionX() - x / 2);
}

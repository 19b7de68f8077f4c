#include "tools/crawler/StateKey.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/Widget.h"

namespace crawler {

namespace {

// Widgets, texts and the pictures widgets show make a state; the free
// sprites of a battle field or a flourish move on their own clock.
bool counts(const engine::Node& node)
{
    if (dynamic_cast<const ui::Widget*>(&node) || dynamic_cast<const engine::Label*>(&node))
        return true;
    auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    return sprite && !sprite->fileName().empty() && node.parent() && dynamic_cast<const ui::Widget*>(node.parent());
}

// What runs on its own clock: a flourish (a finger, a glow, a finished-task
// banner) and the lines other players write in the chat.
bool ownClock(const engine::Node& node)
{
    auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    return (sprite && sprite->fileName().rfind("effect_", 0) == 0) || node.getName() == "ChatLine";
}

void walk(const engine::Node& node, int depth, std::ostringstream& out)
{
    if (!node.isVisible() || ownClock(node))
        return;
    if (counts(node)) {
        out << std::string(static_cast<size_t>(depth), ' ') << maskDigits(node.describe());
        if (node.getTag() != engine::Node::kInvalidTag)
            out << " #" << node.getTag();
        if (!node.getName().empty())
            out << " n=" << maskDigits(node.getName());
        out << '\n';
    }
    for (const auto& child : node.children())
        walk(*child, depth + 1, out);
}

} // namespace

std::string maskDigits(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            if (out.empty() || out.back() != '#')
                out += '#';
            continue;
        }
        out += text[i];
    }
    return out;
}

std::string shownTree(const engine::Node& root)
{
    std::ostringstream out;
    walk(root, 0, out);
    return out.str();
}

std::string stateKey(const engine::Node& root)
{
    // FNV-1a over the shown tree.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : shownTree(root)) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

} // namespace crawler

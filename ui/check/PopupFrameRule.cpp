#include <algorithm>

#include "CheckArt.h"
#include "CheckNodes.h"
#include "ui/Widget.h"

namespace screen_check {

using namespace detail;

std::vector<Fault> checkPopupFrame(const Ptr<Node>& popup, Rect frame)
{
    std::vector<Fault> faults;
    const auto order = drawingRanks(sceneOf(*popup));
    // A closing button sits on the frame's rim, and what it carries with it.
    auto closing = [](const Node& n) {
        for (const Node* p = &n; p; p = p->parent()) {
            if (artFacts().closing.count(shownPicture(*p)))
                return true;
            for (const auto& child : p->children())
                if (ui::Widget::isOwnRenderer(*child) && artFacts().closing.count(shownPicture(*child)))
                    return true;
        }
        return false;
    };
    struct Judged {
        const Node* node;
        Rect box;
        std::string what;
    };
    std::vector<Judged> judged;
    auto add = [&](const Node& n, const Rect& box, std::string what) {
        if (!closing(n) && intersection(box, frame))
            judged.push_back({&n, box, std::move(what)});
    };
    for (const auto& l : labelsOver(popup))
        if (l.inScope)
            add(*l.node, l.box, "\"" + static_cast<const Label&>(*l.node).getString().substr(0, 40) + "\"");
    for (const auto& b : buttonsUnder(popup))
        add(*b.node, buttonReach(b), "the button");
    std::vector<const Node*> pictures;
    collect(*popup, isPicture, pictures);
    for (const Node* p : pictures)
        if (auto box = unclipped(*p, worldBox(*p)); box && shows(*p) && thingPicture(*p) && judgedPicture(*p, *box))
            add(*p, *box, shownPicture(*p));

    // The backdrop: the panel picture, short of a shade over the whole
    // window, that holds the most of what is drawn over it, and most of it.
    // A screen shown as a popup, of several panels side by side, has none.
    const float window = frame.size.width * frame.size.height;
    const Node* backdrop = nullptr;
    Rect back;
    std::vector<const Judged*> out;
    size_t bestIn = 0;
    for (const Node* p : pictures) {
        if (!shows(*p) || kindOf(*p) != "panel")
            continue;
        const auto box = unclipped(*p, worldBox(*p));
        const auto at = order.find(p);
        if (!box || at == order.end())
            continue;
        const float area = box->size.width * box->size.height;
        if (area > 0.85f * window || area < 0.1f * window)
            continue;
        size_t in = 0;
        std::vector<const Judged*> off;
        for (const auto& j : judged) {
            const auto jat = order.find(j.node);
            if (jat == order.end() || jat->second <= at->second || isAncestor(*j.node, *p))
                continue;
            if (inside(j.box, *box, 4))
                ++in;
            else
                off.push_back(&j);
        }
        if (in > bestIn && static_cast<double>(in) >= 0.6 * static_cast<double>(in + off.size()))
            backdrop = p, back = *box, out = std::move(off), bestIn = in;
    }
    if (!backdrop)
        return faults;
    // A plate drawn under the node that joins the backdrop (a strip below
    // the frame, a title board on its edge) is the frame's too.
    std::vector<std::pair<Rect, size_t>> plates;
    for (const Node* p : pictures)
        if (const auto at = order.find(p); at != order.end() && shows(*p) && kindOf(*p) == "panel" && p != backdrop)
            if (auto box = unclipped(*p, worldBox(*p)); box && intersection(*box, back) &&
                                                       box->size.width * box->size.height >= 0.02f * window)
                plates.emplace_back(*box, at->second);
    std::erase_if(out, [&](const Judged* j) {
        const size_t at = order.at(j->node);
        return std::any_of(plates.begin(), plates.end(),
                           [&](const auto& plate) { return plate.second < at && inside(j->box, plate.first, 4); });
    });
    for (const Judged* j : out)
        faults.push_back({Rule::InPopupFrame, pathOf(*j->node),
                          j->what + " at " + rectText(j->box) + " is drawn out of the popup's frame " +
                              pathOf(*backdrop) + " at " + rectText(back)});
    return faults;
}

} // namespace screen_check

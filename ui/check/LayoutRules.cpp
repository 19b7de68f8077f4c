#include <algorithm>
#include <cmath>
#include <map>
#include <typeinfo>

#include "CheckNodes.h"
#include "PictureRules.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/resource/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"
#include "ui/TextBMFont.h"

namespace screen_check {

using namespace detail;

namespace {

// A touchable picture that holds a row or a panel (an ImageView, not a
// button or a check box).
bool isPlate(const Node& node) { return dynamic_cast<const ui::ImageView*>(&node) != nullptr; }

// Markup a plain label shows as it is, or a template's placeholder left unfilled.
std::optional<std::string> markupIn(const std::string& text)
{
    for (const char* mark : {"<font", "</", "<color", "<br", "<img", "<sprite", "%s", "%d"})
        if (text.find(mark) != std::string::npos)
            return std::string(mark);
    return std::nullopt;
}

// The button whose caption the label is: its title, or a half of a
// two-part caption ("font1", "font2").
const ui::Button* captionOwner(const Node& label)
{
    auto* b = dynamic_cast<const ui::Button*>(label.parent());
    if (!b)
        return nullptr;
    const bool half = label.getName() == "font1" || label.getName() == "font2";
    return half || label.getLocalZOrder() == ui::Widget::kTitleZ ? b : nullptr;
}

bool placeholder(const Node& node)
{
    if (auto* s = dynamic_cast<const engine::Sprite*>(&node))
        return s->getTexture() && s->getTexture()->isPlaceholder();
    if (auto* nine = dynamic_cast<const engine::Scale9Sprite*>(&node)) {
        const auto& frame = nine->getSpriteFrame();
        return frame && frame->texture() && frame->texture()->isPlaceholder();
    }
    return false;
}

std::string pictureName(const Node& node)
{
    if (auto* s = dynamic_cast<const engine::Sprite*>(&node))
        return s->getTexture()->path();
    if (auto* nine = dynamic_cast<const engine::Scale9Sprite*>(&node))
        return nine->fileName();
    return "";
}

// The widgets of a row matched to its template's by name, tag and class,
// children in order; sized widgets of the template (not texts, whose size
// follows their text) must keep the template's size.
void compareWithTemplate(const ui::Widget& row, const ui::Widget& templ, const std::string& file,
                         std::vector<Fault>& faults)
{
    const bool text = dynamic_cast<const ui::Text*>(&templ) || dynamic_cast<const ui::TextBMFont*>(&templ) ||
                      dynamic_cast<const ui::TextAtlas*>(&templ);
    if (!text && templ.hasGivenSize() && row.isVisible()) {
        const auto want = templ.getContentSize(), have = row.getContentSize();
        if (std::abs(want.width - have.width) > kSlack || std::abs(want.height - have.height) > kSlack)
            faults.push_back({Rule::RowKeepsTemplate, pathOf(row),
                              "is " + rectText(Rect({0, 0}, have)) + " where its template (" + file + ") is " +
                                  rectText(Rect({0, 0}, want))});
    }
    std::vector<const ui::Widget*> used;
    for (const auto& t : templ.children()) {
        auto* tw = dynamic_cast<const ui::Widget*>(t.get());
        if (!tw)
            continue;
        for (const auto& r : row.children()) {
            auto* rw = dynamic_cast<const ui::Widget*>(r.get());
            if (!rw || std::find(used.begin(), used.end(), rw) != used.end() || rw->getName() != tw->getName() ||
                rw->getTag() != tw->getTag() || typeid(*rw) != typeid(*tw))
                continue;
            used.push_back(rw);
            compareWithTemplate(*rw, *tw, file, faults);
            break;
        }
    }
}

const ui::Widget* cloneTemplate(const Node& scope, const ui::Widget& row, const ui::ListView& list)
{
    if (row.getName().empty())
        return nullptr;
    // Hidden templates count too: they are what the rows are copied from.
    // Another list's rows of the same name (another screen's) are not.
    auto inList = [](const Node& n) {
        for (const Node* p = n.parent(); p; p = p->parent())
            if (dynamic_cast<const ui::ListView*>(p))
                return true;
        return false;
    };
    std::vector<const Node*> same;
    std::function<void(const Node&)> walk = [&](const Node& n) {
        if (n.getName() == row.getName())
            same.push_back(&n);
        for (const auto& c : n.children())
            walk(*c);
    };
    walk(scope);
    for (const Node* n : same)
        if (n != &row && !isAncestor(list, *n) && !inList(*n) && typeid(*n) == typeid(row))
            return static_cast<const ui::Widget*>(n);
    return nullptr;
}

void checkRows(const Ptr<Node>& scope, std::vector<Fault>& faults)
{
    std::vector<const Node*> lists;
    collect(*scope, [](const Node& n) { return dynamic_cast<const ui::ListView*>(&n) != nullptr; }, lists);
    static std::map<std::string, Ptr<ui::Widget>> templates;
    for (const Node* l : lists) {
        const auto& list = static_cast<const ui::ListView&>(*l);
        for (const auto& row : list.getItems()) {
            const std::string file = ui::layoutFileOf(*row);
            if (!file.empty()) {
                auto& templ = templates[file];
                if (!templ)
                    templ = ui::loadLayout(file);
                compareWithTemplate(*row, *templ, file, faults);
            } else if (auto* templ = cloneTemplate(*scope, *row, list)) {
                compareWithTemplate(*row, *templ, "the hidden " + templ->getName(), faults);
            } else if (row->isVisible()) {
                // Built by code: its visible parts lie on it.
                const Rect box = worldBox(*row);
                std::vector<const Node*> parts;
                collect(*row, [&](const Node& n) { return &n != row.get() && (isButton(n) || isLabel(n)); }, parts);
                for (const Node* p : parts) {
                    const Rect part = isLabel(*p) ? worldBox(*p, textBox(static_cast<const Label&>(*p)))
                                                  : worldBox(*p);
                    if (!inside(part, box, 4)) {
                        faults.push_back({Rule::RowKeepsTemplate, pathOf(*row),
                                          "is " + rectText(box) + " and its " + segment(*p) + " lies at " +
                                              rectText(part) + ", off the row"});
                        break;
                    }
                }
            }
        }
    }
}

} // namespace

std::vector<Fault> checkLayout(const Ptr<Node>& scope, Rect frame)
{
    std::vector<Fault> faults;
    const auto buttons = buttonsUnder(scope);
    // A button as far as it takes taps or draws its pictures.
    std::vector<Rect> reach;
    for (const auto& b : buttons)
        reach.push_back(buttonReach(b));
    for (size_t i = 0; i < buttons.size(); ++i)
        if (!inside(reach[i], frame))
            faults.push_back({Rule::ButtonInFrame, pathOf(*buttons[i].node),
                              "lies at " + rectText(buttons[i].box) +
                                  (inside(buttons[i].box, frame) ? ", drawn out to " + rectText(reach[i]) : "")});

    // Edges may touch, and the rounded corners of two pictures may meet.
    const auto order = drawingRanks(sceneOf(*scope));
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const auto &a = buttons[i], &b = buttons[j];
            // A touchable icon on its slot is a part of it.
            if (isAncestor(*a.node, *b.node) || isAncestor(*b.node, *a.node))
                continue;
            const Rect &ra = reach[i], &rb = reach[j];
            if (!intersection(shrunk(ra, 2, 2), shrunk(rb, 2, 2)))
                continue;
            // A button wholly on a touchable plate drawn under it is on it, as
            // a caption is on its button; which of them a tap reaches is the
            // tap rule's.
            auto onPlate = [&](const Item& top, const Rect& rt, const Item& plate, const Rect& rp) {
                const auto under = order.find(plate.node), over = order.find(top.node);
                return isPlate(*plate.node) && inside(rt, rp, 2) && under != order.end() && over != order.end() &&
                       under->second < over->second;
            };
            if (onPlate(a, ra, b, rb) || onPlate(b, rb, a, ra))
                continue;
            faults.push_back({Rule::ButtonsApart, pathOf(*a.node),
                              "at " + rectText(ra) + " overlaps the button " + pathOf(*b.node) + " at " +
                                  rectText(rb)});
        }

    const auto labels = labelsOver(scope);
    for (const auto& l : labels) {
        if (!l.inScope)
            continue;
        const auto& label = static_cast<const Label&>(*l.node);
        const std::string text = " \"" + label.getString().substr(0, 40) + "\"";
        if (!inside(l.box, frame))
            faults.push_back({Rule::LabelInFrame, pathOf(label), "lies at " + rectText(l.box) + text});
        if (const auto mark = markupIn(label.getString()))
            faults.push_back({Rule::NoMarkup, pathOf(label), "shows " + *mark + " as it is:" + text});
        if (auto* owner = captionOwner(label)) {
            // On the picture it shows, which may be smaller than its box.
            const Rect box = pictureBox(*owner).value_or(worldBox(*owner));
            if (!inside(l.box, box, 2))
                faults.push_back({Rule::CaptionOnButton, pathOf(label),
                                  "lies at " + rectText(l.box) + text + ", its button at " + rectText(box)});
        }
    }
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const auto &a = labels[i], &b = labels[j];
            if (!a.inScope && !b.inScope)
                continue;
            if (!intersection(core(a), core(b)))
                continue;
            const auto& la = static_cast<const Label&>(*a.node);
            const auto& lb = static_cast<const Label&>(*b.node);
            faults.push_back({Rule::LabelsApart, pathOf(la),
                              "\"" + la.getString().substr(0, 40) + "\" at " + rectText(a.box) + " overlaps " +
                                  pathOf(lb) + " \"" + lb.getString().substr(0, 40) + "\" at " + rectText(b.box)});
        }
    for (const auto& l : labels)
        for (size_t k = 0; k < buttons.size(); ++k) {
            const auto& b = buttons[k];
            const Rect& box = reach[k];
            if (isAncestor(*b.node, *l.node) || !intersection(core(l), box) || inside(l.box, box, 2))
                continue;
            // A badge set on its sibling button, or on the icon of a composite
            // item view (a plain node holding picture, icon and count).
            const Vec2 mid{l.box.midX(), l.box.midY()};
            const Node* composite = b.node->parent();
            const bool itemView = composite && !dynamic_cast<const ui::Widget*>(composite) &&
                                  !dynamic_cast<const engine::Layer*>(composite) && composite->parent();
            if (composite && isAncestor(*composite, *l.node) && (b.box.contains(mid) || itemView))
                continue;
            const auto& label = static_cast<const Label&>(*l.node);
            faults.push_back({Rule::LabelOffButton, pathOf(label),
                              "\"" + label.getString().substr(0, 40) + "\" at " + rectText(l.box) + " overlaps the button " +
                                  pathOf(*b.node) + " at " + rectText(box)});
        }

    checkRows(scope, faults);
    checkCovers(scope, frame, faults);
    checkPictures(scope, frame, faults);
    checkFlatPictures(scope, frame, faults);

    std::vector<const Node*> pictures;
    collect(*scope, placeholder, pictures);
    for (const Node* p : pictures)
        faults.push_back({Rule::NoPlaceholder, pathOf(*p), "shows the placeholder for " + pictureName(*p)});
    return faults;
}

} // namespace screen_check

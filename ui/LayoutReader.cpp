#include "ui/LayoutReader.h"

#include <map>

#include "engine/base/Director.h"
#include "engine/resource/FileUtils.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/EditBox.h"
#include "ui/ImageView.h"
#include "ui/JsonFields.h"
#include "ui/Layout.h"
#include "ui/ListView.h"
#include "ui/LoadingBar.h"
#include "ui/PageView.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"
#include "ui/TextBMFont.h"
#include "ui/TextField.h"
#include "ui/TimelineLibrary.h"

namespace ui {

using engine::Color4B;
using engine::Ptr;

namespace {

TextureType textureType(const JsonFields& f)
{
    return f.choice("textureType", {"file", "frame"}).value_or("file") == "frame" ? TextureType::Frame
                                                                                  : TextureType::File;
}

Color4B opaque(engine::Color3B c) { return Color4B(c, 255); }

void readLayoutKeys(Layout& l, const JsonFields& f)
{
    if (auto c = f.color("backgroundColor"))
        l.setBackGroundColor(*c, static_cast<uint8_t>(std::clamp(f.number("backgroundOpacity", 255), 0.f, 255.f)));
    if (auto r = f.rect("capInsets"))
        l.setBackGroundImageCapInsets(*r);
    if (auto s9 = f.boolean("scale9"))
        l.setBackGroundImageScale9Enabled(*s9);
    if (auto image = f.text("backgroundImage"))
        l.setBackGroundImage(*image, textureType(f) == TextureType::Frame);
    if (auto clip = f.boolean("clipping"))
        l.setClippingEnabled(*clip);
    if (auto type = f.choice("clippingType", {"stencil", "rectangle"}))
        l.setClippingType(*type == "stencil" ? ClippingType::Stencil : ClippingType::Rectangle);
}

void readScrollKeys(ScrollView& s, const JsonFields& f, bool list)
{
    readLayoutKeys(s, f);
    auto dir = list ? f.choice("direction", {"vertical", "horizontal"})
                    : f.choice("direction", {"vertical", "horizontal", "both"});
    if (dir)
        s.setDirection(*dir == "vertical"     ? ScrollDirection::Vertical
                       : *dir == "horizontal" ? ScrollDirection::Horizontal
                                              : ScrollDirection::Both);
    if (auto b = f.boolean("bounce"))
        s.setBounceEnabled(*b);
}

engine::TextHAlignment hAlign(const std::string& s)
{
    return s == "center" ? engine::TextHAlignment::Center
           : s == "right" ? engine::TextHAlignment::Right
                          : engine::TextHAlignment::Left;
}

engine::TextVAlignment vAlign(const std::string& s)
{
    return s == "center" ? engine::TextVAlignment::Center
           : s == "bottom" ? engine::TextVAlignment::Bottom
                           : engine::TextVAlignment::Top;
}

Ptr<Widget> makeText(const JsonFields& f, IssueList& issues)
{
    auto t = Text::create();
    if (auto font = f.text("font"))
        t->setFontName(*font);
    t->setFontSize(f.positive("fontSize", 20));
    if (auto area = f.size("area"))
        t->setTextAreaSize(*area);
    if (auto h = f.choice("hAlign", {"left", "center", "right"}))
        t->setTextHorizontalAlignment(hAlign(*h));
    if (auto v = f.choice("vAlign", {"top", "center", "bottom"}))
        t->setTextVerticalAlignment(vAlign(*v));
    if (const auto* o = f.object("outline")) {
        JsonFields of(*o, f.placeOf("outline"), issues);
        of.checkKnown({{"color", "size"}});
        t->enableOutline(opaque(of.color("color").value_or(engine::Color3B::black())),
                         static_cast<int>(of.number("size", 1)));
    }
    if (const auto* s = f.object("shadow")) {
        JsonFields sf(*s, f.placeOf("shadow"), issues);
        sf.checkKnown({{"color", "offset"}});
        auto off = sf.vec2("offset").value_or(engine::Vec2{2, -2});
        t->enableShadow(Color4B(sf.color("color").value_or(engine::Color3B::black()), 128), {off.x, off.y});
    }
    t->setString(f.text("text", ""));
    return t;
}

Ptr<Widget> makeWidgetOfClass(const std::string& cls, const JsonFields& f, IssueList& issues)
{
    if (cls == "Layout") {
        auto l = Layout::create();
        readLayoutKeys(*l, f);
        return l;
    }
    if (cls == "Button") {
        auto b = Button::create();
        if (auto r = f.rect("capInsets"))
            b->setCapInsets(*r);
        b->setScale9Enabled(f.boolean("scale9", false));
        b->loadTextures(f.text("normal", ""), f.text("pressed", ""), f.text("disabled", ""), textureType(f));
        if (auto font = f.text("titleFont"))
            b->setTitleFontName(*font);
        b->setTitleFontSize(f.positive("titleFontSize", b->getTitleFontSize()));
        if (auto color = f.color("titleColor"))
            b->setTitleColor(*color);
        b->setTitleText(f.text("title", ""));
        if (auto zoom = f.number("pressedZoom")) {
            b->setZoomScale(*zoom);
            b->setPressedActionEnabled(*zoom != 0);
        }
        return b;
    }
    if (cls == "ImageView") {
        auto v = ImageView::create();
        if (auto r = f.rect("capInsets"))
            v->setCapInsets(*r);
        v->setScale9Enabled(f.boolean("scale9", false));
        v->loadTexture(f.text("image", ""), textureType(f));
        return v;
    }
    if (cls == "Text")
        return makeText(f, issues);
    if (cls == "TextBMFont")
        return TextBMFont::create(f.text("text", ""), f.text("fnt", ""));
    if (cls == "TextAtlas") {
        // Without a cell size nothing can be cut from the picture: the text stays, undrawn.
        int w = static_cast<int>(f.positive("itemWidth", 0));
        int h = static_cast<int>(f.positive("itemHeight", 0));
        if (!f.has("itemWidth") || !f.has("itemHeight"))
            issues.add(f.placeOf("itemWidth"), "itemWidth and itemHeight are needed");
        return TextAtlas::create(f.text("text", ""), f.text("charMap", ""), w, h, f.text("startChar", "0"));
    }
    if (cls == "LoadingBar") {
        auto bar = LoadingBar::create();
        if (auto r = f.rect("capInsets"))
            bar->setCapInsets(*r);
        bar->setScale9Enabled(f.boolean("scale9", false));
        if (auto d = f.choice("direction", {"left", "right"}))
            bar->setDirection(*d == "right" ? LoadingBarDirection::Right : LoadingBarDirection::Left);
        bar->loadTexture(f.text("image", ""), textureType(f));
        bar->setPercent(f.number("percent", 100));
        return bar;
    }
    if (cls == "CheckBox") {
        auto c = CheckBox::create();
        c->loadTextures(f.text("background", ""), f.text("backgroundSelected", ""), f.text("cross", ""),
                        f.text("backgroundDisabled", ""), f.text("crossDisabled", ""), textureType(f));
        c->setSelected(f.boolean("selected", false));
        return c;
    }
    if (cls == "ScrollView") {
        auto s = ScrollView::create();
        readScrollKeys(*s, f, false);
        return s;
    }
    if (cls == "ListView") {
        auto l = ListView::create();
        readScrollKeys(*l, f, true);
        l->setItemsMargin(f.number("itemsMargin", 0));
        if (auto g = f.choice("gravity", {"left", "right", "centerHorizontal", "top", "bottom", "centerVertical"})) {
            static const std::pair<const char*, ListGravity> names[] = {
                {"left", ListGravity::Left},     {"right", ListGravity::Right},
                {"centerHorizontal", ListGravity::CenterHorizontal}, {"top", ListGravity::Top},
                {"bottom", ListGravity::Bottom}, {"centerVertical", ListGravity::CenterVertical}};
            for (const auto& [name, gravity] : names)
                if (*g == name)
                    l->setGravity(gravity);
        }
        return l;
    }
    if (cls == "PageView") {
        auto p = PageView::create();
        readLayoutKeys(*p, f);
        return p;
    }
    if (cls == "TextField") {
        auto t = TextField::create();
        if (auto font = f.text("font"))
            t->setFontName(*font);
        t->setFontSize(f.positive("fontSize", 20));
        t->setPlaceHolderFontSize(f.positive("placeholderFontSize", 0));
        if (auto c = f.color("placeholderColor"))
            t->setPlaceHolderColor(opaque(*c));
        t->setPlaceHolder(f.text("placeholder", ""));
        if (auto n = f.integer("maxLength"); n && *n > 0)
            t->setMaxLength(static_cast<size_t>(*n));
        t->setPasswordEnabled(f.boolean("password", false));
        if (auto mask = f.text("passwordChar"))
            t->setPasswordStyleText(*mask);
        if (auto area = f.size("area"))
            t->setTextAreaSize(*area);
        t->setString(f.text("text", ""));
        return t;
    }
    if (cls == "EditBox") {
        auto e = EditBox::create();
        if (auto r = f.rect("capInsets"))
            e->setCapInsets(*r);
        e->setBackground(f.text("background", ""), textureType(f));
        if (auto font = f.text("font"))
            e->setFontName(*font);
        e->setFontSize(f.positive("fontSize", 20));
        if (auto c = f.color("fontColor"))
            e->setFontColor(*c);
        e->setPlaceholderFontSize(f.positive("placeholderFontSize", 0));
        if (auto c = f.color("placeholderColor"))
            e->setPlaceholderFontColor(*c);
        e->setPlaceHolder(f.text("placeholder", ""));
        if (auto n = f.integer("maxLength"); n && *n > 0)
            e->setMaxLength(static_cast<size_t>(*n));
        if (auto m = f.choice("inputMode", {"any", "numeric"}))
            e->setInputMode(*m == "numeric" ? EditBoxInputMode::Numeric : EditBoxInputMode::Any);
        if (auto r = f.choice("returnType", {"default", "done"}))
            e->setReturnType(*r == "done" ? EditBoxReturnType::Done : EditBoxReturnType::Default);
        e->setText(f.text("text", ""));
        return e;
    }
    return Widget::create();
}

void addToParent(Widget& parent, const Ptr<Widget>& child, int z)
{
    if (auto* list = dynamic_cast<ListView*>(&parent)) {
        child->setLocalZOrder(z);
        list->pushBackCustomItem(child);
    } else if (auto* scroll = dynamic_cast<ScrollView*>(&parent)) {
        scroll->addChild(child, z);
    } else if (auto* pages = dynamic_cast<PageView*>(&parent)) {
        child->setLocalZOrder(z);
        pages->addPage(child);
    } else {
        parent.addChild(child, z);
    }
}

} // namespace

Ptr<Widget> buildWidget(const WidgetDesc& d, IssueList& issues)
{
    static const nlohmann::json empty = nlohmann::json::object();
    JsonFields f(d.props.is_object() ? d.props : empty, d.place, issues);
    Ptr<Widget> w = makeWidgetOfClass(d.className, f, issues);
    w->setName(d.name);
    w->setTag(d.tag);
    if (d.anchor)
        w->setAnchorPoint(*d.anchor);
    if (d.size)
        w->setContentSize(*d.size);
    if (auto* scroll = dynamic_cast<ScrollView*>(w.get())) {
        if (auto inner = f.size("innerSize"))
            scroll->setInnerContainerSize(*inner);
    }
    if (d.position)
        w->setPosition(*d.position);
    if (d.scale)
        w->setScale(d.scale->x, d.scale->y);
    if (d.rotation)
        w->setRotation(*d.rotation);
    if (d.visible)
        w->setVisible(*d.visible);
    if (d.cascadeOpacity)
        w->setCascadeOpacityEnabled(*d.cascadeOpacity);
    if (d.opacity)
        w->setOpacity(static_cast<uint8_t>(*d.opacity));
    if (d.color)
        w->setColor(*d.color);
    if (d.flipX || d.flipY) {
        if (auto* image = dynamic_cast<ImageView*>(w.get())) {
            image->setFlippedX(d.flipX.value_or(false));
            image->setFlippedY(d.flipY.value_or(false));
        } else {
            issues.add(d.place + "/" + (d.flipX ? "flipX" : "flipY"), "only an ImageView can be flipped");
        }
    }
    if (d.touchEnabled)
        w->setTouchEnabled(*d.touchEnabled);
    if (d.enabled)
        w->setEnabled(*d.enabled);
    if (d.bright)
        w->setBright(*d.bright);
    if (d.margin)
        w->setMargin(*d.margin);
    for (const auto& childDesc : d.children)
        addToParent(*w, buildWidget(childDesc, issues), childDesc.z.value_or(0));
    return w;
}

namespace {

Ptr<Widget> stand_in(const std::string& file)
{
    auto panel = Layout::create();
    panel->setName(file);
    panel->setContentSize(engine::Director::instance().designResolutionSize());
    return panel;
}

std::map<const Widget*, std::pair<std::weak_ptr<Widget>, std::string>>& builtRoots()
{
    static std::map<const Widget*, std::pair<std::weak_ptr<Widget>, std::string>> roots;
    return roots;
}

LayoutResult finish(Ptr<Widget> root, const LayoutDesc* desc, IssueList& issues)
{
    if (desc) {
        TimelineLibrary::instance().bind(issues.file(), desc->timelines, root, issues);
        auto& roots = builtRoots();
        for (auto it = roots.begin(); it != roots.end();)
            it = it->second.first.expired() ? roots.erase(it) : std::next(it);
        roots[root.get()] = {root, issues.file()};
    }
    issues.report("layout");
    return {std::move(root), issues.all()};
}

} // namespace

LayoutResult readLayoutText(const std::string& text, const std::string& file)
{
    IssueList issues(file);
    LayoutDesc desc = parseLayout(text, issues);
    if (!desc.hasRoot)
        return finish(stand_in(file), nullptr, issues);
    return finish(buildWidget(desc.root, issues), &desc, issues);
}

LayoutResult readLayout(const std::string& file)
{
    auto& files = engine::FileUtils::instance();
    std::string path = files.fullPathForFilename(file);
    std::string text;
    if (path.empty() || !engine::FileUtils::readFile(path, text)) {
        IssueList issues(file);
        issues.add("", path.empty() ? "file not found in the search path" : "file cannot be read");
        return finish(stand_in(file), nullptr, issues);
    }
    return readLayoutText(text, file);
}

Ptr<Widget> loadLayout(const std::string& file) { return readLayout(file).root; }

std::string layoutFileOf(const Widget& root)
{
    const auto& roots = builtRoots();
    auto it = roots.find(&root);
    return it != roots.end() && !it->second.first.expired() ? it->second.second : std::string();
}

} // namespace ui

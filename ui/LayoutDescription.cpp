#include "ui/LayoutDescription.h"

#include "ui/JsonFields.h"

#include <algorithm>
#include <map>
#include <set>

namespace ui {

using nlohmann::json;

namespace {

using Keys = std::vector<std::string>;

const Keys kCommon = {"class", "name", "tag", "position", "anchor", "size", "scale", "rotation", "visible", "z",
                          "opacity", "color", "flipX", "flipY", "touchEnabled", "enabled", "bright",
                          "cascadeOpacity", "margin", "children"};
const Keys kPicture = {"textureType", "scale9", "capInsets"};
const Keys kLayout = {"backgroundColor", "backgroundOpacity", "backgroundImage", "scale9", "capInsets",
                          "textureType", "clipping", "clippingType"};
const Keys kScroll = {"direction", "innerSize", "bounce"};
const Keys kInput = {"text", "placeholder", "placeholderColor", "placeholderFontSize", "font", "fontSize",
                         "maxLength"};

// Own keys of each class, in addition to the common ones.
const std::map<std::string, std::vector<Keys>>& classKeys()
{
    static const std::map<std::string, std::vector<Keys>> table = {
        {"Widget", {}},
        {"Layout", {kLayout}},
        {"Button", {kPicture, {"normal", "pressed", "disabled", "title", "titleFont", "titleFontSize", "titleColor",
                               "pressedZoom"}}},
        {"ImageView", {kPicture, {"image"}}},
        {"Text", {{"text", "font", "fontSize", "area", "hAlign", "vAlign", "outline", "shadow"}}},
        {"TextBMFont", {{"text", "fnt"}}},
        {"TextAtlas", {{"text", "charMap", "itemWidth", "itemHeight", "startChar"}}},
        {"LoadingBar", {kPicture, {"image", "percent", "direction"}}},
        {"CheckBox", {{"background", "backgroundSelected", "cross", "backgroundDisabled", "crossDisabled",
                       "textureType", "selected"}}},
        {"ScrollView", {kLayout, kScroll}},
        {"ListView", {kLayout, kScroll, {"itemsMargin", "gravity"}}},
        {"PageView", {kLayout}},
        {"TextField", {kInput, {"password", "passwordChar", "area"}}},
        {"EditBox", {kInput, {"background", "textureType", "capInsets", "fontColor", "inputMode", "returnType"}}},
    };
    return table;
}

void checkKeys(const JsonFields& f, const std::vector<Keys>& own)
{
    std::set<std::string> known(kCommon.begin(), kCommon.end());
    for (const auto& group : own)
        known.insert(group.begin(), group.end());
    f.checkKnown(known);
}

WidgetDesc parseWidget(const json& entry, const std::string& place, IssueList& issues, int depth)
{
    WidgetDesc d;
    d.place = place;
    JsonFields f(entry, place, issues);
    if (!entry.is_object()) {
        d.className = "Widget";
        return d;
    }
    d.props = entry;
    auto cls = f.text("class");
    const auto& table = classKeys();
    auto known = cls ? table.find(*cls) : table.end();
    if (!cls) {
        if (!f.has("class"))
            issues.add(f.placeOf("class"), "missing; built as a plain Widget");
        d.className = "Widget";
    } else if (known == table.end()) {
        issues.add(f.placeOf("class"), "unknown class \"" + *cls + "\"; built as a plain Widget");
        d.className = "Widget";
    } else {
        d.className = *cls;
        checkKeys(f, known->second);
    }

    d.name = f.text("name", "");
    d.tag = f.integer("tag").value_or(-1);
    d.position = f.vec2("position");
    d.anchor = f.vec2("anchor");
    d.size = f.size("size");
    if (f.has("scale")) {
        if (entry["scale"].is_number()) {
            float s = entry["scale"].get<float>();
            d.scale = engine::Vec2{s, s};
        } else {
            d.scale = f.vec2("scale");
        }
    }
    d.rotation = f.number("rotation");
    if (auto o = f.integer("opacity")) {
        if (*o < 0 || *o > 255)
            issues.add(f.placeOf("opacity"), "expected 0-255");
        else
            d.opacity = static_cast<int>(*o);
    }
    if (auto z = f.integer("z"))
        d.z = static_cast<int>(*z);
    d.color = f.color("color");
    d.visible = f.boolean("visible");
    d.flipX = f.boolean("flipX");
    d.flipY = f.boolean("flipY");
    d.touchEnabled = f.boolean("touchEnabled");
    d.enabled = f.boolean("enabled");
    d.bright = f.boolean("bright");
    d.cascadeOpacity = f.boolean("cascadeOpacity");
    if (const json* m = f.object("margin")) {
        JsonFields mf(*m, f.placeOf("margin"), issues);
        mf.checkKnown({{"left", "top", "right", "bottom"}});
        d.margin = Margin{mf.number("left", 0), mf.number("top", 0), mf.number("right", 0), mf.number("bottom", 0)};
    }
    if (const json* kids = f.array("children")) {
        if (depth > 64) {
            issues.add(f.placeOf("children"), "nested too deep; left out");
        } else {
            for (size_t i = 0; i < kids->size(); ++i)
                d.children.push_back(
                    parseWidget((*kids)[i], f.placeOf("children[" + std::to_string(i) + "]"), issues, depth + 1));
        }
    }
    return d;
}

int valueCount(TimelineProperty p)
{
    switch (p) {
    case TimelineProperty::Position:
    case TimelineProperty::Scale: return 2;
    case TimelineProperty::Color: return 3;
    default: return 1;
    }
}

std::optional<TimelineKey> parseKey(const json& entry, const std::string& place, TimelineProperty property,
                                    IssueList& issues)
{
    JsonFields f(entry, place, issues);
    f.checkKnown({{"frame", "value", "tween"}});
    auto frame = f.integer("frame");
    if (!frame || *frame < 0) {
        issues.add(f.placeOf("frame"), "expected a frame number, not negative");
        return std::nullopt;
    }
    TimelineKey key;
    key.frame = static_cast<int>(*frame);
    key.tween = f.boolean("tween", true);
    const json* v = entry.is_object() && entry.contains("value") ? &entry["value"] : nullptr;
    int count = valueCount(property);
    bool ok = false;
    if (v && property == TimelineProperty::Visible && v->is_boolean()) {
        key.value[0] = v->get<bool>() ? 1.f : 0.f;
        ok = true;
    } else if (v && count == 1 && v->is_number()) {
        key.value[0] = v->get<float>();
        ok = true;
    } else if (v && count > 1 && v->is_array() && v->size() == static_cast<size_t>(count)) {
        ok = std::all_of(v->begin(), v->end(), [](const json& n) { return n.is_number(); });
        for (int i = 0; ok && i < count; ++i)
            key.value[i] = (*v)[i].get<float>();
    }
    if (!ok) {
        static const char* expected[] = {"[x, y]", "[sx, sy]", "a number", "a number", "[r, g, b]", "true or false"};
        issues.add(f.placeOf("value"), std::string("expected ") + expected[static_cast<int>(property)]);
        return std::nullopt;
    }
    return key;
}

std::optional<TimelineTrack> parseTrack(const json& entry, const std::string& place, IssueList& issues)
{
    JsonFields f(entry, place, issues);
    f.checkKnown({{"target", "property", "keys"}});
    TimelineTrack track;
    if (entry.is_object() && entry.contains("target") && entry["target"].is_number_integer())
        track.targetTag = entry["target"].get<int64_t>();
    else if (auto name = f.text("target"))
        track.targetName = *name;
    else {
        issues.add(f.placeOf("target"), "expected a widget name or tag");
        return std::nullopt;
    }
    static const std::pair<const char*, TimelineProperty> names[] = {
        {"position", TimelineProperty::Position}, {"scale", TimelineProperty::Scale},
        {"rotation", TimelineProperty::Rotation}, {"opacity", TimelineProperty::Opacity},
        {"color", TimelineProperty::Color},       {"visible", TimelineProperty::Visible}};
    auto prop = f.choice("property", {"position", "scale", "rotation", "opacity", "color", "visible"});
    if (!prop) {
        if (!f.has("property"))
            issues.add(f.placeOf("property"), "missing");
        return std::nullopt;
    }
    for (const auto& [n, p] : names)
        if (*prop == n)
            track.property = p;
    if (const json* keys = f.array("keys")) {
        for (size_t i = 0; i < keys->size(); ++i) {
            std::string kp = f.placeOf("keys[" + std::to_string(i) + "]");
            auto key = parseKey((*keys)[i], kp, track.property, issues);
            if (!key)
                continue;
            if (!track.keys.empty() && key->frame <= track.keys.back().frame) {
                issues.add(kp + "/frame", "key frames must rise; left out");
                continue;
            }
            track.keys.push_back(*key);
        }
    }
    if (track.keys.empty()) {
        issues.add(f.placeOf("keys"), "no usable key frame; track left out");
        return std::nullopt;
    }
    return track;
}

TimelineDesc parseTimeline(const json& entry, const std::string& place, IssueList& issues)
{
    JsonFields f(entry, place, issues);
    f.checkKnown({{"name", "frames", "loop", "tracks"}});
    TimelineDesc t;
    t.name = f.text("name", "");
    if (t.name.empty())
        issues.add(f.placeOf("name"), "missing");
    t.loop = f.boolean("loop", false);
    if (const json* tracks = f.array("tracks")) {
        for (size_t i = 0; i < tracks->size(); ++i)
            if (auto track = parseTrack((*tracks)[i], f.placeOf("tracks[" + std::to_string(i) + "]"), issues))
                t.tracks.push_back(std::move(*track));
    }
    int lastKey = 0;
    for (const auto& track : t.tracks)
        lastKey = std::max(lastKey, track.keys.back().frame);
    auto frames = f.integer("frames");
    if (frames && *frames < 0)
        issues.add(f.placeOf("frames"), "expected a frame count, not negative");
    t.frames = frames && *frames >= 0 ? static_cast<int>(*frames) : lastKey;
    return t;
}

} // namespace

const std::vector<std::string>& widgetClassNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& [name, keys] : classKeys())
            v.push_back(name);
        return v;
    }();
    return names;
}

LayoutDesc parseLayout(const std::string& text, IssueList& issues)
{
    LayoutDesc layout;
    layout.file = issues.file();
    auto parsed = parseJsonText(text, issues);
    if (!parsed)
        return layout;
    const json& doc = *parsed;
    JsonFields f(doc, "", issues);
    if (!doc.is_object())
        return layout;
    f.checkKnown({{"version", "root", "animations"}});
    if (auto v = f.integer("version"); v && *v != 1)
        issues.add("version", "unknown version " + std::to_string(*v) + "; read as 1");
    if (f.object("root")) {
        layout.root = parseWidget(doc["root"], "root", issues, 0);
        layout.hasRoot = true;
    } else if (!f.has("root")) {
        issues.add("root", "missing");
    }
    if (const json* anims = f.array("animations")) {
        for (size_t i = 0; i < anims->size(); ++i) {
            auto t = parseTimeline((*anims)[i], "animations[" + std::to_string(i) + "]", issues);
            if (!t.name.empty())
                layout.timelines.push_back(std::move(t));
        }
    }
    return layout;
}

} // namespace ui

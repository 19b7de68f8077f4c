/*
 * Turns the JSON text of an armature into movements with pictures, lengths and events, and answers
 * lookups on the result. Parsing is lenient: a faulty part is noted in the issue list and dropped
 * or given a default, while the rest is kept. Only text that doesn't parse, a document that is not
 * an object or a missing armature name makes the whole result unusable.
 */
#include "ui/ArmatureDescription.h"

#include "ui/JsonFields.h"

#include <nlohmann/json.hpp>

namespace ui {

using nlohmann::json;

const std::string& MovementDesc::pictureAt(int frame) const
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    if (frames.empty())
        return none;
    // With 3 pictures of 4 frames each, frame 9 gives index 2; frame 20 gives 5, which is cut to
    // 2, so the last picture stays up when the movement is longer than its pictures. A negative
    // frame counts as 0.
    size_t i = static_cast<size_t>(std::max(0, frame) / std::max(1, frameDuration));
    return frames[std::min(i, frames.size() - 1)];
}

const MovementDesc* ArmatureDesc::movement(const std::string& wanted) const
{
    // The first of several movements with the same name wins. The pointer leads into the vector
    // and is valid only while the description lives unchanged.
    for (const auto& m : movements)
        if (m.name == wanted)
            return &m;
    return nullptr;
}

namespace {

MovementDesc parseMovement(const json& entry, const std::string& place, IssueList& issues)
{
    JsonFields f(entry, place, issues);
    f.checkKnown({{"name", "loop", "duration", "frameDuration", "frames", "events"}});
    MovementDesc m;
    m.name = f.text("name", "");
    // Parsing goes on without a name so that the other problems are noted too; parseArmature then
    // leaves the movement out.
    if (m.name.empty())
        issues.add(f.placeOf("name"), "missing");
    m.loop = f.boolean("loop", false);
    m.frameDuration = static_cast<int>(std::max<int64_t>(1, f.integer("frameDuration").value_or(1)));
    if (const json* frames = f.array("frames")) {
        for (size_t i = 0; i < frames->size(); ++i) {
            if ((*frames)[i].is_string())
                m.frames.push_back((*frames)[i].get<std::string>());
            else
                issues.add(f.placeOf("frames[" + std::to_string(i) + "]"), "expected a picture name");
        }
    }
    int fromFrames = static_cast<int>(m.frames.size()) * m.frameDuration;
    auto duration = f.integer("duration");
    if (duration && *duration < 1)
        issues.add(f.placeOf("duration"), "expected at least 1 frame");
    // A given length of 1 or more wins over the pictures. Otherwise 5 pictures of 2 frames give
    // 10, and no pictures give 1; playback relies on the length not being 0, as it subtracts it
    // until the frame fits.
    m.duration = duration && *duration >= 1 ? static_cast<int>(*duration) : std::max(1, fromFrames);
    if (const json* events = f.array("events")) {
        for (size_t i = 0; i < events->size(); ++i) {
            JsonFields ef((*events)[i], f.placeOf("events[" + std::to_string(i) + "]"), issues);
            ef.checkKnown({{"frame", "name"}});
            auto frame = ef.integer("frame");
            auto name = ef.text("name");
            // Needs the final length, which is why events are read after it: a length of 10
            // accepts frames 0 to 9.
            if (!frame || *frame < 0 || *frame >= m.duration) {
                issues.add(ef.placeOf("frame"), "expected a frame inside the movement");
                continue;
            }
            if (!name || name->empty()) {
                issues.add(ef.placeOf("name"), "missing");
                continue;
            }
            m.events.push_back({static_cast<int>(*frame), *name});
        }
    }
    return m;
}

} // namespace

ArmatureDesc parseArmature(const std::string& text, IssueList& issues, bool& ok)
{
    ArmatureDesc a;
    ok = false;
    auto parsed = parseJsonText(text, issues);
    if (!parsed)
        return a;
    const json& doc = *parsed;
    JsonFields f(doc, "", issues);
    if (!doc.is_object())
        return a;
    f.checkKnown({{"version", "armature", "frameRate", "size", "anchor", "movements"}});
    a.name = f.text("armature", "");
    if (a.name.empty()) {
        issues.add("armature", "missing");
        return a;
    }
    if (auto rate = f.number("frameRate")) {
        // A rate of 0 or less is noted and the default stays; playback divides by this value.
        if (*rate > 0)
            a.frameRate = *rate;
        else
            issues.add("frameRate", "expected more than 0");
    }
    a.size = f.size("size").value_or(a.size);
    a.anchor = f.vec2("anchor").value_or(a.anchor);
    if (const json* moves = f.array("movements")) {
        for (size_t i = 0; i < moves->size(); ++i) {
            auto m = parseMovement((*moves)[i], "movements[" + std::to_string(i) + "]", issues);
            if (!m.name.empty())
                a.movements.push_back(std::move(m));
        }
    }
    // Set even when there are issues or no movements at all; a figure made from it still has its
    // size and anchor.
    ok = true;
    return a;
}

} // namespace ui

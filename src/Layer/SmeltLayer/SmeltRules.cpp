/*
 * Turns a forge reply into a SmeltResult, books that result into the player's records and words it
 * as coloured toast lines. ZUVOReadSmeltReply has to finish before ZUVOBookSmelt starts: a damaged
 * payload throws while the records are still untouched, whereas the booking deletes the smelted
 * pieces and cannot be undone. The generals estimate stands apart from this path and computes its
 * text from the passed records without changing them.
 */
#include "engine/base/Guard.h"
#include "Layer/SmeltLayer/SmeltRules.h"

#include <algorithm>

#include "Layer/RichText/KQRichText.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Scene/LayerAccess.h"

using nlohmann::json;

namespace {

std::string font(const std::string& text, int r, int g, int b)
{
    return "<font color=" + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + ">" + text +
           "</font>";
}

} // namespace

SmeltResult ZUVOReadSmeltReply(const Reply& payload)
{
    SmeltResult result;
    result.forgePoints = serverWhole(payload[2].json(), Whole::Floor, "forge points");
    const Reply pieces = payload[3].list();
    for (size_t i = 1; i <= pieces.size(); ++i) {
        // Reply lists are indexed from 1, hence the loop up to and including size(); the record is
        // the second element of each entry.
        const Reply piece = pieces[static_cast<int>(i)][2];
        if (!piece.isObject())
            throw engine::GameError("delEquipnew: a returned piece is no record");
        result.pieces.push_back(piece.json());
    }
    result.coins = serverWhole(payload[7].json(), Whole::Floor, "coins");
    return result;
}

void ZUVOBookSmelt(const json& eids, const SmeltResult& result)
{
    for (const auto& eid : eids)
        ZUVODeleteEquipment(eid);
    auto& user = User::getInstance();
    user.forgepoint = ZUVOAddCounts(user.forgepoint, result.forgePoints);
    for (const auto& piece : result.pieces)
        ZUVO_Equipment.push_back(piece);
    // The returned pieces must already be in the list here, or the classification would miss them.
    ZUVOClassify(ZUVO_Equipment);
    ZUVORefreshEquipment();
    if (result.coins > 0) {
        if (auto top = ZUVOTopLayer())
            top->setUserCoin(result.coins);
        else
            user.ucoin = ZUVOAddCounts(user.ucoin, result.coins);
    }
}

std::vector<std::string> ZUVOSmeltLines(const SmeltResult& result)
{
    std::vector<std::string> lines;
    lines.push_back(font(ZUVOGetLanguage("ID100395") + "：" + std::to_string(result.forgePoints), 0, 255, 0));
    static const int colours[][3] = {{255, 255, 255}, {11, 214, 21}, {16, 134, 181}, {147, 92, 222}, {239, 179, 50}};
    for (const auto& piece : result.pieces) {
        // Clamped because it indexes the five colours: a star of 7 takes the last one. A piece
        // with advp above 0 is red whatever its star.
        const int64_t star = std::clamp<int64_t>(ZUVORecordWhole(piece, "star", Whole::Truncate), 0, 4);
        const bool artifact = ZUVORecordNumber(piece, "advp") > 0;
        const int* c = artifact ? nullptr : colours[star];
        // The name goes into markup, so it is escaped to keep its characters from being read as
        // tags.
        const std::string line = ZUVOGetLanguage("ID100396") + "：" + KQRichText::escape(ZUVORecordText(piece, "ename"));
        lines.push_back(artifact ? font(line, 255, 0, 0) : font(line, c[0], c[1], c[2]));
    }
    if (result.coins > 0)
        lines.push_back(font(ZUVOGetLanguage("ID11002") + "：" + std::to_string(result.coins), 0, 255, 0));
    return lines;
}

GeneralsPreview ZUVOGeneralsPreview(const std::vector<json>& generals)
{
    static const int64_t jinpo[] = {0, 20, 60, 160, 360};
    static const int64_t copies[] = {0, 0, 1, 2, 4};
    static const int64_t souls[] = {10, 40, 400, 1000};
    GeneralsPreview out;
    out.text = ZUVOGetLanguage("ID3199") + "\n";
    auto quality = [](const json& g) { return std::clamp<int64_t>(ZUVORecordWhole(g, "quality", Whole::Truncate), 0, 4); };
    auto rare = [](const json& g) { return std::clamp<int64_t>(ZUVORecordWhole(g, "rare", Whole::Truncate), 1, 4); };
    for (int r = 1; r <= 4; ++r) {
        int64_t sum = 0;
        for (const auto& g : generals)
            if (rare(g) == r)
                sum += jinpo[quality(g)];
        // The label ids step by two per rarity: ID3201 for 1, ID3207 for 4. A rarity with a sum of
        // 0 is left out.
        if (sum != 0)
            out.text += std::to_string(sum) + ZUVOGetLanguage("ID" + std::to_string(3199 + 2 * r)) + ",";
    }
    int64_t soul = 0, large = 0, middle = 0, small = 0;
    for (const auto& g : generals) {
        if (quality(g) > 1) {
            const std::string line = ZUVORecordText(g, "name") + "*" + std::to_string(copies[quality(g)]) + ",";
            out.duplicates.push_back(line);
            out.text += line;
        }
        soul += souls[rare(g) - 1];
        out.rarest = out.rarest || ZUVORecordWhole(g, "rare", Whole::Truncate) == 4;
        // Split per general into units of 30000, 5000 and 1000. 47000 gives 1 large, 3 middle
        // (17000 / 5000) and 2 small (2000 / 1000). A rest below 1000 is dropped and not carried
        // over to the next general.
        const int64_t exp = std::max<int64_t>(0, ZUVORecordWhole(g, "pexp", Whole::Floor));
        large += exp / 30000;
        middle += exp % 30000 / 5000;
        small += exp % 5000 / 1000;
    }
    out.text += std::to_string(soul) + ZUVOGetLanguage("ID3316");
    bool first = true;
    for (auto [count, name] : {std::pair{large, "ID11032"}, {middle, "ID11031"}, {small, "ID11030"}}) {
        if (count == 0)
            continue;
        if (first)
            out.text += ",\n";
        first = false;
        out.text += std::to_string(count) + ZUVOGetLanguage("ID11035") + ZUVOGetLanguage(name) +
                    ZUVOGetLanguage("ID11036") + ",";
    }
    // Drops the trailing comma, which is there only when at least one unit was listed.
    if (!first)
        out.text.pop_back();
    return out;
}

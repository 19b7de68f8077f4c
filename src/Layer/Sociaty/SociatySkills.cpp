/*
 * Looks up what the next level of a guild skill costs, asks the player and sends the request.
 * askToLearn() leads to learnSkill() only when the dialog is confirmed, and both take the level
 * from ZUVO_Club_Person, which the reply then updates.
 */
#include "Layer/Sociaty/SociatySkills.h"

#include "Configures/DesignTables.h"
#include "Layer/RootLayer.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/Shared/SociatyRules.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "engine/base/Guard.h"
#include "engine/text/Utf8.h"

namespace sociaty {

const configures::DesignRow* nextSkillRow(int n)
{
    const std::string key = "cskill" + std::to_string(n);
    // A skill now at level 4 looks up the row for level 5; when the table has no such row the
    // result is null.
    const int64_t level = skillLevel(n, ZUVORecordField(ZUVO_Club_Person, key.c_str())) + 1;
    return configures::designRow("cfg_club_skill", skillKey(n, level));
}

void askToLearn(const engine::Ptr<engine::Node>& owner, int n, std::function<void()> learned)
{
    const auto* row = nextSkillRow(n);
    auto root = ZUVORootLayer();
    if (!row || !root)
        return;
    AlertParams params;
    params.titleImage = "提示";
    params.describe = row->text("sinfo").value_or("") + lang("ID2088") + "：" + lang("ID2078") +
                      std::to_string(row->number("score").value_or(0)) + "，" + lang("ID2030") +
                      std::to_string(row->number("coin").value_or(0)) + " " + lang("ID2089") +
                      std::to_string(row->number("needcslv").value_or(0));
    // The dialog holds its owner weakly, so if the owner has gone by the time of the answer,
    // nothing is sent.
    std::weak_ptr<engine::Node> weak = owner;
    params.rightButtonCallBack = [weak, n, learned = std::move(learned)] {
        if (auto s = weak.lock())
            learnSkill(s.get(), n, learned);
    };
    root->addAlterView(params, false);
}

void learnSkill(engine::Node* owner, int n, std::function<void()> learned)
{
    // The row is looked up afresh, since the level may have changed while the dialog was open.
    const auto* row = nextSkillRow(n);
    if (!row)
        return;
    const std::string key = "cskill" + std::to_string(n);
    const int64_t score = row->number("score").value_or(0), coin = row->number("coin").value_or(0);
    const nlohmann::json param = nlohmann::json::array({n});
    ZUVOCall("clubskill", param.dump()).send(owner, [key, score, coin, learned = std::move(learned)](const ServerResponse& r) {
        const std::string id = r[2][3].asText();
        // The id is checked before anything is spent, so an unknown one throws with the score, the
        // skill and the coins unchanged.
        if (!configures::designRow("cfg_club_skill", id))
            throw engine::GameError("clubskill: no cfg_club_skill row " + engine::utf8::excerpt(id));
        if (ZUVO_Club_Person.is_object()) {
            ZUVO_Club_Person["score"] = field(ZUVO_Club_Person, "score") - score;
            ZUVO_Club_Person[key] = id;
        }
        if (auto top = ZUVOTopLayer())
            top->setUserCoin(-coin);
        // Runs last, so the callback sees the new id and the reduced score.
        if (learned)
            learned();
    });
}

} // namespace sociaty

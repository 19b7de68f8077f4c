// Damaged replies to the trial calls.
#include "../PveDamageFixture.h"

namespace {

TEST_F(PveDamageTest, TrialAttemptsStayUnknown)
{
    open();
    json missing = {1, {1, {{"type1left", 1}, {"type2left", 1}, {"type3left", 1}}}};
    json wrong = {1, {1, {{"type1left", "many"}, {"type2left", 1}, {"type3left", 1}, {"type4left", 1}}}};
    auto cases = damaged({1, {1, {{"type1left", 1}, {"type2left", 1}, {"type3left", 1}, {"type4left", 1}}}}, 2);
    // These two cases keep the envelope whole and break a single kind: type4left is absent, or
    // type1left is a text. The three sound counts must be dropped with it, so all four kinds are
    // checked below.
    cases.emplace_back("a kind missing", missing);
    cases.emplace_back("a count that is no number", wrong);
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        server.setRule("getTrialInfo", ScriptedReply::withJson(reply));
        main->setLayer(ZUVO_MAINLAYER::GeneralShiLian_LAYER);
        answered("getTrialInfo");
        for (int k = 1; k <= 4; ++k)
            EXPECT_FALSE(GeneralShiLianControl::getTimeNum(k)) << k;
        // Leaving makes the next round's setLayer a fresh entry, which asks for the attempts
        // again.
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    }
}

} // namespace

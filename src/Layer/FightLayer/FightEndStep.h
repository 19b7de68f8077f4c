// The end of a replayed fight on the loop's layer: the end step settles it
// once (FightSettlement) and applies the result (reward lines into the
// battle text log, credits into the player's mirror, the popup of its type
// and result on the battle panel, the guide's steps); 2 s later the reset
// readies the panel for the next fight, which the loop then counts down to.
#pragma once

#include <any>
#include <string>

class FightTopLayer;

class FightEndStep {
public:
    explicit FightEndStep(FightTopLayer& layer) : layer_(layer) {}

    // The end step; cut: the replay was cut short.
    void run(bool cut);
    void reset();

private:
    void openResult(const std::string& name, std::any record, int z);

    FightTopLayer& layer_;
};

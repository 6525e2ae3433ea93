// A troop's figures changed for a trial rating and put back when the trial ends, so no path
// out of a rating leaves a tried hex or a lowered figure in a record that is saved with the game.
#pragma once

#include "data/force_types.h"

class TroopTrial {
public:
    explicit TroopTrial(Troop& troop) : troop_(troop), x_(troop.x), y_(troop.y), mv_(troop.mv_mx), at_(troop.at_mx) {}
    ~TroopTrial()
    {
        troop_.x = x_;
        troop_.y = y_;
        troop_.mv_mx = mv_;
        troop_.at_mx = at_;
    }
    TroopTrial(const TroopTrial&) = delete;
    TroopTrial& operator=(const TroopTrial&) = delete;

private:
    Troop& troop_;
    uint8_t x_, y_, mv_, at_;
};

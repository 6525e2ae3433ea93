// Camps and alliances: camp bits, alliance tests, counting areas and hostile pairs.
#include "data/alliances.h"

#include <cstring>

#include "data/campaign_tables.h"
#include "data/game_block.h"
#include "windows/list_services.h"

uint8_t PlayerCampWork = 0;
uint8_t PlayerSideMaskWork = 0;
uint8_t CampAllianceWork[kCampCount + 1] = {};
uint8_t CampSeriesWork[kCampCount + 1] = {};

int GetCampBit(int camp) { return IsCampNoValid(camp) ? 1 << (camp - 1) : 0; }

int IsCampAllied(int campA, int campB)
{
    if (!IsCampNoValid(campA) || !IsCampNoValid(campB)) return 0;
    // One shared bit is enough: masks 3 and 6 have bit value 2 in common and give 1. A zero mask
    // shares nothing, so such a camp is not allied even with itself.
    return (Camps[campA - 1].allianceMask & Camps[campB - 1].allianceMask) != 0 ? 1 : 0;
}

void CountCampAreas()
{
    for (int c = 1; c <= kCampCount; ++c) {
        int held = 0;
        for (int a = 0; a < kAreaCount; ++a)
            if (Areas[a].owner == c) ++held;
        Camps[c - 1].areaCount = static_cast<uint8_t>(held);
    }
    RedrawCampList();
}

int CountHostilePairs(const uint8_t flags[kCampCount])
{
    int pairs = 0;
    for (int i = 1; i <= kCampCount; ++i) {
        if (!flags[i - 1]) continue;
        // Starting past i counts each pair once and keeps a camp from pairing with itself. With
        // camps 1, 2 and 3 flagged and only 1 and 2 sharing a bit, the result is 2.
        for (int j = i + 1; j <= kCampCount; ++j)
            if (flags[j - 1] && (CampAllianceWork[i] & CampAllianceWork[j]) == 0) ++pairs;
    }
    return pairs;
}

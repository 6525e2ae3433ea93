// Fixture of the campaign battle tests: the battle-rule master data, a world of plain hexes,
// named areas, and divisions of chosen troops standing in chosen areas.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "battle_fixture.h"

#include "data/fixed_field.h"
#include "data/rule_functions.h"
#include "headless/battle_menu_script.h"

namespace campaign_test {

using namespace battle_rules_test;

inline constexpr int kPlayer = 1;

class AreaBattleFixture : public BattleFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(BattleFixture::SetUp());
        TheGameState.phase = kPhaseExecute;
        TheGameState.playerCamp = kPlayer;
        PlayerCampWork = kPlayer;
        for (int camp = 1; camp <= kCampCount; ++camp) {
            CampAllianceWork[camp] = uint8_t(GetCampBit(camp));
            std::string name = "Camp" + std::to_string(camp);
            StoreFieldText(Camps[camp - 1].name, sizeof(Camp::name), name);
        }
        for (int m = 0; m < kMarkCount; ++m) Marks[m].strength = 1;
        for (int i = 0; i < kWorldSize * kWorldSize; ++i) WorldMapBytes[i] = kPlain;
        for (int a = 0; a < kAreaCount; ++a) {
            StoreFieldText(Areas[a].name, sizeof(Area::name), "A" + std::to_string(a));
            Areas[a].landLinks = Areas[a].seaLinks = Areas[a].roadLinks = 0;
        }
        headless::TheBattleMenuScript() = headless::BattleMenuScript{};
        nextTroop_ = 1;
    }

    /// Division number `no` of `camp` and `type` standing in `area`, holding it (no target),
    /// with `troops` troops of `unitType` (not on the map). Answers the record.
    Division& AddDivision(int no, int camp, int type, int area, int troops = 1, int unitType = kTankType)
    {
        Division& d = Divisions[no - 1];
        d = {};
        d.camp = uint8_t(camp);
        d.type = uint8_t(type);
        d.areaX = int8_t(area % kAreaColumns);
        d.areaY = int8_t(area / kAreaColumns);
        d.goalX = d.goalY = -1;
        StoreFieldText(d.name, sizeof(d.name), "D" + std::to_string(no));
        for (int i = 0; i < troops; ++i) AddTroop(no, unitType);
        return d;
    }

    /// One more troop of `unitType` in division `no`; answers its troop number.
    int AddTroop(int no, int unitType)
    {
        const int troopNo = nextTroop_++;
        Division& d = Divisions[no - 1];
        EXPECT_EQ(CreateTroop(troopNo, d.camp, no - 1, 0, unitType, "T" + std::to_string(troopNo)), 1);
        for (uint16_t& slot : d.troops)
            if (slot == 0) {
                slot = uint16_t(troopNo);
                break;
            }
        return troopNo;
    }

    /// The division came into its area this week from `fromArea`.
    static void CameFrom(Division& d, int fromArea)
    {
        d.goalX = int8_t(fromArea % kAreaColumns);
        d.goalY = int8_t(fromArea / kAreaColumns);
    }

    static void Carry(int carrierNo, int cargoNo)
    {
        Division& carrier = Divisions[carrierNo - 1];
        for (uint8_t& slot : carrier.cargo)
            if (slot == 0) {
                slot = uint8_t(cargoNo);
                break;
            }
        Division& cargo = Divisions[cargoNo - 1];
        cargo.carrier = uint8_t(carrierNo);
        cargo.areaX = carrier.areaX;
        cargo.areaY = carrier.areaY;
    }

    static const BattleParticipant& Entry(int i) { return TheBattleRecord.participants[i]; }

    /// The participant entry naming division `no`, or -1.
    static int EntryOf(int no)
    {
        for (int i = 0; i < kParticipantCount; ++i)
            if (Entry(i).camp != 0 && Entry(i).division == no) return i;
        return -1;
    }

    static int CountEntries()
    {
        int n = 0;
        for (const BattleParticipant& e : TheBattleRecord.participants) n += e.camp != 0;
        return n;
    }

    static std::string Title() { return std::string(TheBattleRecord.title, strnlen(TheBattleRecord.title, kBattleTitleBytes)); }

    int nextTroop_ = 1;
};

}  // namespace campaign_test

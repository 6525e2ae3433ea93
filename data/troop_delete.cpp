// Deleting a troop with everything it carries.
#include "data/troop_delete.h"

#include <bitset>
#include <cstring>

#include "data/battle_cells.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/random.h"
#include "display/view_map_services.h"
#include "windows/list_services.h"

namespace {

constexpr int kHospitalWeeksRange = 4;              ///< a freed commander rests 0..3 weeks

/// The troops still to delete: every troop number enters once, so the walk reaches any depth
/// of carriers and ends even when a damaged cargo table makes a cycle.
class DeleteQueue {
public:
    void Push(int troopNo)
    {
        if (!IsTroopNo(troopNo) || seen_.test(troopNo)) return;
        seen_.set(troopNo);
        numbers_[tail_++] = static_cast<uint16_t>(troopNo);
    }
    bool Empty() const { return head_ == tail_; }
    int Pop() { return numbers_[head_++]; }

private:
    std::bitset<kTroopCount + 1> seen_;
    uint16_t numbers_[kTroopCount] = {};
    int head_ = 0;
    int tail_ = 0;
};

void LeaveGarrison(const Troop& troop, int troopNo)
{
    if (troop.trcno < 1 || troop.trcno > kGarrisonCount) return;
    for (uint16_t& place : Garrisons[troop.trcno - 1].troops)
        if (place == troopNo) place = 0;
}

/// Queues the cargo where its carrier keeps it: a carrier with a load table lists it there
/// (its "cyno" then counts the troops aboard), a one-slot carrier names it in "cyno", and a
/// troop without carrier slots carries nothing. A load table is only read, and cleared,
/// when it names this troop as its carrier.
void QueueCargo(const Troop& troop, int troopNo, DeleteQueue& queue)
{
    if (troop.cmx == 0) return;
    if (troop.cytbl < 1 || troop.cytbl > kLoadTableCount) {
        queue.Push(troop.cyno);
        return;
    }
    LoadTable& table = LoadTables[troop.cytbl - 1];
    if (table.carrier != troopNo) return;
    for (uint16_t cargo : table.cargo) queue.Push(cargo);
    std::memset(&table, 0, sizeof(LoadTable));
}

void LeaveHex(Troop& troop, int troopNo)
{
    if (!IsTroopStandingOnMap(troop)) return;
    const int x = troop.x;
    const int y = troop.y;
    troop.x = 0;
    troop.y = 0;
    uint16_t& cell = CellAt(x, y);
    if (CellTroopNo(cell) == troopNo) cell = WithCellTroop(cell, 0);
    UpdateMapHex(x, y);
}

void LeaveDivision(const Troop& troop, int troopNo)
{
    if (troop.division < 1 || troop.division > kDivisionCount) return;
    for (uint16_t& slot : Divisions[troop.division - 1].troops)
        if (slot == troopNo) slot = 0;
}

void FreeCommander(const Troop& troop, int troopNo)
{
    if (troop.pilot == 0 || troop.pilot >= kPilotCount) return;
    Pilot& pilot = Pilots[troop.pilot];
    if (pilot.troop != troopNo) return;
    pilot.troop = 0;
    pilot.hospitalWeeks = static_cast<uint8_t>(RandomBelow(kHospitalWeeksRange));
}

}  // namespace

int DeleteTroop(int troop)
{
    if (!IsTroopIndex(troop)) return 0;
    DeleteQueue queue;
    queue.Push(troop + 1);
    int deleted = 0;
    while (!queue.Empty()) {
        const int troopNo = queue.Pop();
        Troop& record = Troops[troopNo - 1];
        if ((record.flag & kTroopDeployed) == 0) continue;
        if (record.flag & kTroopInGarrison) LeaveGarrison(record, troopNo);
        QueueCargo(record, troopNo, queue);
        LeaveHex(record, troopNo);
        LeaveDivision(record, troopNo);
        FreeCommander(record, troopNo);
        std::memset(&record, 0, sizeof(Troop));
        std::memset(&TroopNames[troopNo - 1], 0, sizeof(TroopName));
        RefreshPilotLists(0);
        ++deleted;
    }
    return deleted;
}

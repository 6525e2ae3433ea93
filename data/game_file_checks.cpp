// Range checks of the index fields of game and map file images.
#include "data/game_file_checks.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <numeric>
#include <span>
#include <type_traits>
#include <utility>

#include "data/force_tables.h"
#include "data/game_files.h"

namespace {

constexpr int kNone = 0;             ///< 0 stands for "none" in every numbered field
constexpr int kHolds = -1;           ///< a division's target column and row when it holds
constexpr int kLastTerrainCode = kHexNameCount - 1;  ///< building kinds are terrain codes
constexpr int kLastHex = kBattleMapSize - 1;
constexpr int kLastAreaColumn = kAreaColumns - 1;
constexpr int kLastAreaRow = kAreaRows - 1;
constexpr int kLastPhase = kPhaseCount - 1;
constexpr int kLastRole = kRoleEncounter;
constexpr int kLastTargetClass = kTargetClassCount - 1;

/// One index field of a record, or a row of them (an array member).
struct FieldRange {
    const char* name;     ///< "Table.field", what a failing check answers
    std::size_t offset;   ///< in the record
    std::size_t width;    ///< bytes of one value: 1 or 2
    std::size_t count;    ///< values in the row
    bool isSigned;
    int low;
    int high;
};

template <typename Member>
using Element = std::remove_all_extents_t<Member>;

}  // namespace

// A field's range, its offset and width taken from the record itself.
#define INDEX_FIELD(Record, member, low, high)                                               \
    FieldRange{#Record "." #member, offsetof(Record, member),                                \
               sizeof(Element<decltype(Record::member)>),                                     \
               sizeof(Record::member) / sizeof(Element<decltype(Record::member)>),            \
               std::is_signed_v<Element<decltype(Record::member)>>, (low), (high)}

namespace {

constexpr FieldRange kGameStateFields[] = {
    INDEX_FIELD(GameState, playerCamp, kNone, kCampCount),
    INDEX_FIELD(GameState, phase, kPhaseInitial, kLastPhase),
    INDEX_FIELD(GameState, actingCamp, kNone, kCampCount),
};

constexpr FieldRange kAreaFields[] = {
    INDEX_FIELD(Area, owner, kNone, kCampCount),
    INDEX_FIELD(Area, capitalOf, kNone, kCampCount),
};

constexpr FieldRange kWorldBuildingFields[] = {
    INDEX_FIELD(WorldBuilding, kind, kNone, kLastTerrainCode),
};

constexpr FieldRange kCampFields[] = {
    INDEX_FIELD(Camp, capitalArea, kNone, kAreaCount),
    INDEX_FIELD(Camp, airBase, kNone, kAreaCount),
    INDEX_FIELD(Camp, navyBase, kNone, kAreaCount),
};

constexpr FieldRange kDevelopFields[] = {
    INDEX_FIELD(DevelopEntry, unitType, kNone, kUnitTypeCount),
};

constexpr FieldRange kPilotFields[] = {
    INDEX_FIELD(Pilot, troop, kNone, kTroopCount),
};

constexpr FieldRange kDivisionFields[] = {
    INDEX_FIELD(Division, camp, 1, kCampCount),
    INDEX_FIELD(Division, type, kDivisionArmy, kDivisionTypeCount - 1),
    INDEX_FIELD(Division, areaX, 0, kLastAreaColumn),
    INDEX_FIELD(Division, areaY, 0, kLastAreaRow),
    INDEX_FIELD(Division, goalX, kHolds, kLastAreaColumn),
    INDEX_FIELD(Division, goalY, kHolds, kLastAreaRow),
    INDEX_FIELD(Division, carrier, kNone, kDivisionCount),
    INDEX_FIELD(Division, cargo, kNone, kDivisionCount),
    INDEX_FIELD(Division, troops, kNone, kTroopCount),
};

constexpr FieldRange kTroopFields[] = {
    INDEX_FIELD(Troop, camp, 1, kCampCount),
    INDEX_FIELD(Troop, pilot, kNone, kPilotCount - 1),
    INDEX_FIELD(Troop, unitType, 1, kUnitTypeCount),
    INDEX_FIELD(Troop, division, kNone, kDivisionCount),
    INDEX_FIELD(Troop, mk, 0, kMarkCount - 1),
    INDEX_FIELD(Troop, altitude, kClassHighAir, kLastTargetClass),
    INDEX_FIELD(Troop, trcno, kNone, kTroopCount),
    INDEX_FIELD(Troop, cytbl, kNone, kLoadTableCount),
    INDEX_FIELD(Troop, cyno, kNone, kTroopCount),
    INDEX_FIELD(Troop, umax, 0, kMemberBytes),
};

constexpr FieldRange kLoadTableFields[] = {
    INDEX_FIELD(LoadTable, camp, 1, kCampCount),
    INDEX_FIELD(LoadTable, slotCount, 0, kLoadTableSlots),
    INDEX_FIELD(LoadTable, carrier, kNone, kTroopCount),
    INDEX_FIELD(LoadTable, cargo, kNone, kTroopCount),
};

constexpr FieldRange kBattleRecordFields[] = {
    INDEX_FIELD(BattleRecord, area, 0, kAreaCount - 1),
};

constexpr FieldRange kBattleCampFields[] = {
    INDEX_FIELD(BattleCamp, role, kRoleNone, kLastRole),
};

constexpr FieldRange kParticipantFields[] = {
    INDEX_FIELD(BattleParticipant, camp, 1, kCampCount),
    INDEX_FIELD(BattleParticipant, division, 1, kDivisionCount),
};

constexpr FieldRange kBuildingFields[] = {
    INDEX_FIELD(Building, kind, kNone, kLastTerrainCode),
    INDEX_FIELD(Building, x, 0, kLastHex),
    INDEX_FIELD(Building, y, 0, kLastHex),
    INDEX_FIELD(Building, owner, kNone, kCampCount),
    INDEX_FIELD(Building, garrison, kNone, kGarrisonCount),
};

constexpr FieldRange kGarrisonFields[] = {
    INDEX_FIELD(Garrison, owner, kNone, kCampCount),
    INDEX_FIELD(Garrison, capacity, 0, kGarrisonSlots),
    INDEX_FIELD(Garrison, building, 0, kBuildingCount - 1),
    INDEX_FIELD(Garrison, troops, kNone, kTroopCount),
};

#undef INDEX_FIELD

/// Which records of a table the checks look at.
enum class Records {
    All,           ///< every record
    InUse,         ///< records whose in-use byte is not 0
    UntilFreeOne,  ///< a list that ends at its first free record
};

/// Whether `count` values at `at` lie in low..high. No early exit: with the count
/// known at compile time the loop unrolls or vectorises.
template <typename Value>
bool ValuesInRange(const uint8_t* at, std::size_t count, int low, int high)
{
    bool ok = true;
    for (std::size_t k = 0; k < count; ++k) {
        Value value;
        std::memcpy(&value, at + k * sizeof(Value), sizeof(Value));
        ok &= int(value) >= low && int(value) <= high;
    }
    return ok;
}

/// Field I of a field list, in one record. The list is a compile-time constant, so
/// each check compiles to loads and compares of known offsets and widths.
template <const auto& Fields, std::size_t I>
bool FieldInRange(const uint8_t* record)
{
    constexpr FieldRange field = Fields[I];
    const uint8_t* at = record + field.offset;
    if constexpr (field.width == 1 && field.isSigned)
        return ValuesInRange<int8_t>(at, field.count, field.low, field.high);
    else if constexpr (field.width == 1)
        return ValuesInRange<uint8_t>(at, field.count, field.low, field.high);
    else if constexpr (field.isSigned)
        return ValuesInRange<int16_t>(at, field.count, field.low, field.high);
    else
        return ValuesInRange<uint16_t>(at, field.count, field.low, field.high);
}

template <const auto& Fields, std::size_t... I>
std::string_view BadField(const uint8_t* record, std::index_sequence<I...>)
{
    // All fields at once without branches; only a bad record looks for the name.
    if ((FieldInRange<Fields, I>(record) & ...))
        return {};
    std::string_view bad;
    (void)((FieldInRange<Fields, I>(record) || (bad = Fields[I].name, false)) && ...);
    return bad;
}

// A check of fields that depend on each other in one record, run beside its ranges.
template <typename Record>
using RecordRule = std::string_view (*)(const Record& record);

/// The index fields of one table: which records, and the check of one record.
struct TableCheck {
    const void* records;      ///< the first record
    int recordCount;
    Records which;
    std::size_t inUseOffset;  ///< the byte that is 0 in a free record
    std::string_view (*badRows)(const TableCheck& table);
};

std::string_view BadTroopState(const Troop& troop)
{
    if (troop.unum < 0 || troop.unum > troop.umax)
        return "Troop.unum";
    if ((troop.flag & kTroopInGarrison) && (troop.trcno < 1 || troop.trcno > kGarrisonCount))
        return "Troop.trcno";
    if (IsTroopStandingByFlags(troop) && !IsTroopStandingOnMap(troop))
        return "Troop.xy";
    return {};
}

static_assert((kBattleMapSize & kLastHex) == 0, "a hex is on the map when no bit above kLastHex is set");

/// Whether BadTroopState finds nothing, for a troop whose fields are in range (so "umax" is
/// 0..10): in bitwise tests, so that the pass over every record needs no branches.
bool TroopStateFine(const Troop& troop)
{
    const bool members = uint8_t(troop.unum) <= uint8_t(troop.umax);  // a negative count is above
    const bool garrison = ((troop.flag & kTroopInGarrison) == 0) | (uint16_t(troop.trcno - 1) < kGarrisonCount);
    const bool hex = (!IsTroopStandingByFlags(troop)) | ((troop.x | troop.y) <= kLastHex);
    return members & garrison & hex;
}

template <typename Record>
using RecordTest = bool (*)(const Record& record);

/// The branchless test that answers true exactly when a rule finds nothing in a record whose
/// fields are in range.
template <typename Record, RecordRule<Record> Rule>
constexpr RecordTest<Record> kRuleTest = nullptr;
template <>
constexpr RecordTest<Troop> kRuleTest<Troop, BadTroopState> = TroopStateFine;

// ---------------------------------------------------------------------------------------------
// The pass over a whole table: every record's fields compared at once, 16 bytes at a time,
// against bounds laid out like the record. Only a table that fails it is walked record by
// record for the name of its first bad field.

constexpr std::size_t kLane = 16;  ///< bytes compared at once
using ByteLanes = uint8_t __attribute__((vector_size(kLane)));
using WordLanes = uint16_t __attribute__((vector_size(kLane)));

/// One group of records (one record, or as few small ones as fill whole pieces) as lanes: a
/// value v of a lane is in range when (v - low) mod 2^n <= span, which holds for signed and
/// unsigned fields alike. Lanes of no field have span 0xFF (or 0xFFFF): always in range.
template <std::size_t Bytes>
struct LaneBounds {
    uint8_t byteLow[Bytes] = {};
    uint8_t byteSpan[Bytes] = {};
    uint16_t wordLow[Bytes / 2] = {};
    uint16_t wordSpan[Bytes / 2] = {};
    bool fits = true;  ///< every 2-byte field at an even offset, and every range open to some value
};

/// Records in a group: the fewest that fill whole pieces of 16 bytes.
template <typename Record>
constexpr std::size_t kGroupRecords = kLane / std::gcd(sizeof(Record), kLane);

/// The bounds of field lists whose records group into whole pieces of 16 bytes.
template <const auto& Fields, typename Record>
constexpr auto MakeLaneBounds()
{
    constexpr std::size_t bytes = sizeof(Record) * kGroupRecords<Record>;
    LaneBounds<bytes> lanes;
    for (uint8_t& span : lanes.byteSpan)
        span = 0xFF;
    for (uint16_t& span : lanes.wordSpan)
        span = 0xFFFF;
    for (std::size_t r = 0; r < kGroupRecords<Record>; ++r) {
        for (const FieldRange& field : Fields) {
            // The bounds clamped to what the field can hold.
            const int bits = int(field.width) * 8;
            const int least = field.isSigned ? -(1 << (bits - 1)) : 0;
            const int most = field.isSigned ? (1 << (bits - 1)) - 1 : (1 << bits) - 1;
            const int low = std::max(field.low, least);
            const int high = std::min(field.high, most);
            if (low > high)  // no value passes: leave it to the record walk
                lanes.fits = false;
            for (std::size_t k = 0; k < field.count; ++k) {
                const std::size_t at = r * sizeof(Record) + field.offset + k * field.width;
                if (field.width == 1) {
                    lanes.byteLow[at] = uint8_t(low);
                    lanes.byteSpan[at] = uint8_t(high - low);
                } else if (at % 2 == 0 && (at + 1) / kLane == at / kLane) {
                    lanes.wordLow[at / 2] = uint16_t(low);
                    lanes.wordSpan[at / 2] = uint16_t(high - low);
                } else {
                    lanes.fits = false;
                }
            }
        }
    }
    return lanes;
}

template <const auto& Fields, typename Record>
constexpr bool LanesFit()
{
    return MakeLaneBounds<Fields, Record>().fits;
}

template <typename Lanes>
Lanes LoadLanes(const void* at)
{
    Lanes lanes;
    std::memcpy(&lanes, at, sizeof(lanes));
    return lanes;
}

/// Whether a piece has a byte (or a 2-byte) field, known at compile time.
template <std::size_t Bytes>
constexpr bool HasByteField(const LaneBounds<Bytes>& lanes, std::size_t piece)
{
    for (std::size_t k = 0; k < kLane; ++k)
        if (lanes.byteSpan[piece * kLane + k] != 0xFF)
            return true;
    return false;
}
template <std::size_t Bytes>
constexpr bool HasWordField(const LaneBounds<Bytes>& lanes, std::size_t piece)
{
    for (std::size_t k = 0; k < kLane / 2; ++k)
        if (lanes.wordSpan[piece * kLane / 2 + k] != 0xFFFF)
            return true;
    return false;
}

/// Lanes all ones where piece P of a record group is in range.
template <const auto& Bounds, std::size_t P>
ByteLanes PieceFine(const uint8_t* record)
{
    ByteLanes fine = ~ByteLanes{};
    if constexpr (HasByteField(Bounds, P)) {
        const ByteLanes low = LoadLanes<ByteLanes>(Bounds.byteLow + P * kLane);
        const ByteLanes span = LoadLanes<ByteLanes>(Bounds.byteSpan + P * kLane);
        fine &= ByteLanes((LoadLanes<ByteLanes>(record + P * kLane) - low) <= span);
    }
    if constexpr (HasWordField(Bounds, P)) {
        const WordLanes low = LoadLanes<WordLanes>(Bounds.wordLow + P * kLane / 2);
        const WordLanes span = LoadLanes<WordLanes>(Bounds.wordSpan + P * kLane / 2);
        fine &= ByteLanes((LoadLanes<WordLanes>(record + P * kLane) - low) <= span);
    }
    return fine;
}

template <const auto& Bounds, std::size_t... P>
ByteLanes GroupFine(const uint8_t* record, std::index_sequence<P...>)
{
    return (PieceFine<Bounds, P>(record) & ... & ~ByteLanes{});
}

template <const auto& Fields, typename Record>
constexpr auto kLaneBounds = MakeLaneBounds<Fields, Record>();

/// Whether every record of the table (in use, for Records::InUse) passes its field ranges and
/// its rule. Records::UntilFreeOne tables and groups of small records in use are left to the
/// record walk (false).
template <const auto& Fields, typename Record, RecordRule<Record> Rule>
bool AllRowsFine(const TableCheck& table)
{
    constexpr std::size_t group = kGroupRecords<Record>;
    if constexpr (!LanesFit<Fields, Record>() || (Rule != nullptr && kRuleTest<Record, Rule> == nullptr)) {
        return false;
    } else {
        if (table.which == Records::UntilFreeOne || (group > 1 && table.which != Records::All) ||
            table.recordCount % int(group) != 0)
            return false;
        constexpr const auto& bounds = kLaneBounds<Fields, Record>;
        constexpr auto pieces = std::make_index_sequence<sizeof(bounds.byteLow) / kLane>{};
        const auto* bytes = static_cast<const uint8_t*>(table.records);
        ByteLanes fine = ~ByteLanes{};
        bool rulesFine = true;
        for (int i = 0; i < table.recordCount; i += int(group)) {
            const uint8_t* record = bytes + std::size_t(i) * sizeof(Record);
            // A free record counts as in range: its lanes are masked out.
            const bool inUse = table.which == Records::All || record[table.inUseOffset] != 0;
            const ByteLanes skip = inUse ? ByteLanes{} : ~ByteLanes{};
            fine &= GroupFine<kLaneBounds<Fields, Record>>(record, pieces) | skip;
            if constexpr (Rule != nullptr)
                rulesFine &= (!inUse) | kRuleTest<Record, Rule>(*reinterpret_cast<const Record*>(record));
        }
        const ByteLanes bad = ~fine;
        uint64_t halves[2];
        std::memcpy(halves, &bad, sizeof(halves));
        return rulesFine && (halves[0] | halves[1]) == 0;
    }
}

template <const auto& Fields, typename Record, RecordRule<Record> Rule>
std::string_view BadRows(const TableCheck& table)
{
    if (AllRowsFine<Fields, Record, Rule>(table))
        return {};
    const auto* bytes = static_cast<const uint8_t*>(table.records);
    for (int i = 0; i < table.recordCount; ++i) {
        const uint8_t* record = bytes + std::size_t(i) * sizeof(Record);
        if (table.which != Records::All && record[table.inUseOffset] == 0) {
            if (table.which == Records::UntilFreeOne)
                break;
            continue;
        }
        std::string_view bad =
            BadField<Fields>(record, std::make_index_sequence<std::size(Fields)>{});
        if constexpr (Rule != nullptr) {
            if (bad.empty())
                bad = Rule(*reinterpret_cast<const Record*>(record));
        }
        if (!bad.empty())
            return bad;
    }
    return {};
}

/// `count` records from `first` checked against `Fields` (and `Rule`).
template <const auto& Fields, typename Record, RecordRule<Record> Rule = nullptr>
TableCheck Rows(const Record* first, int count, Records which, std::size_t inUseOffset = 0)
{
    return {first, count, which, inUseOffset, BadRows<Fields, Record, Rule>};
}

template <const auto& Fields, typename Record, std::size_t N>
TableCheck Table(const Record (&records)[N], Records which, std::size_t inUseOffset = 0)
{
    return Rows<Fields>(records, int(N), which, inUseOffset);
}

template <const auto& Fields, typename Record>
TableCheck One(const Record& record)
{
    return Rows<Fields>(&record, 1, Records::All);
}

std::string_view BadTable(std::span<const TableCheck> tables)
{
    for (const TableCheck& table : tables)
        if (std::string_view bad = table.badRows(table); !bad.empty())
            return bad;
    return {};
}

std::string_view BadHistory(const HistoryLog& history)
{
    for (uint8_t owner : history.startOwner)
        if (owner > kCampCount)
            return "HistoryLog.startOwner";
    if (history.count > kHistoryCapacity)
        return "HistoryLog.count";
    for (int i = 0; i < history.count; ++i)
        if (history.entries[i].area >= kAreaCount)
            return "HistoryLog.area";
    return {};
}

std::string_view BadBattleCells(const GameBlock& game)
{
    // Each value is raised so that one too high carries into the bit above its field; the
    // ORs of the raised values then show at once whether any was, in loops that vectorise.
    constexpr uint32_t kBuildingMask = 0xFF;
    constexpr uint32_t kBuildingRaise = kBuildingMask - kBuildingCount;
    uint32_t buildings = 0;
    for (uint32_t cell : game.battleMap)
        buildings |= (cell >> kCellBuildingShift & kBuildingMask) + kBuildingRaise;
    if (buildings > kBuildingMask)
        return "BattleMap.building";
    constexpr uint16_t kTroopRaise = kTroopAtHexMask - kTroopCount;
    uint16_t troops = 0;
    for (uint16_t cell : game.troopAtHex)
        troops |= uint16_t((cell & kTroopAtHexMask) + kTroopRaise);
    if (troops > kTroopAtHexMask)
        return "TroopAtHex.troop";
    return {};
}

std::string_view BadMapTables(const Area (&areas)[kAreaCount],
                              const WorldBuilding (&buildings)[kWorldBuildingCount],
                              const Camp (&camps)[kCampCount])
{
    const TableCheck tables[] = {
        Table<kAreaFields>(areas, Records::All),
        Table<kWorldBuildingFields>(buildings, Records::UntilFreeOne),
        Table<kCampFields>(camps, Records::All),
    };
    return BadTable(tables);
}

}  // namespace

std::string_view FindBadMapIndex(const MapFileImage& map)
{
    return BadMapTables(map.areas, map.worldBuildings, map.camps);
}

std::string_view FindBadGameIndex(const GameBlock& game)
{
    if (std::string_view bad = BadMapTables(game.areas, game.worldBuildings, game.camps); !bad.empty())
        return bad;
    const TableCheck tables[] = {
        One<kGameStateFields>(game.gameState),
        // The eight camps' lists lie one after another.
        Rows<kDevelopFields>(game.developLists[0].entries, kCampCount * kDevelopEntries, Records::All),
        Table<kPilotFields>(game.pilots, Records::All),
        Table<kDivisionFields>(game.divisions, Records::InUse, offsetof(Division, camp)),
        // The two spare troop records at the end are never used.
        Rows<kTroopFields, Troop, BadTroopState>(game.troops, kTroopCount, Records::InUse,
                                                 offsetof(Troop, camp)),
        Table<kLoadTableFields>(game.loadTables, Records::InUse, offsetof(LoadTable, camp)),
        One<kBattleRecordFields>(game.battleRecord),
        Table<kBattleCampFields>(game.battleRecord.camps, Records::All),
        Table<kParticipantFields>(game.battleRecord.participants, Records::InUse,
                                  offsetof(BattleParticipant, camp)),
        Table<kBuildingFields>(game.buildings, Records::InUse, offsetof(Building, kind)),
        Table<kGarrisonFields>(game.garrisons, Records::All),
    };
    if (std::string_view bad = BadTable(tables); !bad.empty())
        return bad;
    if (std::string_view bad = BadHistory(game.history); !bad.empty())
        return bad;
    return BadBattleCells(game);
}

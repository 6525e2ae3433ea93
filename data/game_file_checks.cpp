// Range checks of the index fields of game and map file images, and of the links between
// their records.
#include "data/game_file_checks.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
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

template <const auto& Fields, typename Record, RecordRule<Record> Rule>
std::string_view BadRows(const TableCheck& table)
{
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

// ---------------------------------------------------------------------------------------------
// Links between records. The rules follow each of these from one record to another without a
// test of their own, so each must lead to a record in use that names its source back. A troop
// picked up for a move keeps its place in its garrison or carrier while it stands on its hex
// without the flag (a game saved meanwhile), and counts as held there.

const Troop* TroopInUse(const GameBlock& game, int troopNo)
{
    if (troopNo < 1 || troopNo > kTroopCount)
        return nullptr;
    const Troop& troop = game.troops[troopNo - 1];
    return troop.camp != 0 ? &troop : nullptr;
}

template <std::size_t N>
bool Lists(const uint16_t (&entries)[N], int troopNo)
{
    return std::find(std::begin(entries), std::end(entries), troopNo) != std::end(entries);
}

/// Whether a troop named by a garrison or carrier slot is its own (`place` being its
/// garrison number or its carrier's troop number, by `placeFlag`), or was picked out of it.
bool IsHeldBy(const Troop& troop, uint8_t placeFlag, int place)
{
    const bool held = (troop.flag & placeFlag) != 0 && troop.trcno == place;
    const bool picked = (troop.flag & kTroopPlaceBits) == kTroopDeployed && troop.trcno == 0;
    return held || picked;
}

/// The load table of a carrier with several slots; none for a one-slot carrier, whose
/// "cyno" names its cargo (the rules tell the two apart the same way).
const LoadTable* CargoTableOf(const GameBlock& game, const Troop& carrier)
{
    return carrier.cytbl >= 1 && carrier.cytbl <= kLoadTableCount ? &game.loadTables[carrier.cytbl - 1]
                                                                   : nullptr;
}

bool HoldsCargo(const GameBlock& game, const Troop& carrier, int cargoNo)
{
    if (carrier.cmx == 0)
        return false;
    const LoadTable* table = CargoTableOf(game, carrier);
    return table != nullptr ? Lists(table->cargo, cargoNo) : carrier.cyno == cargoNo;
}

/// A carried troop's "trcno" names a troop that holds it in a slot or its load table.
bool CarrierHoldsIt(const GameBlock& game, int index)
{
    const Troop& troop = game.troops[index];
    if (troop.camp == 0 || (troop.flag & kTroopCarried) == 0)
        return true;
    const Troop* carrier = TroopInUse(game, troop.trcno);
    return (troop.flag & kTroopInGarrison) == 0 && carrier != nullptr && troop.trcno != index + 1 &&
           HoldsCargo(game, *carrier, index + 1);
}

/// A garrisoned troop's garrison is a building's and lists it.
bool GarrisonHoldsIt(const GameBlock& game, int index)
{
    const Troop& troop = game.troops[index];
    if (troop.camp == 0 || (troop.flag & kTroopInGarrison) == 0)
        return true;
    const Garrison& garrison = game.garrisons[troop.trcno - 1];  // in range: BadTroopState
    const Building& building = game.buildings[garrison.building];
    return building.kind != 0 && building.garrison == troop.trcno && Lists(garrison.troops, index + 1);
}

/// A one-slot carrier's "cyno" names a troop it carries.
bool CargoNamesItsCarrier(const GameBlock& game, int index)
{
    const Troop& carrier = game.troops[index];
    if (carrier.camp == 0 || carrier.cyno == 0 || CargoTableOf(game, carrier) != nullptr)
        return true;
    const Troop* cargo = TroopInUse(game, carrier.cyno);
    return carrier.cmx != 0 && cargo != nullptr && carrier.cyno != index + 1 &&
           IsHeldBy(*cargo, kTroopCarried, index + 1);
}

/// A carrier's load table is in use and names it as the carrier.
bool LoadTableNamesItsCarrier(const GameBlock& game, int index)
{
    const Troop& carrier = game.troops[index];
    const LoadTable* table = carrier.camp != 0 ? CargoTableOf(game, carrier) : nullptr;
    return table == nullptr || (table->camp != 0 && table->carrier == index + 1);
}

/// Every troop in a carrier's load table is carried by that carrier.
bool LoadTableCargoNamesItsCarrier(const GameBlock& game, int index)
{
    const Troop& carrier = game.troops[index];
    const LoadTable* table = carrier.camp != 0 ? CargoTableOf(game, carrier) : nullptr;
    if (table == nullptr)
        return true;
    return std::all_of(std::begin(table->cargo), std::end(table->cargo), [&](uint16_t cargoNo) {
        const Troop* cargo = TroopInUse(game, cargoNo);
        return cargoNo == 0 || (cargo != nullptr && cargoNo != index + 1 && IsHeldBy(*cargo, kTroopCarried, index + 1));
    });
}

/// Every troop a division lists belongs to it.
bool TroopsNameTheirDivision(const GameBlock& game, int index)
{
    const Division& division = game.divisions[index];
    if (division.camp == 0)
        return true;
    return std::all_of(std::begin(division.troops), std::end(division.troops), [&](uint16_t troopNo) {
        const Troop* troop = TroopInUse(game, troopNo);
        return troopNo == 0 || (troop != nullptr && troop->division == index + 1);
    });
}

/// A building's garrison names the building.
bool GarrisonNamesItsBuilding(const GameBlock& game, int index)
{
    const Building& building = game.buildings[index];
    return building.kind == 0 || building.garrison == 0 ||
           game.garrisons[building.garrison - 1].building == index;
}

/// Every troop a garrison lists is in it.
bool TroopsNameTheirGarrison(const GameBlock& game, int index)
{
    const Garrison& garrison = game.garrisons[index];
    return std::all_of(std::begin(garrison.troops), std::end(garrison.troops), [&](uint16_t troopNo) {
        const Troop* troop = TroopInUse(game, troopNo);
        return troopNo == 0 || (troop != nullptr && IsHeldBy(*troop, kTroopInGarrison, index + 1));
    });
}

/// One link of a table's records: `sound` answers whether record `index` uses no such link
/// or one that the rules may follow.
struct LinkCheck {
    const char* name;  ///< "Table.field", what a failing check answers
    int recordCount;
    bool (*sound)(const GameBlock& game, int index);
};

constexpr LinkCheck kLinkChecks[] = {
    {"Troop.trcno", kTroopCount, CarrierHoldsIt},
    {"Troop.trcno", kTroopCount, GarrisonHoldsIt},
    {"Troop.cyno", kTroopCount, CargoNamesItsCarrier},
    {"Troop.cytbl", kTroopCount, LoadTableNamesItsCarrier},
    {"LoadTable.cargo", kTroopCount, LoadTableCargoNamesItsCarrier},
    {"Division.troops", kDivisionCount, TroopsNameTheirDivision},
    {"Building.garrison", kBuildingCount, GarrisonNamesItsBuilding},
    {"Garrison.troops", kGarrisonCount, TroopsNameTheirGarrison},
};

/// The first broken link; run after the ranges, so every number followed is in its table.
std::string_view BadLink(const GameBlock& game)
{
    for (const LinkCheck& link : kLinkChecks)
        for (int index = 0; index < link.recordCount; ++index)
            if (!link.sound(game, index))
                return link.name;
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
    if (std::string_view bad = BadLink(game); !bad.empty())
        return bad;
    if (std::string_view bad = BadHistory(game.history); !bad.empty())
        return bad;
    return BadBattleCells(game);
}

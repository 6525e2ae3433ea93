// Builds the seven master data files from the tables of content/.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "data/master_data_files.h"
#include "tools/mkcontent/builders.h"
#include "tools/mkcontent/master_tables.h"
#include "tools/mkcontent/reader_checks.h"
#include "tools/mkcontent/tsv.h"

namespace mkcontent {

namespace {

namespace fs = std::filesystem;

// Limits that the rules put on the data (the troop check, 16-bit sums, list sizes).
constexpr long kMaxMembers = 10;           ///< member slots of a troop
constexpr long kMaxPackMoves = 23;         ///< + commander bonus 2 must stay within 25
constexpr long kMaxPackActions = 5;        ///< + commander bonus 1 must stay within 6
// ReadPack lowers larger values to this limit without an error when a unit has more than
// kWordMemberLimit members, so the number in designs.tsv may not be the number that reaches the
// file.
constexpr long kMaxByteDurability = 255;   ///< members kept in bytes when more than 5
constexpr long kWordMemberLimit = 5;       ///< up to 5 members keep 16-bit strengths
constexpr long kMaxDevCost = 1310;         ///< x 50 must fit 16 bits
constexpr int kMaxDevelopable = 128;       ///< development list entries per camp
constexpr long kMaxEffectPicture = 120;    ///< explosion pictures 1..120
constexpr long kMaxEffectKind = 39;        ///< effect kinds of the real fight
constexpr long kMaxPicture = kGunCount;    ///< unit pictures 1..330
constexpr int kSeriesCount = 11;           ///< weapon series 1..11
constexpr int kUnitsPerSeries = 64;        ///< unit numbers reserved per series
constexpr size_t kHexNameBytes = 7;        ///< name bytes that leave the terminator
constexpr size_t kMoveNameBytes = 13;      ///< likewise for a movement type
constexpr long kMaxCompositionTroops = 20; ///< a division holds 20 troops

// The order of the names decides the bits: ReadTerrainRow shifts the result by kHoldingShift, so
// "port" ends up as 0x20 and "depot" as 0x40. Reordering the list changes the meaning of the data
// files.
const std::vector<std::string_view> kHoldingNames = {"air", "port", "depot"};  ///< from bit 4 up
constexpr int kHoldingShift = 4;  ///< "air" is holding bit 0x10
// Eight names fill the single byte lineLayer completely; a ninth layer would be cut off by the
// cast in ReadTerrainRow.
const std::vector<std::string_view> kLayerNames = {"deepsea", "coast", "river", "greens",
                                                   "forest", "hills", "mountains", "range"};
const std::vector<std::string_view> kWeaponFlagNames = {"guided", "bomb", "area"};
const std::vector<std::string_view> kDivisionNames = {"army", "navy", "air", "navalair", "navalheli"};

bool LoadTable(const fs::path& content, const char* file, const std::vector<std::string>& columns, TsvTable& table)
{
    return table.Load(content / file, columns);
}

// ---- terrain -------------------------------------------------------------------------------

bool ReadTerrainRow(const TsvTable& table, size_t row, std::vector<HexName>& hexNames, std::vector<bool>& seen)
{
    // Fills the record of one terrain code. The caller supplies hexNames and seen with
    // kHexNameCount entries each, and afterwards uses seen to find codes that no row has set.
    long code = 0, hidden = 0, defence = 0;
    if (!table.Int(row, "code", 0, kHexNameCount - 1, code) || !table.Int(row, "hidden", 0, 1, hidden) ||
        !table.Int(row, "defence", 0, 100, defence))
        return false;
    // Code 0 is a valid terrain, so a separate list tracks what was read. Without this check a
    // second row for the same code would silently replace the first.
    if (seen[static_cast<size_t>(code)])
        return table.Fail(row, "code", "listed twice");
    seen[static_cast<size_t>(code)] = true;
    HexName& record = hexNames[static_cast<size_t>(code)];
    // Clears the whole record, padding included, because BuildMasterData writes the records to
    // disk as raw bytes.
    std::memset(&record, 0, sizeof record);
    uint32_t holding = 0, layers = 0;
    if (!table.NameBits(row, "holding", kHoldingNames, holding) || !table.NameBits(row, "layers", kLayerNames, layers))
        return false;
    if (!WriteSjisField(table.Text(row, "name"), record.name, sizeof record.name, kHexNameBytes,
                        table.FileName() + " code " + std::to_string(code)))
        return false;
    record.listFlag = static_cast<uint8_t>(hidden);
    // The names count from bit 0 and the record wants them from bit 4: "air" with "depot" gives 5,
    // which is stored as 0x50.
    record.holding = static_cast<uint8_t>(holding << kHoldingShift);
    record.lineLayer = static_cast<uint8_t>(layers);
    record.defence = static_cast<uint8_t>(defence);
    // The order here is high, low, ground, sonar. A unit type stores its ranges in a different
    // order (see ReadSight), so the two arrays cannot be compared index by index.
    static const char* const kSightColumns[kSightLayers] = {"sight_high", "sight_low", "sight_ground", "sight_sonar"};
    for (int layer = 0; layer < kSightLayers; ++layer) {
        long sight = 0;
        if (!table.Int(row, kSightColumns[layer], 0, 20, sight))
            return false;
        record.sight[layer] = static_cast<uint8_t>(sight);
    }
    return true;
}

// ---- troop classes -------------------------------------------------------------------------

bool ReadMarkRow(const TsvTable& table, size_t row, std::vector<Mark>& marks)
{
    // Reads one troop class. Numbers start at 1, so entry 0 stays as the caller made it, and
    // numbers left out of the table are not reported: their records simply keep a blank name,
    // which ReadDesign later uses to reject them.
    long no = 0, targetClass = 0, classBits = 0, behaviour = 0, mf1 = 0, mf2 = 0, strength = 0;
    if (!table.Int(row, "no", 1, kMarkCount - 1, no) || !table.Int(row, "class", 0, kTargetClassCount - 1, targetClass) ||
        !table.Int(row, "classbits", 0, 255, classBits) || !table.Int(row, "behaviour", 0, 255, behaviour) ||
        !table.Int(row, "mf1", 0, 255, mf1) || !table.Int(row, "mf2", 0, 255, mf2) ||
        !table.Int(row, "strength", 1, 255, strength))
        return false;
    Mark& mark = marks[static_cast<size_t>(no)];
    // The first name byte doubles as the sign that this number was already read. That only works
    // if the records start out blank, so the tables must be freshly made before loading.
    if (mark.name[0] != 0)
        return table.Fail(row, "no", "listed twice");
    const std::string what = table.FileName() + " mark " + std::to_string(no);
    // The byte limit equals the field size here, unlike the terrain and movement names, so a text
    // may use the whole field and leave no terminator. Code that reads these fields must go by
    // their size.
    if (!WriteSjisField(table.Text(row, "name"), mark.name, sizeof mark.name, sizeof mark.name, what) ||
        !WriteSjisField(table.Text(row, "code"), mark.code, sizeof mark.code, sizeof mark.code, what))
        return false;
    mark.targetClass = static_cast<uint8_t>(targetClass);
    mark.classBits = static_cast<uint8_t>(classBits);
    mark.behaviour = static_cast<uint8_t>(behaviour);
    mark.mf1 = static_cast<uint8_t>(mf1);
    mark.mf2 = static_cast<uint8_t>(mf2);
    mark.strength = static_cast<uint8_t>(strength);
    // Columns c0 to c7 hold how many troops of this class each composition asks for. A single
    // value is limited here; the sum over all classes is checked later by CheckCompositions.
    for (int composition = 0; composition < 8; ++composition) {
        long limit = 0;
        if (!table.Int(row, "c" + std::to_string(composition), 0, kMaxCompositionTroops, limit))
            return false;
        mark.thinkValues[composition] = static_cast<uint8_t>(limit);
    }
    return true;
}

// ---- weapons -------------------------------------------------------------------------------

bool ReadWeaponRow(const TsvTable& table, size_t row, std::vector<Weapon>& weapons)
{
    // Reads one weapon. Number 0 is refused because a unit's weapon slot with weapon 0 stands for
    // an empty slot (see ReadWeaponSlot). As with the troop classes, gaps in the numbering are
    // accepted.
    long no = 0, effect = 0, rate = 0, range = 0, picture = 0, penetration = 0, power = 0;
    if (!table.Int(row, "no", 1, kWeaponCount - 1, no) || !table.Int(row, "effect", 0, kMaxEffectKind, effect) ||
        !table.Int(row, "rate", 0, 255, rate) || !table.Int(row, "range", 1, 255, range) ||
        !table.Int(row, "picture", 0, kMaxEffectPicture, picture) ||
        !table.Int(row, "penetration", 0, 255, penetration) || !table.Int(row, "power", 0, 255, power))
        return false;
    Weapon& weapon = weapons[static_cast<size_t>(no)];
    // Same test as for the troop classes: a name that is already filled in means that an earlier
    // row used this number.
    if (weapon.name[0] != 0)
        return table.Fail(row, "no", "listed twice");
    if (!WriteSjisField(table.Text(row, "name"), weapon.name, sizeof weapon.name, sizeof weapon.name,
                        table.FileName() + " weapon " + std::to_string(no)))
        return false;
    uint32_t flags = 0;
    std::vector<long> attack, defend;
    if (!table.NameBits(row, "flags", kWeaponFlagNames, flags) ||
        !table.IntList(row, "attack", kTargetClassCount, 0, 100, attack))
        return false;
    // A "=" saves repeating the list when a weapon hits equally well in attack and defence. The
    // attack list must therefore have been read first.
    if (table.Text(row, "defend") == "=")
        defend = attack;
    else if (!table.IntList(row, "defend", kTargetClassCount, 0, 100, defend))
        return false;
    weapon.effect = static_cast<uint8_t>(effect);
    weapon.fireRate = static_cast<uint8_t>(rate);
    weapon.range = static_cast<uint8_t>(range);
    weapon.picture = static_cast<uint8_t>(picture);
    weapon.penetration = static_cast<uint8_t>(penetration);
    weapon.power = static_cast<uint8_t>(power);
    weapon.flags = static_cast<uint8_t>(flags);
    for (int c = 0; c < kTargetClassCount; ++c) {
        // The hit values are stored in signed bytes; the limit of 100 imposed on both lists keeps
        // them below 128.
        weapon.attackHit[c] = static_cast<int8_t>(attack[static_cast<size_t>(c)]);
        weapon.defendHit[c] = static_cast<int8_t>(defend[static_cast<size_t>(c)]);
    }
    return true;
}

// ---- unit types ----------------------------------------------------------------------------

struct Series {
    // Put in front of the model and role of a design to form the unit name, so its length counts
    // against the name field.
    std::string prefix;
    long quality = 100;   ///< percent of member durability
    // Applied with whole-number division, then limited in ReadDesign so that the price neither
    // drops below the member count nor exceeds 16 bits.
    long price = 100;     ///< percent of price
    long devShift = 0;    ///< added to development costs
};

// Fills entries 1 to 11 so that a series number can be used directly as the index; entry 0 is not
// set and not used.
bool ReadSeries(const fs::path& content, std::array<Series, kSeriesCount + 1>& series)
{
    TsvTable table;
    if (!LoadTable(content, "series.tsv", {"no", "prefix", "quality", "price", "devshift"}, table))
        return false;
    std::array<bool, kSeriesCount + 1> seen{};
    for (size_t row = 0; row < table.RowCount(); ++row) {
        long no = 0;
        Series entry;
        entry.prefix = table.Text(row, "prefix");
        // The values are collected in a local entry and copied into the array only after the
        // ranges and the duplicate check have passed.
        if (!table.Int(row, "no", 1, kSeriesCount, no) || !table.Int(row, "quality", 50, 150, entry.quality) ||
            !table.Int(row, "price", 50, 200, entry.price) || !table.Int(row, "devshift", 0, 100, entry.devShift))
            return false;
        if (seen[static_cast<size_t>(no)])
            return table.Fail(row, "no", "listed twice");
        seen[static_cast<size_t>(no)] = true;
        series[static_cast<size_t>(no)] = entry;
    }
    // All series must be present because ReadUnitTypes builds each design once per series. A
    // missing one would otherwise quietly be built with the default 100 percent and no prefix. No
    // single row is at fault, hence row 0.
    for (int s = 1; s <= kSeriesCount; ++s)
        if (!seen[static_cast<size_t>(s)])
            return table.Fail(0, "no", "series " + std::to_string(s) + " is missing");
    return true;
}

/// Finds a weapon by its name as the sources write it (UTF-8); -1 when there is none.
int FindWeapon(const std::map<std::string, int>& byName, std::string_view name)
{
    // The map compares std::string keys only, so the view has to be copied into a string for the
    // lookup.
    const auto found = byName.find(std::string(name));
    return found == byName.end() ? -1 : found->second;
}

// Turns a text such as "name:4:-10:2:1" into a slot: the number of the weapon with that name, 4
// shots, hit modifier -10, kind 2 and 1 action. The name must match weapons.tsv exactly.
bool ReadWeaponSlot(const TsvTable& table, size_t row, const std::string& column,
                    const std::map<std::string, int>& weaponsByName, UnitWeaponSlot& slot)
{
    // Clearing first makes "-" a complete answer: the slot keeps weapon 0, which no real weapon
    // uses.
    std::memset(&slot, 0, sizeof slot);
    const std::string_view text = table.Text(row, column);
    if (text == "-")
        return true;
    const std::vector<std::string_view> parts = Split(text, ':');
    // The name is the first of the five parts, so a weapon whose name contains a colon cannot be
    // referred to here: it would split into more parts and be rejected.
    if (parts.size() != 5)
        return table.Fail(row, column, "weapon:shots:hit:kind:actions wanted");
    const int weapon = FindWeapon(weaponsByName, parts[0]);
    if (weapon < 0)
        return table.Fail(row, column, "no weapon named \"" + std::string(parts[0]) + "\"");
    long values[4] = {};
    // Both limit tables follow the order of the text after the name: shots, hit modifier, kind,
    // actions. They must change together with the assignments below.
    static const long kMin[4] = {1, -50, 0, 1};
    static const long kMax[4] = {10, 50, 4, kMaxPackActions};
    // The kinds have a gap: 0, 1, 2 and 4 are accepted, while 3 lies inside the range and needs
    // the extra test.
    for (int i = 0; i < 4; ++i) {
        if (!ParseInt(parts[static_cast<size_t>(i) + 1], values[i]) || values[i] < kMin[i] || values[i] > kMax[i] ||
            (i == 2 && values[i] == 3))
            return table.Fail(row, column, "bad value \"" + std::string(parts[static_cast<size_t>(i) + 1]) + "\"");
    }
    slot.weapon = static_cast<uint8_t>(weapon);
    slot.shots = static_cast<uint8_t>(values[0]);
    slot.hitMod = static_cast<int8_t>(values[1]);
    slot.kind = static_cast<uint8_t>(values[2]);
    slot.apCost = static_cast<int8_t>(values[3]);
    return true;
}

// Reads one of the packs of a unit. The text lists eleven numbers: durability, cruise, armour,
// moves, actions, ammunition for five slots, anti-missile. Members and quality come from the
// caller because the durability limit depends on both.
bool ReadPack(const TsvTable& table, size_t row, const std::string& column, long members, long quality, UnitPack& pack)
{
    std::memset(&pack, 0, sizeof pack);
    // A "-" leaves the pack zeroed, which is allowed for p2 and p3. For p1 the left side is false,
    // so the result is that of Fail and the row is rejected.
    if (table.Text(row, column) == "-")
        return column != "p1" || table.Fail(row, column, "pack 0 is required");
    std::vector<long> v;
    // The common range is as wide as the 16-bit fields durability and cruise need. The byte-sized
    // values get their tighter limits further down, before the casts.
    if (!table.IntList(row, column, 11, 0, 65535, v))
        return false;
    // The percentage rounds down: durability 15 at quality 90 gives 13. The largest product, 65535
    // x 150, still fits a 32-bit long.
    long durability = v[0] * quality / 100;
    // With 8 members a durability of 300 becomes 255, while 5 members would keep the 300. The
    // limit is applied after the quality, so a good series can reach it where a poor one does not.
    if (members > kWordMemberLimit)
        durability = std::min(durability, kMaxByteDurability);
    // The total strength of all members must fit 16 bits: 5 members may have 13107 each (65535 in
    // total), but not 13108. The lower bound catches values that the quality rounded to nothing,
    // such as 1 at 50 percent.
    if (durability < 1 || durability * members > 65535)
        return table.Fail(row, column, "durability x members must be 1..65535");
    if (v[2] > 255 || v[3] > kMaxPackMoves || v[4] < 1 || v[4] > kMaxPackActions || v[10] > 255)
        return table.Fail(row, column, "armour <= 255, moves <= 23, actions 1..5, anti-missile <= 255");
    for (int slot = 0; slot < kUnitWeaponSlots; ++slot)
        if (v[5 + static_cast<size_t>(slot)] > 255)
            return table.Fail(row, column, "ammunition <= 255");
    // Nothing is stored before all checks have passed, so a rejected pack stays zeroed.
    pack.durability = static_cast<uint16_t>(durability);
    pack.cruise = static_cast<uint16_t>(v[1]);
    pack.armour = static_cast<uint8_t>(v[2]);
    pack.moves = static_cast<uint8_t>(v[3]);
    pack.action = static_cast<uint8_t>(v[4]);
    for (int slot = 0; slot < kUnitWeaponSlots; ++slot)
        pack.ammo[slot] = static_cast<uint8_t>(v[5 + static_cast<size_t>(slot)]);
    pack.antiMissile = static_cast<uint8_t>(v[10]);
    return true;
}

/// Sight ranges as the sources write them: high radar / low radar / ground sight / sonar.
/// A troop takes them in the order ground, low radar, high radar, sonar ("nn_st" .. "sr_st").
bool ReadSight(const TsvTable& table, size_t row, UnitType& unit)
{
    const std::vector<std::string_view> parts = Split(table.Text(row, "sight"), '/');
    long values[kSightLayers] = {};
    // The count has to be checked before the loop, since values has room for exactly kSightLayers
    // numbers.
    if (parts.size() != kSightLayers)
        return table.Fail(row, "sight", "high/low/ground/sonar wanted");
    for (size_t i = 0; i < parts.size(); ++i)
        if (!ParseInt(parts[i], values[i]) || values[i] < 0 || values[i] > 20)
            return table.Fail(row, "sight", "ranges 0..20 wanted");
    // The text "2/4/1/0" becomes sight 1, 4, 2, 0: ground and high radar trade places, while low
    // radar and sonar keep theirs.
    unit.sight[0] = static_cast<uint8_t>(values[2]);
    unit.sight[1] = static_cast<uint8_t>(values[1]);
    unit.sight[2] = static_cast<uint8_t>(values[0]);
    unit.sight[3] = static_cast<uint8_t>(values[3]);
    return true;
}

// Builds one design as one series makes it. It is called once per series for the same row, and the
// series changes the name, price, development cost, durability, series number and transform
// target. The troop classes must already be loaded, and designByKey must hold all designs.
bool ReadDesign(const TsvTable& table, size_t row, const Series& series, int seriesNo,
                const std::map<std::string, long>& designByKey, const MasterTables& tables,
                const std::map<std::string, int>& weaponsByName, UnitType& unit)
{
    // The zeroes matter later on: classBits is built up with |=, and a "-" for carrier or
    // transform simply leaves its fields at 0.
    std::memset(&unit, 0, sizeof unit);
    long mark = 0, members = 0, picture = 0, move = 0, cargo = 0, supply = 0, refuel = 0;
    long price = 0, devCost = 0, avail = 0;
    if (!table.Int(row, "mark", 1, kMarkCount - 1, mark) || !table.Int(row, "members", 1, kMaxMembers, members) ||
        !table.Int(row, "picture", 1, kMaxPicture, picture) || !table.Int(row, "move", 0, kMoveTypeCount - 1, move) ||
        !table.Int(row, "cargo", 0, 255, cargo) || !table.Int(row, "supply", 0, 255, supply) || !table.Int(row, "refuel", 0, 255, refuel) ||
        !table.Int(row, "price", 1, 65535, price) || !table.Int(row, "devcost", 0, kMaxDevCost, devCost) ||
        !table.Int(row, "avail", 0, 65535, avail))
        return false;
    // ReadMarkRow fills the name of each class it reads, so a blank name means that marks.tsv has
    // no row for this number.
    if (tables.marks[static_cast<size_t>(mark)].name[0] == 0)
        return table.Fail(row, "mark", "no such troop class in marks.tsv");
    const std::string name = series.prefix + std::string(table.Text(row, "model")) + std::string(table.Text(row, "role"));
    // The limit applies to the joined name in its encoded form, so a design can pass with a short
    // series prefix and fail with a longer one.
    if (!WriteSjisField(name, unit.name, sizeof unit.name, sizeof unit.name,
                        table.FileName() + " " + std::string(table.Text(row, "key"))))
        return false;
    uint32_t divisions = 0;
    if (!table.NameBits(row, "divisions", kDivisionNames, divisions) || !ReadSight(table, row, unit))
        return false;
    std::vector<long> evasion;
    if (!table.IntList(row, "evasion", kTargetClassCount, -50, 50, evasion))
        return false;
    unit.mark = static_cast<uint8_t>(mark);
    unit.picture = static_cast<uint16_t>(picture);
    unit.series = static_cast<uint8_t>(seriesNo);
    unit.members = static_cast<int8_t>(members);
    // The shift cannot push the cost past the limit: 1300 + 20 is stored as 1310. That bound is
    // what keeps cost x 50 at 65500, within 16 bits; 1311 would give 65550.
    unit.devCost = static_cast<uint16_t>(std::min(kMaxDevCost, devCost + series.devShift));
    unit.divMask = static_cast<uint8_t>(divisions);
    for (int c = 0; c < kTargetClassCount; ++c)
        unit.evasion[c] = static_cast<int8_t>(evasion[static_cast<size_t>(c)]);
    unit.cargoClass = static_cast<uint8_t>(cargo);
    if (table.Text(row, "carrier") != "-") {
        const std::vector<std::string_view> kinds = Split(table.Text(row, "carrier"), ',');
        if (kinds.size() > kCarrierSlots)
            return table.Fail(row, "carrier", "at most 8 carrier slots");
        // Each kind is stored in its own slot and also merged as bits: "1,1,4" fills three slots
        // and sets classBits to 5. Kind 0 is refused because a zero slot is an unused one.
        for (size_t i = 0; i < kinds.size(); ++i) {
            long kind = 0;
            if (!ParseInt(kinds[i], kind) || kind < 1 || kind > 255)
                return table.Fail(row, "carrier", "slot kinds 1..255 wanted");
            unit.carrierSlots[i] = static_cast<uint8_t>(kind);
            unit.classBits |= static_cast<uint8_t>(kind);  // the cargo classes it can carry
        }
    }
    unit.supplyMask = static_cast<uint8_t>(supply);
    // The result is held between the member count and 65535, so price divided by members is at
    // least 1. With 4 members, price 3 at 50 percent gives 1 and is raised to 4; 40000 at 200
    // percent is cut from 80000 to 65535. All three arguments must be long for std::clamp to
    // compile.
    unit.price = static_cast<uint16_t>(std::clamp(price * series.price / 100, members, 65535L));
    unit.availability = static_cast<uint16_t>(avail);
    unit.refuelFactor = static_cast<uint8_t>(refuel);
    unit.moveType = static_cast<uint8_t>(move);
    const std::string_view transform = table.Text(row, "transform");
    if (transform != "-") {
        // The target is looked up by key among all designs, so it may stand further down in the
        // table than the row that names it.
        const auto found = designByKey.find(std::string(transform));
        if (found == designByKey.end())
            return table.Fail(row, "transform", "no design \"" + std::string(transform) + "\"");
        // A unit transforms within its own series. The stored number counts from 1, leaving 0 for
        // "no transform": design 5 in series 2 gives 64 + 5 = 69, whose record is at index 68 of
        // unitTypes.
        unit.transform = static_cast<uint16_t>((seriesNo - 1) * kUnitsPerSeries + found->second);
    }
    for (int slot = 0; slot < kUnitWeaponSlots; ++slot)
        if (!ReadWeaponSlot(table, row, "w" + std::to_string(slot + 1), weaponsByName, unit.slots[slot]))
            return false;
    // Columns count from p1 but packs from 0, so p1 is the pack 0 that ReadPack insists on.
    for (int pack = 0; pack < kUnitPacks; ++pack)
        if (!ReadPack(table, row, "p" + std::to_string(pack + 1), members, series.quality, unit.packs[pack]))
            return false;
    return true;
}

// Multiplies the designs by the series: each row of designs.tsv produces eleven unit types, one in
// each series block of 64. Design numbers that no row uses leave blank records in all blocks,
// which is not an error.
bool ReadUnitTypes(const fs::path& content, MasterTables& tables)
{
    std::array<Series, kSeriesCount + 1> series;
    if (!ReadSeries(content, series))
        return false;
    TsvTable table;
    if (!LoadTable(content, "designs.tsv",
                   {"no", "key", "role", "model", "mark", "members", "divisions", "picture", "move", "sight",
                    "cargo", "carrier", "supply", "refuel", "price", "devcost", "avail", "evasion",
                    "transform", "w1", "w2", "w3", "w4", "w5", "p1", "p2", "p3"},
                   table))
        return false;
    // A first pass collects all keys before any unit is built, because a transform may point
    // forward to a later row. It also checks the design numbers, so the second pass can use them
    // as indexes.
    std::map<std::string, long> designByKey;
    for (size_t row = 0; row < table.RowCount(); ++row) {
        long no = 0;
        if (!table.Int(row, "no", 1, kUnitsPerSeries, no))
            return false;
        if (!designByKey.emplace(std::string(table.Text(row, "key")), no).second)
            return table.Fail(row, "key", "listed twice");
    }
    // Designs name their weapons as weapons.tsv writes them.
    std::map<std::string, int> weaponsByUtf8;
    {
        // Reads weapons.tsv a second time, for number and name only: the names in tables.weapons
        // have already been converted to Shift-JIS and would not match the UTF-8 text of
        // designs.tsv.
        TsvTable weapons;
        if (!LoadTable(content, "weapons.tsv", {"no", "name"}, weapons))
            return false;
        for (size_t row = 0; row < weapons.RowCount(); ++row) {
            long no = 0;
            if (!weapons.Int(row, "no", 1, kWeaponCount - 1, no))
                return false;
            // Two weapons with one name would leave it open which of them a design means, so the
            // name has to be unique even though the numbers differ.
            if (!weaponsByUtf8.emplace(std::string(weapons.Text(row, "name")), static_cast<int>(no)).second)
                return weapons.Fail(row, "name", "two weapons of this name");
        }
    }
    std::vector<bool> seen(kUnitsPerSeries + 1, false);
    for (size_t row = 0; row < table.RowCount(); ++row) {
        // The first pass entered the key of each row, so this lookup finds an existing entry and
        // does not insert a new one.
        const long no = designByKey[std::string(table.Text(row, "key"))];
        // Unique keys do not rule out two designs sharing a number; without this test the later
        // one would overwrite the earlier in all series.
        if (seen[static_cast<size_t>(no)])
            return table.Fail(row, "no", "listed twice");
        seen[static_cast<size_t>(no)] = true;
        for (int s = 1; s <= kSeriesCount; ++s) {
            // Series and design both count from 1, the table from 0: series 2, design 5 lands at
            // 64 + 4 = 68. The last possible slot is series 11, design 64 at index 703, so the
            // table needs at least 704 entries.
            UnitType& unit = tables.unitTypes[static_cast<size_t>((s - 1) * kUnitsPerSeries + no - 1)];
            if (!ReadDesign(table, row, series[static_cast<size_t>(s)], s, designByKey, tables, weaponsByUtf8, unit))
                return false;
        }
    }
    return true;
}

// ---- effect pictures -----------------------------------------------------------------------

bool ReadGuns(const fs::path& content, std::vector<Gun>& guns)
{
    // Expands ranges of unit pictures into one entry per picture, so that pictures sharing the
    // same effects need a single row.
    TsvTable table;
    if (!LoadTable(content, "gun.tsv", {"first", "last", "gunfire", "aircombat"}, table))
        return false;
    std::vector<bool> seen(kGunCount + 1, false);
    for (size_t row = 0; row < table.RowCount(); ++row) {
        long first = 0, last = 0, gunfire = 0, aircombat = 0;
        // The value of first is the lower limit for last, so a reversed range is rejected and the
        // loop below runs at least once.
        if (!table.Int(row, "first", 1, kGunCount, first) || !table.Int(row, "last", first, kGunCount, last) ||
            !table.Int(row, "gunfire", 1, kMaxEffectPicture, gunfire) ||
            !table.Int(row, "aircombat", 1, kMaxEffectPicture, aircombat))
            return false;
        for (long n = first; n <= last; ++n) {
            if (seen[static_cast<size_t>(n)])
                return table.Fail(row, "first", "picture " + std::to_string(n) + " listed twice");
            seen[static_cast<size_t>(n)] = true;
            // Pictures count from 1 and the table from 0: the range 10 to 12 fills entries 9 to
            // 11.
            guns[static_cast<size_t>(n - 1)] = {static_cast<uint8_t>(gunfire), static_cast<uint8_t>(aircombat)};
        }
    }
    // Designs may use any picture from 1 to kMaxPicture, which equals kGunCount, so a hole here
    // would leave some possible picture without effects.
    for (int n = 1; n <= kGunCount; ++n)
        if (!seen[static_cast<size_t>(n)])
            return table.Fail(0, "first", "picture " + std::to_string(n) + " is not covered");
    return true;
}

// ---- commanders ----------------------------------------------------------------------------

bool ReadPilots(const fs::path& content, std::vector<Pilot>& pilots)
{
    // Commanders are listed by ranges of numbers. A row either gives a fixed name, which the whole
    // range then shares, or "-" to have names put together from the family and given parts loaded
    // first.
    TsvTable parts;
    if (!LoadTable(content, "pilot_names.tsv", {"kind", "name"}, parts))
        return false;
    std::vector<std::string> family, given;
    for (size_t row = 0; row < parts.RowCount(); ++row) {
        const std::string_view kind = parts.Text(row, "kind");
        if (kind == "family")
            family.emplace_back(parts.Text(row, "name"));
        else if (kind == "given")
            given.emplace_back(parts.Text(row, "name"));
        else
            return parts.Fail(row, "kind", "family or given wanted");
    }
    // There must be at least as many pairs as commander numbers. The name formula below depends on
    // this to avoid repeating a pair, and on both lists having entries because it divides by their
    // sizes.
    if (family.empty() || given.empty() || family.size() * given.size() < kPilotCount)
        return parts.Fail(0, "name", "too few name parts for 250 commanders");
    TsvTable table;
    if (!LoadTable(content, "pilots.tsv", {"first", "last", "job", "name", "faces"}, table))
        return false;
    std::vector<bool> seen(kPilotCount, false);
    for (size_t row = 0; row < table.RowCount(); ++row) {
        long first = 0, last = 0, job = 0, faces = 0;
        if (!table.Int(row, "first", 1, kPilotCount - 1, first) || !table.Int(row, "last", first, kPilotCount - 1, last) ||
            !table.Int(row, "job", 0, 4, job) || !table.Int(row, "faces", 1, 255, faces))
            return false;
        for (long n = first; n <= last; ++n) {
            if (seen[static_cast<size_t>(n)])
                return table.Fail(row, "first", "commander " + std::to_string(n) + " listed twice");
            seen[static_cast<size_t>(n)] = true;
            Pilot& pilot = pilots[static_cast<size_t>(n)];
            std::memset(&pilot, 0, sizeof pilot);
            // Each commander number gives its own pair of name parts.
            const size_t f = static_cast<size_t>(n) % family.size();
            // With 20 family and 15 given names, commander 47 gets family 7 and given (2 + 7) % 15
            // = 9. Numbers with the same family part differ in n / family.size(), which stays
            // below given.size(), so their given parts differ too. Adding f makes neighbouring
            // numbers vary in both parts.
            const size_t g = (static_cast<size_t>(n) / family.size() + f) % given.size();
            const std::string_view fixed = table.Text(row, "name");
            const std::string name = fixed != "-" ? std::string(fixed) : given[g] + "・" + family[f];
            if (!WriteSjisField(name, pilot.name, sizeof pilot.name, sizeof pilot.name,
                                "commander " + std::to_string(n)))
                return false;
            // Faces run from 1 to the row's count and start over: with 3 faces, commanders 3, 4
            // and 5 get 3, 1 and 2. The cycle follows the commander number, not the start of the
            // range, so a range from 5 begins with face 2.
            pilot.face = static_cast<uint8_t>(1 + (n - 1) % faces);
            pilot.job = static_cast<uint8_t>(job);
        }
    }
    // Starts at 1 because number 0 cannot be listed in pilots.tsv; its record stays as the table
    // was created.
    for (int n = 1; n < kPilotCount; ++n)
        if (!seen[static_cast<size_t>(n)])
            return table.Fail(0, "first", "commander " + std::to_string(n) + " is missing");
    return true;
}

// ---- cross checks --------------------------------------------------------------------------

bool CheckDevelopable(const std::vector<UnitType>& units)
{
    // Counts by series the named units whose availability lies below kNeverAvailable. The test on
    // the series number keeps the index inside the array.
    std::array<int, kSeriesCount + 1> count{};
    for (const UnitType& unit : units)
        if (unit.name[0] != 0 && unit.availability < kNeverAvailable && unit.series <= kSeriesCount)
            ++count[unit.series];
    for (int s = 1; s <= kSeriesCount; ++s) {
        if (count[static_cast<size_t>(s)] > kMaxDevelopable) {
            std::fprintf(stderr, "mkcontent: series %d has %d developable unit types, at most %d fit a list\n", s,
                         count[static_cast<size_t>(s)], kMaxDevelopable);
            return false;
        }
    }
    return true;
}

// Adds up one composition over all troop classes. ReadMarkRow limits each value to 20, but 12, 6
// and 3 troops of three classes pass there and fail here with 21.
bool CheckCompositions(const std::vector<Mark>& marks)
{
    for (int composition = 0; composition < 8; ++composition) {
        long total = 0;
        for (const Mark& mark : marks)
            total += mark.thinkValues[composition];
        if (total > kMaxCompositionTroops) {
            std::fprintf(stderr, "mkcontent: marks.tsv: composition %d asks for %ld troops, a division holds 20\n",
                         composition, total);
            return false;
        }
    }
    return true;
}

}  // namespace

int TerrainMoveCost(const MoveType& type, int code)
{
    // A code outside the table costs 0, which callers read as impassable.
    if (code < 0 || code >= kHexNameCount)
        return 0;
    if (code < kNaturalTerrainCount)
        return type.terrainCost[code];
    // Building codes follow the 32 natural ones, four to a class: codes 32 to 35 use class 0, 36
    // starts class 1 and 63 belongs to class 7.
    return type.buildingCost[(code - kNaturalTerrainCount) / 4];
}

bool LoadTerrainTable(const fs::path& content, std::vector<HexName>& hexNames)
{
    TsvTable table;
    if (!LoadTable(content, "terrain.tsv",
                   {"code", "name", "hidden", "holding", "layers", "defence", "sight_high", "sight_low",
                    "sight_ground", "sight_sonar", "background"},
                   table))
        return false;
    // Throws away whatever the caller's vector held, so the function can be used on its own with
    // an empty one.
    hexNames.assign(kHexNameCount, HexName{});
    std::vector<bool> seen(kHexNameCount, false);
    for (size_t row = 0; row < table.RowCount(); ++row)
        if (!ReadTerrainRow(table, row, hexNames, seen))
            return false;
    // Terrain codes may not have gaps, unlike troop classes and weapons.
    for (int code = 0; code < kHexNameCount; ++code)
        if (!seen[static_cast<size_t>(code)])
            return table.Fail(0, "code", "terrain code " + std::to_string(code) + " is missing");
    return true;
}

// Joins two tables: movetypes.tsv gives the names, one row per type, and movecosts.tsv the costs,
// with one row per terrain and one column per type. Both must be complete.
bool LoadMoveTypes(const fs::path& content, std::vector<MoveType>& moveTypes)
{
    TsvTable names, costs;
    if (!LoadTable(content, "movetypes.tsv", {"no", "name"}, names))
        return false;
    // The expected columns are derived from kMoveTypeCount: "key", then t0, t1 and so on. A
    // further movement type therefore needs a further column in the file.
    std::vector<std::string> costColumns = {"key"};
    for (int t = 0; t < kMoveTypeCount; ++t)
        costColumns.push_back("t" + std::to_string(t));
    if (!LoadTable(content, "movecosts.tsv", costColumns, costs))
        return false;
    moveTypes.assign(kMoveTypeCount, MoveType{});
    std::vector<bool> seen(kMoveTypeCount, false);
    for (size_t row = 0; row < names.RowCount(); ++row) {
        long no = 0;
        if (!names.Int(row, "no", 0, kMoveTypeCount - 1, no))
            return false;
        if (seen[static_cast<size_t>(no)])
            return names.Fail(row, "no", "listed twice");
        seen[static_cast<size_t>(no)] = true;
        MoveType& type = moveTypes[static_cast<size_t>(no)];
        if (!WriteSjisField(names.Text(row, "name"), type.name, sizeof type.name, kMoveNameBytes,
                            names.FileName() + " type " + std::to_string(no)))
            return false;
    }
    for (int t = 0; t < kMoveTypeCount; ++t)
        if (!seen[static_cast<size_t>(t)])
            return names.Fail(0, "no", "movement type " + std::to_string(t) + " is missing");
    // Cost rows: terrain codes 0..31, building classes b0..b7, road and rail.
    constexpr int kCostRows = kNaturalTerrainCount + kBuildingClassCount + 2;
    // Terrain, buildings, road and rail share one row index, so a single list finds both
    // duplicates and gaps: 0 to 31 terrain, 32 to 39 buildings, 40 road, 41 rail.
    std::vector<bool> rowSeen(kCostRows, false);
    for (size_t row = 0; row < costs.RowCount(); ++row) {
        const std::string key(costs.Text(row, "key"));
        // Stays negative unless the key matches one of the accepted forms; "b3" gives 35 and "7"
        // gives 7.
        int index = -1;
        long code = 0;
        if (key == "road")
            index = kCostRows - 2;
        else if (key == "rail")
            index = kCostRows - 1;
        else if (key.size() == 2 && key[0] == 'b' && key[1] >= '0' && key[1] < '0' + kBuildingClassCount)
            index = kNaturalTerrainCount + (key[1] - '0');
        else if (ParseInt(key, code) && code >= 0 && code < kNaturalTerrainCount)
            index = static_cast<int>(code);
        if (index < 0)
            return costs.Fail(row, "key", "terrain code 0..31, b0..b7, road or rail wanted");
        // Compares the index and not the text, so two spellings of one number would count as the
        // same row.
        if (rowSeen[static_cast<size_t>(index)])
            return costs.Fail(row, "key", "listed twice");
        rowSeen[static_cast<size_t>(index)] = true;
        for (int t = 0; t < kMoveTypeCount; ++t) {
            long cost = 0;
            if (!costs.Int(row, "t" + std::to_string(t), 0, 127, cost))
                return false;
            MoveType& type = moveTypes[static_cast<size_t>(t)];
            const uint8_t value = static_cast<uint8_t>(cost);
            // Undoes the index layout from above, so both places must change together if a kind of
            // row is added.
            if (index < kNaturalTerrainCount)
                type.terrainCost[index] = value;
            else if (index < kNaturalTerrainCount + kBuildingClassCount)
                type.buildingCost[index - kNaturalTerrainCount] = value;
            else if (index == kCostRows - 2)
                type.roadCost = value;
            else
                type.railCost = value;
        }
    }
    // A missing row would leave its costs at 0 for all types, which means impassable, so it is
    // reported instead.
    for (int index = 0; index < kCostRows; ++index)
        if (!rowSeen[static_cast<size_t>(index)])
            return costs.Fail(0, "key", "cost row " + std::to_string(index) + " is missing");
    return true;
}

// Expects freshly made tables: the duplicate checks for troop classes and weapons look for names
// already filled in, and would reject the first repeated number if the same tables were loaded
// twice.
bool LoadMasterTables(const fs::path& content, MasterTables& tables)
{
    if (!LoadTerrainTable(content, tables.hexNames) || !LoadMoveTypes(content, tables.moveTypes))
        return false;
    TsvTable marks, weapons;
    if (!LoadTable(content, "marks.tsv",
                   {"no", "name", "code", "class", "classbits", "behaviour", "mf1", "mf2", "c0", "c1", "c2", "c3",
                    "c4", "c5", "c6", "c7", "strength"},
                   marks) ||
        !LoadTable(content, "weapons.tsv",
                   {"no", "name", "effect", "rate", "range", "picture", "penetration", "power", "flags", "attack",
                    "defend"},
                   weapons))
        return false;
    for (size_t row = 0; row < marks.RowCount(); ++row)
        if (!ReadMarkRow(marks, row, tables.marks))
            return false;
    for (size_t row = 0; row < weapons.RowCount(); ++row)
        if (!ReadWeaponRow(weapons, row, tables.weapons))
            return false;
    // The order matters: ReadUnitTypes looks at the names in tables.marks, and CheckDevelopable
    // counts the units it has built. The first failure ends the chain.
    return CheckCompositions(tables.marks) && ReadUnitTypes(content, tables) && CheckDevelopable(tables.unitTypes) &&
           ReadGuns(content, tables.guns) && ReadPilots(content, tables.pilots);
}

// Loads and checks all tables in memory before the first file is written, so bad content leaves
// the existing output alone.
bool BuildMasterData(const fs::path& content, const fs::path& out)
{
    MasterTables tables;
    if (!LoadMasterTables(content, tables))
        return false;
    // The game refuses files whose index fields point outside the tables: ask its own checks.
    for (const std::string_view bad : {FindBadUnitTypeIndex(tables.unitTypes), FindBadMarkIndex(tables.marks)}) {
        if (!bad.empty()) {
            // A string_view need not end in a zero byte, so its length is passed along, and printf
            // wants that length as an int.
            std::fprintf(stderr, "mkcontent: the game would refuse %.*s\n", static_cast<int>(bad.size()), bad.data());
            return false;
        }
    }
    // Writes the records exactly as they lie in memory, so the struct layouts are the file format:
    // changing a field or the packing of a record changes the file.
    auto write = [&out](const char* name, const auto& records) {
        return WriteFileBytes(out / name, records.data(), records.size() * sizeof(records[0]));
    };
    // Stops at the first file that cannot be written and leaves the earlier ones in place. The
    // final check takes the output directory and therefore has to come after all seven writes.
    return write("PILOT.DAT", tables.pilots) && write("HEXNAME.DAT", tables.hexNames) &&
           write("MARK.DAT", tables.marks) && write("MOVS.DAT", tables.moveTypes) &&
           write("WEAPON.DAT", tables.weapons) && write("UNIT32.DAT", tables.unitTypes) &&
           write("GUN.DAT", tables.guns) && CheckMasterFilesWithGame(out);
}

}  // namespace mkcontent

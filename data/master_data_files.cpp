// Reading the master data files, the unit index and the line-map layers.
#include "data/master_data_files.h"

#include <cstring>
#include <filesystem>

#include "data/file_handle.h"
#include "data/troop_check.h"
#include "shell/alerts.h"
#include "shell/data_files.h"

uint8_t LineLayerTable[kHexNameCount] = {};

namespace {

constexpr int kLastPicture = kGunCount;  ///< picture n uses Gun record n - 1; 0 = none
constexpr int kMaxMembers = 10;          ///< member strengths a troop can hold

/// One master data file: where it goes and what follows its reading.
struct MasterDataFile {
    const char* name;
    std::size_t bytes;          ///< the table's size; the file must hold at least this
    int failCode;               ///< MasterDataResult when it cannot be taken in
    void* (*table)();           ///< the destination; null while its block is missing
    std::string_view (*check)(const uint8_t* image);  ///< index checks, or null
    void (*derive)();           ///< what is built from it, or null
};

std::string_view CheckUnitTypeImage(const uint8_t* image)
{
    return FindBadUnitTypeIndex({reinterpret_cast<const UnitType*>(image), kUnitTypeCount});
}

std::string_view CheckMarkImage(const uint8_t* image)
{
    return FindBadMarkIndex({reinterpret_cast<const Mark*>(image), kMarkCount});
}

const MasterDataFile kPilotFile = {
    "PILOT.DAT", sizeof(Pilot) * kPilotCount, kMasterPilotFile, [] { return (void*)Pilots; },
    nullptr, ClearPilotSkills};

// In reading order.
const MasterDataFile kMasterDataFiles[] = {
    kPilotFile,
    {"HEXNAME.DAT", sizeof(HexName) * kHexNameCount, kMasterHexFile,
     [] { return (void*)HexNames; }, nullptr, FillLineLayerTable},
    {"MARK.DAT", sizeof(Mark) * kMarkCount, kMasterTypeFile, [] { return (void*)Marks; },
     CheckMarkImage, nullptr},
    {"MOVS.DAT", sizeof(MoveType) * kMoveTypeCount, kMasterTypeFile,
     [] { return (void*)MoveTypes; }, nullptr, nullptr},
    {"WEAPON.DAT", sizeof(Weapon) * kWeaponCount, kMasterTypeFile, [] { return (void*)Weapons; },
     nullptr, nullptr},
    {"UNIT32.DAT", sizeof(UnitType) * kUnitTypeCount, kMasterUnitFile,
     [] { return (void*)UnitTypes; }, CheckUnitTypeImage, BuildUnitIndex},
    {"GUN.DAT", sizeof(Gun) * kGunCount, kMasterTypeFile, [] { return (void*)Guns; }, nullptr,
     nullptr},
};

constexpr std::size_t kLargestFile = sizeof(UnitType) * kUnitTypeCount;

/// Where a file is read before it is checked and taken in.
alignas(8) uint8_t scratch[kLargestFile];

/// Reads one file into scratch; false when it is missing, short or unreadable.
bool ReadWhole(const MasterDataFile& file)
{
    std::filesystem::path path;
    if (!FindDataFile(path, file.name))
        return false;
    FileHandle handle;
    if (!handle.OpenForRead(path))
        return false;
    return handle.ReadBytes(scratch, file.bytes) == long(file.bytes);
}

/// Reads, checks and takes in one file; answers 0 or the file's failure code.
int TakeMasterDataFile(const MasterDataFile& file)
{
    void* table = file.table();
    if (!table)
        return kMasterNoTables;
    if (!ReadWhole(file) || (file.check && !file.check(scratch).empty())) {
        ShowGameMessage(file.name);
        return file.failCode;
    }
    LockPilotData();
    LockTypeData();
    std::memcpy(table, scratch, file.bytes);
    UnlockTypeData();
    UnlockPilotData();
    if (file.derive)
        file.derive();
    return kMasterDataRead;
}

}  // namespace

int ReadMasterDataFiles()
{
    for (const MasterDataFile& file : kMasterDataFiles)
        if (int code = TakeMasterDataFile(file); code != kMasterDataRead)
            return code;
    return kMasterDataRead;
}

int ReloadPilotData()
{
    return TakeMasterDataFile(kPilotFile) == kMasterDataRead ? kPilotReloaded : kPilotMissing;
}

void BuildUnitIndex()
{
    if (!UnitIndexes || !UnitTypes)
        return;
    for (int n = 1; n <= kUnitTypeCount; ++n) {
        const UnitType& type = UnitTypes[n - 1];
        UnitIndex& entry = UnitIndexes[n];
        std::memcpy(entry.name, type.name, sizeof(entry.name));
        entry.mark = type.mark;
        entry.series = type.series;
        entry.divMask = type.divMask;
        entry.byte77 = type.byte77;
        entry.price = type.price;
        entry.availability = type.availability;
        entry.cargoClass = type.cargoClass;
        entry.classBits = type.classBits;
        entry.supplyMask = type.supplyMask;
    }
}

void FillLineLayerTable()
{
    if (!HexNames)
        return;
    for (int code = 0; code < kHexNameCount; ++code)
        LineLayerTable[code] = HexNames[code].lineLayer;
}

std::string_view FindBadUnitTypeIndex(std::span<const UnitType> types)
{
    for (const UnitType& type : types) {
        if (type.mark >= kMarkCount)
            return "UnitType.mark";
        if (type.moveType >= kMoveTypeCount)
            return "UnitType.moveType";
        for (const UnitWeaponSlot& slot : type.slots)
            if (slot.weapon >= kWeaponCount)
                return "UnitType.weapon";
        if (type.members < 0 || type.members > kMaxMembers)
            return "UnitType.members";
        if (type.picture > kLastPicture)
            return "UnitType.picture";
        if (type.transform > kUnitTypeCount)
            return "UnitType.transform";
    }
    return {};
}

std::string_view FindBadMarkIndex(std::span<const Mark> marks)
{
    for (const Mark& mark : marks)
        if (mark.targetClass >= kTargetClassCount)
            return "Mark.targetClass";
    return {};
}

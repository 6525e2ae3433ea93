// Seed inputs of the fuzz targets, made from the files the content build has just written:
// each shipped data file, a new game and a battle with carried troops saved from the shipped
// map, the default settings file, texts from the shipped tables, and some shipped pictures.
#include "tools/mkcontent/builders.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "data/game_block.h"
#include "data/game_files.h"
#include "data/master_data_files.h"
#include "display/avi_file.h"
#include "rules/movement_range.h"
#include "rules/sight_map.h"
#include "rules/troop_operations.h"
#include "shell/data_files.h"
#include "shell/settings.h"

namespace fs = std::filesystem;

namespace mkcontent {

namespace {

/// Each master data file and the target whose seed it is.
struct SeedFile {
    const char* file;
    const char* target;
};
constexpr SeedFile kShippedSeeds[] = {
    {"PILOT.DAT", "pilot"},   {"HEXNAME.DAT", "hexname"}, {"MARK.DAT", "mark"},
    {"MOVS.DAT", "movs"},     {"WEAPON.DAT", "weapon"},   {"UNIT32.DAT", "unit32"},
    {"GUN.DAT", "gun"},       {"korvalis.q7m", "map_file"},
};
constexpr int kPicturesPerDepth = 3;  ///< the smallest shipped pictures of each bit depth
constexpr int kBattleArea = 1;

bool Fail(const std::string& what)
{
    std::fprintf(stderr, "mkcontent: fuzz seeds: %s\n", what.c_str());
    return false;
}

bool CopyInto(const fs::path& from, const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error)
        fs::copy_file(from, folder / from.filename(), fs::copy_options::overwrite_existing, error);
    return !error || Fail("cannot copy " + from.string() + ": " + error.message());
}

bool WriteSeed(const fs::path& folder, const std::string& name, std::string_view bytes)
{
    std::error_code error;
    fs::create_directories(folder, error);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    return (!error && out) || Fail("cannot write " + (folder / name).string());
}

/// The first shipped unit type of which `wanted` holds, or 0.
template <typename Wanted>
int FindUnitType(Wanted wanted)
{
    for (int type = 1; type <= kUnitTypeCount; ++type)
        if (UnitTypes[type - 1].members > 0 && wanted(UnitTypes[type - 1]))
            return type;
    return 0;
}

int CountCarrierSlots(const UnitType& type)
{
    return int(std::count_if(std::begin(type.carrierSlots), std::end(type.carrierSlots),
                             [](uint8_t kind) { return kind != 0; }));
}

/// The first troop type without slots that a carrier of type `carrier` can take, or 0.
int FindCargoType(int carrier)
{
    uint8_t kinds = 0;
    for (uint8_t kind : UnitTypes[carrier - 1].carrierSlots)
        kinds |= kind;
    return FindUnitType([kinds](const UnitType& t) { return CountCarrierSlots(t) == 0 && (t.cargoClass & kinds) != 0; });
}

/// Troop number `no` of the camp and type standing on (x, y) in a tactics phase.
void StandTroop(int no, int camp, int type, int x, int y)
{
    CreateTroop(no, camp, 0, 0, type, "S");
    Troop& t = Troops[no - 1];
    t.flag = kTroopDeployed;
    t.x = uint8_t(x);
    t.y = uint8_t(y);
    t.look = 0xFF;
    t.at_mx = t.df_at_mx;
    TroopAtHexCells[y * kBattleMapSize + x] = uint16_t(no);
}

/// A battle on the shipped map: troops of two camps side by side, and carriers of one
/// and of several slots with troops aboard.
void StageBattle()
{
    TheGameState.phase = kPhaseTactics;
    TheGameState.playerCamp = 1;
    TheBattleRecord.area = kBattleArea;
    const int plain = FindUnitType([](const UnitType& t) { return CountCarrierSlots(t) == 0; });
    const int single = FindUnitType([](const UnitType& t) { return CountCarrierSlots(t) == 1; });
    const int multi = FindUnitType([](const UnitType& t) { return CountCarrierSlots(t) > 1; });
    int no = 1;
    for (int camp = 1; camp <= 2; ++camp)
        for (int n = 0; n < 3 && plain != 0; ++n)
            StandTroop(no++, camp, plain, 22 + camp, 20 + 2 * n);  // face to face
    int y = 20;
    for (int carrierType : {single, multi}) {
        const int cargoType = carrierType != 0 ? FindCargoType(carrierType) : 0;
        if (cargoType == 0)
            continue;
        const int carrier = no++;
        StandTroop(carrier, 1, carrierType, 30, y);
        for (int n = 0; n < std::min(CountCarrierSlots(UnitTypes[carrierType - 1]), 2); ++n) {
            const int cargo = no++;
            StandTroop(cargo, 1, cargoType, 30, y);
            LoadTroop(cargo, carrier);
        }
        TroopAtHexCells[y * kBattleMapSize + 30] = uint16_t(carrier);  // the cargo stands on no hex
        y += 2;
    }
    RebuildSightMapAll();
}

bool SaveGameSeeds(const fs::path& data, const fs::path& folder)
{
    for (int kind = 0; kind < kDataBlockKinds; ++kind)
        AllocDataBlock(kind);
    AllocMoveBuffers();
    AllocSightBuffer();
    SetProgramDirectory(data / "mkcontent");
    if (ReadMasterDataFiles() != kMasterDataRead)
        return Fail("cannot read the master data in " + data.string());
    if (LoadMapFile(data / "korvalis.q7m") != 1)
        return Fail("cannot open the shipped map as a new game");
    std::error_code error;
    fs::create_directories(folder, error);
    if (SaveGameFile(folder / "new_game.q7g") != 1)
        return Fail("cannot save the new game");
    StageBattle();
    return SaveGameFile(folder / "battle.q7g") == 1 || Fail("cannot save the battle");
}

/// Every name of the shipped commander and terrain tables, one seed each.
bool WriteTextSeeds(const fs::path& folder)
{
    int n = 0;
    auto write = [&](const char* field, std::size_t width) {
        std::string_view text(field, width);
        text = text.substr(0, text.find('\0'));
        return text.empty() || WriteSeed(folder, "text" + std::to_string(n++), text);
    };
    for (int p = 0; p < kPilotCount && n < 64; ++p)
        if (!write(Pilots[p].name, sizeof(Pilots[p].name)))
            return false;
    for (int h = 0; h < kHexNameCount && n < 128; ++h)
        if (!write(HexNames[h].name, sizeof(HexNames[h].name)))
            return false;
    return true;
}

/// The bit depth a BMP file's header gives, or 0.
int PictureDepth(const fs::path& path)
{
    constexpr std::streamoff kBitCountOffset = 28;
    std::ifstream in(path, std::ios::binary);
    uint8_t depth[2] = {};
    in.seekg(kBitCountOffset);
    in.read(reinterpret_cast<char*>(depth), sizeof(depth));
    return in ? depth[0] | depth[1] << 8 : 0;
}

/// The smallest shipped pictures of each depth, beside the data files and one folder down.
bool WritePictureSeeds(const fs::path& data, const fs::path& folder)
{
    std::vector<fs::path> pictures;
    for (auto entry = fs::recursive_directory_iterator(data); entry != fs::recursive_directory_iterator(); ++entry) {
        if (entry.depth() > 0 || entry->path().filename().string().starts_with("fuzz"))
            entry.disable_recursion_pending();
        if (entry->is_regular_file() && entry->path().extension() == ".bmp")
            pictures.push_back(entry->path());
    }
    std::sort(pictures.begin(), pictures.end(), [](const fs::path& a, const fs::path& b) {
        return fs::file_size(a) < fs::file_size(b);
    });
    int copied = 0;
    for (int depth : {1, 4, 8, 24}) {
        int ofDepth = 0;
        for (const fs::path& picture : pictures)
            if (ofDepth < kPicturesPerDepth && PictureDepth(picture) == depth) {
                if (!CopyInto(picture, folder))
                    return false;
                ++ofDepth;
            }
        copied += ofDepth;
    }
    return copied > 0 || Fail("no shipped pictures in " + data.string());
}

/// A few frames of the shipped film cut down to a corner, so that the fuzzer runs fast.
bool WriteFilmSeed(const fs::path& data, const fs::path& folder)
{
    constexpr int kSeedW = 18, kSeedH = 12, kSeedFrames = 3;  // 18 pixels pad each row to 20
    AviMovie film;
    if (ReadAviFile(data / "QX7.AVI", film) != AviFault::None)
        return Fail("cannot read the shipped film");
    AviFormat format{kSeedW, kSeedH, 12, film.colours};
    std::vector<std::vector<uint8_t>> frames;
    const size_t rowBytes = DibRowBytes(kSeedW, 8), filmRow = DibRowBytes(film.width, 8);
    for (size_t f = 0; f < kSeedFrames; ++f) {
        std::vector<uint8_t>& frame = frames.emplace_back(rowBytes * kSeedH, 0);
        for (size_t y = 0; y < kSeedH; ++y)
            std::copy_n(film.Frame(f * 40).data() + y * filmRow, kSeedW, frame.data() + y * rowBytes);
    }
    const std::vector<uint8_t> bytes = EncodeAviFile(format, frames);
    return WriteSeed(folder, "film.avi", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

bool BuildFuzzSeeds(const fs::path& data, const fs::path& out)
{
    for (const SeedFile& seed : kShippedSeeds)
        if (!CopyInto(data / seed.file, out / seed.target))
            return false;
    if (!SaveGameSeeds(data, out / "game_file") || !CopyInto(out / "game_file" / "battle.q7g", out / "game_rules") ||
        !CopyInto(out / "game_file" / "new_game.q7g", out / "game_rules"))
        return false;
    fs::create_directories(out / "settings");
    SetDefaultSettings(CharCellSize{});
    if (!WriteSettings(out / "settings" / "KORVALIS.INI"))
        return Fail("cannot write the settings seed");
    return WriteTextSeeds(out / "sjis") && WritePictureSeeds(data, out / "bmp") && WriteFilmSeed(data, out / "avi");
}

}  // namespace mkcontent

// Records of the force tables: commanders, divisions, troops, troop names and the
// cargo lists of carriers with several slots.
#pragma once

#include <cstdint>

inline constexpr int kPilotCount = 250;        ///< commanders 0..249; 0 = none
inline constexpr int kDivisionCount = 128;     ///< divisions 1..128
inline constexpr int kDivisionTroops = 20;     ///< troop slots of a division
inline constexpr int kDivisionCargoSlots = 3;  ///< divisions one division can carry
inline constexpr int kDivisionTypeCount = 5;   ///< types 0..4
inline constexpr int kTroopCount = 860;        ///< usable troops 1..860
inline constexpr int kTroopRecords = 862;      ///< allocated and saved; the last two are spare
inline constexpr int kLoadTableCount = 255;    ///< load tables 1..255
inline constexpr int kLoadTableSlots = 8;
inline constexpr int kSkillCount = 12;         ///< commander skills 1..12
inline constexpr int kRankCount = 7;           ///< ranks 0 "曹長" .. 6 "大佐"
inline constexpr int kJobCount = 5;            ///< jobs 0..4
inline constexpr int kWeaponSlots = 5;         ///< weapon slots of a troop and a unit type
inline constexpr int kMemberBytes = 10;        ///< member strength bytes of a troop
inline constexpr int kMaxByteMembers = 10;     ///< members in the byte form
inline constexpr int kMaxWordMembers = 5;      ///< members in the 16-bit form
inline constexpr int kNoTroop = 0xFFFF;        ///< troop index meaning none

// Division types.
enum DivisionType : uint8_t {
    kDivisionArmy = 0,          ///< "陸軍"
    kDivisionNavy = 1,          ///< "海軍"
    kDivisionAirForce = 2,      ///< "空軍"
    kDivisionNavalAir = 3,      ///< "海軍機"
    kDivisionNavalHeli = 4,     ///< "海軍ﾍﾘ"
};

// Commander jobs.
enum PilotJob : uint8_t {
    kJobGeneral = 0,    ///< "全般"
    kJobCommander = 1,  ///< "車長"
    kJobHeli = 2,       ///< "ヘリ"
    kJobAircrew = 3,    ///< "機長"
    kJobCaptain = 4,    ///< "艦長"
};

// Troop state bits ("flag").
inline constexpr uint8_t kTroopDeployed = 0x01;    ///< on the map, in a garrison or carried
inline constexpr uint8_t kTroopInGarrison = 0x02;
inline constexpr uint8_t kTroopCarried = 0x04;
inline constexpr uint8_t kTroopSupplied = 0x08;    ///< resupplied this turn
inline constexpr uint8_t kTroopActed = 0x10;
inline constexpr uint8_t kTroopJustPlaced = 0x80;  ///< may still be taken back in deployment
/// Placed yet off the map's cells: in a garrison or carried.
inline constexpr uint8_t kTroopOffMapBits = kTroopInGarrison | kTroopCarried;
/// Placed in the battle at all: on the map, in a garrison or carried.
inline constexpr uint8_t kTroopPlaceBits = kTroopDeployed | kTroopOffMapBits;

// Troop levels: experience stops raising a level at kMaxExperienceLevel, yet a record may hold
// up to kMaxRecordLevel before the troop check repairs it.
inline constexpr int kMaxExperienceLevel = 6;
inline constexpr int kMaxRecordLevel = 9;
inline constexpr int kMaxAmmoTotal = 255;  ///< "bmx" is one byte: a pack's ammunition total stops here

// Commander skills ("skills" of a Pilot): skill n (1..12) is bit n - 1; SkillBit gives the bit
// of a numbered skill, 0 for a number outside 1..12.
constexpr uint16_t SkillBit(int skill)
{
    return skill >= 1 && skill <= kSkillCount ? uint16_t(1u << (skill - 1)) : uint16_t(0);
}
inline constexpr uint16_t kSkillAntiAir = SkillBit(1);        ///< "対空攻撃率が20増加"
inline constexpr uint16_t kSkillAntiGround = SkillBit(2);     ///< "対地攻撃率が20増加"
inline constexpr uint16_t kSkillAntiSurface = SkillBit(3);    ///< "対海上攻撃率が20増加"
inline constexpr uint16_t kSkillAntiSubmerged = SkillBit(4);  ///< "対海中攻撃率が20増加"
inline constexpr uint16_t kSkillDefence = SkillBit(5);        ///< "防御力が10増加"
inline constexpr uint16_t kSkillSight = SkillBit(6);          ///< "索敵範囲が1増加"
inline constexpr uint16_t kSkillAction = SkillBit(7);         ///< "行動値が1増加"
inline constexpr uint16_t kSkillReplenish = SkillBit(8);      ///< "補充機数の増加"
inline constexpr uint16_t kSkillMove = SkillBit(9);           ///< "移動力が2増加"
inline constexpr uint16_t kSkillFuel = SkillBit(10);          ///< "消費燃料が30％減少"
inline constexpr uint16_t kSkillIndirect = SkillBit(11);      ///< "間接兵器の射程が1増加"
inline constexpr uint16_t kSkillMoreExp = SkillBit(12);       ///< "部隊経験値の増加"
inline constexpr uint16_t kAllSkills = uint16_t((1u << kSkillCount) - 1);  ///< bits 12..15 hold no skill

// Division week flags.
inline constexpr uint8_t kDivisionMoved = 0x01;  ///< changed area this week
inline constexpr int8_t kDivisionHolds = -1;     ///< target column and row 255: no target

#pragma pack(push, 1)

/// One commander (32 bytes; also a record of "PILOT.DAT").
struct Pilot {
    char name[16];          ///< zero-padded
    uint8_t face;           ///< face picture "#%d"; 0 = default
    uint8_t job;            ///< PilotJob
    uint16_t skills;        ///< bit n - 1 = skill n
    uint8_t rank;           ///< 0..6
    uint8_t exp;            ///< 0..255
    uint8_t hospitalWeeks;  ///< weeks in hospital
    uint8_t unused23[5];
    uint16_t battles;       ///< battles joined
    uint16_t troop;         ///< troop number led; 0 = free
};
static_assert(sizeof(Pilot) == 32);

/// One division (80 bytes; record = division number - 1).
struct Division {
    char name[16];            ///< zero-padded
    uint8_t camp;             ///< 0 = free record
    uint8_t unused17;
    uint8_t type;             ///< DivisionType
    uint8_t recon;            ///< bit 0 sees 4 neighbours, bit 1 sees 8
    uint8_t unused20;
    uint8_t moveRange;        ///< areas per strategy phase
    int8_t areaX;             ///< area column 0..7
    int8_t areaY;             ///< area row 0..7
    int8_t goalX;             ///< target column; -1 = holds
    int8_t goalY;             ///< target row; -1 = holds
    uint8_t carrier;          ///< division carrying it; 0 = not carried
    uint8_t cargo[kDivisionCargoSlots];  ///< divisions it carries; 0 = free
    uint8_t created;          ///< 0 when created; not read
    uint8_t entrySide;        ///< side it enters the current battle from; not read
    uint8_t weekFlags;        ///< bit 0 changed area this week
    uint8_t unused33[5];
    uint16_t strength;        ///< sum of its troops' power
    uint16_t troops[kDivisionTroops];  ///< troop numbers; 0 = empty slot
};
static_assert(sizeof(Division) == 80);

/// One troop (80 bytes; troop number = record + 1). Members carry the dump's names.
struct Troop {
    uint8_t camp;          ///< "陣営NO"; 0 = free record
    uint8_t pilot;         ///< "隊長NO"; 0 = none
    uint16_t unitType;     ///< "兵器NO" 1..896; 0 = empty record
    uint8_t division;      ///< "軍団NO"
    uint8_t mk;            ///< troop class: Mark record
    uint8_t sscf;          ///< computer player's flag bits
    uint8_t sscn;          ///< computer player's work byte
    uint8_t altitude;      ///< "高度": target class 0..9
    uint8_t x;             ///< battle column, valid while on the map
    uint8_t y;             ///< battle row
    uint8_t sight;         ///< detection layers it can be seen in
    uint16_t look;         ///< camps that see it (bit c - 1)
    int8_t level;
    uint8_t exp;
    uint8_t flag;          ///< kTroop* state bits
    uint8_t df_mv_mx;      ///< full move points per turn
    uint8_t df_at_mx;      ///< full actions per turn
    uint8_t bdf;           ///< cargo class bits
    uint8_t mv_ct;         ///< move points spent this turn
    uint8_t antiMissile;   ///< anti-missile charges
    uint16_t shilet;       ///< picture number
    uint8_t nn_st;         ///< ground sight range (layer 3)
    uint8_t nt_st;         ///< low radar range (layer 2)
    uint8_t rd_st;         ///< high radar range (layer 1)
    uint8_t sr_st;         ///< sonar range (layer 4)
    uint8_t facing;        ///< "方向" 0..5
    int8_t fatigue;        ///< "疲労", never below 0
    uint8_t armer;         ///< armour
    int8_t pack;           ///< armament pack 0..2
    uint16_t def_fuel;     ///< full fuel
    uint16_t fuel;
    uint8_t mv_mx;         ///< move points left
    uint8_t at_mx;         ///< actions left
    uint8_t b[kWeaponSlots];  ///< "b1".."b5": ammunition of slots 1..5
    uint8_t unused43;
    uint8_t t[kWeaponSlots];  ///< "t1".."t5": weapon flags of slots 1..5
    uint8_t unused49;
    uint8_t bmx;           ///< full ammunition, at most 255
    uint8_t cmx;           ///< carrier slots; 0 = carries nothing
    uint8_t cyf;           ///< carrier slot kinds, OR-ed
    uint8_t unused53;
    int16_t trcno;         ///< garrison number, or carrier's troop number while carried
    int16_t cytbl;         ///< load table number; 0 = none
    int16_t cyno;          ///< troop carried by a one-slot carrier
    uint8_t cmd;           ///< computer player's order code
    uint8_t unused61;
    uint16_t taget;        ///< target of the computer player's order
    uint8_t mx;            ///< hex column of the computer player's order
    uint8_t my;            ///< hex row of the computer player's order
    int8_t umax;           ///< member slots
    int8_t unum;           ///< members present
    uint16_t defHP;        ///< full strength of one member
    uint8_t hp[kMemberBytes];  ///< "hp0".."hp9": 10 bytes when umax > 5, else 5 words
};
static_assert(sizeof(Troop) == 80);

/// Name record of one troop (32 bytes; parallel to Troop).
struct TroopName {
    char name[16];          ///< zero-padded; 16 bytes has no terminator
    uint8_t unused16[2];
    int16_t fightMembers;   ///< members during a fight, copied back into "unum"
    uint8_t unused20[12];
};
static_assert(sizeof(TroopName) == 32);

/// Cargo of a carrier with more than one slot (20 bytes).
struct LoadTable {
    uint8_t camp;                       ///< 0 = free record
    uint8_t slotCount;                  ///< 2..8, the carrier's "cmx"
    uint16_t carrier;                   ///< carrier troop number
    uint16_t cargo[kLoadTableSlots];    ///< carried troop numbers; 0 = free
};
static_assert(sizeof(LoadTable) == 20);

#pragma pack(pop)

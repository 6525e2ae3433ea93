// The shared name tables: phases, building classes, weapon series, ranks, jobs,
// climates, weather, camp colour words, division types and commander skills.
//
// The texts are UTF-8, ready for the user-interface services; where one is written
// into a table field it must be converted to Shift-JIS (plat/sjis.h) first.
#pragma once

#include <cstddef>

/// A fixed list of texts; an index outside it reads as the empty text.
struct NameTable {
    const char* const* texts;  ///< the entries
    int count;                 ///< number of entries

    const char* operator[](int index) const
    {
        return index >= 0 && index < count ? texts[index] : "";
    }
};

extern const NameTable PhaseNames;          ///< 0..5 "初期" .. "終了"
extern const NameTable BuildingClassNames;  ///< 0..7 "主都" .. "予備"
extern const NameTable WeaponSeriesNames;   ///< 0..11 "なし" .. "台湾系"
extern const NameTable RankNames;           ///< 0..6 "曹長" .. "大佐"
extern const NameTable JobNames;            ///< 0..4 "全般" .. "艦長"
extern const NameTable ClimateNames;        ///< 0..3 "乾季" .. "冬季"
extern const NameTable WeatherNames;        ///< 0..3 "晴れ" .. "雪"
extern const NameTable CampColorNames;      ///< camp number 0..8 "白" .. "灰"
extern const NameTable EntrySideNames;      ///< keypad code 0..9 "中央" .. "右上": a division's entry side

// The second table.
extern const NameTable DivisionTypeNames;   ///< 0..4 "陸軍" .. "海軍ﾍﾘ"
extern const NameTable SkillTexts;          ///< skill n at index n - 1

/// Text of commander skill n (1..12); empty for any other n.
const char* SkillText(int skill);

/// Name of commander rank `rank`; ranks 7..9, which computer commanders can reach, keep their
/// value and read as rank 6 "大佐".
const char* RankName(int rank);

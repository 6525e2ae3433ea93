// The texts of the shared name tables (UTF-8).
#include "data/name_tables.h"

#include <iterator>

namespace {

// Holds fixed arrays of UTF-8 texts and publishes each of them as a NameTable, a pointer with an
// entry count. The count comes from the array type, so a text added to an array widens the range
// its table accepts without a second edit. Reads go through NameTable's index operator; SkillText
// and RankName first apply their own rule to the number.
constexpr const char* kPhases[] = {"初期", "戦略", "実行", "戦術", "他国", "終了"};
constexpr const char* kBuildingClasses[] = {"主都", "都市", "工場", "造船所",
                                            "製油所", "空港", "港",   "予備"};
constexpr const char* kWeaponSeries[] = {"なし",       "日本系",     "アメリカ系",   "ロシア系",
                                         "ドイツ系",   "イギリス系", "フランス系",   "スウェーデン系",
                                         "イスラエル系", "中国系",   "韓国系",       "台湾系"};
constexpr const char* kRanks[] = {"曹長", "少尉", "中尉", "大尉", "少佐", "中佐", "大佐"};
constexpr const char* kJobs[] = {"全般", "車長", "ヘリ", "機長", "艦長"};
constexpr const char* kClimates[] = {"乾季", "普通", "雨季", "冬季"};
constexpr const char* kWeathers[] = {"晴れ", "曇り", "雨", "雪"};
constexpr const char* kCampColors[] = {"白", "紺", "赤", "紫", "緑", "黄", "青", "橙", "灰"};
// Position carries the meaning here: codes 0 and 5 both read as the middle, so the repeated word
// must stay.
constexpr const char* kEntrySides[] = {"中央", "左下", "下", "右下", "左", "中央", "右", "左上", "上", "右上"};
constexpr const char* kDivisionTypes[] = {"陸軍", "海軍", "空軍", "海軍機", "海軍ﾍﾘ"};
constexpr const char* kSkills[] = {
    "対空攻撃率が20増加",   "対地攻撃率が20増加", "対海上攻撃率が20増加", "対海中攻撃率が20増加",
    "防御力が10増加",       "索敵範囲が1増加",    "行動値が1増加",        "補充機数の増加",
    "移動力が2増加",        "消費燃料が30％減少", "間接兵器の射程が1増加", "部隊経験値の増加"};

template <int N>
constexpr NameTable Table(const char* const (&texts)[N])
{
    return NameTable{texts, N};
}

}  // namespace

// constinit rejects an initialiser that would need start-up code, so static initialisers elsewhere
// can already read these tables.
constinit const NameTable PhaseNames = Table(kPhases);
constinit const NameTable BuildingClassNames = Table(kBuildingClasses);
constinit const NameTable WeaponSeriesNames = Table(kWeaponSeries);
constinit const NameTable RankNames = Table(kRanks);
constinit const NameTable JobNames = Table(kJobs);
constinit const NameTable ClimateNames = Table(kClimates);
constinit const NameTable WeatherNames = Table(kWeathers);
constinit const NameTable CampColorNames = Table(kCampColors);
constinit const NameTable EntrySideNames = Table(kEntrySides);
constinit const NameTable DivisionTypeNames = Table(kDivisionTypes);
constinit const NameTable SkillTexts = Table(kSkills);

const char* SkillText(int skill)
{
    // Skill 12 reads index 11; skill 0 gives index -1, which the table answers with the empty
    // text.
    return SkillTexts[skill - 1];
}

const char* RankName(int rank)
{
    // The end-of-battle bonus lets computer commanders rise past the last named rank.
    return RankNames[rank >= RankNames.count ? RankNames.count - 1 : rank];
}

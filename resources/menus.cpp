// The program's menus, accelerators, tool-bar layout and string table.
#include "resources/menus.h"

#include <array>
#include <iterator>

namespace res {
namespace {

// Menus, shortcuts, tool-bar places and tips are kept here as constant tables, with a few lookups
// to hand them out. A menu is a flat array in display order, and the depth field alone carries the
// tree. Popups shared by several menus are macros spliced into those arrays, so one edit reaches
// every user. Command ids tie the tables together: 10 stands in menus, shortcuts, tool bar and
// strings alike. The data has static storage and never changes, so returned pointers and spans
// stay valid, and the lookups need no set-up or order of calls.
constexpr MenuLineKind I = MenuLineKind::Item;
constexpr MenuLineKind S = MenuLineKind::Separator;
constexpr MenuLineKind P = MenuLineKind::Popup;

// The popups the four frame menus share.
#define FILE_POPUP                                   \
    {0, P, 0, "ﾌｧｲﾙ(&F)"},                           \
    {1, I, 20, "新規ゲーム(&N)..."},                 \
    {1, I, 21, "ゲーム再開(&O)..."},                 \
    {1, I, 26, "緊急中断の再開"},                    \
    {1, S, 0, ""},                                   \
    {1, I, 28, "上書き保存(&S)"},                    \
    {1, I, 23, "名前をつけて保存(&A)..."},           \
    {1, I, 25, "緊急中断"},                          \
    {1, S, 0, ""},                                   \
    {1, I, 93, "オプション..."},                     \
    {1, S, 0, ""},                                   \
    {1, I, 2, "終了(&X)"}

// The last row of the macro has no comma because the place of use adds it. One more depth 0 row
// here would push the window popup away from kWindowPopupIndex.
#define TABLE_POPUP                                  \
    {0, P, 0, "表(&L)"},                             \
    {1, I, 40, "兵器表"},                            \
    {1, I, 41, "武装表"},                            \
    {1, I, 47, "戦闘部隊表"},                        \
    {1, I, 44, "戦闘軍団表"},                        \
    {1, I, 42, "部隊長表"},                          \
    {1, I, 43, "地形表"},                            \
    {1, I, 46, "移動型式表"},                        \
    {1, I, 45, "地域表"},                            \
    {1, I, 48, "陣営表"},                            \
    {1, I, 49, "戦歴表"}

// Must expand as the third depth 0 popup of a frame menu, index 2. kMenu103 spells out its own
// variant, so a command added here does not appear there.
#define WINDOW_POPUP                                 \
    {0, P, 0, "ｳｲﾝﾄﾞｳ(&W)"},                         \
    {1, I, 33, "世界地図(&W)"},                      \
    {1, I, 38, "HQマップ"},                          \
    {1, I, 35, "戦場拡大地図(&V)"},                  \
    {1, I, 36, "参照地図(&L)"},                      \
    {1, S, 0, ""},                                   \
    {1, I, 6, "重ねて表示"},                         \
    {1, I, 5, "並べて表示"},                         \
    {1, I, 7, "アイコン整列"},                       \
    {1, I, 9, "全Info閉じる"}

#define HELP_POPUP                                   \
    {0, P, 0, "ﾍﾙﾌﾟ(&H)"},                           \
    {1, I, 1, "ﾄﾋﾟｯｸの検索(&H)"},                    \
    {1, S, 0, ""},                                   \
    {1, I, 3, "バージョン情報(&A)..."}

// Depth 0 rows give the bar positions: file 0, table 1, window 2, game 3, help 4. The game
// commands from 90 to 40009 recur in the same order as tool-bar images 4 to 11.
constexpr MenuLine kMenu101[] = {
    FILE_POPUP,
    TABLE_POPUP,
    WINDOW_POPUP,
    {0, P, 0, "ゲーム(&G)"},
    {1, I, 90, "軍団作成"},
    {1, I, 40004, "軍団再編成"},
    {1, I, 40003, "軍団の削除"},
    {1, S, 0, ""},
    {1, I, 40005, "軍団の移動中止"},
    {1, I, 40006, "軍団の輸送"},
    {1, I, 40007, "軍団の展開"},
    {1, S, 0, ""},
    {1, I, 40008, "軍団内部隊編集"},
    {1, I, 40009, "軍団間の部隊移動"},
    {1, S, 0, ""},
    {1, I, 10, "プレイヤーの行動終了"},
    HELP_POPUP,
};

constexpr MenuLine kMenu102[] = {
    FILE_POPUP,
    TABLE_POPUP,
    WINDOW_POPUP,
    {0, P, 0, "ゲーム(&G)"},
    {1, I, 10, "プレイヤーの行動終了"},
    HELP_POPUP,
};

// The window popup is written out because the enlarged map is a sub-menu here instead of command
// 35. A row belongs to the nearest earlier popup one level up, so the step from depth 3 back to 1
// at command 36 closes two levels at once.
constexpr MenuLine kMenu103[] = {
    FILE_POPUP,
    TABLE_POPUP,
    {0, P, 0, "ｳｲﾝﾄﾞｳ(&W)"},
    {1, I, 33, "世界地図(&W)"},
    {1, I, 38, "HQマップ"},
    {1, P, 0, "戦場拡大地図(&V)"},
    {2, P, 0, "サイズ"},
    {3, I, 60, "6 "},
    {3, I, 61, "5"},
    {3, I, 62, "4"},
    {3, I, 63, "3"},
    {2, P, 0, "表示"},
    {3, I, 281, "シンプル"},
    {3, I, 280, "リアル"},
    {3, S, 0, ""},
    {3, I, 282, "ヘックス枠"},
    {2, P, 0, "視界"},
    {3, I, 212, "高空レーダー"},
    {3, I, 213, "低空レーダー"},
    {3, I, 214, "地上視界"},
    {3, I, 215, "海中ソナー"},
    {1, I, 36, "参照地図(&L)"},
    {1, S, 0, ""},
    {1, I, 6, "重ねて表示"},
    {1, I, 5, "並べて表示"},
    {1, I, 7, "アイコン整列"},
    {1, I, 9, "全Info閉じる"},
    {0, P, 0, "ゲーム(&G)"},
    {1, I, 289, "軍団撤退..."},
    {1, S, 0, ""},
    {1, I, 311, "次部隊"},
    {1, S, 0, ""},
    {1, I, 40015, "変形"},
    {1, I, 40016, "武装交換"},
    {1, I, 40014, "爆撃"},
    {1, I, 40017, "占領"},
    {1, I, 40018, "行動中止"},
    {1, S, 0, ""},
    {1, I, 10, "プレイヤーの行動終了"},
    {1, I, 40020, "コンピュータ実行後行動終了"},
    HELP_POPUP,
};

constexpr MenuLine kMenu104[] = {
    FILE_POPUP,
    TABLE_POPUP,
    WINDOW_POPUP,
    HELP_POPUP,
};

// Without a table popup the window popup sits at index 1, so kWindowPopupIndex does not fit this
// menu.
constexpr MenuLine kOpenMenu[] = {
    {0, P, 0, "ﾌｧｲﾙ(&F)"},
    {1, I, 20, "新規ゲーム(&N)"},
    {1, I, 21, "ゲーム再開(&L)"},
    {1, I, 26, "緊急中断の再開"},
    {1, S, 0, ""},
    {1, I, 2, "終了(&X)"},
    {0, P, 0, "ｳｲﾝﾄﾞｳ(&W)"},
    {1, I, 6, "重ねて表示"},
    {1, I, 5, "並べて表示"},
    {1, I, 7, "アイコン整列"},
    {0, P, 0, "&Help"},
    {1, I, 1, "&Help"},
    {1, I, 3, "&About"},
};

// Never shown: its table and window popups carry the windows' check marks.
constexpr MenuLine kGameMenu[] = {
    FILE_POPUP,
    TABLE_POPUP,
    WINDOW_POPUP,
};

// Ids 111 and 112 also occur in kTroopListMenu with another meaning, so a chosen id must be read
// together with the menu it came from.
constexpr MenuLine kPopupMenu[] = {
    {0, P, 0, "Tset"},
    {1, P, 0, "国切り替え"},
    {2, I, 111, "青１軍"},
    {2, I, 112, "赤軍"},
    {2, I, 113, "紫軍"},
    {2, I, 114, "緑軍"},
    {2, I, 115, "黄１軍"},
    {2, I, 116, "青２軍"},
    {2, I, 117, "黄２軍"},
    {2, I, 118, "灰色軍"},
    {1, P, 0, "戦術指示"},
    {2, I, 12, "ユーザーが指示"},
    {2, I, 13, "ｺﾝﾋﾟｭﾀｰ が指示"},
    {1, I, 92, "ブラインド切り換え"},
    {1, I, 15, "テスト 戦略思考"},
    {1, I, 14, "テスト 戦術思考"},
    {1, I, 18, "部隊情報ウィンドウ"},
    {1, I, 94, "エンディング"},
    {1, I, 40023, "偵察衛星"},
};

// The troop table's name-column popup (its sub-menu 0).
constexpr MenuLine kTroopListMenu[] = {
    {0, P, 0, "Name"},
    {1, I, 110, "兵器名"},
    {1, I, 111, "部隊名"},
    {1, I, 112, "隊長名"},
};

#undef FILE_POPUP
#undef TABLE_POPUP
#undef WINDOW_POPUP
#undef HELP_POPUP

constexpr MenuTable kFrameMenus[] = {
    {kMenuStrategy, "", kMenu101},
    {kMenuExecution, "", kMenu102},
    {kMenuTactics, "", kMenu103},
    {kMenuOpen, "", kMenu104},
};

// The id is 0 in all rows, which leaves the name as the only key.
constexpr MenuTable kNamedMenus[] = {
    {0, "Q7OpenMenu", kOpenMenu},
    {0, "Q7GameMenu", kGameMenu},
    {0, "Q7PopupMenu", kPopupMenu},
    {0, "TroopListMenu", kTroopListMenu},
};

// Enter (39) is left unbound so that windows and dialogs keep it. The test gesture
// is Ctrl+Q then Ctrl+D.
constexpr Accelerator kAccelerators[] = {
    {"Ctrl+1", 60},  {"Ctrl+2", 61},     {"Ctrl+3", 62},  {"Ctrl+4", 63},
    {"F1", 1},       {"Ctrl+F2", 40022}, {"Ctrl+N", 311}, {"Ctrl+P", 10},
    {"Ctrl+T", 10},  {"Ctrl+Q", 17},     {"Ctrl+D", 16},
};

constexpr int X = kToolSeparator;
// Images 0 to 21 appear once each, matching kToolImageCount. Each command here also has a row in
// kStrings.
constexpr ToolButton kToolbar[] = {
    {0, 25},     {1, 22},     {2, 93},     {3, 53},     {X, 0},      {4, 90},
    {5, 40004},  {6, 40003},  {7, 40005},  {8, 40006},  {9, 40007},  {10, 40008},
    {11, 40009}, {X, 0},      {12, 40012}, {X, 0},      {13, 289},   {X, 0},
    {14, 311},   {X, 0},      {15, 40015}, {16, 40016}, {17, 40014}, {18, 40017},
    {19, 40018}, {X, 0},      {20, 10},    {21, 40020}, {X, 0},
};
// 22 images and 7 separators make 29; adding or dropping a place stops the build until this count
// follows.
static_assert(std::size(kToolbar) == 29, "the tool bar has 29 places");

struct StringEntry {
    int id;
    const char* text;
};
// The rows are in rising id order for the reader only, since the search is linear.
constexpr StringEntry kStrings[] = {
    {10, "プレーヤの行動終了"},   {22, "ファイルを開く"},       {25, "緊急中断"},
    {53, "音ON/OFF"},             {90, "軍団作成"},             {93, "オプション"},
    {289, "軍団撤退"},            {311, "次部隊"},              {40003, "軍団の削除"},
    {40004, "軍団再編成"},        {40005, "軍団の移動中止"},    {40006, "軍団の輸送"},
    {40007, "軍団の展開"},        {40008, "軍団内部隊編集"},    {40009, "軍団間の部隊移動"},
    {40012, "戦闘"},              {40014, "爆撃"},              {40015, "変形"},
    {40016, "武装交換"},          {40017, "占領"},              {40018, "行動中止"},
    {40020, "コンピュータの行動後終了"},
};

}  // namespace

const MenuTable* FrameMenu(int id)
{
    for (const MenuTable& menu : kFrameMenus)
        if (menu.id == id)
            return &menu;
    return nullptr;
}

// Compares the characters, not the pointers, so the match is exact and case-sensitive.
const MenuTable* NamedMenu(std::string_view name)
{
    for (const MenuTable& menu : kNamedMenus)
        if (name == menu.name)
            return &menu;
    return nullptr;
}

// Command 10 has two key sequences, so a search from command to key can find more than one entry.
std::span<const Accelerator> AcceleratorTable() { return kAccelerators; }
// The span includes the separators, so callers must test the image against kToolSeparator before
// using it as an index into the strip.
std::span<const ToolButton> ToolbarLayout() { return kToolbar; }

// A separator's command 0 has no row, so asking for its text gives null.
const char* StringTableText(int id)
{
    for (const StringEntry& entry : kStrings)
        if (entry.id == id)
            return entry.text;
    return nullptr;
}

}  // namespace res

// The command ids of the frame's menus, tool bar, accelerators and test popup.
#pragma once

namespace cmd {

inline constexpr int kHelp = 1;                 ///< "ﾄﾋﾟｯｸの検索(&H)", F1
inline constexpr int kExit = 2;                 ///< "終了(&X)"
inline constexpr int kAbout = 3;                ///< "バージョン情報(&A)..."
inline constexpr int kTile = 5;                 ///< "並べて表示"
inline constexpr int kCascade = 6;              ///< "重ねて表示"
inline constexpr int kArrangeIcons = 7;         ///< "アイコン整列"
inline constexpr int kCloseChildren = 8;        ///< sent by the closing question
inline constexpr int kCloseAllInfo = 9;         ///< "全Info閉じる"
inline constexpr int kEndPlayerAction = 10;     ///< "プレイヤーの行動終了"
inline constexpr int kTurnUpdate = 11;          ///< command 10 in the tactics phase
inline constexpr int kThinkByUser = 12;         ///< test popup "ユーザーが指示"
inline constexpr int kThinkByComputer = 13;     ///< test popup "ｺﾝﾋﾟｭﾀｰ が指示"
inline constexpr int kTestTacticsThink = 14;    ///< test popup "テスト 戦術思考"
inline constexpr int kTestStrategyThink = 15;   ///< test popup "テスト 戦略思考"
inline constexpr int kTestPopup = 16;           ///< second key of the test gesture
inline constexpr int kTestArm = 17;             ///< first key of the test gesture
inline constexpr int kTroopTest = 18;           ///< test popup "部隊情報ウィンドウ"
inline constexpr int kOpenCommandLine = 19;     ///< posted at start-up with a command line
inline constexpr int kNewGame = 20;             ///< "新規ゲーム(&N)..."
inline constexpr int kLoadGame = 21;            ///< "ゲーム再開(&O)..."
inline constexpr int kOpenFile = 22;            ///< tool bar "ファイルを開く"
inline constexpr int kSaveAs = 23;              ///< "名前をつけて保存(&A)..."
inline constexpr int kEmergencySave = 25;       ///< "緊急中断"
inline constexpr int kEmergencyResume = 26;     ///< "緊急中断の再開"
inline constexpr int kOverwriteSave = 28;       ///< "上書き保存(&S)"
inline constexpr int kWorldMap = 33;            ///< "世界地図(&W)"
inline constexpr int kViewMap = 35;             ///< "戦場拡大地図(&V)"
inline constexpr int kLineMap = 36;             ///< "参照地図(&L)"
inline constexpr int kHQMap = 38;               ///< "HQマップ"
inline constexpr int kEnter = 39;               ///< Enter: does nothing
inline constexpr int kUnitTable = 40;           ///< "兵器表"; the table windows run 40..49
inline constexpr int kWeaponTable = 41;         ///< "武装表"
inline constexpr int kPilotTable = 42;          ///< "部隊長表"
inline constexpr int kTerrainTable = 43;        ///< "地形表"
inline constexpr int kDivisionTable = 44;       ///< "戦闘軍団表"
inline constexpr int kAreaTable = 45;           ///< "地域表"
inline constexpr int kMoveTypeTable = 46;       ///< "移動型式表"
inline constexpr int kTroopTable = 47;          ///< "戦闘部隊表"
inline constexpr int kCampTable = 48;           ///< "陣営表"
inline constexpr int kHistoryTable = 49;        ///< "戦歴表"
inline constexpr int kMusicOnOff = 53;          ///< tool bar "音ON/OFF"
inline constexpr int kViewSize6 = 60;           ///< view-map sizes 60..63 (Ctrl+1..4)
inline constexpr int kViewSize3 = 63;
inline constexpr int kFormDivision = 90;        ///< "軍団作成"
inline constexpr int kToggleFog = 92;           ///< test popup "ブラインド切り換え"
inline constexpr int kOptions = 93;             ///< "オプション..."
inline constexpr int kEndingTest = 94;          ///< test popup "エンディング"
inline constexpr int kCampSwitchFirst = 111;    ///< test popup "国切り替え": camp = id - 110
inline constexpr int kCampSwitchLast = 118;
inline constexpr int kHighRadar = 212;          ///< the sight layers 212..215
inline constexpr int kSonar = 215;
inline constexpr int kRealHexes = 280;          ///< "リアル"
inline constexpr int kSimpleHexes = 281;        ///< "シンプル"
inline constexpr int kHexFrames = 282;          ///< "ヘックス枠"
inline constexpr int kWithdrawDivision = 289;   ///< "軍団撤退..."
inline constexpr int kNextTroop = 311;          ///< "次部隊", Ctrl+N
inline constexpr int kTroopModeFirst = 312;     ///< troop command mode without a menu item
inline constexpr int kDivisionDelete = 40003;   ///< "軍団の削除"
inline constexpr int kDivisionReform = 40004;   ///< "軍団再編成"
inline constexpr int kDivisionStop = 40005;     ///< "軍団の移動中止"
inline constexpr int kDivisionTransport = 40006;///< "軍団の輸送"
inline constexpr int kDivisionDeploy = 40007;   ///< "軍団の展開"
inline constexpr int kDivisionEditTroops = 40008;///< "軍団内部隊編集"
inline constexpr int kDivisionMoveTroops = 40009;///< "軍団間の部隊移動"
inline constexpr int kBattle = 40012;           ///< tool bar "戦闘"
inline constexpr int kBomb = 40014;             ///< "爆撃"
inline constexpr int kTransform = 40015;        ///< "変形"
inline constexpr int kArmament = 40016;         ///< "武装交換"
inline constexpr int kOccupy = 40017;           ///< "占領"
inline constexpr int kStopAction = 40018;       ///< "行動中止"
inline constexpr int kComputerFinishesTurn = 40020; ///< "コンピュータ実行後行動終了"
inline constexpr int kThinkPause = 40022;       ///< Ctrl+F2: pause or resume a computer run
inline constexpr int kReconSatellite = 40023;   ///< test popup "偵察衛星"

}  // namespace cmd

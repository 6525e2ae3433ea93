// The battle menu and the processing dialog, offscreen: refusing a reinforcement drops it with
// its cargo at the start, and the processing dialog resolves the contested areas tick by tick.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <string>

#include "data/alliances.h"
#include "data/fixed_field.h"
#include "data/game_block.h"
#include "data/rule_functions.h"
#include "plat/sjis.h"
#include "rules/area_battle.h"
#include "rules/area_resolution.h"
#include "shell/qt/modal_loop.h"
#include "rules/qt/area_processing_dialog.h"
#include "rules/qt/battle_menu_dialog.h"

namespace {

// Drives the battle menu and the processing dialog against game tables that each test builds from
// nothing. FreshTables resets the shared globals, AddDivision fills division slots, and the test
// then opens a dialog and reads the outcome from its controls and from the same globals.
// FreshTables therefore has to run before the first AddDivision. Division and camp numbers are
// one-based while their arrays start at zero, so division 3 is Divisions[2].
constexpr int kArea = 27;
constexpr int kPlayer = 1;

void FreshTables()
{
    for (int kind = 0; kind < kDataBlockKinds; ++kind) {
        FreeDataBlock(kind);
        AllocDataBlock(kind);
    }
    std::memset(&TheGameState, 0, sizeof(GameState));
    std::memset(&TheBattleRecord, 0, sizeof(BattleRecord));
    TheGameState.playerCamp = kPlayer;
    PlayerCampWork = kPlayer;
    // Each camp gets its own bit alone, so no two camps are allied and camps 1 and 2 can meet as
    // enemies. The array is indexed by the camp number itself, not by number minus one.
    for (int camp = 1; camp <= kCampCount; ++camp) CampAllianceWork[camp] = uint8_t(GetCampBit(camp));
    // Names use the zero-based area index, so area 27 is "A27". The checks on the window texts
    // rely on this.
    for (int a = 0; a < kAreaCount; ++a) StoreFieldText(Areas[a].name, sizeof(Area::name), "A" + std::to_string(a));
}

Division& AddDivision(int no, int camp, int type, int area, bool holds)
{
    Division& d = Divisions[no - 1];
    // The slot is cleared first, so links such as cargo and carrier must be set after this call or
    // they are lost.
    d = {};
    d.camp = uint8_t(camp);
    d.type = uint8_t(type);
    d.areaX = int8_t(area % kAreaColumns);
    d.areaY = int8_t(area / kAreaColumns);
    // A holding division has -1 in both goals. A moving one aims one column to the right: with
    // areaX 3 this line puts 4 into both goals, and the next line then corrects goalY to the
    // division's own row.
    d.goalX = d.goalY = holds ? -1 : int8_t(d.areaX + 1);
    if (!holds) d.goalY = d.areaY;
    StoreFieldText(d.name, sizeof(d.name), "D" + std::to_string(no));
    return d;
}

template <typename Control>
Control* Item(const BattleMenuDialog& dialog, int id)
{
    return qobject_cast<Control*>(dialog.Controls().GetDlgItemWnd(id));
}

}  // namespace

class BattleDialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void RefusingAReinforcementDropsItAndItsCargoAtTheStart()
    {
        FreshTables();
        AddDivision(1, kPlayer, kDivisionArmy, kArea, true);
        AddDivision(2, 2, kDivisionArmy, kArea, false);
        AddDivision(3, kPlayer, kDivisionNavalHeli, kArea + 1, true);  // joins from the right
        AddDivision(4, kPlayer, kDivisionArmy, kArea + 1, true);
        // The carrying link is stored on both sides with one-based numbers: division 3 lists 4 as
        // cargo, and division 4 names 3 as its carrier.
        Divisions[2].cargo[0] = 4;
        Divisions[3].carrier = 3;
        SetupAreaBattle(kArea, kPlayer);

        BattleMenuDialog dialog;
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("戦闘選択"));
        QCOMPARE(Item<QLineEdit>(dialog, kBattleMenuTitleId)->text(),
                 QString::fromStdString("A27" + std::string("防衛作戦")));
        QListWidget* centre = Item<QListWidget>(dialog, 115);
        QListWidget* right = Item<QListWidget>(dialog, 116);
        // Divisions 1 and 2 stand in the area itself; 3 and its cargo 4 wait in the neighbouring
        // area's list, the cargo marked with a plus.
        QCOMPARE(centre->count(), 2);
        QCOMPARE(right->count(), 2);
        QCOMPARE(right->item(0)->text(), QStringLiteral("D3"));
        QCOMPARE(right->item(1)->text(), QStringLiteral("+D4"));
        QPushButton* reinforce = Item<QPushButton>(dialog, kBattleMenuReinforceId);
        QVERIFY(!reinforce->isEnabled());

        centre->setCurrentRow(0);
        QVERIFY2(!reinforce->isEnabled(), "a division in the area has nothing to refuse");
        right->setCurrentRow(1);
        QVERIFY2(!reinforce->isEnabled(), "a carried division goes with its carrier");
        right->setCurrentRow(0);
        QVERIFY(reinforce->isEnabled());
        QCOMPARE(reinforce->text(), QStringLiteral("援軍拒否"));
        QTest::mouseClick(reinforce, Qt::LeftButton);
        QCOMPARE(reinforce->text(), QStringLiteral("援軍"));
        // The coming flags are zero-based, so entries 2 and 3 are divisions 3 and 4. One click on
        // the carrier clears both.
        QCOMPARE(dialog.State().coming[2], uint8_t(0));
        QCOMPARE(dialog.State().coming[3], uint8_t(0));
        QCOMPARE(right->item(0)->background().color(), right->palette().base().color());

        QTest::mouseClick(Item<QPushButton>(dialog, kBattleMenuStartId), Qt::LeftButton);
        QCOMPARE(dialog.result(), kBattleMenuStart);
        QCOMPARE(int(TheBattleRecord.participants[0].division), 1);
        QCOMPARE(int(TheBattleRecord.participants[1].division), 2);
        // Only the two divisions in the area take part; camp 0 marks the slots the refused pair
        // would have filled.
        QCOMPARE(int(TheBattleRecord.participants[2].camp), 0);
        QCOMPARE(int(TheBattleRecord.participants[3].camp), 0);
    }

    void TheProcessingDialogResolvesAreaAfterAreaAndStartsTheWeek()
    {
        FreshTables();
        for (int area : {5, 50}) {
            Areas[area].flags |= kAreaContested;
            AddDivision(area == 5 ? 1 : 3, kPlayer, kDivisionArmy, area, true);
            AddDivision(area == 5 ? 2 : 4, 2, kDivisionArmy, area, false);
        }
        // Two hostile capitals away from the fights, so the week that follows goes on.
        for (const auto& [camp, area] : {std::pair{kPlayer, 63}, std::pair{2, 56}}) {
            // capitalArea is stored as index plus one, so camp 1 gets 64 for area 63, while
            // capitalOf holds the plain camp number.
            Camps[camp - 1].capitalArea = uint8_t(area + 1);
            Areas[area].capitalOf = uint8_t(camp);
            Areas[area].owner = uint8_t(camp);
        }
        TheGameState.phase = kPhaseOthers;
        SetModalHook([](QWidget&) { return 1; });  // the industry box at the end answers OK
        AreaProcessingDialog dialog;
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("他国処理"));
        auto* text = dialog.findChild<QLabel*>(QString::number(kAreaProcessingTextId));
        QVERIFY(text != nullptr);
        dialog.show();
        QVERIFY2(Areas[5].flags & kAreaContested, "nothing happens before the first tick");
        // The waits run the event loop, which lets the dialog's ticks fire; until then nothing has
        // been resolved.
        QTRY_VERIFY_WITH_TIMEOUT(!(Areas[5].flags & kAreaContested), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.result(), int(QDialog::Accepted), 5000);
        QVERIFY(!(Areas[50].flags & kAreaContested));
        // The text stays at the area resolved last, which shows that 5 came before 50.
        QCOMPARE(text->text(), QStringLiteral("A50 処理"));
        QCOMPARE(int(TheGameState.phase), int(kPhaseStrategy));
        QCOMPARE(int(History->count), 3);  // one entry per resolved area, then the end of the week
        SetModalHook(nullptr);
    }
};

QTEST_MAIN(BattleDialogsTest)
#include "rules_battle_dialogs_test.moc"

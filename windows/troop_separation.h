// The separation calculator: members of two troops of one unit type and pack moved one at a
// time, and the troops' experience, fuel, strengths and ammunition shared out by the new
// head counts. Only its commit writes the troops.
#pragma once

#include <functional>

/// The two troops of a separation.
enum SeparationSide : int {
    kSeparationFirst = 0,   ///< the acting troop, shown on the right
    kSeparationSecond = 1,  ///< the target troop, shown on the left
};

inline constexpr int kNoSeparationTroop = 0xFFFF;  ///< a troop index meaning none
inline constexpr int kMaxSeparationValue = 2559;   ///< level 9, "exp" 255, as one number
inline constexpr int kSeparationLevelMax = 9;      ///< the level gauge's full scale

struct SeparationExperience {
    int level = 0;
    int exp = 0;
};

class TroopSeparation {
public:
    /// `SetSeparationPair`: 1 when both troop indexes are live, differ, share unit type and
    /// pack, and hold at least one member between them; takes their member counts.
    int SetSeparationPair(int first, int second);

    int CanMoveToSecond() const;
    int CanMoveToFirst() const;
    /// One member first → second; 1 when it moved.
    int MoveMemberToSecond();
    /// One member second → first; 1 when it moved.
    int MoveMemberToFirst();

    /// `SplitExperience`: the side's level and "exp" after sharing by the working counts.
    SeparationExperience SplitExperience(int side) const;
    /// `SplitAmmo`: the side's ammunition of weapon slot 0..4 after sharing.
    int SplitAmmo(int side, int slot) const;
    /// `CommitSeparation`: writes both troops (a troop left without members is removed);
    /// 1 when members moved, 0 (nothing written) when none did.
    int CommitSeparation();

    int Troop(int side) const { return troop_[side]; }
    int Count(int side) const { return count_[side]; }
    int UnitTypeNo() const { return unitType_; }
    int Pack() const { return pack_; }

private:
    int Total() const { return count_[kSeparationFirst] + count_[kSeparationSecond]; }
    int MemberMax() const;
    bool Moved() const;
    void SplitFuel() const;
    void SplitMemberStrengths() const;

    int troop_[2] = {kNoSeparationTroop, kNoSeparationTroop};
    int count_[2] = {};
    int unitType_ = 0;
    int pack_ = 0;
};

/// `RunSeparationDialog`'s steps around the player: nothing when the pair is refused (0);
/// else `dialog` runs over the calculator and answers 1 for OK, 0 for Cancel; OK answers
/// the commit.
int RunSeparation(int first, int second, const std::function<int(TroopSeparation&)>& dialog);

// The candidate list of the boarding and unloading dialogs: the carriers a division may board
// in its area, or the divisions it carries that may land there.
#pragma once

#include <functional>
#include <string>

inline constexpr int kMaxDivisionCandidates = 6;  ///< further candidates are not offered

class DivisionCandidateList {
public:
    /// `SetDivisionListSubject`: 1 when division number `divisionNo` is in use; the list
    /// starts empty.
    int SetDivisionListSubject(int divisionNo);
    /// `ListCarrierDivisions`: the placed divisions of the subject's camp in its area, in
    /// number order, that can take it aboard; none while the subject is heading somewhere,
    /// off the map or carrying a division. Answers the count.
    int ListCarrierDivisions();
    /// `ListCarriedDivisions`: the divisions the subject carries that may land in its area.
    int ListCarriedDivisions();

    int GetDivisionListCount() const { return count_; }
    /// `GetDivisionListName`: the listed division's name (Shift-JIS, at most 16 bytes);
    /// empty for a row outside the list.
    std::string GetDivisionListName(int row) const;
    /// The listed division's number; 0 for a row outside the list.
    int ListedDivision(int row) const;
    /// `SetDivisionListChoice`: the row OK was pressed on.
    void SetDivisionListChoice(int row) { chosen_ = row; }
    /// `BoardListedDivision`: the subject boards the chosen carrier; 1 done.
    int BoardListedDivision() const;
    /// `UnloadListedDivision`: the chosen carried division lands; 1 done.
    int UnloadListedDivision() const;

private:
    void Add(int divisionNo);

    int subject_ = 0;  ///< division number
    int area_ = -1;    ///< the subject's area index
    int listed_[kMaxDivisionCandidates] = {};
    int count_ = 0;
    int chosen_ = -1;
};

enum class DivisionListUse { kBoard, kUnload };

/// The steps of `ShowBoardDivisionDialog` and `ShowUnloadDivisionDialog` around the player:
/// the list filled for `use`; `dialog` answers the row chosen with OK, or -1 for Cancel (and
/// for OK without a selection); a listed row boards or unloads. Answers 1 when that was done.
int RunDivisionList(int divisionNo, DivisionListUse use, const std::function<int(const DivisionCandidateList&)>& dialog);

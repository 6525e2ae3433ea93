// The division builder: the one model the division formation dialogs work on. It loads a
// division or prepares a new one, offers the unit types and commanders that fit, adds troops
// against the camp's budget, removes them with a refund and commits the result. Texts it hands
// out and takes are Shift-JIS, as the table fields hold them.
#pragma once

#include <cstdint>

#include "data/force_types.h"

inline constexpr int kBuilderPilots = 122;    ///< commanders 0..121 may lead a formed troop
inline constexpr int kNameFieldBytes = 16;    ///< troop and division names
inline constexpr int kUnitNameBytes = 24;

// Setup and state.
void SetBuilderDivision(int division);  ///< division number; 0 = a new division
void SetBuilderDivType(int type);       ///< the type of a new division
void InitDivBuilder();
int GetBuilderDivision();      ///< the division index (0-based) written at commit; -1 none free
int GetBuilderArea();          ///< area index + 1
int IsBuilderEditing();
int IsEditedDivisionEmpty();
const char* GetBuilderCaption();
const char* GetBuilderDivName();
void SetBuilderDivName(const char* name);
int32_t GetBuilderBudget();
int GetBuilderTroopCount();
int IsBuilderDivisionFull();
int IsBuilderEmpty();
void DecBuilderTroopCount();
void RestoreTroopSerial();

// Slots.
void SetBuilderSlot(int slot);
int GetBuilderSlot();
const char* GetBuilderSlotName();
void SetBuilderSlotName(const char* name);
const char* GetSlotTroopName(int slot);
const char* GetSlotUnitTypeName(int slot);
const char* MakeBuilderTroopName(int advance);
const char* GetBuilderUnitTypeText();
/// The unit type, troop number, commander and new flag of slot 0..19 (tests and dialogs).
struct BuilderSlotView {
    int unitType, troop, pilot, isNew;
};
BuilderSlotView GetBuilderSlotView(int slot);

// Unit-type list (rows 0-based over the offered unit types).
void BuildUnitTypeList();
int GetUnitTypeListCount();
/// Whether development entry row - 1 (row 1..128) is offered.
int IsUnitTypeRowAvailable(int row);
int GetUnitTypeListEntry(int row);
const char* GetUnitTypeRowName(int row);
int GetUnitTypeRowPrice(int row);
int GetUnitTypeRowKind(int row);
int IsUnitTypeRowTooDear(int row);

// Commander list.
void BuildPilotList(int unitType);
int GetPilotListCount();
int GetPilotListEntry(int row);
int IsPilotListRowSet(int row);
const char* GetPilotListName(int row);
const char* GetPilotRowJobName(int row);
int IsPilotJobFit(int unitTypeRow, int pilotRow);
int ReturnSlotPilot(int slot);

// Changes.
int AddBuilderTroop(int unitTypeRow, int pilotRow);
void RemoveBuilderSlot(int slot);
void CommitDivision();

// Operations the computer player shares.
int GetDivisionLimit();
int CampHasUnitTypeForDivType(int camp, int divisionType);
/// The camp's next default troop name into `text` (at least 17 bytes), terminated.
void MakeTroopName(int camp, char* text, int advance);
/// The first free division index, -1 when all 128 records are in use.
int FindFreeDivision();
/// The first free troop number from `start` below 860, else 0.
int FindFreeTroopSlot(int start);
int HasCarriedDivisions(int division);
void WriteDivisionRec(int camp, int division, const char* name, int unused, int type, int column, int row,
                      int troopCount, const uint16_t* troops);

/// Forgets the builder's state (between tests).
void ResetDivBuilder();

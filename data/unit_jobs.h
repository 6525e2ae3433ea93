// Which commanders fit which unit types and division types.
#pragma once

/// The commander job (PilotJob) a unit type needs, from its troop class in the unit
/// index read as a signed byte: classes 16..20 "ヘリ", 21..33 "車長", else "全般".
/// 0 for a number outside 1..896.
int GetUnitTypeJob(int unitType);

/// 1 when commander `pilotNo` may serve in a division of `divisionType` (0..4):
/// commander 0 always; else by the commander's job ("全般" any type, "車長" army,
/// "ヘリ" army and naval helicopters, "機長" air force and naval air, "艦長" navy).
/// 0 for a commander outside 0..249 or any other job.
int IsPilotFitDivision(int divisionType, int pilotNo);

// Moves towards the blocks of most value, ring moves beside the own group, and transformation.
#pragma once

/// `ChooseMoveStyle`: moves troop index `troop` by its Mark's style; 1 when an order was queued.
int ChooseMoveStyle(int troop, int ringMoves);
/// `ThinkMoveTroopByStyle`: moves the troop towards the best block by `style`'s bits.
int ThinkMoveTroopByStyle(int troop, int style);
/// `ThinkPickHexInBlock`: queues `action` at the farthest good hex of `block` (its middle 4 × 4
/// with `innerOnly`), or a move towards it; works on the caller's range grid and refuel check.
int ThinkPickHexInBlock(int troop, int block, int innerOnly, int action);
/// `ThinkRingMove`: an aircraft moved near at least 3 of its own active troops, clear of enemies.
int ThinkRingMove(int troop);
/// `RateTransformNeed`: 0 cannot transform now, 1 the block of (x, y) calls for it, 2 the troop
/// is worn or the block quiet.
int RateTransformNeed(int troop, int x, int y);
/// `CheckBlockForTransform`: 0 or 1 by the block of (x, y) and the troop's condition.
int CheckBlockForTransform(int troop, int x, int y);
/// `GetBlockMinReach`: the block's least distance to own supply bases that `supplyMask` selects,
/// at most 99.
int GetBlockMinReach(int block, int supplyMask);
/// `IsFuelShortForBlock`: 1 when the troop's fuel margin is short for the block.
int IsFuelShortForBlock(int troop, int block, int supplyMask);

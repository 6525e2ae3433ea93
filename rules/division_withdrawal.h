// Division withdrawal from a battle: to the area a division came from or to a neighbour, and
// the automatic withdrawal of weak computer camps.
#pragma once

/// `WithdrawToOrigin`: division index `division` withdraws to the area it came from; 1 done.
int WithdrawToOrigin(int division);
/// `WithdrawToNeighbour`: division index `division` withdraws to the best neighbour; 1 done.
int WithdrawToNeighbour(int division);
/// `AutoWithdrawWeakCamps`: withdraws the computer camps too weak to fight on; answers the
/// number of divisions withdrawn.
int AutoWithdrawWeakCamps();

// Drawing the world overview of the world map.
#pragma once

/// Draws the whole world into the world overview picture and recounts the buildings
/// of every area (after a map or a game was opened).
void BuildWorldOverview();

// Drawing the world overview of the world map: a service of the displays. The program draws
// the picture and then recounts the buildings of every area; headless games only recount, so
// they hold the same building counts.
#pragma once

/// `BuildWorldOverview`: draws the whole world into the world overview picture, 2 × 2 pixels a
/// hex, and recounts the buildings of every area (after a map or a game was opened).
void BuildWorldOverview();

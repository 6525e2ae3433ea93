// What the troop deployment window does to the game when it closes.
#pragma once

/// `PlaceArrivingWaves`: places the listed camp's arriving divisions, then the other camps',
/// as "自動配置" followed by closing the window does.
void PlaceArrivingWaves();

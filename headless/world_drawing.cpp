// Headless world overview: there is no picture to draw; the building counts it ends with are
// made all the same, since the area worth and the world map read them.
#include "display/world_drawing.h"

#include "data/area_summaries.h"
#include "headless/recorder.h"

void BuildWorldOverview()
{
    headless::UiRecorder().Notice("BuildWorldOverview");
    CountAreaBuildings();
}

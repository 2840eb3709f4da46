// How the truck drives, measured on a flat test ground: prints the table the README quotes.
// Exit status 1 when a figure is out of its range.

#include <cstdio>

#include "app/truck_proving_ground.h"
#include "engine/core/runtime.h"

int main() {
    engine::Runtime runtime;
    TruckProvingGround ground(runtime);
    bool allInRange = true;
    std::printf("| figure | measured | range |\n|---|---|---|\n");
    for (const TruckFigure& figure : ground.figures()) {
        std::printf("| %s | %.2f %s | %s%s |\n", figure.name.c_str(), figure.value, figure.unit.c_str(),
                    figure.range.c_str(), figure.inRange ? "" : " **out of range**");
        allInRange = allInRange && figure.inRange;
    }
    return allInRange ? 0 : 1;
}

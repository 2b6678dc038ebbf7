#pragma once
// A repair scene for tests with every object the repair controller, the drag tool and the
// contact counters name, laid out like the real one: marks on the aeroplane, tools in the tray,
// dialogs off screen. Uses the harness's "test" and "repair" sprite collections.
#include <string>

namespace test {

std::string repairSceneJson();

// Layers of the marks and tools in that scene.
inline constexpr int kSprayLayer = 8, kBrushLayer = 13, kClothLayer = 14, kDusterLayer = 15, kDirtLayer = 12;

}  // namespace test

#pragma once
// The costing screens in the program's screen registry.
namespace pcp {

class ScreenRegistry;

void registerCostingScreens(ScreenRegistry& registry);

}  // namespace pcp

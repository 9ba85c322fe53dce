#pragma once

namespace pcp {

class ScreenRegistry;

// The production screens: the raw-material write-off by formula, the rails,
// the shift calendar and the rails' timeline.
void registerProductionScreens(ScreenRegistry& registry);

}  // namespace pcp

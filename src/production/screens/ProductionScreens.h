#pragma once

namespace pcp {

class ScreenRegistry;

// The production screens: the raw-material write-off by formula, the rails
// and the shift calendar.
void registerProductionScreens(ScreenRegistry& registry);

}  // namespace pcp

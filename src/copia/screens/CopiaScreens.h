#pragma once

namespace pcp {

class ScreenRegistry;

// The backup and the check of the company's data.
void registerCopiaScreens(ScreenRegistry& registry);

}  // namespace pcp

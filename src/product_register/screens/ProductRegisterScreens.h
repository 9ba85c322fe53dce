#pragma once
// Registers the product register's screens in a screen registry.
namespace pcp {

class ScreenRegistry;

void registerProductRegisterScreens(ScreenRegistry& registry);

}  // namespace pcp

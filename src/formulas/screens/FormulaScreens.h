#pragma once
// The formula screens in the program's screen registry (the register, the
// consultation, the sheet, the family query and the two label screens),
// built on the company store each time it is opened.
namespace pcp {

class ScreenRegistry;

void registerFormulaScreens(ScreenRegistry& registry);

}  // namespace pcp

#pragma once
// The formula register in the program's screen registry ("TfoCadFormula"),
// built on the company store each time it is opened.
namespace pcp {

class ScreenRegistry;

void registerFormulaScreens(ScreenRegistry& registry);

}  // namespace pcp

#pragma once

namespace pcp {

class ScreenRegistry;

// The stock utilities: the average-cost update, the balances by product.
void registerStockScreens(ScreenRegistry& registry);

}  // namespace pcp

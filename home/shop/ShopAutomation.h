#pragma once
// The shop for scripts and the dump: the member "shop" and the command `shop-scroll-to NO`.
namespace ItemShopScene::ShopAutomation {

void Register();

}  // namespace ItemShopScene::ShopAutomation

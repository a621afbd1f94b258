// PurchaseListener: who hears how a purchase ended. Exactly one of the three
// notifications follows each purchase, on the main thread. The product
// carries at least the game's product name ("kubi", "cooler").
#pragma once

#include <string>

struct PurchaseProduct {
    std::string name;
    // The store's identifier behind the name (a build setting).
    std::string storeId;
    // What the player knows the pack by.
    std::string displayName;
};

class PurchaseListener {
public:
    virtual ~PurchaseListener() = default;
    virtual void onPurchaseSucceeded(const PurchaseProduct& product) = 0;
    virtual void onPurchaseFailed(const PurchaseProduct& product, const std::string& message) = 0;
    virtual void onPurchaseCancelled(const PurchaseProduct& product) = 0;
};

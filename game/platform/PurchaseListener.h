// PurchaseListener: who hears how a purchase ended. Exactly one of the three
// notifications follows each purchase, on the main thread. The product
// carries at least the game's product name ("kubi", "cooler"), and a success
// the store's token of that payment. A store may also report a success that
// was not asked for in this process: a payment it delivers again because it
// was never acknowledged (PurchaseService::acknowledge).
#pragma once

#include <string>

struct PurchaseProduct {
    std::string name;
    // The store's identifier behind the name (a build setting).
    std::string storeId;
    // A success's purchase token: the store's name for this one payment, the
    // same each time it is delivered. Empty when the store gave none.
    std::string token;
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

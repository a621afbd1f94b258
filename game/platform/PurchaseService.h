// PurchaseService: the in-app purchase service of the host. Initialised at
// launch; the shop registers itself as the listener and buys the products by
// the game's names. The listener is not owned: whoever registers clears it
// (setListener(nullptr)) before going away.
#pragma once

#include <memory>
#include <string>

#include "game/platform/PurchaseListener.h"

class PurchaseService {
public:
    virtual ~PurchaseService() = default;

    virtual void initialize() = 0;
    virtual void setListener(PurchaseListener* listener) = 0;
    // One notification to the listener follows, later, on the main thread.
    virtual void purchase(const std::string& productName) = 0;
    // The game holds the payment of this token for good (its grant is on
    // disk): a store stops delivering it again. Nothing by default.
    virtual void acknowledge(const std::string& /*token*/) {}

    // The store product behind a game product name; empty storeId when unknown.
    static PurchaseProduct productFor(const std::string& productName);

    // The service the game calls; none (UnavailablePurchases) until the host installs one.
    static PurchaseService& shared();
    // Null puts back the absent service.
    static void install(std::unique_ptr<PurchaseService> service);
};

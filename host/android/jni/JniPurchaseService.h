// JniPurchaseService: the in-app purchase service of the Android host. The
// game's calls go to the app's purchase class (java_classes::purchase_service)
// by the store's product identifiers; the store's answers come back through
// that class's natives, on the store's threads, and are carried to the main
// thread, where the listener hears them with the game's product names.
//
// The Java side delivers every purchase it has not been told to acknowledge
// again after initialize(), as successes: acknowledge(token) tells it.
#pragma once

#include <functional>
#include <string>

#include "game/platform/PurchaseService.h"

class JniPurchaseService : public PurchaseService {
public:
    JniPurchaseService();
    ~JniPurchaseService() override;

    void initialize() override;
    void setListener(PurchaseListener* listener) override { listener_ = listener; }
    // A product the game does not sell, or a purchase class that cannot be
    // called, fails at the next frame: the listener always hears once.
    void purchase(const std::string& productName) override;
    void acknowledge(const std::string& token) override;

    // The store's answers, from any thread, by store product identifier.
    static void succeeded(std::string storeId, std::string token);
    static void failed(std::string storeId, std::string message);
    static void cancelled(std::string storeId);

    // The game's product behind a store identifier: an empty name when the
    // game sells nothing under it.
    static PurchaseProduct productOfStoreId(const std::string& storeId);

private:
    // Runs tell on the main thread with the listener of the installed service, if any.
    static void tellListener(std::function<void(PurchaseListener&)> tell);

    PurchaseListener* listener_ = nullptr;
};

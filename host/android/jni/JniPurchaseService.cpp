#include "host/android/jni/JniPurchaseService.h"

#include <functional>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "host/android/jni/JavaClasses.h"
#include "host/android/jni/JniEnvironment.h"

namespace {

// The installed service; only the main thread reads or changes it.
JniPurchaseService* current = nullptr;

constexpr const char* kGameProducts[] = {"kubi", "cooler"};
constexpr const char* kUnavailable = "unavailable";

}  // namespace

void JniPurchaseService::tellListener(std::function<void(PurchaseListener&)> tell) {
    engine::MainThreadQueue::instance().post([tell = std::move(tell)] {
        if (current && current->listener_) tell(*current->listener_);
    });
}

JniPurchaseService::JniPurchaseService() { current = this; }

JniPurchaseService::~JniPurchaseService() {
    if (current == this) current = nullptr;
}

void JniPurchaseService::initialize() {
    jni::callStaticVoid(java_classes::purchase_service, java_methods::purchase_initialize);
}

void JniPurchaseService::purchase(const std::string& productName) {
    const PurchaseProduct product = productFor(productName);
    if (!product.storeId.empty() &&
        jni::callStaticVoid(java_classes::purchase_service, java_methods::purchase_purchase,
                            {product.storeId}))
        return;
    tellListener([product](PurchaseListener& listener) {
        listener.onPurchaseFailed(product, kUnavailable);
    });
}

void JniPurchaseService::acknowledge(const std::string& token) {
    jni::callStaticVoid(java_classes::purchase_service, java_methods::purchase_acknowledge,
                        {token});
}

PurchaseProduct JniPurchaseService::productOfStoreId(const std::string& storeId) {
    for (const char* name : kGameProducts) {
        PurchaseProduct product = productFor(name);
        if (!storeId.empty() && product.storeId == storeId) return product;
    }
    return PurchaseProduct{{}, storeId, {}, {}};
}

void JniPurchaseService::succeeded(std::string storeId, std::string token) {
    tellListener([storeId = std::move(storeId), token = std::move(token)](PurchaseListener& l) {
        PurchaseProduct product = productOfStoreId(storeId);
        product.token = token;
        l.onPurchaseSucceeded(product);
    });
}

void JniPurchaseService::failed(std::string storeId, std::string message) {
    tellListener([storeId = std::move(storeId), message = std::move(message)](PurchaseListener& l) {
        l.onPurchaseFailed(productOfStoreId(storeId), message);
    });
}

void JniPurchaseService::cancelled(std::string storeId) {
    tellListener([storeId = std::move(storeId)](PurchaseListener& l) {
        l.onPurchaseCancelled(productOfStoreId(storeId));
    });
}

// PromoRequest: the form post that redeems a promo code at the promo server
// ("data[Post][code]=<code>&data[Post][install]=<install id>" to
// http://<host>/api/vesprin). A server that knows no install field ignores
// it; one that does answers a repeat from the same install with the same
// reward, so an answer lost with the process is not lost for good. The host is a
// build setting (KK_PROMO_SERVER_HOST); the environment variable
// KK_PROMO_SERVER_HOST overrides it for tests and desktop play.
//
// The code goes out form-encoded, so a code holding '&', '=' or '%' stays one
// value; a code that no server could take (empty, too long, holding control
// characters or broken UTF-8) is refused before anything is sent.
#pragma once

#include <string>
#include <string_view>

#include "engine/io/HttpRequest.h"

namespace PromoRequest {

inline constexpr const char* kPath = "/api/vesprin";
inline constexpr const char* kCodeField = "data[Post][code]";
inline constexpr const char* kInstallField = "data[Post][install]";
inline constexpr const char* kHostVariable = "KK_PROMO_SERVER_HOST";
// Bytes of UTF-8; real codes are a dozen letters.
inline constexpr size_t kMaxCodeBytes = 64;

enum class Problem { None, Empty, TooLong, NotPrintable };

Problem check(std::string_view code);
// "http://<host>/api/vesprin".
std::string endpoint();
std::string body(std::string_view code, std::string_view installId);
// The POST for a code that passed check().
engine::HttpRequest make(std::string_view code, std::string_view installId);

}  // namespace PromoRequest

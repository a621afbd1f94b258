// One request for the HTTP client: where it goes and what it carries.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };

    std::string url;
    Method method = Method::Post;
    // Sent byte for byte as it stands; a POST without headers of its own goes
    // out as a form post ("application/x-www-form-urlencoded").
    std::string body;
    // Extra header lines, each "Name: value".
    std::vector<std::string> headers;
    // Handed back untouched in the reply, to tell requests apart.
    std::string tag;
};

}  // namespace engine

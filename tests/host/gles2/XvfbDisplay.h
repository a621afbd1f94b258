// XvfbDisplay: an X server of our own (Xvfb, drawing in memory) for a test
// that needs a real window. It takes the first free display number, so it
// never meets another program's server, and it ends with the object.
#pragma once

#include <memory>
#include <string>

#include "tests/support/ChildProcess.h"

namespace kk::testing {

class XvfbDisplay {
public:
    // A running server with one screen of that size and 24-bit colour, or
    // null with the reason (Xvfb's own output included) in `error`.
    static std::unique_ptr<XvfbDisplay> start(int width, int height, std::string& error);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // The display's name for DISPLAY (":3").
    const std::string& name() const { return name_; }

private:
    XvfbDisplay(std::unique_ptr<ChildProcess> server, std::string name, std::string log);
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
    std::string log_;
};

}  // namespace kk::testing

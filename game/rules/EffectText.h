// The artifact effect texts ("kouka") are data with one place for the effect
// size, such as "攻击力 +%.0f%%". They are filled here, never handed to printf:
// exactly one floating-point conversion (flags, width and precision allowed)
// takes the value, "%%" is a percent sign, and anything else, including a
// second conversion, is shown as the plain text it is.
#pragma once

#include <string>
#include <string_view>

class EffectText {
public:
    static std::string fill(std::string_view text, double value);
};

// How head counts, prices and rewards are shown: digits grouped in threes,
// and on request numbers of a million and more in units of ten thousand
// marked "m" ("1,235m").
#pragma once

#include <string>

class NumberFormat {
public:
    static std::string format(double value, bool shorten);
};

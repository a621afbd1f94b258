// A look at a TrueType or OpenType file before it is used: a file cut short
// still opens, and the glyphs whose outlines were cut off come out blank, so
// its table directory is checked against the file's length. The reason is
// for a message naming the file; empty when the file is whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

namespace FontFileCheck {

std::string problem(const std::vector<uint8_t>& bytes);

}  // namespace FontFileCheck

}  // namespace engine

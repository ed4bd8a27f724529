#pragma once
// The fuzz targets' entry points, each under its target's name (generated list).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace FuzzRegression {

struct Entry {
    std::string name;
    int (*feed)(const std::uint8_t* data, std::size_t size);
};

const std::vector<Entry>& Entries();

}  // namespace FuzzRegression

#pragma once
// JSON out through nlohmann-json, with singles as the number type so that a
// figure is written as its shortest text that reads back to the same single
// ("0.16666667", not 0.1666666716337204), and keys in the order written.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cli {

using Json =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// A figure for JSON: the single itself, or null when it is not a number.
Json json_figure(float value);

}  // namespace cli

// The host encoding that a dictionary's encoding name selects.
#pragma once

#include <cstdint>
#include <string>

// Names are compared byte for byte, letter case included; false for a name outside the table.
bool EncodingForDictionary(const std::string& name, uint32_t& encoding);

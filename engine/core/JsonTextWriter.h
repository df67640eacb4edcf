#pragma once
// Compact JSON text of a reflected value, for messages that a peer reads: members in declaration
// order (base fields first) with the field names as they stand, floats in their shortest form
// that reads back as the same float (0.1f is written 0.1, not 0.10000000149011612), and valid
// UTF-8 only. WriteJson builds a tree instead, whose objects sort their keys.
//
// What cannot be written as it stands is written in a safe form and named in `problems` ("Name:
// not valid UTF-8"): bytes that are not UTF-8 become U+FFFD, a non-finite number becomes null.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace Engine {

std::string WriteJsonText(const TypeInfo& type, const void* object,
                          std::vector<std::string>& problems);

}  // namespace Engine

// The account of a conversion as one JSON object, for scripts.
#pragma once

#include <string>

struct ConversionAccount;

// The account as JSON text. Bytes of the source that are not UTF-8 are
// replaced by U+FFFD, so the text is always valid UTF-8.
std::string AccountJson(const ConversionAccount& account);

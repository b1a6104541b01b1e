// The account of a conversion as one JSON object, for scripts.
#pragma once

#include <string>

struct ConversionAccount;
struct ConversionResult;
struct UndoResult;

// A conversion's result and account as JSON text. Bytes of the source that
// are not UTF-8 are replaced by U+FFFD, so the text is always valid UTF-8.
std::string AccountJson(const ConversionResult& result, const ConversionAccount& account);
// What an undo did, file by file, as JSON text.
std::string UndoJson(const UndoResult& result);

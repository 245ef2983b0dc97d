#pragma once
// The parsed request: a tree of heap nodes, each owning the nodes its array or
// object points to. Copies of JsonArray and JsonObject copy pointers only; they
// stay valid while the tree lives and never free what they point to.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace veltra {

enum class JsonType : std::int32_t { Null = 0, String = 1, Bool = 2, Number = 3, Array = 4, Object = 5 };

struct JsonValue;

using JsonArray = std::vector<JsonValue*>;
// std::u16string orders code unit by code unit, a shorter prefix first.
using JsonObject = std::map<std::u16string, JsonValue*>;

// Every node carries every payload; only the one matching `kind` is filled. The
// text, array and object of any other kind stay empty, so they may be read
// whatever the kind. Destroying a node does not touch its children: JsonFree does.
struct JsonValue {
    JsonType kind = JsonType::Null;
    std::u16string text;
    bool flag = false;
    double number = 0.0;
    JsonArray array;
    JsonObject object;
};

// Frees the node and its whole subtree. Null is allowed. It recurses once per
// nesting level, which the reader bounds (JsonMaxNestingDepth).
void JsonFree(JsonValue* node) noexcept;

struct JsonFreeDeleter {
    void operator()(JsonValue* node) const noexcept { JsonFree(node); }
};

using JsonTree = std::unique_ptr<JsonValue, JsonFreeDeleter>;

}  // namespace veltra

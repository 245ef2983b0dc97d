/*
 * Gives each fontconfig handle type a unique_ptr owner whose deleter calls the matching fontconfig
 * destroy function, so patterns, object sets and font sets are freed on every return path.
 */
#pragma once
// Owners of fontconfig's handles, one deleter per handle type.
#include <fontconfig/fontconfig.h>

#include <memory>

namespace veltra {

struct FcPatternRelease {
  void operator()(FcPattern* pattern) const noexcept { FcPatternDestroy(pattern); }
};
struct FcObjectSetRelease {
  void operator()(FcObjectSet* objects) const noexcept { FcObjectSetDestroy(objects); }
};
struct FcFontSetRelease {
  void operator()(FcFontSet* fonts) const noexcept { FcFontSetDestroy(fonts); }
};

using FcPatternOwner = std::unique_ptr<FcPattern, FcPatternRelease>;
using FcObjectSetOwner = std::unique_ptr<FcObjectSet, FcObjectSetRelease>;
using FcFontSetOwner = std::unique_ptr<FcFontSet, FcFontSetRelease>;

}  // namespace veltra

#pragma once
// The placeholder comment printed in the mentor boxes until mentors write their own.
#include "platform/text_codec.h"

namespace veltra {

// Three paragraphs in code page 949, each line ended by "\n": the first one line, the
// second and third two lines each.
struct MentorSample {
  NarrowText a;
  NarrowText b;
  NarrowText c;
};

const MentorSample& MentorSampleText();

}  // namespace veltra

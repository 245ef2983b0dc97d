/*
 * Builds the sample once, on the first call, as a function-local static of three Cp949Text
 * conversions, and returns that same object on every call.
 */
#include "term_report/mentor_sample_text.h"

namespace veltra {

const MentorSample& MentorSampleText() {
  static const MentorSample sample{
      Cp949Text("이번 학기 동안 꾸준히 학습하며 모든 단원에서 고르게 성취도를 높였습니다. 특히 계산 영역의 정확도가 "
                "눈에띄게 좋아졌습니다.\n"),
      Cp949Text("잘한 단원은 풀이과정을 설명하면서 핵심개념을 확실하게 다져두고,\n"
                "틀린 문제는 오답노트에 정리해 일주일 뒤 다시 풀어보세요.\n"),
      Cp949Text("어려운 유형은 쉬운 문제부터 차근차근 도전하면서 자신감을 키우고,\n"
                "최상 난이도 문제는 매주 두세 문제씩 꾸준히 풀어나갑시다.\n"),
  };
  return sample;
}

}  // namespace veltra

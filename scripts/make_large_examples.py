#!/usr/bin/env python3
"""Writes the two large example requests, whose content overflows the fixed
layout of the pages and so shows the continuation pages:

  examples/score_request_40.json   40 questions in nine question types
  examples/term_request_large.json 14 units of the middle-school course, one of
                                   them with 16 small units and 30 question
                                   types, and 30 study-count rows

Built on make_term_example.py, so that every figure agrees with the others.
Standard library only.  Usage: python3 scripts/make_large_examples.py
"""

import json
import os

import make_term_example as term

LEVELS = ["하", "중", "상", "최상"]

# Units of the middle-school mathematics curriculum, years 1 to 3, each with its
# small units.
COURSE = [
    ("소인수분해", ["소수와 합성수", "거듭제곱", "소인수분해", "최대공약수와 최소공배수"]),
    ("정수와 유리수", ["정수와 유리수의 뜻", "수의 대소 관계", "정수와 유리수의 덧셈과 뺄셈",
                   "정수와 유리수의 곱셈과 나눗셈"]),
    ("문자의 사용과 식의 계산", ["문자의 사용", "식의 값", "일차식의 계산"]),
    ("일차방정식", ["방정식과 항등식", "등식의 성질", "일차방정식의 풀이", "일차방정식의 활용"]),
    ("좌표평면과 그래프", ["순서쌍과 좌표", "그래프의 이해", "정비례와 반비례"]),
    ("기본 도형", ["점, 선, 면", "각의 성질", "위치 관계", "평행선의 성질"]),
    ("작도와 합동", ["간단한 도형의 작도", "삼각형의 작도", "삼각형의 합동 조건"]),
    ("평면도형의 성질", ["다각형의 내각과 외각", "원과 부채꼴", "부채꼴의 호의 길이와 넓이"]),
    ("입체도형의 성질", ["다면체와 회전체", "기둥의 겉넓이와 부피", "뿔과 구의 겉넓이와 부피"]),
    ("자료의 정리와 해석", ["줄기와 잎 그림", "도수분포표와 히스토그램", "상대도수"]),
    ("유리수와 순환소수", ["유리수와 소수", "순환소수", "순환소수의 분수 표현"]),
    ("식의 계산", ["지수법칙", "단항식의 곱셈과 나눗셈", "다항식의 덧셈과 뺄셈", "다항식의 곱셈과 나눗셈"]),
    ("일차부등식과 연립일차방정식", [
        "부등식의 뜻", "부등식의 성질", "일차부등식의 풀이", "일차부등식의 활용",
        "미지수가 2개인 일차방정식", "연립일차방정식의 뜻", "대입법", "가감법",
        "여러 가지 연립방정식", "해가 특수한 연립방정식", "연립방정식의 활용: 수",
        "연립방정식의 활용: 나이", "연립방정식의 활용: 속력", "연립방정식의 활용: 농도",
        "연립방정식의 활용: 일", "연립방정식의 활용: 증가와 감소"]),
    ("일차함수와 그래프", ["함수의 뜻", "일차함수의 그래프", "기울기와 절편", "일차함수의 활용"]),
]
# Units of the course after the term's 14, which still have study counts.
LATER_UNITS = [
    "일차함수와 일차방정식의 관계", "삼각형의 성질", "사각형의 성질", "도형의 닮음",
    "닮음의 활용", "피타고라스 정리", "확률과 그 기본 성질", "제곱근과 실수",
    "근호를 포함한 식의 계산", "다항식의 곱셈과 인수분해", "이차방정식", "이차함수와 그래프",
    "대푯값과 산포도", "상관관계", "삼각비", "원의 성질",
]

TYPE_SUFFIXES = ["개념 이해", "기본 계산", "응용 문제", "서술형 풀이"]


def levels_for(seed):
    """Questions, correct answers and behaviour area for each difficulty level."""
    areas = term.AREAS
    return [(2, 2 if seed % 3 else 1, areas[seed % 4]),
            (2, 1 + seed % 2, areas[(seed + 1) % 4]),
            (1 + seed % 2, seed % 2, areas[(seed + 2) % 4]),
            (1, (seed // 2) % 2, areas[(seed + 3) % 4])]


def unit_of(index, name, sunits):
    if len(sunits) == 16:
        # 30 question types over the 16 small units.
        pats = []
        for k in range(30):
            s = k * len(sunits) // 30
            pats.append(("%s %s" % (sunits[s], TYPE_SUFFIXES[k % 2 + (k // 15) * 2]), s, levels_for(index + k)))
    else:
        pats = [("%s %s" % (s, TYPE_SUFFIXES[k % 4]), si, levels_for(index + si + k))
                for si, s in enumerate(sunits) for k in range(2 if si < 2 else 1)]
    done = (3 + index % 3, 5 + index % 4, 1 + index % 2, 2)
    return {"name": name, "avg_adj": (index % 5 - 2) * 0.01, "sunits": sunits, "pats": pats,
            "studied_pats": len(pats) - index % 2, "study": done, "planned": sum(done) + 4}


def term_request():
    term.UNITS = [unit_of(i, name, sunits) for i, (name, sunits) in enumerate(COURSE)]
    term.COURSE_UNIT_COUNT = len(COURSE) + len(LATER_UNITS)
    term.UNIT_MENTO = [term.UNIT_MENTO[i % len(term.UNIT_MENTO)] for i in range(len(COURSE))]
    request = term.build()
    study = request["overall_info"]["unit_study_cnt"]
    for k, name in enumerate(LATER_UNITS):
        study.append({"unit_name": name, "examset_cnt": k % 3, "book_cnt": 1 + k % 4,
                      "previous_cnt": k % 2, "clinic_cnt": 0})
    return request


def score_request():
    types = ["소인수분해", "정수와 유리수의 계산", "일차식의 계산", "일차방정식의 풀이",
             "일차방정식의 활용", "좌표평면과 그래프", "정비례와 반비례", "기본 도형과 작도",
             "평면도형의 성질"]
    exams = []
    for n in range(40):
        t = n * len(types) // 40
        right = (n * 7) % 10 < 8
        exams.append({"exam_no": n + 1, "pat_name": types[t], "score": 2.5, "difficulty": LEVELS[n % 4],
                      "answer_rate": round(35 + (n * 37) % 60 + 0.13 * (n % 7), 2),
                      "answer_result": "O" if right else "X"})
    pats = []
    for t, name in enumerate(types):
        mine = [e for e in exams if e["pat_name"] == name]
        my = 100.0 * sum(e["answer_result"] == "O" for e in mine) / len(mine)
        pats.append({"pat_name": name, "my_score": round(my, 1),
                     "avg_score": round(sum(e["answer_rate"] for e in mine) / len(mine), 1)})
    right = sum(e["answer_result"] == "O" for e in exams)
    dif = {"exam_cnt": 40}
    for lv in range(4):
        dif["dif%d" % (lv + 1)] = sum(1 for e in exams if e["difficulty"] == LEVELS[lv])
    return {
        "report_type": 2,
        "user_info": {"user_name": "이서윤", "user_grade": "중학교 1학년", "course_name": "중학 수학 1-1",
                      "apply_date": "2026-12-10"},
        "test_result": {"score": right * 2.5, "avg_score": 64.2, "exam_cnt": 40,
                        "answer_rate": round(100.0 * right / 40, 2)},
        "diff_info": dif,
        "pat_list": pats,
        "exam_list": exams,
    }


def write(request, name):
    here = os.path.dirname(os.path.abspath(__file__))
    text = json.dumps(request, ensure_ascii=False, indent=2) + "\n"
    text.encode("cp949")
    with open(os.path.join(here, "..", "examples", name), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    write(score_request(), "score_request_40.json")
    write(term_request(), "term_request_large.json")

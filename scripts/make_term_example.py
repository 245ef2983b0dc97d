#!/usr/bin/env python3
"""Writes examples/term_request.json, the example term-report request.

Every figure of the request is derived from one list of questions per
question type (difficulty level, behaviour area, answered correctly or not),
so that counts, rates and averages agree with each other wherever the report
shows them.  Standard library only.

Usage: python3 scripts/make_term_example.py [output path]
"""

import json
import os
import sys

LEVEL_NAMES = ["하", "중", "상", "최상"]
AREAS = ["계산", "이해", "추론", "문제해결"]

# Rate at which all learners of the course answer a question, by difficulty
# level, corrected by unit and by behaviour area (used for every "avg_rate").
AVG_BY_LEVEL = [0.86, 0.72, 0.56, 0.38]
AVG_AREA_ADJ = {"계산": 0.03, "이해": 0.02, "추론": -0.02, "문제해결": -0.04}

# The course "중학 수학 2-1" has six units; this term covers the first four,
# and the fourth is still in progress.
COURSE_UNIT_COUNT = 6

# Question types: (name, small-unit index, one (questions, correct, area)
# tuple per difficulty level 1..4).
UNITS = [
    {
        "name": "유리수와 순환소수",
        "avg_adj": 0.0,
        "sunits": ["유리수와 소수", "순환소수", "순환소수의 분수 표현"],
        "pats": [
            ("유한소수로 나타낼 수 있는 분수", 0,
             [(2, 1, "이해"), (2, 2, "계산"), (2, 1, "추론"), (1, 1, "문제해결")]),
            ("순환마디 구하기", 1,
             [(2, 2, "이해"), (2, 2, "계산"), (1, 1, "이해"), (1, 0, "추론")]),
            ("소수점 아래 n번째 자리의 숫자", 1,
             [(1, 1, "계산"), (2, 2, "추론"), (2, 1, "추론"), (1, 0, "문제해결")]),
            ("순환소수를 분수로 나타내기", 2,
             [(2, 2, "계산"), (2, 2, "계산"), (2, 2, "이해"), (1, 1, "추론")]),
            ("순환소수의 대소 비교", 2,
             [(1, 1, "이해"), (2, 2, "계산"), (1, 1, "추론"), (1, 0, "문제해결")]),
        ],
        "studied_pats": 5,
        # examset, book, previous, clinic; planned study items
        "study": (4, 8, 2, 2), "planned": 18,
    },
    {
        "name": "식의 계산",
        "avg_adj": 0.03,
        "sunits": ["지수법칙", "단항식의 곱셈과 나눗셈",
                   "다항식의 덧셈과 뺄셈", "다항식의 곱셈과 나눗셈"],
        "pats": [
            ("지수법칙의 이해", 0,
             [(2, 2, "이해"), (2, 2, "계산"), (1, 1, "계산"), (1, 1, "추론")]),
            ("지수법칙의 활용", 0,
             [(1, 1, "계산"), (1, 1, "추론"), (2, 2, "추론"), (1, 0, "문제해결")]),
            ("단항식의 곱셈과 나눗셈", 1,
             [(2, 2, "계산"), (2, 2, "계산"), (2, 2, "이해"), (1, 1, "추론")]),
            ("이차식의 덧셈과 뺄셈", 2,
             [(2, 2, "계산"), (1, 1, "이해"), (2, 1, "계산"), (1, 1, "추론")]),
            ("단항식과 다항식의 곱셈과 나눗셈", 3,
             [(1, 1, "계산"), (2, 2, "계산"), (2, 1, "추론"), (1, 0, "문제해결")]),
            ("식의 값과 식의 대입", 3,
             [(2, 2, "이해"), (2, 2, "계산"), (1, 1, "문제해결"), (1, 0, "문제해결")]),
        ],
        "studied_pats": 6,
        "study": (4, 9, 3, 1), "planned": 18,
    },
    {
        "name": "일차부등식",
        "avg_adj": -0.02,
        "sunits": ["부등식과 그 해", "부등식의 성질",
                   "일차부등식의 풀이", "일차부등식의 활용"],
        "pats": [
            ("부등식으로 나타내기", 0,
             [(2, 1, "이해"), (2, 2, "이해"), (1, 1, "추론"), (1, 1, "문제해결")]),
            ("부등식의 성질", 1,
             [(2, 2, "이해"), (2, 1, "추론"), (1, 1, "계산"), (1, 0, "추론")]),
            ("일차부등식의 풀이", 2,
             [(2, 2, "계산"), (2, 2, "계산"), (1, 1, "계산"), (1, 1, "추론")]),
            ("계수가 소수나 분수인 일차부등식", 2,
             [(1, 1, "계산"), (2, 2, "계산"), (3, 2, "계산"), (1, 0, "추론")]),
            ("일차부등식의 활용", 3,
             [(1, 1, "이해"), (2, 1, "문제해결"), (2, 1, "문제해결"), (1, 0, "문제해결")]),
        ],
        "studied_pats": 4,
        "study": (3, 7, 2, 3), "planned": 18,
    },
    {
        "name": "연립일차방정식",
        "avg_adj": -0.05,
        "sunits": ["미지수가 2개인 일차방정식", "연립일차방정식의 풀이",
                   "연립일차방정식의 활용"],
        "pats": [
            ("미지수가 2개인 일차방정식의 해", 0,
             [(2, 2, "이해"), (2, 2, "계산"), (1, 1, "추론"), (1, 0, "추론")]),
            ("가감법과 대입법", 1,
             [(2, 2, "계산"), (2, 2, "계산"), (2, 1, "계산"), (1, 1, "추론")]),
            ("해가 특수한 연립방정식", 1,
             [(1, 1, "이해"), (1, 1, "추론"), (2, 1, "추론"), (1, 0, "추론")]),
            ("수와 나이에 대한 활용", 2,
             [(2, 1, "이해"), (2, 1, "문제해결"), (2, 1, "문제해결"), (1, 0, "문제해결")]),
            ("거리, 속력, 시간에 대한 활용", 2,
             [(1, 1, "문제해결"), (2, 1, "계산"), (2, 1, "문제해결"), (1, 0, "문제해결")]),
        ],
        "studied_pats": 3,
        "study": (3, 6, 2, 4), "planned": 20,
    },
]

OVERALL_MENTO = {
    "student_comment": (
        "서윤아, 이번 학기 동안 꾸준히 문제집과 평가를 챙겨 준 덕분에 "
        "식의 계산과 순환소수 단원에서 아주 안정적인 실력을 보여 주었어. "
        "기본 문제와 중간 난이도 문제는 거의 놓치지 않았으니 스스로를 충분히 칭찬해도 좋아. "
        "이제는 문장을 식으로 바꾸는 활용 문제에서 조금 더 자신감을 키워 보자. "
        "하루에 활용 문제 두세 개씩만 천천히 풀어 봐도 분명히 달라질 거야."
    ),
    "parent_comment": (
        "서윤이는 이번 학기에 계획한 학습의 대부분을 성실하게 마쳤고, "
        "계산과 개념 이해 영역에서 평균보다 높은 성취를 보였습니다. "
        "다만 일차부등식과 연립일차방정식의 활용 문제처럼 문장을 읽고 식을 세우는 "
        "문제에서 아직 실수가 있어 현재 클리닉 학습으로 보완하고 있습니다. "
        "가정에서도 풀이 과정을 말로 설명해 보도록 격려해 주시면 큰 도움이 됩니다."
    ),
}

UNIT_MENTO = [
    {
        "student_comment": (
            "순환소수를 분수로 바꾸는 문제는 한 문제도 틀리지 않았어, 정말 잘했어! "
            "소수점 아래 n번째 자리의 숫자를 구할 때는 순환마디의 길이로 나눈 나머지를 "
            "꼭 한 번 더 확인하는 습관을 들여 보자."
        ),
        "parent_comment": (
            "유리수와 순환소수 단원은 전반적으로 잘 이해하고 있습니다. "
            "규칙을 찾아야 하는 최상 난이도 문제에서 일부 실수가 있어, "
            "비슷한 유형을 몇 문제 더 풀며 정리하고 있습니다."
        ),
    },
    {
        "student_comment": (
            "지수법칙과 단항식 계산은 이번 학기 서윤이의 가장 든든한 무기야. "
            "단항식과 다항식의 곱셈과 나눗셈에서는 분배법칙을 쓸 때 "
            "괄호 앞의 부호를 한 번 더 확인하면 실수를 훨씬 줄일 수 있어."
        ),
        "parent_comment": (
            "식의 계산 단원은 네 단원 가운데 성취율이 가장 높았습니다. "
            "계산이 빠르고 정확하여 다음 단원 학습에도 좋은 바탕이 될 것으로 기대합니다. "
            "최상 난이도 문제까지 도전하도록 이끌어 주시면 좋겠습니다."
        ),
    },
    {
        "student_comment": (
            "일차부등식을 푸는 과정 자체는 아주 정확했어. "
            "음수를 곱하거나 나눌 때 부등호 방향이 바뀌는 것, "
            "그리고 활용 문제에서 '이상'과 '초과'의 차이를 한 번씩만 더 짚고 넘어가자."
        ),
        "parent_comment": (
            "부등식의 풀이는 안정적이지만 부등식의 성질과 활용 문제에서 점수를 놓쳤습니다. "
            "문제의 조건을 부등식으로 옮기는 연습을 클리닉 학습으로 이어 가고 있으니 "
            "조금만 더 응원해 주세요."
        ),
    },
    {
        "student_comment": (
            "가감법과 대입법으로 연립방정식을 푸는 실력은 이미 충분해. "
            "활용 문제는 구하려는 것을 x, y로 먼저 정하고 표를 그려 정리하면 "
            "훨씬 쉬워질 거야, 지금처럼 차근차근 해 보자."
        ),
        "parent_comment": (
            "연립일차방정식은 현재 학습이 진행 중인 단원이라 아직 다지는 단계에 있습니다. "
            "풀이 방법은 잘 익혔으나 거리, 속력, 시간과 같은 활용 문제에서 어려움이 있어 "
            "남은 기간 동안 집중적으로 보완할 예정입니다."
        ),
    },
]


def r2(value):
    return round(value + 0.0, 2)


def grade_of(rate):
    if rate >= 85.0:
        return "A"
    if rate >= 70.0:
        return "B"
    if rate >= 55.0:
        return "C"
    return "D"


def avg_p(level, area, unit_adj):
    return AVG_BY_LEVEL[level] + unit_adj + AVG_AREA_ADJ[area]


def questions_of(unit):
    """Yields (pattern index, level 0..3, area, correct, average probability)."""
    for pi, (_, _, levels) in enumerate(unit["pats"]):
        for lv, (n, c, area) in enumerate(levels):
            for q in range(n):
                yield pi, lv, area, q < c, avg_p(lv, area, unit["avg_adj"])


def rate(qs):
    return 100.0 * sum(1 for q in qs if q[3]) / len(qs) if qs else 0.0


def avg_rate(qs):
    return 100.0 * sum(q[4] for q in qs) / len(qs) if qs else 0.0


def diff_list(qs):
    out = []
    for lv in range(4):
        sel = [q for q in qs if q[1] == lv]
        out.append({"dif_level": lv + 1, "dif_name": LEVEL_NAMES[lv],
                    "exam_cnt": len(sel), "dif_rate": r2(rate(sel))})
    return out


def beh_area_list(qs):
    out = []
    for area in AREAS:
        sel = [q for q in qs if q[2] == area]
        out.append({"beh_name": area, "exam_cnt": len(sel),
                    "achieve_rate": r2(rate(sel)), "avg_rate": r2(avg_rate(sel))})
    return out


def pattern_rows(unit, qs):
    rows = []
    for pi, (name, _, _) in enumerate(unit["pats"]):
        sel = [q for q in qs if q[0] == pi]
        row = {"pat_name": name, "exam_cnt": len(sel),
               "achieve_rate": r2(rate(sel)), "pat_rate": r2(rate(sel))}
        for lv in range(4):
            row["dif%d_rate" % (lv + 1)] = r2(rate([q for q in sel if q[1] == lv]))
        rows.append(row)
    return rows


def build():
    total_q = []
    unit_rows = []
    unit_objs = []
    study_rows = []
    done_all = planned_all = 0
    for ui, unit in enumerate(UNITS):
        qs = list(questions_of(unit))
        total_q += qs
        pats = pattern_rows(unit, qs)
        done = sum(unit["study"])
        done_all += done
        planned_all += unit["planned"]
        achieve = rate(qs)

        sunit_list = []
        for si, sname in enumerate(unit["sunits"]):
            pidx = [pi for pi, p in enumerate(unit["pats"]) if p[1] == si]
            sel = [q for q in qs if q[0] in pidx]
            sunit_list.append({"sunit_name": sname, "pat_cnt": len(pidx),
                               "exam_cnt": len(sel), "achieve_rate": r2(rate(sel))})

        row = {"unit_name": unit["name"], "sunit_cnt": len(unit["sunits"]),
               "pat_cnt": len(pats), "exam_cnt": len(qs), "achieve_rate": r2(achieve),
               "study_pat": r2(100.0 * unit["studied_pats"] / len(pats)),
               "pat_rate": r2(sum(p["pat_rate"] for p in pats) / len(pats))}
        for lv in range(4):
            row["dif%d_rate" % (lv + 1)] = r2(rate([q for q in qs if q[1] == lv]))
        unit_rows.append(row)

        e, b, p, c = unit["study"]
        study_rows.append({"unit_name": unit["name"], "examset_cnt": e, "book_cnt": b,
                           "previous_cnt": p, "clinic_cnt": c})

        by_rate = sorted(pats, key=lambda r: (-r["achieve_rate"], r["pat_name"]))
        good = by_rate[:2]
        bad = sorted(pats, key=lambda r: (r["achieve_rate"], r["pat_name"]))[:2]
        bunit_info = {"bunit_name": unit["name"]}
        bunit_info.update(UNIT_MENTO[ui])
        unit_objs.append({
            "bunit_info": bunit_info,
            "test_result": {"grade": grade_of(achieve),
                            "study_rate": r2(100.0 * done / unit["planned"]),
                            "achieve_rate": r2(achieve), "avg_rate": r2(avg_rate(qs))},
            "diff_list": diff_list(qs),
            "sunit_list": sunit_list,
            "beh_area_list": beh_area_list(qs),
            "good_pat_list": good,
            "bad_pat_list": bad,
            "pat_list": pats,
        })

    achieve_all = rate(total_q)
    good_units = sorted(unit_rows, key=lambda r: -r["achieve_rate"])[:2]
    bad_units = sorted(unit_rows, key=lambda r: r["achieve_rate"])[:2]
    last = UNITS[-1]
    in_progress = last["studied_pats"] / len(last["pats"])
    end_rate = 100.0 * (len(UNITS) - 1 + in_progress) / COURSE_UNIT_COUNT
    return {
        "report_type": 4,
        "overall_info": {
            "user_info": {"user_name": "이서윤", "user_grade": "중학교 2학년",
                          "course_name": "중학 수학 2-1", "apply_date": "2026-12-10"},
            "test_result": {"grade": grade_of(achieve_all),
                            "study_rate": r2(100.0 * done_all / planned_all),
                            "achieve_rate": r2(achieve_all),
                            "avg_rate": r2(avg_rate(total_q))},
            "diff_list": diff_list(total_q),
            "unit_list": unit_rows,
            "course_info": {"start_rate": 0.0, "end_rate": r2(end_rate),
                            "progress_unit": last["name"]},
            "beh_area_list": beh_area_list(total_q),
            "good_unit_list": good_units,
            "bad_unit_list": bad_units,
            "unit_study_cnt": study_rows,
            "overall_mento": OVERALL_MENTO,
        },
        "unit_list": unit_objs,
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        here, "..", "examples", "term_request.json")
    text = json.dumps(build(), ensure_ascii=False, indent=2) + "\n"
    # Every text must be representable in code page 949, the report's encoding.
    text.encode("cp949")
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()

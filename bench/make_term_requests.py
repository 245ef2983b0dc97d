#!/usr/bin/env python3
"""Writes a term-report request with N units, made from examples/term_request.json.

The example's four units are repeated in turn. Every copy gets rates of its own
(shifted by the unit's number), so that each unit's charts differ from every other
unit's and none is served from the document's picture cache: the figures then show
what a unit really costs. The overall lists name every unit. Standard library only.

Usage: python3 bench/make_term_requests.py UNITS OUTPUT
"""

import copy
import json
import os
import sys

RATE_KEYS = ("achieve_rate", "avg_rate", "dif_rate", "study_rate")


def shifted(value, k):
    """A rate moved by a few points per unit, kept within 0 .. 100."""
    return round(min(100.0, max(0.0, value + ((k * 7) % 23) - 11)), 2)


def shift_rates(node, k):
    if isinstance(node, dict):
        for key, value in node.items():
            if key in RATE_KEYS and isinstance(value, (int, float)):
                node[key] = shifted(value, k)
            else:
                shift_rates(value, k)
    elif isinstance(node, list):
        for element in node:
            shift_rates(element, k)


def make_request(example, units):
    request = copy.deepcopy(example)
    base_units = example["unit_list"]
    overall = request["overall_info"]
    rows = example["overall_info"].get("unit_list", [])
    counts = example["overall_info"].get("unit_study_cnt", [])
    request["unit_list"] = []
    overall["unit_list"] = []
    overall["unit_study_cnt"] = []
    for k in range(units):
        unit = copy.deepcopy(base_units[k % len(base_units)])
        shift_rates(unit, k)
        request["unit_list"].append(unit)
        if rows:
            row = copy.deepcopy(rows[k % len(rows)])
            shift_rates(row, k)
            overall["unit_list"].append(row)
        if counts:
            overall["unit_study_cnt"].append(copy.deepcopy(counts[k % len(counts)]))
    return request


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    units = int(sys.argv[1])
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    with open(os.path.join(root, "examples", "term_request.json"), encoding="utf-8") as f:
        example = json.load(f)
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        json.dump(make_request(example, units), f, ensure_ascii=False, indent=1)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""The browser build's speed, size and memory, in headless Chromium on two cores.

  bench/web/web_bench.py [--cpus 0,1] [--runs 5] [--native build/bench/busy/busy_bench] [--skip-game]

Serves build-web/site/ (scripts/web.sh build) and measures, with the canvas at
1024 x 768 and Chromium pinned to --cpus (taskset):
  - the title's first frame after navigating, on a new profile (nothing
    cached) and on a reload (the service worker's copies), median of --runs;
  - uploads and frames over 3 s of the level select at rest (a still screen),
    and of the title beside it (its title bobs: every frame changes);
  - the whole site's bytes, as served and gzip-compressed (level 9);
  - a whole game by autoplay at speed 1 (one step a frame, 60 frames a second):
    each level's wasm work per frame (crustling.frameWork()) over the level and
    over its busiest second (the 60 frames in a row with the most work), beside
    the desktop's draw + upload per frame over the same level's busiest second
    (busy_bench, the native renderer on one thread); and the peak of wasm memory
    plus the JavaScript heap (Performance.getMetrics) during it.
Goals: p95 of the busiest second at most 8 ms; nothing uploaded on a still
screen; the first frame within 2 s; at most 12 MB and 6 MB compressed; the
memory peak at most 150 MB.
"""
import argparse
import gzip
import os
import re
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))

import harness  # noqa: E402
from touch_play import tap_node, wait_settled  # noqa: E402

MB = 1 << 20
READY_AT = ("(() => { const t = () => { if (window.crustling && crustling.ready) window.__readyAt = performance.now();"
            " else setTimeout(t, 1); }; t(); })()")
WASM_BYTES = "(typeof wasmMemory !== 'undefined' ? wasmMemory.buffer.byteLength : HEAP8.length)"


def p95(values):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(0.95 * (len(ordered) - 1))))] if ordered else float("nan")


def new_page(site, cpus):
    browser = harness.Browser(cpus=cpus)
    # No console sent over DevTools: the game's log lines would cost the page their delivery.
    page = browser.page(console=False)
    page.call("Page.addScriptToEvaluateOnNewDocument", source=READY_AT)
    page.call("Performance.enable")
    return browser, page


def first_frame(site, cpus, runs):
    cold, warm = [], []
    for _ in range(runs):
        browser, page = new_page(site, cpus)
        try:
            page.open_game(site.url())
            cold.append(page.wait_for("window.__readyAt"))
            page.evaluate("navigator.serviceWorker.ready.then(() => true)", await_promise=True)
            page.reload()
            page.wait_for_game()
            warm.append(page.wait_for("window.__readyAt"))
        finally:
            page.close()
            browser.close()
    print(f"title's first frame: new profile median {statistics.median(cold):.0f} ms (max {max(cold):.0f}), "
          f"reload median {statistics.median(warm):.0f} ms (max {max(warm):.0f}); goal 2000 ms")


def still_screens(site, cpus):
    browser, page = new_page(site, cpus)
    try:
        page.open_game(site.url())
        for screen, settle in (("title (it bobs)", "Play_Btn"), ("level select", "Level_Icon_1")):
            if screen == "level select":
                tap_node(page, "Play_Btn", "LevelScreen")
            wait_settled(page, settle)
            page.pump(2)  # the last of any intro
            u0, f0 = page.evaluate("crustling.uploads"), page.frames()
            page.frame_work()
            page.pump(3)
            u1, f1 = page.evaluate("crustling.uploads"), page.frames()
            work = page.frame_work()
            print(f"{screen}: {u1 - u0} uploads in {f1 - f0} frames over 3 s, "
                  f"work per frame p95 {p95(work):.2f} ms")
        print("goal: no uploads on the still level select")
    finally:
        page.close()
        browser.close()


def site_size(root):
    raw = packed = 0
    for name in sorted(os.listdir(root)):
        path = os.path.join(root, name)
        if os.path.isfile(path):
            data = open(path, "rb").read()
            raw += len(data)
            packed += len(gzip.compress(data, 9))
    print(f"site: {raw / MB:.2f} MB, {packed / MB:.2f} MB gzip-compressed; goal 12 MB and 6 MB")


def native_busiest(busy_bench):
    """Level -> the desktop's draw + upload microseconds per frame over the level's busiest second."""
    if not busy_bench or not os.access(busy_bench, os.X_OK):
        return {}
    out = subprocess.run(["taskset", "-c", "0", busy_bench], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         text=True, check=True).stdout
    figures, level = {}, None
    for line in out.splitlines():
        m = re.match(r"level (\d+):", line)
        if m:
            level = int(m.group(1))
        m = re.search(r"busiest second .* draw +([\d.]+) us +upload +([\d.]+) us", line)
        if m and level:
            figures[level] = (float(m.group(1)) + float(m.group(2))) / 1000
    return figures


def whole_game(site, cpus, native):
    browser, page = new_page(site, cpus)
    frames = []  # (scene, ms)
    peak = (0, 0, 0)
    try:
        page.open_game(site.url("?autoplay=1&speed=1&seed=7"))
        page.frame_work()
        while not page.evaluate("crustling.ended"):
            page.pump(0.25)
            scene = page.scene()
            frames += [(scene, ms) for ms in page.frame_work()]
            wasm = page.evaluate(WASM_BYTES)
            metrics = {m["name"]: m["value"] for m in page.call("Performance.getMetrics")["metrics"]}
            heap = metrics.get("JSHeapUsedSize", 0)
            if wasm + heap > peak[0]:
                peak = (wasm + heap, wasm, heap)
        frames += [(page.scene(), ms) for ms in page.frame_work()]
        code = page.evaluate("crustling.exitCode")
    finally:
        page.close()
        browser.close()
    print(f"whole game by autoplay at speed 1: exit code {code}, {len(frames)} frames")
    print(f"{'level':<8}{'frames':>7}{'mean':>8}{'p95':>8}{'busiest second: mean':>23}{'p95':>8}{'max':>8}"
          f"{'desktop':>10}")
    for n in range(1, 8):
        work = [ms for scene, ms in frames if scene == f"Level_{n}"]
        if len(work) < 60:
            print(f"Level_{n}: only {len(work)} frames")
            continue
        sums = [sum(work[i:i + 60]) for i in range(len(work) - 59)]
        start = max(range(len(sums)), key=sums.__getitem__)
        busiest = work[start:start + 60]
        desk = f"{native[n]:.2f}" if n in native else "-"
        print(f"Level_{n:<2}{len(work):>7}{statistics.mean(work):>8.2f}{p95(work):>8.2f}"
              f"{statistics.mean(busiest):>23.2f}{p95(busiest):>8.2f}{max(busiest):>8.2f}{desk:>10}")
    print("(ms of wasm work a frame; desktop: draw + upload a frame over its busiest second; goal p95 8 ms)")
    print(f"memory peak: {peak[0] / MB:.1f} MB = wasm {peak[1] / MB:.1f} MB + JavaScript heap {peak[2] / MB:.1f} MB;"
          " goal 150 MB")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cpus", default="0,1")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--native", default=os.path.join(harness.ROOT, "build", "bench", "busy", "busy_bench"))
    ap.add_argument("--skip-game", action="store_true", help="leave out the whole game (about 3 minutes)")
    args = ap.parse_args()
    site = harness.Site()
    try:
        site_size(site.root)
        first_frame(site, args.cpus, args.runs)
        still_screens(site, args.cpus)
        if not args.skip_game:
            whole_game(site, args.cpus, native_busiest(args.native))
    finally:
        site.stop()


if __name__ == "__main__":
    main()

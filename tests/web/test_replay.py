"""A recorded play of level 5, replayed by the page (?script=) and by the desktop
program headless from the same stored settings and seed: the same state dumps,
and the same picture of level 5 within a small tolerance."""
import io
import json
import os
import shutil
import subprocess
import tempfile
import unittest

from PIL import Image, ImageChops

from harness import ASSETS, NATIVE, WebTestCase

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "level5-replay.txt")
UNLOCKED = os.path.join(HERE, "unlocked.xml")
SEED = 11

# The same engine draws both pictures, through pixman: in the browser its generic C
# code (vectorised by the compiler), on the desktop Debian's library with its SSE2 paths,
# which may round a channel a step or two apart in filtered or blended pixels. They
# were equal to the pixel when this was written. At the shot a button pulses: a
# picture of one step earlier or later differs in 0.33% of the pixels, by up to 122
# in a channel, so the tolerance below is a tenth of the smallest real difference.
CHANNEL_TOLERANCE = 2
MAX_DIFFERENT_FRACTION = 0.0003


def read(path, mode="r"):
    with open(path, mode) as f:
        return f.read()


def without_sounds(dump):
    """The desktop writes sounds down headless; the page plays them."""
    return {k: v for k, v in dump.items() if k not in ("sounds", "sounds_dropped")}


def first_difference(a, b, path="$"):
    if type(a) is not type(b):
        return f"{path}: {a!r} != {b!r}"
    if isinstance(a, dict):
        for k in sorted(set(a) | set(b)):
            if k not in a or k not in b:
                return f"{path}.{k}: only in {'the browser' if k in a else 'the desktop'}"
            d = first_difference(a[k], b[k], f"{path}.{k}")
            if d:
                return d
        return None
    if isinstance(a, list):
        for i, (x, y) in enumerate(zip(a, b)):
            d = first_difference(x, y, f"{path}[{i}]")
            if d:
                return d
        return None if len(a) == len(b) else f"{path}: {len(a)} != {len(b)} items"
    return None if a == b else f"{path}: {a!r} != {b!r}"


def picture_difference(a_png, b_png):
    """(size or None when equal, the largest channel difference, the fraction of pixels past the tolerance)."""
    a = Image.open(io.BytesIO(a_png)).convert("RGBA")
    b = Image.open(io.BytesIO(b_png)).convert("RGBA")
    if a.size != b.size:
        return (a.size, b.size), None, None
    diff = ImageChops.difference(a, b)
    largest = max(hi for _, hi in diff.getextrema())
    over = sum(1 for px in diff.getdata() if max(px) > CHANNEL_TOLERANCE)
    return None, largest, over / (a.size[0] * a.size[1])


class ReplayTest(WebTestCase):
    def desktop_run(self):
        work = tempfile.mkdtemp(prefix="crustling-replay-")
        self.addCleanup(shutil.rmtree, work, True)
        with open(os.path.join(work, "settings.xml"), "w") as out:
            out.write(read(UNLOCKED))
        # Shot and dump names in the script are relative to the current folder.
        run = subprocess.run([NATIVE, "--headless", "--script", SCRIPT, "--seed", str(SEED), "--data-dir", work,
                              "--assets", ASSETS, "--dump-at-end", os.path.join(work, "end.json")],
                             cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=120)
        self.assertEqual(run.returncode, 0, run.stderr[-2000:])
        at = lambda name: os.path.join(work, name)
        return json.loads(read(at("end.json"))), json.loads(read(at("level5.json"))), read(at("level5.png"), "rb")

    def browser_run(self):
        page = self.page
        self.site.add("level5-replay.txt", read(SCRIPT))
        page.open_game(self.site.url())
        self.assertEqual(page.wait_for("crustling.storage"), "ok")
        page.write_file("settings.xml", read(UNLOCKED))
        page.open_game(self.site.url(f"?script=level5-replay.txt&seed={SEED}"))
        page.wait_for("crustling.ended === true", timeout=60, poll=0.1, what="the replay's quit")
        self.assertEqual(page.evaluate("crustling.exitCode"), 0, page.log())
        end = page.dump()
        # The script's shot and dump land in the page's files, beside where the game runs.
        mid = page.read_binary(page.cwd_path("level5.json"))
        shot = page.read_binary(page.cwd_path("level5.png"))
        self.assertIsNotNone(mid, "the script's dump is not in the page's files")
        self.assertIsNotNone(shot, "the script's shot is not in the page's files")
        return end, json.loads(mid), shot

    def test_replay_matches_the_desktop(self):
        desk_end, desk_mid, desk_shot = self.desktop_run()
        web_end, web_mid, web_shot = self.browser_run()
        self.assertEqual(desk_mid["scene"]["children"][0]["name"], "Level_5", "the recording no longer reaches level 5")
        for what, web, desk in (("level 5's dump", web_mid, desk_mid), ("the end's dump", web_end, desk_end)):
            with self.subTest(what):
                web, desk = without_sounds(web), without_sounds(desk)
                self.assertTrue(web == desk, f"{what}: {first_difference(web, desk)}")
        sizes, largest, fraction = picture_difference(web_shot, desk_shot)
        self.assertIsNone(sizes, "the shots differ in size")
        print(f"\nlevel 5 shot: largest channel difference {largest}, {fraction:.5%} of pixels past {CHANNEL_TOLERANCE}")
        self.assertLessEqual(fraction, MAX_DIFFERENT_FRACTION,
                             f"level 5's shot differs: {fraction:.4%} of pixels by more than {CHANNEL_TOLERANCE}")


if __name__ == "__main__":
    unittest.main()

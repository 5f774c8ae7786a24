"""The whole game played by the page's autoplayer, from the title to the last
bite, every unlock stored, and what a reload keeps as the desktop keeps it."""
import json
import os
import subprocess
import tempfile
import time
import unittest

from harness import ASSETS, NATIVE, WebTestCase
from settings_file import entries
from touch_play import look, tap_node

LEVELS = [f"Level_Compelet_{n}" for n in range(1, 8)]


class AutoplayTest(WebTestCase):
    def test_whole_game_then_reload(self):
        page = self.page
        page.open_game(self.site.url("?autoplay=1&speed=10&seed=7"))
        page.wait_for("crustling.ended === true", timeout=240, poll=0.25, what="the autoplay to finish")
        self.assertEqual(page.evaluate("crustling.exitCode"), 0, page.log())
        end = page.dump()
        self.assertEqual(look(page).screen, "LevelScreen")
        # The last level's pizza was decorated and eaten: its toppings are the game's state.
        self.assertNotEqual(end["state"]["Toppings"], "")
        self.assertEqual({k: end["settings"].get(k) for k in LEVELS}, {k: True for k in LEVELS})
        stored = entries(page.read_file("settings.xml"))
        self.assertEqual({k: stored.get(k) for k in LEVELS}, {k: "true" for k in LEVELS})

        page.wait_synced_quiet()
        page.open_game(self.site.url())
        self.assertEqual(page.wait_for("crustling.storage"), "ok")
        # Levels 6 and 7 close again at every start (they follow on from level 5):
        # the reloaded page keeps what the desktop keeps starting from the same file.
        again = page.dump()["settings"]
        self.assertEqual(again, desktop_start_settings(self, page.read_file("settings.xml")))
        self.assertEqual([again.get(k) for k in LEVELS[:5]], [True] * 5)
        # The level select shows those levels open (a locked one is dimmed).
        tap_node(page, "Play_Btn", "LevelScreen")
        opacities = settled_icon_opacities(page)
        self.assertEqual([o == 255 for o in opacities], [again.get(k) is True for k in LEVELS], opacities)


def desktop_start_settings(test, stored):
    """The settings the desktop program starts with from that settings.xml."""
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "settings.xml"), "w") as f:
            f.write(stored)
        dump = os.path.join(work, "dump.json")
        run = subprocess.run([NATIVE, "--headless", "--frames", "1", "--data-dir", work, "--assets", ASSETS,
                              "--dump-at-end", dump], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                             timeout=60)
        test.assertEqual(run.returncode, 0, run.stderr[-2000:])
        with open(dump) as f:
            return json.load(f)["settings"]

def settled_icon_opacities(page, timeout=10):
    """The level buttons' opacities once the level select has stopped changing them."""
    deadline = time.monotonic() + timeout
    before = None
    while True:
        page.wait_frames(5)
        v = look(page)
        now = [v.find(f"Level_Icon_{n}").opacity if v.find(f"Level_Icon_{n}") else None for n in range(1, 8)]
        if now == before or time.monotonic() > deadline:
            return now
        before = now


if __name__ == "__main__":
    unittest.main()

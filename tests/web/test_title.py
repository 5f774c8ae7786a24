"""The title screen comes up in the page, its play button answers a touch and a
click, and the level select at rest sends the canvas nothing."""
import unittest

from harness import WebTestCase
from touch_play import tap_node, wait_settled


class TitleTest(WebTestCase):
    def test_title_comes_up_with_storage(self):
        self.page.open_game(self.site.url())
        self.assertEqual(self.page.scene(), "MainScreen")
        self.assertGreater(self.page.frames(), 0)
        self.assertEqual(self.page.wait_for("crustling.storage", what="the writable folder"), "ok")
        self.assertIsNone(self.page.evaluate("crustling.exitCode"))
        self.assertFalse(self.page.evaluate("crustling.ended"))

    def test_play_button_opens_the_level_select(self):
        for way in ("touch", "mouse"):
            with self.subTest(way=way):
                self.page.open_game(self.site.url())
                play = wait_settled(self.page, "Play_Btn")
                if way == "touch":
                    self.page.tap(*play.centre())
                else:
                    self.page.click(*play.centre())
                self.page.wait_for("crustling.scene() === 'LevelScreen'", timeout=10,
                                   what=f"the level select after a {way} on play")

    def test_still_screen_uploads_nothing(self):
        page = self.page
        page.open_game(self.site.url())
        tap_node(page, "Play_Btn", "LevelScreen")
        wait_settled(page, "Level_Icon_1")
        # Its buttons may still be fading in: wait for a frame that uploads nothing.
        page.wait_for("(() => { const u = crustling.uploads;"
                      " return new Promise(r => requestAnimationFrame(() => requestAnimationFrame("
                      "() => r(crustling.uploads === u)))); })()", timeout=10, what="a frame without an upload")
        uploads = page.evaluate("crustling.uploads")
        page.wait_frames(60)
        self.assertEqual(page.evaluate("crustling.uploads"), uploads, "frames of a still screen were uploaded")


if __name__ == "__main__":
    unittest.main()

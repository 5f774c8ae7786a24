"""The title screen comes up in the page, and its play button answers a touch and a click."""
import unittest

from harness import WebTestCase
from touch_play import wait_settled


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


if __name__ == "__main__":
    unittest.main()

"""Level 1 played by DevTools touches alone: the title's play button, level 1's
button, then each ingredient the hint panel asks for dragged into the basket."""
import unittest

from harness import WebTestCase
from touch_play import look, play_level_1, tap_node


class TouchPlayTest(WebTestCase):
    def test_touches_play_level_1_to_next(self):
        page = self.page
        page.open_game(self.site.url("?seed=7"))
        tap_node(page, "Play_Btn", "LevelScreen")
        tap_node(page, "Level_Icon_1", "Level_1")
        drags = play_level_1(page)
        # Thirteen ingredients are asked for, one drag each: a touch lost or doubled on
        # the way to the game shows as drags the basket did not take.
        self.assertLessEqual(drags, 15)
        self.assertEqual(page.scene(), "Level_1")
        self.assertIs(page.dump()["settings"].get("Level_Compelet_2"), True, "level 2 opened")
        self.assertTrue(look(page).find("Next_Btn").on_screen())
        # What the touches won is stored: a reload starts with level 2 open.
        page.wait_synced_quiet()
        page.reload()
        page.wait_for_game()
        self.assertIs(page.dump()["settings"].get("Level_Compelet_2"), True, "level 2 locked again after a reload")


if __name__ == "__main__":
    unittest.main()
